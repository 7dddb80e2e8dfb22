/*
 * Holds an address and port as a plain value that can be copied and compared.
 */
#include "vekSocketInfo.h"

vekSocketInfo::vekSocketInfo() = default;

vekSocketInfo::vekSocketInfo(const vekString& address, int port)
    : m_port(port)
    , m_address(address)
{
}

vekSocketInfo::vekSocketInfo(const vekSocketInfo& other) = default;

vekSocketInfo& vekSocketInfo::operator=(const vekSocketInfo& other) = default;

vekSocketInfo::~vekSocketInfo() = default;

void vekSocketInfo::Set(const vekSocketInfo& other)
{
    m_port = other.m_port;
    m_address = other.m_address;
}

bool vekSocketInfo::operator==(const vekSocketInfo& other) const
{
    // The ports are compared first, so the addresses are compared only when the ports agree.
    return m_port == other.m_port && m_address == other.m_address;
}
