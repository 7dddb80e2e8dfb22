#include "vekMillPktHDLR.h"

#include "vekMillProxyMGR.h"
#include "vekSocket.h"

vekMillPktHDLR::vekMillPktHDLR(vekMillProxyMGR* proxyMGR)
    : vekIPClientLineHDLR(proxyMGR->GetServer()), m_proxyMGR(proxyMGR)
{
    SetLineSink([this](vekSocket*, const vekString& line) { m_proxyMGR->OnClientLine(line); });
    SetOverflowSink([this](vekSocket* client) {
        m_proxyMGR->ReportClientFault(client, "sent a line longer than the limit without its end; the client was dropped");
    });
    SetFaultSink([this](vekSocket* client, int error) {
        vekString reason("could not be read (");
        reason += platform::Socket::GetErrorText(error).c_str();
        reason += ")";
        m_proxyMGR->ReportClientFault(client, reason.GetString());
    });
}

vekMillPktHDLR::~vekMillPktHDLR() = default;

const vekString& vekMillPktHDLR::OnReceive(vekSocket* socket)
{
    m_received = vekIPClientLineHDLR::OnReceive(socket);
    return m_received;
}

void vekMillPktHDLR::OnData()
{
}
