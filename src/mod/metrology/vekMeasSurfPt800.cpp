/*
 * Turns one probed surface point into a signed deviation. The touch point is moved by the tip
 * radius towards the surface, then measured against the nominal, which has been shifted by the
 * surface offset; the error mode selects how.
 */
#include "vekMeasSurfPt800.h"

#include "vekClassInfo.h"

const vekClassInfo vekMeasSurfPt800::s_classInfo("vekMeasSurfPt800", &vekMeasSurfPt800::CreateDefault, &vekMeasSinglePt::s_classInfo);

vekClassBase* vekMeasSurfPt800::CreateDefault()
{
    return new vekMeasSurfPt800();
}

const vekClassInfo* vekMeasSurfPt800::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasSurfPt800::~vekMeasSurfPt800() = default;

vekMeasSurfPt800* vekMeasSurfPt800::Clone() const
{
    return new vekMeasSurfPt800(*this);
}

bool vekMeasSurfPt800::ComputeDeviation(const vekMeasuredPoint& measured, vekVPoint& nominal, double& value,
                                       vekCoordinate& corrected) const
{
    // n points out of the material, towards the probe.
    vekVector n = GetNominalVector();
    if (measured.GetAttackVector().HasSameSense(n))
        n.Reverse();
    nominal = GetNominal();
    nominal.GetPointRef().MoveAlong(n, GetSurfaceOffset());
    measured.GetTouchPointConst().OffsetAlong(n, -measured.GetTipRadius(), corrected);
    switch (GetErrorMode())
    {
    case 0:
    {
        value = nominal.GetPoint().Distance(corrected);
        vekVector v;
        SignedDirection(nominal.GetPoint(), corrected, n, value, v);
        nominal.GetVectorRef() = v;
        return true;
    }
    case 1:
    case 2:
    {
        // With n (0, 0, 1), nominal height 10, tip radius 2 and offset 0, a touch at 12.5 is
        // corrected to 10.5 and gives 0.5; a touch at 11.7 is corrected to 9.7 and gives -0.3.
        vekCoordinate foot;
        measured.GetTouchPointConst().GetProjectionOntoPlane(nominal.GetPoint(), nominal.GetVector(), foot);
        value = foot.Distance(corrected);
        vekVector w;
        if (foot.GetVectorTo(corrected, w) && !w.HasSameSense(n))
            value = -value;
        if (GetErrorMode() == 2)
            nominal.GetPointRef() = foot;
        return true;
    }
    default:
        // An unknown mode leaves value unset, though nominal and corrected are already written.
        return false;
    }
}
