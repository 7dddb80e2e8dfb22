// Node data: label, edit texts, typed values, data mask, image index, user data, the value
// and edit patterns, the events each change sends, and the default images of node types.

#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekPattern.h"
#include "vekTreeData.h"
#include "vekUTest.h"

#include <string>
#include <vector>

namespace
{
// What the tree's callback received.
struct Event
{
    int code;
    // Held as a string of its own, so the text can still be compared after the callback has
    // returned.
    std::string text;
    void* data;
    void* object;
};
// Filled by RecordEvent and read by RunEvents, which clears it before each step.
std::vector<Event> s_events;

int32_t RecordEvent(vekCallbackInfo& info)
{
    s_events.push_back(Event{info.GetId(), info.GetText().GetString(), info.GetData(), info.GetObject()});
    // Differs from the 0 that FireEvent answers without a callback, so check 45 can tell that the
    // callback's answer is passed on.
    return 7;
}

int IntOf(const vekTreeData& data)
{
    // No check expects this value, so a GetInt that writes nothing makes the check fail.
    int value = -12345;
    data.GetInt(value);
    return value;
}
} // namespace

class vekTreeDataUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The callback is shared by all node data. It is switched off for the tests that do not
        // look at events and put back at the end.
        const vekTreeEventCallback previous = vekTreeData::SetCallback(nullptr, nullptr);
        RunTable();
        RunEvents();
        RunPatterns();
        RunImages();
        vekTreeData::SetCallback(previous, nullptr);
        return HasPassed();
    }

private:
    void RunTable()
    {
        vekTreeData a("My Label", vekDBTYPE_UNKNOWN);
        // 96 is 32 + 64: SetDataMaskBits takes several bits at once and switches them together.
        a.SetDataMaskBits(96, true);
        AssertText(1, a.GetLabel(), "My Label", "Label not correctly set");
        a.SetLabel("New Label");
        AssertText(2, a.GetLabel(), "New Label", "Label not correctly changed");
        a.SetFromText("Newer Label");
        AssertText(3, a.GetText(), "Newer Label", "Label not correctly changed");
        // Bit 8 makes the value an integer, so the edits below are read as a label, an equals sign
        // and a number.
        a.SetDataMaskBits(8, true);
        a.SetDataMaskBits(32, true);
        a.SetDataMaskBits(64, true);
        a.SetLabel("y");
        a.SetInt(5);
        AddNote("Expecting 1 invalid value and 3 invalid label boxes-<br><font size=1>");
        a.SetFromText(" ");
        AssertText(4, a.GetLabel(), "y", "Allowed invalid label change");
        a.SetDataMaskBits(32, false);
        a.SetFromText("x=5");
        AssertText(5, a.GetLabel(), "y", "Allowed invalid label change");
        a.SetDataMaskBits(32, true);
        // The label part names the label the node already has, so the edit only changes the value,
        // from 5 to 6.
        a.SetFromText("y=6");
        AssertText(6, a.GetLabel(), "y", "Disallowed valid change");
        Assert(7, IntOf(a) == 6, "Value not correctly updated");
        // The label part is compared without regard to case: "Y=4" is accepted and sets the value,
        // but the stored label stays "y".
        a.SetFromText("Y=4");
        Assert(8, IntOf(a) == 4, "Value not correctly updated");
        Assert(9, a.GetLabel().CompareWithCase("y"), "Should not make case changes");
        a.SetFromText("y=wrong");
        Assert(10, IntOf(a) == 4, "Allowed invalid value change");
        // Rejected although 7.0 is a whole number, because the integer pattern has no place for a
        // decimal point. The value stays 4.
        a.SetFromText("y=7.0");
        Assert(11, IntOf(a) == 4, "Allowed invalid value change");

        vekTreeData b("d", vekDBTYPE_UNKNOWN);
        // Bit 2 makes the value a double.
        b.SetDataMaskBits(2, true);
        b.SetDataMaskBits(32, true);
        b.SetDataMaskBits(64, true);
        b.SetLabel("d");
        b.SetDouble(5.03);
        Assert(33, b.GetValue().CompareWithCase("5.030000"), vekString("SetDouble should keep six decimals, was ") + b.GetValue());
        b.SetFromText("d=4");
        // The value is held as a double here, and GetInt still reads the whole number 4 from it.
        Assert(12, IntOf(b) == 4, "Value not correctly updated");
        // Unlike the bad integer edits above, this bad double edit is expected to raise one
        // assert.
        SetExpectedAsserts(1);
        b.SetFromText("d=true");
        Assert(13, IntOf(b) == 4, "Value incorrectly changed");
        CheckExpectedAsserts(13);

        // SetDataMask replaces the whole mask, while SetDataMaskBits changes just the given bits.
        // 21 is 16 + 4 + 1, so clearing 16 leaves 5, and clearing it a second time must not switch
        // it on again.
        a.SetDataMask(0);
        Assert(14, a.GetDataMask() == 0, "DataMask not correctly set");
        a.SetDataMaskBits(21, true);
        Assert(15, a.GetDataMask() == 21, "DataMask not correctly changed");
        a.SetDataMaskBits(16, false);
        Assert(16, a.GetDataMask() == 5, "DataMask not correctly changed");
        a.SetDataMaskBits(16, false);
        Assert(17, a.GetDataMask() == 5, "DataMask not correctly changed");
        a.SetImageIndex(12345);
        Assert(18, a.GetImageIndex() == 12345, "Flag not correctly set");
        a.SetImageIndex(0);
        Assert(19, a.GetImageIndex() == 0, "Flag not correctly set");
        vekTreeData::SetCallback(nullptr, nullptr);
        auto wibble = std::make_unique<vekString>("wibble");
        a.SetUserData(wibble.get());
        Assert(20, a.GetUserData() == wibble.get(), "User Data not correctly set");
        // The node data holds a bare pointer and does not own the string. The test frees the
        // string itself and then clears the pointer, so the node is not left with a dangling
        // address.
        wibble.reset();
        a.SetUserData(nullptr);
        a.SetDataMask(8);
        // The label's character class stands twice, once plain and once starred, so at least one
        // character must come before the equals sign. The value part may be empty, or hold digits
        // and signs up to the end of the text.
        const char* intEdit = "^\\([^!-&(-,:-@\\[-`{-~][^!-&(-,:-@\\[-`{-~]*=\\)[-+0-9]*$";
        Assert(21, a.GetEditPattern().GetPattern().CompareWithCase(intEdit), "Didn't return expected pattern");
        a.SetDataMask(0);
        Assert(22, a.GetEditPattern().GetPattern().CompareWithCase("^.*$"), "Didn't return expected pattern");
        // The mask was 0 before this call. The typed setters choose the type themselves, so bit 1
        // must now be set without a call to SetDataMask.
        a.SetBool(true);
        bool flag = false;
        a.GetBool(flag);
        Assert(23, flag, "Boolean value not correctly set");
        AssertText(24, a.GetValue(), "true", "Boolean value not correctly returned through string");
        Assert(25, (a.GetDataMask() & 1) != 0, "DataMask not set to boolean");
        a.SetValue("wibble");
        AssertText(26, a.GetValue(), "wibble", "String value not correctly set");
        Assert(27, (a.GetDataMask() & 4) != 0, "DataMask not set to string");
        // Values are compared with regard to case, so a change of case alone counts as a new
        // value. Edit labels are treated the other way round.
        a.SetValue("Wibble");
        Assert(28, a.GetValue().CompareWithCase("Wibble"), "Case change to string value not effective");
        // Each setter switches the node to its own type, and the value pattern follows the type
        // now in force.
        a.SetInt(1);
        Assert(29, vekString(a.GetValuePattern()).CompareWithCase("^[-+0-9]*$"), "Expected int type validation pattern");
        a.SetBool(true);
        Assert(30, vekString(a.GetValuePattern()).CompareWithCase("^[trueTRUEfalsFALS01]*$"),
               "Expected bool type validation pattern");
        a.SetDouble(10.0);
        Assert(31, vekString(a.GetValuePattern()).CompareWithCase("^[-+0-9\\.,Ee]*$"),
               "Expected double type validation pattern");
        a.SetValue("MyString");
        Assert(32, vekString(a.GetValuePattern()).CompareWithCase(".*$"), "Expected string type validation pattern");
        // 15 is 1 + 2 + 4 + 8, the boolean, double, string and integer bits together. Without a
        // type the pattern is "^.*$", which differs from the ".*$" of a string.
        a.SetDataMaskBits(15, false);
        Assert(32, vekString(a.GetValuePattern()).CompareWithCase("^.*$"), "Expected any type validation pattern");
        AddNote("</font>");
    }

    // Which events each change sends, with what text and data.
    void RunEvents()
    {
        // Only the address matters: it is given along with the callback and must come back as the
        // object of each event.
        int context = 0;
        vekTreeData::SetCallback(RecordEvent, &context);
        vekTreeData data("Lbl", vekDBTYPE_UNKNOWN);
        int user = 0;
        data.SetUserData(&user);
        // One change to the node and the event it should send. The text is the node's label for an
        // accepted change and the reason for a rejected one.
        struct Step
        {
            const char* what;
            void (*apply)(vekTreeData&);
            int code; // 0: no event
            const char* text;
        };
        // The steps work on one node in turn, so their order matters: "x again" sends nothing
        // because x was just set, and "maybe" is a bad value because SetBool came before it. A
        // slash in a label is stored as a backslash. A double that differs by 0.000001 counts as
        // unchanged, while SetDataMask sends its event even when the mask stays the same.
        const Step steps[] = {
            {"SetLabel a/b", [](vekTreeData& d) { d.SetLabel("a/b"); }, vekTREE_LABEL, "a\\b"},
            {"SetValue x", [](vekTreeData& d) { d.SetValue("x"); }, vekTREE_VALUE_TEXT, "a\\b"},
            {"SetValue x again", [](vekTreeData& d) { d.SetValue("x"); }, 0, nullptr},
            {"SetValue X", [](vekTreeData& d) { d.SetValue("X"); }, vekTREE_VALUE_TEXT, "a\\b"},
            {"SetDouble 2.5", [](vekTreeData& d) { d.SetDouble(2.5); }, vekTREE_VALUE_TEXT, "a\\b"},
            {"SetDouble 2.500001", [](vekTreeData& d) { d.SetDouble(2.500001); }, 0, nullptr},
            {"SetInt 3", [](vekTreeData& d) { d.SetInt(3); }, vekTREE_TYPED_VALUE, "a\\b"},
            {"SetInt 3 again", [](vekTreeData& d) { d.SetInt(3); }, 0, nullptr},
            {"SetBool true", [](vekTreeData& d) { d.SetBool(true); }, vekTREE_TYPED_VALUE, "a\\b"},
            {"SetBool true again", [](vekTreeData& d) { d.SetBool(true); }, 0, nullptr},
            {"SetImageIndex 4", [](vekTreeData& d) { d.SetImageIndex(4); }, vekTREE_IMAGE, "a\\b"},
            {"SetImageIndex 4 again", [](vekTreeData& d) { d.SetImageIndex(4); }, 0, nullptr},
            {"SetDataMask", [](vekTreeData& d) { d.SetDataMask(d.GetDataMask()); }, vekTREE_DATA_MASK, "a\\b"},
            {"blank edit", [](vekTreeData& d) { d.SetFromText("=1"); }, vekTREE_REJECTED_EDIT, "Invalid label change"},
            {"edit without value", [](vekTreeData& d) { d.SetFromText("a= "); }, vekTREE_REJECTED_EDIT, "No value given"},
            {"bad boolean", [](vekTreeData& d) { d.SetFromText("a=maybe"); }, vekTREE_REJECTED_EDIT,
             "Invalid value change"},
            {"blank value text", [](vekTreeData& d) { d.SetValueFromText("  "); }, vekTREE_REJECTED_EDIT,
             "No value given"},
        };
        for (const Step& step : steps)
        {
            // Drops what earlier steps and the node's setup have sent, so the events counted
            // belong to this step alone.
            s_events.clear();
            step.apply(data);
            vekString message;
            if (step.code == 0)
            {
                message.Format("%s should send no event, sent %d", step.what, s_events.empty() ? 0 : s_events[0].code);
                Assert(40, s_events.empty(), message);
                continue;
            }
            // Guards the access to the first event here and in the checks below, as a failing step
            // may have sent none.
            const bool one = s_events.size() == 1;
            message.Format("%s should send %d \"%s\", sent %d events, first %d \"%s\"", step.what, step.code, step.text,
                           static_cast<int>(s_events.size()), one ? s_events[0].code : 0,
                           one ? s_events[0].text.c_str() : "");
            // The object must be the context's address, which shows that the pointer given to
            // SetCallback reaches the callback unchanged.
            Assert(41, one && s_events[0].code == step.code && s_events[0].text == step.text &&
                           s_events[0].object == &context,
                   message);
            if (one && step.code == vekTREE_REJECTED_EDIT)
                Assert(42, s_events[0].data == nullptr, vekString("A rejected edit carries no data: ") + step.what);
            else if (one)
                Assert(43, s_events[0].data == &user, vekString("An event should carry the user data: ") + step.what);
        }
        // After the four rejected edits the node must still hold what the last accepted steps gave
        // it, the label a\b and the value true.
        Assert(44, data.GetLabel().CompareWithCase("a\\b") && data.GetValue().CompareWithCase("true"),
               "Rejected edits changed the node");
        s_events.clear();
        Assert(45, data.FireEvent(99, nullptr) == 7, "FireEvent should answer what the callback answers");
        vekTreeData::SetCallback(nullptr, nullptr);
        // The one event still in the list is the 99 sent while the callback was set. The second 99
        // must add nothing and answer 0.
        Assert(46, data.FireEvent(99, nullptr) == 0 && s_events.size() == 1, "Without a callback events are dropped");

        vekTreeData number("Diameter:mm", vekDBTYPE_UNKNOWN);
        number.SetDouble(3.5);
        Assert(47, number.GetText().CompareWithCase("Diameter:mm=3.500000"),
               vekString("The text of a label with a unit, was ") + number.GetText());
        // Starts away from 0, so the check shows that GetDouble writes 0 even when it answers
        // false.
        double value = 1.0;
        vekTreeData empty("e", vekDBTYPE_UNKNOWN);
        Assert(48, !empty.GetDouble(value) && value == 0.0, "An empty value reads as no double and 0");
    }

    // The value texts each type accepts and how they are normalised.
    void RunPatterns()
    {
        struct Row
        {
            uint32_t type;
            const char* text;
            const char* normalised; // null: rejected
        };
        // Accepted doubles get eight decimals here, so "-1.5e2" becomes "-150.00000000", while
        // SetDouble writes six. An integer loses the blanks on both sides, a string only the
        // leading ones, and a string of blanks alone is rejected. With no type set even plain text
        // is rejected.
        const Row rows[] = {
            {vekTREEDATA_INT, " 42 ", "42"},      {vekTREEDATA_INT, "-7", "-7"},
            {vekTREEDATA_INT, "7.0", nullptr},    {vekTREEDATA_INT, "x", nullptr},
            {vekTREEDATA_DOUBLE, "4", "4.00000000"}, {vekTREEDATA_DOUBLE, "-1.5e2", "-150.00000000"},
            {vekTREEDATA_DOUBLE, "true", nullptr}, {vekTREEDATA_BOOL, "TRUE", "true"},
            {vekTREEDATA_BOOL, "0", "false"},     {vekTREEDATA_BOOL, "maybe", nullptr},
            {vekTREEDATA_STRING, "  text ", "text "}, {vekTREEDATA_STRING, "   ", nullptr},
            {0, "anything", nullptr},
        };
        vekTreeData data("v", vekDBTYPE_UNKNOWN);
        for (const Row& row : rows)
        {
            data.SetDataMask(row.type);
            vekString text(row.text);
            // ValidateValue rewrites the text it is given, so each row works on a fresh copy and
            // an accepted row is checked for both the answer and the new text.
            const bool ok = data.ValidateValue(text);
            vekString message;
            message.Format("Type %u, text \"%s\": expected %s, got %s \"%s\"", row.type, row.text,
                           row.normalised ? row.normalised : "rejection", ok ? "accepted" : "rejected", text.GetString());
            Assert(50, row.normalised ? ok && text.CompareWithCase(row.normalised) : !ok, message);
        }
        struct EditRow
        {
            const char* text;
            bool matches;
        };
        // Letters, digits, blanks, apostrophes, hyphens, dots and slashes may stand in a label.
        // The underscore and bracket fall in the excluded range from [ to the backquote, and the
        // colon in the one from : to @. "a=5x" fails because the number must reach the end of the
        // text.
        const EditRow edits[] = {
            {"My label-1.x/y'z=5", true}, {"a_b=5", false}, {"a[b=5", false}, {"a:b=5", false},
            {"=5", false},                {"a=5x", false},  {"a=-12", true},
        };
        data.SetDataMask(vekTREEDATA_INT);
        for (const EditRow& row : edits)
        {
            vekPattern pattern(data.GetEditPattern());
            Assert(51, pattern.Match(row.text) == row.matches,
                   vekString("Integer edit pattern on \"") + row.text + (row.matches ? "\" should match" : "\" should not match"));
        }
    }

    void RunImages()
    {
        struct Row
        {
            vekMask type;
            int image;
        };
        // A type may combine several bits: the calibration sphere still gets its image 12 with the
        // part and equipment bits beside it, while arc with line gets 0. An unknown type and an
        // empty mask also give 0.
        const Row rows[] = {
            {vekDBTYPE_POINTSET, 52},
            {vekDBTYPE_SPHERE, 8},
            {vekDBTYPE_PROBE | vekDBTYPE_ARC, 96},  // shared bit with Probe
            {vekDBTYPE_ARC | vekDBTYPE_LINE, 0},     // equal rows only
            {vekDBTYPE_IPPTIP, 104},
            {vekDBTYPE_CALIBRATIONPART | vekDBTYPE_EQUIPMENT | vekDBTYPE_CALIBRATIONSPHERE, 12},
            {vekDBTYPE_MGRLINK, 100},
            {vekDBTYPE_UNKNOWN, 0},
            {vekMask(), 0},
        };
        // Masks are not printed, so the message names a failing row by its position, counted from
        // 0.
        int i = 0;
        for (const Row& row : rows)
        {
            const int image = vekTreeData::GetImageForType(row.type);
            vekString message;
            message.Format("Image of type row %d should be %d, was %d", i++, row.image, image);
            Assert(60, image == row.image, message);
        }
        // No image is set by hand here, so 116 can only come from the constructor looking up the
        // cone type.
        vekTreeData node("n", vekDBTYPE_CONE);
        Assert(61, node.GetImageIndex() == 116, "A new node data takes its type's image");
    }
};

VEK_REGISTER_UTEST(vekTreeDataUTest);
