#pragma once
// The master's measurements with the master's location (the part coordinate system in
// which calibration files give their points; optional) and the master's coordinate system
// (the best-fit transformation of the master; the unit system unless the master was fitted).

#include "vekCMPStateData.h"
#include "vekCoordinateSystem.h"

#include <memory>

class vekMeasuredDataCO;

class vekCMPMasterData : public vekCMPStateData
{
public:
    vekCMPMasterData();
    ~vekCMPMasterData() override;

    // No location, no measurements, and the coordinate system back to origin 0 and the
    // unit matrix (its name is kept).
    void Clear() override;

    bool HasLocation() const { return m_location != nullptr; }
    // Null when there is none.
    const vekCoordinateSystem* GetLocation() const { return m_location.get(); }
    // A copy is held.
    void SetLocation(const vekCoordinateSystem& location);
    void ClearLocation() { m_location.reset(); }

    vekCoordinateSystem& GetCoordinateSystem() { return m_system; }
    const vekCoordinateSystem& GetCoordinateSystem() const { return m_system; }
    void SetCoordinateSystem(const vekCoordinateSystem& system) { m_system.Assign(system); }

    // Appends every at-nominal item of every measurement, in measurement and item order,
    // as clones.
    void CollectAtNominal(vekMeasuredDataCO& target) const;

private:
    std::unique_ptr<vekCoordinateSystem> m_location;
    vekCoordinateSystem m_system;
};
