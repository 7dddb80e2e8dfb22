#pragma once
// What vekIPClientLineHDLR tells the one who owns its clients' lines. Every call names the
// client's socket, valid for the call; a call may drop the client (and its socket) from the
// server.

class vekSocket;
class vekString;

class vekIPClientLineOwner
{
public:
    // A complete line of the client, with its line end, in arrival order. The client is null
    // when it went while its earlier lines of the same receive were handed on.
    virtual void OnClientLine(vekSocket* client, const vekString& line) = 0;
    // The client's unfinished line passed the limit; its text is gone, and the client is
    // dropped from the server as soon as this returns.
    virtual void OnClientOverflow(vekSocket* client) = 0;
    // A receive from the client failed with the socket's error (a receive that found nothing
    // waiting is no failure).
    virtual void OnClientReceiveFault(vekSocket* client, int error) = 0;
    // Told before (true) and after (false) the lines of one receive are handed on.
    virtual void OnClientBatch(bool begin) = 0;

protected:
    // Not deleted through this interface.
    ~vekIPClientLineOwner() = default;
};
