// The INI format, through a scratch file. Invariants: writing a key and reading it back
// gives the value (cut to one line); a value read and written back leaves the file as it
// was; the other keys keep their values.

#include "vekConfig.h"
#include "vekFuzzCheck.h"

#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::string path = FuzzScratchName("config.cfg");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto contents = [&path]() {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    vekConfig config(path.c_str(), "S", vekCONFIG_WRITE);
    const vekString before = config.ReadString("a", "<absent>");
    const bool had = config.HasKey("a");
    if (had && before.Length() < vekConfig::VALUE_BUFFER - 1)
    {
        const std::string original = contents();
        config.WriteString("a", before);
        FuzzCheck(contents() == original, "a value read and written back leaves the file unchanged");
    }
    const vekString other = config.ReadString("b", "<absent>");
    config.WriteString("a", "written");
    FuzzCheck(config.ReadString("a", "").CompareWithCase("written"), "a written key reads back");
    if (other.Length() < vekConfig::VALUE_BUFFER - 1)
        FuzzCheck(config.ReadString("b", "<absent>").CompareWithCase(other), "another key keeps its value");
    std::remove(path.c_str());
    return 0;
}
