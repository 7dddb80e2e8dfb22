// Comparator states: the text follows every value set (0 included); texts are recognised
// keeping the caller's spelling; "Invalid" and unknown texts give Invalid.

#include "vekComparatorState.h"
#include "vekUTest.h"

namespace
{
// A value with its expected text; each row carries its own two check numbers, so rows can be moved
// without renumbering the others.
struct ComparatorStateValueRow
{
    int value;
    int valueCheck;
    const char* text;
    int textCheck;
};

// The rows run on one state object that starts at 3, so each text must replace the one before. 42
// is no known state: it stays the value, while its text becomes "Invalid".
const ComparatorStateValueRow kValues[] = {{4, 5, "Measure", 6}, {1, 7, "Inactive", 8}, {0, 9, "Invalid", 10},
                            {2, 11, "Master", 12}, {5, 15, "Reset", 16}, {42, 17, "Invalid", 18}};

// A text to recognise, the value expected from it and the text expected back.
struct ComparatorStateTextRow
{
    const char* given;
    int value;
    const char* kept;
};

// "Idle" is no state name, so it gives 0 and its own spelling is dropped for "Invalid"; a
// recognised name such as "MASTER" keeps its capitals.
const ComparatorStateTextRow kComparatorStateTexts[] = {{"measure", 4, "measure"}, {"MASTER", 2, "MASTER"}, {"Reset", 5, "Reset"},
                          {"calibrate", 3, "calibrate"}, {"Inactive", 1, "Inactive"}, {"Invalid", 0, "Invalid"},
                          {"Idle", 0, "Invalid"}};
} // namespace

class vekComparatorStateUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekComparatorState state(3);
        Assert(1, state == 3, "Type Mismatch");
        AssertText(2, state.GetText(), "Calibrate", "Wrong String Made");
        for (const ComparatorStateValueRow& row : kValues)
        {
            // The text is not touched here: SetValue alone must bring it up to date.
            state.SetValue(row.value);
            vekString message;
            message.Format("Type Mismatch after setting %d", row.value);
            Assert(row.valueCheck, state == row.value, message);
            message.Format("Wrong String Made for %d", row.value);
            AssertText(row.textCheck, state.GetText(), row.text, message);
        }

        // Starts well above the table's own numbers, which end at 18; seven rows of two checks
        // take 100 to 113.
        int check = 100;
        for (const ComparatorStateTextRow& row : kComparatorStateTexts)
        {
            // Built anew for each row, so that an unknown text cannot be covered by the result of
            // the row before.
            vekComparatorState fromText;
            fromText.SetFromText(row.given);
            vekString message;
            message.Format("The text \"%s\" should give the state %d", row.given, row.value);
            Assert(check++, fromText.GetValue() == row.value, message);
            message.Format("The text \"%s\" should be kept as \"%s\"", row.given, row.kept);
            AssertText(check++, fromText.GetText(), row.kept, message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekComparatorStateUTest);
