// vekPattern beside std::regex (ECMAScript) on the patterns the I++ layer uses most: the
// tagged response line, an "X(...)" data field and a G800 capture line. Each is compiled
// once and matched against about 1 MB of realistic lines; equivalent std::regex patterns
// do the same work. Both engines must agree on the number of matches.
//
// Failing searches on one long line ("a*b" on 40,000 "a", "\(a*\)*b" on 100,000 "a", and
// each at a tenth of that length to show the growth) beside RE2 when it is installed:
// std::regex runs out of stack on them. The goal is time linear in the line's length and
// within 10x RE2. Both are refused after one scan, as the line lacks the "b" every match
// needs; "\(a*\)*[bc]" names no such byte: the matcher works a while, then its automaton
// refuses the line in one pass. So does "\(a\|aa\)*[cd]" on 20,000 and 200,000 "a".

#include "vekPattern.h"
#include "vekString.h"

#include <benchmark/benchmark.h>
#ifdef ORVANE_BENCH_RE2
#include <re2/re2.h>
#endif

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace
{
// One number field: register for the number, register for its exponent.
const std::string kNumberOurs = R"p(\( *[-+]?[0-9]*[\.]?[0-9]*\([eE][-+]?[0-9][0-9]*\)? *\))p";
const std::string kNumberStd = R"p(( *[-+]?[0-9]*[.]?[0-9]*([eE][-+]?[0-9][0-9]*)? *))p";

struct Case
{
    const char* name;
    std::string ours;
    std::string standard;
};

Case TaggedLine()
{
    return {"TaggedLine", R"p(^\([0-9][0-9][0-9][0-9][0-9]\) \(.*\)$)p", R"p(^([0-9][0-9][0-9][0-9][0-9]) (.*)$)p"};
}

Case DataField()
{
    return {"DataField", R"p(^ *\([A-Za-z0-9_\.][A-Za-z0-9_\.]*\) *()p" + kNumberOurs + R"p()[ ,]*\(.*\))p",
            R"p(^ *([A-Za-z0-9_.][A-Za-z0-9_.]*) *\()p" + kNumberStd + R"p(\)[ ,]*(.*))p"};
}

Case G800Line()
{
    std::string ours = R"p(^G800 *N\([0-9]+\))p";
    std::string standard = R"p(^G800 *N([0-9]+))p";
    for (const char* axis : {"X", "Y", "Z", "I", "J", "K", "O", "U"})
    {
        ours += std::string(" *") + axis + kNumberOurs;
        standard += std::string(" *") + axis + kNumberStd;
    }
    ours += ".*$";
    standard += ".*$";
    return {"G800Line", ours, standard};
}

// About 1 MB of lines of the kind each pattern meets: mostly lines it takes apart, some it
// must refuse.
std::vector<std::string> MakeLines(int kind)
{
    std::vector<std::string> lines;
    size_t bytes = 0;
    char buffer[256];
    for (int i = 0; bytes < 1000000; ++i)
    {
        const double x = 10.0 + i * 0.125;
        const double y = -20.0 + i * 0.0625;
        const double z = 3.0 - i * 0.001;
        if (kind == 0) // responses of an I++ server
        {
            switch (i % 5)
            {
            case 0: std::snprintf(buffer, sizeof buffer, "%05d &", i % 100000); break;
            case 4: std::snprintf(buffer, sizeof buffer, "%05d %%", i % 100000); break;
            case 3: std::snprintf(buffer, sizeof buffer, "E%04d ! Error(2, 1009, \"PtMeas\", \"Collision\")", i % 10000); break;
            default:
                std::snprintf(buffer, sizeof buffer, "%05d # X(%.3f), Y(%.3f), Z(%.3f), IJK(0.52973,0.00074,-0.84816)", i % 100000, x, y, z);
            }
        }
        else if (kind == 1) // data parts of responses
        {
            if (i % 4 == 3)
                std::snprintf(buffer, sizeof buffer, "IJK(0.52973,0.00074,-0.84816), ER(1.00000)");
            else
                std::snprintf(buffer, sizeof buffer, "X(%.3f), Y(%.3f), Z(%.3f)", x, y, z);
        }
        else // a capture file: a G800 and a G801 line per point
        {
            if (i % 2 == 0)
                std::snprintf(buffer, sizeof buffer, "G800 N%d X%.3f Y%.3f Z%.3f I0.000000 J0.000000 K1.000000 O0.000  U2.000  L-2.000 W1.000",
                              i / 2 + 1, x, y, z);
            else
                std::snprintf(buffer, sizeof buffer, "G801 N%d X%.3f Y%.3f Z%.3f R2.000", i / 2 + 1, x, y, z + 1.5);
        }
        lines.emplace_back(buffer);
        bytes += lines.back().size() + 1;
    }
    return lines;
}

Case CaseOf(int kind)
{
    return kind == 0 ? TaggedLine() : kind == 1 ? DataField() : G800Line();
}

size_t TotalBytes(const std::vector<std::string>& lines)
{
    size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    return bytes;
}

void VekMatchLines(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const Case c = CaseOf(kind);
    state.SetLabel(c.name);
    const std::vector<std::string> source = MakeLines(kind);
    std::vector<vekString> lines;
    lines.reserve(source.size());
    for (const std::string& line : source)
        lines.emplace_back(line.c_str());
    vekPattern pattern(c.ours.c_str());
    int matches = 0;
    for (auto _ : state)
    {
        matches = 0;
        for (const vekString& line : lines)
            matches += pattern.Match(line) ? 1 : 0;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TotalBytes(source)));
}

void StdMatchLines(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const Case c = CaseOf(kind);
    state.SetLabel(c.name);
    const std::vector<std::string> lines = MakeLines(kind);
    const std::regex pattern(c.standard, std::regex::ECMAScript);
    std::cmatch match;
    int matches = 0;
    for (auto _ : state)
    {
        matches = 0;
        for (const std::string& line : lines)
        {
            const char* text = line.c_str();
            if (std::regex_search(text, text + line.size(), match, pattern) && match.length(0) > 0)
                ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = matches;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TotalBytes(lines)));
}

// One match of one line, registers read: the cost per I++ line.
const char* const kOneLine[] = {"00012 X(1.000), Y(2.000), Z(3.000)", "X(1.000), Y(2.000), Z(3.000)",
                                "G800 N1 X102.949 Y49.362 Z-6.532 I-0.00052 J-0.29109 K0.95670 O0.000  U2.000  L-2.000 W1.000"};

void VekMatchOne(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const Case c = CaseOf(kind);
    state.SetLabel(c.name);
    vekPattern pattern(c.ours.c_str());
    const vekString line(kOneLine[kind]);
    for (auto _ : state)
    {
        const bool matched = pattern.Match(line);
        benchmark::DoNotOptimize(matched);
    }
}

void StdMatchOne(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const Case c = CaseOf(kind);
    state.SetLabel(c.name);
    const std::regex pattern(c.standard, std::regex::ECMAScript);
    const std::string line(kOneLine[kind]);
    std::cmatch match;
    for (auto _ : state)
    {
        const bool matched = std::regex_search(line.c_str(), line.c_str() + line.size(), match, pattern);
        benchmark::DoNotOptimize(matched);
    }
}

void VekCompile(benchmark::State& state)
{
    const Case c = CaseOf(static_cast<int>(state.range(0)));
    state.SetLabel(c.name);
    for (auto _ : state)
    {
        vekPattern pattern(c.ours.c_str());
        benchmark::DoNotOptimize(pattern.GetError());
    }
}

void StdCompile(benchmark::State& state)
{
    const Case c = CaseOf(static_cast<int>(state.range(0)));
    state.SetLabel(c.name);
    for (auto _ : state)
    {
        std::regex pattern(c.standard, std::regex::ECMAScript);
        benchmark::DoNotOptimize(pattern.mark_count());
    }
}
// A failing search on one long line of "a": kind 0 "a*b", kind 1 "\(a*\)*b", kind 2
// "\(a*\)*[bc]"; range(1) the line's length.
const char* const kLongOurs[] = {"a*b", "\\(a*\\)*b", "\\(a*\\)*[bc]", "\\(a\\|aa\\)*[cd]"};
const char* const kLongRe2[] = {"a*b", "(a*)*b", "(a*)*[bc]", "(a|aa)*[cd]"};

void VekLongLineFails(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(kLongOurs[kind]);
    vekPattern pattern(kLongOurs[kind]);
    const vekString line(std::string(static_cast<size_t>(state.range(1)), 'a').c_str());
    for (auto _ : state)
    {
        const bool matched = pattern.Match(line);
        benchmark::DoNotOptimize(matched);
        if (matched || pattern.GetMatchLength() != -1)
            state.SkipWithError("the search should fail without giving up");
    }
    state.SetBytesProcessed(state.iterations() * state.range(1));
}

#ifdef ORVANE_BENCH_RE2
void Re2LongLineFails(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(kLongRe2[kind]);
    const RE2 pattern(kLongRe2[kind]);
    const std::string line(static_cast<size_t>(state.range(1)), 'a');
    for (auto _ : state)
    {
        const bool matched = RE2::PartialMatch(line, pattern);
        benchmark::DoNotOptimize(matched);
        if (matched)
            state.SkipWithError("the search should fail");
    }
    state.SetBytesProcessed(state.iterations() * state.range(1));
}
#endif
} // namespace

BENCHMARK(VekLongLineFails)->ArgsProduct({{0}, {4000, 40000}})->ArgsProduct({{1, 2}, {10000, 100000}})->ArgsProduct({{3}, {20000, 200000}})->Unit(benchmark::kMicrosecond);
#ifdef ORVANE_BENCH_RE2
BENCHMARK(Re2LongLineFails)->ArgsProduct({{0}, {4000, 40000}})->ArgsProduct({{1, 2}, {10000, 100000}})->ArgsProduct({{3}, {20000, 200000}})->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(VekMatchLines)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(StdMatchLines)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(VekMatchOne)->DenseRange(0, 2);
BENCHMARK(StdMatchOne)->DenseRange(0, 2);
BENCHMARK(VekCompile)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(StdCompile)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
