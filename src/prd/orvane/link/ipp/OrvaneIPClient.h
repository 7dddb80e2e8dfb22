#pragma once
// The I++ proxy's connection to the downstream I++ server; tells its manager how a connect
// ended and when the server closes the link.

#include "vekIPClient.h"

class OrvaneIPPMGR;

class OrvaneIPClient : public vekIPClient
{
public:
    // Named after the product; the manager is not owned.
    explicit OrvaneIPClient(OrvaneIPPMGR* owner);
    // Closes the link first (the manager is no longer told).
    ~OrvaneIPClient() override;

    // The manager's OnServerDisconnected; OnServerCutOff when the link was cut off because the
    // server took nothing while too much waited for it.
    void OnServerClosed() override;
    void SetOwner(OrvaneIPPMGR* owner) { m_owner = owner; }

protected:
    // The manager's OnServerConnectEnded.
    void OnConnectEnded(bool connected) override;

private:
    OrvaneIPPMGR* m_owner;
};
