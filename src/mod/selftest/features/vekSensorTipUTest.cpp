// Sensor tips: defaults of both constructors, the disc flag and depth kept apart, Copy and
// Equals field by field, and a collection that keeps every field and the name of each tip
// when adding, when growing past 32 tips and when assigned.

#include "vekColor.h"
#include "vekFeaturesUTestTools.h"
#include "vekSensorTip.h"
#include "vekSensorTipCO.h"
#include "vekSensorTipIT.h"
#include "vekSensorTipWriter.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUTest.h"

#include <functional>
#include <vector>

using namespace vekFeaturesUTestTools;

namespace {

// A tip whose every field differs from a default tip's, numbered by n.
vekSensorTip MakeTip(int n)
{
    // Calling this again with the same n gives an equal tip, so tests rebuild the expected tip
    // instead of keeping one. For n = 3 the position is (3, 6, -3), the radius 3.5, the length 43,
    // the disc depth 0.75 and the name Tip3A.
    vekSensorTip tip(vekVPoint(vekCoordinate(n, 2.0 * n, -n), vekVector(0, 0, 1)), 0.5 + n);
    tip.SetSecondaryVector(vekVector(1, 0, 0));
    tip.SetLength(40.0 + n);
    tip.SetConnector();
    tip.SetDisc(true);
    tip.SetDiscDepth(0.25 * n);
    // The number is added to the lowest byte, 0x30, so up to n = 207 the other two bytes stay the
    // same and each n has its own colour.
    tip.SetColour(vekColor::ConstructRGB(0x102030u + static_cast<uint32_t>(n)));
    vekString name;
    // The closing letter ends the number, so Tip1A is not the beginning of Tip11A.
    name.Format("Tip%dA", n);
    tip.SetName(name);
    return tip;
}

// Every field, the name and the length included.
bool SameInEveryField(const vekSensorTip& a, const vekSensorTip& b)
{
    // Equals ignores the name and the length, as the rows of TestEqualsFieldByField show, so both
    // are compared here as well. The length has to match exactly, since a copy involves no
    // arithmetic.
    return a.Equals(b) && a.GetLength() == b.GetLength() && a.GetName().CompareWithCase(b.GetName());
}

} // namespace

// Check numbers go in blocks by test, with one exception: 77 belongs to TestCollectionKeepsTips,
// because 70 to 76 are used by TestCollectionCurrentIndex.
class vekSensorTipUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestDefaults();
        TestDisc();
        TestEqualsFieldByField();
        TestCopy();
        TestCollectionKeepsTips();
        TestCollectionCurrentIndex();
        TestAssignment();
        TestIterator();
        TestWriter();
        return HasPassed();
    }

private:
    void TestDefaults()
    {
        const vekSensorTip tip;
        Assert(1, tip.GetTipRadius() == 10.0, "A default tip should have tip radius 10");
        Assert(2, !tip.IsDisc() && tip.GetDiscDepth() == 0.0, "A default tip should be no disc, with depth 0");
        Assert(3, tip.GetLength() == 0.0, "A default tip's length should be 0");
        Assert(4, NearXYZ(tip.GetPosition(), 0, 0, 0) && NearIJK(tip.GetDirection(), 0, 0, 0),
               "A default tip should lie at the origin with a zero direction, was " + Text(tip.GetPosition()) + " " +
                   Text(tip.GetDirection()));
        Assert(5, !tip.IsConnector() && tip.GetColour().GetValue() == 0 && tip.GetName().IsEmpty(),
               "A default tip should be no connector's, have colour 0 and no name");

        // This constructor takes no length, so whoever needs one calls SetLength afterwards, as
        // MakeTip does.
        const vekSensorTip given(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 1, 0)), 2.5);
        Assert(6, given.GetLength() == 0.0, "A tip made from a vpoint should have length 0");
        Assert(7, given.GetTipRadius() == 2.5 && NearXYZ(given.GetPosition(), 1, 2, 3) &&
                      NearIJK(given.GetDirection(), 0, 1, 0),
               "A tip made from a vpoint should keep the vpoint and the radius");
    }

    void TestDisc()
    {
        vekSensorTip tip;
        // Tries a negative and a positive depth, so neither sign may turn the tip into a disc. The
        // second call replaces the first, which is why check 11 expects 1.0.
        tip.SetDiscDepth(-1.0);
        tip.SetDiscDepth(1.0);
        Assert(10, !tip.IsDisc(), "Setting the disc depth should not make the tip a disc");
        tip.SetDisc(true);
        Assert(11, tip.IsDisc() && tip.GetDiscDepth() == 1.0,
               "Setting the disc flag should make a disc and keep the depth 1.0");
    }

    // Each row changes one field of a copy; Equals must see exactly the compared fields.
    void TestEqualsFieldByField()
    {
        struct Row
        {
            const char* field;
            std::function<void(vekSensorTip&)> change;
            bool staysEqual;
        };
        // A change of 1e-6 must be seen in the radius and the secondary vector, while 1e-12 must
        // not, so these two are compared with a tolerance. The disc depth is compared exactly:
        // 0.75 + 1e-12 is a different double and already makes the tips differ.
        const std::vector<Row> rows = {
            {"position", [](vekSensorTip& t) { t.SetPosition(vekCoordinate(9, 9, 9)); }, false},
            {"direction", [](vekSensorTip& t) { t.SetDirection(vekVector(1, 0, 0)); }, false},
            {"tip radius by 1e-6", [](vekSensorTip& t) { t.SetTipRadius(t.GetTipRadius() + 1e-6); }, false},
            {"tip radius by 1e-12", [](vekSensorTip& t) { t.SetTipRadius(t.GetTipRadius() + 1e-12); }, true},
            {"colour", [](vekSensorTip& t) { t.SetColour(vekColor::ConstructRGB(0xFFFFFFu)); }, false},
            {"disc flag", [](vekSensorTip& t) { t.SetDisc(false); }, false},
            {"disc depth by 1e-12", [](vekSensorTip& t) { t.SetDiscDepth(t.GetDiscDepth() + 1e-12); }, false},
            {"secondary vector by 1e-6", [](vekSensorTip& t) { t.SetSecondaryVector(vekVector(1, 1e-6, 0)); }, false},
            {"secondary vector by 1e-12", [](vekSensorTip& t) { t.SetSecondaryVector(vekVector(1, 1e-12, 0)); }, true},
            {"name", [](vekSensorTip& t) { t.SetName("Other"); }, true},
            {"length", [](vekSensorTip& t) { t.SetLength(999.0); }, true},
        };
        const vekSensorTip source = MakeTip(3);
        int check = 20;
        for (const Row& row : rows)
        {
            // Starts from the unchanged source for each row, so a difference can only come from
            // the one field the row changes.
            vekSensorTip changed = source;
            row.change(changed);
            vekString message;
            message.Format("After changing the %s the tips should %s", row.field, row.staysEqual ? "stay equal" : "differ");
            // Asks both ways round, because Equals has to give the same answer whichever tip it is
            // called on.
            Assert(check++, changed.Equals(source) == row.staysEqual && source.Equals(changed) == row.staysEqual,
                   message);
        }

        // The source of the rows already has the connector flag, and SetConnector takes no value
        // to clear it with. The flag is therefore tested from a default tip.
        vekSensorTip connector;
        connector.SetConnector();
        Assert(40, !connector.Equals(vekSensorTip()), "A connector's tip should differ from a default tip");
    }

    void TestCopy()
    {
        vekSensorTip changed;
        changed.SetDisc(true);
        changed.SetDiscDepth(2.0);
        const vekSensorTip plain;
        Assert(50, !plain.Equals(changed), "A default tip and a disc tip should differ");

        const vekSensorTip source = MakeTip(5);
        vekSensorTip copy;
        // A name other than the source's Tip5A, so check 53 can tell a name left alone from one
        // copied over.
        copy.SetName("Mine");
        copy.Copy(source);
        Assert(51, copy.Equals(source), "A copied tip should equal its source");
        // Needs its own check, since Equals in check 51 would pass even with a different length.
        Assert(52, copy.GetLength() == source.GetLength(), "Copy should carry the length");
        AssertText(53, copy.GetName(), "Mine", "Copy should leave the name alone");
    }

    void TestCollectionKeepsTips()
    {
        vekSensorTipCO tips;
        Assert(60, tips.GetCount() == 0 && tips.GetMaxSize() == 0, "A new collection should be empty with room for none");
        bool indexesRight = true;
        // Add stands on the left of && so that it runs for each n. With the operands swapped, one
        // wrong index would skip the remaining adds and spoil the counts checked below.
        for (int n = 0; n < 70; ++n)
            indexesRight = tips.Add(MakeTip(n)) == n && indexesRight;
        Assert(61, indexesRight, "Add should answer the index of the new tip");
        // Room is added 32 tips at a time, at the 1st, the 33rd and the 65th tip: 32, 64, then 96,
        // which holds the 70.
        Assert(62, tips.GetCount() == 70 && tips.GetMaxSize() == 96,
               "70 tips should fill a collection grown by 32 three times");
        // Stays -1 while the tips match. The loop stops at the first bad one, so the message names
        // the lowest index that failed.
        int wrong = -1;
        for (int n = 0; n < 70 && wrong < 0; ++n)
        {
            if (!SameInEveryField(tips.GetAt(n), MakeTip(n)))
                wrong = n;
        }
        vekString message;
        message.Format("Every tip, name and length included, should survive adding and growing; tip %d did not", wrong);
        Assert(63, wrong < 0, message);
        // This tip was there before the growth at 33 and at 65 tips, so its name has been carried
        // over twice.
        AssertText(64, tips.GetAt(0).GetName(), "Tip0A", "The first tip's name should be kept after growing");

        Assert(65, tips.FindEqual(MakeTip(41)) == 41, "FindEqual should find the tip equal to the 42nd");
        Assert(66, tips.FindEqual(vekSensorTip()) == -1, "FindEqual should answer -1 for a tip not held");

        vekSensorTipCO more;
        Assert(67, more.AddAll(tips) == 70 && SameInEveryField(more.GetAt(69), MakeTip(69)),
               "AddAll should add every tip and answer the other's count");
        // The tip added is one of the full collection's own, which growing moves.
        while (more.GetCount() < more.GetMaxSize())
            more.Add(MakeTip(more.GetCount()));
        // Taken before the add, because the old count is also the index at which the new tip must
        // appear.
        const int full = more.GetCount();
        // GetAt refers to a tip inside the collection, so Add reads its argument from the very
        // storage it has to enlarge. The tip must be read before the old storage goes.
        more.Add(more.GetAt(5));
        Assert(77, more.GetCount() == full + 1 && SameInEveryField(more.GetAt(full), MakeTip(5)),
               "Adding a tip of the full collection itself should add a whole copy of it");

        tips.Reset();
        Assert(68, tips.GetCount() == 0 && !tips.HasCurrent(), "Reset should empty the collection");
        // Index 0 held Tip0A before Reset, so a field or name left over from it would show in the
        // check below.
        tips.Add(MakeTip(7));
        Assert(69, SameInEveryField(tips.GetAt(0), MakeTip(7)), "A tip added after Reset should replace the old one whole");
    }

    void TestCollectionCurrentIndex()
    {
        vekSensorTipCO tips;
        for (int n = 0; n < 3; ++n)
            tips.Add(MakeTip(n));
        Assert(70, !tips.HasCurrent() && !tips.IsCurrentValid(), "A new collection should have no current tip");
        // Find has a side effect: it makes the tip found the current one. && evaluates from left
        // to right, so GetCurrentIndex sees the index after the search.
        Assert(71, tips.Find(&tips.GetAt(2)) == 2 && tips.GetCurrentIndex() == 2,
               "Find of a stored tip should answer and select its index");
        // Equal in each field to the stored tip at index 2, so only its address tells it apart.
        // Find goes by address, whereas FindEqual goes by content. A failed Find also clears the
        // current index.
        const vekSensorTip outsider = MakeTip(2);
        Assert(72, tips.Find(&outsider) == -1 && !tips.HasCurrent(), "Find of a tip not stored should answer -1");
        // The previous index is -1 because the failed Find just before cleared it.
        Assert(73, tips.SetCurrent(1, 7) == -1 && tips.IsCurrentValid() && tips.GetCurrentValue() == 7,
               "SetCurrent should answer the previous index and keep the value");
        AssertText(74, tips.GetCurrent().GetName(), "Tip1A", "The current tip should be the second");
        Assert(75, tips.TakeCurrentIndex() == 1 && tips.GetCurrentIndex() == -1,
               "TakeCurrentIndex should answer the index and clear it");
        // SetCurrent takes an index past the end without refusing it. With three tips the valid
        // ones are 0 to 2, so after setting 5 only IsCurrentValid warns against using it.
        Assert(76, tips.SetCurrent(5, 0) == -1 && !tips.IsCurrentValid(), "An index past the count should not be valid");
    }

    void TestAssignment()
    {
        vekSensorTipCO source;
        // With 40 tips the source has grown past its first 32, so the tip at index 39 checked
        // below lies in the added part.
        for (int n = 0; n < 40; ++n)
            source.Add(MakeTip(n));
        source.SetCurrent(3, 0);
        vekSensorTipCO target;
        // The target holds a tip of its own first, so the assignment has to replace the contents
        // and not add to them.
        target.Add(MakeTip(99));
        target = source;
        Assert(80, target.GetCount() == 40 && target.GetCurrentIndex() == 3,
               "Assignment should copy the count and the current index");
        Assert(81, SameInEveryField(target.GetAt(39), MakeTip(39)) && SameInEveryField(target.GetAt(0), MakeTip(0)),
               "Assignment should copy every tip whole");
    }

    void TestIterator()
    {
        vekSensorTipCO tips;
        for (int n = 0; n < 3; ++n)
            tips.Add(MakeTip(n));
        vekSensorTipIT it(&tips);
        vekString names;
        // The iterator starts before the first tip, so Next has to be called once before GetTip
        // has a tip to give.
        while (it.Next())
            names += it.GetTip()->GetName();
        AssertText(90, names, "Tip0ATip1ATip2A", "The iterator should visit every tip in order");
        Assert(91, it.GetTip() == nullptr, "Past the end the iterator should answer no tip");
    }

    // The text of a value section below the section, or "(missing)".
    static vekString ValueOf(const vekUTestDataNode* section, const char* name)
    {
        // Accepts a null section, so when a lookup fails the checks built on it report "(missing)"
        // as a text mismatch and do not follow a null pointer.
        const vekUTestDataNode* value = section != nullptr ? section->FindChild(name) : nullptr;
        return value != nullptr ? value->GetText() : vekString("(missing)");
    }

    void TestWriter()
    {
        vekSensorTipCO tips;
        tips.Add(MakeTip(1));
        tips.Add(MakeTip(2));
        vekUTestDataSaver saver("vekXMLTree");
        vekSensorTipWriter writer;
        // The writer gets only a pointer to the saver, so this has to come before WriteTips. The
        // saver is declared first and so outlives the writer.
        writer.SetSaver(&saver);
        writer.WriteTips("Tips", tips);
        const vekUTestDataNode* section = saver.GetRoot().GetChildAt(1);
        Assert(100, section != nullptr && section->GetName().CompareWithCase("Tips") && section->GetChildCount() == 2 &&
                        section->CountSections("Tip") == 2,
               "WriteTips should write one \"Tip\" section per tip inside the named section");
        Assert(101, saver.GetOpenSectionCount() == 0, "Every section opened should be closed");
        // FindChild counts sections of one name from 1, so 2 is the tip made by MakeTip(2). Its
        // values differ from the first tip's: length 40 + 2 = 42 and radius 0.5 + 2 = 2.5.
        const vekUTestDataNode* second = section != nullptr ? section->FindChild("Tip", 2) : nullptr;
        AssertText(102, ValueOf(second, "Name"), "Tip2A", "The second tip's name");
        AssertText(103, ValueOf(second, "Length"), "42", "The second tip's length");
        AssertText(104, ValueOf(second, "TipRadius"), "2.5", "The second tip's radius");
        vekString colour;
        // MakeTip(2) adds 2 to 0x102030. The file holds the number in decimal, so the expected
        // text is 1056818.
        colour.Format("%u", 0x102032u);
        AssertText(105, ValueOf(second, "Color"), colour, "The second tip's colour as its RGB value");
        const vekUTestDataNode* vpoint = second != nullptr ? second->FindChild("VectorPoint") : nullptr;
        AssertText(106, ValueOf(vpoint, "Name"), "VPoint", "The tip's vpoint should be written under the name VPoint");
        // Builds the expected text with vekString's own bool conversion, so the check does not
        // depend on how true is spelled.
        AssertText(107, ValueOf(second, "Connector"), vekString(true), "The connector flag as a bool");
    }
};

VEK_REGISTER_UTEST(vekSensorTipUTest);
