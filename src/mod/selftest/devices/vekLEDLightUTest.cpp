// One signal light: defaults, values kept, copies, out-of-range values refused with the old
// values kept, and the range ends accepted.

#include "vekLEDLight.h"
#include "vekUTest.h"

// Changes one light step by step and compares all its values through CheckLight, so a setter that
// disturbs another field is noticed too. Refused values are checked in three ways: the setter's
// false result, the number of asserts raised, and the unchanged values read afterwards.
class vekLEDLightUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekLEDLight a;
        CheckLight(1, a, 0, 50, 100, 100);
        a.SetState(1);
        a.SetPower(80);
        a.SetOnTime(230);
        a.SetOffTime(156);
        CheckLight(5, a, 1, 80, 230, 156);
        vekLEDLight b;
        b = a;
        CheckLight(9, b, 1, 80, 230, 156);
        a.SetState(2);
        SetExpectedAsserts(3);
        // A refusal returns false, so the chain goes on to the next setter. If one value were
        // accepted, the chain would stop there and the setters after it would raise no assert,
        // failing the expected count of three as well.
        const bool refused = !a.SetPower(150) && !a.SetOnTime(8000) && !a.SetOffTime(-18938);
        CheckExpectedAsserts(13);
        Assert(13, refused, "a light took a value out of range");
        CheckLight(14, a, 2, 80, 230, 156);
        a.SetState(0);
        a.SetPower(0);
        a.SetOnTime(255);
        a.SetOffTime(1);
        CheckLight(18, a, 0, 0, 255, 1);
        // Swaps the ends: power goes from 0 to 100, on time from 255 to 1 and off time from 1 to
        // 255, so both ends of each range are tried.
        a.SetPower(100);
        a.SetOnTime(1);
        a.SetOffTime(255);
        Assert(22, a.GetPower() == 100, "Incorrect power");
        Assert(23, a.GetOnTime() == 1, "Incorrect on time");
        Assert(24, a.GetOffTime() == 255, "Incorrect off time");
        SetExpectedAsserts(3);
        const bool refusedEnds = !a.SetPower(-1) && !a.SetOnTime(-1) && !a.SetOffTime(256);
        CheckExpectedAsserts(25);
        Assert(25, refusedEnds, "a light took a value just outside its range");
        Assert(26, a.GetPower() == 100, "Incorrect power");
        Assert(27, a.GetOnTime() == 1, "Incorrect on time");
        Assert(28, a.GetOffTime() == 255, "Incorrect off time");
        return HasPassed();
    }

private:
    // Uses four check numbers, first to first + 3.
    void CheckLight(int first, const vekLEDLight& light, int state, int power, int onTime, int offTime)
    {
        Assert(first, light.GetState() == state, "Incorrect state");
        Assert(first + 1, light.GetPower() == power, "Incorrect power");
        Assert(first + 2, light.GetOnTime() == onTime, "Incorrect on time");
        Assert(first + 3, light.GetOffTime() == offTime, "Incorrect off time");
    }
};

VEK_REGISTER_UTEST(vekLEDLightUTest);
