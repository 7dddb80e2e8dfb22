#pragma once
// A globally unique identifier as its 36-character text "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"
// (upper-case hexadecimal). Compares as text, so upper and lower case compare equal.

#include "vekString.h"

#include <cstdint>

// The binary form of an identifier: a 32-bit part, two 16-bit parts and eight bytes.
struct vekGUIDRecord
{
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};

class vekGUID : public vekString
{
public:
    // A new identifier (NewRecord, or MakeFallbackRecord when the system gives no random bytes).
    vekGUID();
    // The text of the record.
    explicit vekGUID(const vekGUIDRecord& record);
    // An existing text, taken unchanged.
    explicit vekGUID(const char* text);
    vekGUID(const vekGUID& other) = default;
    vekGUID& operator=(const vekGUID& other) = default;
    vekGUID& operator=(const char* text);
    ~vekGUID() override;

    // A new random identifier (version 4) from the system's random source; false, record
    // unchanged, when the source gives nothing.
    static bool NewRecord(vekGUIDRecord& record);
    // An identifier made without the random source: "BEEF" as its third group, a
    // process-wide count in the first four bytes of the 8-byte part, and the rest derived
    // from the process and that count, so each differs from every other this process makes.
    static vekGUIDRecord MakeFallbackRecord();
    // "%08X-%04X-%04X-%04X-%04X%04X%04X" of the parts, each byte pair most significant first.
    static vekString Format(const vekGUIDRecord& record);
};
