#pragma once
// Reads the downstream server's socket for the I++ proxy: receives of at most 2047 bytes,
// each handed to the proxy manager with this handler as its source (the socket notifies
// again at once while more waits, and what one trip of the loop produces leaves together).

#include "vekIPPacketHDLR.h"
#include "vekString.h"

class OrvaneIPPMGR;

class OrvaneIPPPktHDLR : public vekIPPacketHDLR
{
public:
    static constexpr int READ_SIZE = 2047;

    // The manager is not owned.
    explicit OrvaneIPPPktHDLR(OrvaneIPPMGR* owner);
    ~OrvaneIPPPktHDLR() override;

    // A receive that fails delivers nothing; what was read goes to the manager's OnPacket.
    // The last received text is that of the last receive.
    const vekString& OnReceive(vekSocket* socket) override;
    // Clears the last received text.
    void OnData() override;

    const vekString& GetLastReceived() const { return m_last; }

private:
    OrvaneIPPMGR* m_owner;
    vekString m_last;
};
