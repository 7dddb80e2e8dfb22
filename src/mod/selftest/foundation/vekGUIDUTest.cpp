// Identifiers: the text form of a record, new identifiers from the random source (form,
// version, uniqueness), identifiers made without it ("BEEF"), and case-blind comparison.

#include "vekGUID.h"
#include "vekString.h"
#include "vekUTest.h"

#include <set>
#include <string>

namespace
{
// Lower-case a to f is refused, so HasGUIDForm turns down a text that has the right shape but
// lower-case digits.
bool IsUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// 8-4-4-4-12 upper-case hexadecimal digits.
bool HasGUIDForm(const vekString& text)
{
    // The length is settled first, so the loop can read indexes 0 to 35 without running past the
    // end of a shorter text.
    if (text.Length() != 36)
        return false;
    for (int i = 0; i < 36; ++i)
    {
        // Each dash index follows from the groups before it: 8 digits put the first at 8, then 8 +
        // 1 + 4 = 13, and in the same way 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text.GetAt(i) != '-' : !IsUpperHex(text.GetAt(i)))
            return false;
    }
    return true;
}

vekString ToLower(const vekString& text)
{
    vekString lower(text.GetString());
    for (int i = 0; i < lower.Length(); ++i)
    {
        const char c = lower.GetAt(i);
        // Digits and dashes pass through unchanged. The sum is worked out as int, hence the cast:
        // 'B' gives 66 - 65 + 97 = 98, which is 'b'.
        if (c >= 'A' && c <= 'Z')
            lower.SetAt(i, static_cast<char>(c - 'A' + 'a'));
    }
    return lower;
}
} // namespace

class vekGUIDUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestFormat();
        TestNew();
        TestFallback();
        TestTextAndComparison();
        return HasPassed();
    }

private:
    void TestFormat()
    {
        vekGUIDRecord record;
        record.data1 = 0x01234567;
        record.data2 = 0x89AB;
        record.data3 = 0xCDEF;
        // The first two bytes make the fourth group, 0123, and the other six make the last one,
        // 456789ABCDEF.
        const uint8_t bytes[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        for (int i = 0; i < 8; ++i)
            record.data4[i] = bytes[i];
        AssertText(1, vekGUID(record), "01234567-89AB-CDEF-0123-456789ABCDEF",
               "A record should be written as 8-4-4-4-12 hexadecimal digits, byte pairs most significant first");
        AssertText(2, vekGUID(vekGUIDRecord()), "00000000-0000-0000-0000-000000000000",
               "An empty record should be written with all its leading zeros");
        const vekGUID upper(record);
        Assert(3, upper.CompareWithCase("01234567-89AB-CDEF-0123-456789ABCDEF"),
               "The hexadecimal digits should be upper case");
    }

    void TestNew()
    {
        const vekGUID first;
        const vekGUID second;
        Assert(10, HasGUIDForm(first) && HasGUIDForm(second), "A new identifier should have the 36-character form");
        Assert(11, first != second, "Two new identifiers should differ");
        // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth,
        // where the variant fixes the top two bits to 10 and so leaves 8, 9, A or B.
        Assert(12, first.GetAt(14) == '4' && vekString("89AB").FindChar(first.GetAt(19)) >= 0,
               "A new identifier should be a random (version 4) identifier of the standard variant");

        std::set<std::string> seen;
        bool unique = true;
        // The insert stands left of &&, so it runs on each turn, and a single repeated text keeps
        // unique false to the end.
        for (int i = 0; i < 2000; ++i)
            unique = seen.insert(vekGUID().GetString()).second && unique;
        Assert(13, unique, "2000 new identifiers should all differ");
    }

    void TestFallback()
    {
        const vekGUID first(vekGUID::MakeFallbackRecord());
        const vekGUID second(vekGUID::MakeFallbackRecord());
        Assert(20, HasGUIDForm(first) && HasGUIDForm(second),
               "An identifier made without the random source should have the 36-character form");
        // The match has to start at the dash at index 13 and end with the one at 18, so BEEF fills
        // the third group whole.
        Assert(21, first.Find("-BEEF-") == 13 && second.Find("-BEEF-") == 13,
               "An identifier made without the random source should show BEEF as its third group");
        Assert(22, first != second, "Two identifiers made without the random source should differ");
    }

    void TestTextAndComparison()
    {
        const vekGUID id;
        const vekGUID lower(ToLower(id).GetString());
        Assert(30, lower.CompareWithCase(ToLower(id)) && !lower.CompareWithCase(id),
               "The text constructor should keep the text unchanged");
        // Case-blind on purpose: one identifier written in either case is the same identifier.
        Assert(31, lower == id && id == lower, "Upper- and lower-case texts of one identifier should compare equal");
        // The copy starts out with a new identifier of its own, so check 32 can pass only if the
        // assignment replaced that text.
        vekGUID copy;
        copy = id;
        Assert(32, SameText(copy, id) && copy.CompareWithCase(id), "Assignment should copy the text");
        copy = "not an identifier";
        AssertText(33, copy, "not an identifier", "Assignment from a text should take it unchanged");
    }
};

VEK_REGISTER_UTEST(vekGUIDUTest);
