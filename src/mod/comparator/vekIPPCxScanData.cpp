/*
 * Each getter reads through to the point held at that moment and keeps no copy, so a SetPoint call
 * or a change in the point shows in the next read. One adapter can therefore be moved from point
 * to point while a formatter keeps using it.
 */
#include "vekIPPCxScanData.h"

#include "vekMeasuredPoint.h"

// Without a point every value is 0.

vekIPPCxScanData::~vekIPPCxScanData() = default;

double vekIPPCxScanData::GetX() { return m_point ? m_point->GetTouchPointConst().GetX() : 0.0; }
double vekIPPCxScanData::GetY() { return m_point ? m_point->GetTouchPointConst().GetY() : 0.0; }
double vekIPPCxScanData::GetZ() { return m_point ? m_point->GetTouchPointConst().GetZ() : 0.0; }

// The difference keeps its length: touch X 10 and approach X 12 give 2, not 1. A caller that needs
// a unit vector has to normalise I, J and K together.
double vekIPPCxScanData::GetI()
{
    return m_point ? m_point->GetApproachPointConst().GetX() - m_point->GetTouchPointConst().GetX() : 0.0;
}

double vekIPPCxScanData::GetJ()
{
    return m_point ? m_point->GetApproachPointConst().GetY() - m_point->GetTouchPointConst().GetY() : 0.0;
}

double vekIPPCxScanData::GetK()
{
    return m_point ? m_point->GetApproachPointConst().GetZ() - m_point->GetTouchPointConst().GetZ() : 0.0;
}

int vekIPPCxScanData::GetIJKAct() { return m_point ? m_point->GetIJKAct() : 0; }
double vekIPPCxScanData::GetTipRadius() { return m_point ? m_point->GetTipRadius() : 0.0; }
int vekIPPCxScanData::GetQ() { return m_point ? m_point->GetQ() : 0; }
double vekIPPCxScanData::GetW() { return m_point ? m_point->GetRotaryW() : 0.0; }
double vekIPPCxScanData::GetToolA() { return m_point ? m_point->GetToolA() : 0.0; }
double vekIPPCxScanData::GetToolB() { return m_point ? m_point->GetToolB() : 0.0; }
double vekIPPCxScanData::GetToolC() { return m_point ? m_point->GetToolC() : 0.0; }
double vekIPPCxScanData::GetRotCorrA() { return m_point ? m_point->GetRotationalCorrectionA() : 0.0; }
double vekIPPCxScanData::GetRotCorrB() { return m_point ? m_point->GetRotationalCorrectionB() : 0.0; }
double vekIPPCxScanData::GetRotCorrC() { return m_point ? m_point->GetRotationalCorrectionC() : 0.0; }
