#pragma once
// Helpers of the TCP layer: this machine's address, dotted IPv4 texts, a socket's local
// port, and one ICMP echo.

#include "vekPingResult.h"
#include "vekString.h"

class vekIntArray;
class vekSocket;

// Status of a ping whose echo request got no reply in time.
inline constexpr int VEK_PING_TIMED_OUT = 11010;
// Status of a ping that could not be sent (no permission for ICMP, or a bad address).
inline constexpr int VEK_PING_FAILED = 11050;

// This machine's first IPv4 address as "%d.%d.%d.%d"; "127.0.0.1" when the host name
// cannot be read or resolved. The host name goes to `hostName` when given.
vekString GetLocalAddress(vekString* hostName);
// Matches "\([0-9]+\)\.\([0-9]+\)\.\([0-9]+\)\.\([0-9]+\) *" and appends the four
// numbers to `parts`, 0 for each when the text does not match.
void ParseIPv4(const vekString& text, vekIntArray& parts);
// The four numbers in decimal joined by ".".
vekString FormatIPv4(int a, int b, int c, int d);
// The local port of a socket; 0 when it has none.
int GetSocketLocalPort(const vekSocket& socket);
// One ICMP echo to the address with the payload "VEK Ping" and its terminating zero,
// waiting at most 1000 ms: one reply with its address and round trip and status 0, or no
// reply, "0.0.0.0", -1 and VEK_PING_TIMED_OUT (VEK_PING_FAILED when nothing could be sent).
vekPingResult Ping(const vekString& address);
