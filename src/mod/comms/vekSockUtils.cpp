/*
 * Small independent helpers for IPv4 addresses, ports and pings. They report failure through
 * fallback values, such as the loopback address or zeros, so callers must look at the result
 * itself.
 */
#include "vekSockUtils.h"

#include "plNetwork.h"
#include "vekIntArray.h"
#include "vekPattern.h"
#include "vekSocket.h"

#include <string>
#include <vector>

namespace {
const char kLoopback[] = "127.0.0.1";
const char kNoAddress[] = "0.0.0.0";
const int kPingWait = 1000;
}

vekString GetLocalAddress(vekString* hostName)
{
    std::string name;
    if (!platform::Network::GetHostName(name))
        return vekString(kLoopback);
    // Stored before the lookup, so the caller has the name even when the loopback address is
    // returned below.
    if (hostName != nullptr)
        *hostName = name.c_str();
    std::vector<std::string> addresses;
    if (!platform::Network::ResolveIPv4(name, addresses) || addresses.empty())
        return vekString(kLoopback);
    return vekString(addresses.front().c_str());
}

void ParseIPv4(const vekString& text, vekIntArray& parts)
{
    vekPattern pattern("\\([0-9]+\\)\\.\\([0-9]+\\)\\.\\([0-9]+\\)\\.\\([0-9]+\\) *");
    const bool matched = pattern.Match(text);
    for (int i = 1; i <= 4; ++i)
    {
        int value = 0;
        if (matched && !pattern.GetRegister(i).GetAsInteger(value))
            value = 0;
        parts.Add(value);
    }
}

vekString FormatIPv4(int a, int b, int c, int d)
{
    vekString text;
    text.Format("%d.%d.%d.%d", a, b, c, d);
    return text;
}

int GetSocketLocalPort(const vekSocket& socket)
{
    return socket.GetLocalInfo().GetPort();
}

vekPingResult Ping(const vekString& address)
{
    // "VEK Ping" with its terminating zero.
    static const char kPayload[] = "VEK Ping";
    // The explicit size keeps the terminating zero in the payload, 9 bytes in all; a string built
    // from the pointer alone would drop it.
    const platform::Network::EchoReply reply =
        platform::Network::Ping(address.GetString(), std::string(kPayload, sizeof kPayload), kPingWait);
    if (reply.replies > 0)
        return vekPingResult(address, reply.replies, vekString(reply.address.c_str()), reply.roundTrip, 0);
    return vekPingResult(address, 0, vekString(kNoAddress), -1, reply.sent ? VEK_PING_TIMED_OUT : VEK_PING_FAILED);
}
