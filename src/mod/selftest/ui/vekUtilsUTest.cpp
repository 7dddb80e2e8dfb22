// A number given as text rounded to a number of decimals.

#include "vekUTest.h"
#include "vekWndUtils.h"

#include <cmath>

// Rounds one text, 3.14159265, to five different precisions and compares each result with the
// expected number.
class vekUtilsUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            int precision;
            double expected;
            const char* message;
        };
        const Row rows[] = {
            {1, 3.1, "Wrong to precision 1"},   {2, 3.14, "Wrong to precision 2"},
            {3, 3.142, "Wrong to precision 3"}, {4, 3.1416, "Wrong to precision 4"},
            {8, 3.14159265, "Wrong to precision 8"},
        };
        int check = 1;
        for (const Row& row : rows) {
            double value = 0.0;
            // The value is reset to 0.0 for each row, so a result left unset fails the check.
            RoundToPrecision(value, vekString("3.14159265"), row.precision);
            vekString message;
            message.Format("%s: %.10f, expected %.10f", row.message, value, row.expected);
            // The tolerance absorbs binary rounding but is smaller than one step of the eighth
            // decimal, 1e-8.
            Assert(check++, std::fabs(value - row.expected) <= 1e-9, message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekUtilsUTest);
