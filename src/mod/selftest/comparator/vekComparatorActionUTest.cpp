// Comparator actions: every action value gives its own text, the text follows every value
// that is assigned (0 and 1 included), and texts are recognised in the set order keeping
// the caller's spelling.

#include "vekComparatorAction.h"
#include "vekUTest.h"

namespace
{
// One value to assign and the text it must give; the rows are applied in turn to the same action
// object.
struct ValueRow
{
    int value;
    const char* text;
};

// Since one object takes all the rows, 0 follows 3 and 1 follows 4: a text left over from the
// value before would show. 99 is no known action: it is kept as the value, but its text is
// "Invalid".
const ValueRow kAssigned[] = {{0, "Invalid"}, {4, "Load"}, {1, "No Action"}, {5, "Quit"},
                              {6, "Reset"},   {2, "Start"}, {7, "Align"},    {99, "Invalid"}};

// A text to recognise, the value it must give and the text that must be read back afterwards.
struct TextRow
{
    const char* given;
    int value;
    const char* kept;
};

// Letter case does not matter for recognition, so "END" gives 3 and stays "END". "No Action" is
// the text of value 1 but is not accepted as input: it gives 0, as do unknown and empty texts.
const TextRow kTexts[] = {
    {"start", 2, "start"}, {"END", 3, "END"},        {"Load", 4, "Load"},       {"quit", 5, "quit"},
    {"Reset", 6, "Reset"}, {"align", 7, "align"},    {"No Action", 0, "Invalid"}, {"Stop", 0, "Invalid"},
    {"", 0, "Invalid"},
};
} // namespace

class vekComparatorActionUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekComparatorAction action(3);
        Assert(1, action == 3, "Type Mismatch");
        AssertText(2, action.GetText(), "End", "Wrong String Made");

        // Two checks a row: the eight values take 3 to 18, the nine texts 19 to 36, and the
        // comparison of actions 37.
        int check = 3;
        for (const ValueRow& row : kAssigned)
        {
            action = row.value;
            vekString message;
            message.Format("Type Mismatch after assigning %d", row.value);
            Assert(check++, action == row.value, message);
            message.Format("Wrong String Made for %d", row.value);
            AssertText(check++, action.GetText(), row.text, message);
        }

        for (const TextRow& row : kTexts)
        {
            // A new object for each row, so a text kept from an earlier row cannot pass for this
            // one's.
            vekComparatorAction fromText;
            fromText.SetFromText(row.given);
            vekString message;
            message.Format("The text \"%s\" should give the action %d", row.given, row.value);
            Assert(check++, fromText.GetValue() == row.value, message);
            message.Format("The text \"%s\" should be kept as \"%s\"", row.given, row.kept);
            AssertText(check++, fromText.GetText(), row.kept, message);
        }

        Assert(check++, vekComparatorAction(2) == vekComparatorAction(2) && vekComparatorAction(2) != vekComparatorAction(3),
               "Actions should compare by their values");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekComparatorActionUTest);
