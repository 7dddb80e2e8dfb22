#pragma once
// What the fuzz targets share: the libFuzzer entry point and an invariant check that stops
// the run (libFuzzer keeps the input) with a message.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline void RemoveFuzzScratchFolder();

// The scratch folder of this process, made on first use in the temporary folder, private to
// the user, and removed with what it holds when the process ends, also through a broken
// invariant, so no case leaves a file in the shared temporary folder. Empty when it cannot
// be made.
inline const std::string& FuzzScratchFolder()
{
    static std::string folder;
    static bool tried = false;
    if (!tried)
    {
        tried = true;
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = temporary != nullptr && *temporary != 0 ? temporary : "/tmp";
        pattern += "/orvane-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
        {
            folder = pattern;
            std::atexit(RemoveFuzzScratchFolder);
        }
    }
    return folder;
}

inline void RemoveFuzzScratchFolder()
{
    std::error_code ignored;
    if (!FuzzScratchFolder().empty())
        std::filesystem::remove_all(FuzzScratchFolder(), ignored);
}

inline void FuzzCheck(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "Invariant broken: %s\n", what);
        // The input is what libFuzzer keeps; the case's files go.
        RemoveFuzzScratchFolder();
        std::abort();
    }
}

// A scratch file name of this process for targets whose code reads files.
inline std::string FuzzScratchName(const char* stem)
{
    const std::string& folder = FuzzScratchFolder();
    return (folder.empty() ? std::string("/nonexistent") : folder) + "/" + stem;
}
