/*
 * Sets the default angles in degrees; the other defaults stand at the members.
 */
#include "vekMeasMethodParamsInfo.h"

vekMeasMethodParamsInfo::vekMeasMethodParamsInfo()
    : m_criticalAngleTolerance(0, 1.0), m_boreScanProbeAngleLimit(0, 30.0), m_angleFromAAxisLimit(0, 5.0)
{
}

vekMeasMethodParamsInfo::~vekMeasMethodParamsInfo() = default;
