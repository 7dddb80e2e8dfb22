#pragma once
// The name and IPv4 addresses of a machine, this one by default, with two descriptions.
// A callback record (id 200) whose text is the host name, so it can travel to listeners.

#include "vekCallbackInfo.h"
#include "vekStringArray.h"

class vekComputerInfo : public vekCallbackInfo
{
public:
    // Flag 0: Set with this machine's host name, every address, "This computer" and
    // "UNKNOWN". Any other flag leaves the record empty: description "UNKNOWN", no addresses.
    explicit vekComputerInfo(int flag = 0);
    ~vekComputerInfo() override;

    // Empties the address list, keeps the texts and looks the host up: the addresses of this
    // machine's interfaces when it names this machine, else the host's resolved addresses.
    // Adds each address whose first octet equals firstOctet (every address for -1, else only
    // the first that matches). None added: the list holds "0.0.0.0" and the answer is false.
    bool Set(const char* hostName, int firstOctet, const char* description, const char* secondDescription);

    const vekString& GetHostName() const { return GetText(); }
    const vekString& GetDescription() const { return m_description; }
    const vekStringArray& GetAddresses() const { return m_addresses; }
    const vekString& GetSecondDescription() const { return m_secondDescription; }

private:
    vekString m_description;
    vekStringArray m_addresses;
    vekString m_secondDescription;
};
