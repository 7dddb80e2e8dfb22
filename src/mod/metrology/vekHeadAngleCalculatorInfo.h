#pragma once
// The settings record from which a head-angle calculator is configured: a head geometry
// and the method-parameter settings, the latter loadable from a settings tree node.

#include "vekHeadGeometry.h"
#include "vekMeasMethodParamsInfo.h"

class vekTree;

class vekHeadAngleCalculatorInfo
{
public:
    vekHeadAngleCalculatorInfo();
    virtual ~vekHeadAngleCalculatorInfo();

    const vekHeadGeometry& GetHeadGeometry() const { return m_geometry; }
    // Probe length, limits and offset.
    void SetHeadGeometry(const vekHeadGeometry& geometry) { m_geometry = geometry; }
    const vekMeasMethodParamsInfo& GetMeasMethodParamsInfo() const { return m_params; }
    vekMeasMethodParamsInfo& GetMeasMethodParamsInfo() { return m_params; }
    // The five method settings from the node's children; a missing key gives its default
    // (the critical-angle tolerance then 2 degrees). The head geometry is not loaded.
    void Load(const vekTree& node);

private:
    vekHeadGeometry m_geometry;
    vekMeasMethodParamsInfo m_params;
};
