// The fitting parameters: defaults, degrees of freedom, limits that free and fix axes, fit
// types by name, copies, and the constraint step on a system.

#include "vekCoordinateSystem.h"
#include "vekFittingParameters.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cmath>

// Every check builds its own parameter objects, so the order of the calls in Run does not matter,
// whereas the order of the statements within a check often does. Assert numbers go up by tens from
// one check to the next, so a failing number leads back to its method.
class vekFittingParametersUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckDefaults();
        CheckFreedom();
        CheckLimits();
        CheckFitTypes();
        CheckCopy();
        CheckConstraints();
        return HasPassed();
    }

private:
    using P = vekFittingParameters;

    // Turns a bit number into a mask, so that the calls taking a mask (Fix, Free, IsFree) can be
    // checked against IsFreeBit, which takes the number itself.
    static vekMask Bit(int bit) { return vekMask(bit); }

    void CheckDefaults()
    {
        const P p;
        Assert(1, p.GetName().CompareWithCase("vekFittingParameters:Default"), "Default name: " + p.GetName());
        // Exact comparison works here because the expected literals go through no arithmetic; a
        // default that was computed could miss by a rounding error.
        Assert(2, p.GetFitTolerance() == 0.0001 && p.GetConvergenceTolerance() == 1e-6 && p.GetMaxIterations() == 100,
               "Default tolerances 0.0001 and 1e-6 and 100 passes");
        Assert(3, p.GetZoneFactor() == 0.1 && p.GetFitType() == 0 && p.GetOffsetValue() == 0.0,
               "Default zone factor 0.1, type Nominal, offset 0");
        Assert(4, p.IsFree(P::FullFreedom()), "Full freedom should be free by default");
        // Bits are numbered from 1, not 0: three translations and three rotations fill 1 to 6, and
        // the offset follows as bit 7.
        for (int bit = 1; bit <= 6; ++bit)
        {
            vekString message;
            message.Format("Bit %d should be free by default", bit);
            Assert(5, p.IsFreeBit(bit), message);
        }
        Assert(6, !p.IsFreeBit(P::DOF_OFFSET) && !p.IsFree(Bit(P::DOF_OFFSET)), "The offset bit should not be free by default");
        // The first row is linear, the second rotational. Each holds three groups of X, Y, Z:
        // thresholds at 0 to 2, lower tolerances at 3 to 5, upper tolerances at 6 to 8. Index 7 is
        // thus 3 * 2 + 1, the upper tolerance for Y.
        const double expected[2][9] = {{1e9, 1e9, 1e9, -1e9, -1e9, -1e9, 1e9, 1e9, 1e9},
                                       {360, 360, 360, -360, -360, -360, 360, 360, 360}};
        for (int i = 0; i < 9; ++i)
        {
            vekString message;
            message.Format("Default limit %d: linear %g (expected %g), rotational %g (expected %g)", i, p.GetLinearLimit(i),
                           expected[0][i], p.GetRotationalLimit(i), expected[1][i]);
            Assert(7, p.GetLinearLimit(i) == expected[0][i] && p.GetRotationalLimit(i) == expected[1][i], message);
        }
        // The fallback is 1e9 for rotational limits too, although their defaults inside the range
        // are 360 in size.
        Assert(8, p.GetLinearLimit(9) == 1e9 && p.GetLinearLimit(-1) == 1e9 && p.GetRotationalLimit(12) == 1e9,
               "Limits outside 0 to 8 read as 1e9");
    }

    void CheckFreedom()
    {
        // One object runs through all the steps below, so each assertion depends on the mask left
        // by the calls before it.
        P p;
        p.Fix(P::AllTranslations());
        Assert(10, p.GetFreedom() == P::AllRotations(), "Fixing the translations should leave exactly the rotations: " +
                                                            p.GetFreedom().ToString());
        // X is already clear after the translations were fixed. A Fix that toggled bits instead of
        // clearing them would free X again here.
        p.Fix(Bit(P::DOF_X));
        Assert(11, !p.IsFreeBit(P::DOF_X) && p.GetFreedom() == P::AllRotations(), "Fixing a fixed bit should leave it clear");
        p.Free(Bit(P::DOF_OFFSET));
        Assert(12, p.IsFreeBit(P::DOF_OFFSET) && p.IsFree(Bit(P::DOF_OFFSET)), "Freeing bit 7 should set it");
        Assert(13, !p.IsFree(P::AllTranslations()), "No translation should be free any more");
        p.SetOffsetValue(0.5);
        Assert(14, p.GetOffsetValue() == 0.5 && p.IsFreeBit(P::DOF_OFFSET), "A non-zero offset value should free bit 7");
        // The value and the mask are decided separately: 1e-10 is stored as given, yet it counts
        // as zero for the bit because it lies below 1e-9.
        p.SetOffsetValue(1e-10);
        Assert(15, p.GetOffsetValue() == 1e-10 && !p.IsFreeBit(P::DOF_OFFSET), "An offset within 1e-9 of 0 should fix bit 7");
    }

    void CheckLimits()
    {
        P p;
        // With everything fixed first, a bit that is set later can only come from one of the limit
        // setters.
        p.Fix(P::FullFreedom());
        p.SetLinearLimit(0, 2.5);
        Assert(20, p.GetLinearLimit(0) == 2.5 && p.IsFreeBit(P::DOF_X), "A non-zero X threshold should be stored and free X");
        Assert(21, !p.IsFreeBit(P::DOF_Y) && !p.IsFreeBit(P::DOF_Z), "The X threshold should free nothing else");
        p.SetLinearLimit(0, 0.0);
        Assert(22, !p.IsFreeBit(P::DOF_X), "A zero X threshold should fix X again");
        // X was fixed just above, so if a tolerance were handled like a threshold, either of these
        // non-zero values would free it and the empty mask expected below would fail.
        p.SetLinearLimit(3, -0.25);
        p.SetLinearLimit(6, 0.75);
        Assert(23, p.GetLinearLimit(3) == -0.25 && p.GetLinearLimit(6) == 0.75, "Indices 3 and 6 should store the X tolerances");
        Assert(24, !p.GetFreedom().IsAnySet(), "Tolerances should not touch the degrees of freedom");
        // Rotational indices 0 to 2 follow the axes in the same way, so index 2 belongs to DOF_C.
        // The negative value shows that the size of a threshold frees the axis, whatever its sign.
        p.SetRotationalLimit(2, -5.0);
        Assert(25, p.GetRotationalLimit(2) == -5.0 && p.IsFreeBit(P::DOF_C) && !p.IsFreeBit(P::DOF_A),
               "A rotational threshold about Z should free exactly the rotation about Z");
        p.SetRotationalLimit(2, 1e-10);
        Assert(26, !p.IsFreeBit(P::DOF_C), "A rotational threshold within 1e-9 of 0 should fix the rotation");
        // The mask is empty again at this point, so a bit set by a rejected index would show.
        p.SetLinearLimit(9, 7.0);
        p.SetRotationalLimit(-1, 7.0);
        Assert(27, !p.GetFreedom().IsAnySet() && p.GetLinearLimit(9) == 1e9, "Indexes outside 0 to 8 should change nothing");
    }

    void CheckFitTypes()
    {
        struct Row
        {
            const char* name;
            bool matches;
            int type;       // after the call, starting from type 2
            const char* typeName;
        };
        // Names match without regard to case but only as a whole: "zone" gives 3 and reads back as
        // "ZONE", while "ZONES" is refused and leaves the starting type 2. For "LMC" the type is 2
        // either way, so there the returned flag tells a match from a refusal.
        const Row rows[] = {
            {"zone", true, 3, "ZONE"}, {"Nominal", true, 0, "Nominal"}, {"mmc", true, 1, "MMC"},
            {"LMC", true, 2, "LMC"},   {"ZONES", false, 2, "LMC"},     {"", false, 2, "LMC"},
        };
        for (const Row& row : rows)
        {
            P p;
            p.SetFitType(2);
            const bool matched = p.SetFitTypeByName(row.name);
            vekString message;
            message.Format("SetFitTypeByName(\"%s\"): matched %d type %d name \"%s\"; expected %d, %d, \"%s\"", row.name,
                           matched, p.GetFitType(), p.GetFitTypeName().GetString(), row.matches, row.type, row.typeName);
            Assert(30, matched == row.matches && p.GetFitType() == row.type && p.GetFitTypeName().CompareWithCase(row.typeName),
                   message);
        }
        P p;
        // Unlike the zone factor below, the type is not clamped: 9 stays 9, and only its name
        // falls back.
        p.SetFitType(9);
        Assert(31, p.GetFitType() == 9 && p.GetFitTypeName().CompareWithCase("Unknown"),
               "A type outside 0 to 3 is stored and named Unknown: " + p.GetFitTypeName());
        p.SetZoneFactor(1.5);
        Assert(32, p.GetZoneFactor() == 1.0, "A zone factor above 1 should be clamped to 1");
        p.SetZoneFactor(-0.5);
        Assert(33, p.GetZoneFactor() == 0.0, "A zone factor below 0 should be clamped to 0");
        p.SetZoneFactor(0.3);
        Assert(34, p.GetZoneFactor() == 0.3, "A zone factor within [0, 1] should be kept");
    }

    void CheckCopy()
    {
        // The scalar values all differ from the defaults, for instance 7 passes against 100, so a
        // member left out of the copying shows up as its default.
        P p;
        p.SetName("Mine");
        p.SetFitTolerance(0.5);
        p.SetConvergenceTolerance(0.25);
        p.SetMaxIterations(7);
        p.SetZoneFactor(0.4);
        p.SetFitType(3);
        p.Fix(P::AllTranslations());
        p.SetRotationalLimit(1, 3.0);
        p.SetLinearLimit(8, 0.125);
        P copy(p);
        P assigned;
        // Assignment has to overwrite an object already filled with defaults, which is a different
        // path from the copy constructor above.
        assigned = p;
        // The list holds pointers because a list of objects would copy each one again and test
        // those copies instead.
        for (const P* q : {&copy, &assigned})
        {
            Assert(40, q->GetName().CompareWithCase("Mine") && q->GetFitTolerance() == 0.5 &&
                           q->GetConvergenceTolerance() == 0.25 && q->GetMaxIterations() == 7 && q->GetZoneFactor() == 0.4 &&
                           q->GetFitType() == 3,
                   "A copy should carry name, tolerances, pass limit, zone factor and type");
            Assert(41, q->GetFreedom() == p.GetFreedom() && q->GetRotationalLimit(1) == 3.0 && q->GetLinearLimit(8) == 0.125,
                   "A copy should carry the mask and the limits");
        }
    }

    // Origin and "XYZr" angles of the system after the constraint step.
    void CheckConstraintRow(int check, const P& p, const double in[6], const double out[6], const char* what)
    {
        // The angles are set after the translation and must leave the origin alone, since the rows
        // expect both parts to arrive together.
        vekCoordinateSystem system;
        system.Translate(vekCoordinate(in[0], in[1], in[2]));
        system.SetEulerAngles(in[3], in[4], in[5], "XYZr");
        ApplyFitConstraints(p, system);
        double got[6] = {system.GetOrigin().GetX(), system.GetOrigin().GetY(), system.GetOrigin().GetZ(), 0, 0, 0};
        // The angles have to be read in the convention they were set in; another axis order would
        // give different numbers for the same rotation.
        system.GetEulerAngles(got[3], got[4], got[5], "XYZr", false);
        // The angles pass through a rotation and back, so they carry rounding errors and need the
        // 1e-9 margin.
        bool same = true;
        for (int i = 0; i < 6; ++i)
            same = same && std::fabs(got[i] - out[i]) < 1e-9;
        vekString message;
        message.Format("%s: got (%g, %g, %g; %g, %g, %g), expected (%g, %g, %g; %g, %g, %g)", what, got[0], got[1], got[2],
                       got[3], got[4], got[5], out[0], out[1], out[2], out[3], out[4], out[5]);
        Assert(check, same, message);
    }

    void CheckConstraints()
    {
        const double in[6] = {5.0, -3.0, 2.0, 10.0, -20.0, 30.0};
        P full;
        CheckConstraintRow(50, full, in, in, "Full freedom within the thresholds keeps the system");

        P limited;
        // Traced through the row: X 5 is cut to 1, Y -3 to -2, and Z becomes 0 because a zero
        // threshold fixes it. The first angle, 10, stays below its default limit of 360, -20 is
        // cut to -4, and the last is 0 because its bit is fixed, although its threshold is still
        // 360.
        limited.SetLinearLimit(0, 1.0);
        limited.SetLinearLimit(1, 2.0);
        limited.SetLinearLimit(2, 0.0);
        limited.SetRotationalLimit(1, 4.0);
        limited.Fix(vekMask(P::DOF_C));
        const double out[6] = {1.0, -2.0, 0.0, 10.0, -4.0, 0.0};
        CheckConstraintRow(51, limited, in, out, "Thresholds keep the sign and fixed axes become exactly 0");

        P none;
        none.Fix(P::FullFreedom());
        const double zero[6] = {0, 0, 0, 0, 0, 0};
        CheckConstraintRow(52, none, in, zero, "Nothing free gives the identity");
        // This repeats the case without CheckConstraintRow, whose margin of 1e-9 would also accept
        // an origin that is merely close to 0.
        vekCoordinateSystem system;
        system.Translate(vekCoordinate(1, 2, 3));
        system.SetEulerAngles(1, 2, 3, "XYZr");
        ApplyFitConstraints(none, system);
        Assert(53, system.GetMatrix().IsUnit() && system.GetOrigin().GetX() == 0.0 && system.GetOrigin().GetY() == 0.0 &&
                       system.GetOrigin().GetZ() == 0.0,
               "Fixed degrees of freedom should be exactly 0, not merely small");
    }
};

VEK_REGISTER_UTEST(vekFittingParametersUTest);
