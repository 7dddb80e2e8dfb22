/*
 * Keeps an IPv4 address as one 32-bit number with the first octet in the top byte, and converts it
 * from and to separate octets, dotted text and network byte order.
 */
#include "vekIPAddress.h"

#include <cstring>

namespace
{
// The four octets of a strict dotted text; false for anything else.
bool ParseDotted(const char* text, uint32_t& address)
{
    if (!text)
        return false;
    uint32_t result = 0;
    for (int part = 0; part < 4; ++part)
    {
        if (part > 0 && *text++ != '.')
            return false;
        int digits = 0;
        int value = 0;
        // Stops after a fourth digit, which keeps value at 9999 or less and is enough to reject
        // the part.
        while (*text >= '0' && *text <= '9' && digits < 4)
        {
            value = value * 10 + (*text++ - '0');
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        result = result << 8 | static_cast<uint32_t>(value);
    }
    if (*text != 0)
        return false;
    // Written only on full success, so bad text leaves the caller's value: the constructor keeps
    // its 0.
    address = result;
    return true;
}
} // namespace

// Only the low eight bits of each argument count: 256 becomes 0 and -1 becomes 255.
vekIPAddress::vekIPAddress(int first, int second, int third, int fourth)
    : m_address(static_cast<uint32_t>(first & 0xFF) << 24 | static_cast<uint32_t>(second & 0xFF) << 16 |
                static_cast<uint32_t>(third & 0xFF) << 8 | static_cast<uint32_t>(fourth & 0xFF))
{
}

vekIPAddress::vekIPAddress(const char* dotted)
    : m_address(0)
{
    ParseDotted(dotted, m_address);
}

vekIPAddress::vekIPAddress(uint32_t networkOrder)
{
    unsigned char bytes[4];
    // Copying the bytes in memory order gives the same result on any host: 01 02 03 04 becomes
    // 0x01020304.
    std::memcpy(bytes, &networkOrder, sizeof(bytes));
    m_address = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

vekIPAddress::~vekIPAddress() = default;

vekString vekIPAddress::GetText() const
{
    vekString text;
    text.Format("%d.%d.%d.%d", GetByte(0), GetByte(1), GetByte(2), GetByte(3));
    return text;
}

uint32_t vekIPAddress::GetInAddr() const
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(m_address >> 24),
                                    static_cast<unsigned char>(m_address >> 16),
                                    static_cast<unsigned char>(m_address >> 8),
                                    static_cast<unsigned char>(m_address)};
    uint32_t networkOrder;
    std::memcpy(&networkOrder, bytes, sizeof(networkOrder));
    return networkOrder;
}

int vekIPAddress::GetByte(int index) const
{
    if (index < 0 || index > 3)
        return 0;
    // Index 1 shifts 0x01020304 right by 16 and masks it to 2, the second octet.
    return static_cast<int>(m_address >> (24 - 8 * index) & 0xFF);
}
