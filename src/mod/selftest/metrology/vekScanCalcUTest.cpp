// The weave scan: a three-section path stays inside its band, never repeats a point and
// passes the sides and the centre line at the expected places; a deeper middle section
// deepens the dips towards it; width-0 pairs deliver the sections themselves; a pair that
// is not a whole number of weaves is rounded to one and flips the start mode; without a
// handler the hook stops each segment; an unset step still gives a finite path; and the
// handler stays the caller's.

#include "vekMove.h"
#include "vekScanCalc.h"
#include "vekScanCalcTestHandler.h"
#include "vekString.h"
#include "vekUTest.h"

#include <vector>

namespace {
const int W = 50;
const int H = 10;
const double S = 100.0;
const int START_X = 0;
const int L = 400;

vekSurfaceProfileSection Section(double x, double width, double height, double pitch)
{
    vekSurfaceProfileSection section(vekMove(vekMove::TOUCH_SCAN_POINT, vekCoordinate(x, 0.0, 0.0)), width, height);
    section.SetWeaveLength(S);
    section.SetPointPitch(pitch);
    return section;
}

vekSurfaceProfileCO Profile(const std::vector<double>& xs, double width, double pitch = 10.0)
{
    vekSurfaceProfileCO profile;
    for (double x : xs)
        profile.Add(Section(x, width, H, pitch));
    return profile;
}

vekString Join(const char* text, const vekString& detail)
{
    vekString out(text);
    out += detail;
    return out;
}

// Records what the hook receives.
class HookCalc : public vekScanCalc
{
public:
    HookCalc(const vekSurfaceProfileCO& profile, bool answer) : vekScanCalc(profile, 3, false, false, 0.0), m_answer(answer)
    {
    }
    bool OnPoint(int kind, const vekSurfaceProfileSection&) override
    {
        m_kinds.push_back(kind);
        return m_answer;
    }
    std::vector<int> m_kinds;

private:
    bool m_answer;
};
} // namespace

class vekScanCalcUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestWeave();
        TestDeeperMiddle();
        TestPlainPairs();
        TestRoundedWeaves();
        TestHook();
        TestUnsetStep();
        return HasPassed();
    }

private:
    // A step of 10 (kept, as the point pitch is above five weave lengths) puts points on
    // the sides and the centre line; the default step of a fifth of the weave length (20)
    // puts one on the centre line only.
    void TestWeave()
    {
        struct Case
        {
            double pitch, step;
            int count, marks;
        };
        const Case cases[] = {{10.0, 0.0, 21, 1}, {600.0, 10.0, 41, 3}};
        for (const Case& c : cases)
        {
            vekSurfaceProfileCO profile = Profile({0.0, L / 2.0, double(L)}, W, c.pitch);
            vekScanCalc calc(profile, 3, false, false, 0.0);
            calc.SetStep(c.step);
            profile.GetAtRef(1)->SetHeight(50.0); // the calculation keeps its own copy
            vekScanCalcTestHandler handler;
            calc.SetHandler(&handler);
            calc.Calculate();
            const vekSurfaceProfileCO& q = handler.GetProfile();
            vekString run;
            run.Format("Step %g: ", calc.GetStep());
            Assert(++m_check, q.GetCount() == c.count, Join("Incorrect Number of Points, ", run));
            Assert(++m_check, handler.GetBegins() == 1 && handler.GetEnds() == 1 && !handler.IsBusy(),
                   Join("The scan was not opened and closed once, ", run));
            int exact = 0;
            for (int i = 0; i < q.GetCount(); ++i)
            {
                const vekCoordinate& p = q.GetAt(i)->GetPosition();
                vekString where;
                where.Format("point %d at (%g, %g, %g)", i, p.GetX(), p.GetY(), p.GetZ());
                where = run + where;
                const bool inside = p.GetX() >= START_X && p.GetY() <= W / 2 && p.GetY() >= -W / 2 && p.GetZ() <= 0 &&
                                    p.GetZ() >= -H;
                Assert(++m_check, inside, Join("Outside the band: ", where));
                if (i > 0)
                    Assert(++m_check, !(p == q.GetAt(i - 1)->GetPosition()), Join("Duplicate Points: ", where));
                struct Mark
                {
                    double x, y, z;
                };
                const Mark marks[] = {{S / 2, -W / 2, -H}, {S, 0, 0}, {1.5 * S, W / 2, -H}};
                for (const Mark& m : marks)
                    if (p.GetX() == m.x)
                    {
                        ++exact;
                        Assert(++m_check, p.GetY() == m.y && p.GetZ() == m.z, Join("Width or height not correct: ", where));
                    }
            }
            Assert(++m_check, exact == c.marks, Join("Points on the sides or the centre line are missing, ", run));
            Assert(++m_check, q.GetAt(c.count - 1) && q.GetAt(c.count - 1)->GetPosition() == vekCoordinate(L, 0, 0),
                   Join("The last point is not the last section, ", run));
        }
    }

    // Dips get deeper towards the deeper middle section and shallower after it.
    void TestDeeperMiddle()
    {
        for (double step : {0.0, 10.0})
        {
            vekSurfaceProfileCO profile = Profile({0.0, L / 2.0, double(L)}, W, 600.0);
            profile.GetAtRef(1)->SetHeight(50.0);
            vekScanCalc calc(profile, 3, false, false, 0.0);
            calc.SetStep(step);
            vekScanCalcTestHandler handler;
            calc.SetHandler(&handler);
            calc.Calculate();
            const vekSurfaceProfileCO& q = handler.GetProfile();
            Assert(++m_check, q.GetCount() == (step == 0.0 ? 21 : 41), "Incorrect Number of Points");
            if (step == 0.0)
                continue;
            double z0 = -1.0;
            int dips = 0;
            for (int i = 0; i < q.GetCount(); ++i)
            {
                const vekCoordinate& p = q.GetAt(i)->GetPosition();
                const double x = p.GetX();
                vekString where;
                where.Format("dip at X %g: Z %g after %g", x, p.GetZ(), z0);
                if (x == 50.0 || x == 150.0)
                    Assert(++m_check, p.GetZ() < z0, Join("Z Not incrementing Properly, ", where));
                else if (x == 250.0 || x == 350.0)
                    Assert(++m_check, p.GetZ() >= z0, Join("Z Not decrementing Properly, ", where));
                else
                    continue;
                ++dips;
                z0 = p.GetZ();
            }
            Assert(++m_check, dips == 4, "The four dips were not all found");
        }
    }

    void TestPlainPairs()
    {
        const vekSurfaceProfileCO profile = Profile({0.0, 100.0, 200.0}, 0.0);
        vekScanCalc calc(profile, 3, false, false, 0.0);
        vekScanCalcTestHandler handler;
        calc.SetHandler(&handler);
        calc.Calculate();
        Assert(++m_check, handler.GetProfile().GetCount() == 3 && handler.GetProfile() == profile,
               "Width-0 pairs should deliver the sections themselves");
        Assert(++m_check, handler.GetBegins() == 2 && handler.GetEnds() == 1, "Each plain pair opens a scan, the last closes it");

        vekScanCalc few(Profile({0.0}, W), 3, false, false, 0.0);
        vekScanCalcTestHandler untouched;
        few.SetHandler(&untouched);
        few.Calculate();
        Assert(++m_check, untouched.GetBegins() == 0 && untouched.GetProfile().GetCount() == 0,
               "A single section should give no handler calls");
    }

    void TestRoundedWeaves()
    {
        struct Case
        {
            double length;
            int mode;
            int modeAfter;
        };
        // 250 / 100 rounds to 3 weaves (odd: flipped), 200 / 100 is 2 (kept), 40 / 100 to 1.
        const Case cases[] = {{250.0, 3, 4}, {200.0, 3, 3}, {40.0, 1, 2}, {250.0, 2, 1}, {200.0, 4, 4}};
        for (const Case& c : cases)
        {
            vekScanCalc calc(Profile({0.0, c.length}, W), c.mode, false, false, 0.0);
            vekScanCalcTestHandler handler;
            calc.SetHandler(&handler);
            calc.Calculate();
            vekString text;
            text.Format("Pair of length %g from mode %d: mode %d, step %.17g", c.length, c.mode, calc.GetStartMode(),
                        calc.GetStep());
            const double weave = c.length / (c.length == 40.0 ? 1 : c.length == 250.0 ? 3 : 2);
            Assert(++m_check, calc.GetStartMode() == c.modeAfter && calc.GetStep() == weave / 5, text);
        }
    }

    void TestHook()
    {
        HookCalc stopping(Profile({0.0, 200.0, 400.0}, W), false);
        stopping.Calculate();
        const std::vector<int> expected = {vekScanCalc::FIRST_POINT, vekScanCalc::NEXT_POINT, vekScanCalc::LAST_SECTION};
        Assert(++m_check, stopping.m_kinds == expected, "A false hook should stop each segment after its first point");

        HookCalc going(Profile({0.0, 200.0, 400.0}, W), true);
        going.Calculate();
        Assert(++m_check, going.m_kinds.size() == 21 && going.m_kinds.front() == vekScanCalc::FIRST_POINT &&
                              going.m_kinds.back() == vekScanCalc::LAST_SECTION,
               "A true hook should receive every point");
    }

    // A point pitch of at least five weave lengths keeps the step; never set, the step is a
    // fifth of the weave length. A handler replaced or outliving the calculation stays usable.
    void TestUnsetStep()
    {
        vekScanCalcTestHandler first, second;
        {
            vekScanCalc calc;
            calc.Set(Profile({0.0, 200.0}, W, 1000.0), 3, false, false, 0.0);
            calc.SetHandler(&first);
            calc.SetHandler(&second);
            calc.Calculate();
            Assert(++m_check, calc.GetStep() == 20.0, "An unset step should become a fifth of the weave length");
            Assert(++m_check, first.GetProfile().GetCount() == 0, "A replaced handler should get nothing");
            Assert(++m_check, second.GetProfile().GetCount() == 11, "The replacing handler should get the 11 points");
            calc.SetStep(50.0);
            calc.SetHandler(&first);
            calc.Calculate();
            Assert(++m_check, calc.GetStep() == 50.0 && first.GetProfile().GetCount() == 5,
                   "A set step should be kept with a large point pitch");
        }
        second.BeginScan();
        second.EndScan();
        Assert(++m_check, first.GetEnds() == 1 && second.GetEnds() == 2, "The handlers should outlive the calculation");
    }

    int m_check = 0;
};

VEK_REGISTER_UTEST(vekScanCalcUTest);
