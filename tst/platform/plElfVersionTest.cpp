// The version data of ELF files made byte for byte: a library's shared-object name and version
// definitions (its base entry left out), and the bounds of what a read keeps whatever the file
// holds: a name that does not end inside its string table, or ends beyond the longest name,
// is left out; no more definitions are kept, or looked at, than the bounds allow, however
// many sections repeat them.

#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUTestScratchFolder.h"

#include "plElfVersion.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using platform::ElfVersion;
using platform::ElfVersionData;

namespace {

// A 64-bit ELF file of this machine's byte order holding a string table, a dynamic section
// naming the shared object, and version-definition sections that each hold the same
// definitions.
struct ElfTestFile
{
    struct Definition
    {
        uint32_t name;  // offset in the string table
        bool base;      // the file's own base entry
    };
    std::string strings;
    uint32_t soname = 0;
    std::vector<Definition> definitions;
    int definitionSections = 1;

    std::string Build() const
    {
        std::string bytes(64, '\0');
        const uint64_t stringsAt = bytes.size();
        bytes += strings;
        const uint64_t dynamicAt = bytes.size();
        Put<uint64_t>(bytes, 14);  // DT_SONAME
        Put<uint64_t>(bytes, soname);
        Put<uint64_t>(bytes, 0);  // DT_NULL
        Put<uint64_t>(bytes, 0);
        const uint64_t definitionsAt = bytes.size();
        for (size_t i = 0; i < definitions.size(); ++i) {
            Put<uint16_t>(bytes, 1);                                // vd_version
            Put<uint16_t>(bytes, definitions[i].base ? 1 : 0);      // vd_flags: VER_FLG_BASE
            Put<uint16_t>(bytes, static_cast<uint16_t>(i + 1));     // vd_ndx
            Put<uint16_t>(bytes, 1);                                // vd_cnt
            Put<uint32_t>(bytes, 0);                                // vd_hash
            Put<uint32_t>(bytes, 20);                               // vd_aux
            Put<uint32_t>(bytes, i + 1 < definitions.size() ? 28 : 0);  // vd_next
            Put<uint32_t>(bytes, definitions[i].name);              // vda_name
            Put<uint32_t>(bytes, 0);                                // vda_next
        }
        const uint64_t definitionsSize = bytes.size() - definitionsAt;
        const uint64_t sectionsAt = bytes.size();
        Section(bytes, 0, 0, 0, 0);
        Section(bytes, 3, stringsAt, strings.size(), 0);         // SHT_STRTAB
        Section(bytes, 6, dynamicAt, 32, 1);                     // SHT_DYNAMIC
        for (int k = 0; k < definitionSections; ++k)
            Section(bytes, 0x6ffffffd, definitionsAt, definitionsSize, 1);  // SHT_GNU_verdef
        const uint16_t one = 1;
        unsigned char little = 0;
        std::memcpy(&little, &one, 1);
        const unsigned char ident[16] = {0x7f, 'E', 'L', 'F', 2, static_cast<unsigned char>(little ? 1 : 2), 1};
        std::memcpy(bytes.data(), ident, sizeof ident);
        Set<uint16_t>(bytes, 16, 3);   // e_type: ET_DYN
        Set<uint16_t>(bytes, 18, 62);  // e_machine
        Set<uint32_t>(bytes, 20, 1);   // e_version
        Set<uint64_t>(bytes, 40, sectionsAt);
        Set<uint16_t>(bytes, 52, 64);  // e_ehsize
        Set<uint16_t>(bytes, 58, 64);  // e_shentsize
        Set<uint16_t>(bytes, 60, static_cast<uint16_t>(3 + definitionSections));
        return bytes;
    }

private:
    template <class T>
    static void Put(std::string& bytes, T value)
    {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <class T>
    static void Set(std::string& bytes, size_t at, T value)
    {
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }
    static void Section(std::string& bytes, uint32_t type, uint64_t offset, uint64_t size, uint32_t link)
    {
        Put<uint32_t>(bytes, 0);
        Put<uint32_t>(bytes, type);
        Put<uint64_t>(bytes, 0);
        Put<uint64_t>(bytes, 0);
        Put<uint64_t>(bytes, offset);
        Put<uint64_t>(bytes, size);
        Put<uint32_t>(bytes, link);
        Put<uint32_t>(bytes, 0);
        Put<uint64_t>(bytes, 1);
        Put<uint64_t>(bytes, 0);
    }
};

// "V0", "V1", ... each ended by its NUL after a leading NUL, and their definitions.
ElfTestFile ElfNumberedNames(int count, int baseEntries)
{
    ElfTestFile file;
    file.strings = std::string(1, '\0') + "libn.so" + std::string(1, '\0');
    file.soname = 1;
    for (int i = 0; i < baseEntries; ++i)
        file.definitions.push_back({1, true});
    for (int i = 0; i < count; ++i) {
        file.definitions.push_back({static_cast<uint32_t>(file.strings.size()), false});
        file.strings += "V" + std::to_string(i) + std::string(1, '\0');
    }
    return file;
}

std::string ElfExpected(const std::string& soname, int first, int count)
{
    std::vector<std::string> names;
    for (int i = first; i < first + count; ++i)
        names.push_back("V" + std::to_string(i));
    return soname + "|" + ::Joined(names, ",");
}

} // namespace

class plElfVersionTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("plElfVersionTest");
        if (!Assert(1, folder.IsValid(), "No scratch folder"))
            return false;
        const std::string nul(1, '\0');

        ElfTestFile library;
        library.strings = nul + "libx.so.1" + nul + "libx.so.1" + nul + "VX_1.0" + nul + "VX_2.0" + nul;
        library.soname = 1;
        library.definitions = {{11, true}, {21, false}, {28, false}};

        // The names after the soname run to the table's end without a NUL.
        ElfTestFile unended = library;
        unended.strings = nul + "libx.so.1" + nul + "VX_1.0" + std::string(4000, 'n');
        unended.definitions = {{11, false}, {12, false}};

        ElfTestFile longNames;
        longNames.strings = nul + "libl.so" + nul + std::string(ElfVersion::MAX_NAME, 'a') + nul
                            + std::string(ElfVersion::MAX_NAME + 1, 'b') + nul;
        longNames.soname = 1;
        longNames.definitions = {{9, false}, {static_cast<uint32_t>(10 + ElfVersion::MAX_NAME), false}};

        // Eight sections of the same 64 definitions, none of whose names ends.
        ElfTestFile repeated;
        repeated.strings = nul + "libr.so" + nul + std::string(4096, 'n');
        repeated.soname = 1;
        for (uint32_t i = 0; i < 64; ++i)
            repeated.definitions.push_back({9 + i, false});
        repeated.definitionSections = 8;

        const int kept = static_cast<int>(ElfVersion::MAX_KEPT);
        struct Row
        {
            const char* what;
            ElfTestFile file;
            std::string expected;  // soname "|" definitions joined with ","
        };
        const Row rows[] = {
            {"a library", library, "libx.so.1|VX_1.0,VX_2.0"},
            {"names that do not end inside the string table", unended, "libx.so.1|"},
            {"a name of the longest length and one a byte longer", longNames,
             "libl.so|" + std::string(ElfVersion::MAX_NAME, 'a')},
            {"sections repeating definitions whose names do not end", repeated, "libr.so|"},
            {"more definitions than are kept", ElfNumberedNames(kept + 44, 0), ElfExpected("libn.so", 0, kept)},
            {"a definition after as many base entries as are looked at", ElfNumberedNames(1, ElfVersion::MAX_WALKED),
             "libn.so|"},
        };
        for (const Row& row : rows) {
            const std::string path = (folder / "module.so").GetString();
            {
                const std::string bytes = row.file.Build();
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            ElfVersionData data;
            const bool read = ElfVersion::Read(path, data);
            const std::string found = data.soname + "|" + ::Joined(data.definitions, ",");
            Assert(2, read, (std::string("Not read: ") + row.what).c_str());
            AssertText(3, vekString(found.c_str()), row.expected.c_str(), row.what);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(plElfVersionTest);
