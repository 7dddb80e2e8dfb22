#pragma once
// What the fuzz targets share: the libFuzzer entry point and an invariant check that stops
// the run (libFuzzer keeps the input) with a message.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline void FuzzCheck(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "Invariant broken: %s\n", what);
        std::abort();
    }
}

// A scratch file name of this process for targets whose code reads files.
inline std::string FuzzScratchName(const char* stem)
{
    const char* folder = std::getenv("TMPDIR");
    std::string name = folder != nullptr && *folder != 0 ? folder : "/tmp";
    name += "/orvane-fuzz-";
    name += std::to_string(static_cast<long>(getpid()));
    name += '-';
    name += stem;
    return name;
}
