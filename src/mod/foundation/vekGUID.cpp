/*
 * Makes identifiers and writes them as text: a record is filled from sixteen random bytes or,
 * failing that, from the process id and a counter, and Format turns it into the string the object
 * holds. The counter is the only state shared between objects.
 */
#include "vekGUID.h"

#include "plSystemInfo.h"

#include <atomic>

namespace
{
// Atomic, so threads that fall back at the same time still get different counts.
std::atomic<uint32_t> s_fallbackCount{0};

// A 64-bit mixing step (splitmix64): spreads a count over all bits.
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

int ByteSpan(const uint8_t* bytes)
{
    return bytes[0] << 8 | bytes[1];
}
} // namespace

vekGUID::vekGUID()
{
    vekGUIDRecord record;
    if (!NewRecord(record))
        record = MakeFallbackRecord();
    // Names the base's assignment because this class's own overloads hide it.
    vekString::operator=(Format(record));
}

vekGUID::vekGUID(const vekGUIDRecord& record)
    : vekString(Format(record))
{
}

vekGUID::vekGUID(const char* text)
    : vekString(text)
{
}

vekGUID& vekGUID::operator=(const char* text)
{
    vekString::operator=(text);
    return *this;
}

vekGUID::~vekGUID() = default;

bool vekGUID::NewRecord(vekGUIDRecord& record)
{
    uint8_t bytes[16];
    if (!platform::SystemInfo::GetRandomBytes(bytes, sizeof(bytes)))
        return false;
    record.data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                   static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    record.data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    // Version 4 (random) and the standard variant, as the platform's own identifiers carry.
    record.data3 = static_cast<uint16_t>(((bytes[6] & 0x0F) | 0x40) << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        record.data4[i] = bytes[8 + i];
    // Keeps the low six bits and sets the top two to binary 10, so 0xFF becomes 0xBF and the
    // fourth group starts with 8, 9, A or B.
    record.data4[0] = static_cast<uint8_t>((record.data4[0] & 0x3F) | 0x80);
    return true;
}

vekGUIDRecord vekGUID::MakeFallbackRecord()
{
    const uint32_t count = ++s_fallbackCount;
    const uint64_t mixed = Mix(static_cast<uint64_t>(platform::SystemInfo::GetProcessId()) << 32 | count);
    vekGUIDRecord record;
    record.data1 = static_cast<uint32_t>(mixed >> 32);
    record.data2 = static_cast<uint16_t>(mixed);
    // Random records have 4 as the first digit here, so a fallback record never equals one of
    // them.
    record.data3 = 0xBEEF;
    // Most significant byte first: count 1 gives 00 00 00 01.
    for (int i = 0; i < 4; ++i)
        record.data4[i] = static_cast<uint8_t>(count >> (24 - 8 * i));
    const uint32_t tail = static_cast<uint32_t>(mixed >> 16);
    for (int i = 0; i < 4; ++i)
        record.data4[4 + i] = static_cast<uint8_t>(tail >> (24 - 8 * i));
    return record;
}

vekString vekGUID::Format(const vekGUIDRecord& record)
{
    vekString text;
    text.Format("%08X-%04X-%04X-%04X-%04X%04X%04X", static_cast<unsigned>(record.data1),
                static_cast<unsigned>(record.data2), static_cast<unsigned>(record.data3),
                ByteSpan(record.data4), ByteSpan(record.data4 + 2), ByteSpan(record.data4 + 4),
                ByteSpan(record.data4 + 6));
    return text;
}
