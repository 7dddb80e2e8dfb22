/*
 * Hands each successful receive to the manager as the handler's kept text, which OnReceive also
 * returns by reference, so the next receive or OnData changes what a caller still holds.
 */
#include "OrvaneIPPPktHDLR.h"

#include "OrvaneIPPMGR.h"
#include "vekSocket.h"

OrvaneIPPPktHDLR::OrvaneIPPPktHDLR(OrvaneIPPMGR* owner)
    : m_owner(owner)
{
}

OrvaneIPPPktHDLR::~OrvaneIPPPktHDLR() = default;

const vekString& OrvaneIPPPktHDLR::OnReceive(vekSocket* socket)
{
    char buffer[READ_SIZE];
    const int count = socket != nullptr ? socket->Receive(buffer, READ_SIZE) : -1;
    // A count of 0 is no failure: the manager then gets an empty text.
    if (count < 0)
        return m_last;
    m_last.Clear();
    m_last.Append(buffer, count);
    if (m_owner != nullptr)
        m_owner->OnPacket(this, m_last);
    return m_last;
}

void OrvaneIPPPktHDLR::OnData()
{
    m_last.Clear();
}
