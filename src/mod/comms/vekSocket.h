#pragma once
// A TCP socket of the user-interface thread, as the communication classes use it: the
// platform's asynchronous socket with a description of the connection and the names of
// both ends. Notifications (accept, receive, close) arrive on the message loop.

#include "plSocket.h"
#include "vekSocketInfo.h"

class vekSocket : public platform::Socket
{
public:
    vekSocket();
    ~vekSocket() override;

    // "%s:%d:%d" of the peer's address, the local port and the peer's port, for example
    // 192.168.1.20:1294:50123; ":0:0" when the socket has no peer.
    virtual vekString Describe() const;

    // This end's address and port; port 0 and an empty address when the system cannot tell.
    vekSocketInfo GetLocalInfo() const;
    // The peer's address and port, likewise.
    vekSocketInfo GetPeerInfo() const;

protected:
    // Sends every byte (queued as platform::Socket::Send says): the byte count, or -1 with
    // the system's error number in `error`.
    int SendBytes(const char* data, int length, int& error);
};
