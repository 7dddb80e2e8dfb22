#pragma once
// One end of a TCP connection: an address text and a port.

#include "vekString.h"

#include <cstdint>

class vekSocketInfo
{
public:
    // Port 0 and an empty address.
    vekSocketInfo();
    vekSocketInfo(const vekString& address, int port);
    vekSocketInfo(const vekSocketInfo& other);
    vekSocketInfo& operator=(const vekSocketInfo& other);
    virtual ~vekSocketInfo();

    // Copies address and port.
    void Set(const vekSocketInfo& other);
    // Equal ports and addresses equal ignoring case.
    bool operator==(const vekSocketInfo& other) const;
    bool operator!=(const vekSocketInfo& other) const { return !(*this == other); }

    const vekString& GetAddress() const { return m_address; }
    int GetPort() const { return m_port; }

private:
    int32_t m_port = 0;
    vekString m_address;
};
