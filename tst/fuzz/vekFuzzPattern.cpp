// The pattern engine: the input is a pattern, a zero byte, then a text. Invariants: a
// match has a positive length equal to register 0; every present register lies inside
// the text; asking the automaton first changes no answer, nor, on short texts, does
// remembering failed states.

#include "vekFuzzCheck.h"
#include "vekPattern.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(bytes, 0, size);
    const size_t patternLength = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size;
    if (patternLength > 4096)
        return 0;
    const std::string patternText(bytes, patternLength);
    vekString text;
    if (zero)
        text.Append(bytes + patternLength + 1, static_cast<int>(size - patternLength - 1));

    vekPattern pattern(patternText.c_str());
    const bool matched = pattern.Match(text);
    if (matched)
    {
        FuzzCheck(pattern.GetMatchLength() > 0 && pattern.GetRegister(0).Length() == pattern.GetMatchLength(),
                  "a match has a positive length equal to register 0");
        for (int n = 0; n < vekPattern::REGISTER_COUNT; ++n)
            FuzzCheck(pattern.GetRegister(n).Length() <= text.Length(), "a register lies inside the text");
    }
    // The automaton asked before the first attempt changes no answer (a search that gave up
    // on its step budget has none to compare).
    if (pattern.GetMatchLength() != vekPattern::MATCH_GAVE_UP)
    {
        vekPattern scanned(patternText.c_str());
        scanned.SetMatchScanThreshold(0);
        scanned.Match(text);
        FuzzCheck(scanned.GetMatchLength() == pattern.GetMatchLength(), "the automaton gives the same match");
        for (int n = 0; n < vekPattern::REGISTER_COUNT && matched; ++n)
            FuzzCheck(scanned.GetRegister(n).CompareWithCase(pattern.GetRegister(n)), "the automaton gives the same registers");
    }
    // Plain backtracking can take exponential time, so compare on short texts only.
    if (text.Length() <= 12 && patternLength <= 40)
    {
        vekPattern plain(patternText.c_str());
        plain.SetStateMemoThreshold(INT64_MAX);
        vekPattern memo(patternText.c_str());
        memo.SetStateMemoThreshold(0);
        const bool a = plain.Match(text);
        const bool b = memo.Match(text);
        FuzzCheck(a == b && plain.GetMatchLength() == memo.GetMatchLength(), "the memo gives the same match");
        for (int n = 0; n < vekPattern::REGISTER_COUNT && a; ++n)
            FuzzCheck(plain.GetRegister(n).CompareWithCase(memo.GetRegister(n)), "the memo gives the same registers");
    }
    return 0;
}
