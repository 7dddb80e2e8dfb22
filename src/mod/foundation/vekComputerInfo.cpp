/*
 * Looks up a host's IPv4 addresses and stores them with its texts. The constructor hands this
 * machine's name to Set, which gathers candidates from the interfaces or the resolver and then
 * filters them by first octet.
 */
#include "vekComputerInfo.h"

#include "plNetwork.h"
#include "plSystemInfo.h"

#include <string>
#include <vector>

namespace
{
// The longest host name the record takes.
const int kMaxHostName = 260;

int FirstOctet(const std::string& dotted)
{
    int value = 0;
    for (char c : dotted)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// When the own name cannot be read the answer is false, which sends Set to the resolver.
bool IsThisMachine(const vekString& hostName)
{
    std::string own;
    return platform::Network::GetHostName(own) && hostName == own.c_str();
}
} // namespace

vekComputerInfo::vekComputerInfo(int flag)
    : vekCallbackInfo(200, nullptr)
    , m_description("UNKNOWN")
{
    // The socket library needs no start on this platform.
    if (flag != 0)
        return;
    std::string own;
    platform::Network::GetHostName(own);
    Set(vekString(own.c_str(), kMaxHostName), -1, "This computer", "UNKNOWN");
}

vekComputerInfo::~vekComputerInfo() = default;

bool vekComputerInfo::Set(const char* hostName, int firstOctet, const char* description,
                          const char* secondDescription)
{
    m_addresses.RemoveAll();
    SetText(vekString(hostName));
    m_description = description;
    m_secondDescription = secondDescription;

    std::vector<std::string> found;
    const vekString& host = GetText();
    if (!host.IsEmpty())
    {
        // A failed interface query also falls through to the resolver.
        if (!IsThisMachine(host) || !platform::SystemInfo::GetInterfaceAddresses(found))
            platform::Network::ResolveIPv4(host.GetString(), found);
    }
    for (const std::string& address : found)
    {
        if (firstOctet != -1 && FirstOctet(address) != firstOctet)
            continue;
        m_addresses.Add(vekString(address.c_str()));
        if (firstOctet != -1)
            break;
    }
    if (m_addresses.HasItems())
        return true;
    // The list is never empty after Set, so only the result tells a failed lookup.
    m_addresses.Add(vekString("0.0.0.0"));
    return false;
}
