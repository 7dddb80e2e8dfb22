/*
 * Computes a point's deviation along the line from the nominal point to the touch point, instead
 * of along the nominal vector. The tip radius is taken back along that line, and the sign comes
 * from SignedDirection.
 */
#include "vekMeasPt830.h"

#include "vekClassInfo.h"

const vekClassInfo vekMeasPt830::s_classInfo("vekMeasPt830", &vekMeasPt830::CreateDefault, &vekMeasSinglePt::s_classInfo);

vekClassBase* vekMeasPt830::CreateDefault()
{
    return new vekMeasPt830();
}

const vekClassInfo* vekMeasPt830::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasPt830::~vekMeasPt830() = default;

vekMeasPt830* vekMeasPt830::Clone() const
{
    return new vekMeasPt830(*this);
}

bool vekMeasPt830::ComputeDeviation(const vekMeasuredPoint& measured, vekVPoint& nominal, double& value,
                                       vekCoordinate& corrected) const
{
    vekVector n;
    // A touch exactly on the nominal point gives no direction, so the nominal vector stands in.
    if (!GetNominalPoint().GetVectorTo(measured.GetTouchPointConst(), n))
        n = GetNominalVector();
    nominal = GetNominal();
    nominal.GetPointRef().MoveAlong(n, GetSurfaceOffset());
    // Nominal at the origin, touch at z = 5, radius 1 and offset 0 give a corrected z of 4 and
    // value 4; a touch at z = 0.5 gives -0.5.
    measured.GetTouchPointConst().OffsetAlong(n, -measured.GetTipRadius(), corrected);
    value = nominal.GetPoint().Distance(corrected);
    vekVector v;
    SignedDirection(nominal.GetPoint(), corrected, n, value, v);
    nominal.GetVectorRef() = v;
    return true;
}
