#pragma once
// Reads the downstream server's socket for the I++ proxy: receives of at most 2047 bytes,
// each handed to the proxy manager with this handler as its source. While a receive fills
// the buffer the next follows (up to MAX_READS), and the manager sends what they produce
// in one go.

#include "vekIPPacketHDLR.h"
#include "vekString.h"

class OrvaneIPPMGR;

class OrvaneIPPPktHDLR : public vekIPPacketHDLR
{
public:
    static constexpr int READ_SIZE = 2047;
    static constexpr int MAX_READS = 32;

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
