#pragma once
// What a head-angle calculator needs to know of the head: the probe length (head rotation
// point to stylus tip, mm), the head-axis limits and an offset.

#include "vekCoordinate.h"
#include "vekHeadAngleInfo.h"

class vekHeadGeometry
{
public:
    // Length 0, indexed limits not yet set, offset 0.
    vekHeadGeometry();
    vekHeadGeometry(const vekHeadAngleInfo& limits, double length);
    vekHeadGeometry(const vekHeadGeometry& other) = default;
    vekHeadGeometry& operator=(const vekHeadGeometry& other) = default;
    virtual ~vekHeadGeometry();

    double GetProbeLength() const { return m_probeLength; }
    void SetProbeLength(double length) { m_probeLength = length; }
    const vekHeadAngleInfo& GetHeadAngleInfo() const { return m_limits; }
    vekHeadAngleInfo& GetHeadAngleInfo() { return m_limits; }
    void SetHeadAngleInfo(const vekHeadAngleInfo& limits) { m_limits = limits; }
    const vekCoordinate& GetOffset() const { return m_offset; }
    vekCoordinate& GetOffset() { return m_offset; }
    void SetOffset(const vekCoordinate& offset) { m_offset = offset; }

private:
    double m_probeLength = 0.0;
    vekHeadAngleInfo m_limits;
    vekCoordinate m_offset;
};
