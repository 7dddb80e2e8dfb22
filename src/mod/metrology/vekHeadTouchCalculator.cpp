/*
 * Turns one touch point into a short run of approach, search and retract moves, in which the tip
 * meets the surface either by a straight machine move or by a swing of the head about its centre.
 * The head touch type picks the strategy, and UpdateHeadTouchType can change that type from the
 * tilt the approach would need. A tip position, a head angle and a head centre are handed from
 * step to step, and the angle of one step is the reference for choosing B in the next. The swing
 * formula holds for a centre one probe length from the touch point, so the centre is slid or
 * placed to fit before a search is worked out. Helpers read their distances through Params(),
 * which a caller may redirect for a while by setting m_params.
 */
#include "vekHeadTouchCalculator.h"

#include "vekCyclicRange.h"
#include "vekGeometryConstants.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadOrientation.h"
#include "vekHeadTouchInfo.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekMoveParameters.h"
#include "vekRange.h"
#include "vekRollingLog.h"
#include "vekVPoint.h"

#include <cmath>

namespace {
constexpr double DEGREES_PER_RADIAN = 180.0 / vekPI;
// The contact angle runs from the probe direction to the surface normal. At 90 degrees a swing
// carries the tip straight along the normal; towards 0 or 180 it would slide along the surface
// instead. With a spread of 70 the accepted band is 20 to 160 degrees, limits included.
constexpr double CONTACT_ANGLE_CENTRE = 90.0;
constexpr double CONTACT_ANGLE_SPREAD = 70.0;
const char* const APPROACH_UNREACHABLE = "Head angle unreachable on head when generating approach move for head touch";

vekError RangeError(const vekString& hint)
{
    return vekError(VEK_ERROR_RANGE, hint);
}

// The error with its hint replaced.
vekError WithHint(vekError error, const char* hint)
{
    error.SetHint(vekString(hint));
    return error;
}

// Six decimals, so 20 appears in an error hint as 20.000000.
vekString Number(double value)
{
    vekString text;
    text.Format("%f", value);
    return text;
}

// Every move made here enters the list through this helper, so none of them is blended with its
// neighbour. The move is taken by value, which leaves the caller's object as it was.
void AddMove(vekMoveCO& moves, vekMove move)
{
    move.SetBlend(false);
    moves.Add(move);
}

vekVector UnitFromTo(const vekCoordinate& from, const vekCoordinate& to)
{
    vekVector v;
    from.GetVectorTo(to, v);
    return v;
}

// Works on a copy, so the point passed in stays put. A negative distance goes against the
// direction, which is how search targets beyond the surface are made from the outward normal.
vekCoordinate Offset(const vekCoordinate& point, const vekVector& direction, double distance)
{
    vekCoordinate out(point);
    out.MoveAlong(direction, distance);
    return out;
}
} // namespace

// The info object must be set and must outlive the calculator's use of it: the methods read the
// head centre, probe length and move parameters from it at each call instead of keeping copies.
vekHeadTouchCalculator::vekHeadTouchCalculator(vekHeadTouchInfo* info) : m_info(info)
{
}

vekHeadTouchCalculator::~vekHeadTouchCalculator() = default;

const vekMoveParameters& vekHeadTouchCalculator::Params() const
{
    // An override in m_params wins over the parameters of the info object. It points at an object
    // owned by the method that set it, so that method has to put the previous pointer back before
    // it returns.
    return m_params ? *m_params : *m_info->GetMoveParameters();
}

vekError vekHeadTouchCalculator::CalcHeadTouchMoves(const vekVPoint& touch, int id, vekMoveCO& moves,
                                                    vekCoordinate& tip, vekHeadOrientation& angle)
{
    // Calc may fail after some moves are already in the list. The count taken here lets the
    // failure branch cut off just the moves of this touch and keep those the caller had before,
    // while tip and head angles go back to their starting values.
    const int count = moves.GetCount();
    const vekCoordinate startTip(tip);
    const vekHeadOrientation startAngle(angle);
    const vekError error = Calc(touch, id, moves, tip, angle);
    if (error.IsError())
    {
        moves.Shrink(count);
        tip = startTip;
        angle = startAngle;
    }
    return error;
}

vekError vekHeadTouchCalculator::CalcHeadTouchMovesToTarget(const vekVPoint& touch, const vekHeadOrientation& target,
                                                            int id, vekMoveCO& moves, vekCoordinate& tip,
                                                            vekHeadOrientation& current)
{
    // Same rollback as in CalcHeadTouchMoves: a failed search must not leave its approach move
    // behind in the list.
    const int count = moves.GetCount();
    const vekCoordinate startTip(tip);
    const vekHeadOrientation startAngle(current);
    const vekError error = CalcToTarget(touch, target, id, moves, tip, current);
    if (error.IsError())
    {
        moves.Shrink(count);
        tip = startTip;
        current = startAngle;
    }
    return error;
}

// Works directly on the caller's list, tip and angle and may leave them half changed on an error,
// so it relies on CalcHeadTouchMoves or CalcHeadTouchMovesToTarget to undo that. Types without a
// case here, TIP_CORRECT among them, end in a range error.
vekError vekHeadTouchCalculator::Calc(const vekVPoint& touch, int id, vekMoveCO& moves, vekCoordinate& tip,
                                      vekHeadOrientation& angle)
{
    const vekMoveParameters& params = Params();
    const int type = params.GetHeadTouchType();
    vekString line;
    line.Format("HeadTouchType = %d", type);
    vekRollingLog::GetInstance().Print(line);
    const vekCoordinate& p = touch.GetPoint();
    const vekVector& n = touch.GetVector();
    vekError error;
    switch (type)
    {
    case FIXED_HEAD:
    {
        // The head does not turn in this case, so the angle is left alone. The start is kept
        // because the last move returns to it, and the tip handed back is therefore the one that
        // came in.
        const vekCoordinate start(tip);
        tip = Offset(p, n, params.GetApproachDistance());
        AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, tip));
        // The target lies beyond the surface, so that contact happens on the way. With approach 5,
        // search 3 and actual tip 1, the tip first goes to 5 mm above the point and then heads for
        // 4 mm below it.
        tip = Offset(p, n, -(params.GetSearchDistance() + params.GetActualTip()));
        vekMove search(vekMove::TOUCH_TRIGGER_POINT, tip);
        search.SetExtraValue("TouchPointEvent", id);
        search.SetExtraValue("ID", id);
        AddMove(moves, search);
        vekMove back;
        back.Set(vekMove::AUTO_INTERMEDIATE, vekVPoint(start));
        AddMove(moves, back);
        tip = start;
        return error;
    }
    case FIXED_QUILL:
    {
        // Has to be asked before any move is added, since the critical routine builds the whole
        // sequence itself.
        if (IsCriticalApproach(touch))
            return CalcCriticalFixedQuillTouch(touch, id, moves, tip, angle);
        vekCoordinate centre = m_info->GetHeadCentre();
        error = CheckContactAngle(touch, centre);
        // Besides checking, this slides the local centre to exactly one probe length from the
        // touch point. Approach, search and retract below all swing about that adjusted centre, so
        // the check must come before them.
        if (error.IsOk())
            error = CheckRadialDistance(touch, centre);
        if (error.IsOk())
        {
            error = GenerateHeadTurnApproach(touch, centre, params.GetApproachDistance(), moves, tip, angle);
            if (error.IsError())
                return WithHint(error, APPROACH_UNREACHABLE);
        }
        if (error.IsOk())
            error = GenerateSearch(touch, id, centre, angle, moves);
        if (error.IsOk())
            error = GenerateRetract(touch, centre, moves, tip, angle);
        return error;
    }
    case ALL_AXES:
    case THREE_AXIS_MOVE_TO_HEAD_TOUCH:
    {
        vekCoordinate centre = m_info->GetHeadCentre();
        if (type == THREE_AXIS_MOVE_TO_HEAD_TOUCH)
        {
            // The straight move to the approach point comes first, and the centre is then taken
            // for that new tip position. The radial check has to use this centre, not the one from
            // before the move.
            tip = Offset(p, n, params.GetApproachDistance());
            AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, tip));
            centre = m_info->GetHeadCentreFor(tip);
            error = CheckRadialDistance(touch, centre);
            if (error.IsOk())
                error = GenerateMoveToHeadCentre(touch, centre, moves, tip, angle);
        }
        else
        {
            // The centre is moved into reach before the radial check, the reverse of the
            // three-axis order. The check then deals with what is left over after the head angles
            // have been chosen, and slides the centre by that remainder.
            error = GenerateMoveToHeadCentre(touch, centre, moves, tip, angle);
            if (error.IsOk())
                error = CheckRadialDistance(touch, centre);
        }
        if (error.IsOk())
        {
            error = GenerateSearch(touch, id, centre, angle, moves);
            if (error.IsError())
                return WithHint(error, type == ALL_AXES ? APPROACH_UNREACHABLE
                                                        : "Head angle unreachable when generating moves for head touch");
        }
        if (error.IsOk())
            error = GenerateRetract(touch, centre, moves, tip, angle);
        return error;
    }
    default:
    {
        vekString hint;
        hint.Format("Head Touch type (PtMeasPar.HeadTouch) %d is not supported", type);
        return RangeError(hint);
    }
    }
}

// Works out all three positions before adding a move, since approach and search influence each
// other's B. Near A 0 the value of B says little about the stylus direction, so when the search
// tilts further its B is used for the approach too. For example, approach A 0.5 B 40 and search A
// 3 B 75 give an approach at B 75, and the retract then takes B 75 as well.
vekError vekHeadTouchCalculator::CalcCriticalFixedQuillTouch(const vekVPoint& touch, int id, vekMoveCO& moves,
                                                             vekCoordinate& tip, vekHeadOrientation& angle)
{
    const vekMoveParameters copy(*m_info->GetMoveParameters());
    const vekMoveParameters* previous = m_params;
    // Params() and the helpers that use it now read the local copy. Errors are carried in a
    // variable down to the end of the method because a return in between would leave m_params
    // pointing at a destroyed object.
    m_params = &copy;
    vekCoordinate centre = m_info->GetHeadCentre();
    vekCoordinate approachTip;
    vekError error = CalcSwingPoint(touch, centre, copy.GetApproachDistance(), approachTip);
    if (error.IsOk())
        error = CheckContactAngle(touch, centre);
    if (error.IsOk())
        error = CheckRadialDistance(touch, centre);
    vekHeadOrientation approachAngle;
    vekHeadOrientation searchAngle;
    if (error.IsOk())
    {
        CalcTouchHeadAngles(approachTip, touch, centre, angle, approachAngle);
        angle = approachAngle;
        vekCoordinate searchTip;
        error = CalcSwingPoint(touch, centre, -copy.GetSearchDistance(), searchTip);
        if (error.IsOk())
        {
            CalcTouchHeadAngles(searchTip, touch, centre, angle, searchAngle);
            angle = searchAngle;
        }
    }
    vekCoordinate retractTip;
    if (error.IsOk())
        error = CalcSwingPoint(touch, centre, copy.GetEffectiveRetract(), retractTip);
    if (error.IsOk())
    {
        // Approach and search share one B.
        if (std::fabs(approachAngle.GetA()) < std::fabs(searchAngle.GetA()))
            approachAngle.SetB(searchAngle.GetB());
        AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, approachAngle));
        vekMove search(vekMove::HEAD_TOUCH, searchAngle);
        search.SetExtraValue("ID", id);
        AddMove(moves, search);
        vekHeadOrientation retractAngle;
        CalcTouchHeadAngles(retractTip, touch, centre, angle, retractAngle);
        // Keeps B still on the way back, so that the retract differs from the approach in A alone.
        retractAngle.SetB(approachAngle.GetB());
        if (copy.HasRetractMove())
            AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, retractAngle));
        tip = retractTip;
        angle = retractAngle;
    }
    m_params = previous;
    return error;
}

// Like Calc, but the approach is made at a wanted head orientation. Types without a case of their
// own fall through to Calc, where the target orientation plays no part.
vekError vekHeadTouchCalculator::CalcToTarget(const vekVPoint& touch, const vekHeadOrientation& target, int id,
                                              vekMoveCO& moves, vekCoordinate& tip, vekHeadOrientation& current)
{
    const vekMoveParameters& params = Params();
    const vekCoordinate& p = touch.GetPoint();
    const vekVector& n = touch.GetVector();
    switch (params.GetHeadTouchType())
    {
    case FIXED_HEAD:
    {
        vekRollingLog::GetInstance().Print("HeadTouchType = FixedHeadToTargetHO");
        // One point serves both as approach and as retract, so the tip ends where the search
        // began, with the head still at the target angles.
        const vekCoordinate q = Offset(p, n, params.GetApproachDistance());
        AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, q, target));
        current = target;
        vekMove search(vekMove::TOUCH_TRIGGER_POINT, Offset(p, n, -(params.GetSearchDistance() + params.GetActualTip())));
        search.SetExtraValue("TouchPointEvent", id);
        search.SetExtraValue("ID", id);
        AddMove(moves, search);
        AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, q));
        tip = q;
        return vekError();
    }
    case FIXED_QUILL:
    case ALL_AXES:
    {
        vekRollingLog::GetInstance().Print("HeadTouchType = AllAxesToTargetHO");
        vekCoordinate centre;
        vekError error = MoveToTargetHO(touch, target, moves, tip, current, centre);
        if (error.IsOk())
            error = GenerateSearch(touch, id, centre, current, moves);
        if (error.IsOk())
            error = GenerateRetract(touch, centre, moves, tip, current);
        return error;
    }
    case TIP_CORRECT:
    {
        vekRollingLog::GetInstance().Print("HeadTouchType = TipCorrect");
        vekCoordinate centre;
        vekError error = MoveToTargetHO(touch, target, moves, tip, current, centre);
        if (error.IsError())
            return error;
        // GenerateSearch is not used here because B must stay at the value of the approach: the
        // search turns A alone. The closing move goes back to the target angles, so the tip set by
        // MoveToTargetHO is still the right one to hand back and no retract point is calculated.
        const vekHeadOrientation reference(current);
        vekCoordinate searchTip;
        vekHeadOrientation searchAngle;
        error = CalcTouchPosition(touch, centre, -params.GetSearchDistance(), reference, searchTip, searchAngle);
        if (error.IsError())
            return error;
        searchAngle.SetB(reference.GetB());
        vekMove search(vekMove::HEAD_TOUCH, searchAngle);
        search.SetExtraValue("ID", id);
        AddMove(moves, search);
        AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, target));
        current = target;
        return error;
    }
    default:
        return Calc(touch, id, moves, tip, current);
    }
}

// Swings the touch point about the head centre so that it ends a straight-line distance |x| from
// where it was. A chord x on a circle of radius L spans the angle 2 * asin(x / 2L): with x 5 and L
// 100 the sine is 0.025 and the turn about 2.87 degrees. Callers pass a positive x for approach
// and retract and a negative one for search. The chord is exact when the centre is one probe
// length from the point.
vekError vekHeadTouchCalculator::CalcSwingPoint(const vekVPoint& touch, const vekCoordinate& centre, double x,
                                                vekCoordinate& out) const
{
    const double length = m_info->GetProbeLength();
    // A probe length of practically zero yields 2.0, a sine that cannot exist, so it is refused by
    // the range test below instead of dividing by zero.
    const double sine = length > vekZERO_VALUE ? x / 2.0 / length : 2.0;
    // Written as a negated comparison so that a NaN is refused too; a plain "greater than 1" would
    // let it through.
    if (!(std::fabs(sine) <= 1.0))
    {
        vekString hint;
        hint.Format("A swing of %f mm is beyond the reach of a probe of length %f mm", x, length);
        return RangeError(hint);
    }
    const vekCoordinate& p = touch.GetPoint();
    vekVector axis;
    // The swing plane is spanned by the normal and the probe. When the two are parallel there is
    // no such plane and no axis to turn about.
    if (!touch.GetVector().CrossProduct(UnitFromTo(centre, p), axis))
        return RangeError(vekString("The surface normal of the head touch lies along the probe"));
    out = p;
    out.RotateAboutLine(centre, axis, 2.0 * std::asin(sine) * DEGREES_PER_RADIAN);
    return vekError();
}

double vekHeadTouchCalculator::GetBTolerance() const
{
    // The || binds tighter than the ?:, so either condition alone gives the narrow 10 degrees;
    // otherwise B may differ by up to 90.
    return Params().GetHeadTouchType() == TIP_CORRECT || m_info->GetNarrowBTolerance() ? 10.0 : 90.0;
}

// Finds the head angles that point the stylus from the centre to the tip, then lets the calculator
// choose the reachable pair that fits the reference B. The output is written before the reference
// is read for the last time, so the two must not be the same object; callers use a fresh local for
// the result and copy it over afterwards.
vekError vekHeadTouchCalculator::CalcTouchHeadAngles(const vekCoordinate& tip, const vekVPoint& touch,
                                                     const vekCoordinate& centre, const vekHeadAngle& reference,
                                                     vekHeadOrientation& out) const
{
    const vekVector v = UnitFromTo(centre, tip);
    vekHeadAngle raw;
    v.GetHeadAngle(raw);
    vekHeadOrientation orientation;
    m_info->GetHeadAngleCalculator()->HeadAnglesFromStylusVectorNear(v, raw.GetA(), raw.GetB(), orientation);
    // With the stylus almost along the B axis, any B gives nearly the same direction, and the one
    // found from the vector is arbitrary. B is then taken from the surface, 90 degrees on from the
    // azimuth of the inward normal.
    if (std::fabs(orientation.GetA()) < 0.1)
    {
        vekVector inward(touch.GetVector());
        inward.Reverse();
        double azimuth = 0.0;
        double elevation = 0.0;
        inward.GetAzimuthElevation(azimuth, elevation);
        // The remainder from fmod keeps the sign of its input, hence the correction after it. An
        // azimuth of -120 degrees gives -30, which becomes 330; the result lies in 0 to 360.
        double b = std::fmod(azimuth * DEGREES_PER_RADIAN + 90.0, 360.0);
        if (b < 0.0)
            b += 360.0;
        orientation.SetB(b);
    }
    out = orientation;
    const vekHeadAngleInfo& limits = m_info->GetHeadAngleCalculator()->GetHeadGeometry().GetHeadAngleInfo();
    const vekRange aRange(limits.GetARange());
    const vekCyclicRange bRange(limits.GetBRange());
    return vekError(m_info->GetHeadAngleCalculator()->SelectHeadAnglesMaintainingB(reference, out, aRange, bRange,
                                                                                  GetBTolerance()));
}

vekError vekHeadTouchCalculator::CalcTouchPosition(const vekVPoint& touch, const vekCoordinate& centre, double x,
                                                   const vekHeadAngle& reference, vekCoordinate& tip,
                                                   vekHeadOrientation& angle) const
{
    const vekError error = CalcSwingPoint(touch, centre, x, tip);
    if (error.IsError())
        return error;
    return CalcTouchHeadAngles(tip, touch, centre, reference, angle);
}

vekError vekHeadTouchCalculator::CheckContactAngle(const vekVPoint& touch, const vekCoordinate& centre) const
{
    // Measured from the unadjusted centre in the fixed quill cases, as it runs before
    // CheckRadialDistance there. An angle of 15 degrees is refused as too low and one of 165 as
    // too high.
    const double theta = UnitFromTo(centre, touch.GetPoint()).AngleBetween(touch.GetVector()) * DEGREES_PER_RADIAN;
    const double lower = CONTACT_ANGLE_CENTRE - CONTACT_ANGLE_SPREAD;
    const double upper = CONTACT_ANGLE_CENTRE + CONTACT_ANGLE_SPREAD;
    const vekString opening = vekString("Invalid contact angle. Head angle to surface normal angle of ") + Number(theta);
    if (theta < lower)
        return RangeError(opening + " deg is below the lower limit of " + Number(lower) + " deg");
    if (theta > upper)
        return RangeError(opening + " deg has exceeded the upper limit of " + Number(upper) + " deg");
    return vekError();
}

// Compares the distance from centre to touch point with the probe length and accepts a difference
// up to the search distance either way. On success the centre is moved along the probe line by
// that difference: at distance 102 with a 100 mm probe and search 3, it moves 2 mm towards the
// point. On an error the centre stays as it was.
vekError vekHeadTouchCalculator::CheckRadialDistance(const vekVPoint& touch, vekCoordinate& centre) const
{
    const vekCoordinate& p = touch.GetPoint();
    const double r = centre.Distance(p) - m_info->GetProbeLength();
    const double s = Params().GetSearchDistance();
    if (r > s)
        return RangeError(vekString("Radial distance of ") + Number(r) +
                          " mm to touch point exceeds the current search distance of " + Number(s) + " mm");
    if (r < -s)
        return RangeError(vekString("Radial distance of ") + Number(r) +
                          " mm to touch point is less than the current search distance of " + Number(-s) + " mm");
    centre.MoveAlong(UnitFromTo(centre, p), r);
    return vekError();
}

bool vekHeadTouchCalculator::IsCriticalApproach(const vekVPoint& touch) const
{
    const vekCoordinate centre = m_info->GetHeadCentre();
    vekCoordinate approach;
    // A swing that cannot be calculated counts as not critical. The ordinary fixed quill branch
    // then runs its own checks and reports the reason.
    if (CalcSwingPoint(touch, centre, Params().GetApproachDistance(), approach).IsError())
        return false;
    return m_info->GetHeadAngleCalculator()->IsWithinCriticalAngle(centre, vekVPoint(approach));
}

// The same slide as in CheckRadialDistance but with no limit on its length, for cases where the
// machine axes can carry the head to the new centre. A negative difference moves the centre away
// from the point.
void vekHeadTouchCalculator::MoveCentreToReach(const vekCoordinate& point, vekCoordinate& centre) const
{
    const double d = centre.Distance(point) - m_info->GetProbeLength();
    centre.MoveAlong(UnitFromTo(centre, point), d);
}

vekCoordinate vekHeadTouchCalculator::HeadCentreFor(const vekCoordinate& tip, const vekHeadAngle& angle) const
{
    vekCoordinate centre;
    m_info->GetHeadAngleCalculator()->CalcHeadRotationPoint(tip, angle.GetA(), angle.GetB(), centre);
    return centre;
}

// The move carries head angles and no position, as the centre is meant to stay where it is. Tip
// and angle are overwritten once the calculation has succeeded.
vekError vekHeadTouchCalculator::GenerateHeadTurnApproach(const vekVPoint& touch, const vekCoordinate& centre,
                                                          double x, vekMoveCO& moves, vekCoordinate& tip,
                                                          vekHeadOrientation& angle) const
{
    vekCoordinate newTip;
    vekHeadOrientation newAngle;
    const vekError error = CalcTouchPosition(touch, centre, x, angle, newTip, newAngle);
    if (error.IsError())
        return error;
    AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, newAngle));
    tip = newTip;
    angle = newAngle;
    return error;
}

vekError vekHeadTouchCalculator::GenerateSearch(const vekVPoint& touch, int id, const vekCoordinate& centre,
                                                vekHeadOrientation& angle, vekMoveCO& moves) const
{
    vekCoordinate searchTip;
    vekHeadOrientation searchAngle;
    // The angle passed in is that of the approach, so the search stays close to its B. It is then
    // replaced by the search angle, which makes it the reference for the retract that follows.
    const vekError error = CalcTouchPosition(touch, centre, -Params().GetSearchDistance(), angle, searchTip, searchAngle);
    if (error.IsError())
        return WithHint(error, "Head angle unreachable when generating search move for head touch");
    vekMove search(vekMove::HEAD_TOUCH, searchAngle);
    search.SetExtraValue("ID", id);
    AddMove(moves, search);
    angle = searchAngle;
    return error;
}

vekError vekHeadTouchCalculator::GenerateRetract(const vekVPoint& touch, const vekCoordinate& centre,
                                                 vekMoveCO& moves, vekCoordinate& tip,
                                                 vekHeadOrientation& angle) const
{
    vekCoordinate newTip;
    vekHeadOrientation newAngle;
    const vekError error = CalcTouchPosition(touch, centre, Params().GetEffectiveRetract(), angle, newTip, newAngle);
    if (error.IsError())
        return WithHint(error, "Unable to compute the head touch to the retract point");
    // Without a retract move the list gets nothing, but tip and angle still take the position
    // calculated for the effective retract distance.
    if (Params().HasRetractMove())
        AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, newAngle));
    tip = newTip;
    angle = newAngle;
    return error;
}

vekError vekHeadTouchCalculator::GenerateMoveToHeadCentre(const vekVPoint& touch, vekCoordinate& centre,
                                                          vekMoveCO& moves, vekCoordinate& tip,
                                                          vekHeadOrientation& angle) const
{
    MoveCentreToReach(touch.GetPoint(), centre);
    vekCoordinate newTip;
    vekHeadOrientation newAngle;
    const vekError error = CalcTouchPosition(touch, centre, Params().GetApproachDistance(), angle, newTip, newAngle);
    if (error.IsError())
        return error;
    AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, newTip, newAngle));
    tip = newTip;
    angle = newAngle;
    // The chosen angles can differ from the ideal ones for this tip, which shifts the centre that
    // belongs to them. The search has to swing about the centre that really results, so it is
    // worked out again from the final tip and angles.
    centre = HeadCentreFor(tip, angle);
    return error;
}

// Finds where tip and centre must stand at the target orientation so that a swing by the approach
// distance ends on the touch point. A trial tip is set above the point along the normal and swung
// inwards; both tip and centre are then shifted by the miss. With approach 5, a 100 mm probe and
// the stylus at right angles to the normal, the arc ends about 0.125 mm nearer the centre than the
// point, so both shift by that much.
vekError vekHeadTouchCalculator::PlaceForTargetHO(const vekVPoint& touch, const vekHeadOrientation& target,
                                                  vekCoordinate& tip, vekCoordinate& centre) const
{
    const vekCoordinate& p = touch.GetPoint();
    const vekCoordinate c = Offset(p, touch.GetVector(), Params().GetApproachDistance());
    const vekCoordinate b0 = HeadCentreFor(c, target);
    // Reversing the normal turns the swing towards the surface while the distance stays positive.
    vekVector inward(touch.GetVector());
    inward.Reverse();
    vekCoordinate s;
    const vekError error = CalcSwingPoint(vekVPoint(c, inward), b0, Params().GetApproachDistance(), s);
    if (error.IsError())
        return error;
    const vekVector shift(s, p, false);
    tip = Offset(c, shift, shift.GetLength());
    centre = Offset(b0, shift, shift.GetLength());
    return error;
}

// Position and angles go into a single move, so the head arrives already turned. The centre handed
// back is the one later swings must use; it suits the placed tip, not the tip the caller came
// with.
vekError vekHeadTouchCalculator::MoveToTargetHO(const vekVPoint& touch, const vekHeadOrientation& target,
                                                vekMoveCO& moves, vekCoordinate& tip, vekHeadOrientation& current,
                                                vekCoordinate& centre) const
{
    vekCoordinate placed;
    const vekError error = PlaceForTargetHO(touch, target, placed, centre);
    if (error.IsError())
        return error;
    AddMove(moves, vekMove(vekMove::AUTO_INTERMEDIATE, placed, target));
    tip = placed;
    current = target;
    return error;
}

// Predicts the head angles of the approach without adding a move, following the centre adjustment
// of each touch type. The reference for B is the current head angle of the info object.
vekError vekHeadTouchCalculator::CalcApproachAngle(const vekVPoint& touch, bool towardsTarget,
                                                   const vekHeadOrientation& orientation, int type,
                                                   vekHeadOrientation& approach) const
{
    const vekHeadAngle& current = *m_info->GetHeadAngle();
    const vekMoveParameters& params = Params();
    if (towardsTarget)
    {
        approach = orientation;
        return vekError();
    }
    vekCoordinate centre = m_info->GetHeadCentre();
    vekCoordinate tip;
    switch (type)
    {
    case FIXED_QUILL:
        CheckRadialDistance(touch, centre);
        return CalcTouchPosition(touch, centre, params.GetApproachDistance(), current, tip, approach);
    case ALL_AXES:
        MoveCentreToReach(touch.GetPoint(), centre);
        return CalcTouchPosition(touch, centre, params.GetApproachDistance(), current, tip, approach);
    case THREE_AXIS_MOVE_TO_HEAD_TOUCH:
        centre = m_info->GetHeadCentreFor(Offset(touch.GetPoint(), touch.GetVector(), params.GetApproachDistance()));
        CheckRadialDistance(touch, centre);
        MoveCentreToReach(touch.GetPoint(), centre);
        return CalcTouchPosition(touch, centre, params.GetApproachDistance(), current, tip, approach);
    default:
        // Types that do not swing on approach are treated as A 0 B 0, which GetApproachZone puts
        // in zone 0 for a tooClose limit of zero or more.
        approach.SetAB(0.0, 0.0);
        return vekError();
    }
}

// Sorts a tilt by size, ignoring its sign: 0 is too close to vertical, 1 the middle zone, 2 clear.
// With a clearance of 10 and multipliers 1 and 1.5, a tilt of 10 falls in zone 0, 12 in zone 1 and
// 16 in zone 2. A tilt exactly on the first limit belongs to zone 0, as that range is tested
// first.
int vekHeadTouchCalculator::GetApproachZone(double a) const
{
    const double clearance = m_info->GetHeadAngleCalculator()->GetTipClearanceAngle();
    const double tooClose = clearance * m_info->GetTooCloseZoneMultiplier();
    const double mid = clearance * m_info->GetMidZoneMultiplier();
    const double tilt = std::fabs(a);
    if (vekRange(-1e9, tooClose).IsInsideOrOn(tilt))
        return 0;
    if (vekRange(tooClose, mid).IsInsideOrOn(tilt))
        return 1;
    return 2;
}

void vekHeadTouchCalculator::UpdateHeadTouchType(vekMoveParameters& moveParameters, const vekVPoint& touch,
                                                 bool towardsTarget, const vekHeadOrientation& orientation)
{
    // At least one multiplier must be set, or there are no zones to compare with. A configured
    // type of ALL_AXES is never changed.
    const bool zoneCheck = m_info->GetConfiguredType() != ALL_AXES &&
                           (m_info->GetTooCloseZoneMultiplier() > vekZERO_VALUE ||
                            m_info->GetMidZoneMultiplier() > vekZERO_VALUE);
    if (!zoneCheck)
        return;
    const vekMoveParameters* previous = m_params;
    // The approach has to be predicted with the distances and type of the parameters being
    // updated, not those of the info object. The old pointer is put back before the error is
    // looked at, so both ways out leave m_params as it was.
    m_params = &moveParameters;
    vekHeadOrientation approach;
    const vekError error =
        CalcApproachAngle(touch, towardsTarget, orientation, moveParameters.GetHeadTouchType(), approach);
    m_params = previous;
    if (error.IsError())
        return;
    // Zone 0 falls back to a touch without head movement and zone 1 lets all axes take part. Zone
    // 2, like a failed prediction, keeps the type already set.
    const int zone = GetApproachZone(approach.GetA());
    if (zone == 0)
        moveParameters.SetHeadTouchType(FIXED_HEAD);
    else if (zone == 1)
        moveParameters.SetHeadTouchType(ALL_AXES);
}
