// The configuration accessor: file naming, typed reads and writes and their text forms,
// case-insensitive names, the "DUMMY" probe, numbered lists, copies between files, damaged
// files, refused writes, and the cipher key taken from the configuration at start-up.

#include "plFileSystem.h"
#include "plThread.h"
#include "vekConfig.h"
#include "vekCryptTEA.h"
#include "vekErrorMGR.h"
#include "vekNLSNeutralNumbers.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestCastErrors.h"
#include "vekUTestScratchFolder.h"

#include <clocale>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <filesystem>
#include <string>
#include <vector>
#include <thread>
#include <chrono>

namespace
{

// Keeps the process-wide naming of configuration files and puts it back at the end.
class NamingKeeper
{
public:
    // Takes the three settings as they stand before the test changes them, so the object has to be
    // made before the first call of a setter.
    NamingKeeper()
        : m_folder(vekConfig::GetConfigDirectory()), m_suffix(vekConfig::GetDefaultSuffix()),
          m_file(vekConfig::GetDefaultFile())
    {
    }
    ~NamingKeeper()
    {
        // The folder and the suffix go back before the file, because SetDefaultFile completes a
        // bare name with both of them. In the other order a name could be completed with the
        // scratch folder and the test's suffix.
        vekConfig::SetConfigDirectory(m_folder);
        vekConfig::SetDefaultSuffix(m_suffix);
        vekConfig::SetDefaultFile(m_file);
    }

private:
    vekString m_folder;
    vekString m_suffix;
    vekString m_file;
};

// Lets the C library find the locales the build made for the tests, while it lives.
class TestLocales
{
public:
    TestLocales()
    {
        // The value is copied into a std::string, since a later setenv or unsetenv may invalidate
        // the pointer getenv returned.
        const char* before = std::getenv("LOCPATH");
        // Tells a variable that was not set from one set to an empty text; the destructor needs
        // the difference to choose between setenv and unsetenv.
        m_had = before != nullptr;
        if (m_had)
            m_before = before;
        // The locales are looked for relative to the program's own folder, three levels up and
        // then down into tst/nls/locales, so the working directory does not matter.
        vekString folder = GetProgramPath().DirName();
        folder += "/../../../tst/nls/locales";
        // Without that folder LOCPATH stays as it was, and newlocale looks where it would have
        // looked anyway.
        if (GetPathType(folder) == vekPATH_FOLDER)
            setenv("LOCPATH", folder, 1);
    }
    ~TestLocales()
    {
        // A variable that was absent is removed again, not set to an empty text, so code that runs
        // later sees the same environment as before.
        if (m_had)
            setenv("LOCPATH", m_before.c_str(), 1);
        else
            unsetenv("LOCPATH");
    }

private:
    bool m_had = false;
    std::string m_before;
};

} // namespace

// Runs the configuration accessor against real files in a scratch folder. Run points the
// process-wide folder and suffix there, so a bare name such as "trips" means trips.cfg in that
// folder. The test methods use different file names and so do not disturb one another. The first
// argument of Assert and AssertText is the number of the check; loops count it up from a start
// value, so adding a row to a table moves the numbers behind it.
class vekConfigUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Declared before the keeper and therefore destroyed after it: the process-wide naming is
        // back in place before the scratch object goes.
        vekUTestScratchFolder scratch("vekConfigUTest");
        // Nothing else can run without the folder, so the test ends here and answers with the
        // failure just recorded.
        if (!Assert(1, scratch.IsValid(), "No scratch folder could be made"))
            return HasPassed();
        // Has to stand before the two setters below, which overwrite what it saves. It also undoes
        // the SetDefaultFile calls in TestNaming and TestCipherKey, on whatever path Run is left.
        NamingKeeper keeper;
        vekConfig::SetConfigDirectory(scratch.GetPath());
        vekConfig::SetDefaultSuffix(".cfg");

        TestNaming(scratch);
        TestNameResolvedOnce(scratch);
        TestResultPerThread(scratch);
        TestRoundTrips(scratch);
        TestEmptyAndProbeValues(scratch);
        // Takes no scratch folder, yet its file lands there too, since the configuration directory
        // set above applies to the bare name it uses. The same holds for TestNumbers and
        // TestExchange.
        TestBooleanWords();
        TestNumbers();
        TestSections(scratch);
        TestLists(scratch);
        TestCopies(scratch);
        TestExchange();
        TestDamagedFile(scratch);
        TestWrittenBackUnchanged(scratch);
        TestRefusedWrites(scratch);
        // Changes the process-wide default file and the default cipher key. The method puts the
        // key back itself; the file name is left to the keeper.
        TestCipherKey(scratch);
        TestValuesWholeOrRefused(scratch);
        TestSecretFileMode(scratch);
        TestChangesOnDiskSeen(scratch);
        return HasPassed();
    }

private:
    void TestNaming(const vekUTestScratchFolder& scratch)
    {
        const vekString folder = scratch.GetPath();
        struct Case
        {
            const char* name;
            vekString expected;
        };
        // A name without a suffix gets ".cfg", one with a suffix keeps it, a backslash becomes a
        // slash, and an absolute path is not put behind the configuration folder. "sub\\settings"
        // thus ends as the folder followed by "/sub/settings.cfg".
        const Case cases[] = {
            {"settings", folder + "/settings.cfg"},
            {"settings.ini", folder + "/settings.ini"},
            {"sub/settings", folder + "/sub/settings.cfg"},
            {"sub\\settings", folder + "/sub/settings.cfg"},
            {"/opt/orvane/other.txt", "/opt/orvane/other.txt"},
        };
        int check = 10;
        for (const Case& c : cases)
        {
            const vekConfig config(c.name);
            Assert(check++, config.GetFileName().CompareWithCase(c.expected), "A configuration name was not completed as it should");
        }

        vekConfig config("naming");
        // Making an accessor for a file that does not exist is allowed: it is just not valid yet,
        // and a write can create the file later.
        Assert(20, !config.IsValid() && std::strcmp(config.GetSectionName(), "DEFAULT") == 0,
               "A new accessor of a missing file is valid or its section is not DEFAULT");
        Assert(21, config.WriteString("Key", "Value"), "Writing a key to a new file failed");
        // The order of the two calls matters. IsValid answers from the flag set earlier, which the
        // write did not touch, while CheckValid looks for the file now.
        Assert(22, !config.IsValid() && config.CheckValid(), "The valid flag followed the write, or CheckValid missed the file");

        // The configuration file is found whatever the case of its name.
        Assert(23, !vekConfig::SetDefaultFile("Orvane"), "A missing default file is reported as present");
        // The name is taken although SetDefaultFile answered false: the answer only tells whether
        // the file is there.
        Assert(24, vekConfig::GetDefaultFile().CompareWithCase(folder + "/Orvane.cfg") &&
                       SameText(vekConfig::GetDefaultFileName(), vekConfig::GetDefaultFile()),
               "The default file is not the folder, the name and the suffix");
        // The file is written in lower case while the default name was given as "Orvane", so the
        // next check passes only through a search that ignores case.
        scratch.WriteFile("orvane.cfg", "[Connection]\nMachineType=Mill\n");
        Assert(25, vekConfig::SetDefaultFile("Orvane"), "The lower-case file does not stand for the default file");
        // Made without a name, the accessor uses the default file set just before, so it has to be
        // constructed after SetDefaultFile.
        const vekConfig defaultConfig;
        Assert(26, defaultConfig.IsValid() && SameText(defaultConfig.ReadSectionString("Connection", "MachineType", ""), "Mill"),
               "A default accessor does not read the program's file");
        Assert(27, vekConfig::SetDefaultFile("orvane.cfg") && vekConfig::GetDefaultFile().CompareWithCase(folder + "/orvane.cfg"),
               "A default file with a suffix got another one");

        // Folder and suffix are cut off, with either kind of slash as separator. A name without a
        // suffix gives the empty text, not the bare name.
        Assert(28, SameText(vekConfig::GetConfigName("/opt/orvane/Orvane.cfg"), "Orvane") &&
                       SameText(vekConfig::GetConfigName("C:\\bin\\orvane_2.ini"), "orvane_2") &&
                       vekConfig::GetConfigName("/opt/orvane/noSuffix").IsEmpty(),
               "GetConfigName does not give the configuration's name");
    }

    // The text ReadSectionString answers is one per thread: a read on another thread (the SMS
    // modem's) leaves the text this thread holds as it was.
    void TestResultPerThread(const vekUTestScratchFolder& scratch)
    {
        scratch.WriteFile("Threads.cfg", "[SERVER]\nPORTS=1294\n[SMS]\nMODEM=/dev/ttyUSB0\n");
        const vekConfig config("threads");
        // Held as a reference on purpose. A copy would keep "1294" even if the other thread
        // overwrote the shared text, and the check would prove nothing.
        const vekString& ports = config.ReadSectionString("SERVER", "PORTS", "");
        platform::Thread modem;
        // The answer is not used; the read only has to fill the result text of its own thread with
        // another value.
        modem.Start([&config] { config.ReadSectionString("SMS", "MODEM", ""); });
        // Waiting makes sure the other read is complete before the comparison, and that the thread
        // no longer uses the captured config when this method returns.
        modem.Wait();
        AssertText(197, ports, "1294", "A read on another thread changed the text this thread holds");
    }

    // The file's name is resolved once, at the first read: a second file that differs only in
    // letter case, made later, neither hides the first nor is read in its place. The name is
    // resolved again when the file went away and after a write.
    // Waits until the file's stamp vouches for the version it names (a text read then is kept);
    // false after 20 s.
    static bool WaitSettled(const vekString& path)
    {
        // A steady clock, so setting the system time during the wait neither shortens nor prolongs
        // the limit.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        platform::FileSystem::FileStamp stamp;
        // A file whose stamp cannot be read counts as not settled, so a missing file also uses up
        // the whole waiting time before the answer is false.
        while (!(platform::FileSystem::GetFileStamp(path.GetString(), stamp) && stamp.settled))
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // A file is read once and kept while it stays the version read: whatever else changes the
    // file is seen at the next read (a rewrite of the same size with its modification time put
    // back, a replacement, a longer text, removal), and a value this program writes reads back
    // at once and writes back unchanged.
    void TestChangesOnDiskSeen(const vekUTestScratchFolder& scratch)
    {
        // The ways in which the file is changed between two reads through the same accessor.
        enum class Change
        {
            SAME_SIZE_OLD_TIME,
            REPLACED,
            LONGER,
            REMOVED,
            WRITTEN_HERE
        };
        struct Row
        {
            Change change;
            const char* expected;
        };
        // "gone" is not a text from a file but the default given to the read, which is the right
        // answer once the file has been removed.
        const Row rows[] = {
            {Change::SAME_SIZE_OLD_TIME, "two"}, {Change::REPLACED, "six"},  {Change::LONGER, "longer"},
            {Change::REMOVED, "gone"},           {Change::WRITTEN_HERE, "mine"},
        };
        // Given to the file both before and after a change, so that the modification time cannot
        // tell the two versions apart.
        const long long oldTime = 1000000000;
        const vekString path = scratch / "Stamped.cfg";
        vekConfig config("Stamped");
        // Each row uses up a block of four numbers, 730 to 733 for the first. The third of a block
        // is used by WRITTEN_HERE alone, and the round trip after five rows gets 750.
        int check = 730;
        for (const Row& row : rows)
        {
            // Each row starts from the same content and time, which also brings the file back
            // after the row that removes it.
            scratch.WriteFile("Stamped.cfg", "[S]\nK=one\n");
            scratch.SetModificationTime("Stamped.cfg", oldTime);
            // Only a text read under a settled stamp is kept. Without the wait the first read
            // might not be kept, and the second would pass without having to notice a change.
            if (!Assert(check, WaitSettled(path), "the file's stamp did not settle"))
                return;
            // This read is what puts the old text into the kept state; the read after the change
            // then has to reject it.
            AssertText(check + 1, config.ReadSectionString("S", "K", "gone"), "one", "the file was not read");
            switch (row.change)
            {
            case Change::SAME_SIZE_OLD_TIME:
                // "two" is as long as "one", and the time is put back in the next step, so size
                // and modification time both equal those of the version read before.
                scratch.WriteFile("Stamped.cfg", "[S]\nK=two\n");
                scratch.SetModificationTime("Stamped.cfg", oldTime);
                break;
            case Change::REPLACED:
                // Built under another name with the same size and time, then renamed over the
                // first file. The path leads to a different file afterwards, although its size and
                // modification time look the same.
                scratch.WriteFile("Other.cfg", "[S]\nK=six\n");
                scratch.SetModificationTime("Other.cfg", oldTime);
                std::rename((scratch / "Other.cfg").GetString(), path.GetString());
                break;
            case Change::LONGER:
                // Here the time is not put back; both the size and the modification time differ
                // from the version read before.
                scratch.WriteFile("Stamped.cfg", "[S]\nK=longer\n");
                break;
            case Change::REMOVED:
                std::remove(path.GetString());
                break;
            case Change::WRITTEN_HERE:
                // The write goes through a second accessor, so the first one has to notice a
                // change it did not make itself.
                Assert(check + 2, vekConfig("Stamped").WriteSectionString("S", "K", "mine"), "the value was not written");
                break;
            }
            // There is no waiting here: the change has to be seen by the very next read, whether
            // or not the new stamp has settled.
            AssertText(check + 3, config.ReadSectionString("S", "K", "gone"), row.expected,
                       "a read after the file changed gave the value it had before");
            check += 4;
        }
        // Round trip: what was written, read and written again leaves the file as it was.
        const vekString written = scratch.ReadFile("Stamped.cfg");
        // A copy of its own, since the text the accessor answers is overwritten by later reads on
        // this thread.
        const vekString value = config.ReadSectionString("S", "K", "");
        Assert(check, vekConfig("Stamped").WriteSectionString("S", "K", value) && scratch.ReadFile("Stamped.cfg") == written &&
                          config.ReadSectionString("S", "K", "") == "mine",
               "writing back the value read changed the file or the value");
    }

    void TestNameResolvedOnce(const vekUTestScratchFolder& scratch)
    {
        const vekString folder = scratch.GetPath();
        scratch.WriteFile("Resolved.cfg", "[S]\nK=one\n");
        // Spelled in lower case while the file is "Resolved.cfg", so the name has to be matched to
        // a file without regard to case. The steps below need a file system that keeps names
        // differing only in case apart.
        const vekConfig config("resolved");
        struct Step
        {
            const char* write;    // a file written beside the configuration first, or null
            const char* text;
            const char* remove;   // a file removed first, or null
            const char* expected; // the value read then
        };
        // The steps build on one another. The second puts a rival file beside the first, the third
        // takes it away, and the last removes the file in use and offers "rESOLVED.cfg" in its
        // place, so the value goes from "one" to "three".
        const Step steps[] = {
            {nullptr, nullptr, nullptr, "one"},
            {"RESOLVED.cfg", "[S]\nK=two\n", nullptr, "one"},   // the name found first is kept
            {nullptr, nullptr, "RESOLVED.cfg", "one"},
            {"rESOLVED.cfg", "[S]\nK=three\n", "Resolved.cfg", "three"},   // went away: found again
        };
        int check = 190;
        for (const Step& step : steps)
        {
            // Removal comes before writing, so that in the last step the new spelling is the only
            // candidate left when the read looks for the file again.
            if (step.remove)
                std::remove((folder + "/" + step.remove).GetString());
            if (step.write)
                scratch.WriteFile(step.write, step.text);
            const vekString value = config.ReadSectionString("S", "K", "");
            Assert(check++, value.CompareWithCase(step.expected),
                   (std::string("the configuration read \"") + value.GetString() + "\", not \"" + step.expected + "\"").c_str());
        }
        // Yet another spelling: neither "resolved", which the reader was given, nor
        // "rESOLVED.cfg", which is the file now on disk.
        vekConfig writer("RESOLVED");
        Assert(195, writer.WriteSectionString("S", "K", "four") && config.ReadSectionString("S", "K", "") == "four",
               "a value written through another spelling of the name was not read back");
        // Looks at the file itself, since reading back alone would also succeed if the write had
        // made a new RESOLVED.cfg and both accessors had then found that one.
        Assert(196, scratch.ReadFile("rESOLVED.cfg").Find("K=four") >= 0,
               "the write did not go to the file found for the name");
    }

    void TestRoundTrips(const vekUTestScratchFolder& scratch)
    {
        vekConfig config("trips");
        // The file does not exist yet; the first write below creates it together with the section.
        config.SetSection("Values");
        config.WriteString("Text", "a text = with equals");
        // A null value is stored as an empty one: the key is there with nothing after the equals
        // sign.
        config.WriteString("Null", nullptr);
        config.WriteInt("Int", -42);
        config.WriteLong("Long", 2147483647);
        config.WriteHex("Hex", 0x1F);
        config.WriteDouble("Double", 2.5);
        // Doubles are stored with ten decimals. 0.00000000004 needs eleven, so it is stored as
        // 0.0000000000 and reads back as 0.
        config.WriteDouble("Tiny", 0.00000000004);
        // The lowest byte comes first in the text: 0x20, 0x40 and 0x80 are stored as "32 64 128".
        config.WriteColour("Colour", 0x00804020);
        config.WriteIntPair("Pair", 640, -480);
        // Stored as it is, "second=2" would become a line of its own and so a key nobody wrote.
        // The whole value is refused, not just its second line.
        Assert(29, !config.WriteString("Lines", "first\nsecond=2"), "A value with a line break was written");

        const std::string text = scratch.ReadFile("trips.cfg").GetString();
        const char* const stored[] = {"[Values]",       "Text=a text = with equals", "Null=",          "Int=-42",
                                      "Long=2147483647", "Hex=0x1F",                 "Double=2.5000000000",
                                      "Tiny=0.0000000000", "Colour=32 64 128",      "Pair=640 -480"};
        int check = 30;
        // The line end is part of the search, so a stored value with something extra behind it,
        // such as more decimals, does not pass.
        for (const char* line : stored)
            Assert(check++, text.find(std::string(line) + "\n") != std::string::npos, line);
        Assert(41, text.find("second") == std::string::npos && text.find("Lines") == std::string::npos,
               "A value with a line break was stored, whole or in part");

        AssertText(42, config.ReadString("Text", ""), "a text = with equals", "A text did not read back");
        Assert(43, config.ReadInt("Int", 0) == -42 && config.ReadLong("Long", 0) == 2147483647, "An integer did not read back");
        // ReadInt understands the 0x form that WriteHex stores, so no separate read is needed for
        // it.
        Assert(44, config.ReadInt("Hex", 0) == 0x1F, "A hexadecimal value did not read back through the integer read");
        // "Tiny" is read with 1 as default, so the 0.0 must come from the stored text and not from
        // a key that was not found.
        Assert(45, config.ReadDouble("Double", 0) == 2.5 && config.ReadDouble("Tiny", 1) == 0.0, "A double did not read back");
        Assert(46, config.ReadColour("Colour", 0) == 0x804020, "A colour did not read back");
        int first = 0;
        int second = 0;
        Assert(47, config.ReadIntPair("Pair", first, second) && first == 640 && second == -480, "An integer pair did not read back");
        AssertText(48, config.ReadString("Lines", "none"), "none", "A value with a line break was stored in part");

        // Names ignore case; a write replaces the value in place and keeps the file's spelling.
        config.SetSection("VALUES");
        Assert(49, config.ReadInt("INT", 0) == -42, "Section and key names are compared with case");
        config.WriteInt("int", 7);
        const std::string after = scratch.ReadFile("trips.cfg").GetString();
        // The line in the file becomes "Int=7" although the write said "int": a write finds the
        // key without regard to case and changes only its value, adding no second line.
        Assert(50, after.find("Int=7\n") != std::string::npos && after.find("int=") == std::string::npos &&
                       after.find("Int=-42") == std::string::npos,
               "Writing an existing key did not replace its value in place");

        char buffer[8];
        // Eight bytes hold seven characters and the closing zero, so "a text = with equals" is cut
        // to "a text ". A cut value still answers true.
        Assert(51, config.ReadStringToBuffer("Text", buffer, sizeof buffer, "") && std::strcmp(buffer, "a text ") == 0,
               "A buffer read was not cut to the buffer");
        // The buffer still holds the text of the read before, so the check also shows that it is
        // emptied when nothing is found.
        Assert(52, !config.ReadStringToBuffer("Missing", buffer, sizeof buffer, "") && buffer[0] == 0,
               "A missing key with an empty default gave text");
    }

    void TestEmptyAndProbeValues(const vekUTestScratchFolder& scratch)
    {
        scratch.WriteFile("probe.cfg", "[P]\r\nEmpty=\r\nUpper=DUMMY\r\nLower=dummy\r\n");
        vekConfig config("probe", "P");
        // ReadSectionString and ReadString differ on a key that is present but empty: the first
        // gives its default, the second the empty text. Callers that must tell empty from absent
        // cannot use the first for it.
        AssertText(60, config.ReadSectionString("P", "Empty", "def"), "def", "ReadSectionString of an empty value did not give the default");
        Assert(61, config.ReadString("Empty", "def").IsEmpty(), "ReadString of an empty value did not give the empty text");
        Assert(62, config.ReadColour("Empty", 77) == 77 && config.ReadBool("Empty", true) && config.ReadInt("Empty", 5) == 5,
               "An empty value did not keep the default");
        Assert(63, SameText(config.ReadString("Absent", "def"), "def") && config.ReadInt("Absent", 9) == 9, "An absent key did not give the default");
        // Every default differs from what a failed conversion to 0 would give, or the two boolean
        // reads use opposite defaults, so the answers can only be the defaults themselves.
        Assert(64, config.ReadDouble("Upper", 1.5) == 1.5 && config.ReadLong("Upper", 8) == 8 &&
                       config.ReadSectionDouble("P", "Upper", 2.5) == 2.5 && !config.ReadBool("Upper", false) &&
                       config.ReadSectionBool("P", "Upper", true),
               "\"DUMMY\" did not read as absent");
        Assert(65, config.ReadDouble("Lower", 1.5) == 0.0 && config.ReadLong("Lower", 8) == 0 && config.ReadBool("Lower", true),
               "\"dummy\" was not converted by the number reads or changed a boolean");
        Assert(66, config.HasKey("Empty") && !config.HasKey("Absent"), "HasKey does not tell which keys exist");

        // The file keeps its "\r\n" line ends when written.
        config.WriteInt("New", 1);
        const std::string text = scratch.ReadFile("probe.cfg").GetString();
        // The whole file is compared, which shows that the new line also ends in "\r\n", that it
        // goes behind the last key, and that the empty and the probe value are left alone.
        Assert(67, text == "[P]\r\nEmpty=\r\nUpper=DUMMY\r\nLower=dummy\r\nNew=1\r\n", "A write changed the file's line ends or order");
    }

    void TestBooleanWords()
    {
        struct Case
        {
            const char* value;
            int expected; // 1 true, 0 false, -1 the default
        };
        // Words are matched whole and without regard to case, so "yes please" is not a yes. Of the
        // numbers only 1 and 0 count; "2" falls back to the default.
        const Case cases[] = {{"on", 1},   {"Yes", 1},  {"true", 1},  {"1", 1},     {"TRUE", 1},    {"oFF", 0},
                              {"no", 0},   {"0", 0},    {"False", 0}, {"2", -1},    {"enabled", -1}, {"yes please", -1}};
        vekConfig config("booleans", "B");
        int check = 70;
        for (const Case& c : cases)
        {
            config.WriteString("Flag", c.value);
            // Reading with both defaults tells a recognised word from an unknown one. "on" gives
            // true twice, "no" gives false twice, and "2" gives true and then false, following the
            // default.
            const bool fromTrue = config.ReadBool("Flag", true);
            const bool fromFalse = config.ReadSectionBool("B", "Flag", false);
            const bool right = c.expected == -1 ? fromTrue && !fromFalse : fromTrue == (c.expected == 1) && fromFalse == (c.expected == 1);
            Assert(check++, right, c.value);
        }
        struct Style
        {
            int style;
            const char* yes;
            const char* no;
        };
        // Style 9 is not one of the four known styles; it stores an empty value for true and for
        // false alike.
        const Style styles[] = {{1, "true", "false"}, {2, "yes", "no"}, {3, "1", "0"}, {4, "on", "off"}, {9, "", ""}};
        for (const Style& s : styles)
        {
            config.WriteBool("Styled", true, s.style);
            // The default "x" separates an empty stored value, as style 9 writes it, from a key
            // that was not written at all. The result is copied because the key is overwritten
            // next.
            const vekString yes = config.ReadString("Styled", "x");
            config.WriteBool("Styled", false, s.style);
            Assert(check++, SameText(yes, s.yes) && SameText(config.ReadString("Styled", "x"), s.no), "A boolean style wrote other words");
        }
    }

    void TestNumbers()
    {
        vekConfig config("numbers", "N");
        config.WriteString("Comma", "1,5");
        // A comma is accepted as the decimal sign in a stored value, whatever number format the
        // thread has.
        Assert(100, config.ReadDouble("Comma", 0) == 1.5, "A stored 1,5 did not read as 1.5");
        struct Colour
        {
            const char* value;
            int expected;
        };
        // The first number is the lowest byte: 255, 128, 0 gives 0xFF + 0x80 * 256 = 0x0080FF.
        // Blanks separate as well as commas do. A text without three numbers gives 0 and not the
        // default, and 511 ends as 0xFF in its byte.
        const Colour colours[] = {{"255,128,0", 0x0080FF}, {"255 128 0", 0x0080FF}, {"red", 0}, {"1,2", 0}, {"511,0,0", 0xFF}};
        int check = 101;
        for (const Colour& c : colours)
        {
            config.WriteString("Colour", c.value);
            Assert(check++, config.ReadColour("Colour", 5) == c.expected, c.value);
        }

        // Counts the conversion errors reported from here on. The pairs before the oversized one
        // report none, so the count of 2 belongs to that one alone.
        const vekUTestCastErrors castErrors;
        int first = 11;
        int second = 22;
        config.WriteString("Pair", "5");
        // The outputs start at 11 and 22, so a partial result, such as 5 in the first of them,
        // would show.
        Assert(110, !config.ReadIntPair("Pair", first, second) && first == 11 && second == 22,
               "A pair value with one number was accepted or changed the outputs");
        // Brackets and commas between the numbers are skipped, and whatever follows the second
        // number is ignored.
        config.WriteString("Pair", "(10, 20) 30 40 50");
        Assert(111, config.ReadIntPair("Pair", first, second) && first == 10 && second == 20, "The first two numbers were not taken");
        config.WriteString("Pair", "3000000000 -3000000000");
        // Each of the two numbers is reported and limited by itself, which makes two errors, and
        // the read still answers true. The smallest int is written as -2147483647 - 1 because
        // 2147483648 does not fit an int.
        Assert(112, config.ReadIntPair("Pair", first, second) && first == 2147483647 && second == -2147483647 - 1 && castErrors.GetCount() == 2,
               "Numbers beyond the integer range were not reported and limited");
        // An absent key differs from a malformed one: the read answers true and sets both outputs
        // to 0, where "5" answered false and left them alone.
        Assert(113, config.ReadIntPair("AbsentPair", first, second) && first == 0 && second == 0,
               "An absent pair did not read as 0 0");

        // Doubles are written with "." whatever the thread's number format.
        locale_t comma;
        {
            // LOCPATH is needed only while newlocale loads the data, so the block ends right after
            // it and the environment is restored before anything is read or written.
            const TestLocales locales;
            comma = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
        }
        if (comma)
        {
            // uselocale switches the calling thread only and answers the locale used before, which
            // is needed to switch back.
            const locale_t before = uselocale(comma);
            // vekString does not follow a change of locale by itself; its decimal separator has to
            // be refreshed after each switch, here and again after switching back.
            vekString::RefreshDecimalSeparator();
            config.WriteDouble("Decimal", 1234.5);
            const double back = config.ReadDouble("Decimal", 0);
            // The steps have an order: the thread must leave the locale before it is freed, and
            // the assertion comes last so that a failure is reported under the usual number
            // format.
            uselocale(before);
            vekString::RefreshDecimalSeparator();
            freelocale(comma);
            Assert(114, SameText(config.ReadString("Decimal", ""), "1234.5000000000") && back == 1234.5,
                   "A double written under a \",\" number format was not stored with \".\" or did not read back");
        }
        else
        {
            // A machine without this locale gets a note and not a failure, since the missing
            // locale says nothing about the configuration code.
            AddNote("de_DE.UTF-8 is not installed: the \",\" number format was not tried");
        }
    }

    void TestSections(const vekUTestScratchFolder& scratch)
    {
        scratch.WriteFile("sections.cfg", "[First]\nEmpty=1\n[Second]\n[Third]\nA=1\nB=2\n");
        // The current section "TEST" is not in the file, so the writes into named sections below
        // cannot hit the right place by accident.
        vekConfig config("sections", "TEST");
        // A section exists by its header alone: "Second" has no keys and is still found. A key
        // called "Empty" must not make "First" look like an empty section.
        Assert(120, config.HasSection("first") && config.HasSection("Second") && !config.HasSection("Fourth"),
               "HasSection does not tell which sections exist (a first key named Empty, an empty section)");
        config.WriteSectionString("Third", "C", "3");
        Assert(121, std::strcmp(config.GetSectionName(), "TEST") == 0, "WriteSectionString did not keep the current section");
        AssertText(122, config.SetSection("Third"), "TEST", "SetSection did not answer the previous section");
        // These three writes name a section other than the current one, "Third"; the check after
        // them shows that it is still current.
        config.WriteSectionInt("First", "Number", 4);
        config.WriteSectionDouble("First", "Real", 0.5);
        config.WriteSectionBool("First", "Flag", true);
        Assert(123, std::strcmp(config.GetSectionName(), "Third") == 0 && config.ReadSectionInt("First", "Number", 0) == 4 &&
                       config.ReadSectionDouble("First", "Real", 0) == 0.5 && SameText(config.ReadSectionString("First", "Flag", ""), "true"),
               "A named-section write went elsewhere or lost the current section");
        std::string text = scratch.ReadFile("sections.cfg").GetString();
        // "A=1" and "B=2" were in the section already, so the key "C" written above belongs
        // directly behind "B=2".
        Assert(124, text.find("B=2\nC=3\n") != std::string::npos, "A new key did not go after the section's last key");

        // Works on the current section, which the SetSection call above made "Third".
        config.DeleteKey("A");
        Assert(125, !config.HasKey("A") && config.HasKey("B"), "DeleteKey removed the wrong key");
        // Needs no accessor, just section, key and file name. The default -1 cannot be confused
        // with the 4 that was stored.
        Assert(126, vekConfig::DeleteKeyInFile("First", "Number", config.GetFileName()) &&
                        config.ReadSectionInt("First", "Number", -1) == -1,
               "DeleteKeyInFile did not remove the key");
        config.DeleteSection("Second");
        config.DeleteSection("Third");
        Assert(127, !config.HasSection("Second") && !config.HasSection("Third") && config.HasSection("First"),
               "DeleteSection removed the wrong sections");
        // Read from the disk again, because HasSection only shows that the header is gone, not
        // that the keys under it went too.
        text = scratch.ReadFile("sections.cfg").GetString();
        Assert(128, text.find("B=2") == std::string::npos && text.find("[Second]") == std::string::npos,
               "A deleted section left lines behind");
    }

    void TestLists(const vekUTestScratchFolder& scratch)
    {
        // "Host2" is left out on purpose and "Host0" of the second section is empty: a gap and an
        // empty item are the two ways in which a numbered list ends.
        scratch.WriteFile("lists.cfg", "[Hosts]\nHost0=alpha\nHost1=beta\nHost3=delta\n[Empty]\nHost0=\nHost1=x\n"
                                       "[Patterns]\nP0=^ab\\(c\\)\nP1=x\\(y\\)z\n[Paths]\nList=data;/abs/folder\nAbs=/a;b\n");
        vekConfig config("lists");
        vekStringArray items;
        // Counting starts at 0 and ends at the first missing number, so "delta" under Host3 is
        // never reached and the list holds "alpha" and "beta".
        Assert(130, config.ReadList("Hosts", "Host", items) && items.GetCount() == 2 && SameText(items.GetString(1), "beta"),
               "ReadList did not stop at the missing index 2");
        // Reading a list changes the current section as a side effect; a caller that goes on using
        // the accessor has to set its own section again.
        Assert(131, std::strcmp(config.GetSectionName(), "Hosts") == 0, "ReadList did not leave its section current");
        vekStringArray none;
        // An empty first item ends the list at once. The answer is then false, and the "x" behind
        // it is not read.
        Assert(132, !config.ReadList("Empty", "Host", none) && none.GetCount() == 0, "ReadList went past an empty first item");
        vekPatternCO patterns(vekPatternCO::OWNS_PATTERNS);
        // Groups are written with \( and \) in these patterns. "^ab\(c\)" matches "abc", and
        // register 1 holds the "c" of the group.
        Assert(133, config.ReadPatternList("Patterns", "P", patterns) && patterns.GetCount() == 2 &&
                        patterns.GetAt(0)->Match("abc") && SameText(patterns.GetAt(0)->GetRegister(1), "c"),
               "ReadPatternList did not compile the listed patterns");

        vekString paths;
        vekString program = GetProgramPath().DirName();
        program += "/";
        // The folders are split at the semicolon and treated one by one: "data" gets the program
        // folder in front, "/abs/folder" stays as it is.
        Assert(134, config.ReadPathList("Paths", "List", paths) && paths.CompareWithCase(program + "data;/abs/folder"),
               "ReadPathList did not put relative folders behind the program folder");
        Assert(135, config.ReadPathList("Paths", "Abs", paths) && SameText(paths, "/a;b"), "An absolute path list was changed");
        // The variable still holds "/a;b" from the read before, so this also shows that a failed
        // read empties it.
        Assert(136, !config.ReadPathList("Paths", "Missing", paths) && paths.IsEmpty(), "A missing path list gave text");
    }

    void TestCopies(const vekUTestScratchFolder& scratch)
    {
        // "Blank" is a section without keys and Host under "Mill" holds only a blank; both are
        // sources from which nothing may be copied.
        scratch.WriteFile("source.cfg", "[Machine]\nHost=10.0.0.1\nPort=1294\n[Blank]\n[Mill]\nPort=1293\nHost= \n"
                                        "[Item]\nValue=ninety-nine\nHundred=no\n");
        // Each ITEM entry names a section and a key to fetch. Entries 1, 9 and 99 are well formed
        // and, unlike numbered lists, may have gaps between them. Entry 100 is past the range;
        // entry 2 lacks the key, entry 4 has three parts, and entry 3 points at a blank value.
        scratch.WriteFile("target.cfg", "[Copy]\nITEM1=Mill,Port\nITEM9=Item,Value\nITEM99=Machine,Host\n"
                                        "ITEM100=Item,Hundred\nITEM2=Mill\nITEM3=Mill,Host\nITEM4=a,b,c\n"
                                        "[Machine]\nHost=old\n");
        const vekString source = scratch / "source.cfg";
        const vekString target = scratch / "target.cfg";
        // The keys arrive under another section name, "Server", so the "Machine" section already
        // in the target keeps its own Host.
        Assert(140, vekConfig::CopySection(source, "Machine", target, "Server"), "CopySection failed");
        vekConfig copy("target");
        Assert(141, SameText(copy.ReadSectionString("Server", "Host", ""), "10.0.0.1") && copy.ReadSectionInt("Server", "Port", 0) == 1294,
               "CopySection did not copy the keys");
        // With nothing to copy the answer is false, and no empty header "X" is left in the target.
        Assert(142, !vekConfig::CopySection(source, "Blank", target, "X") && !vekConfig::CopySection(source, "Absent", target, "X") &&
                        !copy.HasSection("X"),
               "CopySection of an empty or absent section wrote something");

        const vekConfig from("source");
        // The list of items is read from the target file, the values come from the source file,
        // and each goes to the same section and key it has there.
        copy.CopyListedValues(from, "Copy");
        // "Machine" had Host=old in the target, so the third comparison also shows that a copied
        // value replaces an existing one.
        Assert(143, copy.ReadSectionInt("Mill", "Port", 0) == 1293 && SameText(copy.ReadSectionString("Item", "Value", ""), "ninety-nine") &&
                        SameText(copy.ReadSectionString("Machine", "Host", ""), "10.0.0.1"),
               "CopyListedValues did not copy items 1, 9 and 99");
        Assert(144, !copy.HasSection("Item") || SameText(copy.ReadSectionString("Item", "Hundred", "none"), "none"),
               "CopyListedValues read ITEM100");
        AssertText(145, copy.ReadSectionString("Mill", "Host", "none"), "none", "A blank source value was copied");
    }

    void TestExchange()
    {
        // In the write direction the Exchange calls store the variables; in the read direction the
        // same calls fill them. One sequence of calls thus serves for loading and for saving.
        vekConfig config("exchange", "X", vekCONFIG_WRITE);
        int number = 12;
        int32_t big = 1234567;
        int hex = 0xAB;
        double real = 0.25;
        int colour = 0x030201;
        bool flag = false;
        char text[16] = "hello";
        config.ExchangeInt("Int", number, 0);
        config.ExchangeLong("Long", big, 0);
        config.ExchangeHex("Hex", hex, 0);
        config.ExchangeDouble("Double", real, 0);
        config.ExchangeColour("Colour", colour, 0);
        config.ExchangeBool("Bool", flag, vekCONFIG_YES_NO, true);
        config.ExchangeString("Text", text, sizeof text, "");

        // From here on the same calls run the other way, against the keys just stored.
        config.SetDirection(vekCONFIG_READ);
        // The variables are cleared, and the flag is set to the opposite of what was stored, so
        // the values found at the end can only have come from the file.
        number = big = hex = colour = 0;
        real = 0;
        flag = true;
        std::strcpy(text, "x");
        config.ExchangeInt("Int", number, 0);
        config.ExchangeLong("Long", big, 0);
        config.ExchangeHex("Hex", hex, 0);
        config.ExchangeDouble("Double", real, 0);
        config.ExchangeColour("Colour", colour, 0);
        config.ExchangeBool("Bool", flag, vekCONFIG_YES_NO, true);
        config.ExchangeString("Text", text, sizeof text, "");
        Assert(150, number == 12 && big == 1234567 && hex == 0xAB && real == 0.25 && colour == 0x030201 && !flag &&
                        std::strcmp(text, "hello") == 0,
               "A value did not go through both exchange directions");
        Assert(151, SameText(config.ReadString("Hex", ""), "0xAB") && SameText(config.ReadString("Bool", ""), "no"), "An exchange wrote another form");

        // The direction is still reading. For a key that is absent, ExchangeBool gives the
        // variable the default and also writes that default to the file, in the style asked for.
        bool missing = false;
        config.ExchangeBool("Missing", missing, vekCONFIG_ON_OFF, true);
        Assert(152, missing && SameText(config.ReadString("Missing", ""), "on"), "ExchangeBool did not add the missing key with its default");
    }

    void TestDamagedFile(const vekUTestScratchFolder& scratch)
    {
        // Collects kinds of damage in one file: a header without its bracket, a key given twice, a
        // line with an empty name, and below them raw bytes, a line without an equals sign, a
        // repeated section and an oversized value.
        std::string text = "[Broken\nKey=in broken\n[Dup]\nKey=first\nkey=second\n= no name\n";
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end: 4 raw bytes, 6 for " junk ", the zero, 5 for " more" and the line end make 17.
        text += std::string("\x01\x02\xff\xfe junk \x00 more\n", 17);
        text += "no equals here\n;Key=comment\n[Dup]\nKey=third\nOther=1\n[Big]\nValue=";
        text += std::string(10 * 1024 * 1024, 'v');
        text += "\nAfter=1\n";
        const vekString path = scratch / "damaged.cfg";
        if (FILE* file = std::fopen(path, "wb"))
        {
            // Written by byte count, so that the zero byte in the middle goes to the disk like the
            // others.
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        vekConfig config("damaged", "Dup");
        AssertText(160, config.ReadString("Key", ""), "first", "A duplicate key did not give its first value");
        // "Other" stands only under the second [Dup] header, so a lookup has to go on through
        // later sections of the same name.
        Assert(161, config.ReadInt("Other", 0) == 1, "A key of a repeated section was not found");
        AssertText(162, config.ReadSectionString("Broken", "Key", ""), "in broken", "A header without \"]\" did not open its section");
        const vekString big = config.ReadSectionString("Big", "Value", "");
        // The cut leaves room for the closing zero, hence VALUE_BUFFER - 1 characters. Only the
        // text read is cut; the value in the file keeps its full length.
        Assert(163, big.Length() == vekConfig::VALUE_BUFFER - 1 && big.GetAt(0) == 'v', "A 10 MB value was not cut to the buffer");
        // The long value is not a boolean word, so the default true comes back. "After" is found
        // only if the rest of the long line is not taken for further lines.
        Assert(164, config.ReadSectionBool("Big", "Value", true) && config.ReadSectionInt("Big", "After", 0) == 1,
               "A long value spoilt the keys after it");
        Assert(165, config.WriteString("Key", "new") && SameText(config.ReadString("Key", ""), "new"), "A damaged file could not be written");
        std::string written;
        if (FILE* file = std::fopen(path, "rb"))
        {
            // The file is opened in binary and its size taken from its end, so that zero bytes and
            // the oversized line are read back in full.
            std::fseek(file, 0, SEEK_END);
            written.resize(static_cast<size_t>(std::ftell(file)));
            std::fseek(file, 0, SEEK_SET);
            written.resize(std::fread(written.data(), 1, written.size(), file));
            std::fclose(file);
        }
        // Replacing "first" by "new" must make the file exactly two bytes shorter. Any lost line,
        // a value cut to the read buffer or a text ended at the zero byte would change the size by
        // more.
        Assert(166, written.size() == text.size() - std::strlen("first") + std::strlen("new") &&
                        written.find(std::string("junk \x00 more", 11)) != std::string::npos && config.ReadSectionInt("Big", "After", 0) == 1 &&
                        SameText(config.ReadSectionString("Dup", "Other", ""), "1"),
               "Writing a damaged file lost its other lines");
        // "Key" still occurs three times by now, as "new", "second" and "third", spread over two
        // sections named Dup. All of them have to go, or the next lookup would bring an older
        // value to light.
        config.DeleteKey("Key");
        Assert(167, !config.HasKey("Key"), "Deleting a duplicated key left an occurrence");
    }

    // What is read is written back unchanged: a "\r" inside a value, a byte-order mark at
    // the start of the file, a section with the empty name.
    void TestWrittenBackUnchanged(const vekUTestScratchFolder& scratch)
    {
        // Only "\n" ends a line here; a "\r" counts as part of a line end only directly before it,
        // so this one belongs to the value.
        scratch.WriteFile("carriage.cfg", "[S]\na=x\ry\n");
        vekConfig config("carriage", "S");
        const vekString value = config.ReadString("a", "");
        AssertText(170, value, "x\ry", "A value with a \"\\r\" inside should read whole");
        Assert(171, config.WriteString("a", value), "Writing the value back should succeed");
        AssertText(172, scratch.ReadFile("carriage.cfg"), "[S]\na=x\ry\n", "A value read and written back should leave the file unchanged");
        // Stored, the trailing "\r\n" would merge with the line's own end and the value would read
        // back shorter. The key must not appear at all, hence the default "none".
        Assert(173, !config.WriteString("b", "ends\r\n") && config.ReadString("b", "none") == "none",
               "A value ending in a line end should be refused, not stored cut");

        scratch.WriteFile("marked.cfg", "\xEF\xBB\xBF[S]\na=1\n");
        vekConfig marked("marked", "S");
        // The three bytes of the mark stand directly before "[S]". Taken as part of the line, they
        // would hide the header and with it every key of the section.
        Assert(174, marked.HasSection("S") && marked.ReadInt("a", 0) == 1, "The first section after a byte-order mark should be found");
        marked.WriteInt("b", 2);
        AssertText(175, scratch.ReadFile("marked.cfg"), "\xEF\xBB\xBF[S]\na=1\nb=2\n",
                   "A write should keep the byte-order mark and add the key to the first section");

        // "[ ]" is a second header behind the empty one, and the key belongs to the first.
        scratch.WriteFile("unnamed.cfg", "[]\nk=v\n[ ]\n");
        vekConfig unnamed("unnamed", "");
        Assert(176, unnamed.HasSection("") && !unnamed.HasSection("x"), "A section with the empty name should be found by the empty name");
        AssertText(177, unnamed.ReadSectionString("", "k", "none"), "v", "A key of the section with the empty name");

        scratch.WriteFile("unended.cfg", "[S]\na=1");
        vekConfig unended("unended", "S");
        unended.WriteString("a", unended.ReadString("a", ""));
        // The last line has no line end, and the write must not add one: the file would differ
        // although no value changed.
        AssertText(178, scratch.ReadFile("unended.cfg"), "[S]\na=1", "Writing back the value of a last line without line end changed the file");
    }

    void TestRefusedWrites(const vekUTestScratchFolder& scratch)
    {
        // Emptied first, so that the message looked at below comes from this write and not from an
        // earlier test.
        vekErrorMGR::ClearErrors();
        // The path is absolute and therefore not put behind the configuration folder. Making the
        // accessor does no harm; only the write has to fail.
        vekConfig missingFolder(scratch / "no/such/folder/file.cfg");
        Assert(170, !missingFolder.WriteString("Key", "v"), "A write into a missing folder answered success");
        Assert(171, vekErrorMGR::GetLastErrorText().ContainsSubString("Failed to write configuration file"),
               "A failed write was not reported");
        vekErrorMGR::ClearErrors();
        // A folder that carries the name of the configuration file: the path exists but cannot be
        // written as a file.
        scratch.MakeFolder("folder.cfg");
        vekConfig folderAsFile("folder.cfg");
        Assert(172, !folderAsFile.WriteString("Key", "v") && !vekErrorMGR::GetLastErrorText().IsEmpty(),
               "Writing over a folder answered success or was not reported");
        vekConfig names("names");
        // An equals sign would end the key early when the line is read again, and a "]" would end
        // the section name, so what was written could not be found under its name.
        Assert(173, !names.WriteString("Bad=Key", "v") && !names.WriteString("", "v") &&
                        !names.WriteSectionString("Bad]Section", "Key", "v"),
               "A key or section name that the file cannot hold was written");
        vekErrorMGR::ClearErrors();
        // Asking is not silent: IsWritable also reports an error when the file is not there, which
        // is why the errors are cleared before it.
        Assert(174, !missingFolder.IsWritable() && vekErrorMGR::GetLastErrorText().ContainsSubString("Failed to access file"),
               "IsWritable of a missing file answered true or was not reported");
        vekConfig plain("plain");
        plain.WriteString("Key", "v");
        Assert(175, plain.IsWritable() && !plain.IsReadOnly(), "A plain file is not writable");
        // Looks at the file while it still exists, so the check after the deletion has to notice
        // that the state has changed.
        plain.CheckValid();
        plain.DeleteConfigFile();
        Assert(176, !plain.CheckValid(), "DeleteConfigFile left the file");
        vekErrorMGR::ClearErrors();
    }

    // Each value written reads back whole, and written again leaves the file as the first
    // write did; a value the file cannot hold whole is refused with a message, never stored
    // cut.
    void TestValuesWholeOrRefused(const vekUTestScratchFolder& scratch)
    {
        struct Row
        {
            const char* value;
            bool stored;
        };
        // The rule behind the table: a value must fit on one line and must not begin or end with a
        // blank, tab or line end, since those would be lost in reading. The same characters inside
        // a value are kept, apart from "\n", which is refused anywhere.
        const Row rows[] = {{"plain", true},       {"", true},          {"a = b ; c", true}, {"x\ry", true},
                            {"inner  blanks", true}, {"one\ntwo", false}, {"end\r\n", false}, {"end\r", false},
                            {"  padded", false},   {"padded  ", false}, {"tab\t", false},    {"\n", false}};
        int check = 700;
        for (const Row& row : rows)
        {
            // Each row starts from the same small file; "kept=1" shows whether a refused write
            // touched anything else.
            scratch.WriteFile("whole.cfg", "[S]\nkept=1\n");
            vekConfig config("whole", "S");
            vekErrorMGR::ClearErrors();
            const bool written = config.WriteString("k", row.value);
            // The state after the first write is the reference for both kinds of rows: a stored
            // value written again must give it once more, and a refused one must have left it at
            // the starting content.
            const vekString first = scratch.ReadFile("whole.cfg");
            // The default "(none)" tells the empty value, which is stored, from a key that is not
            // there.
            const vekString read = config.ReadString("k", "(none)");
            std::string shown;
            // Line ends and tabs are spelled out, so that a failure message stays on one line and
            // shows which character the value contained.
            for (const char* c = row.value; *c; ++c)
                shown += *c == '\n' ? std::string("\\n") : *c == '\r' ? std::string("\\r") : *c == '\t' ? std::string("\\t") : std::string(1, *c);
            vekString message;
            if (row.stored)
            {
                // Writes what was read, not the value of the table, so a change made by the read
                // would show up in the file.
                config.WriteString("k", read);
                message.Format("the value \"%s\" should be written (%s), read back whole (read \"%s\") and written again unchanged",
                               shown.c_str(), written ? "written" : "refused", read.GetString());
                Assert(check++, written && read.CompareWithCase(row.value) && std::strcmp(read, row.value) == 0 &&
                                    scratch.ReadFile("whole.cfg").CompareWithCase(first) && std::strcmp(scratch.ReadFile("whole.cfg"), first) == 0,
                       message);
            }
            else
            {
                message.Format("the value \"%s\" should be refused with a message and leave the file as it was; %s, file \"%s\", message \"%s\"",
                               shown.c_str(), written ? "written" : "refused", first.GetString(), vekErrorMGR::GetLastErrorText().GetString());
                Assert(check++, !written && std::strcmp(first, "[S]\nkept=1\n") == 0 &&
                                    vekErrorMGR::GetLastErrorText().ContainsSubString("one line without blanks at its ends"),
                       message);
            }
        }
        vekErrorMGR::ClearErrors();
    }

    // A file that holds a password is never open to others: made new, its permissions are
    // 0600; an existing file loses those of the group and others once a password goes in.
    // A file without one gets the permissions any new file gets.
    void TestSecretFileMode(const vekUTestScratchFolder& scratch)
    {
        namespace fs = std::filesystem;
        // Handing over an error code selects the overloads that do not throw; a file that cannot
        // be examined then fails its check without ending the run.
        std::error_code error;
        scratch.WriteFile("reference.txt", "");
        // The mode of an ordinary new file depends on the umask of the process, so it is measured
        // on a reference file and not assumed.
        const fs::perms usual = fs::status((scratch / "reference.txt").GetString(), error).permissions() & fs::perms::all;
        const auto modeOf = [&](const char* name) { return fs::status((scratch / name).GetString(), error).permissions() & fs::perms::all; };
        char message[200];

        vekConfig fresh("fresh", "Mail");
        // The key is spelled "PASSWORD" here and "Password" further down, so the protection must
        // not depend on the case of the name.
        fresh.WriteString("PASSWORD", "c2VjcmV0");
        std::snprintf(message, sizeof message, "a new file holding a password has mode %03o, expected 600", static_cast<unsigned>(modeOf("fresh.cfg")));
        Assert(720, modeOf("fresh.cfg") == (fs::perms::owner_read | fs::perms::owner_write), message);

        scratch.WriteFile("opened.cfg", "[Mail]\nSERVER=mail\n");
        // Sets mode 644 explicitly, whatever the umask is, so that there are permissions of the
        // group and of others to take away.
        fs::permissions((scratch / "opened.cfg").GetString(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::replace, error);
        vekConfig opened("opened", "Mail");
        opened.WriteString("Password", "c2VjcmV0");
        std::snprintf(message, sizeof message, "a file of mode 644 given a password has mode %03o, expected 600", static_cast<unsigned>(modeOf("opened.cfg")));
        Assert(721, modeOf("opened.cfg") == (fs::perms::owner_read | fs::perms::owner_write), message);

        vekConfig plain("nosecret", "Mail");
        plain.WriteString("SERVER", "mail");
        std::snprintf(message, sizeof message, "a new file without a password has mode %03o, expected %03o as any new file",
                      static_cast<unsigned>(modeOf("nosecret.cfg")), static_cast<unsigned>(usual));
        // Shows the other side of the rule: the tight mode is tied to the password, and other
        // configuration files stay readable as usual.
        Assert(722, modeOf("nosecret.cfg") == usual, message);
    }

    void TestCipherKey(const vekUTestScratchFolder& scratch)
    {
        uint32_t builtIn[4];
        // Kept for the whole method: ReadCipherKey replaces the process-wide default key, and this
        // copy is the only way back to it.
        vekCryptTEA::GetDefaultKey(builtIn);
        // Fifteen characters and the closing zero fill the 16 bytes, which are two whole cipher
        // blocks of 8 bytes.
        char secret[16] = "password1234567";
        // Enciphers in place with the key in force now, before any key has been read from a
        // configuration.
        vekCryptTEA().Encrypt(secret, 16);

        vekConfig::SetDefaultFile("keys");
        Assert(180, !vekConfig::ReadCipherKey(), "A missing configuration file gave a key");
        scratch.WriteFile("keys.cfg", "[SETTINGS]\nOther=1\n");
        Assert(181, !vekConfig::ReadCipherKey(), "A configuration without the key gave one");

        // The built-in key written out reads back what it enciphered.
        vekString value;
        // Four groups of eight hexadecimal digits, the form in which the key is expected in the
        // file.
        value.Format("[SETTINGS]\nCipherKey=%08X %08X %08X %08X\n", builtIn[0], builtIn[1], builtIn[2], builtIn[3]);
        scratch.WriteFile("keys.cfg", value);
        Assert(182, vekConfig::ReadCipherKey(), "The configured key was not taken");
        char copy[16];
        std::memcpy(copy, secret, 16);
        // The cipher object is made after ReadCipherKey, so it works with the key from the file.
        // The text comes out right only if all four words were read as they were written.
        vekCryptTEA().Decrypt(copy, 16);
        Assert(183, std::strcmp(copy, "password1234567") == 0, "A text enciphered with the built-in key does not read back");

        // Section, key and digits are in lower case and blanks surround the equals sign; all of
        // this has to be accepted.
        scratch.WriteFile("keys.cfg", "[settings]\ncipherkey = 01234567 12345678 23456789 3456789a\n");
        Assert(184, vekConfig::ReadCipherKey(), "A configured key was not taken");
        uint32_t key[4];
        vekCryptTEA::GetDefaultKey(key);
        Assert(185, key[0] == 0x01234567 && key[1] == 0x12345678 && key[2] == 0x23456789 && key[3] == 0x3456789a,
               "The configured key was read wrongly");

        // The previous step installed another key, so the built-in one is put back as the starting
        // point for the malformed texts.
        vekCryptTEA::SetDefaultKey(builtIn[0], builtIn[1], builtIn[2], builtIn[3]);
        // One word too few, a word that is not hexadecimal, one word too many, and a word of nine
        // digits, which does not fit 32 bits.
        const char* const bad[] = {"1 2 3", "01234567 12345678 23456789 xyz", "1 2 3 4 5", "123456789 1 2 3"};
        int check = 186;
        for (const char* b : bad)
        {
            vekErrorMGR::ClearErrors();
            scratch.WriteFile("keys.cfg", (vekString("[SETTINGS]\nCipherKey=") + b + "\n").GetString());
            vekCryptTEA::GetDefaultKey(key);
            Assert(check++, !vekConfig::ReadCipherKey() && !vekErrorMGR::GetLastErrorText().IsEmpty() &&
                                std::memcmp(key, builtIn, sizeof key) == 0,
                   b);
        }
        // The default key belongs to the whole process, so it has to be the built-in one again for
        // whatever runs after this test.
        vekCryptTEA::SetDefaultKey(builtIn[0], builtIn[1], builtIn[2], builtIn[3]);
        vekErrorMGR::ClearErrors();
    }
};

VEK_REGISTER_UTEST(vekConfigUTest);
