// The INI text in memory. Invariants: a value read and set back leaves the text as it was;
// a key set reads back as set (cut to one line); the other keys keep their values; a
// deleted key is gone; a replaced section holds its new lines.

#include "vekFuzzCheck.h"
#include "vekIniText.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    vekIniText text(std::string(reinterpret_cast<const char*>(data), size));
    std::string before;
    // A value holding a zero byte cannot pass through the C-text interface: skip those.
    if (text.GetValue("S", "a", before) && before.find('\0') == std::string::npos)
    {
        const std::string original = text.GetText();
        FuzzCheck(text.SetValue("S", "a", before.c_str()), "a read key can be set");
        FuzzCheck(text.GetText() == original, "a value read and set back leaves the text unchanged");
    }
    std::string other;
    const bool hadOther = text.GetValue("S", "b", other);
    FuzzCheck(text.SetValue("S", "a", "written"), "a key can be set");
    std::string value;
    FuzzCheck(text.GetValue("S", "a", value) && value == "written", "a set key reads back");
    std::string otherAfter;
    FuzzCheck(text.GetValue("S", "b", otherAfter) == hadOther && otherAfter == other, "another key keeps its value");
    FuzzCheck(text.SetValue("S", "a", nullptr) && !text.GetValue("S", "a", value), "a deleted key is gone");
    const std::vector<std::string> lines = {"x=1", "y=2"};
    FuzzCheck(text.SetSection("T", &lines), "a section can be replaced");
    std::vector<std::string> read;
    FuzzCheck(text.GetSectionLines("T", read) && read == lines, "a replaced section holds its new lines");
    return 0;
}
