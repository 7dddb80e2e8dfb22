#pragma once
// A position handler that collects the scan moves it receives as sections of its own
// surface profile.

#include "vekPositionHandler.h"
#include "vekSurfaceProfileCO.h"

class vekSurfaceProfileHandler : public vekPositionHandler
{
public:
    vekSurfaceProfileHandler();
    ~vekSurfaceProfileHandler() override;

    // Adds the section to the profile.
    void AddScanMove(const vekSurfaceProfileSection& section) override;
    vekSurfaceProfileCO& GetProfile() { return m_profile; }
    const vekSurfaceProfileCO& GetProfile() const { return m_profile; }
    // The last section received; null while the profile is empty.
    const vekSurfaceProfileSection* GetLastSection() const;

private:
    vekSurfaceProfileCO m_profile;
};
