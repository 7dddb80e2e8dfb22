#pragma once
// An e-mail address with an optional display name, as the mail sender's recipient lists
// and sender use them.

#include "vekString.h"

class vekSMTPAddress
{
public:
    vekSMTPAddress() = default;
    vekSMTPAddress(const vekString& name, const vekString& address);
    vekSMTPAddress(const vekSMTPAddress& other) = default;
    vekSMTPAddress& operator=(const vekSMTPAddress& other) = default;
    virtual ~vekSMTPAddress();

    void SetName(const vekString& name) { m_name = name; }
    const vekString& GetName() const { return m_name; }
    void SetAddress(const vekString& address) { m_address = address; }
    const vekString& GetAddress() const { return m_address; }

    // The address alone without a display name, else "name <address>".
    vekString Format() const;

private:
    vekString m_name;
    vekString m_address;
};
