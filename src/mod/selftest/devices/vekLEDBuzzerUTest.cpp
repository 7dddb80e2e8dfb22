// The buzzer settings of a signal light: defaults, every value of each range kept, and
// values just outside each range refused with the stored value kept.

#include "vekLEDBuzzer.h"
#include "vekUTest.h"

namespace
{
// Pointers to the setter and getter let the same two loops serve all four settings.
struct RangeRow
{
    const char* name;
    bool (vekLEDBuzzer::*set)(int);
    int (vekLEDBuzzer::*get)() const;
    int low;
    int high;
    int loopStart;   // the first value of the kept-values loop
    const char* message;
};

// clang-format off
const RangeRow kRanges[] = {
    {"frequency", &vekLEDBuzzer::SetFrequency, &vekLEDBuzzer::GetFrequency, 1, 30,  1, "Wrong frequency (loop)"},
    {"repeat",    &vekLEDBuzzer::SetRepeat,    &vekLEDBuzzer::GetRepeat,    0, 100, 1, "Wrong repeat (loop)"},
    {"on time",   &vekLEDBuzzer::SetOnTime,    &vekLEDBuzzer::GetOnTime,    1, 255, 1, "Wrong ontime (loop)"},
    {"off time",  &vekLEDBuzzer::SetOffTime,   &vekLEDBuzzer::GetOffTime,   1, 255, 1, "Wrong offtime (loop)"},
};
// clang-format on
} // namespace

// Runs the defaults first, on an untouched buzzer, then the values in range, then those outside;
// one buzzer is used throughout.
class vekLEDBuzzerUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekLEDBuzzer buzzer;
        Assert(1, buzzer.GetFrequency() == 2, "Wrong default frequency");
        Assert(2, buzzer.GetRepeat() == 1, "Wrong default repeat");
        Assert(3, buzzer.GetOnTime() == 10, "Wrong default ontime");
        Assert(4, buzzer.GetOffTime() == 10, "Wrong default offtime");
        // The loop below makes 30 + 100 + 255 + 255 = 640 checks, numbers 5 to 644, so the range
        // checks take 645 to 648. A changed range moves the later numbers.
        int check = 5;
        for (const RangeRow& row : kRanges) {
            for (int value = row.loopStart; value <= row.high; ++value) {
                (buzzer.*row.set)(value);
                Assert(check++, (buzzer.*row.get)() == value, row.message);
            }
        }
        for (const RangeRow& row : kRanges) {
            // This is the top of the range, left by the loop above, for example 30 for the
            // frequency.
            const int kept = (buzzer.*row.get)();
            // Each refused value raises one assert: for the frequency, 0 and 31.
            SetExpectedAsserts(2);
            const bool belowTaken = (buzzer.*row.set)(row.low - 1);
            const bool aboveTaken = (buzzer.*row.set)(row.high + 1);
            // Uses the same number as the check below it, which then moves the count on.
            CheckExpectedAsserts(check);
            const vekString message = vekString("the buzzer's ") + row.name + " took a value out of range";
            Assert(check++, !belowTaken && !aboveTaken && (buzzer.*row.get)() == kept, message.GetString());
        }
        return HasPassed();
    }
};

// Registration is the only use of the class here.
VEK_REGISTER_UTEST(vekLEDBuzzerUTest);
