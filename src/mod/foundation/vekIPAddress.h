#pragma once
// An IPv4 address as a value: one unsigned 32-bit number in host byte order, the first
// octet its most significant byte.

#include "vekString.h"

#include <cstdint>

class vekIPAddress
{
public:
    // The octets first to fourth; each is taken modulo 256.
    vekIPAddress(int first, int second, int third, int fourth);
    // Four decimal numbers 0 to 255 joined by "."; any other text (null too) gives 0.0.0.0.
    explicit vekIPAddress(const char* dotted);
    // An address in network byte order, as the socket functions hold it.
    explicit vekIPAddress(uint32_t networkOrder);
    virtual ~vekIPAddress();

    // "a.b.c.d".
    vekString GetText() const;
    // The address in network byte order.
    uint32_t GetInAddr() const;
    // The octet at index 0 (the first) to 3; 0 for any other index.
    int GetByte(int index) const;

private:
    uint32_t m_address;
};
