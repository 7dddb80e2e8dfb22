// Runs a 20-line user script 100,000 times through the Perl bridge as the serial link does (one
// interpreter parsed once; per run two scalars set, the script run, its message read back), beside
// the perl program running the same 20 lines 100,000 times in one loop of one process (timed inside
// perl, so its start-up does not count). Reports runs per second of both, best of three runs each,
// taking turns, and the ratio. Then the runs per second of a fresh interpreter per run (parse, run,
// destroy), as the G-code converter does for every line. Last, copies per second of a compiled
// script of 10, 100 and 1,000 packages whose subs are CLONE methods (called guarded in every
// copy) against the same script with ordinary subs, measured in turns; the ratio has a goal, and
// the exit status is 1 when it is missed.
//   vekPerlBench [folder for the scripts]

#include "vekPerl.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekUTestScratchFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRuns = 100000;
constexpr int kFreshRuns = 2000;

// The user script: a serial record of numbers in, a log row out. Exactly 20 lines.
const char* const kBody[] = {
    "$g_Count++;",
    "my @fields = split /;/, $g_Data;",
    "my ($sum, $numbers, $words) = (0, 0, 0);",
    "foreach my $field (@fields) {",
    "    if ($field =~ /^-?\\d+(?:\\.\\d+)?$/) {",
    "        $sum += $field;",
    "        $numbers++;",
    "    } else {",
    "        $words++;",
    "    }",
    "}",
    "my $mean = $numbers ? $sum / $numbers : 0;",
    "my $kind = $g_State == 10001 ? 'idle' : 'record';",
    "if ($kind eq 'record') {",
    "    $g_Mess = sprintf('%s;%d;%.3f;%d', $kind, $numbers, $mean, $words);",
    "} else {",
    "    $g_Mess = '*CLEAR*';",
    "}",
    "$g_Mess .= \"|count;$g_Count\";",
    "$g_Last = $g_Data;",
};

const char* const kDeclarations = "our ($g_State, $g_Data, $g_Mess, $g_Count, $g_Last);\n";

std::string Body()
{
    std::string body;
    for (const char* line : kBody)
        body += std::string(line) + "\n";
    return body;
}

bool Write(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::trunc);
    file << text;
    return file.good();
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The bridge: one interpreter, parsed once. Seconds for kRuns runs, negative on failure.
double TimeBridge(const std::string& script)
{
    vekPerl perl;
    if (perl.Parse(script.c_str()) != 0)
        return -1.0;
    const vekString state("41");
    const vekString data("12.5;7;-3.25;probe;100;0.001;end");
    vekString message;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        if (perl.SetScalar("g_State", state) != 0 || perl.SetScalar("g_Data", data) != 0 || perl.Run() != 0 ||
            perl.GetScalar("g_Mess", message) != 0)
            return -1.0;
    }
    const double took = Seconds(start);
    if (!message.CompareWithCase("record;5;23.250;2|count;100000"))
        std::fprintf(stderr, "unexpected message from the script: %s\n", message.GetString());
    return took;
}

// perl running the loop; the loop's own time as perl measures it, negative on failure.
double TimePerl(const std::string& script)
{
    FILE* pipe = popen(("perl " + script).c_str(), "r");
    if (pipe == nullptr)
        return -1.0;
    double took = -1.0;
    if (std::fscanf(pipe, "%lf", &took) != 1)
        took = -1.0;
    return pclose(pipe) == 0 ? took : -1.0;
}

// A fresh interpreter per run. Seconds for kFreshRuns runs, negative on failure.
double TimeFresh(const std::string& script)
{
    const vekString data("12.5;7;-3.25;probe;100;0.001;end");
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFreshRuns; ++i) {
        vekPerl perl;
        if (perl.Parse(script.c_str()) != 0 || perl.SetScalar("g_State", vekString("41")) != 0 ||
            perl.SetScalar("g_Data", data) != 0 || perl.Run() != 0)
            return -1.0;
    }
    return Seconds(start);
}

// A compiled script of that many packages, each with one sub: named CLONE, which the library
// calls in every copy, or an ordinary one. Each CLONE method counts its calls in the copy.
std::string PackagesScript(int packages, bool clone)
{
    std::string script = "our $g_Clones;\n";
    for (int i = 0; i < packages; ++i)
        script +=
            "package Pkg" + std::to_string(i) + ";\nsub " + (clone ? "CLONE" : "Method") + " { $main::g_Clones++ }\n";
    return script + "package main;\n$g_Clones += 0;\n";
}

// Copies made and run of the compiled script, as the G-code converter makes one for every line;
// seconds for that many, negative on failure.
double TimeCopies(const std::string& script, int copies, int expectedClones)
{
    vekPerl perl;
    if (perl.Parse(script.c_str()) != 0)
        return -1.0;
    const vekStringArray arguments;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i)
    {
        const std::unique_ptr<vekPerl> copy = perl.Clone(arguments);
        vekString clones;
        if (copy == nullptr || copy->Run() != 0 || copy->GetScalar("g_Clones", clones) != 0)
            return -1.0;
        int count = -1;
        if (!clones.GetAsInteger(count) || count != expectedClones)
        {
            std::fprintf(stderr, "a copy ran %d CLONE methods, not %d\n", count, expectedClones);
            return -1.0;
        }
    }
    return Seconds(start);
}

} // namespace

int main(int argc, char** argv)
{
    // Without a folder named, one of this run's own, private to the user.
    const std::string folder =
        argc > 1 ? std::string(argv[1]) : vekUTestScratchFolder::GetProcessFolder().GetPath().GetString();
    const std::string tag = std::to_string(getpid());
    const std::string userScript = folder + "/vekPerlBench_user_" + tag + ".pl";
    const std::string loopScript = folder + "/vekPerlBench_loop_" + tag + ".pl";
    const std::string loop = std::string("use strict;\nuse warnings;\nuse Time::HiRes qw(time);\n") + kDeclarations +
                             "my $start = time;\nfor my $run (1 .. " + std::to_string(kRuns) +
                             ") {\n$g_State = '41';\n$g_Data = '12.5;7;-3.25;probe;100;0.001;end';\n" + Body() +
                             "}\nprintf(\"%.6f\\n\", time - $start);\n"
                             "die \"unexpected message $g_Mess\\n\" unless $g_Mess eq 'record;5;23.250;2|count;" +
                             std::to_string(kRuns) + "';\n";
    if (!Write(userScript, std::string("use strict;\nuse warnings;\n") + kDeclarations + Body()) ||
        !Write(loopScript, loop)) {
        std::fprintf(stderr, "cannot write the scripts into %s\n", folder.c_str());
        return 1;
    }

    double bridge = 1e300, perl = 1e300;
    for (int round = 0; round < 3; ++round) {
        const double b = TimeBridge(userScript);
        const double p = TimePerl(loopScript);
        if (b < 0 || p < 0) {
            std::fprintf(stderr, "a run failed (bridge %.3f s, perl %.3f s)\n", b, p);
            return 1;
        }
        bridge = std::min(bridge, b);
        perl = std::min(perl, p);
    }
    const double fresh = TimeFresh(userScript);
    std::remove(userScript.c_str());
    std::remove(loopScript.c_str());
    if (fresh < 0) {
        std::fprintf(stderr, "a run with a fresh interpreter failed\n");
        return 1;
    }

    std::printf("20-line script, %d runs, best of 3:\n", kRuns);
    std::printf("  through the bridge (parsed once, 2 scalars in, 1 out per run): %.3f s, %.0f runs/s\n", bridge,
                kRuns / bridge);
    std::printf("  perl, the same lines in one loop of one process:               %.3f s, %.0f runs/s\n", perl,
                kRuns / perl);
    std::printf("  bridge / perl time: %.2fx\n", bridge / perl);
    std::printf("A fresh interpreter per run (parse, run, destroy), %d runs: %.3f s, %.0f runs/s\n", kFreshRuns, fresh,
                kFreshRuns / fresh);

    // A copy of a script whose packages have CLONE methods, which the bridge calls guarded,
    // against the same script whose subs have other names (the anchor): the guards' cost grows
    // with the number of methods, never with its square.
    constexpr double kCloneGoal = 0.4;
    bool goalsMet = true;
    std::printf("Copies of a compiled script (made and run), best of 3, CLONE methods / ordinary subs:\n");
    for (const int packages : {10, 100, 1000})
    {
        const int copies = packages >= 1000 ? 100 : 1000;
        const std::string plainScript = folder + "/vekPerlBench_plain_" + tag + ".pl";
        const std::string cloneScript = folder + "/vekPerlBench_clone_" + tag + ".pl";
        if (!Write(plainScript, PackagesScript(packages, false)) || !Write(cloneScript, PackagesScript(packages, true)))
        {
            std::fprintf(stderr, "cannot write the scripts into %s\n", folder.c_str());
            return 1;
        }
        double plain = 1e300, clone = 1e300;
        for (int round = 0; round < 3; ++round)
        {
            const double p = TimeCopies(plainScript, copies, 0);
            const double c = TimeCopies(cloneScript, copies, packages);
            if (p < 0 || c < 0)
            {
                std::fprintf(stderr, "a copy failed (%d packages)\n", packages);
                return 1;
            }
            plain = std::min(plain, p);
            clone = std::min(clone, c);
        }
        std::remove(plainScript.c_str());
        std::remove(cloneScript.c_str());
        const double ratio = plain / clone;
        const bool met = ratio >= kCloneGoal;
        goalsMet = goalsMet && met;
        std::printf("  %4d packages: %8.0f copies/s with CLONE, %8.0f without: %.2f (goal %.2f: %s)\n", packages,
                    copies / clone, copies / plain, ratio, kCloneGoal, met ? "met" : "MISSED");
    }
    return goalsMet ? 0 : 1;
}
