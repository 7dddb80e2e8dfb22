// The embedded Perl interpreter running real scripts: scalars, arrays and hashes both ways with
// every result code, bytes that include zeros, scripts that die or do not compile, variables that
// refuse a value without ending the process, the argument limit, extension modules, two
// interpreters side by side, and a locale the calling thread has in force that stays its own
// (in force and not freed) through interpreters that come and go; numbers written with "."
// under a decimal-comma locale; copies of a compiled script that each start clean, also when
// made ahead and ended on a helper thread, one line after another, with lines that die and a
// script edited between them, and a line's END blocks run while the CLONE method of the copy
// made after it waits; a process that ends while a helper thread still works an
// interpreter ends with its own status, not the library's panic.

#include "vekUTest.h"

#include "vekErrorMGR.h"
#include "vekPathUtils.h"
#include "vekPerl.h"
#include "vekPerlTemplate.h"
#include "vekStringArray.h"

#include "plFileSystem.h"
#include "plThread.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <locale.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

vekString Bytes(const char* bytes, int length)
{
    vekString text;
    text.Append(bytes, length);
    return text;
}

bool SameBytes(const vekString& text, const char* bytes, int length)
{
    return text.Length() == length && std::memcmp(text.GetString(), bytes, static_cast<size_t>(length)) == 0;
}

std::string Shown(const vekString& text)
{
    std::string shown;
    for (int i = 0; i < text.Length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.GetAt(i));
        if (c >= 32 && c < 127) {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", c);
            shown += escaped;
        }
    }
    return shown;
}

} // namespace

class vekPerlTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckScalars();
        CheckArrays();
        CheckHashes();
        CheckRefusingVariables();
        CheckRunsAgain();
        CheckFailures();
        CheckNoScriptName();
        CheckArguments();
        CheckArgumentLimit();
        CheckExtensions();
        CheckTwoInterpreters();
        CheckLocale();
        CheckNumbersUnderCommaLocale();
        CheckThreadLocale();
        CheckScriptInterface();
        CheckCopies();
        CheckCopiesWhoseCloneFails();
        CheckCopiesWhoseDestroyExits();
        CheckCopiesUnderLocales();
        CheckTemplateRuns();
        CheckTemplateLinesInTurn();
        CheckTemplateEndsInTurn();
        CheckTemplateEndsWhileCopyHangs();
        CheckProcessEndsWhileThreadWorks();
        return HasPassed();
    }

private:
    vekString Script(const char* name) { return GetDataFilePath((vekString("perl/") + name).GetString()); }

    bool ParseAndCheck(int check, vekPerl& perl, const char* name)
    {
        return Assert(check, perl.Parse(Script(name)) == 0, (std::string("the script ") + name + " did not parse").c_str());
    }

    void CheckCode(int check, int actual, int expected, const char* what)
    {
        std::string message = std::string(what) + ": expected code " + std::to_string(expected) + ", got " +
                              std::to_string(actual);
        Assert(check, actual == expected, message.c_str());
    }

    void CheckText(int check, const vekString& actual, const char* bytes, int length, const char* what)
    {
        std::string message = std::string(what) + ": expected \"" + Shown(Bytes(bytes, length)) + "\", got \"" +
                              Shown(actual) + "\"";
        Assert(check, SameBytes(actual, bytes, length), message.c_str());
    }

    void CheckScalars()
    {
        vekPerl perl;
        CheckCode(1, perl.SetScalar("g_In", vekString("x")), 1, "a scalar set before the script was parsed");
        if (!ParseAndCheck(2, perl, "variables.pl"))
            return;
        CheckCode(3, perl.ScalarExists("g_In"), 0, "a scalar the script declares");
        CheckCode(4, perl.ScalarExists("g_Unknown"), 1, "a scalar the script never mentions");
        CheckCode(5, perl.SetScalar("g_Unknown", vekString("x")), 1, "setting a scalar the script never mentions");
        CheckCode(6, perl.ScalarExists("g_Unknown"), 1, "setting a missing scalar created it");

        // A record with a zero byte and a high byte reaches the script whole.
        const char record[] = {'a', 0, 'b', '\xff'};
        CheckCode(7, perl.SetScalar("g_In", Bytes(record, 4)), 0, "setting g_In");
        CheckCode(8, perl.Run(), 0, "running the script");
        vekString out;
        CheckCode(9, perl.GetScalar("g_Out", out), 0, "reading g_Out");
        const char expected[] = {'g', 'o', 't', ':', 'a', 0, 'b', '\xff', ':', '4'};
        CheckText(10, out, expected, 10, "the script's answer to a record with a zero byte");
        vekString number;
        CheckCode(11, perl.GetScalar("g_Number", number), 0, "reading a number");
        CheckText(12, number, "42.5", 4, "a number read as text");
        vekString kept("kept");
        CheckCode(13, perl.GetScalar("g_Unknown", kept), 1, "reading a missing scalar");
        CheckText(14, kept, "kept", 4, "the output of a missing scalar changed");
        vekString empty("kept");
        CheckCode(15, perl.GetScalar("g_Never", empty), 0, "reading a declared scalar that holds nothing");
        CheckText(16, empty, "", 0, "an undefined scalar");
        CheckCode(17, perl.GetScalar("main::g_Number", number), 0, "reading with the package named");
    }

    void CheckArrays()
    {
        vekPerl perl;
        if (!ParseAndCheck(20, perl, "variables.pl"))
            return;
        CheckCode(21, perl.ArrayExists("g_List"), 0, "an array the script declares");
        CheckCode(22, perl.ArrayExists("g_Missing"), 2, "an array the script never mentions");
        CheckCode(23, perl.GetArrayCount("g_Missing"), -1, "the count of a missing array");
        CheckCode(24, perl.GetArrayCount("g_Empty"), 0, "the count of an empty array");
        CheckCode(25, perl.SetArrayElement("g_List", 2, Bytes("z\0", 2)), 0, "storing beyond the end");
        CheckCode(26, perl.GetArrayCount("g_List"), 3, "the count after storing at index 2");
        vekString kept("kept");
        CheckCode(27, perl.GetArrayElement("g_List", 0, kept), 1, "reading an element never stored");
        CheckText(28, kept, "kept", 4, "the output of a missing element changed");
        CheckCode(29, perl.SetArrayElement("g_List", 0, vekString("x")), 0, "storing a new element");
        CheckCode(30, perl.SetArrayElement("g_List", 0, vekString("y")), 0, "replacing an element");
        vekString element;
        CheckCode(31, perl.GetArrayElement("g_List", 0, element), 0, "reading a replaced element");
        CheckText(32, element, "y", 1, "the replaced element");
        CheckCode(33, perl.SetArrayElement("g_List", -1, vekString("x")), 4, "storing at a negative index");
        CheckCode(34, perl.GetArrayElement("g_List", -1, kept), 1, "reading a negative index");
        CheckCode(35, perl.SetArrayElement("g_Missing", 0, vekString("x")), 2, "storing into a missing array");
        CheckCode(36, perl.GetArrayElement("g_Missing", 0, kept), 2, "reading from a missing array");
        CheckCode(37, perl.Run(), 0, "running the script");
        CheckCode(38, perl.GetArrayCount("g_Upper"), 3, "the count of the script's array");
        const struct { int index; const char* bytes; int length; } rows[] = {{0, "Y", 1}, {1, "undef", 5}, {2, "Z\0", 2}};
        for (const auto& row : rows) {
            vekString value;
            CheckCode(39, perl.GetArrayElement("g_Upper", row.index, value), 0, "reading the script's array");
            CheckText(40, value, row.bytes, row.length, "an element of the script's array");
        }
        CheckCode(41, perl.ClearArray("g_List"), 0, "clearing an array");
        CheckCode(42, perl.GetArrayCount("g_List"), 0, "the count of a cleared array");
        CheckCode(43, perl.ClearArray("g_Missing"), 2, "clearing a missing array");
    }

    void CheckHashes()
    {
        vekPerl perl;
        if (!ParseAndCheck(50, perl, "variables.pl"))
            return;
        CheckCode(51, perl.HashExists("g_Table"), 0, "a hash the script declares");
        CheckCode(52, perl.HashExists("g_Missing"), 3, "a hash the script never mentions");
        const vekString zeroKey = Bytes("k\0ey", 4);
        CheckCode(53, perl.SetHashValue("g_Table", zeroKey, vekString("v1")), 0, "storing under a key with a zero byte");
        CheckCode(54, perl.SetHashValue("g_Table", vekString("K2"), vekString("v2")), 0, "storing a new entry");
        CheckCode(55, perl.SetHashValue("g_Table", vekString("K2"), vekString("v2b")), 0, "replacing an entry");
        vekString value("kept");
        CheckCode(56, perl.GetHashValue("g_Table", vekString("k2"), value), 1, "reading a key of another case");
        CheckText(57, value, "kept", 4, "the output of a missing key changed");
        CheckCode(58, perl.GetHashValue("g_Missing", vekString("a"), value), 3, "reading a missing hash");
        CheckCode(59, perl.SetHashValue("g_Missing", vekString("a"), value), 3, "storing into a missing hash");
        vekStringArray none;
        CheckCode(60, perl.GetHashKeys("g_EmptyHash", none), 0, "the keys of an empty hash");
        CheckCode(61, none.GetCount(), 0, "keys appended for an empty hash");
        CheckCode(62, perl.GetHashKeys("g_Missing", none), 3, "the keys of a missing hash");
        CheckCode(63, perl.Run(), 0, "running the script");
        CheckCode(64, perl.GetHashValue("g_Copy", zeroKey, value), 0, "reading the script's hash by a zero-byte key");
        CheckText(65, value, "[v1]", 4, "the script's value for the zero-byte key");
        CheckCode(66, perl.GetHashValue("g_Copy", vekString("K2"), value), 0, "reading the script's hash");
        CheckText(67, value, "[v2b]", 5, "the script's value for K2");
        vekStringArray keys;
        keys.Add(vekString("first"));
        CheckCode(68, perl.GetHashKeys("g_Copy", keys), 0, "the keys of the script's hash");
        const bool zeroKeyFirst = keys.GetCount() == 3 && SameBytes(keys.GetString(1), "k\0ey", 4);
        const bool zeroKeySecond = keys.GetCount() == 3 && SameBytes(keys.GetString(2), "k\0ey", 4);
        Assert(69, keys.GetString(0).CompareWithCase("first") &&
                       ((zeroKeyFirst && keys.GetString(2).CompareWithCase("K2")) ||
                        (zeroKeySecond && keys.GetString(1).CompareWithCase("K2"))),
               "the keys were not appended behind the existing item as the two keys of the hash");
        CheckCode(70, perl.DeleteHashKey("g_Copy", vekString("K2")), 0, "deleting a key");
        CheckCode(71, perl.GetHashValue("g_Copy", vekString("K2"), value), 1, "reading a deleted key");
        CheckCode(72, perl.DeleteHashKey("g_Copy", vekString("none")), 0, "deleting a missing key");
        CheckCode(73, perl.DeleteHashKey("g_Missing", vekString("none")), 3, "deleting from a missing hash");
        CheckCode(74, perl.ClearHash("g_Copy"), 0, "clearing a hash");
        vekStringArray after;
        perl.GetHashKeys("g_Copy", after);
        CheckCode(75, after.GetCount(), 0, "keys left in a cleared hash");
        CheckCode(76, perl.ClearHash("g_Missing"), 3, "clearing a missing hash");
    }

    // Stores and reads that the script refuses by dying answer the failure codes; the process
    // and the interpreter go on.
    void CheckRefusingVariables()
    {
        vekPerl perl;
        if (!ParseAndCheck(80, perl, "refusing.pl") || !Assert(81, perl.Run() == 0, "the refusing script did not run"))
            return;
        vekString value("kept");
        CheckCode(82, perl.SetScalar("g_Tied", vekString("x")), 1, "storing into a tied scalar that dies");
        CheckCode(83, perl.GetScalar("g_Tied", value), 1, "reading a tied scalar that dies");
        CheckCode(84, perl.SetScalar("g_Fixed", vekString("x")), 1, "storing into a read-only scalar");
        CheckCode(85, perl.GetScalar("g_Fixed", value), 0, "reading the read-only scalar afterwards");
        CheckText(86, value, "fixed", 5, "the read-only scalar");
        CheckCode(87, perl.SetArrayElement("g_TiedList", 5, vekString("x")), 4, "storing into a tied array that dies");
        CheckCode(88, perl.GetArrayElement("g_TiedList", 0, value), 1, "reading a tied array that dies");
        CheckCode(89, perl.SetHashValue("g_TiedTable", vekString("a"), vekString("x")), 5,
                  "storing into a tied hash that dies");
        CheckCode(90, perl.GetHashValue("g_TiedTable", vekString("a"), value), 1, "reading a tied hash that dies");
        CheckCode(91, perl.Run(), 0, "running the script again after refused stores");
    }

    void CheckRunsAgain()
    {
        vekPerl perl;
        if (!ParseAndCheck(100, perl, "counts.pl"))
            return;
        for (int run = 1; run <= 3; ++run) {
            CheckCode(101, perl.Run(), 0, "running the script again");
            vekString runs;
            perl.GetScalar("g_Runs", runs);
            CheckText(102, runs, std::to_string(run).c_str(), 1, "the run count kept in the package variable");
        }
    }

    void CheckFailures()
    {
        {
            vekPerl perl;
            if (ParseAndCheck(110, perl, "dies.pl")) {
                Assert(111, perl.Run() != 0, "a script that dies answered success");
                vekString error, reached;
                perl.GetScalar("g_Error", error);
                CheckText(112, error, "Probe data rejected", 19, "the error text of a dying script");
                perl.GetScalar("g_Reached", reached);
                CheckText(113, reached, "before", 6, "the script went on after die");
                Assert(114, perl.Run() != 0, "a dying script run a second time answered success");
            }
        }
        {
            vekPerl perl;
            CheckCode(120, perl.Run(), vekPerl::kNotParsed, "running before any parse");
            Assert(115, perl.Parse(Script("syntax_error.pl")) != 0, "a syntax error parsed");
            CheckCode(121, perl.Run(), vekPerl::kNotParsed, "running after a failed parse");
            // Parsing again starts afresh: a good script now parses and runs.
            if (ParseAndCheck(116, perl, "counts.pl"))
                CheckCode(117, perl.Run(), 0, "running a good script after a failed parse");
        }
        {
            vekPerl perl;
            Assert(118, perl.Parse(Script("no_such_script.pl")) != 0, "a missing script parsed");
            Assert(119, perl.Parse(Script("missing_module.pl")) != 0, "a script needing a missing module parsed");
        }
    }

    // Without a name the library would take its script from standard input: refused instead.
    void CheckNoScriptName()
    {
        int pipeEnds[2];
        if (!Assert(125, pipe(pipeEnds) == 0, "no pipe for standard input"))
            return;
        const char script[] = "our $g_FromInput = 'read';\n";
        const bool written = write(pipeEnds[1], script, sizeof script - 1) == static_cast<ssize_t>(sizeof script - 1);
        close(pipeEnds[1]);
        const int savedInput = dup(0);
        dup2(pipeEnds[0], 0);
        close(pipeEnds[0]);
        int parsedEmpty = 0;
        int parsedNull = 0;
        int ran = 0;
        vekString fromInput;
        {
            vekPerl perl;
            parsedEmpty = perl.Parse("");
            parsedNull = perl.Parse(nullptr);
            ran = perl.Run();
            perl.GetScalar("g_FromInput", fromInput);
        }
        dup2(savedInput, 0);
        close(savedInput);
        Assert(126, written, "the script for standard input could not be written");
        CheckCode(127, parsedEmpty, vekPerl::kNotParsed, "parsing a script without a name");
        CheckCode(128, parsedNull, vekPerl::kNotParsed, "parsing no script at all");
        CheckCode(129, ran, vekPerl::kNotParsed, "running after a parse without a script");
        Assert(130, fromInput.IsEmpty(), "a script was read from standard input");
    }

    void CheckArguments()
    {
        vekPerl perl;
        perl.AddInclude("/tmp/orvane include");
        perl.AddArgument("-d");
        perl.AddArgument("with blank");
        perl.AddArgument("");
        if (!ParseAndCheck(130, perl, "arguments.pl") || !Assert(131, perl.Run() == 0, "the argument script failed"))
            return;
        vekString args, first, count;
        perl.GetScalar("g_Args", args);
        perl.GetScalar("g_FirstInclude", first);
        perl.GetScalar("g_Count", count);
        CheckText(132, args, "-d|with blank|", 14, "the script's argument list");
        CheckText(133, count, "3", 1, "the number of script arguments");
        CheckText(134, first, "/tmp/orvane include", 19, "the first include folder");
    }

    // Options and arguments beyond the limit are refused with a reason; the command line that
    // was accepted still works.
    void CheckArgumentLimit()
    {
        vekPerl perl;
        Assert(140, perl.AddInclude("/tmp"), "an include folder was refused");
        for (int i = 0; i < vekPerl::kMaxCommandLineEntries - 3; ++i)
            perl.AddArgument(std::to_string(i).c_str());
        vekErrorMGR::ClearErrors();
        Assert(141, !perl.AddInclude("/tmp"), "an include folder beyond the limit was accepted");
        Assert(142, perl.AddArgument("last"), "the 97th entry was refused");
        Assert(143, !perl.AddArgument("one too many"), "a 98th entry was accepted");
        const vekString reason = vekErrorMGR::GetErrorMessages();
        Assert(144, reason.Find("Too many Perl options and arguments: at most 97 are allowed") >= 0,
               (std::string("the refusal was not reported: ") + reason.GetString()).c_str());
        CheckCode(145, perl.GetOptions().GetCount() + perl.GetArguments().GetCount(), 97, "entries kept");
        if (!ParseAndCheck(146, perl, "arguments.pl") || !Assert(147, perl.Run() == 0, "the argument script failed"))
            return;
        vekString count;
        perl.GetScalar("g_Count", count);
        CheckText(148, count, "95", 2, "the number of script arguments at the limit");
    }

    void CheckExtensions()
    {
        vekPerl perl;
        if (!ParseAndCheck(150, perl, "extension.pl") || !Assert(151, perl.Run() == 0, "the extension script failed"))
            return;
        vekString floor, sum;
        perl.GetScalar("g_Floor", floor);
        perl.GetScalar("g_Sum", sum);
        CheckText(152, floor, "2", 1, "POSIX::floor through the dynamic loader");
        CheckText(153, sum, "10", 2, "List::Util::sum through the dynamic loader");
    }

    void CheckTwoInterpreters()
    {
        vekPerl first;
        vekPerl second;
        if (!ParseAndCheck(160, first, "variables.pl") || !ParseAndCheck(161, second, "variables.pl"))
            return;
        first.SetScalar("g_In", vekString("one"));
        second.SetScalar("g_In", vekString("second"));
        CheckCode(162, second.Run(), 0, "running the second interpreter");
        CheckCode(163, first.Run(), 0, "running the first interpreter");
        CheckCode(164, first.Run(), 0, "running the first interpreter again");
        vekString a, b, runsA, runsB;
        first.GetScalar("g_Out", a);
        second.GetScalar("g_Out", b);
        first.GetScalar("g_Runs", runsA);
        second.GetScalar("g_Runs", runsB);
        CheckText(165, a, "got:one:3", 9, "the first interpreter's answer");
        CheckText(166, b, "got:second:6", 12, "the second interpreter's answer");
        CheckText(167, runsA, "2", 1, "the first interpreter's runs");
        CheckText(168, runsB, "1", 1, "the second interpreter's runs");
    }

    // The environment names the comma locale de_DE.UTF-8, found among the locales the build
    // makes beside the test data (<build>/tst/nls/locales), for the life of the object; the
    // environment comes back afterwards. Available: the locale could be made here.
    class CommaLocaleEnvironment
    {
    public:
        explicit CommaLocaleEnvironment(const vekString& programFolder)
        {
            vekString locales = programFolder;
            NormalisePath(locales, true);
            locales += "../../../tst/nls/locales";
            Keep("LOCPATH", m_locPath);
            Keep("LC_ALL", m_all);
            setenv("LOCPATH", locales.GetString(), 1);
            setenv("LC_ALL", "de_DE.UTF-8", 1);
            const locale_t comma = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
            m_available = comma != static_cast<locale_t>(0);
            if (m_available)
                freelocale(comma);
        }
        ~CommaLocaleEnvironment()
        {
            Restore("LOCPATH", m_locPath);
            Restore("LC_ALL", m_all);
        }
        CommaLocaleEnvironment(const CommaLocaleEnvironment&) = delete;
        CommaLocaleEnvironment& operator=(const CommaLocaleEnvironment&) = delete;
        bool IsAvailable() const { return m_available; }

    private:
        // The value, or none: a variable that was not set is removed again.
        using Saved = std::pair<bool, std::string>;
        Saved m_locPath;
        Saved m_all;
        bool m_available = false;

        static void Keep(const char* name, Saved& saved)
        {
            const char* value = std::getenv(name);
            saved = {value != nullptr, value != nullptr ? value : ""};
        }
        static void Restore(const char* name, const Saved& saved)
        {
            saved.first ? setenv(name, saved.second.c_str(), 1) : unsetenv(name);
        }
    };

    // An interpreter takes its locale from the environment; making one must leave the program's
    // number format alone. Checked with a comma locale made by the build where one could be made.
    void CheckLocale()
    {
        std::string before;
        std::string after;
        char text[16];
        {
            const CommaLocaleEnvironment comma(GetProgramPath(1));
            before = std::setlocale(LC_NUMERIC, nullptr);
            if (!comma.IsAvailable())
                AddNote("No comma locale could be made here: the locale check ran in the C locale only.");
            {
                vekPerl perl;
                perl.Parse(Script("counts.pl"));
                perl.Run();
            }
            after = std::setlocale(LC_NUMERIC, nullptr);
            std::snprintf(text, sizeof(text), "%.1f", 1.5);
        }
        Assert(170, before == after, ("the numeric locale changed from " + before + " to " + after).c_str());
        Assert(171, std::strcmp(text, "1.5") == 0, (std::string("1.5 was formatted as ") + text).c_str());
    }

    // Under a decimal-comma locale a script writes its numbers with "." as machine scripts
    // expect, in every form they use; only inside "use locale" does the comma appear, which
    // shows that the interpreter runs in the user's locale all the same. Fresh interpreters
    // in turn, as the Mill link makes one per line.
    void CheckNumbersUnderCommaLocale()
    {
        const CommaLocaleEnvironment comma(GetProgramPath(1));
        if (!comma.IsAvailable()) {
            AddNote("No comma locale could be made here: numbers under a comma locale were not checked.");
            return;
        }
        const char* const forms[] = {"1.5 itself", "3 / 2 joined", "1.5 interpolated", "sprintf %.1f",
                                     "sprintf %g", "sprintf %.15g of 90 / 60", "\"1.5\" + 0"};
        const int formCount = static_cast<int>(sizeof forms / sizeof forms[0]);
        for (int round = 0; round < 3; ++round) {
            vekPerl perl;
            if (!ParseAndCheck(200, perl, "numbers.pl"))
                return;
            CheckCode(201, perl.Run(), 0, "running the number script under de_DE.UTF-8");
            CheckCode(202, perl.GetArrayCount("g_Numbers"), formCount, "the number of formatted numbers");
            for (int i = 0; i < formCount; ++i) {
                vekString number;
                perl.GetArrayElement("g_Numbers", i, number);
                const std::string what = std::string(forms[i]) + " under de_DE.UTF-8, interpreter " +
                                         std::to_string(round + 1);
                CheckText(203, number, "1.5", 3, what.c_str());
            }
            vekString inLocale;
            perl.GetScalar("g_InLocale", inLocale);
            CheckText(204, inLocale, "1,5", 3, "sprintf %.1f inside use locale under de_DE.UTF-8");
        }
    }

    // A thread-safe Perl frees the thread's locale in force when an interpreter ends; the
    // caller's own (a neutral-number guard's) must survive it and be in force again.
    void CheckThreadLocale()
    {
        const locale_t mine = newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE));
        if (!Assert(180, mine != static_cast<locale_t>(0), "no locale object could be made"))
            return;
        const locale_t before = uselocale(mine);
        bool kept = true;
        for (int round = 0; round < 3 && kept; ++round) {
            vekPerl perl;
            perl.Parse(Script("counts.pl"));
            kept = uselocale(static_cast<locale_t>(0)) == mine;
            perl.Run();
            kept = kept && uselocale(static_cast<locale_t>(0)) == mine;
        }
        const bool afterEnd = uselocale(static_cast<locale_t>(0)) == mine;
        // Still a live object of this test: duplicating it reads it whole.
        const locale_t copy = duplocale(mine);
        Assert(181, kept && afterEnd, "the thread's own locale should be in force again after each interpreter call and end");
        Assert(182, copy != static_cast<locale_t>(0), "the thread's own locale should still be usable");
        uselocale(before);
        if (copy != static_cast<locale_t>(0))
            freelocale(copy);
        freelocale(mine);
    }

    // The variables the machine links exchange with the users' scripts, by their names.
    void CheckScriptInterface()
    {
        vekPerl perl;
        perl.AddArgument("probe.txt");
        perl.AddArgument("/msr");
        if (!ParseAndCheck(180, perl, "interface.pl"))
            return;
        const char record[] = {'1', 0, '2'};
        CheckCode(181, perl.SetScalar(vekPERL_STATE, vekString("41")), 0, "setting g_State");
        CheckCode(182, perl.SetScalar(vekPERL_DATA, Bytes(record, 3)), 0, "setting g_Data");
        CheckCode(183, perl.SetScalar(vekPERL_PARAM, vekString("p")), 0, "setting g_Param");
        CheckCode(184, perl.SetScalar(vekPERL_PLUGIN, vekString("q")), 0, "setting g_Plugin");
        CheckCode(185, perl.Run(), 0, "running the interface script");
        vekString text;
        perl.GetScalar(vekPERL_MESSAGES, text);
        CheckText(186, text, "Record;41|Bytes;3|Settings;p;q", 30, "g_Mess after a record");
        perl.SetScalar(vekPERL_STATE, vekString("10001"));
        perl.Run();
        perl.GetScalar(vekPERL_MESSAGES, text);
        CheckText(187, text, "*CLEAR*", 7, "g_Mess after an idle run");
        perl.GetScalar(vekPERL_OUT, text);
        CheckText(188, text, "probe.txt,/msr", 14, "g_Out");
        CheckCode(189, perl.GetArrayCount(vekPERL_IPP_TAGS), 2, "the number of I++ commands");
        perl.GetArrayElement(vekPERL_IPP_TAGS, 1, text);
        CheckText(190, text, "43", 2, "the second I++ command number");
        perl.GetArrayElement(vekPERL_IPP_ARGS, 1, text);
        CheckText(191, text, "1,2,3,4", 7, "the second I++ argument text");
        CheckCode(192, perl.ScalarExists(vekPERL_ERROR), 1, "g_Error exists in a script that never names it");
    }

    // Copies of a compiled script run with their own arguments, and none sees what an earlier
    // copy's run left: its package variables, the entries it set in %ENV, the files it opened.
    void CheckCopies()
    {
        vekPerl compiled;
        if (!ParseAndCheck(220, compiled, "fresh.pl"))
            return;
        struct Row
        {
            const char* argument;
            const char* expected;
        };
        const Row rows[] = {
            {"first", "first:1:1:noenv:closed:2:1.5"},
            {"leave", "leave:1:1:noenv:closed:2:1.5"},
            {"after", "after:1:1:noenv:closed:2:1.5"},
            {"", ":1:1:noenv:closed:2:1.5"},
        };
        for (const Row& row : rows) {
            vekStringArray arguments;
            arguments.Add(vekString(row.argument));
            const std::unique_ptr<vekPerl> copy = compiled.Clone(arguments);
            if (!Assert(221, copy != nullptr, "a parsed script could not be copied"))
                break;
            CheckCode(222, copy->Run(), 0, (std::string("running the copy for \"") + row.argument + "\"").c_str());
            vekString out;
            copy->GetScalar("g_Out", out);
            CheckText(223, out, row.expected, static_cast<int>(std::strlen(row.expected)),
                      (std::string("what the copy for \"") + row.argument + "\" found").c_str());
        }
        // The process's environment keeps what a script set there, as with any interpreter.
        unsetenv("ORVANE_FRESH_MARK");
        vekString runs;
        CheckCode(224, compiled.GetScalar("g_Runs", runs), 0, "g_Runs of the compiled script");
        Assert(225, runs.IsEmpty(), (std::string("the compiled script itself ran: g_Runs is ") + Shown(runs)).c_str());

        // END blocks run where the script ran, once per copy; the compiled script itself
        // only compiled, so it runs none when it ends.
        char endFile[] = "/tmp/orvane-perl-end-XXXXXX";
        const int endDescriptor = mkstemp(endFile);
        if (Assert(228, endDescriptor >= 0, "no scratch file for the END blocks could be made")) {
            close(endDescriptor);
            setenv("ORVANE_END_FILE", endFile, 1);
            {
                vekPerl withEnd;
                if (ParseAndCheck(229, withEnd, "end.pl")) {
                    for (int i = 0; i < 3; ++i) {
                        vekStringArray noArguments;
                        const std::unique_ptr<vekPerl> copy = withEnd.Clone(noArguments);
                        if (copy != nullptr)
                            copy->Run();
                    }
                }
            }
            unsetenv("ORVANE_END_FILE");
            std::string ends;
            if (FILE* file = std::fopen(endFile, "rb")) {
                char buffer[256];
                size_t n;
                while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                    ends.append(buffer, n);
                std::fclose(file);
            }
            std::remove(endFile);
            Assert(236, ends == "end\nend\nend\n",
                   ("three copies ran: expected three END runs, the file holds \"" + ends + "\"").c_str());
        }

        vekPerl broken;
        broken.Parse(Script("syntax_error.pl"));
        vekStringArray none;
        Assert(226, broken.Clone(none) == nullptr, "a script that did not parse was copied");
        vekPerl unparsed;
        Assert(227, unparsed.Clone(none) == nullptr, "an interpreter without a script was copied");
    }

    // A CLONE method of the script runs in each copy as it is made, with the package's name: one
    // that dies or exits there ends neither the process nor the copy; the copy's run fails at
    // once, telling which method and why. The script's other CLONE methods still ran in it. A
    // CLONE_SKIP method runs in the compiled script itself as each copy is made: one that dies or
    // exits fails the copy as well, and the compiled script is copied again as before. An exit the
    // method's own eval would not catch is an exit all the same, and a warning of the method
    // reaches the script's own warning hook, in the interpreter where the method ran.
    void CheckCopiesWhoseCloneFails()
    {
        struct Row
        {
            const char* method;
            const char* fault;
            int expected;
            const char* failure;
            const char* warned; // what the script's warning hook got from one copy, or null
        };
        const Row rows[] = {
            {"CLONE", "", 0, "", nullptr},
            {"CLONE", "die \"clone died\\n\"", vekPerl::kNotCopied,
             "the script's Tool::Head::CLONE method died as the script was copied for the line: clone died", nullptr},
            {"CLONE", "exit 3", vekPerl::kNotCopied,
             "the script's Tool::Head::CLONE method ended the script with exit status 3 as the script was copied for "
             "the line",
             nullptr},
            {"CLONE", "warn \"careful\\n\"; eval { exit 5 }; 1", vekPerl::kNotCopied,
             "the script's Tool::Head::CLONE method ended the script with exit status 5 as the script was copied for "
             "the line",
             "careful\n"},
            {"CLONE", "local $SIG{__WARN__} = sub { }; exit 6", vekPerl::kNotCopied,
             "the script's Tool::Head::CLONE method ended the script with exit status 6 as the script was copied for "
             "the line",
             nullptr},
            {"CLONE_SKIP", "die \"skip died\\n\"", vekPerl::kNotCopied,
             "the script's Tool::Head::CLONE_SKIP method died as the script was copied for the line: skip died",
             nullptr},
            {"CLONE_SKIP",
             "{ local $SIG{__WARN__} = sub { $main::warned .= \"inner:$_[0]\" }; warn \"careful\\n\"; } warn "
             "\"after\\n\"; die \"skip died\\n\"",
             vekPerl::kNotCopied,
             "the script's Tool::Head::CLONE_SKIP method died as the script was copied for the line: skip died",
             "inner:careful\nafter\n"},
            {"CLONE_SKIP", "warn \"careful\\n\"; eval { exit 4 }; 1", vekPerl::kNotCopied,
             "the script's Tool::Head::CLONE_SKIP method ended the script with exit status 4 as the script was copied "
             "for the line",
             "careful\n"},
        };
        for (const Row& row : rows)
        {
            char path[] = "/tmp/orvane-perl-clone-XXXXXX";
            const int descriptor = mkstemp(path);
            if (!Assert(350, descriptor >= 0, "no scratch file for the script could be made"))
                return;
            const std::string text = std::string("our ($g_Out, $cloned, $warned);\n"
                                                 "BEGIN { $SIG{__WARN__} = sub { $warned .= $_[0] }; }\n"
                                                 "sub CLONE { $cloned .= \"main:$_[0];\" }\n"
                                                 "{ package Tool::Head; sub ") +
                                     row.method + " { $main::cloned .= \"head:$_[0];\"; " + row.fault + " } }\n" +
                                     "$g_Out = $cloned;\n";
            const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            close(descriptor);
            vekPerl compiled;
            if (written && Assert(351, compiled.Parse(path) == 0, "the script with CLONE methods did not parse"))
            {
                const std::string what =
                    std::string("a copy whose ") + row.method + " method ran \"" + row.fault + "\"";
                // The compiled script lives on after a failed copy: the next one fails the same.
                for (int round = 0; round < 2; ++round)
                {
                    vekStringArray arguments;
                    const std::unique_ptr<vekPerl> copy = compiled.Clone(arguments);
                    if (!Assert(352, copy != nullptr, "the script with CLONE methods could not be copied"))
                        break;
                    CheckCode(353, copy->Run(), row.expected, what.c_str());
                    Assert(354, copy->GetFailure() == row.failure,
                           (what + ": expected the failure \"" + row.failure + "\", got \"" + copy->GetFailure() + "\"")
                               .c_str());
                    vekString out;
                    copy->GetScalar("g_Out", out);
                    // In whatever order the library takes the packages.
                    const std::string cloned = out.GetString();
                    Assert(355,
                           row.expected != 0 || (cloned.size() == std::strlen("main:main;head:Tool::Head;") &&
                                                 cloned.find("main:main;") != std::string::npos &&
                                                 cloned.find("head:Tool::Head;") != std::string::npos),
                           (what + ": the methods should run with their package's names, got " + Shown(out)).c_str());
                    if (row.warned == nullptr)
                        continue;
                    vekString warned;
                    (std::strcmp(row.method, "CLONE") == 0 ? *copy : compiled).GetScalar("warned", warned);
                    // The compiled script's hook gets the warnings of every copy made.
                    const std::string expected = round == 0 || std::strcmp(row.method, "CLONE") == 0
                                                     ? row.warned
                                                     : std::string(row.warned) + row.warned;
                    Assert(356, expected == warned.GetString(),
                           (what + ": the script's warning hooks should get the method's warnings alone, got " +
                            Shown(warned))
                               .c_str());
                }
            }
            std::remove(path);
        }
    }

    // The DESTROY method of an object that a copy's run made, and of one made while the script
    // was compiled, exits as the copy and then the compiled script end: each end ends that
    // method only (a method's own eval catches the exit and the method goes on) and answers the
    // exit status; the process lives on.
    void CheckCopiesWhoseDestroyExits()
    {
        struct Row
        {
            const char* fault;
            const char* failure;
        };
        const Row rows[] = {
            {"", ""},
            {"exit 5", "the script's DESTROY method ended the script with exit status 5"},
            {"exit 0", "the script's DESTROY method ended the script with exit status 0"},
            {"eval { exit 4 }; open(my $mark, '>', \"$main::path.mark\") or die;",
             "the script's DESTROY method ended the script with exit status 4"},
            // A warn hook of the script's own never hears of an exit (it would let it through, or
            // exit as it hears of it): the exit dies all the same.
            {"local $SIG{__WARN__} = sub { }; exit 6",
             "the script's DESTROY method ended the script with exit status 6"},
            {"local $SIG{__WARN__} = sub { exit 8 }; POSIX::exit(6)",
             "the script's DESTROY method ended the script with exit status 6"},
        };
        for (const Row& row : rows)
        {
            char path[] = "/tmp/orvane-perl-destroy-XXXXXX";
            const int descriptor = mkstemp(path);
            if (!Assert(370, descriptor >= 0, "no scratch file for the script could be made"))
                return;
            const std::string mark = std::string(path) + ".mark";
            const std::string text =
                std::string("use POSIX ();\nour ($g_Out, $path, $made, $held);\nBEGIN { $path = '") + path +
                "'; }\n{ package Tool::Head; sub DESTROY { " + row.fault +
                " } }\nBEGIN { $made = bless {}, 'Tool::Head'; }\n"
                "$held = bless {}, 'Tool::Head';\n$g_Out = 'ran';\n";
            const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            close(descriptor);
            vekPerl compiled;
            if (written && Assert(371, compiled.Parse(path) == 0, "the script with a DESTROY method did not parse"))
            {
                vekStringArray arguments;
                std::unique_ptr<vekPerl> copy = compiled.Clone(arguments);
                if (Assert(372, copy != nullptr, "the script with a DESTROY method could not be copied"))
                {
                    const std::string what = std::string("objects whose DESTROY method runs \"") + row.fault + "\"";
                    CheckCode(373, copy->Run(), 0, what.c_str());
                    const std::string copyEnded = vekPerl::EndBare(copy->Detach());
                    const std::string compiledEnded = vekPerl::EndBare(compiled.Detach());
                    Assert(374, copyEnded == row.failure && compiledEnded == row.failure,
                           (what + ": the copy's end and the compiled script's end should answer \"" + row.failure +
                            "\", got \"" + copyEnded + "\" and \"" + compiledEnded + "\"")
                               .c_str());
                    const bool marked = access(mark.c_str(), F_OK) == 0;
                    Assert(375, marked == (std::strstr(row.fault, "mark") != nullptr),
                           (what + ": the method should go on after its eval caught the exit, and only then").c_str());
                }
            }
            std::remove(mark.c_str());
            std::remove(path);
        }
    }

    // Copies end as interpreters do: the caller's own locale stays in force and alive through
    // copies that come and go, and the compiled script's own survives its copies' ends. Under a
    // decimal-comma locale copies write numbers with ".".
    void CheckCopiesUnderLocales()
    {
        const locale_t mine = newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE));
        if (!Assert(230, mine != static_cast<locale_t>(0), "no locale object could be made"))
            return;
        const locale_t before = uselocale(mine);
        bool kept = true;
        {
            const CommaLocaleEnvironment comma(GetProgramPath(1));
            vekPerl compiled;
            if (ParseAndCheck(231, compiled, "fresh.pl")) {
                for (int round = 0; round < 5; ++round) {
                    vekStringArray arguments;
                    arguments.Add(vekString("x"));
                    std::unique_ptr<vekPerl> copy = compiled.Clone(arguments);
                    kept = kept && uselocale(static_cast<locale_t>(0)) == mine;
                    if (!Assert(232, copy != nullptr && copy->Run() == 0, "a copy did not run"))
                        break;
                    vekString out;
                    copy->GetScalar("g_Out", out);
                    CheckText(233, out, "x:1:1:noenv:closed:2:1.5", 24,
                              "a copy's answer (1.5 written with \".\" under the environment's locale)");
                    copy.reset();
                    kept = kept && uselocale(static_cast<locale_t>(0)) == mine;
                }
            }
        }
        const locale_t copy = duplocale(mine);
        Assert(234, kept, "the thread's own locale should be in force again after each copy's call and end");
        Assert(235, copy != static_cast<locale_t>(0), "the thread's own locale should still be usable");
        uselocale(before);
        if (copy != static_cast<locale_t>(0))
            freelocale(copy);
        freelocale(mine);
    }

    // Runs of a compiled script, each copy made ahead while the one before is in use and ended
    // on a helper thread: every run starts clean with its own argument, two runs may be held at
    // once, and every run's END block has run once all are handed back, and no more: the copy
    // made ahead and never used runs none.
    void CheckTemplateRuns()
    {
        char endFile[] = "/tmp/orvane-perl-template-end-XXXXXX";
        const int endDescriptor = mkstemp(endFile);
        if (!Assert(240, endDescriptor >= 0, "no scratch file for the END blocks could be made"))
            return;
        close(endDescriptor);
        setenv("ORVANE_END_FILE", endFile, 1);
        const int runs = 200;
        {
            vekPerlTemplate script;
            const vekString fresh = Script("fresh.pl");
            vekPerlTemplate::RunPtr held;
            for (int i = 0; i < runs; ++i) {
                // One run leaves a package variable, an environment entry and an open file.
                const std::string argument = i == 3 ? std::string("leave") : "line" + std::to_string(i);
                vekPerlTemplate::RunPtr run = script.NewRun(fresh, vekString(argument.c_str()));
                if (!Assert(241, run != nullptr, ("no run of the compiled script for " + argument).c_str()))
                    break;
                CheckCode(242, run->Run(), 0, ("running " + argument).c_str());
                vekString out;
                run->GetScalar("g_Out", out);
                const std::string expected = argument + ":1:1:noenv:closed:2:1.5";
                CheckText(243, out, expected.c_str(), static_cast<int>(expected.size()),
                          ("what the run for " + argument + " found").c_str());
                // Every fifth run is held until the next one has run.
                held = i % 5 == 0 ? std::move(run) : nullptr;
            }
            held.reset();
            unsetenv("ORVANE_FRESH_MARK");

            vekPerlTemplate endScript;
            for (int i = 0; i < 3; ++i) {
                vekPerlTemplate::RunPtr run = endScript.NewRun(Script("end.pl"), vekString(""));
                if (run != nullptr)
                    run->Run();
            }
        }
        unsetenv("ORVANE_END_FILE");
        std::string ends;
        if (FILE* file = std::fopen(endFile, "rb")) {
            char buffer[256];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                ends.append(buffer, n);
            std::fclose(file);
        }
        std::remove(endFile);
        Assert(244, ends == "end\nend\nend\n",
               ("three runs ended: expected three END runs, the file holds \"" + ends + "\"").c_str());
    }

    // Copies made ahead stand in for no other line: through one compiled script, lines of which
    // some die and between which the script is edited on disk, every line gets its own answer in
    // order from a copy in which no other line ran, only the lines that die fail, and the first
    // line after an edit is answered by the edited script.
    void CheckTemplateLinesInTurn()
    {
        const std::string path = GetScratchFilePath("vekPerlTestLines.pl").GetString();
        vekPerlTemplate script;
        std::string version;
        for (int i = 0; i < 90; ++i) {
            if (i % 30 == 0) {
                version = "v" + std::to_string(i / 30 + 1);
                FILE* file = std::fopen(path.c_str(), "wb");
                const std::string text = "use strict;\nuse warnings;\nour ($g_Out, $g_Runs);\n"
                                         "$g_Runs = (defined $g_Runs ? $g_Runs : 0) + 1;\n"
                                         "my $line = $ARGV[0];\ndie \"refused: $line\\n\" if $line =~ /^die/;\n"
                                         "$g_Out = \"" + version + ":$line:$g_Runs\";\n";
                const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
                if (file != nullptr)
                    std::fclose(file);
                if (!Assert(250, written, ("the script " + path + " could not be written").c_str()))
                    break;
            }
            const bool dies = i % 7 == 3;
            const std::string line = (dies ? "die " : "line ") + std::to_string(i);
            const vekPerlTemplate::RunPtr run = script.NewRun(path.c_str(), vekString(line.c_str()));
            if (!Assert(251, run != nullptr, ("no run of the compiled script for " + line).c_str()))
                break;
            const int code = run->Run();
            if (dies) {
                Assert(252, code != 0, ("the run of \"" + line + "\" should fail: expected a non-zero code, got 0").c_str());
                continue;
            }
            CheckCode(253, code, 0, ("running \"" + line + "\"").c_str());
            vekString out;
            run->GetScalar("g_Out", out);
            const std::string expected = version + ":" + line + ":1";
            CheckText(254, out, expected.c_str(), static_cast<int>(expected.size()),
                      ("the answer to \"" + line + "\"").c_str());
        }
        std::remove(path.c_str());
    }

    // The copies of a compiled script are made and ended on more than one helper thread, yet the
    // runs' END blocks run in the order the runs were handed back, as a script that keeps state in
    // a file at its end needs: each run's END block appends its line, and some take long.
    void CheckTemplateEndsInTurn()
    {
        const std::string path = GetScratchFilePath("vekPerlTestEnds.pl").GetString();
        const std::string ends = GetScratchFilePath("vekPerlTestEnds.txt").GetString();
        std::remove(ends.c_str());
        const std::string text = "our $g_Out = $ARGV[0];\n"
                                 "END {\n"
                                 "    if ($g_Out =~ /[02468]$/) { my $sum = 0; $sum += $_ for 1 .. 20000; }\n"
                                 "    if (open(my $file, '>>', $ENV{ORVANE_END_FILE})) { print $file \"$g_Out\\n\"; close($file); }\n"
                                 "}\n";
        FILE* file = std::fopen(path.c_str(), "wb");
        const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        if (file != nullptr)
            std::fclose(file);
        if (!Assert(260, written, ("the script " + path + " could not be written").c_str()))
            return;
        setenv("ORVANE_END_FILE", ends.c_str(), 1);
        std::string expected;
        {
            vekPerlTemplate script;
            for (int i = 0; i < 60; ++i) {
                const std::string line = "line" + std::to_string(i);
                const vekPerlTemplate::RunPtr run = script.NewRun(path.c_str(), vekString(line.c_str()));
                if (!Assert(261, run != nullptr && run->Run() == 0, ("the run of " + line + " failed").c_str()))
                    break;
                expected += line + "\n";
            }
        }
        unsetenv("ORVANE_END_FILE");
        std::string ended;
        if (FILE* in = std::fopen(ends.c_str(), "rb")) {
            char buffer[256];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
                ended.append(buffer, n);
            std::fclose(in);
        }
        std::remove(ends.c_str());
        std::remove(path.c_str());
        Assert(262, ended == expected,
               ("the END blocks in the order the runs came back: expected \"" + expected + "\", got \"" + ended + "\"").c_str());
    }

    // A copy made ahead whose CLONE method waits (made by the helper thread whose copy the line
    // took, once the line took it) holds back none of the line's END blocks: they run while the
    // CLONE still waits, and the next line, on the other thread's copy, finds what they kept.
    void CheckTemplateEndsWhileCopyHangs()
    {
        const std::string path = GetScratchFilePath("vekPerlTestCloneHangs.pl").GetString();
        const std::string base = GetScratchFilePath("vekPerlTestCloneHangs").GetString();
        const std::string count = base + ".count";
        const std::string flag = base + ".flag";
        const std::string started = base + ".started";
        const std::string release = base + ".release";
        const std::string marks = base + ".marks";
        for (const std::string& name : {count, flag, started, release, marks})
            std::remove(name.c_str());
        const auto read = [](const std::string& name)
        {
            std::ifstream in(name, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        const auto waitFor = [](const auto& done)
        {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!done() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return done();
        };
        // Each copy counts itself; once the flag is there, the next copy's CLONE leaves a mark and
        // waits for the release (two minutes at most), and the line "held" waits for that mark.
        const std::string text = "use strict;\nuse warnings;\nour $g_Out = $ARGV[0];\n"
                                 "sub WaitFor { my ($done) = @_; my $until = time + 120; select(undef, undef, undef, "
                                 "0.02) until $done->() || time > $until; }\n"
                                 "sub CLONE { if (open(my $c, '>>', '" +
                                 count +
                                 "')) { print $c \"c\"; close($c); }\n"
                                 "  if (-e '" +
                                 flag + "' && !-e '" + started + "') { if (open(my $m, '>', '" + started +
                                 "')) { close($m); }\n"
                                 "    WaitFor(sub { -e '" +
                                 release +
                                 "' }); } }\n"
                                 "if ($g_Out eq 'held') { WaitFor(sub { -e '" +
                                 started +
                                 "' }); }\n"
                                 "if ($g_Out eq 'after') { if (open(my $in, '<', '" +
                                 marks +
                                 "')) { local $/; $g_Out .= ':' . <$in>; close($in); } }\n"
                                 "END { if (open(my $f, '>>', '" +
                                 marks + "')) { print $f \"$g_Out\\n\"; close($f); } }\n";
        FILE* file = std::fopen(path.c_str(), "wb");
        const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        if (file != nullptr)
            std::fclose(file);
        // A script changed too recently is compiled again at the next line: it settles first.
        const auto settled = [&path]
        {
            platform::FileSystem::FileStamp stamp;
            return platform::FileSystem::GetFileStamp(path.c_str(), stamp) && stamp.settled;
        };
        if (!Assert(13850, written && waitFor(settled), ("the script " + path + " could not be written").c_str()))
            return;
        {
            vekPerlTemplate script;
            const auto runLine = [&script, &path](const char* line)
            {
                const vekPerlTemplate::RunPtr run = script.NewRun(path.c_str(), vekString(line));
                return run != nullptr && run->Run() == 0;
            };
            // The first line, its END block, and the copies made ahead after it: one per thread.
            const bool first =
                runLine("first") && waitFor([&] { return read(marks) == "first\n" && read(count) == "ccc"; });
            if (Assert(13851, first,
                       ("the first line should run and end, with three copies made: marks \"" + read(marks) +
                        "\", copies \"" + read(count) + "\"")
                           .c_str()))
            {
                std::ofstream(flag) << "1";
                const bool held = runLine("held");
                Assert(13852, held && std::ifstream(started).good(),
                       "the line should run while the next copy's CLONE waits");
                const bool ended = waitFor([&] { return read(marks) == "first\nheld\n"; });
                Assert(13853, ended && read(release).empty(),
                       ("the line's END block should run while the CLONE of the copy made after it waits: marks \"" +
                        read(marks) + "\"")
                           .c_str());
                Assert(13854, ended && script.IsReady(), "the next line should not wait once the END block ran");
                if (ended)
                {
                    const vekPerlTemplate::RunPtr after = script.NewRun(path.c_str(), vekString("after"));
                    vekString out;
                    const bool ran = after != nullptr && after->Run() == 0 && after->GetScalar("g_Out", out) == 0;
                    const std::string expected = "after:first\nheld\n";
                    Assert(13855, ran && out.GetString() == expected,
                           ("the next line should find what the END block kept: got \"" +
                            std::string(ran ? out.GetString() : "") + "\"")
                               .c_str());
                }
            }
            std::ofstream(release) << "1";
        }
        for (const std::string& name : {count, flag, started, release, marks, path})
            std::remove(name.c_str());
    }

    // A script thread a stop left running may still switch to its interpreter while the process
    // ends. A child process of this one leaves a helper thread asking a compiled script's
    // interpreter over and over, and exits with status 7: that status and no panic text must come
    // back, every time.
    void CheckProcessEndsWhileThreadWorks()
    {
        vekPerl perl;
        if (!ParseAndCheck(380, perl, "end.pl") || !Assert(381, perl.Run() == 0, "the script with an END block failed"))
            return;
        char folder[] = "/tmp/vekPerlExitXXXXXX";
        if (!Assert(382, mkdtemp(folder) != nullptr, "no temporary folder for the child's output"))
            return;
        const std::string errors = std::string(folder) + "/errors.txt";
        for (int round = 0; round < 5; ++round)
        {
            // The child's exit flushes what it inherited: what this program wrote so far would
            // be written again, once per child.
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child == 0)
            {
                if (freopen(errors.c_str(), "w", stderr) == nullptr)
                    _exit(90);
                // Both stay on this thread's stack, which the exit below never unwinds.
                std::atomic<bool> asking{false};
                vekPerl* const shared = &perl;
                const bool started = platform::Thread::StartDetached(
                    [shared, &asking]
                    {
                        for (;;)
                        {
                            shared->HasEndBlocks();
                            asking.store(true);
                        }
                    });
                if (!started)
                    _exit(92);
                while (!asking.load())
                    std::this_thread::yield();
                std::exit(7);
            }
            if (!Assert(383, child > 0, "the child process did not start"))
                break;
            int status = 0;
            const bool waited = waitpid(child, &status, 0) == child;
            std::ifstream in(errors);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const bool ok =
                waited && WIFEXITED(status) && WEXITSTATUS(status) == 7 && text.find("panic") == std::string::npos;
            if (!Assert(384, ok,
                        ("round " + std::to_string(round) + ": the child should end with status 7 and no panic, got " +
                         (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                            : "signal " + std::to_string(WTERMSIG(status))) +
                         ", standard error:\n" + text)
                            .c_str()))
                break;
        }
        std::remove(errors.c_str());
        rmdir(folder);
    }
};

VEK_REGISTER_UTEST(vekPerlTest);
