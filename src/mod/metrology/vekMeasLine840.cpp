/*
 * Finds how far a touch lies from a nominal line, measured square to the line, allowing for the
 * surface offset and the tip radius.
 */
#include "vekMeasLine840.h"

#include "vekClassInfo.h"

const vekClassInfo vekMeasLine840::s_classInfo("vekMeasLine840", &vekMeasLine840::CreateDefault, &vekMeasSinglePt::s_classInfo);

vekClassBase* vekMeasLine840::CreateDefault()
{
    return new vekMeasLine840();
}

const vekClassInfo* vekMeasLine840::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasLine840::~vekMeasLine840() = default;

vekMeasLine840* vekMeasLine840::Clone() const
{
    return new vekMeasLine840(*this);
}

bool vekMeasLine840::ComputeDeviation(const vekMeasuredPoint& measured, vekVPoint& nominal, double& value,
                                       vekCoordinate& corrected) const
{
    const vekCoordinate& touch = measured.GetTouchPointConst();
    vekCoordinate onLine;
    touch.GetProjectionOntoLine(GetNominal().GetPoint(), GetNominalVector(), onLine);
    vekVector n;
    // A touch on the line itself has no direction away from it, so the line's own direction stands
    // in.
    if (!onLine.GetVectorTo(touch, n))
        n = GetNominalVector();
    nominal = vekVPoint(onLine, n);
    nominal.GetPointRef().MoveAlong(n, GetSurfaceOffset());
    touch.OffsetAlong(n, -measured.GetTipRadius(), corrected);
    vekCoordinate foot;
    // With a touch 10 from the line, tip radius 2 and surface offset 5, the corrected point is at
    // 8, the nominal at 5 and the value is 3.
    value = corrected.GetProjectionOntoPlane(nominal.GetPoint(), n, foot);
    vekVector v;
    SignedDirection(nominal.GetPoint(), corrected, n, value, v);
    nominal.GetVectorRef() = v;
    if (GetErrorMode() == 2)
        nominal.GetPointRef() = foot;
    return true;
}
