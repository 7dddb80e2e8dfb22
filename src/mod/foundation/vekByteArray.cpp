/*
 * Keeps bytes in one owned heap block with a length and a capacity. The capacity never falls below
 * 1, which is what lets doubling make room in Add. Increase and Resize both go through Reallocate,
 * while Assign copies the other array's block and then its counts.
 */
#include "vekByteArray.h"

#include "vekStorageUtils.h"
#include "vekString.h"

#include <algorithm>
#include <cstring>

namespace
{
// What GetAt answers for an index outside the array.
uint8_t s_spareByte = 0;
} // namespace

vekByteArray::vekByteArray(int capacity)
    : m_data(nullptr)
    , m_capacity(std::max(capacity, 1))
{
    // The trailing parentheses zero the block, so bytes exposed later by SetLength read 0 until
    // written.
    m_data = new uint8_t[static_cast<size_t>(m_capacity)]();
}

vekByteArray::vekByteArray(const char* bytes, int n)
    : m_data(nullptr)
    , m_capacity(1)
{
    if (bytes && n > 0)
        m_capacity = n;
    m_data = new uint8_t[static_cast<size_t>(m_capacity)]();
    if (bytes && n > 0)
    {
        std::memcpy(m_data, bytes, static_cast<size_t>(n));
        m_length = n;
    }
}

vekByteArray::~vekByteArray()
{
    delete[] m_data;
}

void vekByteArray::Add(uint8_t byte)
{
    if (m_length >= m_capacity)
        Increase();
    m_data[m_length++] = byte;
}

uint8_t* vekByteArray::GetAt(int index)
{
    if (m_data && index >= 0 && index < m_length)
        return m_data + index;
    // The spare byte is shared by all arrays, so a value written through it can be seen by a later
    // out-of-range read.
    return &s_spareByte;
}

int vekByteArray::Find(uint8_t byte) const
{
    if (m_length <= 0)
        return -1;
    const void* at = std::memchr(m_data, byte, static_cast<size_t>(m_length));
    return at ? static_cast<int>(static_cast<const uint8_t*>(at) - m_data) : -1;
}

void vekByteArray::Increase()
{
    Reallocate(static_cast<int>(m_capacity * 2.0));
}

void vekByteArray::SetLength(int n)
{
    if (n >= 0 && n <= m_capacity)
        m_length = n;
}

void vekByteArray::Resize(int n)
{
    // A capacity of 0 could never grow again: it is kept at 1, the length cut to 0.
    const int length = std::max(n, 0);
    n = std::max(n, 1);
    if (n != m_capacity)
        Reallocate(n);
    m_length = std::min(m_length, length);
}

void vekByteArray::Assign(const vekByteArray& other)
{
    if (&other == this)
        return;
    CopyToNewStorage(m_data, other.m_data, other.m_length, other.m_capacity);
    m_capacity = other.m_capacity;
    m_length = other.m_length;
}

bool vekByteArray::ParseNumbers(const char* text)
{
    ForEachDigitRun(text, [this](const char* digits, int length) {
        int32_t value = 0; // a run beyond the 32-bit range reads 0
        vekString(digits, length).GetAsInteger(value);
        // Only the low 8 bits are kept: "300" adds 44.
        Add(static_cast<uint8_t>(value & 0xFF));
    });
    return m_length > 0;
}

void vekByteArray::Reallocate(int n)
{
    // The length is cut first, because it is the number of bytes moved into the new block of n.
    m_length = std::min(m_length, n);
    MoveToNewStorage(m_data, m_length, n);
    m_capacity = n;
}
