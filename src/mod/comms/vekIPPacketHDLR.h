#pragma once
// Receives what arrives on a socket: told that data wait (it reads them itself), then
// that the data just read may be processed. The listening server's client sockets call
// only OnReceive; the sockets of a client (vekServerSocket) call both.

class vekSocket;
class vekString;

class vekIPPacketHDLR
{
public:
    vekIPPacketHDLR();
    // Data wait on the socket; answers the text read.
    virtual const vekString& OnReceive(vekSocket* socket) = 0;
    // The data just read may be processed.
    virtual void OnData() = 0;
    virtual ~vekIPPacketHDLR();
};
