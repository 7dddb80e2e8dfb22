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
    char buffer[READ_SIZE + 1];
    int count = socket != nullptr ? socket->Receive(buffer, READ_SIZE) : -1;
    if (count < 0)
        return m_last;
    const std::shared_ptr<const bool> alive = socket->GetAliveFlag();
    if (m_owner != nullptr)
        m_owner->BeginBatch();
    for (int reads = 1;; ++reads)
    {
        m_last.Clear();
        m_last.Append(buffer, count);
        if (m_owner != nullptr)
            m_owner->OnPacket(this, m_last);
        // A full buffer says that more may wait: it joins this batch.
        if (count < READ_SIZE || reads >= MAX_READS || !*alive)
            break;
        count = socket->Receive(buffer, READ_SIZE);
        if (count <= 0)
            break;
    }
    if (m_owner != nullptr)
        m_owner->EndBatch();
    return m_last;
}

void OrvaneIPPPktHDLR::OnData()
{
    m_last.Clear();
}
