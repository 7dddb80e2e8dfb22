#pragma once
// Name services of this machine and one ICMP echo.

#include <string>
#include <vector>

namespace platform {

class Network
{
public:
    struct EchoReply
    {
        bool sent = false;     // the request left; false when ICMP is not allowed or the address is bad
        int replies = 0;       // 0 or 1
        std::string address;   // the replying address (dotted)
        int roundTrip = -1;    // milliseconds
    };

    // This machine's host name; false when the system cannot tell.
    static bool GetHostName(std::string& name);
    // The IPv4 addresses of a host name or dotted address, dotted, in the system's order;
    // false when it cannot be resolved.
    static bool ResolveIPv4(const std::string& host, std::vector<std::string>& addresses);
    // Sends one ICMP echo request with the payload to a dotted IPv4 address and waits up to
    // `milliseconds` for its reply. Uses an unprivileged ICMP datagram socket, or a raw one
    // where only that is allowed.
    static EchoReply Ping(const std::string& address, const std::string& payload, int milliseconds);
    // Whether a server accepts a connection on the local (Unix domain) socket at the path; the
    // connection is closed at once. False when nothing listens there or the path is too long.
    static bool AcceptsLocal(const std::string& path);
};

} // namespace platform
