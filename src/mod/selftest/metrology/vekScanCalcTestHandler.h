#pragma once
// Collects the scan points a calculation delivers, and counts the scan openings and closings.

#include "vekPositionHandler.h"
#include "vekSurfaceProfileCO.h"

class vekScanCalcTestHandler : public vekPositionHandler
{
public:
    vekScanCalcTestHandler() = default;
    ~vekScanCalcTestHandler() override;

    void BeginScan() override;
    void AddScanMove(const vekSurfaceProfileSection& section) override;
    void EndScan() override;

    // The sections received, in order of arrival.
    const vekSurfaceProfileCO& GetProfile() const { return m_profile; }
    int GetBegins() const { return m_begins; }
    int GetEnds() const { return m_ends; }
    bool IsBusy() const { return m_busy; }

private:
    bool m_busy = false;
    int m_begins = 0;
    int m_ends = 0;
    vekSurfaceProfileCO m_profile;
};
