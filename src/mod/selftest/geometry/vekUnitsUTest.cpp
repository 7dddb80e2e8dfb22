// Unit settings and conversions: comparison to a number of decimals, millimetres and
// inches, radians and the display angle units, and degrees-minutes-seconds.
// The test leaves lengths in inches and angles in degrees-minutes-seconds.

#include "vekGeometryUTestTools.h"
#include "vekString.h"
#include "vekUnits.h"
#include "vekUTest.h"

using namespace vekGeometryUTestTools;

// Checks the static unit functions against worked values: comparing numbers, converting lengths
// and angles, splitting angles into parts, and the settings behind them. The units in force are
// shared by the whole process, so a conversion check depends on the last unit set before it. Run
// passes one counter by reference through the first three methods, so their numbers run on, while
// checks from 1001 have fixed numbers. TestSettings comes last and starts from the units that the
// earlier methods left.
class vekUnitsUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        TestDecimals(check);
        TestConversions(check);
        TestDegreesMinutesSeconds(check);
        TestSettings();
        return HasPassed();
    }

private:
    void TestDecimals(int& check)
    {
        struct Row
        {
            double a;
            double b;
            int n;
            bool equal;
        };
        // The results fit a limit of 10^-n on the difference, not a comparison of rounded digits.
        // The first pair is 5e-11 apart, under 1e-10, so it is equal to 10 decimals. The last two
        // rows use one pair, 4.7134e-9 apart: under 1e-8 but over 1e-9, so equal to 8 decimals and
        // not to 9.
        const Row rows[] = {
            {2e-11, 7e-11, 10, true},        {2e-10, 4e-10, 9, true},
            {2.1245e-11, 2.1255e-11, 14, true}, {2e-11, 2.99e-11, 10, true},
            {2e-11, 2.1256e-11, 8, true},    {1.53198088, 1.5319808847134, 8, true},
            {1.53198088, 1.5319808847134, 9, false},
        };
        for (const Row& row : rows)
            Assert(check++, vekUnits::AreEqualToDecimals(row.a, row.b, row.n) == row.equal, "Angles not the Same");
        // With -2 the limit is 100: a difference of 50 passes and one of 150 does not.
        Assert(1001, vekUnits::AreEqualToDecimals(100, 150, -2) && !vekUnits::AreEqualToDecimals(100, 250, -2),
               "A negative number of decimals should compare to 10^|n|");
        Assert(1002, vekUnits::AreClose(1.0, 1.0009) && !vekUnits::AreClose(1.0, 1.0011) && !vekUnits::AreClose(0.0, 0.001),
               "AreClose should be strict at 0.001");
    }

    void TestConversions(int& check)
    {
        vekUnits::SetLengthUnit(1);
        Assert(check++, Near(vekUnits::FromMM(12), 12), "value is not correct");
        Assert(check++, Near(vekUnits::ToMM(15), 15), "value is not correct");
        // Length unit 2 is inches, so 12 mm becomes 12 / 25.4 = 0.47244, and ToMM multiplies by
        // 25.4.
        vekUnits::SetLengthUnit(2);
        Assert(check++, Near(vekUnits::FromMM(12), 0.4724409448818898), "value is not correct");
        Assert(check++, Near(vekUnits::ToMM(1), 25.4), "value is not correct");
        // SetUnit takes length and angle units from one range of numbers. Here 5 shows radians
        // unchanged and 3 shows degrees; the length unit is not touched by these checks.
        vekUnits::SetUnit(5);
        Assert(check++, Near(vekUnits::ToDisplayAngle(12), 12), "value is not correct");
        Assert(check++, Near(vekUnits::FromDisplayAngle(15), 15), "value is not correct");
        vekUnits::SetUnit(3);
        Assert(check++, Near(vekUnits::ToDisplayAngle(3.141592653589793), 180), "value is not correct");
        Assert(check++, Near(vekUnits::FromDisplayAngle(90), 1.5707963267948966), "value is not correct");
        // FromDMS takes degrees, minutes, seconds and a negative flag, and answers radians: 90
        // degrees give pi / 2.
        Assert(check++, Near(vekUnits::FromDMS(90, 0, 0, 0), 1.5707963267948966), "Val1 not correct");
        Assert(check++, Near(vekUnits::FromDMS(45, 0, 0, 0), 0.7853981633974483), "Val2 not correct");
        // The zeros matter to check 1003: under unit 3 the call answers 180 and must leave these
        // four variables as they were.
        int degrees = 0, minutes = 0, seconds = 0, negative = 0;
        Assert(check++, Near(vekUnits::ToDisplayAngleDMS(3.141592653589793, degrees, minutes, seconds, negative), 180),
               "value is not correct");
        Assert(1003, degrees == 0 && minutes == 0 && seconds == 0 && negative == 0,
               "Degrees, minutes and seconds should be written only for unit 4");
        // The sign of -10 is dropped and the flag decides: 10 + 30 / 60 = 10.5 degrees, negated,
        // then divided by the degrees in one radian.
        Assert(1004, Near(vekUnits::FromDMS(-10, 30, 0, 1), -10.5 / 57.29577951308232),
               "FromDMS should take |degrees| and negate with the flag");
        // The unit comes first and the value second, whatever length unit is set. Unit 7 counts as
        // inches, 2 * 25.4 = 50.8, and so does unit 2 with the text 2.5, giving 63.5. A null text
        // gives 0.
        Assert(1005, Near(vekUnits::ToMMWithUnit(1, 3), 3) && Near(vekUnits::ToMMWithUnit(7, 2), 50.8) &&
                         Near(vekUnits::ToMMFromText(2, "2.5"), 63.5) && vekUnits::ToMMFromText(1, nullptr) == 0,
               "Explicit length units: 1 unchanged, anything else inches");
    }

    void TestDegreesMinutesSeconds(int& check)
    {
        struct Row
        {
            double radians;
            int degrees;
            int minutes;
            int seconds;
            int negative;
        };
        // The sign goes into the flag alone and the three parts stay positive: -60.25 degrees give
        // 60, 15, 0 and 1. A whole angle must come out whole, 45 0 0, even if the conversion from
        // radians falls a rounding error short. The last row shows that angles beyond 180 degrees
        // are not wrapped.
        const Row rows[] = {
            {1.5707963267948966, 90, 0, 0, 0},    {-1.5707963267948966, 90, 0, 0, 1},
            {0.7853981633974483, 45, 0, 0, 0},    {-0.7853981633974483, 45, 0, 0, 1},
            {3.141592653589793, 180, 0, 0, 0},    {-3.141592653589793, 180, 0, 0, 1},
            {1.582716925586018, 90, 40, 59, 0},   {0.3628539514896211, 20, 47, 24, 0},
            {0.17453292519943295, 10, 0, 0, 0},   {0.7946484084330183, 45, 31, 48, 0},
            {0.02234021442552742, 1, 16, 48, 0},  {0.0008726646259971648, 0, 3, 0, 0},
            {3.1394982584874, 179, 52, 48, 0},    {-1.0515608743265836, 60, 15, 0, 1},
            {2.1029472157279674, 120, 29, 24, 0}, {2.362254273355269, 135, 20, 50, 0},
            {-4.1942007254675735, 240, 18, 36, 1},
        };
        // The parts are written under unit 4, so this must come before the loop.
        vekUnits::SetUnit(4);
        int degrees = 0, minutes = 0, seconds = 0, negative = 0;
        // Four checks a row for 17 rows take the numbers 19 to 86, well below the fixed ones.
        for (const Row& row : rows)
        {
            vekUnits::ToDisplayAngleDMS(row.radians, degrees, minutes, seconds, negative);
            Assert(check++, degrees == row.degrees, "Degree value is not correct");
            Assert(check++, minutes == row.minutes, "Minutes value is not correct");
            Assert(check++, seconds == row.seconds, "Seconds value is not correct");
            Assert(check++, negative == row.negative, "Negative value is not correct");
        }
        // 1e300 radians are far more degrees than an int can hold, and converting such a double to
        // int is undefined in C++. The call has to answer 0, and the degrees it leaves must not be
        // negative.
        Assert(1006, vekUnits::ToDisplayAngleDMS(1e300, degrees, minutes, seconds, negative) == 0 && degrees >= 0,
               "A huge angle should not overflow the whole degrees");
    }

    // The settings are process-wide: each change is put back, except the units the test
    // is known to leave behind.
    void TestSettings()
    {
        const int length = vekUnits::GetLengthUnit();
        const int angle = vekUnits::GetAngleUnit();
        // 0 and 6 lie just outside the numbers 1 to 5 that SetUnit is given elsewhere for real
        // units.
        vekUnits::SetUnit(0);
        vekUnits::SetUnit(6);
        Assert(1010, vekUnits::GetLengthUnit() == length && vekUnits::GetAngleUnit() == angle,
               "SetUnit(0) and SetUnit(6) should change nothing");
        vekUnits::SetUnit(1);
        Assert(1011, vekUnits::GetLengthUnit() == 1 && vekUnits::GetAngleUnit() == angle,
               "SetUnit(1) should change only the length unit");

        vekUnits::SetUnit(7);
        vekUnits::SetUnit(5);
        // SetLengthUnit takes the number as it is, without the range check seen for SetUnit, so
        // the conversion has to cope with unknown units.
        vekUnits::SetLengthUnit(7);
        Assert(1012, vekUnits::ToDisplayAngle(2) == 2 && vekUnits::ToMM(1) == 25.4,
               "Radians display unchanged; a stored length unit 7 converts as inches");

        const int lengthDecimals = vekUnits::GetLengthDecimals();
        const int angleDecimals = vekUnits::GetAngleDecimals();
        vekUnits::SetLengthDecimals(9);
        Assert(1013, vekUnits::GetLengthDecimals() == 7, "SetLengthDecimals(9) should store 7");
        vekUnits::SetLengthDecimals(2);
        vekUnits::SetAngleDecimals(1);
        vekString text("L=");
        // The flag picks the setting: false uses the length decimals, 2, and gives 1.23; true uses
        // the angle decimals, 1, and gives 1.2.
        vekUnits::AppendNumber(text, 1.2345, false);
        text += " A=";
        vekUnits::AppendNumber(text, 1.2345, true);
        AssertText(1014, text, "L=1.23 A=1.2", "AppendNumber should use the length and angle decimals");
        vekUnits::SetLengthDecimals(lengthDecimals);
        vekUnits::SetAngleDecimals(angleDecimals);

        // The checks above left length unit 7 and radians. These two calls set inches and
        // degrees-minutes-seconds again, the units in force when this method began.
        vekUnits::SetLengthUnit(2);
        vekUnits::SetUnit(4);
    }
};

VEK_REGISTER_UTEST(vekUnitsUTest);
