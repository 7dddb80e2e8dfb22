// Angles: unit forms, the lazily filled sine, cosine and tangent caches, copies, the
// equality tolerance, ordering, and arithmetic with angles and numbers.

#include "vekAngle.h"
#include "vekGeometryUTestTools.h"
#include "vekUTest.h"

#include <cmath>
#include <initializer_list>

using namespace vekGeometryUTestTools;

namespace {

// Unit code 0 makes the constructor read the number as degrees. TestSetEitherUnit passes the same
// code to Set.
vekAngle Deg(double degrees)
{
    return vekAngle(0, degrees);
}

// Unit code 1 makes the constructor read the number as radians.
vekAngle Rad(double radians)
{
    return vekAngle(1, radians);
}

} // namespace

// Drives angles through construction, setting, copying, comparison and arithmetic, and reads the
// cache members directly to see when they are filled or dropped. Run makes two angles and hands
// them from step to step, so several steps rely on the value and the caches that an earlier step
// left behind. Most check numbers come from one counter passed by reference, while those from 1001
// up are fixed. In a cache member, -100 stands for a value that has not been worked out yet.
class vekAngleUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Each step advances this counter, so a check added in the middle renumbers the counted
        // checks after it. The fixed numbers stay as they are.
        int check = 1;
        vekAngle a1 = Rad(HALF_PI);
        vekAngle a2 = Deg(360);
        TestRightAngle(check, a1);
        // a3 is a copy of the full turn with its caches filled. TestSetEitherUnit needs them
        // filled, to see them dropped.
        vekAngle a3 = TestFullTurnAndCopy(check, a2);
        // Both angles leave this step at 270 degrees, and a2 also has its three caches filled
        // again. TestChainedAssignment expects exactly that state.
        TestSetClearsCaches(check, a1, a2);
        TestChainedAssignment(check, a2);
        TestSetEitherUnit(check, a3);
        TestDefault(check);
        TestEquality(check);
        TestOrdering(check);
        TestArithmetic(check);
        TestAbs(check);
        TestLimits();
        return HasPassed();
    }

private:
    // Reads the members rather than calling Sin, Cos and Tan, because those calls would fill an
    // empty cache and hide the state under test. It uses up three check numbers, in the order
    // sine, cosine, tangent.
    void CheckCaches(int& check, const vekAngle& a, double sine, double cosine, double tangent, const char* sineMessage,
                     const char* cosineMessage, const char* tangentMessage)
    {
        Assert(check++, Near(a.m_sine, sine), sineMessage);
        Assert(check++, Near(a.m_cosine, cosine), cosineMessage);
        Assert(check++, Near(a.m_tangent, tangent), tangentMessage);
    }

    // Follows each cache from -100 to its value around the first call that needs it. The order
    // matters: a call to Sin, Cos or Tan placed before the matching -100 check would make that
    // check fail.
    void TestRightAngle(int& check, vekAngle& a1)
    {
        Assert(check++, Near(a1.GetDegrees(), 90), "Wrong R to D");
        Assert(check++, Near(a1.GetRadians(), HALF_PI), "Wrong Radians");
        Assert(check++, Near(a1.m_sine, -100), "Wrong sin cache");
        Assert(check++, Near(a1.Sin(), 1), "Wrong Radians sin");
        Assert(check++, Near(a1.m_sine, 1), "Wrong sin cache");
        // The sine has been asked for by now, yet the cosine must still be -100: each function
        // fills its own cache only.
        Assert(check++, Near(a1.m_cosine, -100), "Wrong cos cache");
        Assert(check++, Near(a1.Cos(), 0), "Wrong Radians cos");
        Assert(check++, Near(a1.m_cosine, 0), "Wrong cos cache");
        Assert(check++, Near(a1.m_tangent, -100), "Wrong tan cache");
        // The tangent of a right angle has no finite value. The call is expected to raise one
        // assert and to answer 1e9, so it stands between the two calls that announce and check
        // that assert.
        SetExpectedAsserts(1);
        Assert(check++, Near(a1.Tan(), 1e9), "Wrong Radians tan");
        CheckExpectedAsserts(check++);
        Assert(check++, Near(a1.m_tangent, 1e9), "Wrong tan cache");
        // The 1e9 is stored in the cache member, but the flag stays false. Code that wants to know
        // whether the tangent is a real one must look at the flag, not just compare the member
        // with -100.
        Assert(1001, !a1.m_tangentValid, "The 1e9 tangent of a right angle should not be marked valid");
        Assert(1002, Near(Deg(-90).Tan(), 1e9), "The tangent of -90 degrees should be 1e9 as well");
    }

    // Fills the caches of a full turn one at a time, then copies the angle. The copy is returned
    // for a later step.
    vekAngle TestFullTurnAndCopy(int& check, vekAngle& a2)
    {
        Assert(check++, Near(a2.GetRadians(), TWO_PI), "Wrong D to R");
        Assert(check++, Near(a2.GetDegrees(), 360), "Wrong Degrees");
        Assert(check++, Near(a2.m_sine, -100), "Wrong sin cache");
        Assert(check++, Near(a2.Sin(), 0), "Wrong Radians sin");
        Assert(check++, Near(a2.m_cosine, -100), "Wrong Radians cos");
        Assert(check++, Near(a2.Cos(), 1), "Wrong Radians cos");
        Assert(check++, Near(a2.m_tangent, -100), "Wrong Radians tan");
        Assert(check++, Near(a2.Tan(), 0), "Wrong Radians tan");
        // The copy is made after Sin, Cos and Tan have run, so it must carry 0, 1 and 0 over. A
        // copy that took only the angle would show -100 here.
        vekAngle a3(a2);
        Assert(check++, Near(a3.GetRadians(), TWO_PI), "Wrong D to R");
        Assert(check++, Near(a3.GetDegrees(), 360), "Wrong Degrees");
        CheckCaches(check, a3, 0, 1, 0, "Wrong sin in copy", "Wrong cos in copy", "Wrong tan in copy");
        return a3;
    }

    // A new value must drop the cached results of the old one, or Sin would go on answering for
    // the former angle. SetRadians is tried on a1 and SetDegrees on a2.
    void TestSetClearsCaches(int& check, vekAngle& a1, vekAngle& a2)
    {
        a1.Tan();
        a1.SetRadians(THREE_HALF_PI);
        Assert(check++, Near(a1.GetRadians(), THREE_HALF_PI), "Wrong D to R");
        Assert(check++, Near(a1.GetDegrees(), 270), "Wrong Degrees");
        CheckCaches(check, a1, -100, -100, -100, "Wrong sin cache", "Wrong cos cache", "Wrong tan cache");
        // a2 comes in as 360 degrees with 0, 1 and 0 cached. All three must be back at -100 once
        // it is 270 degrees.
        a2.SetDegrees(270);
        Assert(check++, Near(a2.GetDegrees(), 270), "Wrong Degrees");
        Assert(check++, Near(a2.GetRadians(), THREE_HALF_PI), "Wrong D to R");
        CheckCaches(check, a2, -100, -100, -100, "Wrong sin cache", "Wrong cos cache", "Wrong tan cache");
        // Fills all three caches for 270 degrees, ready for the assignment step. The tangent is
        // again the case without a finite value, hence the one expected assert.
        a2.Sin();
        a2.Cos();
        SetExpectedAsserts(1);
        a2.Tan();
        CheckExpectedAsserts(check++);
    }

    void TestChainedAssignment(int& check, const vekAngle& a2)
    {
        vekAngle a4;
        vekAngle a5;
        // The result of the inner assignment is the source of the outer one, so the value and the
        // caches have to pass through a5 to reach a4.
        a4 = (a5 = a2);
        Assert(check++, Near(a4.GetDegrees(), 270), "Wrong Degrees");
        Assert(check++, Near(a4.GetRadians(), THREE_HALF_PI), "Wrong D to R");
        // These are the values cached for 270 degrees: sine -1, cosine 0 and 1e9 for the tangent.
        // The 1e9 is positive here just as it is for 90 degrees.
        CheckCaches(check, a4, -1, 0, 1e9, "Wrong sin cache", "Wrong cos cache", "Wrong tan cache");
    }

    // Set takes the unit code first and the number second. Either unit must replace the value and
    // drop the caches.
    void TestSetEitherUnit(int& check, vekAngle& a3)
    {
        a3.Set(0, 90);
        Assert(check++, Near(a3.GetDegrees(), 90), "Wrong Degrees");
        Assert(check++, Near(a3.GetRadians(), HALF_PI), "Wrong D to R");
        CheckCaches(check, a3, -100, -100, -100, "Sin not cancelled", "Cos not cancelled", "Tan not cancelled");
        // The caches are empty after the first Set. They are filled here so that the second Set,
        // to PI radians, has something to drop.
        a3.Cos();
        a3.Sin();
        SetExpectedAsserts(1);
        a3.Tan();
        CheckExpectedAsserts(check++);
        a3.Set(1, PI);
        Assert(check++, Near(a3.GetRadians(), PI), "Wrong radians");
        Assert(check++, Near(a3.GetDegrees(), 180), "Wrong Degrees");
        CheckCaches(check, a3, -100, -100, -100, "Sin not cancelled", "Cos not cancelled", "Tan not cancelled");
    }

    // A default angle is zero and starts with its caches already holding 0, 1 and 0, unlike an
    // angle made from a number, which starts at -100.
    void TestDefault(int& check)
    {
        vekAngle a6;
        Assert(check++, Near(a6.GetRadians(), 0), "Wrong radians");
        Assert(check++, Near(a6.GetDegrees(), 0), "Wrong Degrees");
        CheckCaches(check, a6, 0, 1, 0, "Sin not set", "Cos not set", "Tan not set");
    }

    // Equality allows a small difference in radians. 1.0 and 1.0000000005 are 5e-10 apart and
    // count as equal, while 1.000000002 is 2e-9 away and does not.
    void TestEquality(int& check)
    {
        vekAngle v = Rad(1.0);
        vekAngle u = Rad(1.0);
        Assert(check++, v == u, "Not equal");
        Assert(check++, !(v != u), "Not equal");
        u.SetRadians(1.0000000005);
        Assert(check++, v == u, "Not Equal");
        Assert(check++, !(v != u), "Not Equal");
        u.SetRadians(1.000000002);
        Assert(check++, v != u, "Equal");
        Assert(check++, !(v == u), "Equal");
        // The ordering does not use the tolerance, so two angles can be equal and still have one
        // less than the other. Code that sorts or searches angles must not take "not less either
        // way" to mean the same as ==.
        Assert(1003, Rad(1.0) == Rad(1.0 + 1e-10) && Rad(1.0) < Rad(1.0 + 1e-10),
               "Angles 1e-10 apart should be equal and still ordered");
    }

    // The second pair holds the same values in separate objects, so <= and >= are tested on equal
    // values and not on one object compared with itself.
    void TestOrdering(int& check)
    {
        const vekAngle large = Deg(30);
        const vekAngle small = Deg(1);
        const vekAngle large2 = Deg(30);
        const vekAngle small2 = Deg(1);
        Assert(check++, small < large, "Small should be less than Large");
        Assert(check++, !(large < small), "Large should not be less than Small");
        Assert(check++, large > small, "Large should be Greater than Smaller");
        Assert(check++, !(small > large), "Small should not be Greater than Large");
        Assert(check++, small <= large, "Small should be less than or Equal to Large");
        Assert(check++, !(large <= small), "Large should not be less than or Equal to Small");
        Assert(check++, small <= small2, "Should succeed due to Equality");
        Assert(check++, large <= large2, "Should succeed due to Equality");
        Assert(check++, !(small >= large), "Small should not be Greater than or Equal to Large");
        Assert(check++, large >= small, "Large should be Greater than or Equal to Small");
        Assert(check++, small >= small2, "Should succeed due to Equality");
        Assert(check++, large >= large2, "Should succeed due to Equality");
    }

    void TestArithmetic(int& check)
    {
        vekAngle k;
        k = Deg(30) + Deg(15);
        Assert(check++, k == Deg(45), "Addition Failed");
        k = Deg(30) - Deg(15);
        Assert(check++, k == Deg(15), "Subtraction Failed");

        // Compares multiples and fractions of 45 and 90 degrees with the same angles given in
        // radians. For 45 and i = 3 that is 135 degrees against three quarters of PI, then 15
        // degrees against a twelfth of PI.
        for (double whole : {45.0, 90.0})
        {
            const double radians = whole == 45.0 ? QUARTER_PI : HALF_PI;
            for (int i = 1; i <= 10; ++i)
            {
                vekAngle degrees = Deg(i * whole);
                vekAngle inRadians = Rad(i * radians);
                Assert(check++, degrees == inRadians, "Should equal");
                degrees.SetDegrees(whole / i);
                inRadians.SetRadians(radians / i);
                Assert(check++, degrees == inRadians, "Should equal");
            }
        }

        Assert(check++, -Deg(5) == Deg(-5), "Should be equal");

        // One computed angle with the value it must have, given in both units. The rows come in
        // threes: both operands in degrees, both in radians, then one of each.
        struct Row
        {
            vekAngle result;
            double degrees;
            double radians;
            const char* degreeMessage;
            const char* radianMessage;
        };
        const Row rows[] = {
            {Deg(180) + Deg(180), 360, TWO_PI, "Should equal 360 degrees", "Should equal 2PI radians"},
            {Rad(PI) + Rad(PI), 360, TWO_PI, "Should equal 360 degrees", "Should equal 2PI radians"},
            {Rad(PI) + Deg(180), 360, TWO_PI, "Should equal 360 degrees", "Should equal 2PI radians"},
            {Deg(180) - Deg(180), 0, 0, "Should equal 0 degrees", "Should equal 0 radians"},
            {Rad(PI) - Rad(PI), 0, 0, "Should equal 0 degrees", "Should equal 0 radians"},
            {Rad(PI) - Deg(180), 0, 0, "Should equal 0 degrees", "Should equal 0 radians"},
            {Deg(90) * 2 + Deg(90) * 2, 360, TWO_PI, "Should equal 360 degrees", "Should equal 2PI radians"},
            {Rad(HALF_PI) * 2 + Rad(HALF_PI) * 2, 360, TWO_PI, "Should equal 360 degrees", "Should equal 2PI radians"},
            {Rad(HALF_PI) * 2 + Deg(90) * 2, 360, TWO_PI, "Should equal 360 degrees", "Should equal 2PI radians"},
            {Deg(180) * 2 - Deg(90) * 2, 180, PI, "Should equal 180 degrees", "Should equal PI radians"},
            {Rad(PI) * 2 - Rad(HALF_PI) * 2, 180, PI, "Should equal 180 degrees", "Should equal PI radians"},
            {Rad(PI) * 2 - Deg(90) * 2, 180, PI, "Should equal 180 degrees", "Should equal PI radians"},
            {Deg(180) / 2 - Deg(90) / 2, 45, QUARTER_PI, "Should equal 45 degrees", "Should equal PI / 4 radians"},
            {Rad(PI) / 2 - Rad(HALF_PI) / 2, 45, QUARTER_PI, "Should equal 45 degrees", "Should equal PI / 4 radians"},
            {Rad(PI) / 2 - Deg(90) / 2, 45, QUARTER_PI, "Should equal 45 degrees", "Should equal PI / 4 radians"},
        };
        // Each result is compared with an angle built from degrees and with one built from
        // radians, so a row uses two check numbers. The row 180 / 2 - 90 / 2 gives 90 - 45 = 45
        // degrees, which must also equal PI / 4.
        for (const Row& row : rows)
        {
            Assert(check++, row.result == Deg(row.degrees), row.degreeMessage);
            Assert(check++, row.result == Rad(row.radians), row.radianMessage);
        }
        Assert(1004, rows[0].result.m_sine == -100 && !rows[0].result.m_tangentValid,
               "An angle from arithmetic should start with empty caches");

        // Five numerators over four denominators give twenty divisions, each with its own check
        // number.
        for (double numerator : {720.0, 360.0, 180.0, 90.0, 45.0})
            for (double denominator : {360.0, 180.0, 90.0, 45.0})
                TestDivision(check++, Deg(numerator), Deg(denominator));
    }

    // An angle divided by an angle is a plain number, the same in either unit. The comparison is
    // exact, which suits these inputs: every ratio is a power of two, from 720 / 45 = 16 down to
    // 45 / 360 = 0.125. Other angles could differ in the last bit between the units.
    void TestDivision(int check, const vekAngle& numerator, const vekAngle& denominator)
    {
        const double degreeRatio = numerator.GetDegrees() / denominator.GetDegrees();
        const double radianRatio = numerator.GetRadians() / denominator.GetRadians();
        const double angleRatio = numerator / denominator;
        Assert(check, degreeRatio == angleRatio && radianRatio == angleRatio, "Divisons should be equal");
    }

    // Both signs are compared with both results, so an Abs that always flipped the sign would fail
    // on the positive angle.
    void TestAbs(int& check)
    {
        const vekAngle p90 = Deg(90);
        const vekAngle n90 = Deg(-90);
        Assert(check++, n90.Abs() == p90, "Should make negative positve");
        Assert(check++, p90.Abs() == p90, "Should make no difference to positive angle");
        Assert(check++, n90.Abs() != n90, "Should not be negative after Abs()");
        Assert(check++, p90.Abs() != n90, "Should not be negative after Abs()");
        Assert(1005, Deg(-45).Abs() == Deg(45) && (-Deg(45)) == Deg(-45), "Abs of -45 should be 45, minus 45 -45");
        // A sum past a full turn is kept as it is. Callers that need a value within one turn have
        // to reduce it themselves.
        Assert(1006, Near((Deg(180) + Deg(180)).GetDegrees(), 360), "Angles should not be normalised: 180 + 180 is 360");
    }

    // Values that other code may feed in: nothing traps, the caches stay consistent.
    void TestLimits()
    {
        // The value is far beyond any real turn. Only finiteness is asked for, since a double of
        // this size cannot resolve single degrees.
        vekAngle huge = Deg(1e300);
        Assert(1010, std::isfinite(huge.Cos()) && std::isfinite(huge.Sin()),
               "Sine and cosine of a huge angle should be finite");
        // The sine is cached first, so the check can tell whether assigning an angle to itself
        // loses the cache as well as the value. The sine of 30 degrees is 0.5.
        vekAngle self = Deg(30);
        self.Sin();
        const vekAngle& alias = self;
        self = alias;
        Assert(1011, Near(self.GetDegrees(), 30) && Near(self.m_sine, 0.5), "Self-assignment should change nothing");
    }
};

VEK_REGISTER_UTEST(vekAngleUTest);
