#pragma once
// A calibration definition: a name with the nominal points that belong to it.

#include "vekString.h"
#include "vekVPointCO.h"

class vekCMPCalibDefinition
{
public:
    // Copies of both.
    vekCMPCalibDefinition(const vekString& name, const vekVPointCO& points);
    vekCMPCalibDefinition(const vekCMPCalibDefinition& other) = default;
    vekCMPCalibDefinition& operator=(const vekCMPCalibDefinition& other) = default;
    virtual ~vekCMPCalibDefinition();

    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    vekVPointCO& GetPoints() { return m_points; }
    const vekVPointCO& GetPoints() const { return m_points; }

private:
    vekString m_name;
    vekVPointCO m_points;
};
