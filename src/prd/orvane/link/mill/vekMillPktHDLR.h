#pragma once
// The packet handler that the Mill link installs on the frame's listening server while it is
// connected: it reads the clients' G-code text, each client with a line assembler of its own
// (so one client's unfinished line never joins another's), and hands every complete line
// (ended by CR LF or by a LF alone, as in a G-code file written on a Unix system), with its
// "\r\n", to the Mill proxy manager (its vekIPClientLineOwner) in arrival order. A
// receive that fails is reported in the owner's log, never passed over in silence; a client
// whose unfinished line passes the limit is reported and dropped. Nothing is ever sent back
// to the clients.

#include "vekIPClientLineHDLR.h"

class vekMillProxyMGR;

class vekMillPktHDLR : public vekIPClientLineHDLR
{
public:
    // The proxy manager is not owned; it reads its server's clients and takes their lines.
    explicit vekMillPktHDLR(vekMillProxyMGR* proxyMGR);
    ~vekMillPktHDLR() override;

    const vekString& OnReceive(vekSocket* socket) override;
    void OnData() override;

    // The text of the last receive.
    const vekString& GetReceived() const { return m_received; }

private:
    vekString m_received;
};
