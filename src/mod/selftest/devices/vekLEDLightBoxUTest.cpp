// A set of signal lights: count, default lights, copies, lights changed through the box,
// out-of-range values refused, item access outside the box harmless, and assignment from a
// box of another count taking that count.

#include "vekLEDLightBox.h"
#include "vekUTest.h"

// Takes one box of two lights through a chain of steps, where later checks rest on values left by
// earlier ones. Set writes the three values of a light and CheckTimes reads them back. Steps that
// must be refused stand between SetExpectedAsserts and CheckExpectedAsserts, and a read afterwards
// shows the old values are still there.
class vekLEDLightBoxUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekLEDLightBox x(2);
        Assert(1, x.GetCount() == 2, "Incorrect amount of lights");
        CheckTimes(2, x.GetLight(0), 50, 100, 100);
        CheckTimes(5, x.GetLight(1), 50, 100, 100);
        vekLEDLightBox y(2);
        y = x;
        Assert(8, y.GetCount() == 2, "Incorrect amount of lights");
        CheckTimes(9, y.GetLight(0), 50, 100, 100);
        CheckTimes(12, y.GetLight(1), 50, 100, 100);
        Set(x.GetLight(0), 100, 50, 25);
        CheckTimes(15, x.GetLight(0), 100, 50, 25);
        Set(x.GetLight(1), 20, 90, 10);
        CheckTimes(18, x.GetLight(1), 20, 90, 10);
        vekLEDLight l1;
        l1 = x.GetLight(0);
        Assert(21, l1.GetState() == 0, "Incorrect state");
        CheckTimes(22, l1, 100, 50, 25);
        vekLEDLight l2;
        Assert(25, l2.GetState() == 0, "Incorrect state");
        CheckTimes(26, l2, 50, 100, 100);
        l2 = x.GetLight(1);
        Assert(29, l2.GetState() == 0, "Incorrect state");
        CheckTimes(30, l2, 20, 90, 10);
        SetExpectedAsserts(3);
        // Each value is one past its upper end, 100 for power and 255 for the times, so Set raises
        // three asserts, one per setter.
        Set(x.GetLight(0), 101, 256, 256);
        CheckExpectedAsserts(33);
        CheckTimes(34, x.GetLight(0), 100, 50, 25);
        SetExpectedAsserts(3);
        Set(x.GetLight(1), -1, 0, 0);
        CheckExpectedAsserts(37);
        CheckTimes(38, x.GetLight(1), 20, 90, 10);
        SetExpectedAsserts(2);
        // 7 is a valid power, so the two expected asserts come from GetLight, which must still
        // return a light that can be written to.
        x.GetLight(-1).SetPower(7);
        x.GetLight(3).SetPower(7);
        CheckExpectedAsserts(41);
        Assert(41, x.GetLight(0).GetPower() == 100 && x.GetLight(1).GetPower() == 20,
               "a light outside the box changed a light of the box");
        vekLEDLightBox p(3);
        vekLEDLightBox q(4);
        // Four lights go into a box of three, then three into a box of four, so both growing and
        // shrinking are covered.
        p = q;
        Assert(42, p.GetCount() == 4, "Incorrect amount of lights");
        vekLEDLightBox r(3);
        q = r;
        Assert(43, q.GetCount() == 3, "Incorrect amount of lights");
        return HasPassed();
    }

private:
    static void Set(vekLEDLight& light, int power, int onTime, int offTime)
    {
        light.SetPower(power);
        light.SetOnTime(onTime);
        light.SetOffTime(offTime);
    }

    // Uses three check numbers: a call with 2 takes 2, 3 and 4, leaving 5 for the next check.
    void CheckTimes(int first, const vekLEDLight& light, int power, int onTime, int offTime)
    {
        Assert(first, light.GetPower() == power, "Incorrect power");
        Assert(first + 1, light.GetOnTime() == onTime, "Incorrect on time");
        Assert(first + 2, light.GetOffTime() == offTime, "Incorrect off time");
    }
};

VEK_REGISTER_UTEST(vekLEDLightBoxUTest);
