/*
 * Turns a settings node into the calculator's method parameters; the head geometry kept beside
 * them is left as it was and has to be set separately.
 */
#include "vekHeadAngleCalculatorInfo.h"

#include "vekTree.h"

vekHeadAngleCalculatorInfo::vekHeadAngleCalculatorInfo() = default;

vekHeadAngleCalculatorInfo::~vekHeadAngleCalculatorInfo() = default;

void vekHeadAngleCalculatorInfo::Load(const vekTree& node)
{
    m_params.SetAngleFromAAxisLimit(vekAngle(0, node.GetChildDouble("AngleFromAAxisLimit", 5.0)));
    m_params.SetBoreScanProbeAngleLimit(vekAngle(0, node.GetChildDouble("BoreScanProbeAngleLimit", 30.0)));
    m_params.SetCriticalAngleTolerance(vekAngle(0, node.GetChildDouble("CriticalAngleTolerance", 2.0)));
    m_params.SetMinBoreClearanceRadius(node.GetChildDouble("MinBoreClearanceRadius", 3.0));
    // The key is MinBoreClearanceAutoCalc, although the setter is just SetAutoCalc.
    m_params.SetAutoCalc(node.GetChildBool("MinBoreClearanceAutoCalc", false));
}
