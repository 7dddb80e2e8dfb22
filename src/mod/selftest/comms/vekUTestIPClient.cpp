/*
 * Turns client events into list entries that a test can read back. OnReceive keeps its text in
 * m_lastRead and OnData copies that to the client data, so OnReceive has to come first.
 */
#include "vekUTestIPClient.h"

#include "vekSocket.h"

vekUTestIPClient::vekUTestIPClient(const vekString& name)
    : vekIPClient(name)
{
}

vekUTestIPClient::~vekUTestIPClient() = default;

const vekString& vekUTestIPClient::OnReceive(vekSocket* socket)
{
    m_lastRead = socket->Describe() + "Has Read Data";
    m_serverData.Add(m_lastRead);
    // Refers to the member, so the next call changes the text behind it.
    return m_lastRead;
}

void vekUTestIPClient::OnData()
{
    // The text is not cleared, so a second call records it again.
    if (!m_lastRead.IsBlank())
        m_clientData.Add(m_lastRead);
}

void vekUTestIPClient::RecordDisconnection(const vekString& text)
{
    m_disconnections.Add(text);
}
