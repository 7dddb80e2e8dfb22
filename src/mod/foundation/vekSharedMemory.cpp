/*
 * Gives processes a common block of bytes, found through a system name built from the caller's
 * name. Construction maps the block once through Map, and the creator stores the data size in the
 * header. Reads and writes of numbers go through ReadBytes and WriteBytes, which check the range
 * with IsInside against GetSize. A failed mapping leaves m_mapping null, so the size is 0 and any
 * access of one byte or more is refused.
 */
#include "vekSharedMemory.h"

#include "plSharedMemory.h"

#include <cstring>

// Appended to the caller's name to make the name the block has for the system.
static const char* const kNameSuffix = "vekShared24997Mem";
// Also the size of the length put before each text.
static const int32_t kHeaderSize = 4;

vekSharedMemory::vekSharedMemory(const char* name)
    : m_name(name)
{
    Map(false, 0);
}

vekSharedMemory::vekSharedMemory(const char* name, int32_t size)
    : m_name(name)
{
    Map(size > 0, size);
}

vekSharedMemory::~vekSharedMemory() = default;

void vekSharedMemory::Map(bool create, int32_t size)
{
    auto mapping = std::make_unique<platform::SharedMemory>();
    const std::string systemName = std::string(m_name.GetString(), static_cast<size_t>(m_name.Length())) + kNameSuffix;
    bool created = false;
    // The sum is made in size_t, so a size near INT32_MAX does not overflow. A size of 100 asks
    // for 104 bytes.
    const bool mapped = create ? mapping->Create(systemName, static_cast<size_t>(size) + kHeaderSize, created)
                               : mapping->Open(systemName);
    // A block too small for its header is not one of ours.
    if (!mapped || mapping->GetLength() < static_cast<size_t>(kHeaderSize))
        return;
    // Members change only from here on; an early return above destroys the local mapping and
    // leaves the object invalid.
    m_created = created;
    m_mapping = std::move(mapping);
    m_view = static_cast<char*>(m_mapping->GetData());
    m_data = m_view + kHeaderSize;
    // An opener keeps the size it finds, even when it asked for another.
    if (m_created)
        std::memcpy(m_view, &size, sizeof size);
}

int32_t vekSharedMemory::GetSize() const
{
    if (!m_mapping)
        return 0;
    // Another process may have written any size: never more than the block holds.
    int32_t size;
    std::memcpy(&size, m_view, sizeof size);
    const size_t room = m_mapping->GetLength() - kHeaderSize;
    if (size < 0)
        return 0;
    if (static_cast<size_t>(size) <= room)
        return size;
    return room < static_cast<size_t>(INT32_MAX) ? static_cast<int32_t>(room) : INT32_MAX;
}

bool vekSharedMemory::IsInside(int32_t position, int32_t count) const
{
    // Added in 64 bits: position 2147483647 with count 1 would overflow an int32_t and could pass.
    return position >= 0 && count >= 0 && static_cast<int64_t>(position) + count <= GetSize();
}

int32_t vekSharedMemory::WriteBytes(int32_t position, const void* bytes, int32_t count)
{
    if (!IsInside(position, count) || (bytes == nullptr && count > 0))
        return -1;
    if (count > 0)
        std::memcpy(m_data + position, bytes, static_cast<size_t>(count));
    return position + count;
}

bool vekSharedMemory::ReadBytes(int32_t position, void* bytes, int32_t count) const
{
    if (!IsInside(position, count) || (bytes == nullptr && count > 0))
        return false;
    if (count > 0)
        std::memcpy(bytes, m_data + position, static_cast<size_t>(count));
    return true;
}

int32_t vekSharedMemory::WriteInt(int32_t position, int32_t value)
{
    return WriteBytes(position, &value, sizeof value);
}

int32_t vekSharedMemory::WriteDouble(int32_t position, double value)
{
    return WriteBytes(position, &value, sizeof value);
}

int32_t vekSharedMemory::ReadInt(int32_t position) const
{
    int32_t value;
    return ReadBytes(position, &value, sizeof value) ? value : kOutside;
}

double vekSharedMemory::ReadDouble(int32_t position) const
{
    double value;
    return ReadBytes(position, &value, sizeof value) ? value : kOutside;
}

int32_t vekSharedMemory::WriteString(int32_t position, const vekString& text)
{
    const int32_t length = text.Length();
    // The first check also keeps position + kHeaderSize from overflowing. With 100 data bytes, 6
    // bytes of text at 90 just fit: 90 + 4 + 6 = 100.
    if (!IsInside(position, kHeaderSize) || !IsInside(position + kHeaderSize, length))
        return -1;
    const int32_t after = WriteInt(position, length);
    return length > 0 ? WriteBytes(after, text.GetString(), length) : after;
}

vekString vekSharedMemory::ReadString(int32_t position) const
{
    const int32_t length = ReadInt(position);
    // A position outside makes ReadInt answer the negative kOutside, so it ends here too.
    if (length <= 0 || !IsInside(position + kHeaderSize, length))
        return vekString();
    vekString text = vekString::WithRoom(length);
    text.Append(m_data + position + kHeaderSize, length);
    return text;
}
