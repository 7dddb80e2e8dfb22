// The module-version reader (the About box's module facts) on any bytes as a program file.
// Invariants: a read ends, and what it keeps stays within its bounds: the shared-object name
// and every definition end inside the file with their NUL and are at most the longest name,
// and no more definitions are kept than the bound. Its inputs may be large (scripts/fuzz.sh
// gives this target up to 1 MiB), so that many sections over a long string table are tried.

#include "vekFuzzCheck.h"

#include "plElfVersion.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
// The name is at most the longest name and the bytes hold it followed by its NUL.
bool Bounded(const std::string& bytes, const std::string& name)
{
    return name.size() <= platform::ElfVersion::MAX_NAME && bytes.find(name + std::string(1, '\0')) != std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchName("module.so");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    platform::ElfVersionData version;
    platform::ElfVersion::Read(path, version);
    FuzzCheck(version.soname.empty() || Bounded(bytes, version.soname),
              "the shared-object name ends inside the file and is at most the longest name");
    FuzzCheck(version.definitions.size() <= platform::ElfVersion::MAX_KEPT, "no more definitions are kept than the bound");
    for (const std::string& name : version.definitions)
        FuzzCheck(Bounded(bytes, name), "a definition ends inside the file and is at most the longest name");
    std::remove(path.c_str());
    return 0;
}
