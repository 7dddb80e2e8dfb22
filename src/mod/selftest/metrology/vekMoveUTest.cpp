// A move: which constructors mark the target as carrying a direction, capping a speed to a
// Z limit, the W wish, speeds, execution masks, kinds, extra values and copies.

#include "vekMove.h"
#include "vekUTest.h"

#include <cmath>

// Each block builds its own moves and checks one aspect of them, so the blocks are independent
// apart from the running check number. Tables drive the speed cap and the execution masks, with
// Flags() comparing a mask against four expected answers. The later blocks look at ownership: what
// a copy or an assignment takes over, and that it does not share it with its source.
class vekMoveUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        Assert(n++, !vekMove().GetHasOrientation(), "Default move constructor should not set orientation");
        Assert(n++, vekMove(2, vekVPoint()).GetHasOrientation(), "VPoint move constructor should set orientation");

        struct Cap
        {
            vekCoordinate target;
            double speed;
            double limit;
            double expected;
        };
        // Rows hold target, speed, Z limit and expected speed. Starting from the origin, a speed
        // of 5 towards (3, 0, 4) has a Z share of 5 * 4 / 5 = 4. A limit of 4.5 leaves the speed
        // at 5, while 3.5 lowers it to 3.5. Towards (4, 0, 3) the share is 3, so the same limit of
        // 3.5 changes nothing, and a level move is not capped at all.
        const Cap caps[] = {
            {{0, 0, 10}, 10, 100, 10}, {{0, 0, 10}, 10, 1, 1}, {{10, 0, 0}, 10, 100, 10}, {{10, 0, 0}, 10, 1, 10},
            {{4, 0, 3}, 5, 10, 5},     {{4, 0, 3}, 5, 3.5, 5}, {{3, 0, 4}, 5, 4.5, 5},    {{3, 0, 4}, 5, 3.5, 3.5},
        };
        // Reused for the whole table, since SetPosition() replaces the target before each
        // calculation.
        vekMove m(2, vekCoordinate(0, 0, 10));
        for (const Cap& cap : caps)
        {
            m.SetPosition(cap.target, true);
            const double result = m.CapSpeedToZLimit(cap.speed, cap.limit, vekCoordinate());
            vekString text;
            text.Format("Speed %g to (%g, %g, %g) with Z limit %g: expected %g got %g", cap.speed, cap.target.GetX(),
                        cap.target.GetY(), cap.target.GetZ(), cap.limit, cap.expected, result);
            // The Z share depends on a length, so the result is compared with a small tolerance.
            Assert(n++, std::fabs(result - cap.expected) <= 1e-9, text.GetString());
        }

        vekMove w;
        Assert(n++, !w.GetMoveW(), "Default wants a W");
        // Giving a W position also raises the wish to move W. ClearMoveW() withdraws it.
        w.SetWPosition(10);
        Assert(n++, w.GetMoveW() && w.GetWPosition() == 10, "Should want a W");
        w.ClearMoveW();
        Assert(n++, !w.GetMoveW(), "Should not want a W after set off");

        vekMove s;
        s.SetMoveSpeed(50);
        Assert(n++, s.GetMoveSpeed() == 50, "Unexpected value for MoveSpeed");
        // Setting the speed must leave the acceleration at its initial 0.
        Assert(n++, s.GetMoveAccel() == 0, "Unexpected value for MoveAccel");
        s.SetMoveAccel(20);
        Assert(n++, s.GetMoveAccel() == 20, "Unexpected value for MoveAccel");
        // Neither start value matches an expected result, so outputs left unwritten would fail.
        double speed = 0;
        double accel = 0;
        s.GetSpeeds(speed, accel);
        Assert(n++, speed == 50, "Unexpected value for MoveSpeed from GetSpeeds()");
        Assert(n++, accel == 20, "Unexpected value for MoveAccel from GetSpeeds()");

        const vekCoordinate p;
        const vekHeadOrientation o;
        // One move for each way of constructing without a mask. An overload that left its mask
        // unset or took another argument for one would show here.
        const vekMove defaults[] = {vekMove(),          vekMove(2),           vekMove(2, p),
                                    vekMove(2, p, vekVector()), vekMove(2, p, o), vekMove(2, o),
                                    vekMove(2, vekVPoint()), vekMove(2, vekVPoint(), o)};
        for (const vekMove& move : defaults)
            Assert(n++, Flags(move, true, false, false, false), "Execution mask should be 'None'");

        struct MaskRow
        {
            vekMask mask;
            bool blocking;
            bool offset;
            bool zOnly;
            const char* message;
        };
        // The Z-only offset is a bit of its own: its rows expect the plain tool offset to be
        // reported as not set, and the other way round.
        const MaskRow rows[] = {
            {vekMoveExecNone, false, false, false, "Execution mask should have been 'None'"},
            {vekMoveExecBlocking, true, false, false, "Execution mask should have been 'Blocking' only"},
            {vekMoveExecAddToolOffset, false, true, false, "Execution mask should have been 'AddToolOffset' only"},
            {vekMoveExecBlocking | vekMoveExecAddToolOffset, true, true, false,
             "Execution mask should have been 'Blocking' and 'AddToolOffset'"},
            {vekMoveExecAddToolOffsetZOnly, false, false, true, "Execution mask should have been 'AddToolOffsetZOnly'"},
            {vekMoveExecBlocking | vekMoveExecAddToolOffsetZOnly, true, false, true,
             "Execution mask should have been 'Blocking' and 'AddToolOffsetZOnly'"},
        };
        for (const MaskRow& row : rows)
        {
            const vekMove given(2, vekCoordinate(), row.mask);
            // Derived from the other three columns, so a row cannot contradict itself.
            const bool none = !row.blocking && !row.offset && !row.zOnly;
            Assert(n++, Flags(given, none, row.blocking, row.offset, row.zOnly), row.message);
            // The mask reaches a move in three ways, by constructor, by copy and by setter, and
            // they have to agree.
            const vekMove copy(given);
            vekMove set;
            set.SetExecutionMask(row.mask);
            Assert(n++, Flags(copy, none, row.blocking, row.offset, row.zOnly) &&
                            Flags(set, none, row.blocking, row.offset, row.zOnly),
                   row.message);
        }

        // Numbers without a text, here 3 and 4, give an empty one.
        Assert(n++, vekString(vekMove::TypeName(1024)).CompareWithCase("Approach Link") &&
                        vekString(vekMove::TypeName(4)).IsEmpty() && vekString(vekMove::TypeName(3)).IsEmpty() &&
                        vekString(vekMove::TypeName(8)).CompareWithCase("Touch Trigger Point"),
               "Kind texts");
        vekMove extra(vekMove::HEAD_TOUCH, vekCoordinate(1, 2, 3), vekVector(0, 0, 1));
        // The -1 has to survive the failed lookup, so a caller can preset a default.
        double value = -1;
        Assert(n++, !extra.GetExtraValue("Depth", value) && value == -1 && !extra.HasExtraData(),
               "A move without extra values should answer false and leave the value");
        extra.SetExtraValue("Depth", 2.5);
        vekMove copy(extra);
        // Changing the source after the copy was made separates the two. If they shared storage,
        // the copy would answer 7.0 and not 2.5.
        extra.SetExtraValue("Depth", 7.0);
        Assert(n++, copy.GetExtraValue("Depth", value) && value == 2.5, "A copy's extra values are its own");
        // At this point the two moves differ in the extra value alone, so that value takes part in
        // the comparison.
        Assert(n++, copy != extra && copy.IsMeasuringMove() && !copy.IsIntermediateMove(), "Copies compare by value");
        copy = extra;
        Assert(n++, copy == extra, "An assigned move equals its source");
        vekMove noExtra(vekMove::HEAD_TOUCH);
        // The target still holds a Depth value from the previous assignment. It has to be dropped,
        // not merged.
        copy = noExtra;
        Assert(n++, !copy.HasExtraData(), "Assigning a move without extra values drops them");
        vekHeadOrientation offsetHead(45, 90);
        // The two offsets are given different coordinates, so a copy that mixed them up would be
        // noticed.
        offsetHead.SetNominalOffset(vekCoordinate(0, 0, -130));
        offsetHead.SetCalibratedOffset(vekCoordinate(1, 2, 3));
        const vekMove carrying(vekMove::USER_INTERMEDIATE, vekCoordinate(5, 5, 5), offsetHead);
        vekMove assigned;
        assigned = carrying;
        const vekMove copied(carrying);
        Assert(n++, assigned.GetHeadOrientation().GetNominalOffset() == vekCoordinate(0, 0, -130) &&
                        copied.GetHeadOrientation().GetNominalOffset() == vekCoordinate(0, 0, -130) &&
                        copied.GetHeadOrientation().GetCalibratedOffset() == vekCoordinate(1, 2, 3) &&
                        carrying.GetMoveHead() && copied.GetMoveHead(),
               "A move should carry and copy its whole head orientation, offsets included");
        return HasPassed();
    }

private:
    // Demands an exact match in both directions: a bit that is set without being expected fails
    // just like one that is missing. The first term compares the whole mask, the others pick out
    // one bit at a time.
    static bool Flags(const vekMove& move, bool none, bool blocking, bool offset, bool zOnly)
    {
        const vekMask& mask = move.GetExecutionMask();
        return (mask == vekMoveExecNone) == none && (mask & vekMoveExecBlocking).IsAnySet() == blocking &&
               (mask & vekMoveExecAddToolOffset).IsAnySet() == offset &&
               (mask & vekMoveExecAddToolOffsetZOnly).IsAnySet() == zOnly;
    }
};

VEK_REGISTER_UTEST(vekMoveUTest);
