// The head-touch calculator: contact-angle and radial-distance checks with their reports,
// fixed-head and fixed-quill touches, unsupported types, swings beyond the probe's reach,
// failed calls that leave the move list, tip and head angle as they were, the B tolerance
// and the approach zones.

#include "vekCoordinate.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadOrientation.h"
#include "vekHeadTouchCalculator.h"
#include "vekHeadTouchInfo.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekMoveParameters.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cmath>
#include <cstring>

namespace {
// Degrees to radians by multiplication, radians to degrees by division. RotateAbout is given
// radians here, while the head angles, contact angles and tilts in the tables are in degrees.
constexpr double HEAD_TOUCH_CALCULATOR_RADIANS = 3.141592653589793 / 180.0;
// Probe length from the head centre to the tip. The literal 500 and the 2.0 / 500.0 further down
// are its diameter written out, so a new length means changing those too, along with the 600
// approach chosen to exceed it.
constexpr double LENGTH = 250.0;

// A substring match, so a row names just the number or phrase that matters and the rest of the
// hint's wording can change without breaking the check.
bool Contains(const vekError& error, const char* text)
{
    return std::strstr(error.GetHint().GetString(), text) != nullptr;
}

// A head on the standard mount, its probe 250 long, hanging from the origin at A 30, B 0,
// with move parameters and the info over them.
struct Rig
{
    // The tip is still at the origin when its address goes to the info. The body then puts it one
    // probe length along the stylus, so the head centre is the origin and the tip lies 250 from
    // it. Tests rely on that when they pass vekCoordinate() as the centre.
    explicit Rig(double a = 30.0)
        : calculator(vekHeadGeometry(Limits(), LENGTH), vekMeasMethodParamsPTR()), angle(a, 0.0),
            info(&tip, &angle, &calculator, &params), touchCalculator(&info)
    {
        calculator.StylusVectorFromHeadAngles(angle.GetA(), angle.GetB(), stylus);
        tip.MoveAlong(stylus, LENGTH);
        params.SetSearchDistance(1.0);
        params.SetApproachDistance(2.0);
        // With a negative retract distance the swinging touches below are expected to end at the
        // approach distance, a chord of 2, rather than 1 behind or in front of the surface.
        params.SetRetractDistance(-1.0);
    }
    // Static because it runs inside the initializer list, before the rig's members exist. The axes
    // and default vectors are set through static calls on vekHeadOrientation, so they are shared
    // by the rigs and not owned by one. Setting them here puts them in place before the geometry
    // and the angle calculator are built from the limits.
    static vekHeadAngleInfo Limits()
    {
        vekHeadOrientation::SetHeadAAxis(vekVector(-1, 0, 0));
        vekHeadOrientation::SetDefaultProbeVector(vekVector(0, 0, -1));
        vekHeadOrientation::SetHeadBAxis(vekVector(0, 0, 1));
        vekHeadOrientation::SetDefaultSecondaryVector(vekVector(0, -1, 0));
        vekHeadAngleInfo limits(true);
        // The angles used below, A 0, 30 and 45 with B 0 and 90, lie inside these ranges, so a
        // range error in a test comes from the touch and not from the starting pose.
        limits.SetA(-5, 120, 2.5, 0.0001, "A");
        limits.SetB(-180, 180, 2.5, 0.0001, "B");
        return limits;
    }
    // The touch at the tip, its normal at theta degrees from the probe direction, turned in
    // the plane of the probe and the vertical (about Y for a probe hanging straight down).
    vekVPoint TouchAt(double theta) const
    {
        vekVector side;
        // At A 0 the stylus is parallel to the vertical, so the cross product gives no axis and
        // reports that. Y then serves as the axis, which keeps theta meaningful for a hanging
        // probe.
        if (!stylus.CrossProduct(vekVector(0, 0, 1), side))
            side.Set(0, 1, 0);
        // Starting from the stylus makes theta the angle between probe and normal: 0 leaves the
        // normal along the probe, 90 puts it square to the probe as on a wall, and 180 points it
        // from the tip back at the head centre.
        vekVector normal(stylus);
        normal.RotateAbout(side, theta * HEAD_TOUCH_CALCULATOR_RADIANS);
        return vekVPoint(tip, normal);
    }

    // A touch of that type from the rig's tip and angle, which tip and angle start from.
    vekError Touch(int type, const vekVPoint& touch, int id, vekMoveCO& moves, vekCoordinate& outTip,
                   vekHeadOrientation& outAngle)
    {
        params.SetHeadTouchType(type);
        // CalcHeadTouchMoves updates tip and angle in place. Working on the caller's objects keeps
        // the rig's own pose unchanged, so TouchAt and later comparisons still refer to the start.
        outTip = tip;
        outAngle = angle;
        return touchCalculator.CalcHeadTouchMoves(touch, id, moves, outTip, outAngle);
    }

    // Members are built in the order declared here, whatever the initializer list says. The info
    // takes the addresses of tip, angle, calculator and params, and the touch calculator takes
    // that of the info, so both must stay after what they point to.
    vekHeadAngleCalculator calculator;
    vekCoordinate tip;
    vekHeadOrientation angle;
    vekMoveParameters params;
    vekHeadTouchInfo info;
    vekHeadTouchCalculator touchCalculator;
    // Direction from the head centre to the tip at the starting angles. It is filled in the
    // constructor body and does not follow later changes to angle.
    vekVector stylus;
};
} // namespace

// The tests build their own rigs, so parameters changed in one don't reach the next. What they
// share is the assertion counter and the pass state kept by the base class.
class vekHeadTouchCalculatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Passed by reference through the tests so that assertion numbers run on from one to the
        // next. A test that returns early uses fewer numbers and shifts those after it.
        int n = 1;
        TestContactAngle(n);
        TestRadialDistance(n);
        TestFixedHead(n);
        TestFixedQuill(n);
        TestCriticalFixedQuill(n);
        TestAllAxes(n);
        TestToTarget(n);
        TestFailures(n);
        TestToleranceAndZones(n);
        return HasPassed();
    }

private:
    // Checks that the touch succeeded with three moves.
    bool CheckThreeMoves(int& n, const vekError& error, const vekMoveCO& moves, const char* what)
    {
        // The message is built before the check so that a failure shows the error code, hint and
        // move count. The result is handed back because callers must stop on failure: they go on
        // to index moves 0 to 2, which may not exist.
        vekString text;
        text.Format("%s: error %d \"%s\", %d moves (expected 3)", what, error.GetCode(), error.GetHint().GetString(),
                    moves.GetCount());
        return Assert(n++, error.IsOk() && moves.GetCount() == 3, text.GetString());
    }

    // Brackets the accepted range of 20 to 160 degrees from both sides. 19.536958 and 160.536958
    // must fail and name the limit they crossed, while 20.000001 and 159.999999 must pass. Angles
    // of exactly 20 and 160 are left untested.
    void TestContactAngle(int& n)
    {
        Rig rig;
        struct Row
        {
            double theta;
            // The angle as the hint should print it, with six decimals. Null marks a row that must
            // succeed, and limit is then unused.
            const char* shown;
            const char* limit;
        };
        const Row rows[] = {{19.536958, "19.536958", "20.000000"}, {160.536958, "160.536958", "160.000000"},
                            {20.000001, nullptr, nullptr},         {90.0, nullptr, nullptr},
                            {159.999999, nullptr, nullptr}};
        for (const Row& row : rows)
        {
            const vekError error = rig.touchCalculator.CheckContactAngle(rig.TouchAt(row.theta), vekCoordinate());
            vekString text;
            text.Format("Contact angle %f: error %d, hint \"%s\"", row.theta, error.GetCode(), error.GetHint().GetString());
            if (row.shown)
                Assert(n++, error == VEK_ERROR_RANGE && Contains(error, row.shown) && Contains(error, row.limit),
                       text.GetString());
            else
                Assert(n++, error.IsOk(), text.GetString());
        }
    }

    // Places a point at 250 + r along the probe, so r is the signed error in reach. The limit is
    // the rig's search distance of 1: r of 1.100025 and -1.099975 fail, the latter reported with a
    // negative value and limit, while 0.5 and -0.999 pass.
    void TestRadialDistance(int& n)
    {
        Rig rig;
        struct Row
        {
            double r;
            const char* shown;
            const char* limit;
        };
        const Row rows[] = {{1.100025, "1.100025", "1.000000"}, {-1.099975, "-1.099975", "-1.000000"},
                            {0.5, nullptr, nullptr}, {-0.999, nullptr, nullptr}};
        for (const Row& row : rows)
        {
            vekCoordinate point;
            point.MoveAlong(rig.stylus, LENGTH + row.r);
            // Starts at the origin and is updated in place on success. For r = 0.5 the point is
            // 250.5 away, so the centre has to move until the distance is 250 again. After a
            // failure it must still be the origin.
            vekCoordinate centre;
            const vekError error = rig.touchCalculator.CheckRadialDistance(vekVPoint(point, vekVector(1, 0, 0)), centre);
            vekString text;
            text.Format("Radial distance %f: error %d, hint \"%s\", centre moved to %f from the point", row.r,
                        error.GetCode(), error.GetHint().GetString(), centre.Distance(point));
            if (row.shown)
                Assert(n++, error == VEK_ERROR_RANGE && Contains(error, row.shown) && Contains(error, row.limit) &&
                                centre == vekCoordinate(),
                       text.GetString());
            else
                Assert(n++, error.IsOk() && std::fabs(centre.Distance(point) - LENGTH) < 1e-9, text.GetString());
        }
    }

    void TestFixedHead(int& n)
    {
        Rig rig;
        rig.params.SetHeadTouchType(vekHeadTouchCalculator::FIXED_HEAD);
        // Set to a non-zero value so that its share in the search depth shows up in the expected
        // touch position.
        rig.params.SetActualTip(0.5);
        const vekVPoint touch(vekCoordinate(10, 20, 30), vekVector(0, 0, 1));
        vekMoveCO moves;
        // A move already in the list shows that the touch appends instead of replacing. The new
        // moves therefore sit at indexes 1 to 3, hence the i + 1 below and the count of 4.
        moves.Add(vekMove(vekMove::USER_INTERMEDIATE));
        vekCoordinate tip(1, 2, 3);
        vekHeadOrientation angle(rig.angle);
        const vekError error = rig.touchCalculator.CalcHeadTouchMoves(touch, 17, moves, tip, angle);
        Assert(n++, error.IsOk() && moves.GetCount() == 4, "A fixed-head touch should append three moves");
        const int types[] = {vekMove::AUTO_INTERMEDIATE, vekMove::TOUCH_TRIGGER_POINT, vekMove::AUTO_INTERMEDIATE};
        // The normal is +Z, so only Z changes around the touch point. The approach is 30 + 2 = 32.
        // The search ends past the surface at 30 - 1 - 0.5 = 28.5, the search distance plus the
        // actual tip. The last move returns to the starting tip, not to the approach point.
        const vekCoordinate points[] = {vekCoordinate(10, 20, 32), vekCoordinate(10, 20, 28.5), vekCoordinate(1, 2, 3)};
        for (int i = 0; i < 3; ++i)
        {
            const vekMove* move = moves.GetAt(i + 1);
            vekString text;
            text.Format("Fixed-head move %d: type %d (expected %d) at (%g, %g, %g)", i, move->GetType(), types[i],
                        move->GetPosition().GetX(), move->GetPosition().GetY(), move->GetPosition().GetZ());
            Assert(n++, move->GetType() == types[i] && move->GetPosition() == points[i] && !move->GetBlend(),
                   text.GetString());
        }
        // Zero differs from the expected 17, so a value that was never written can't pass for the
        // right one. Extra values are read back as doubles, and small whole numbers such as 17
        // compare exactly.
        double event = 0;
        double id = 0;
        Assert(n++, moves.GetAt(2)->GetExtraValue("TouchPointEvent", event) && moves.GetAt(2)->GetExtraValue("ID", id) &&
                        event == 17 && id == 17,
               "The touch move should carry the touch event and ID");
        Assert(n++, tip == vekCoordinate(1, 2, 3), "A fixed-head touch should bring the tip back to where it started");
    }

    // The moves may turn the head but not drive the machine, so the head centre stays at the
    // origin and the tip can travel only on the sphere of radius 250 about it. The position checks
    // after the move checks rest on that.
    void TestFixedQuill(int& n)
    {
        Rig rig;
        const vekVPoint touch = rig.TouchAt(90.0);
        vekMoveCO moves;
        vekCoordinate tip;
        vekHeadOrientation angle;
        const vekError error = rig.Touch(vekHeadTouchCalculator::FIXED_QUILL, touch, 5, moves, tip, angle);
        // The checks below index the moves directly, so there is nothing to look at unless exactly
        // three were made.
        if (!CheckThreeMoves(n, error, moves, "A fixed-quill touch at 90 degrees"))
            return;
        vekString text;
        const int types[] = {vekMove::AUTO_INTERMEDIATE, vekMove::HEAD_TOUCH, vekMove::AUTO_INTERMEDIATE};
        for (int i = 0; i < 3; ++i)
        {
            const vekMove* move = moves.GetAt(i);
            text.Format("Fixed-quill move %d: type %d (expected %d), head only", i, move->GetType(), types[i]);
            Assert(n++, move->GetType() == types[i] && move->GetMoveHead() && !move->GetMoveMachine(),
                   text.GetString());
        }
        double id = 0;
        Assert(n++, moves.GetAt(1)->GetExtraValue("ID", id) && id == 5, "The head-touch move should carry the ID");
        // The retract goes back to the approach distance: a chord of 2 off the surface, on
        // the probe's sphere.
        text.Format("The tip after the touch lies %f from the touch point and %f from the head centre",
                    tip.Distance(touch.GetPoint()), tip.Distance(vekCoordinate()));
        Assert(n++, std::fabs(tip.Distance(touch.GetPoint()) - 2.0) < 1e-9 &&
                        std::fabs(tip.Distance(vekCoordinate()) - LENGTH) < 1e-9,
               text.GetString());
        // Tip and head angles come back as separate results and could disagree. The stylus
        // direction is rebuilt from the angles and compared with the line from the head centre to
        // the tip, to within 0.001 degrees converted to radians.
        vekVector along;
        rig.calculator.StylusVectorFromHeadAngles(angle.GetA(), angle.GetB(), along);
        vekVector toTip(vekCoordinate(), tip, true);
        text.Format("The final head angles (%f, %f) should point the stylus at the tip", angle.GetA(), angle.GetB());
        Assert(n++, along.AngleBetween(toTip) < 0.001 * HEAD_TOUCH_CALCULATOR_RADIANS, text.GetString());
    }

    void TestCriticalFixedQuill(int& n)
    {
        // A probe hanging straight down: the approach hangs below the head centre, where B
        // is free; approach, search and retract share one B.
        Rig rig(0.0);
        const vekVPoint touch = rig.TouchAt(90.0);
        Assert(n++, rig.touchCalculator.IsCriticalApproach(touch), "A hanging probe's approach should be critical");
        vekMoveCO moves;
        vekCoordinate tip;
        vekHeadOrientation angle;
        const vekError error = rig.Touch(vekHeadTouchCalculator::FIXED_QUILL, touch, 4, moves, tip, angle);
        if (!CheckThreeMoves(n, error, moves, "A critical fixed-quill touch"))
            return;
        vekString text;
        // With the probe pointing straight down, a turn in B leaves its direction unchanged, so no
        // particular B can be expected. The approach's value is the reference, and the retract and
        // the returned angle must match it exactly, without a tolerance, so that the head doesn't
        // spin during the touch.
        const double b0 = moves.GetAt(0)->GetHeadOrientation().GetB();
        text.Format("B of approach %f, search %f, retract %f", b0, moves.GetAt(1)->GetHeadOrientation().GetB(),
                    moves.GetAt(2)->GetHeadOrientation().GetB());
        Assert(n++, moves.GetAt(1)->GetType() == vekMove::HEAD_TOUCH &&
                        moves.GetAt(2)->GetHeadOrientation().GetB() == b0 && angle.GetB() == b0,
               text.GetString());
        Assert(n++, std::fabs(tip.Distance(touch.GetPoint()) - 2.0) < 1e-9,
               "The critical touch should end at the retract point, the approach chord off the surface");
    }

    // Differs from the fixed-quill touch in the approach, which must drive machine and head
    // together. The search that follows still has to be a head turn with the machine at rest.
    void TestAllAxes(int& n)
    {
        Rig rig;
        const vekVPoint touch = rig.TouchAt(90.0);
        vekMoveCO moves;
        vekCoordinate tip;
        vekHeadOrientation angle;
        const vekError error = rig.Touch(vekHeadTouchCalculator::ALL_AXES, touch, 9, moves, tip, angle);
        if (!CheckThreeMoves(n, error, moves, "An all-axes touch"))
            return;
        vekString text;
        const vekMove* approach = moves.GetAt(0);
        Assert(n++, approach->GetType() == vekMove::AUTO_INTERMEDIATE && approach->GetMoveMachine() &&
                        approach->GetMoveHead() && std::fabs(approach->GetPosition().Distance(touch.GetPoint()) - 2.0) < 1e-9,
               "The all-axes approach should move machine and head to 2 off the touch point");
        Assert(n++, moves.GetAt(1)->GetType() == vekMove::HEAD_TOUCH && !moves.GetAt(1)->GetMoveMachine(),
               "The all-axes search should be a head turn");
        // The retract is held to 1e-3, a looser bound than the 1e-9 used for the approach point
        // above.
        text.Format("The all-axes retract should end 2 off the touch point, is %f", tip.Distance(touch.GetPoint()));
        Assert(n++, moves.GetAt(2)->GetType() == vekMove::AUTO_INTERMEDIATE &&
                        std::fabs(tip.Distance(touch.GetPoint()) - 2.0) < 1e-3,
               text.GetString());
    }

    // The target of A 45, B 90 differs from the rig's A 30, B 0, so reaching it takes a real head
    // turn and a call that ignored the target would fail. The two blocks have their own rigs
    // because the touch type, tip and angle all change.
    void TestToTarget(int& n)
    {
        const vekHeadOrientation target(45.0, 90.0);
        const vekVPoint touch(vekCoordinate(100, 0, -50), vekVector(1, 0, 0));
        {
            Rig rig;
            rig.params.SetHeadTouchType(vekHeadTouchCalculator::FIXED_HEAD);
            vekMoveCO moves;
            vekCoordinate tip(rig.tip);
            vekHeadOrientation current(rig.angle);
            const vekError error = rig.touchCalculator.CalcHeadTouchMovesToTarget(touch, target, 3, moves, tip, current);
            // The approach point: the touch point's X of 100 plus the approach distance of 2 along
            // the +X normal. A fixed-head touch must both start its search and finish here.
            const vekCoordinate q(102, 0, -50);
            Assert(n++, error.IsOk() && moves.GetCount() == 3 && moves.GetAt(0)->GetPosition() == q &&
                            moves.GetAt(0)->GetHeadOrientation().IsEqual(target) &&
                            moves.GetAt(1)->GetType() == vekMove::TOUCH_TRIGGER_POINT &&
                            moves.GetAt(2)->GetPosition() == q && tip == q && current.IsEqual(target),
                   "A fixed-head touch to a target turns the head at the approach point, touches and returns");
        }
        {
            Rig rig;
            rig.params.SetHeadTouchType(vekHeadTouchCalculator::TIP_CORRECT);
            vekMoveCO moves;
            vekCoordinate tip(rig.tip);
            vekHeadOrientation current(rig.angle);
            const vekError error = rig.touchCalculator.CalcHeadTouchMovesToTarget(touch, target, 3, moves, tip, current);
            vekString text;
            text.Format("A tip-correct touch: error %d \"%s\", %d moves", error.GetCode(), error.GetHint().GetString(),
                        moves.GetCount());
            // Here the machine places the tip for the target first, the head does the touching,
            // and the final move and the returned angle must both stand at the target.
            Assert(n++, error.IsOk() && moves.GetCount() == 3 && moves.GetAt(0)->GetMoveMachine() &&
                            moves.GetAt(1)->GetType() == vekMove::HEAD_TOUCH &&
                            moves.GetAt(2)->GetHeadOrientation().IsEqual(target) && current.IsEqual(target),
                   text.GetString());
            // The placed tip swings onto the touch point: it lies the approach chord from it,
            // on the probe's sphere about the placed centre.
            Assert(n++, std::fabs(tip.Distance(touch.GetPoint()) - 2.0) < 1e-6,
                   "The tip placed for the target should lie the approach chord from the touch point");
        }
    }

    // Runs touches that fail at different stages, then checks after each that nothing the caller
    // passed in has changed. The calls to CalcSwingPoint at the end probe the limits of the swing
    // itself.
    void TestFailures(int& n)
    {
        struct Row
        {
            int type;
            double approach;
            // Added to the touch point after it has been placed at the tip, to push it off the
            // probe's sphere.
            vekCoordinate touchOffset;
            double theta;
            const char* hint;
            const char* message;
        };
        // The numbers behind the rows: type 5 lies just past the types 0 to 4 used in the
        // tolerance test. An approach of 600 exceeds the 500 diameter. At theta 180 an approach of
        // 5 backs the head off along the probe, leaving the point 255 from the centre, 5 too far
        // against a search distance of 1. Raising the point by 3 at A 30 brings it to about 247.4
        // from the centre, some 2.6 too near.
        const Row rows[] = {
            {5, 2.0, vekCoordinate(), 90.0, "Head Touch type (PtMeasPar.HeadTouch) 5 is not supported",
             "An unsupported type"},
            {vekHeadTouchCalculator::FIXED_QUILL, 600.0, vekCoordinate(), 90.0,
             "Head angle unreachable on head when generating approach move for head touch",
             "An approach swing beyond twice the probe length"},
            {vekHeadTouchCalculator::THREE_AXIS_MOVE_TO_HEAD_TOUCH, 5.0, vekCoordinate(), 180.0,
             "to touch point exceeds the current search distance",
             "A 3-axis touch whose approach carries the head out of reach after its first move"},
            {vekHeadTouchCalculator::FIXED_QUILL, 2.0, vekCoordinate(0, 0, 3.0), 90.0,
             "Radial distance of", "A fixed-quill touch out of the probe's reach"},
        };
        for (const Row& row : rows)
        {
            Rig rig;
            rig.params.SetHeadTouchType(row.type);
            rig.params.SetApproachDistance(row.approach);
            vekVPoint touch = rig.TouchAt(row.theta);
            touch.GetPointRef().Set(touch.GetPoint().GetX() + row.touchOffset.GetX(),
                                    touch.GetPoint().GetY() + row.touchOffset.GetY(),
                                    touch.GetPoint().GetZ() + row.touchOffset.GetZ());
            vekMoveCO moves;
            // One earlier move in the list tells a proper undo from a plain clearing: after the
            // failure the count must be 1, not 0, and the survivor must be this move.
            moves.Add(vekMove(vekMove::USER_INTERMEDIATE));
            vekCoordinate tip(rig.tip);
            vekHeadOrientation angle(rig.angle);
            const vekError error = rig.touchCalculator.CalcHeadTouchMoves(touch, 1, moves, tip, angle);
            vekString text;
            text.Format("%s: error %d \"%s\", %d moves left, tip (%f, %f, %f)", row.message, error.GetCode(),
                        error.GetHint().GetString(), moves.GetCount(), tip.GetX(), tip.GetY(), tip.GetZ());
            Assert(n++, error == VEK_ERROR_RANGE && Contains(error, row.hint), text.GetString());
            Assert(n++, moves.GetCount() == 1 && moves.GetAt(0)->GetType() == vekMove::USER_INTERMEDIATE &&
                            tip == rig.tip && angle.IsEqual(rig.angle),
                   text.GetString());
        }

        Rig rig;
        // An arbitrary marker value. If the failed call wrote to its output, the comparison with
        // (7, 7, 7) would show it.
        vekCoordinate out(7, 7, 7);
        // A chord c on a sphere of radius 250 needs a half swing of asin(c / 500). At 500.001 the
        // ratio is above 1 and has no arc sine. At exactly 500 it is 1, a half swing of 90
        // degrees, so the next call turns the tip by 180 degrees.
        const vekError reach = rig.touchCalculator.CalcSwingPoint(rig.TouchAt(90.0), vekCoordinate(), 500.001, out);
        Assert(n++, reach == VEK_ERROR_RANGE && Contains(reach, "beyond the reach") && out == vekCoordinate(7, 7, 7),
               "A chord longer than the probe's diameter should be reported, not turned into NaN");
        const vekError full = rig.touchCalculator.CalcSwingPoint(rig.TouchAt(90.0), vekCoordinate(), 500.0, out);
        Assert(n++, full.IsOk() && std::isfinite(out.GetX()) && std::fabs(out.Distance(rig.tip) - 500.0) < 1e-6,
               "A chord of exactly the diameter swings the tip to the opposite side");
        // The swing axis must be square to both probe and normal. When the two are parallel their
        // cross product vanishes and no axis is defined, whatever the chord.
        const vekError along = rig.touchCalculator.CalcSwingPoint(rig.TouchAt(0.0), vekCoordinate(), 1.0, out);
        Assert(n++, along == VEK_ERROR_RANGE, "A normal along the probe gives no swing axis and is reported");
    }

    void TestToleranceAndZones(int& n)
    {
        Rig rig;
        // Indexed by touch type 0 to 4, in degrees. Type 4 alone has the tight tolerance without
        // the narrow switch.
        const double expected[] = {90, 90, 90, 90, 10};
        for (int type = 0; type <= 4; ++type)
        {
            rig.params.SetHeadTouchType(type);
            vekString text;
            text.Format("B tolerance of type %d: %g (expected %g)", type, rig.touchCalculator.GetBTolerance(),
                        expected[type]);
            Assert(n++, rig.touchCalculator.GetBTolerance() == expected[type], text.GetString());
        }
        // Type 1 has just shown a tolerance of 90, so the 10 below can come only from the switch.
        rig.params.SetHeadTouchType(1);
        rig.info.SetNarrowBTolerance(true);
        Assert(n++, rig.touchCalculator.GetBTolerance() == 10, "The narrow switch should give a B tolerance of 10");

        rig.info.SetTooCloseZoneMultiplier(2);
        rig.info.SetMidZoneMultiplier(4);
        // Taken from the calculator instead of written as a number, so the zone limits follow the
        // rig's probe geometry.
        const double ra = rig.calculator.GetTipClearanceAngle();
        // Pairs of tilt and expected zone. With multipliers 2 and 4, zone 0 runs up to and
        // including 2 ra, zone 1 up to and including 4 ra, and zone 2 lies beyond, as 4.01 ra
        // shows. The sign of the tilt doesn't count: -2 ra is still zone 0.
        const double zones[][2] = {{0, 0}, {2 * ra, 0}, {-2 * ra, 0}, {3 * ra, 1}, {4 * ra, 1}, {4.01 * ra, 2}, {90, 2}};
        for (const auto& row : zones)
        {
            vekString text;
            text.Format("Tilt %f with multipliers 2 and 4 of %f: zone %d (expected %d)", row[0], ra,
                        rig.touchCalculator.GetApproachZone(row[0]), static_cast<int>(row[1]));
            Assert(n++, rig.touchCalculator.GetApproachZone(row[0]) == row[1], text.GetString());
        }

        // A fixed-head touch needs no tilt: the too-close zone keeps FixedHead; with the
        // zone check off (configured AllAxes, or no multipliers) nothing changes.
        struct Row
        {
            int configured;
            double tooClose;
            double mid;
            int type;
            int expected;
        };
        // The first row is the one with a change, type 4 becoming 0. The second differs from it
        // only in the configured type, and the last two only in the multipliers, so each shows on
        // its own what leaves type 4 alone.
        const Row rows[] = {{-1, 2, 4, 4, 0}, {2, 2, 4, 4, 4}, {-1, 0, 0, 4, 4}, {-1, -1, -1, 4, 4}};
        for (const Row& row : rows)
        {
            rig.info.SetConfiguredType(row.configured);
            rig.info.SetTooCloseZoneMultiplier(row.tooClose);
            rig.info.SetMidZoneMultiplier(row.mid);
            // UpdateHeadTouchType writes the new type into the parameters it is given. A fresh
            // object per row keeps one row's replacement from becoming the next row's input.
            vekMoveParameters params;
            params.SetHeadTouchType(row.type);
            rig.touchCalculator.UpdateHeadTouchType(params, rig.TouchAt(90.0), false, rig.angle);
            vekString text;
            text.Format("Configured %d, multipliers %g and %g: type %d became %d (expected %d)", row.configured,
                        row.tooClose, row.mid, row.type, params.GetHeadTouchType(), row.expected);
            Assert(n++, params.GetHeadTouchType() == row.expected, text.GetString());
        }

        // A probe hanging straight down swings 2 off a wall by a tilt of 2 asin(2 / 500),
        // 0.458 degrees: the zones it falls in decide the fixed-quill type's replacement.
        Rig hanging(0.0);
        // The half chord over the radius is 1 / 250 = 0.004, the same as 2 / 500, and doubling its
        // arc sine gives the full swing. Dividing by the radian factor turns it into degrees, the
        // unit of the clearance angle.
        const double tilt = 2.0 * std::asin(2.0 / 500.0) / HEAD_TOUCH_CALCULATOR_RADIANS;
        const double clearance = hanging.calculator.GetTipClearanceAngle();
        struct ZoneRow
        {
            double tooClose;
            double mid;
            int expected;
        };
        // With k = tilt / clearance, the limits are set around k, so the rows don't depend on the
        // clearance angle's actual value. Limits of k + 0.5 and k + 1 put the tilt in the
        // too-close zone, giving type 0. Limits of k - 0.5 and k + 1 put it in the middle, giving
        // 2. Limits of k - 1 and k - 0.5 put it beyond both, giving 1. The last row needs k above
        // 1 to keep its multipliers positive.
        const ZoneRow zoneRows[] = {{tilt / clearance + 0.5, tilt / clearance + 1, 0},
                                    {tilt / clearance - 0.5, tilt / clearance + 1, 2},
                                    {tilt / clearance - 1, tilt / clearance - 0.5, 1}};
        for (const ZoneRow& row : zoneRows)
        {
            hanging.info.SetTooCloseZoneMultiplier(row.tooClose);
            hanging.info.SetMidZoneMultiplier(row.mid);
            vekMoveParameters params;
            // Must equal the chord used to compute tilt above, or the rows would be built around a
            // different swing from the one being judged.
            params.SetApproachDistance(2.0);
            params.SetHeadTouchType(vekHeadTouchCalculator::FIXED_QUILL);
            hanging.touchCalculator.UpdateHeadTouchType(params, hanging.TouchAt(90.0), false, hanging.angle);
            vekString text;
            text.Format("Approach tilt %f against zones %f and %f: the fixed-quill type became %d (expected %d)", tilt,
                        row.tooClose * clearance, row.mid * clearance, params.GetHeadTouchType(), row.expected);
            Assert(n++, params.GetHeadTouchType() == row.expected, text.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekHeadTouchCalculatorUTest);
