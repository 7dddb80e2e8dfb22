/*
 * Reads a whole message catalogue into one buffer, checks its tables and then finds translations
 * by pointing into that buffer. The constructor loads the options file, runs Read and reports the
 * outcome to the domain; a failure frees the buffer, so Lookup afterwards answers the text it was
 * given. Word undoes a foreign byte order in header fields and tables. Both searches rely on
 * CheckTables having passed.
 */
#include "vekNLSCatalog.h"

#include "vekNLSDomain.h"
#include "vekNLSUtils.h"
#include "vekPathUtils.h"

#include "plFileSystem.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace
{

constexpr uint32_t MAGIC = 0x950412deu;
constexpr uint32_t MAGIC_SWAPPED = 0xde120495u;
constexpr uint32_t HEADER_SIZE = 28;
constexpr long MAX_SIZE = 0x7FFFFFFF;

uint32_t Swap(uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// GNU gettext's hash of a message id (bytes taken unsigned, as its tools write it).
uint32_t HashOf(const char* text)
{
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    {
        h = (h << 4) + *p;
        // The top four bits are folded into bits 4 to 7 and then cleared, so the next shift loses
        // nothing. For "ab" h goes from 0x61 to 0x610 + 0x62 = 0x672.
        const uint32_t g = h & 0xF0000000u;
        if (g != 0)
        {
            h ^= g >> 24;
            h ^= g;
        }
    }
    return h;
}

} // namespace

vekNLSCatalog::vekNLSCatalog(const char* fileName, const char* optionsFileName, vekNLSDomain* domain)
    : m_fileName(fileName), m_domain(domain)
{
    m_options.SetFile(optionsFileName);
    const int32_t error = Read();
    m_failed = error != vekNLSERROR_NONE;
    if (m_failed)
    {
        delete[] m_contents;
        m_contents = nullptr;
        m_size = 0;
    }
    if (m_domain)
        m_domain->SetError(error);
}

vekNLSCatalog::~vekNLSCatalog()
{
    delete[] m_contents;
    if (m_domain)
        m_domain->SetError(vekNLSERROR_NONE);
}

int32_t vekNLSCatalog::Read()
{
    if (GetPathType(m_fileName) != vekPATH_FILE)
        return vekNLSERROR_OPEN;
    FILE* file = platform::FileSystem::OpenFile(m_fileName.GetString(), "rb");
    if (!file)
        return vekNLSERROR_OPEN;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    // A file too short for the header ends here too, so the header reads below stay inside the
    // buffer.
    if (size < static_cast<long>(HEADER_SIZE) || std::fseek(file, 0, SEEK_SET) != 0)
    {
        std::fclose(file);
        return vekNLSERROR_STAT;
    }
    if (size > MAX_SIZE)
    {
        std::fclose(file);
        return vekNLSERROR_MEMORY;
    }
    m_contents = new (std::nothrow) char[static_cast<size_t>(size)];
    if (!m_contents)
    {
        std::fclose(file);
        return vekNLSERROR_MEMORY;
    }
    size_t read = 0;
    while (read < static_cast<size_t>(size))
    {
        const size_t n = std::fread(m_contents + read, 1, static_cast<size_t>(size) - read, file);
        if (n == 0)
            break;
        read += n;
    }
    std::fclose(file);
    if (read < static_cast<size_t>(size))
        return vekNLSERROR_STAT;
    m_size = static_cast<uint32_t>(size);

    uint32_t magic;
    std::memcpy(&magic, m_contents, 4);
    if (magic != MAGIC && magic != MAGIC_SWAPPED)
        return vekNLSERROR_MAGIC;
    // Must be set before the first Word call, which uses it to choose the byte order.
    m_swapped = magic == MAGIC_SWAPPED;
    if (Word(4) != 0)
        return vekNLSERROR_REVISION;
    m_count = Word(8);
    m_idTable = Word(12);
    m_translationTable = Word(16);
    m_hashSize = Word(20);
    m_hashTable = Word(24);
    return CheckTables() ? vekNLSERROR_NONE : vekNLSERROR_DAMAGED;
}

bool vekNLSCatalog::CheckTables() const
{
    const uint64_t size = m_size;
    // 64-bit sums keep a huge count or offset from wrapping round to a small value that would
    // pass.
    const uint64_t tableBytes = static_cast<uint64_t>(m_count) * 8;
    if (m_idTable + tableBytes > size || m_translationTable + tableBytes > size)
        return false;
    // Sizes up to 2 count as no hash table, as in Lookup, because HashSearch divides by size - 2.
    if (m_hashSize > 2 && m_hashTable + static_cast<uint64_t>(m_hashSize) * 4 > size)
        return false;
    for (uint32_t n = 0; n < m_count; ++n)
    {
        for (const uint32_t table : {m_idTable, m_translationTable})
        {
            // A string at offset 100 with length 5 needs its zero at byte 105, so the file must
            // have at least 106 bytes.
            const uint64_t end = static_cast<uint64_t>(EntryOffset(table, n)) + EntryLength(table, n);
            if (end >= size || m_contents[end] != 0)
                return false;
        }
    }
    return true;
}

uint32_t vekNLSCatalog::Word(uint32_t offset) const
{
    uint32_t v;
    std::memcpy(&v, m_contents + offset, 4);
    return m_swapped ? Swap(v) : v;
}

const char* vekNLSCatalog::Lookup(const char* text) const
{
    if (!text || !m_contents || m_failed)
        return text;
    return m_hashSize > 2 ? HashSearch(text) : BinarySearch(text);
}

const char* vekNLSCatalog::HashSearch(const char* text) const
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(text));
    const uint32_t hash = HashOf(text);
    const uint32_t size = m_hashSize;
    uint32_t index = hash % size;
    // Double hashing: for size 7 and hash 12 the search starts at slot 5 with step 1 + 12 % 5 = 3
    // and goes on to slots 1, 4 and 0. The step is at least 1 and below size.
    const uint32_t step = 1 + hash % (size - 2);
    // Each slot is visited at most once: a table without empty slots ends the search too.
    for (uint32_t probes = 0; probes < size; ++probes)
    {
        // A slot holds the entry number plus one, zero meaning empty. CheckTables does not look at
        // the slots, so a number beyond the count is passed over here.
        const uint32_t k = Word(m_hashTable + index * 4);
        if (k == 0)
            return text;
        if (k <= m_count && EntryLength(m_idTable, k - 1) == length &&
            std::memcmp(m_contents + EntryOffset(m_idTable, k - 1), text, length) == 0)
        {
            return m_contents + EntryOffset(m_translationTable, k - 1);
        }
        if (index < size - step)
            index += step;
        else
            index -= size - step;
    }
    return text;
}

const char* vekNLSCatalog::BinarySearch(const char* text) const
{
    // Needs the ids in strcmp order, which CheckTables does not test. The range is half open, so a
    // count of zero ends at once.
    uint32_t low = 0;
    uint32_t high = m_count;
    while (low < high)
    {
        const uint32_t middle = low + (high - low) / 2;
        const int order = std::strcmp(text, m_contents + EntryOffset(m_idTable, middle));
        if (order < 0)
            high = middle;
        else if (order > 0)
            low = middle + 1;
        else
            return m_contents + EntryOffset(m_translationTable, middle);
    }
    return text;
}
