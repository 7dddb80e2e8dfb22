// vekString beside std::string: copy, append, find, comparison ignoring case and Format.
// Each pair runs the same work on a short (SSO-sized) and a long text.

#include "vekString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <strings.h>

namespace
{
// Twelve characters, so common std::string implementations hold it inside the object without a
// heap allocation.
const char* const kShortText = "Probe_Tip_A1";
// 200 characters are beyond the usual inline buffer, so copying or constructing a std::string from
// it allocates. It has static storage because TextOfSize hands out a pointer into it.
const std::string kLongText(200, 'x');

const char* TextOfSize(int size)
{
    // Zero picks the short text and every other value the long one, so a further Arg value would
    // only repeat the long case.
    return size == 0 ? kShortText : kLongText.c_str();
}

void VekCopy(benchmark::State& state)
{
    const vekString source(TextOfSize(static_cast<int>(state.range(0))));
    for (auto _ : state)
    {
        // The copy is destroyed at the end of each iteration, so the measured time covers
        // releasing the text as well as copying it.
        vekString copy(source);
        benchmark::DoNotOptimize(copy.GetString());
    }
}

void StdCopy(benchmark::State& state)
{
    const std::string source(TextOfSize(static_cast<int>(state.range(0))));
    for (auto _ : state)
    {
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}

// Builds a text of 64 pieces by appending.
void VekAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Starting from an empty text each iteration keeps the cost of growth in the measurement:
        // 64 pieces of 6 characters end at 384.
        vekString text;
        for (int i = 0; i < 64; ++i)
            text += "piece,";
        benchmark::DoNotOptimize(text.GetString());
    }
    // Counts appends, not finished texts, so the reported rate is per += and can be compared
    // directly with StdAppend.
    state.SetItemsProcessed(state.iterations() * 64);
}

void StdAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string text;
        for (int i = 0; i < 64; ++i)
            text += "piece,";
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * 64);
}

// Construction from a C text and destruction: the free lists against the heap.
void VekConstruct(benchmark::State& state)
{
    // Picked before the loop, so only construction and destruction are timed.
    const char* text = TextOfSize(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        vekString made(text);
        benchmark::DoNotOptimize(made.GetString());
    }
}

void StdConstruct(benchmark::State& state)
{
    const char* text = TextOfSize(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::string made(text);
        benchmark::DoNotOptimize(made.data());
    }
}

// The searched word occurs once, at the very end: ten pairs of 17 characters and thirty of 19 put
// it at offset 740. Each CIRCLE_ before it shares the first letter, giving the search false
// starts.
std::string Haystack()
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "CIRCLE_" + std::to_string(i) + " PLANE_" + std::to_string(i) + " ";
    return text + "CYLINDER_END";
}

void VekFind(benchmark::State& state)
{
    const vekString text(Haystack().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.Find("CYLINDER"));
}

void StdFind(benchmark::State& state)
{
    const std::string text(Haystack());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find("CYLINDER"));
}

// Entry n here pairs with entry n of kRight, equal but for case; the lengths are 12 and 55. Both
// arrays must keep the same order and count, since the benchmark argument indexes them unchecked.
const char* const kLeft[] = {"Probe_Tip_A1", "MEASURE_CIRCLE_WITH_FOUR_POINTS_AND_REPORT_THE_DIAMETER"};
const char* const kRight[] = {"PROBE_TIP_a1", "measure_circle_with_four_points_and_report_the_diameter"};

// Equal texts that differ in case: the whole text is compared.
void VekEqualIgnoringCase(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const vekString left(kLeft[which]);
    const vekString right(kRight[which]);
    for (auto _ : state)
    {
        // Exposing the address on each pass keeps the compiler from assuming the text is unchanged
        // and reusing an earlier comparison.
        benchmark::DoNotOptimize(&left);
        benchmark::DoNotOptimize(left == right);
    }
}

void StdEqualIgnoringCase(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const std::string left(kLeft[which]);
    const std::string right(kRight[which]);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&left);
        // The size test rejects unequal lengths cheaply, but these pairs have equal lengths, so
        // strcasecmp runs each time.
        benchmark::DoNotOptimize(left.size() == right.size() && strcasecmp(left.c_str(), right.c_str()) == 0);
    }
}

void VekEqualToCText(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const vekString left(kLeft[which]);
    const char* right = kRight[which];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(right);
        benchmark::DoNotOptimize(left == right);
    }
}

void StdEqualToCText(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const std::string left(kLeft[which]);
    const char* right = kRight[which];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(right);
        // The C text carries no length, so there is no size test first; strcasecmp finds the end
        // as it compares.
        benchmark::DoNotOptimize(strcasecmp(left.c_str(), right) == 0);
    }
}

void VekFormat(benchmark::State& state)
{
    vekString text;
    int i = 0;
    for (auto _ : state)
    {
        // The rising counter changes the output each time, from "X12.500 Y-3.250 Z100.125 #1" on.
        // The text object outlives the iterations, as in StdFormat.
        text.Format("X%.3f Y%.3f Z%.3f #%d", 12.5, -3.25, 100.125, ++i);
        benchmark::DoNotOptimize(text.GetString());
    }
}

// The std::string equivalent: format on the stack, then assign.
void StdFormat(benchmark::State& state)
{
    std::string text;
    int i = 0;
    for (auto _ : state)
    {
        char buffer[2048];
        const int n = std::snprintf(buffer, sizeof buffer, "X%.3f Y%.3f Z%.3f #%d", 12.5, -3.25, 100.125, ++i);
        // The count from snprintf is the full length without the terminator. It is usable
        // unchecked only because this output, at most 36 characters, fits the buffer.
        text.assign(buffer, static_cast<size_t>(n));
        benchmark::DoNotOptimize(text.data());
    }
}
}

// Argument 0: a short text; 1: a long one.
BENCHMARK(VekCopy)->Arg(0)->Arg(1);
BENCHMARK(StdCopy)->Arg(0)->Arg(1);
BENCHMARK(VekConstruct)->Arg(0)->Arg(1);
BENCHMARK(StdConstruct)->Arg(0)->Arg(1);
BENCHMARK(VekAppend);
BENCHMARK(StdAppend);
BENCHMARK(VekFind);
BENCHMARK(StdFind);
// The argument is an index into kLeft and kRight, so only 0 and 1 are valid.
BENCHMARK(VekEqualIgnoringCase)->Arg(0)->Arg(1);
BENCHMARK(StdEqualIgnoringCase)->Arg(0)->Arg(1);
BENCHMARK(VekEqualToCText)->Arg(0)->Arg(1);
BENCHMARK(StdEqualToCText)->Arg(0)->Arg(1);
BENCHMARK(VekFormat);
BENCHMARK(StdFormat);
