#pragma once
// A named block of memory shared between processes: a 4-byte data size followed by the
// data. Positions count from 0 at the start of the data. Integers take 4 bytes, doubles 8,
// and a text is a 4-byte length followed by its bytes. The block has no lock of its own;
// processes that share it order their accesses themselves (a named vekMutex, for example).

#include "vekString.h"

#include <cstdint>
#include <memory>

namespace platform { class SharedMemory; }

class vekSharedMemory
{
public:
    // Answered by ReadInt and ReadDouble for bytes outside the data area.
    static const int32_t kOutside = -24997;

    // Opens the existing block of that name.
    explicit vekSharedMemory(const char* name);
    // With a size above 0 creates a block of that many data bytes, or opens it when it
    // exists already; a size of 0 or less only opens.
    vekSharedMemory(const char* name, int32_t size);
    virtual ~vekSharedMemory();
    vekSharedMemory(const vekSharedMemory&) = delete;
    vekSharedMemory& operator=(const vekSharedMemory&) = delete;

    // False when the block could be neither opened nor created and mapped.
    bool IsValid() const { return m_mapping != nullptr; }
    // True only when this object's construction made the block.
    bool IsCreator() const { return m_created; }
    // The data size of the header, never more than the block holds; 0 when not valid.
    int32_t GetSize() const;

    // Copies `count` bytes to `position`; answers position + count, or -1 without writing
    // when the bytes would not lie inside the data area.
    int32_t WriteBytes(int32_t position, const void* bytes, int32_t count);
    // Copies `count` bytes from `position`; false without copying outside the data area.
    bool ReadBytes(int32_t position, void* bytes, int32_t count) const;
    int32_t WriteInt(int32_t position, int32_t value);
    int32_t WriteDouble(int32_t position, double value);
    // The value, or kOutside when its bytes lie outside the data area.
    int32_t ReadInt(int32_t position) const;
    double ReadDouble(int32_t position) const;
    // Writes the length, then the bytes; answers the position after the last byte, or -1
    // without writing anything when the whole text does not fit.
    int32_t WriteString(int32_t position, const vekString& text);
    // The text at `position`; empty when its length is 0 or less or it would end beyond
    // the data area.
    vekString ReadString(int32_t position) const;

private:
    vekString m_name;
    bool m_created = false;
    std::unique_ptr<platform::SharedMemory> m_mapping;
    char* m_view = nullptr;
    char* m_data = nullptr;

    // Maps the block; on failure the mapping is let go.
    void Map(bool create, int32_t size);
    // True when [position, position + count) lies inside the data area.
    bool IsInside(int32_t position, int32_t count) const;
};
