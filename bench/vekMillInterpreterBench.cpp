// A G-code program of 10,000 lines (moves, feeds and one arc in every ten lines) through the
// machine-script interpreter: a fresh Perl interpreter for every line, as the Mill link
// runs it, beside one interpreter parsed once and run for every line with the line in @ARGV,
// giving the same commands; the fresh interpreters also at the C locale. Lines per second of
// each and the ratios, measured in one run.
//
//   vekMillInterpreterBench <machine script>

#include "vekIntArray.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekPerl.h"
#include "vekString.h"
#include "vekStringArray.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> MakeProgram(int lines)
{
    std::vector<std::string> program;
    double x = 0.0;
    for (int i = 0; i < lines; ++i)
    {
        char line[128];
        const int block = 5 * (i + 1);
        if (i % 10 == 9)
            std::snprintf(line, sizeof line, "N%d G%d X%.3f Y%.3f Z0 CR=5\r\n", block, i % 20 == 9 ? 2 : 3, x + 4.0, 3.0);
        else if (i % 10 == 0)
            std::snprintf(line, sizeof line, "N%d G01 F%d\r\n", block, 600 + i % 7 * 60);
        else
        {
            x = (i % 100) * 0.5;
            std::snprintf(line, sizeof line, "N%d G01 X%.3f Y%.3f Z%.3f\r\n", block, x, 3.0, -1.0);
        }
        program.emplace_back(line);
    }
    return program;
}

// The interpreter's work on what one run of the script left.
int Collect(vekPerl& perl, vekMillSiemensMCInterpreter& tracker, vekIntArray& numbers, vekStringArray& arguments)
{
    const int count = perl.GetArrayCount(vekPERL_IPP_TAGS);
    int appended = 0;
    for (int i = 0; i < count; ++i)
    {
        vekString tag;
        vekString argument;
        perl.GetArrayElement(vekPERL_IPP_TAGS, i, tag);
        perl.GetArrayElement(vekPERL_IPP_ARGS, i, argument);
        int number = 0;
        tag.GetAsInteger(number);
        if (number == vekMillSiemensMCInterpreter::SCAN_ON_CIRCLE_COMMAND)
            return appended + tracker.ExpandArc(argument, numbers, arguments);
        if (number == vekMillSiemensMCInterpreter::GOTO_COMMAND && i == count - 1)
            tracker.TrackPosition(argument);
        numbers.Add(number);
        arguments.Add(argument);
        ++appended;
    }
    return appended;
}

// Seconds for the program through the interpreter as the Mill link runs it: a fresh Perl
// interpreter for every line.
double RunFresh(const vekFileName& script, const std::vector<std::string>& program, long& commands)
{
    vekMillSiemensMCInterpreter fresh(script);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& line : program)
    {
        vekIntArray numbers(32);
        vekStringArray arguments;
        const int count = fresh.Interpret(line.c_str(), numbers, arguments);
        commands += count > 0 ? count : 0;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: vekMillInterpreterBench <machine script>\n");
        return 2;
    }
    const vekFileName script(argv[1]);
    const std::vector<std::string> program = MakeProgram(10000);
    using Clock = std::chrono::steady_clock;

    // A fresh interpreter per line at the user's locale (as the environment names it), then
    // at the C locale, which has no locale files to load: the anchor for the locale's cost.
    const char* const userAll = std::getenv("LC_ALL");
    const std::string userLocale = userAll != nullptr && *userAll != '\0' ? std::string("LC_ALL=") + userAll
                                   : std::getenv("LANG") != nullptr ? std::string("LANG=") + std::getenv("LANG")
                                                                   : std::string("no locale variables");
    long freshCommands = 0;
    const double freshSeconds = RunFresh(script, program, freshCommands);
    const std::string keptAll = userAll != nullptr ? userAll : "";
    setenv("LC_ALL", "C", 1);
    long cCommands = 0;
    const double cSeconds = RunFresh(script, program, cCommands);
    userAll != nullptr ? setenv("LC_ALL", keptAll.c_str(), 1) : unsetenv("LC_ALL");

    long keptCommands = 0;
    vekMillSiemensMCInterpreter tracker(script);
    const auto keptStart = Clock::now();
    vekPerl perl;
    perl.AddArgument("");
    if (perl.Parse(script.GetString()) != 0)
    {
        std::fprintf(stderr, "The script %s cannot be parsed\n", script.GetString());
        return 1;
    }
    for (const std::string& line : program)
    {
        perl.SetArrayElement("ARGV", 0, vekString(line.c_str()));
        if (perl.Run() != 0)
            continue;
        vekIntArray numbers(32);
        vekStringArray arguments;
        keptCommands += Collect(perl, tracker, numbers, arguments);
    }
    const double keptSeconds = std::chrono::duration<double>(Clock::now() - keptStart).count();

    std::printf("10,000 G-code lines through the machine script\n");
    std::printf("  fresh interpreter per line: %8.3f s  %10.0f lines/s  (%ld commands; %s; goal: 1,000 lines/s)\n",
                freshSeconds, program.size() / freshSeconds, freshCommands, userLocale.c_str());
    std::printf("  the same at LC_ALL=C      : %8.3f s  %10.0f lines/s  (%ld commands)\n", cSeconds,
                program.size() / cSeconds, cCommands);
    std::printf("  user's locale / C time    : %8.2fx\n", freshSeconds / cSeconds);
    std::printf("  one interpreter kept      : %8.3f s  %10.0f lines/s  (%ld commands)\n", keptSeconds,
                program.size() / keptSeconds, keptCommands);
    std::printf("  fresh / kept time         : %8.1fx\n", freshSeconds / keptSeconds);
    // The goal printed above enters the verdict: a run below it fails, whatever the script.
    constexpr double GOAL_LINES_PER_SECOND = 1000.0;
    const double freshRate = program.size() / freshSeconds;
    const bool goalMet = freshRate >= GOAL_LINES_PER_SECOND;
    std::printf("  goal of %.0f lines/s with a fresh interpreter per line: %s (%.0f lines/s)\n", GOAL_LINES_PER_SECOND,
                goalMet ? "met" : "MISSED", freshRate);
    const bool sameCommands = freshCommands == keptCommands && cCommands == keptCommands;
    if (!sameCommands)
        std::printf("  the runs gave different commands: FAILED\n");
    return sameCommands && goalMet ? 0 : 1;
}
