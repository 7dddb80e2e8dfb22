// The shortest text of a double: each reads back as exactly the double written, sign of
// zero included, and is no longer than it must be.

#include "vekDoubleText.h"
#include "vekUTest.h"

#include <cmath>

// Formats each double of a table, compares the text with the expected shortest form, then parses
// it and requires the same double back. The first check catches surplus digits, the second lost
// ones.
class vekDoubleTextTest : public vekUTest
{
public:
    bool Run() override
    {
        // 3.3333333333333335 needs 17 digits, one third only 16. 5e-324 and
        // 1.7976931348623157e+308 are the smallest and largest positive finite doubles.
        const struct
        {
            double value;
            const char* text;
        } rows[] = {
            {3.3333333333333335, "3.3333333333333335"}, {123.456789012345, "123.456789012345"},
            {4e-9, "4e-09"}, {-1e-9, "-1e-09"}, {6.0000000049, "6.0000000049"}, {0.1, "0.1"},
            {10.0, "10"}, {0.0, "0"}, {-0.0, "-0"}, {1e300, "1e+300"}, {5e-324, "5e-324"},
            {1.7976931348623157e308, "1.7976931348623157e+308"}, {-2.5, "-2.5"}, {1.0 / 3.0, "0.3333333333333333"},
        };
        int check = 1;
        for (const auto& row : rows)
        {
            const vekString text = vekDoubleText::Shortest(row.value);
            AssertText(check++, text, row.text, "The shortest text of the double");
            double back = 0.0;
            const bool read = text.GetAsDouble(back);
            vekString message;
            message.Format("\"%s\" reads back as %.17g, written was %.17g", text.GetString(), back, row.value);
            // -0.0 == 0.0 is true, so only signbit notices a lost minus.
            Assert(check++, read && back == row.value && std::signbit(back) == std::signbit(row.value), message);
        }
        double back = 0.0;
        // NaN equals nothing, itself included, so it cannot be a table row.
        Assert(check++, vekDoubleText::Shortest(std::nan("")).GetAsDouble(back) && std::isnan(back),
               "NaN is written so that it reads back as NaN");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDoubleTextTest);
