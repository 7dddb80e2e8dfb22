// The I++ coordinate-system names, and "ZXZr" Euler angles written into a coordinate
// system and read back in the I++ order, each within [0, 360].

#include "vekCoordinateSystem.h"
#include "vekIPPCoordinateSystem.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cmath>

class vekIPPCoordinateSystemUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckNames();
        CheckAngles();
        return HasPassed();
    }

private:
    // Two functions are checked: IsIPPCsy with the exact names and IsCsyName with altered ones.
    // The expected flag in a row is compared with the result, so a false row passes when the name
    // is refused.
    void CheckNames()
    {
        struct Row
        {
            const char* name;
            bool expected;
            const char* message;
        };
        const Row rows[] = {
            {"MachineCsy", true, "MachineCsy should be seen as an I++ Csy"},
            {"PartCsy", true, "PartCsy should be seen as an I++ Csy"},
            {"JogMoveCsy", true, "JogMoveCsy should be seen as an I++ Csy"},
            {"JogDisplayCsy", true, "JogDisplayCsy should be seen as an I++ Csy"},
            {"ToolOffsetCsy", true, "ToolOffsetCsy should be seen as an I++ Csy"},
            {"MultipleArmCsy", true, "MultipleArmCsy should be seen as an I++ Csy"},
            {"MyCsy", false, "MyCsy not should be seen as an I++ Csy"},
            {"", false, "Function should handle empty strings and return false"},
        };
        // The eight rows take the numbers 1 to 8 and CheckAngles goes on with 9, so a row added
        // here would share a number with an angle check.
        int check = 1;
        for (const Row& row : rows)
            Assert(check++, vekIPPCoordinateSystem::IsIPPCsy(vekString(row.name)) == row.expected, row.message);

        const Row more[] = {
            {"partcsy", true, "partcsy should be an I++ Csy: names are compared ignoring case"},
            {"PARTCSY", true, "PARTCSY should be an I++ Csy: names are compared ignoring case"},
            {"PartCsy2", false, "PartCsy2 has a character more and is no I++ Csy"},
            {" PartCsy", false, "\" PartCsy\" has a blank more and is no I++ Csy"},
            {"Part", false, "Part is only the start of a name and no I++ Csy"},
        };
        // The second table starts at 20 and its five rows end at 24, below the 30 where
        // CheckAngles continues.
        check = 20;
        for (const Row& row : more)
            Assert(check++, vekIPPCoordinateSystem::IsCsyName(vekString(row.name)) == row.expected, row.message);
    }

    void CheckAngles()
    {
        // This one system is written, compared with a second one and then written again, so the
        // matrix comparison must come before the angles 45, -90, -170 replace 1, 2, 3.
        vekCoordinateSystem csy(vekString("MultipleArmCsy"));
        vekIPPCoordinateSystem::SetEulerAngles(csy, 1.0, 2.0, 3.0);
        double first = 0.0;
        double second = 0.0;
        double third = 0.0;
        vekIPPCoordinateSystem::GetEulerAngles(csy, &first, &second, &third, false);
        // Angles that went into the system and came out again are compared within 1e-9 and not for
        // equal bits, since floating-point arithmetic may change the last digits.
        Assert(9, std::fabs(1.0 - first) <= 1e-9, "Returned Theta differs from expected Theta");
        Assert(10, std::fabs(2.0 - second) <= 1e-9, "Returned Psi differs from expected Psi");
        Assert(11, std::fabs(3.0 - third) <= 1e-9, "Returned Phi differs from expected Phi");

        // The I++ order swaps the first two angles of the geometry's "ZXZr" order.
        vekCoordinateSystem direct;
        // The same rotation is set directly in the geometry's order, with 2 and 1 changing places
        // and 3 staying last. Equal matrices show that the swap happens on writing, which a round
        // trip alone could not: a swap missing both ways would still return 1, 2, 3.
        direct.SetEulerAngles(2.0, 1.0, 3.0, vekString("ZXZr"));
        Assert(30, direct.GetMatrix() == csy.GetMatrix(),
               "I++ angles (1, 2, 3) should be the geometry's ZXZr angles (2, 1, 3)");

        // A negative turn comes back within [0, 360]: the geometry reads (-90, 45, -170).
        vekIPPCoordinateSystem::SetEulerAngles(csy, 45.0, -90.0, -170.0);
        // A full turn is added to each negative angle: -90 + 360 = 270 and -170 + 360 = 190, while
        // 45 is already in range and stays.
        vekIPPCoordinateSystem::GetEulerAngles(csy, &first, &second, &third, false);
        vekString message;
        message.Format("Angles 45, -90, -170 should read back as 45, 270, 190; read %.9f, %.9f, %.9f", first, second, third);
        Assert(31, std::fabs(first - 45.0) <= 1e-9 && std::fabs(second - 270.0) <= 1e-9 && std::fabs(third - 190.0) <= 1e-9,
               message);

        // Without all three outputs nothing is read.
        first = second = -1.0;
        vekIPPCoordinateSystem::GetEulerAngles(csy, &first, &second, nullptr, false);
        Assert(32, first == -1.0 && second == -1.0, "Angles were read although an output was missing");
    }
};

VEK_REGISTER_UTEST(vekIPPCoordinateSystemUTest);
