/*
 * Builds the display form of a mail address, falling back to the bare address when no name is set.
 */
#include "vekSMTPAddress.h"

vekSMTPAddress::vekSMTPAddress(const vekString& name, const vekString& address) : m_name(name), m_address(address)
{
}

vekSMTPAddress::~vekSMTPAddress() = default;

vekString vekSMTPAddress::Format() const
{
    if (m_name.IsEmpty())
        return m_address;
    vekString text;
    text.Format("%s <%s>", m_name.GetString(), m_address.GetString());
    return text;
}
