/*
 * Forwards the proxy manager's calls to a server that it holds by plain pointer and does not own.
 * A null server is allowed: commands then reach nothing and both queries answer false.
 */
#include "vekIPServerProxyMGR.h"

#include "vekIPServer.h"
#include "vekString.h"

namespace {
const int kStatusStartedListening = 6;
const int kStatusStoppedListening = 7;
}

vekIPServerProxyMGR::vekIPServerProxyMGR(vekIPServer* server)
    : m_server(server)
{
}

vekIPServerProxyMGR::~vekIPServerProxyMGR() = default;

void vekIPServerProxyMGR::SendToClients(const vekString& text)
{
    if (m_server != nullptr)
        m_server->SendTextToAll(text);
}

void vekIPServerProxyMGR::StartListening()
{
    if (m_server != nullptr)
        m_server->Start(vekString("Starting"));
    // Reported even when the server is null, because this line does not depend on IsListening.
    ReportStatus(kStatusStartedListening);
}

void vekIPServerProxyMGR::StopListening()
{
    // Said once: a second stop (the interface's, then its manager's at the end) has nothing
    // left to stop.
    const bool listening = IsListening();
    if (m_server != nullptr)
        m_server->Stop(vekString("Stopping"));
    // The answer must come from before Stop; asked now, IsListening would describe the server
    // after its stop.
    if (listening)
        ReportStatus(kStatusStoppedListening);
}

bool vekIPServerProxyMGR::IsListening() const
{
    return m_server != nullptr && m_server->GetListenerMGR().HasListeners();
}

bool vekIPServerProxyMGR::IsClientConnected() const
{
    return m_server != nullptr && m_server->HasConnections();
}

void vekIPServerProxyMGR::DropClients()
{
    if (m_server != nullptr)
        m_server->RemoveAllConnections();
}
