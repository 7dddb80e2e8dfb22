#pragma once
// Everything the comparator has measured or loaded: the master data, the component data
// (the measure runs) and the calibration data.

#include "vekCMPMasterData.h"
#include "vekCMPStateData.h"

class vekComparatorData
{
public:
    vekComparatorData();
    vekComparatorData(const vekComparatorData&) = delete;
    vekComparatorData& operator=(const vekComparatorData&) = delete;
    virtual ~vekComparatorData();

    // Clears the master, component and calibration data, in this order.
    void Clear();

    vekCMPMasterData& GetMasterData() { return m_master; }
    const vekCMPMasterData& GetMasterData() const { return m_master; }
    vekCMPStateData& GetComponentData() { return m_component; }
    const vekCMPStateData& GetComponentData() const { return m_component; }
    vekCMPStateData& GetCalibrateData() { return m_calibrate; }
    const vekCMPStateData& GetCalibrateData() const { return m_calibrate; }

private:
    vekCMPMasterData m_master;
    vekCMPStateData m_component;
    vekCMPStateData m_calibrate;
};
