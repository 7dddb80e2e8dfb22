#pragma once
// The I++ proxy's connection to the downstream I++ server; tells its manager when the
// server closes the link.

#include "vekIPClient.h"

class OrvaneIPPMGR;

class OrvaneIPClient : public vekIPClient
{
public:
    // Named after the product; the manager is not owned.
    explicit OrvaneIPClient(OrvaneIPPMGR* owner);
    // Closes the link first (the manager is no longer told).
    ~OrvaneIPClient() override;

    // The manager's OnServerDisconnected.
    void OnServerClosed() override;
    void SetOwner(OrvaneIPPMGR* owner) { m_owner = owner; }

private:
    OrvaneIPPMGR* m_owner;
};
