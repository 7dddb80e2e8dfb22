/*
 * Passes the link's connect result and its close on to the manager, as long as one is set.
 */
#include "OrvaneIPClient.h"

#include "OrvaneIPPMGR.h"
#include "vekOemInfo.h"

#include <cerrno>

OrvaneIPClient::OrvaneIPClient(OrvaneIPPMGR* owner)
    : vekIPClient(vekOemInfo::GetProductName())
    , m_owner(owner)
{
}

OrvaneIPClient::~OrvaneIPClient()
{
    // Cleared before disconnecting, so that callbacks raised meanwhile find no manager.
    m_owner = nullptr;
    DisconnectAll();
}

void OrvaneIPClient::OnServerClosed()
{
    if (m_owner == nullptr)
        return;
    if (GetCloseError() == ENOBUFS)
        m_owner->OnServerCutOff();
    else
        m_owner->OnServerDisconnected();
}

void OrvaneIPClient::OnConnectEnded(bool connected)
{
    if (m_owner != nullptr)
        m_owner->OnServerConnectEnded(connected);
}
