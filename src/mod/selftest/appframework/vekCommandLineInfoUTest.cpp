// The framework's command line: the program path and the "-r" script with their separators
// normalised, relative names put in the program folder, the test flag and test log name, the
// language, the shell's switches, files named on the command line, and the complaints about
// missing arguments and unknown words. Paths use the platform's separator; a drive letter
// has no meaning here, so "c:/temp/MyApp.mac" is a relative name.

#include "vekAppWithTestHarness.h"
#include "vekCommandLineInfo.h"
#include "vekConfig.h"
#include "vekPathUtils.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekUTest.h"
#include "vekUTestRegistry.h"

#include <vector>

namespace {

// One command line and what the parser must make of it; CheckTable makes seven checks of each row.
struct ParseRow
{
    const char* what;
    std::vector<const char*> words;   // after the program path
    const char* exePath;              // expected program path
    const char* macro;                // expected script; a leading '+' means: in the program folder
    const char* testLog;              // expected test log; '+' as above
    bool testFlag;
    const char* language;             // null: no language given
    int shellCommand;
    const char* messages;             // the complaints, exactly
};

} // namespace

// The check numbers of the four groups stay apart: 1 to 3, 10 to 108 for the table, 200 to 202,
// and 300 to 306. The table takes seven numbers a row and one at the end, so it can grow to 27
// rows before it reaches 200.
class vekCommandLineInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The default configuration file is program-wide state: it is saved before the first parse
        // and put back after the last check, so that nothing the cases do to it reaches a later
        // test.
        const vekString savedDefault = vekConfig::GetDefaultFile();
        CheckMacroAndExePath();
        CheckTable();
        CheckExistingFile();
        CheckScriptTestNames();
        vekConfig::SetDefaultFile(savedDefault);
        return HasPassed();
    }

private:
    // Ends in a separator because Expected joins names to it by plain concatenation.
    vekString m_folder = GetProgramPath(0).DirName() + "/";

    // Builds the arguments as main receives them: the program path, the words, then a null pointer
    // that the count leaves out. Two words make a vector of four entries and a count of 3.
    void Parse(vekCommandLineInfo& info, const char* exe, const std::vector<const char*>& words)
    {
        std::vector<char*> argv;
        // The parser takes writable pointers, but these lead to string literals and other constant
        // texts, so it may only read through them.
        argv.push_back(const_cast<char*>(exe));
        for (const char* word : words)
            argv.push_back(const_cast<char*>(word));
        argv.push_back(nullptr);
        info.ParseCommandLine(argv.data(), static_cast<int>(argv.size()) - 1, m_folder);
    }

    // Turns a table entry into the full text to compare: "+test.log" becomes the program folder
    // followed by "test.log", an entry without '+' stays as it is, and null becomes the empty
    // text.
    vekString Expected(const char* text) const
    {
        if (text != nullptr && text[0] == '+')
            return m_folder + (text + 1);
        return vekString(text == nullptr ? "" : text);
    }

    void CheckMacroAndExePath()
    {
        vekCommandLineInfo info;
        // In the source each backslash is doubled, so the script is \temp\MyApp.mac. Its leading
        // separator makes it absolute: it is normalised but not moved into the program folder.
        Parse(info, "the\\path\\to\\a\\exe", {"-r", "\\temp\\MyApp.mac"});
        Assert(1, !info.GetMacroPath().IsEmpty(), "No macro found");
        AssertText(2, info.GetMacroPath(), "/temp/MyApp.mac", "No MyApp found as test");
        AssertText(3, info.GetExePath(), "the/path/to/a/exe", "No exe path found");
    }

    void CheckTable()
    {
        // The switches appear in several letter cases because case must not matter. A row without
        // a log name still expects test.log in the program folder, even with the test flag off,
        // and the row with -r behind -Test shows that a switch is not taken for the log's name.
        const ParseRow rows[] = {
            {"a relative script goes into the program folder", {"-r", "scripts\\MyApp.mac"}, "prog", "+scripts/MyApp.mac",
             "+test.log", false, nullptr, vekCommandLineInfo::FILE_NEW, ""},
            {"a drive letter makes no absolute path", {"-r", "c:/temp/MyApp.mac"}, "prog", "+c:/temp/MyApp.mac", "+test.log",
             false, nullptr, vekCommandLineInfo::FILE_NEW, ""},
            {"-test alone", {"-test"}, "prog", "", "+test.log", true, nullptr, vekCommandLineInfo::FILE_NEW, ""},
            {"-TEST with a log name", {"-TEST", "mine.log"}, "prog", "", "+mine.log", true, nullptr,
             vekCommandLineInfo::FILE_NEW, ""},
            {"-Test followed by -r keeps test.log", {"-Test", "-r", "/s/a.vbs"}, "prog", "/s/a.vbs", "+test.log", true,
             nullptr, vekCommandLineInfo::FILE_NEW, ""},
            {"an absolute test log", {"-test", "/var/x/t.log"}, "prog", "", "/var/x/t.log", true, nullptr,
             vekCommandLineInfo::FILE_NEW, ""},
            {"-r as the last word", {"-r"}, "prog", "", "+test.log", false, nullptr, vekCommandLineInfo::FILE_NEW,
             "Missing macro after -r\n"},
            {"-lang as the last word", {"-lang"}, "prog", "", "+test.log", false, nullptr, vekCommandLineInfo::FILE_NEW,
             "Missing language after -lang, command ignored.\n"},
            {"-lang with a language", {"-LANG", "Deutsch"}, "prog", "", "+test.log", false, "Deutsch",
             vekCommandLineInfo::FILE_NEW, ""},
            {"-assert is accepted silently", {"-assert"}, "prog", "", "+test.log", false, nullptr,
             vekCommandLineInfo::FILE_NEW, ""},
            {"an unknown word is named", {"no-such-file.xyz", "-assert"}, "prog", "", "+test.log", false, nullptr,
             vekCommandLineInfo::FILE_NEW, "Unknown arg : no-such-file.xyz\n"},
            {"-Embedding asks for the automation server", {"-Embedding"}, "prog", "", "+test.log", false, nullptr,
             vekCommandLineInfo::AUTOMATION, ""},
            {"-automation in any case", {"-automation"}, "prog", "", "+test.log", false, nullptr,
             vekCommandLineInfo::AUTOMATION, ""},
            {"a program path with runs of separators", {}, "a//b\\\\c", "", "+test.log", false, nullptr,
             vekCommandLineInfo::FILE_NEW, ""},
        };
        // A failing number leads back to its row: for check 54, 54 - 10 = 44, and 44 / 7 gives 6
        // with 2 left over, so it is the third check (the test flag) of the seventh row, "-r as
        // the last word".
        int check = 10;
        for (const ParseRow& row : rows) {
            vekCommandLineInfo info;
            // Here exePath goes in as the program path; the loop does not compare what comes out,
            // which the check behind it does for the path with runs of separators.
            Parse(info, row.exePath, row.words);
            vekString message;
            message.Format("%s: script", row.what);
            AssertText(check++, info.GetMacroPath(), Expected(row.macro), message);
            message.Format("%s: test log", row.what);
            AssertText(check++, info.GetTestLogName(), Expected(row.testLog), message);
            message.Format("%s: test flag should be %s", row.what, row.testFlag ? "on" : "off");
            Assert(check++, info.IsTestMode() == row.testFlag, message);
            message.Format("%s: language", row.what);
            // Asked apart from the text, because an empty language alone would not tell "none
            // given" from "given but empty".
            Assert(check++, info.HasLanguage() == (row.language != nullptr), message);
            AssertText(check++, info.GetLanguage(), row.language == nullptr ? "" : row.language, message);
            message.Format("%s: shell command %d, expected %d", row.what, info.GetShellCommand(), row.shellCommand);
            Assert(check++, info.GetShellCommand() == row.shellCommand, message);
            message.Format("%s: complaints", row.what);
            // The whole text is compared, so a complaint too many fails as well as a missing one;
            // rows with "" demand silence.
            AssertText(check++, info.GetMessages(), row.messages, message);
        }
        vekCommandLineInfo info;
        Parse(info, "a//b\\\\c", {});
        // The literal stands for a//b\\c: the run of slashes and the run of backslashes each
        // become one slash. The loop left check at 108, the number used here.
        AssertText(check, info.GetExePath(), "a/b/c", "runs of separators in the program path should collapse");
    }

    void CheckExistingFile()
    {
        const vekString path = GetTempDirectory() + "vekCommandLineInfoUTest.txt";
        {
            // The inner block ends the file object before the parse, which then meets a finished
            // file on disk.
            vekFile file(path, 'w');
            file.WriteString("content");
        }
        vekCommandLineInfo info;
        Parse(info, "prog", {path.GetString()});
        Assert(200, info.GetShellCommand() == vekCommandLineInfo::FILE_OPEN, "an existing file should be opened");
        AssertText(201, info.GetFileName(), path, "the file named on the command line");
        // The counterpart of the table's no-such-file.xyz: a bare word is a file to open when it
        // exists and an unknown word when it does not.
        AssertText(202, info.GetMessages(), "", "an existing file is no unknown word");
        Unlink(path);
    }

    void CheckScriptTestNames()
    {
        struct NameRow
        {
            const char* path;
            const char* name;
        };
        // The name is that of the folder directly holding the script. The folder must begin with
        // "vektest" and have a path in front of it, and the script must end in .vbs or .sb, in
        // either letter case for .vbs; otherwise the answer is "Unknown". So vektestA/sub/run.vbs
        // fails because its folder is sub. The test creates none of these files.
        const NameRow rows[] = {
            {"/tests/vektest_Probe12/run.vbs", "vektest_Probe12"},
            {"C:\\tests\\vektestA\\run.VBS", "vektestA"},
            {"/tests/vektestA/run.sb", "vektestA"},
            {"/tests/vektestA/run.mac", "Unknown"},
            {"/tests/mytest/run.vbs", "Unknown"},
            {"vektestA/run.vbs", "Unknown"},
            {"/tests/vektestA/sub/run.vbs", "Unknown"},
        };
        int check = 300;
        for (const NameRow& row : rows) {
            vekString message;
            message.Format("test name of %s", row.path);
            AssertText(check++, vekAppWithTestHarness::GetScriptTestName(row.path), row.name, message);
        }
    }
};

VEK_REGISTER_UTEST(vekCommandLineInfoUTest);
