// The INI format as a table of cases run on strings: what reads give, and the exact text
// each edit leaves.

#include "vekIniText.h"
#include "vekUTest.h"

#include <string>
#include <vector>

class vekIniTextTest : public vekUTest
{
public:
    bool Run() override
    {
        TestReads();
        TestValueEdits();
        TestSectionEdits();
        return HasPassed();
    }

private:
    static vekString Bytes(const std::string& text)
    {
        vekString out;
        out.Append(text.data(), static_cast<int>(text.size()));
        return out;
    }

    void TestReads()
    {
        struct Row
        {
            const char* text;
            const char* section;
            const char* key;
            const char* value; // null: absent
        };
        const Row rows[] = {
            {"[S]\na=1\n", "S", "a", "1"},
            {"[S]\na=1\n", "s", "A", "1"},                       // names ignore case
            {"  [ S ]  \n  a  =  x y  \n", "S", "a", "x y"},     // blanks around names and values
            {"[S]\n;a=1\n#a=2\n", "S", "a", nullptr},            // comments
            {"[S]\na=1\na=2\n", "S", "a", "1"},                  // the first of duplicates
            {"[S]\n[T]\na=1\n[S]\na=2\n", "S", "a", "2"},        // a later block of the section
            {"[S\na=1\n", "S", "a", "1"},                        // a header without "]"
            {"\xEF\xBB\xBF[S]\na=1\n", "S", "a", "1"},           // a byte-order mark
            {"[S]\r\na=1\r\n", "S", "a", "1"},                   // "\r\n" line ends
            {"[S]\na=x\ry\n", "S", "a", "x\ry"},                 // "\r" inside a value
            {"[]\na=1\n", "", "a", "1"},                         // the empty section name
            {"[S]\na=\n", "S", "a", ""},                         // an empty value
            {"[S]\n= no name\n", "S", "", nullptr},              // a line without a name
            {"a=1\n[S]\n", "S", "a", nullptr},                   // a key before any section
            {"[S]\na=1", "S", "a", "1"},                         // no line end at the end
            {"", "S", "a", nullptr},
        };
        int check = 1;
        for (const Row& row : rows)
        {
            const vekIniText text(row.text);
            std::string value;
            const bool found = text.GetValue(row.section, row.key, value);
            vekString message;
            message.Format("[%s] %s in \"%s\"", row.section, row.key, row.text);
            if (Assert(check++, found == (row.value != nullptr), (message + (row.value ? " should be found" : " should be absent")).GetString()) && found)
                AssertText(check, Bytes(value), row.value, message.GetString());
            ++check;
        }
        Assert(100, vekIniText("[A]\n[b]\n").HasSection("B") && !vekIniText("[A]\n").HasSection("B") && vekIniText("[]\n").HasSection(""),
               "HasSection should tell which sections exist, ignoring case");
        std::vector<std::string> lines;
        Assert(101, vekIniText("[S]\n a = 1 \n;c\nb=2\n[T]\nc=3\n").GetSectionLines("S", lines) && lines.size() == 2 && lines[0] == "a=1" &&
                        lines[1] == "b=2",
               "GetSectionLines should give the section's keys as trimmed key=value lines");
        Assert(102, !vekIniText("[T]\n").GetSectionLines("S", lines), "GetSectionLines of an absent section should answer false");
    }

    void TestValueEdits()
    {
        struct Row
        {
            const char* text;
            const char* section;
            const char* key;
            const char* value; // null: delete
            const char* expected;
        };
        const Row rows[] = {
            {"[S]\na=1\n", "S", "a", "2", "[S]\na=2\n"},
            {"[S]\nKey=1\n", "S", "KEY", "2", "[S]\nKey=2\n"},                    // the written name keeps its case
            {"[S]\na=1\nb=2\n\n[T]\n", "S", "c", "3", "[S]\na=1\nb=2\nc=3\n\n[T]\n"}, // after the last key of the block
            {"[S]\na=1\n[S]\nb=2\n", "S", "c", "3", "[S]\na=1\nc=3\n[S]\nb=2\n"},   // in the first block
            {"[T]\na=1\n", "S", "a", "2", "[T]\na=1\n[S]\na=2\n"},                // a new section at the end
            {"", "S", "a", "1", "[S]\na=1\n"},
            {"[S]\na=1\na=2\nb=3\n", "S", "a", nullptr, "[S]\nb=3\n"},            // delete every occurrence
            {"[S]\nb=3\n", "S", "a", nullptr, "[S]\nb=3\n"},                      // deleting an absent key
            {"[S]\r\na=1\r\n", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n"},           // "\r\n" kept
            {"\xEF\xBB\xBF[S]\na=1\n", "S", "b", "2", "\xEF\xBB\xBF[S]\na=1\nb=2\n"}, // the mark kept
            {"[S]\na=x\ry\n", "S", "a", "x\ry", "[S]\na=x\ry\n"},                 // read and written back
            {"[S]\na=1", "S", "a", "1", "[S]\na=1"},                              // unchanged: no line end added
            {"[S]\n  a = 1 \n", "S", "a", "1", "[S]\n  a = 1 \n"},                // the same value: the line as it was
            {"[S]\na=1\r\r \n", "S", "a", "1\r\r", "[S]\na=1\r\r \n"},            // a value read with "\r" at its end
            {"[S]\nb=x\r\r\nc=1\n", "S", "a", "2", "[S]\nb=x\r\r\nc=1\na=2\n"}, // each kept line keeps its own line end
            {"[S]\nb=x\r\r", "S", "a", "2", "[S]\nb=x\r\r\na=2\n"},             // a last line ending in "\r" keeps its value
            {"[S]\nb=x\r\r", "S", "b", "x\r", "[S]\nb=x\r\r"},
            {"[S]\na=1", "S", "a", "2", "[S]\na=2\n"},
            {"; head\n[S]\n  a = 1 ; note\n", "S", "b", "2", "; head\n[S]\n  a = 1 ; note\nb=2\n"}, // other lines untouched
        };
        int check = 200;
        for (const Row& row : rows)
        {
            vekIniText text(row.text);
            vekString message;
            message.Format("Setting [%s] %s to %s in \"%s\"", row.section, row.key, row.value ? row.value : "(delete)", row.text);
            Assert(check++, text.SetValue(row.section, row.key, row.value), (message + " should be accepted").GetString());
            AssertText(check++, Bytes(text.GetText()), row.expected, message.GetString());
        }
        const char* const refused[] = {"", "a=b", "[a", ";a", "#a", "a\nb"};
        for (const char* key : refused)
        {
            vekIniText text("[S]\n");
            vekString message;
            message.Format("The key name \"%s\" should be refused and change nothing", key);
            Assert(check++, !text.SetValue("S", key, "1") && text.GetText() == "[S]\n", message.GetString());
        }
        vekIniText text("[S]\n");
        Assert(check++, !text.SetValue("a]b", "k", "1") && text.GetText() == "[S]\n", "A section name with \"]\" should be refused");
        TestValuesRoundTrip();
    }

    // Every value is written, read back and written again: it reads back whole and the second
    // write leaves the text as the first; a value the text cannot hold whole is refused and
    // changes nothing (never stored cut at a line feed or without its blanks).
    void TestValuesRoundTrip()
    {
        struct Row
        {
            const char* value;
            bool storable;
        };
        const Row rows[] = {{"plain", true},      {"", true},           {"x\ry", true},      {"a = b ; c", true},
                            {"in  side", true},   {"one\ntwo", false},  {"end\r\n", false},  {"end\r", false},
                            {"  padded  ", false}, {"padded ", false},   {"\tlead", false},   {"\n", false}};
        int check = 400;
        for (const Row& row : rows)
        {
            vekString message;
            message.Format("the value \"%s\" %s", row.value, row.storable ? "should read back whole and write again unchanged" : "should be refused");
            for (const char* start : {"[S]\n", "[S]\na=old\n"})
            {
                vekIniText text(start);
                const bool set = text.SetValue("S", "a", row.value);
                const std::string first = text.GetText();
                std::string read;
                const bool found = text.GetValue("S", "a", read);
                if (!row.storable)
                {
                    Assert(check++, !set && first == start, message.GetString());
                    continue;
                }
                const bool again = text.SetValue("S", "a", read.c_str());
                Assert(check++, set && found && read == row.value && again && text.GetText() == first,
                       (message + ": read \"" + read.c_str() + "\", text \"" + first.c_str() + "\" then \"" + text.GetText().c_str() + "\"").GetString());
            }
        }
        vekIniText text("[S]\n");
        const std::vector<std::string> cut = {"a=1", "b=two\nc=3"};
        Assert(check++, !text.SetSection("S", &cut) && text.GetText() == "[S]\n", "A section line with a line feed should be refused whole");
    }

    void TestSectionEdits()
    {
        const std::vector<std::string> lines = {"x=1", "y=2"};
        struct Row
        {
            const char* text;
            bool remove;
            const char* expected;
        };
        const Row rows[] = {
            {"[A]\na=1\n[S]\nb=2\n[B]\nc=3\n[S]\nd=4\n", false, "[A]\na=1\n[S]\nx=1\ny=2\n[B]\nc=3\n"},
            {"[A]\na=1\n", false, "[A]\na=1\n[S]\nx=1\ny=2\n"},
            {"[A]\na=1\n[S]\nb=2\n[B]\nc=3\n", true, "[A]\na=1\n[B]\nc=3\n"},
            {"[A]\na=1\n", true, "[A]\na=1\n"},
        };
        int check = 300;
        for (const Row& row : rows)
        {
            vekIniText text(row.text);
            vekString message;
            message.Format("%s section S in \"%s\"", row.remove ? "Deleting" : "Replacing", row.text);
            Assert(check++, text.SetSection("S", row.remove ? nullptr : &lines), (message + " should be accepted").GetString());
            AssertText(check++, Bytes(text.GetText()), row.expected, message.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekIniTextTest);
