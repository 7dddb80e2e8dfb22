/*
 * Receives client text through the base line handler and keeps the latest.
 */
#include "vekMillPktHDLR.h"

#include "vekMillProxyMGR.h"

vekMillPktHDLR::vekMillPktHDLR(vekMillProxyMGR* proxyMGR)
    : vekIPClientLineHDLR(proxyMGR->GetServer(), proxyMGR)
{
    SetLineFeedEnds(true);
}

vekMillPktHDLR::~vekMillPktHDLR() = default;

const vekString& vekMillPktHDLR::OnReceive(vekSocket* socket)
{
    // Stored in a member so the returned reference outlives this call.
    m_received = vekIPClientLineHDLR::OnReceive(socket);
    return m_received;
}

void vekMillPktHDLR::OnData()
{
}
