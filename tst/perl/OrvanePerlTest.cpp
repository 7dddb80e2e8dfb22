// The script runner of the machine interfaces with real scripts in the installation's scripts
// folder: a missing script, a syntax error, a missing module and a script that dies each end
// in the owner's error line, and all but the missing script in the "Fatal Perl Error" display,
// whose text is checked whole; offscreen the display writes to standard error.

#include "vekUTest.h"

#include "OrvanePerl.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One call of the text display. The strings are copied out of the arguments, so an entry stays
// valid after the runner has returned.
struct PerlShown
{
    std::string title;
    std::string text;
};

// Kept at namespace scope because Record is a free function with no test object to reach. The
// checks that count displays clear it first.
std::vector<PerlShown> s_shown;

void Record(const vekString& title, const vekString& text)
{
    s_shown.push_back({title.GetString(), text.GetString()});
}

// A file that cannot be opened gives an empty string, so the comparison that follows fails with an
// empty quote.
std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Inserting the source's buffer leaves the state of "in" as it was after opening, so in.good()
// tells whether the source opened. An empty source also answers false, because inserting no
// characters sets the fail bit of "out".
bool CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return in.good() && out.good();
}

} // namespace

// Run puts Record in place as the display, and the checks then compare two records: m_log for the
// owner's lines and s_shown for the displays. Assertion numbers are grouped by check, with gaps
// between the groups.
class OrvanePerlTest : public vekUTest
{
public:
    bool Run() override
    {
        m_folder = vekDataPath("common/scripts", vekDATAPATH_INSTALL).GetString();
        // The folder has to exist before Install copies scripts into it.
        MakeDirPath(m_folder.c_str(), 8);
        OrvanePerl::SetTextDisplay(Record);
        CheckIncludeFolders();
        CheckMissingScript();
        CheckSyntaxError();
        CheckMissingModule();
        CheckDyingScript();
        CheckRunsKeepState();
        CheckStandardError();
        // Takes Record out again, so runs after this test no longer add to s_shown.
        OrvanePerl::SetTextDisplay(nullptr);
        for (const std::string& path : m_made)
            std::remove(path.c_str());
        return HasPassed();
    }

private:
    std::string m_folder;
    // Full paths of the installed scripts, removed at the end of Run. A script installed twice,
    // such as dies.pl, is listed twice; its second removal finds nothing and the result is
    // ignored.
    std::vector<std::string> m_made;
    std::vector<std::string> m_log;

    // Copies a test script into the scripts folder under a name of this test; its name there.
    std::string Install(const char* script)
    {
        // The process id keeps test runs at the same time from overwriting each other's scripts:
        // with id 4711, dies.pl becomes OrvanePerlTest_4711_dies.pl.
        const std::string name = "OrvanePerlTest_" + std::to_string(getpid()) + "_" + script;
        const std::string target = m_folder + "/" + name;
        const std::string source = GetDataFilePath((vekString("perl/") + script).GetString()).GetString();
        Assert(1, CopyFile(source, target), ("the test script could not be copied to " + target).c_str());
        m_made.push_back(target);
        // The bare name is returned, not the path, because the runner puts the scripts folder in
        // front itself, as assertion 20 checks.
        return name;
    }

    // The function holds this test's pointer, so a runner given it must not outlive the test; the
    // runners here are locals of the checks.
    OrvanePerl::ErrorLog Log()
    {
        return [this](const vekString& line) { m_log.push_back(line.GetString()); };
    }

    // The display text the runner must show for an error text.
    static std::string Expected(const char* error, const OrvanePerl& perl)
    {
        // Lines are joined by CR LF with none at the end. For the arguments "first argument" and
        // "-d" the order is: error, script path, "Prog Args", the rule, first argument, -d, "Perl
        // Args", the rule, then the options one to a line.
        std::string text = std::string(error) + "\r\n" + perl.GetScriptPath().GetString() + "\r\nProg Args\r\n=========";
        for (int i = 0; i < perl.GetArguments().GetCount(); ++i)
            text += std::string("\r\n") + perl.GetArguments().GetString(i).GetString();
        text += "\r\nPerl Args\r\n=========";
        for (int i = 0; i < perl.GetOptions().GetCount(); ++i)
            text += std::string("\r\n") + perl.GetOptions().GetString(i).GetString();
        return text;
    }

    // Uses four assertion numbers from "check" on, so a caller passing 23 must go on at 27.
    // shownBefore is the size of s_shown before the run.
    void CheckOneFailure(int check, const OrvanePerl& perl, const char* error, size_t shownBefore)
    {
        const std::string line = std::string("Operation failed (") + perl.GetScriptPath().GetString() + ")";
        // The message is built even when the assertion holds, so it needs its own guard against
        // calling back() on an empty log.
        Assert(check, !m_log.empty() && m_log.back() == line,
               ("the owner's last line is not \"" + line + "\" but \"" + (m_log.empty() ? "" : m_log.back()) + "\"")
                   .c_str());
        // Stops here on a wrong count, since back() below needs an entry.
        if (!Assert(check + 1, s_shown.size() == shownBefore + 1, "the failure was not shown exactly once"))
            return;
        Assert(check + 2, s_shown.back().title == "Fatal Perl Error",
               ("the display's title is \"" + s_shown.back().title + "\"").c_str());
        const std::string expected = Expected(error, perl);
        Assert(check + 3, s_shown.back().text == expected,
               ("the display's text is \"" + s_shown.back().text + "\", expected \"" + expected + "\"").c_str());
    }

    // The scripts folder is always an include folder; "modules/perl" beside the program comes
    // first when it exists.
    void CheckIncludeFolders()
    {
        vekString program = GetProgramPath(1);
        NormalisePath(program, true);
        const std::string modules = std::string(program.GetString()) + "modules/perl";
        // Remembered before anything is created: a folder that was already there must be neither
        // made nor removed by this check.
        const bool hadModules = GetPathType(modules.c_str()) == vekPATH_FOLDER;
        {
            OrvanePerl perl("x.pl", Log());
            const std::string first = hadModules ? modules : m_folder;
            // An include folder takes two options, "-I" and the path, so one folder gives 2 and
            // two folders give 4. Nothing is run, so x.pl need not exist.
            Assert(2, perl.GetOptions().GetCount() == (hadModules ? 4 : 2) &&
                          perl.GetOptions().GetString(0).CompareWithCase("-I") &&
                          perl.GetOptions().GetString(1).CompareWithCase(first.c_str()),
                   "the scripts folder is not the include folder");
        }
        // With the folder already present the block above has covered this case.
        if (hadModules || !MakeDirPath(modules.c_str(), 2))
            return;
        {
            OrvanePerl perl("x.pl", Log());
            const vekStringArray& options = perl.GetOptions();
            Assert(3, options.GetCount() == 4 && options.GetString(1).CompareWithCase(modules.c_str()) &&
                          options.GetString(2).CompareWithCase("-I") &&
                          options.GetString(3).CompareWithCase(m_folder.c_str()),
                   "modules/perl beside the program is not the first include folder");
        }
        RemoveDirectory(modules.c_str());
        RemoveDirectory((std::string(program.GetString()) + "modules").c_str());
    }

    void CheckMissingScript()
    {
        m_log.clear();
        s_shown.clear();
        OrvanePerl perl("OrvanePerlTest_no_such_script.pl", Log());
        Assert(10, !perl.ScriptExists(), "a missing script exists");
        Assert(11, perl.RunScript() == 1, "a missing script did not answer 1");
        // This line ends in " missing", unlike the line CheckOneFailure expects for a script that
        // was found but failed.
        const std::string line = std::string("Operation failed (") + perl.GetScriptPath().GetString() + ") missing";
        Assert(12, m_log.size() == 1 && m_log[0] == line, ("the owner was not told \"" + line + "\" once").c_str());
        Assert(13, s_shown.empty(), "a missing script was shown in the display");
        Assert(14, !perl.IsParsed(), "a missing script counts as parsed");
    }

    void CheckSyntaxError()
    {
        m_log.clear();
        s_shown.clear();
        const std::string name = Install("syntax_error.pl");
        OrvanePerl perl(name.c_str(), Log());
        // One argument holds a space and one looks like an option. Both must appear unchanged
        // under "Prog Args", and "-d" must not move to "Perl Args".
        perl.AddArgument("first argument");
        perl.AddArgument("-d");
        const std::string path = perl.GetScriptPath().GetString();
        Assert(20, path == m_folder + "/" + name, ("the script path is " + path).c_str());
        Assert(21, perl.ScriptExists(), "the installed script does not exist");
        Assert(22, perl.RunScript() != 0, "a syntax error answered success");
        CheckOneFailure(23, perl, "Perl Parse failed", 0);
        Assert(27, !perl.IsParsed(), "a failed parse counts as parsed");
        // A failed parse is tried again at the next run: once the script is mended it runs.
        Assert(28, perl.RunScript() != 0, "the second run of a syntax error answered success");
        Assert(29, s_shown.size() == 2, "the second failed parse was not shown");
        // The file is replaced under the same path and the same runner is used again, so success
        // shows that the earlier failure was not kept.
        CopyFile(GetDataFilePath("perl/counts.pl").GetString(), path);
        Assert(30, perl.RunScript() == 0, "the mended script did not run");
        Assert(31, perl.IsParsed(), "the mended script was not parsed");
        Assert(32, s_shown.size() == 2, "a successful run was shown in the display");
    }

    void CheckMissingModule()
    {
        m_log.clear();
        s_shown.clear();
        OrvanePerl perl(Install("missing_module.pl").c_str(), Log());
        Assert(40, perl.RunScript() != 0, "a script needing a missing module answered success");
        // The expected text is the same as for a syntax error: a module that cannot be found
        // counts as a failed parse, not a failed run.
        CheckOneFailure(41, perl, "Perl Parse failed", 0);
    }

    void CheckDyingScript()
    {
        m_log.clear();
        s_shown.clear();
        OrvanePerl perl(Install("dies.pl").c_str(), Log());
        perl.AddArgument("probe.txt");
        Assert(50, perl.RunScript() != 0, "a dying script answered success");
        CheckOneFailure(51, perl, "Probe data rejected", 0);
        // Parsing and running are separate results, so the failed run must leave the parsed state
        // set.
        Assert(55, perl.IsParsed(), "a script that parsed and died is not parsed");
    }

    void CheckRunsKeepState()
    {
        m_log.clear();
        s_shown.clear();
        // One runner serves the three runs. g_Runs must read 1, 2 and 3, which needs the script's
        // variables to survive from run to run.
        OrvanePerl perl(Install("counts.pl").c_str(), Log());
        for (int run = 1; run <= 3; ++run) {
            Assert(60, perl.RunScript() == 0, "a good script failed");
            vekString runs;
            perl.GetScalar("g_Runs", runs);
            Assert(61, runs.CompareWithCase(std::to_string(run).c_str()),
                   ("the script was not parsed once and run again: g_Runs is " + std::string(runs.GetString())).c_str());
        }
        Assert(62, m_log.empty() && s_shown.empty(), "a good script logged or showed something");
    }

    // Without a display of the framework the text goes to standard error.
    void CheckStandardError()
    {
        OrvanePerl::SetTextDisplay(nullptr);
        const std::string capture = GetScratchFilePath("OrvanePerlTest.err").GetString();
        // Text still buffered from before would otherwise end up in the capture file.
        std::fflush(stderr);
        const int saved = dup(2);
        const int file = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The redirection is made on descriptor 2 itself, so it also catches output that bypasses
        // this program's stderr stream. Descriptor 2 keeps the capture open after "file" is
        // closed.
        dup2(file, 2);
        close(file);
        OrvanePerl perl(Install("dies.pl").c_str(), Log());
        // The result is held and asserted after standard error is restored, so that a failure
        // message does not go into the capture.
        const int result = perl.RunScript();
        // Flushed while descriptor 2 still points at the capture; later the buffered text would go
        // to the real standard error.
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        const std::string written = ReadWhole(capture);
        std::remove(capture.c_str());
        Assert(70, result != 0, "a dying script answered success");
        const std::string expected = "Fatal Perl Error: " + Expected("Probe data rejected", perl) + "\n";
        // Searched for rather than compared whole, since other output may share the stream.
        Assert(71, written.find(expected) != std::string::npos,
               ("standard error does not hold the display's text; it holds \"" + written + "\"").c_str());
        OrvanePerl::SetTextDisplay(Record);
    }
};

VEK_REGISTER_UTEST(OrvanePerlTest);
