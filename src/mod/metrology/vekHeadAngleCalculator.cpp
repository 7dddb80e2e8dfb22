/*
 * Converts stylus directions, feature axes and surface normals into the A and B angles of a probe
 * head and builds approach and sweep moves from them. The usual path takes raw angles from the
 * vectors, rounds them to the head's increments, then checks the directions reached and the A
 * maximum; a failed check gives the caller's orientation its old angles back. The tool alignment
 * method also chooses between the two attitudes (A, B) and (-A, B - 180). Limits and probe length
 * come from the shared head geometry, and the move methods need a position handler set beforehand.
 */
#include "vekHeadAngleCalculator.h"

#include "vekAngle.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekCyclicRange.h"
#include "vekGeometryConstants.h"
#include "vekHeadAngleCalculatorInfo.h"
#include "vekHeadOrientation.h"
#include "vekMeasMethodParams.h"
#include "vekMetrologyErrHandler.h"
#include "vekMove.h"
#include "vekPositionHandler.h"
#include "vekVPoint.h"
#include "vekVector.h"

#include <cmath>

namespace {
// In degrees, as A and B are; a difference of exactly this much already counts as different.
constexpr double SAME_ANGLE = 0.001;
constexpr double SECONDARY_TOLERANCE = 10.0;
constexpr double FRAME_SIGN_BOUND = 44.9999;

// The caller takes ownership; both constructors put the object straight into the parameter
// pointer.
vekMeasMethodParams* NewDefaultParams()
{
    return new vekMeasMethodParams(false, 3.0, vekAngle(0, 1.0), vekAngle(0, 30.0), vekAngle(0, 5.0));
}

// Works on a by-value copy, so the caller's vector keeps its length.
vekVector Unit(vekVector v)
{
    v.Normalise();
    return v;
}

vekVector Reversed(vekVector v)
{
    v.Reverse();
    return v;
}

// Rounds to the nearest multiple, halves upwards: with step 7.5, 11.25 gives 15 but -11.25 gives
// -7.5. The step is a divisor, so callers rule out zero first.
double RoundToStep(double angle, double step)
{
    return step * std::floor(angle / step + 0.5);
}

// Refuses NaN, infinity, values near zero and the marker for an unset increment, since the step is
// divided by afterwards.
bool IsUsableStep(double step)
{
    return std::isfinite(step) && !vekIsWithin(step, vekZERO_VALUE) && step != vekHeadAngleInfo::UNSET;
}

// Restores the orientation's angles (and calibration) on leaving unless the computation
// was accepted.
class AnglesGuard
{
public:
    // The snapshot is taken here, so the guard has to be declared before the first change to the
    // orientation, and the orientation has to outlive it.
    explicit AnglesGuard(vekHeadOrientation& orientation) : m_orientation(orientation), m_before(orientation) {}
    AnglesGuard(const AnglesGuard&) = delete;
    AnglesGuard& operator=(const AnglesGuard&) = delete;
    // Runs on every way out of the scope, so an early return without Accept also restores the old
    // angles.
    ~AnglesGuard()
    {
        if (!m_accepted)
            m_orientation.AssignHeadAngle(m_before);
    }
    // Hands its argument back so that a check can be accepted and returned in one statement. The
    // last call decides.
    bool Accept(bool accepted)
    {
        m_accepted = accepted;
        return accepted;
    }

private:
    vekHeadOrientation& m_orientation;
    const vekHeadAngle m_before;
    bool m_accepted = false;
};
} // namespace

vekHeadAngleCalculator::vekHeadAngleCalculator() : m_params(NewDefaultParams())
{
}

// Null parameters are replaced by the defaults, so the pointer is set after either constructor;
// Configure and LimitScanTilt use it without a test.
vekHeadAngleCalculator::vekHeadAngleCalculator(const vekHeadGeometry& geometry, const vekMeasMethodParamsPTR& params)
    : m_geometry(geometry), m_params(params.Get() ? params : vekMeasMethodParamsPTR(NewDefaultParams()))
{
}

vekHeadAngleCalculator::~vekHeadAngleCalculator() = default;

// Takes the limits and the probe length but leaves the stored offset as it was; Configure replaces
// the offset too.
void vekHeadAngleCalculator::SetHeadGeometry(const vekHeadGeometry& geometry)
{
    m_geometry.SetHeadAngleInfo(geometry.GetHeadAngleInfo());
    m_geometry.SetProbeLength(geometry.GetProbeLength());
}

// The move methods call this before they calculate anything, because they later use the handler
// without a test.
vekError vekHeadAngleCalculator::CheckHandler() const
{
    if (m_positionHandler)
        return vekError();
    return vekError(vekMETROLOGY_INVALID_DATA, vekString("No position handler is set to receive the move"));
}

// Shared body of the two approach moves. The callable gets the approach point, fills the
// orientation and answers whether the head can reach it; that is the sole difference between the
// callers.
template <class Solve>
vekError vekHeadAngleCalculator::ApproachMove(const vekVPoint& feature, const vekVPoint& target, double distance,
                                              bool reverse, Solve solve)
{
    const vekError handler = CheckHandler();
    if (handler.IsError())
        return handler;
    const double sign = reverse ? -1.0 : 1.0;
    vekCoordinate p(target.GetPoint());
    vekVector d;
    p.GetVectorTo(feature.GetPoint(), d);
    // Removing the part along the feature's vector keeps the shift square to the axis, so the
    // depth of the target is kept. With the feature at the origin, its vector along Z and the
    // target at (10, 0, 5), d ends up along -X.
    d.MakeOrthogonalTo(feature.GetVector());
    // d points towards the axis, so the minus sign moves a positive distance away from it; reverse
    // moves towards it.
    p.MoveAlong(d, -distance * sign);
    vekHeadOrientation orientation;
    // On failure the handler receives no move.
    if (!solve(p, orientation))
        return vekError(vekMETROLOGY_HEAD_ORIENTATION,
                        vekString("The approach point cannot be reached with the head's limits and probe length"));
    m_positionHandler->AddMove(vekMove(vekMove::AUTO_INTERMEDIATE, p, orientation));
    return vekError();
}

// Takes no reference angles: where the stylus lies along the B axis, B follows from the default
// secondary vector.
vekError vekHeadAngleCalculator::CalcApproachMove(const vekVPoint& feature, const vekVPoint& target, double distance,
                                                  bool reverse)
{
    return ApproachMove(feature, target, distance, reverse, [&](const vekCoordinate& p, vekHeadOrientation& o) {
        return HeadAnglesFromFeatureAxis(feature.GetPoint(), feature.GetVector(), p, o);
    });
}

// The reference angles supply the secondary vector, which settles B when the stylus lies along the
// B axis. For other directions the raw angles come from the stylus vector alone.
vekError vekHeadAngleCalculator::CalcApproachMoveNear(const vekVPoint& feature, const vekVPoint& target,
                                                      double distance, bool reverse, const vekHeadAngle& reference)
{
    return ApproachMove(feature, target, distance, reverse, [&](const vekCoordinate& p, vekHeadOrientation& o) {
        return HeadAnglesFromFeatureAxisNear(feature.GetPoint(), feature.GetVector(), p, reference.GetA(),
                                             reference.GetB(), o);
    });
}

// Solves a right triangle with the probe length as hypotenuse and the distance from point to tip
// as one leg; the other leg is laid off along the axis. With length 50 and distance 30 the
// rotation point lies 40 up the axis. It is exactly one probe length from the tip when the line
// from point to tip is square to the axis.
vekError vekHeadAngleCalculator::CalcRotationPointOnAxis(const vekCoordinate& point, const vekVector& axis,
                                                         const vekCoordinate& tip, vekCoordinate& rotationPoint) const
{
    const double length = m_geometry.GetProbeLength();
    const double d = point.Distance(tip);
    const double square = length * length - d * d;
    // A NaN would pass the comparison with zero, hence the second test. On error the output point
    // keeps its value; a distance equal to the length is accepted and gives the feature point
    // itself.
    if (square < 0.0 || !std::isfinite(square))
        return vekError(vekMETROLOGY_HEAD_ORIENTATION,
                        vekString("The tip lies farther from the feature point than the probe length"));
    rotationPoint = point;
    rotationPoint.MoveAlong(Unit(axis), std::sqrt(square));
    return vekError();
}

// Places the head's rotation point on the feature axis and takes the direction from there to the
// tip as the stylus vector. False when the tip is out of reach or the angles fail their check.
bool vekHeadAngleCalculator::HeadAnglesFromFeatureAxis(const vekCoordinate& point, const vekVector& axis,
                                                       const vekCoordinate& tip, vekHeadOrientation& orientation)
{
    vekCoordinate r;
    if (CalcRotationPointOnAxis(point, axis, tip, r).IsError())
        return false;
    vekVector v;
    r.GetVectorTo(tip, v);
    return HeadAnglesFromStylusVector(v, orientation);
}

// Same construction as HeadAnglesFromFeatureAxis, with a and b passed on to supply the secondary
// vector.
bool vekHeadAngleCalculator::HeadAnglesFromFeatureAxisNear(const vekCoordinate& point, const vekVector& axis,
                                                           const vekCoordinate& tip, double a, double b,
                                                           vekHeadOrientation& orientation)
{
    vekCoordinate r;
    if (CalcRotationPointOnAxis(point, axis, tip, r).IsError())
        return false;
    vekVector v;
    r.GetVectorTo(tip, v);
    return HeadAnglesFromStylusVectorNear(v, a, b, orientation);
}

// Both tolerances are 0.01 degrees, so an indexed head answers false for directions between its
// positions: with a step of 7.5, a wanted A of 10 is rounded to 7.5 and misses by 2.5.
bool vekHeadAngleCalculator::HeadAnglesFromStylusVector(const vekVector& v, vekHeadOrientation& orientation)
{
    return HeadAnglesFromVectors(v, vekHeadOrientation::GetDefaultSecondaryVector(), orientation, 0.01, 0.01);
}

bool vekHeadAngleCalculator::HeadAnglesFromStylusVectorNear(const vekVector& v, double a, double b,
                                                            vekHeadOrientation& orientation)
{
    return HeadAnglesFromVectors(v, vekHeadOrientation(a, b).GetSecondaryVector(), orientation, 0.01, 0.01);
}

// Walks back from the tip against the stylus direction by one probe length. The geometry's offset
// plays no part.
void vekHeadAngleCalculator::CalcHeadRotationPoint(const vekCoordinate& tip, double a, double b,
                                                   vekCoordinate& point) const
{
    vekVector stylus;
    StylusVectorFromHeadAngles(a, b, stylus);
    point = tip;
    point.MoveAlong(stylus, -m_geometry.GetProbeLength());
}

void vekHeadAngleCalculator::StylusVectorFromHeadAngles(double a, double b, vekVector& vector) const
{
    vector = vekHeadOrientation(a, b).GetProbeVector();
}

// The tool axis points from the tip back towards the head, against the stylus direction. A
// tolerance of 0 switches its check off. When the answer is false the orientation has its former
// angles.
bool vekHeadAngleCalculator::CalcHeadAngles(const vekVector& stylus, const vekVector& toolAxis,
                                            const vekVector& secondary, vekHeadOrientation& orientation,
                                            double primaryTolerance, double secondaryTolerance)
{
    AnglesGuard guard(orientation);
    const vekVector s = Unit(stylus);
    const vekVector t = Unit(toolAxis);
    const vekVector w = Unit(secondary);
    HeadAnglesFromToolVectors(s, t, w, orientation);
    const vekHeadAngleInfo& limits = m_geometry.GetHeadAngleInfo();
    RoundToIncrements(orientation, limits);
    return guard.Accept(CheckAngles(s, t, w, orientation, limits, primaryTolerance, secondaryTolerance));
}

// Compares the directions the two orientations give to the stylus instead of their angles, so
// different A and B values for the same attitude count as equal.
bool vekHeadAngleCalculator::AreOrientationsDifferent(const vekVector& stylus, const vekHeadOrientation& o1,
                                                      const vekHeadOrientation& o2) const
{
    const vekVector s = Unit(stylus);
    vekVector p1;
    vekVector s1;
    vekVector p2;
    vekVector s2;
    o1.CalcPrimaryAndSecondary(s, p1, s1);
    o2.CalcPrimaryAndSecondary(s, p2, s2);
    return !(p1 == p2 && s1 == s2);
}

// Tilts the head in the plane of travel and surface normal, limits that tilt, then hands over one
// scan move to the target. On error no move is added.
vekError vekHeadAngleCalculator::CalcSweepMove(const vekVPoint& surface, const vekVPoint& target, bool reverse,
                                               const vekAngle& tilt, bool fixedTilt)
{
    const vekError handler = CheckHandler();
    if (handler.IsError())
        return handler;
    vekHeadOrientation orientation;
    // The 1 marks the value as radians, which is what AngleBetween returns.
    const vekAngle n(1, surface.GetVector().AngleBetween(vekHeadOrientation::GetHeadBAxis()));
    const double aMax = m_geometry.GetHeadAngleInfo().GetARange().GetMax();
    vekAngle t(tilt);
    // Without a tilt, or with the normal along the B axis, there is nothing to limit and the
    // requested tilt is used unchanged.
    if (!vekIsWithin(tilt.GetDegrees(), vekZERO_VALUE) && !vekIsWithin(n.GetDegrees(), vekZERO_VALUE))
    {
        double current = 0.0;
        if (!fixedTilt)
        {
            // A trial run with the full tilt, made to learn which A it leads to. Its answer is
            // ignored: if it fails, the guard has put the fresh orientation's angles back and
            // current is that A.
            CalcScanOrientation(tilt, surface, target.GetPoint(), reverse, orientation);
            current = orientation.GetA();
        }
        // With a fixed tilt current stays 0, which does no harm because LimitScanTilt then decides
        // without it.
        t = LimitScanTilt(current, aMax, n, tilt, fixedTilt);
    }
    // Both tolerances are 0 inside this call, so the A maximum is the one thing that can make it
    // fail.
    if (!CalcScanOrientation(t, surface, target.GetPoint(), reverse, orientation))
        return vekError(vekMETROLOGY_HEAD_ORIENTATION, vekString("The sweep needs a head tilt beyond the A limits"));
    vekMove move(vekMove::TOUCH_SCAN_POINT, target);
    move.SetHeadOrientation(orientation, true);
    m_positionHandler->AddMove(move);
    return vekError();
}

// Replaces the whole geometry, offset included, before the parameters. The answer is that of the
// parameter assignment alone; the geometry is already new by then.
bool vekHeadAngleCalculator::Configure(const vekHeadAngleCalculatorInfo& info)
{
    const vekHeadGeometry& geometry = info.GetHeadGeometry();
    m_geometry.SetProbeLength(geometry.GetProbeLength());
    m_geometry.SetHeadAngleInfo(geometry.GetHeadAngleInfo());
    m_geometry.SetOffset(geometry.GetOffset());
    return m_params->AssignFromInfo(info.GetMeasMethodParamsInfo());
}

// Chooses between the candidate and its flipped twin the one whose B needs less than about a
// quarter turn from the reference. The result is 0 in either case; the outcome shows in the
// candidate alone.
int vekHeadAngleCalculator::SelectHeadAnglesMaintainingB(const vekHeadAngle& reference, vekHeadOrientation& candidate,
                                                         const vekRange& aRange, const vekCyclicRange& bRange,
                                                         double tolerance)
{
    const vekCyclicRange turn(0.0, 360.0);
    double a = candidate.GetA();
    double b = candidate.GetB();
    const double r = reference.GetB();
    // Both angles are first brought into one turn, so d runs from 0 to 360 and a d of 300 means 60
    // the other way round.
    const double d = std::fabs(turn.ConvertToRangeINCL(r) - turn.ConvertToRangeINCL(b));
    // Between 90 and 270 the twin is nearer. With reference B 0, a candidate of A 30, B 170
    // becomes A -30, B -10. A difference of exactly 90 does not flip.
    if (d - (90.0 + tolerance) > vekZERO_VALUE && d - (270.0 - tolerance) < -vekZERO_VALUE)
    {
        a = -a;
        // Takes the reference's own value when the flip lands on it, which avoids a rounding
        // difference.
        b = vekIsWithin(b + 180.0 - r, vekZERO_VALUE) ? r : b - 180.0;
    }
    b = bRange.ConvertToRangeINCL(b);
    // If either angle is outside its range the candidate stays as it came, even when the twin
    // would be nearer.
    if (aRange.IsInsideOrOn(a) && bRange.IsInsideOrOn(b))
        candidate.SetAB(a, b);
    return 0;
}

// The angle, in degrees, that a sideways distance of 0.4 at the tip spans at the rotation point:
// about 0.23 for a probe length of 100.
double vekHeadAngleCalculator::GetTipClearanceAngle() const
{
    return std::atan(0.4 / m_geometry.GetProbeLength()) * vekDEGREES_PER_RADIAN;
}

// The way from the rotation point to the tip, the opposite of the step CalcHeadRotationPoint
// takes. It uses the probe length alone, without the geometry's offset.
vekCoordinate vekHeadAngleCalculator::GetTipOffset(const vekHeadOrientation& orientation) const
{
    vekCoordinate offset;
    offset.MoveAlong(orientation.RotateToOrientation(vekHeadOrientation::GetDefaultProbeVector()),
                     m_geometry.GetProbeLength());
    return offset;
}

// v is the direction in which the stylus points. The check compares primaries, which point the
// opposite way, so it is given the reversed v.
bool vekHeadAngleCalculator::HeadAnglesFromVectors(const vekVector& v, const vekVector& w,
                                                   vekHeadOrientation& orientation, double primaryTolerance,
                                                   double secondaryTolerance)
{
    AnglesGuard guard(orientation);
    const vekVector nv = Unit(v);
    const vekVector nw = Unit(w);
    RawHeadAngles(nv, nw, orientation);
    const vekHeadAngleInfo& limits = m_geometry.GetHeadAngleInfo();
    RoundToIncrements(orientation, limits);
    return guard.Accept(CheckAngles(vekHeadOrientation::GetDefaultProbeVector(), Reversed(nv), nw, orientation, limits,
                                    primaryTolerance, secondaryTolerance));
}

// Differs from HeadAnglesFromVectors in its first step: the secondary vector decides for small A
// as well, not just for a stylus exactly along the B axis.
bool vekHeadAngleCalculator::CalcHeadAnglesWithThreshold(const vekVector& v, const vekVector& w,
                                                         vekHeadOrientation& orientation,
                                                         const vekAngle& primaryTolerance,
                                                         const vekAngle& secondaryTolerance, const vekAngle& threshold)
{
    AnglesGuard guard(orientation);
    const vekVector nv = Unit(v);
    const vekVector nw = Unit(w);
    RawHeadAnglesWithThreshold(nv, nw, orientation, threshold.GetDegrees());
    const vekHeadAngleInfo& limits = m_geometry.GetHeadAngleInfo();
    RoundToIncrements(orientation, limits);
    return guard.Accept(CheckAngles(vekHeadOrientation::GetDefaultProbeVector(), Reversed(nv), nw, orientation, limits,
                                    primaryTolerance.GetDegrees(), secondaryTolerance.GetDegrees()));
}

// Reduces the problem to the default stylus: the tool axis is reversed to give a stylus direction,
// and for another stylus both vectors are transformed first. RawHeadAngles can then treat them
// alike.
void vekHeadAngleCalculator::HeadAnglesFromToolVectors(const vekVector& stylus, const vekVector& toolAxis,
                                                       const vekVector& secondary,
                                                       vekHeadOrientation& orientation) const
{
    vekVector a = Reversed(toolAxis);
    vekVector b(secondary);
    // The stylus's own secondary is fetched here, before RawHeadAngles overwrites the
    // orientation's angles.
    if (stylus != vekHeadOrientation::GetDefaultProbeVector())
        TransformForStylus(stylus, orientation.GetStylusSecondaryVector(stylus), a, b);
    RawHeadAngles(a, b, orientation);
}

// Supplies the current mount; primary and secondary are changed in place.
void vekHeadAngleCalculator::TransformForStylus(const vekVector& stylus, const vekVector& stylusSecondary,
                                                vekVector& primary, vekVector& secondary)
{
    vekHeadOrientation::TransformForStylus(vekHeadOrientation::GetMount(), stylus, stylusSecondary, primary, secondary);
}

// With the stylus along the B axis, turning B does not change its direction, so the probe vector
// cannot determine B and the secondary has to. In other directions the probe vector fixes both
// angles and w is ignored.
void vekHeadAngleCalculator::RawHeadAngles(const vekVector& v, const vekVector& w, vekHeadOrientation& orientation)
{
    const vekVector probe = vekHeadOrientation::GetDefaultProbeVector();
    if (v.IsParallel(probe) && v.HasSameSense(probe))
        orientation.SetFromSecondaryVector(w);
    else
        orientation.SetFromProbeVector(v);
}

// A has to be calculated from the probe vector before it can be compared. With a threshold of 1,
// an A of 0.4 or -0.4 hands over to the secondary vector, while an A of exactly 1 stays.
void vekHeadAngleCalculator::RawHeadAnglesWithThreshold(const vekVector& v, const vekVector& w,
                                                        vekHeadOrientation& orientation, double threshold)
{
    orientation.SetFromProbeVector(v);
    if (std::fabs(orientation.GetA()) < threshold)
        orientation.SetFromSecondaryVector(w);
}

// B is brought into its range before rounding: in a range of -180 to 180 with step 7.5, B 190
// becomes -170 and then -172.5. Neither angle is clamped, and rounding can carry A past its limit,
// so the limit check has to follow.
void vekHeadAngleCalculator::RoundToIncrements(vekHeadOrientation& orientation, const vekHeadAngleInfo& limits)
{
    double a = orientation.GetA();
    const double aStep = limits.GetAIncrement(1);
    // A zero step means no rounding here and would otherwise be divided by.
    if (limits.IsIndexed() && aStep != 0.0)
        a = RoundToStep(a, aStep);
    double b = limits.GetBRange().ConvertToRangeINCL(orientation.GetB());
    const double bStep = limits.GetBIncrement(1);
    if (limits.IsIndexed() && bStep != 0.0)
        b = RoundToStep(b, bStep);
    orientation.SetA(a);
    orientation.SetB(b);
}

// Recalculates the directions from the rounded angles, so the tolerances also cover the rounding
// error. They are in degrees, and 0 switches the test in question off.
bool vekHeadAngleCalculator::CheckAngles(const vekVector& stylus, const vekVector& wantedPrimary,
                                         const vekVector& wantedSecondary, const vekHeadOrientation& orientation,
                                         const vekHeadAngleInfo& limits, double primaryTolerance,
                                         double secondaryTolerance)
{
    vekVector p;
    vekVector s;
    orientation.CalcPrimaryAndSecondary(stylus, p, s);
    const bool primaryOk =
        primaryTolerance == 0.0 || wantedPrimary.AngleBetween(p) * vekDEGREES_PER_RADIAN <= primaryTolerance;
    // Away from the default probe direction the secondary follows from the stylus direction and
    // cannot be chosen, so any deviation is accepted there.
    const bool secondaryOk = secondaryTolerance == 0.0 ||
                             wantedSecondary.AngleBetween(s) * vekDEGREES_PER_RADIAN <= secondaryTolerance ||
                             orientation.GetProbeVector() != vekHeadOrientation::GetDefaultProbeVector();
    // Of the head's limits this tests the A maximum, and A exactly on it passes. The lower A limit
    // and the B range are not part of the answer.
    return primaryOk && secondaryOk && !(orientation.GetA() > limits.GetARange().GetMax());
}

// Finds angles for a tool axis and settles which of the two attitudes with the same stylus
// direction to use: by the secondary vector if it is valid, otherwise by the reference's B. Mode 1
// skips this choice and the rounding and takes the raw angles. On error the orientation has its
// former angles.
vekError vekHeadAngleCalculator::SelectHeadOrientationFromToolAlignment(const vekVector& stylus,
                                                                        const vekVector& toolAxis,
                                                                        const vekVector& secondary,
                                                                        const vekHeadAngle& reference,
                                                                        vekHeadOrientation& orientation, int mode)
{
    AnglesGuard guard(orientation);
    const vekHeadAngleInfo& limits = m_geometry.GetHeadAngleInfo();
    const vekRange& aRange = limits.GetARange();
    const vekCyclicRange& bRange = limits.GetBRange();
    const vekHeadOrientation::Mount mount = vekHeadOrientation::GetMount();
    vekError error;
    vekVector f = Unit(toolAxis);
    vekVector e = Unit(secondary);
    // Asked of the caller's vector, not of the normalised copy.
    const bool secondaryGiven = secondary.IsValid();

    if (mode == 1)
        HeadAnglesFromToolVectors(stylus, Unit(toolAxis), e, orientation);
    else
    {
        // From here on f is the direction in which the stylus points, as RawHeadAngles expects it.
        f.Reverse();
        const bool defaultStylus = stylus == mount.m_probe;
        if (!defaultStylus)
            TransformForStylus(stylus, orientation.GetStylusSecondaryVector(stylus), f, e);
        // Both tests are needed: parallel alone would also accept the opposite direction.
        if (defaultStylus && f.IsParallel(mount.m_probe) && f.HasSameSense(mount.m_probe))
        {
            // The stylus hangs along the B axis: B from the secondary, or kept.
            orientation.SetA(0.0);
            if (secondaryGiven)
            {
                vekVector eh(e);
                vekHeadOrientation::GetHeadCoordinateSystem(mount).VectorToCsy(eh);
                double azimuth = 0.0;
                double elevation = 0.0;
                eh.GetAzimuthElevation(azimuth, elevation);
                // An azimuth of 90 gives B 0 and one of 180 gives B 90. The value may leave the B
                // range here; RoundToIncrements brings it back.
                orientation.SetB(azimuth * vekDEGREES_PER_RADIAN - 90.0);
                vekVector p;
                vekVector s;
                orientation.CalcPrimaryAndSecondary(stylus, p, s);
                error = IsSecondaryVectorValid(p, s, secondary);
            }
            else
                orientation.SetB(reference.GetB());
        }
        else
        {
            RawHeadAngles(f, e, orientation);
            if (secondaryGiven)
            {
                vekVector c;
                vekVector s;
                orientation.CalcPrimaryAndSecondary(stylus, c, s);
                // Near the default probe direction the secondary tells the two attitudes apart;
                // for a stylus farther from it the tool axis does. A direction with the opposite
                // sense means the other attitude is wanted.
                const bool flip = stylus.VectorsAreClose(mount.m_probe, FRAME_SIGN_BOUND) ? !secondary.HasSameSense(s)
                                                                                         : !toolAxis.HasSameSense(c);
                if (flip)
                    FlipHeadAngles(orientation);
                // Calculated again because a flip changes both directions and the check must see
                // the final ones.
                orientation.CalcPrimaryAndSecondary(stylus, c, s);
                error = IsSecondaryVectorValid(c, s, secondary);
            }
            else
                SelectHeadAnglesMaintainingB(reference, orientation, aRange, bRange, 0.0);
            // Second chance for angles outside the limits: with an A range starting at 0, A -30, B
            // 40 becomes A 30, B -140. Whether the twin fits is decided by the last check below.
            if (error.IsOk())
            {
                orientation.SetB(bRange.ConvertToRangeINCL(orientation.GetB()));
                if (!aRange.IsInsideOrOn(orientation.GetA()) || !bRange.IsInsideOrOn(orientation.GetB()))
                    FlipHeadAngles(orientation);
            }
        }
        if (error.IsOk())
        {
            // Rounding comes first because it can bring B onto an end of its range, which is the
            // case the next two steps handle.
            RoundToIncrements(orientation, limits);
            SelectBestOfEqualBAngles(orientation, reference);
            // Keep the reference's spelling of the same B position (180 or -180).
            if (AreBAnglesEquivalent(orientation.GetB(), reference.GetB()))
                orientation.SetB(reference.GetB());
        }
    }
    // Applies to both modes. B is converted once more because the reference's value, taken over
    // above, may lie outside the range.
    if (error.IsOk())
    {
        orientation.SetB(bRange.ConvertToRangeINCL(orientation.GetB()));
        if (!aRange.IsInsideOrOn(orientation.GetA()) || !bRange.IsInsideOrOn(orientation.GetB()))
            error = vekError(vekMETROLOGY_HEAD_ORIENTATION);
    }
    guard.Accept(error.IsOk());
    return error;
}

// The ends of the B range are taken as one position, as with -180 and 180, and the end nearer the
// reference is chosen to save a full turn. For a reference of -170 the distances are 350 and 10,
// so B becomes -180; a tie goes to the maximum. The result is always without error.
vekError vekHeadAngleCalculator::SelectBestOfEqualBAngles(vekHeadOrientation& candidate,
                                                          const vekHeadAngle& reference) const
{
    const vekCyclicRange& bRange = m_geometry.GetHeadAngleInfo().GetBRange();
    if (AreBAnglesEquivalent(candidate.GetB(), bRange.GetMax()))
    {
        const double dMax = std::fabs(bRange.GetMax() - reference.GetB());
        const double dMin = std::fabs(bRange.GetMin() - reference.GetB());
        candidate.SetB(dMax - dMin > vekZERO_VALUE ? bRange.GetMin() : bRange.GetMax());
    }
    return vekError();
}

// The requested secondary must be nearly square to the primary and close to the secondary reached.
// The second condition is dropped when the primary is parallel to the default probe direction,
// where orthogonality is enough.
vekError vekHeadAngleCalculator::IsSecondaryVectorValid(const vekVector& primary, const vekVector& secondary,
                                                        const vekVector& requestedSecondary)
{
    const vekVector p = Unit(primary);
    const vekVector s = Unit(secondary);
    const vekVector w = Unit(requestedSecondary);
    const vekVector probe = Unit(vekHeadOrientation::GetDefaultProbeVector());
    const bool valid = w.VectorsAreCloseToOrthogonal(p, SECONDARY_TOLERANCE) &&
                       (p.IsParallel(probe) || w.VectorsAreClose(s, SECONDARY_TOLERANCE));
    if (valid)
        return vekError();
    return vekError(vekMETROLOGY_BAD_SECONDARY_VECTOR, vekString("Secondary vector not valid for this primary vector"));
}

// Gives the second attitude with the same stylus direction: A 30, B 20 becomes A -30, B -160. B
// comes back within its range, but -A may not be allowed, so callers check the limits afterwards.
void vekHeadAngleCalculator::FlipHeadAngles(vekHeadOrientation& orientation) const
{
    orientation.SetAB(-orientation.GetA(),
                      m_geometry.GetHeadAngleInfo().GetBRange().ConvertToRangeINCL(orientation.GetB() - 180.0));
}

// Compares two B values as orientations with A 0, so 180 and -180 agree, and so do 0 and 360
// should the conversion leave both as they are.
bool vekHeadAngleCalculator::AreBAnglesEquivalent(double b1, double b2) const
{
    const vekCyclicRange turn(0.0, 360.0);
    return !AreOrientationsDifferent(vekHeadOrientation::GetDefaultProbeVector(),
                                     vekHeadOrientation(0.0, turn.ConvertToRangeINCL(b2)),
                                     vekHeadOrientation(0.0, turn.ConvertToRangeINCL(b1)));
}

// Tilts normal and travel direction together about the axis square to both, so the stylus leans
// along the path and not sideways. The tilted normal becomes the tool axis and the travel
// direction the secondary.
bool vekHeadAngleCalculator::CalcScanOrientation(const vekAngle& tilt, const vekVPoint& surface,
                                                 const vekCoordinate& point, bool reverse,
                                                 vekHeadOrientation& orientation)
{
    vekVector n(surface.GetVector());
    vekVector d;
    // Runs from the given point to the surface point; reverse turns it round, and with it the side
    // to which the head leans.
    point.GetVectorTo(surface.GetPoint(), d);
    if (reverse)
        d.Reverse();
    vekVector r;
    d.CrossProduct(n, r);
    n.RotateAbout(r, tilt.GetRadians());
    d.RotateAbout(r, tilt.GetRadians());
    // The travel direction need not be square to the normal, but a secondary vector has to be
    // square to the tool axis.
    d.MakeOrthogonalTo(n);
    return CalcHeadAngles(vekHeadOrientation::GetDefaultProbeVector(), n, d, orientation, 0.0, 0.0);
}

// Keeps A at least the margin o away from 0 and from its maximum. All calculation is in radians.
vekAngle vekHeadAngleCalculator::LimitScanTilt(double currentA, double aMaximum, const vekAngle& normalAngle,
                                               const vekAngle& tilt, bool fixedTilt) const
{
    const double o = m_params->GetAngleFromAAxisLimit().GetRadians();
    const double n = normalAngle.GetRadians();
    const double current = currentA * vekRADIANS_PER_DEGREE;
    double result = tilt.GetRadians();
    const double m = std::fabs(result);
    // A tilt close to the normal's angle would bring the stylus almost onto the B axis. With n 30
    // and o 5 degrees, a tilt of 28 becomes 25 and one of 32 becomes 35. A free tilt is changed
    // only if the trial A was below the margin.
    if (m - (n - o) > vekZERO_VALUE && (n + o) - m > vekZERO_VALUE && (current < o || fixedTilt))
        result = tilt.GetRadians() > n ? n + o : n - o;
    const double e = aMaximum * vekRADIANS_PER_DEGREE - o;
    // Uses the requested tilt in m, not the result above, and overrides that result. With a
    // maximum of 105, a margin of 5 and n 60 degrees, a fixed tilt of 50 would reach 110 and is
    // cut to 40. A free tilt is judged by the trial A.
    if (fixedTilt ? n + m > e : current > e)
        result = e - n;
    return vekAngle(1, result);
}

// Measures how far the feature point lies from the line through the given point along the B axis,
// and tests whether the critical angle for that distance is within the tolerance.
bool vekHeadAngleCalculator::IsWithinCriticalAngle(const vekCoordinate& point, const vekVPoint& feature) const
{
    vekCoordinate foot;
    const double d = feature.GetPoint().GetProjectionOntoLine(point, vekHeadOrientation::GetHeadBAxis(), foot);
    const double length = m_geometry.GetProbeLength();
    // A distance that reaches the probe length answers false before a critical angle is asked for.
    // The negated form also catches NaN.
    if (!(length - d > vekZERO_VALUE))
        return false;
    const double critical = vekMeasMethodParams::GetCriticalAngle(d, length).GetDegrees();
    return critical - m_params->GetCriticalAngleTolerance().GetDegrees() <= vekZERO_VALUE;
}

// True when the retract point lies on the same side of the B axis as the tip, with the axis drawn
// through the rotation point that belongs to the tip and orientation.
bool vekHeadAngleCalculator::IsRetractPointValid(const vekCoordinate& tip, const vekCoordinate& retract,
                                                 const vekHeadAngle& orientation) const
{
    vekVector u;
    // With both angles 0 the stylus lies along the B axis, so this vector serves as the axis
    // direction.
    StylusVectorFromHeadAngles(0.0, 0.0, u);
    u.Normalise();
    vekCoordinate r;
    CalcHeadRotationPoint(tip, orientation.GetA(), orientation.GetB(), r);
    vekCoordinate tipFoot;
    vekCoordinate retractFoot;
    tip.GetProjectionOntoLine(r, u, tipFoot);
    retract.GetProjectionOntoLine(r, u, retractFoot);
    vekVector toTip;
    vekVector toRetract;
    // Without a direction from the axis to either point the sides cannot be compared, and the
    // answer is false.
    if (!tipFoot.GetVectorTo(tip, toTip) || !retractFoot.GetVectorTo(retract, toRetract))
        return false;
    return toTip.HasSameSense(toRetract);
}

// Needs usable steps for both axes; otherwise it answers false and leaves the output alone. It
// does not ask whether the head is indexed.
bool vekHeadAngleCalculator::NearestIndexedHeadAngle(const vekHeadAngle& angle, const vekHeadAngleInfo& limits,
                                                     vekHeadAngle& nearest)
{
    const double aStep = limits.GetAIncrement(0);
    const double bStep = limits.GetBIncrement(0);
    if (!IsUsableStep(aStep) || !IsUsableStep(bStep))
        return false;
    const auto clamp = [](double x, const vekRange& range) {
        return x > range.GetMax() ? range.GetMax() : (x < range.GetMin() ? range.GetMin() : x);
    };
    // Clamping follows rounding, so a result at a limit need not be a multiple of the step. B is
    // clamped, not wrapped: with step 7.5 and a range of -180 to 180, B 190 rounds to 187.5 and
    // becomes 180, not -172.5.
    nearest = vekHeadAngle(clamp(RoundToStep(angle.GetA(), aStep), limits.GetARange()),
                           clamp(RoundToStep(angle.GetB(), bStep), limits.GetBRange()), vekCalibration(0));
    return true;
}

// B is brought into the range before comparing, inclusively for an indexed head and exclusively
// for others, so B values a full turn apart can match. B counts even when A is 0.
bool vekHeadAngleCalculator::AreHeadAnglesEquivalent(const vekHeadAngle& h1, const vekHeadAngle& h2,
                                                     const vekHeadAngleInfo& limits)
{
    const vekCyclicRange& b = limits.GetBRange();
    const double b1 = limits.IsIndexed() ? b.ConvertToRangeINCL(h1.GetB()) : b.ConvertToRangeEXCL(h1.GetB());
    const double b2 = limits.IsIndexed() ? b.ConvertToRangeINCL(h2.GetB()) : b.ConvertToRangeEXCL(h2.GetB());
    return std::fabs(h1.GetA() - h2.GetA()) < SAME_ANGLE && std::fabs(b1 - b2) < SAME_ANGLE;
}

// Both tolerances are inclusive and in degrees. A is compared directly, as it does not wrap round.
bool vekHeadAngleCalculator::IsWithinTolerance(const vekHeadAngle& h1, const vekHeadAngle& h2,
                                               const vekHeadAngleInfo& limits, double tolerance)
{
    if (std::fabs(h1.GetA() - h2.GetA()) > tolerance)
        return false;
    const vekCyclicRange& b = limits.GetBRange();
    if (limits.IsIndexed())
        return std::fabs(b.ConvertToRangeINCL(h1.GetB()) - b.ConvertToRangeINCL(h2.GetB())) <= tolerance;
    const double d = std::fabs(b.ConvertToRangeEXCL(h1.GetB()) - b.ConvertToRangeEXCL(h2.GetB()));
    // Also measures the way across the ends of the range: in a range of -180 to 180, B 179 and
    // -179 differ by 358, but 360 - 358 leaves 2, which a tolerance of 2 accepts. The indexed case
    // above does not do this.
    return tolerance >= d || tolerance >= b.GetLength() - d;
}
