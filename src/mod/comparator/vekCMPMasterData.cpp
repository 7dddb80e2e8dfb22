/*
 * Keeps an optional location and a fitted system beside the inherited measurements, and gathers
 * clones of their items.
 */
#include "vekCMPMasterData.h"

#include "vekMeasuredDataCO.h"

vekCMPMasterData::vekCMPMasterData() = default;

vekCMPMasterData::~vekCMPMasterData() = default;

void vekCMPMasterData::Clear()
{
    ClearLocation();
    vekCMPStateData::Clear();
    m_system.Reset();
}

void vekCMPMasterData::SetLocation(const vekCoordinateSystem& location)
{
    // A location already held is overwritten in place, so a pointer from GetLocation stays good
    // until the location is cleared.
    if (m_location)
        m_location->Assign(location);
    else
        m_location = std::make_unique<vekCoordinateSystem>(location);
}

void vekCMPMasterData::CollectAtNominal(vekMeasuredDataCO& target) const
{
    const vekMeasurementCO& measurements = GetMeasurements();
    for (int i = 0; i < measurements.GetCount(); ++i)
        target.AddClones(measurements.GetAt(i)->GetAtNominal());
}
