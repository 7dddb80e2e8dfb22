// Runs a 20-line user script 100,000 times through the Perl bridge as the serial link does (one
// interpreter parsed once; per run two scalars set, the script run, its message read back), beside
// the perl program running the same 20 lines 100,000 times in one loop of one process (timed inside
// perl, so its start-up does not count). Reports runs per second of both, best of three runs each,
// taking turns, and the ratio. Then the runs per second of a fresh interpreter per run (parse, run,
// destroy), as the G-code converter does for every line.
//   vekPerlBench [folder for the scripts]

#include "vekPerl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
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
    return 0;
}
