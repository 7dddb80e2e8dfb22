// What the program costs the dynamic loader at every start: once it runs as an I++ proxy and
// is ready, no library that only a device or window not in use needs is mapped (those are
// loaded when first used), and the program file stores its relative relocations packed where
// the linker could pack them, so the loader does not read a table of tens of thousands.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "vekUTest.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <elf.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

// A library loaded on first use, by the start of its file name, and what needs it.
struct LazyLibrary
{
    const char* name;
    const char* usedFor;
};

const LazyLibrary LAZY_LIBRARIES[] = {
    {"libgstreamer-1.0.so", "media playback"},
    {"libcups.so", "printers"},
    {"libxslt.so", "XSL transforms"},
    {"libexslt.so", "EXSLT functions in XSL transforms"},
};

// The file names of the shared objects a process has mapped, each once, one a line.
std::string MappedObjects(int pid)
{
    std::istringstream maps(ReadText("/proc/" + std::to_string(pid) + "/maps"));
    std::string names;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.rfind('/');
        if (slash == std::string::npos || line.find(".so", slash) == std::string::npos)
            continue;
        const std::string name = line.substr(slash + 1) + "\n";
        if (names.find(name) == std::string::npos)
            names += name;
    }
    return names;
}

// The tags of a 64-bit ELF file's dynamic section; empty when it cannot be read.
std::vector<int64_t> DynamicTags(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    Elf64_Ehdr header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header) || header.e_ident[EI_CLASS] != ELFCLASS64)
        return {};
    for (int index = 0; index < header.e_phnum; ++index) {
        Elf64_Phdr segment{};
        file.seekg(static_cast<std::streamoff>(header.e_phoff + static_cast<uint64_t>(index) * header.e_phentsize));
        if (!file.read(reinterpret_cast<char*>(&segment), sizeof segment))
            return {};
        if (segment.p_type != PT_DYNAMIC)
            continue;
        std::vector<int64_t> tags;
        file.seekg(static_cast<std::streamoff>(segment.p_offset));
        for (uint64_t read = 0; read + sizeof(Elf64_Dyn) <= segment.p_filesz; read += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            if (!file.read(reinterpret_cast<char*>(&entry), sizeof entry) || entry.d_tag == DT_NULL)
                break;
            tags.push_back(entry.d_tag);
        }
        return tags;
    }
    return {};
}

bool Has(const std::vector<int64_t>& tags, int64_t tag)
{
    for (const int64_t each : tags)
        if (each == tag)
            return true;
    return false;
}

} // namespace

class OrvaneStartupLibrariesTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("OrvaneStartupLibrariesTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        folder.WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));
        Child child(folder);
        if (!Assert(2, child.Start({}) && child.WaitReady(), ("the program did not become ready: " + child.GetOutput()).c_str()))
            return false;
        const std::string mapped = MappedObjects(child.GetId());
        Assert(3, mapped.find("libQt6Core.so") != std::string::npos,
               ("the program's mapped objects could not be read; read:\n" + mapped).c_str());
        int check = 10;
        for (const LazyLibrary& library : LAZY_LIBRARIES) {
            std::ostringstream message;
            message << library.name << " (" << library.usedFor << ") is loaded at start-up, before anything uses it; mapped:\n"
                    << mapped;
            Assert(check++, mapped.find(library.name) == std::string::npos, message.str().c_str());
        }
        Assert(4, child.SignalEnded(SIGTERM), "the program did not end on SIGTERM");

        // The build says whether its linker packs them (ctest sets this).
        if (std::getenv("ORVANE_PACKED_RELOCATIONS") != nullptr) {
            const std::vector<int64_t> tags = DynamicTags(folder.Program());
            Assert(5, !tags.empty(), "the program file's dynamic section could not be read");
            Assert(6, Has(tags, DT_RELR), "the linker packs relative relocations, but the program file holds them unpacked");
        } else {
            AddNote("The linker cannot pack relative relocations: the program file is not checked for them");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(OrvaneStartupLibrariesTest);
