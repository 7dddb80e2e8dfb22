/*
 * Adds sending with an error number and the names of both ends to the platform's socket. Describe
 * builds on the two name lookups, which answer a default vekSocketInfo on failure.
 */
#include "vekSocket.h"

#include <cerrno>
#include <string>

vekSocket::vekSocket() = default;

vekSocket::~vekSocket() = default;

int vekSocket::SendBytes(const char* data, int length, int& error)
{
    const int sent = Send(data, length);
    // Read straight after the send, before another call can replace it; success sets 0.
    error = sent < 0 ? GetLastError() : 0;
    return sent;
}

vekString vekSocket::Describe() const
{
    // Kept in a local so that the address text outlives the Format call that points into it.
    const vekSocketInfo peer = GetPeerInfo();
    vekString text;
    text.Format("%s:%d:%d", peer.GetAddress().GetString(), GetLocalInfo().GetPort(), peer.GetPort());
    return text;
}

vekSocketInfo vekSocket::GetLocalInfo() const
{
    std::string address;
    int port = 0;
    if (!GetLocalName(address, port))
        return vekSocketInfo();
    return vekSocketInfo(vekString(address.c_str()), port);
}

vekSocketInfo vekSocket::GetPeerInfo() const
{
    std::string address;
    int port = 0;
    if (!GetPeerName(address, port))
        return vekSocketInfo();
    return vekSocketInfo(vekString(address.c_str()), port);
}
