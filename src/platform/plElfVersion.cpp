/*
 * Reads the shared object name and the defined symbol version names out of an ELF file without
 * loading it. ElfVersion::Read checks the identification bytes and picks the 32-bit or 64-bit
 * structures; ReadClass then walks the section table, taking the name from the dynamic section and
 * the versions from the version definition section. Sizes and offsets come from the file, so
 * FileReader and the loops bound them before use. A section that cannot be read is skipped, and
 * the result may then be partial although Read answers true.
 */
#include "plElfVersion.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Limits that keep a damaged file from making the reader allocate or walk without end.
constexpr uint64_t MAX_SECTION_BYTES = 16u << 20;
// With 64-byte headers, 4096 sections make a table of 262144 bytes, well within MAX_SECTION_BYTES.
constexpr int MAX_SECTIONS = 4096;

class FileReader
{
public:
    explicit FileReader(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileReader()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Read(uint64_t offset, void* buffer, uint64_t size) const
    {
        if (size > MAX_SECTION_BYTES)
            return false;
        auto* bytes = static_cast<char*>(buffer);
        uint64_t done = 0;
        // pread may return less than asked, so it is repeated from where it stopped. Reaching the
        // end of the file first is a failure, so a section running past the end is refused whole.
        while (done < size) {
            const ssize_t got = pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
            if (got <= 0)
                return false;
            done += static_cast<uint64_t>(got);
        }
        return true;
    }
    // Reads a section while the read's budget lasts: every section read counts against it.
    bool ReadSection(uint64_t offset, uint64_t size, std::string& out)
    {
        if (size > MAX_SECTION_BYTES || size > m_budget)
            return false;
        // Charged before reading, so a failed read uses up budget too. The size is checked before
        // the string is allocated.
        m_budget -= size;
        out.assign(size, '\0');
        return Read(offset, out.data(), size);
    }

private:
    int m_fd;
    uint64_t m_budget = ElfVersion::MAX_READ;
};

// The NUL-ended name at the offset of the table; false when it does not end inside the table
// within MAX_NAME bytes.
bool StringAt(const std::string& table, uint64_t offset, std::string& name)
{
    if (offset >= table.size())
        return false;
    const char* start = table.data() + offset;
    // The extra byte is for the terminator: a name of exactly MAX_NAME bytes still passes. In a
    // 5-byte table holding NUL, "foo", NUL, offset 1 gives "foo" and offset 5 is refused.
    const auto* end = static_cast<const char*>(
        std::memchr(start, 0, std::min<uint64_t>(table.size() - offset, ElfVersion::MAX_NAME + 1)));
    if (end == nullptr)
        return false;
    name.assign(start, end);
    return true;
}

template <class Ehdr, class Shdr, class Dyn, class Verdef, class Verdaux>
bool ReadClass(FileReader& file, ElfVersionData& data)
{
    Ehdr header;
    // The entry size must match the structure, since the table is indexed in steps of
    // sizeof(Shdr). A file with no sections passes and yields empty data.
    if (!file.Read(0, &header, sizeof header) || header.e_shentsize != sizeof(Shdr) || header.e_shnum > MAX_SECTIONS)
        return false;
    std::string sectionBytes;
    if (!file.ReadSection(header.e_shoff, uint64_t(header.e_shnum) * sizeof(Shdr), sectionBytes))
        return false;
    const int count = header.e_shnum;
    auto section = [&](int i) {
        Shdr s;
        // Copied out because bytes in a string need not be aligned for the structure.
        std::memcpy(&s, sectionBytes.data() + std::size_t(i) * sizeof(Shdr), sizeof s);
        return s;
    };
    int walked = 0;
    // The string table a section links to; one linked again is not read again.
    std::string strings;
    // No real link can equal this value, as links are checked against the section count first.
    unsigned stringsSection = ~0u;
    auto linkedStrings = [&](const Shdr& s) {
        if (s.sh_link >= static_cast<unsigned>(count))
            return false;
        if (s.sh_link == stringsSection)
            return true;
        // Forgotten before the read, because ReadSection overwrites the buffer even when it fails;
        // otherwise a later section could match a table that is no longer there.
        stringsSection = ~0u;
        const Shdr table = section(static_cast<int>(s.sh_link));
        if (!file.ReadSection(table.sh_offset, table.sh_size, strings))
            return false;
        stringsSection = s.sh_link;
        return true;
    };
    for (int i = 0; i < count; ++i) {
        const Shdr s = section(i);
        if (s.sh_type == SHT_DYNAMIC && data.soname.empty()) {
            std::string entries;
            if (!file.ReadSection(s.sh_offset, s.sh_size, entries) || !linkedStrings(s))
                continue;
            for (std::size_t at = 0; at + sizeof(Dyn) <= entries.size(); at += sizeof(Dyn)) {
                Dyn entry;
                std::memcpy(&entry, entries.data() + at, sizeof entry);
                if (entry.d_tag == DT_NULL)
                    break;
                if (entry.d_tag == DT_SONAME)
                    StringAt(strings, entry.d_un.d_val, data.soname);
            }
        } else if (s.sh_type == SHT_GNU_verdef && walked < ElfVersion::MAX_WALKED
                   && data.definitions.size() < ElfVersion::MAX_KEPT) {
            std::string definitions;
            if (!file.ReadSection(s.sh_offset, s.sh_size, definitions) || !linkedStrings(s))
                continue;
            uint64_t at = 0;
            // The walked count is shared by all version sections, so many small ones cannot get
            // past the limit together.
            for (; walked < ElfVersion::MAX_WALKED && data.definitions.size() < ElfVersion::MAX_KEPT
                   && at + sizeof(Verdef) <= definitions.size();
                 ++walked) {
                Verdef definition;
                std::memcpy(&definition, definitions.data() + at, sizeof definition);
                const uint64_t auxAt = at + definition.vd_aux;
                // The base definition names the file itself, not a version, and is passed over.
                // The first auxiliary entry holds the version's own name; further ones name its
                // parents and are not read.
                if ((definition.vd_flags & VER_FLG_BASE) == 0 && definition.vd_cnt > 0
                    && auxAt + sizeof(Verdaux) <= definitions.size()) {
                    Verdaux aux;
                    std::memcpy(&aux, definitions.data() + auxAt, sizeof aux);
                    std::string name;
                    if (StringAt(strings, aux.vda_name, name) && !name.empty())
                        data.definitions.push_back(name);
                }
                if (definition.vd_next == 0)
                    break;
                // vd_next is a byte distance from this entry. With a 20-byte definition and one
                // 8-byte auxiliary entry packed together, vd_aux is 20 and vd_next 28. It is
                // unsigned and not zero here, so the walk only moves forward.
                at += definition.vd_next;
            }
        }
    }
    return true;
}

} // namespace

bool ElfVersion::Read(const std::string& path, ElfVersionData& data)
{
    // Reset first, so a failed read does not leave the results of an earlier file.
    data = ElfVersionData();
    FileReader file(path);
    unsigned char ident[EI_NIDENT];
    if (!file.IsOpen() || !file.Read(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return false;
    // Only files of this machine's byte order are read.
    const uint16_t probe = 1;
    // The low byte of 1 comes first in memory only on a little-endian machine. The structures are
    // copied without swapping bytes, so the other order would give wrong numbers.
    const bool little = *reinterpret_cast<const unsigned char*>(&probe) == 1;
    if (ident[EI_DATA] != (little ? ELFDATA2LSB : ELFDATA2MSB))
        return false;
    if (ident[EI_CLASS] == ELFCLASS64)
        return ReadClass<Elf64_Ehdr, Elf64_Shdr, Elf64_Dyn, Elf64_Verdef, Elf64_Verdaux>(file, data);
    if (ident[EI_CLASS] == ELFCLASS32)
        return ReadClass<Elf32_Ehdr, Elf32_Shdr, Elf32_Dyn, Elf32_Verdef, Elf32_Verdaux>(file, data);
    return false;
}

} // namespace platform
