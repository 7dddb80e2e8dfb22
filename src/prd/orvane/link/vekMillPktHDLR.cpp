/*
 * Passes the text lines that clients send on to the proxy manager. The constructor binds two
 * sinks, one for complete lines and one for a line that exceeds the limit. OnReceive first probes
 * the socket to tell a failed read from an empty one, then leaves the reading to the base class.
 */
#include "vekMillPktHDLR.h"

#include "vekMillProxyMGR.h"
#include "vekSocket.h"

#include <cerrno>

vekMillPktHDLR::vekMillPktHDLR(vekMillProxyMGR* proxyMGR)
    : vekIPClientLineHDLR(proxyMGR->GetServer()), m_proxyMGR(proxyMGR)
{
    SetLineSink([this](vekSocket*, const vekString& line) { m_proxyMGR->OnClientLine(line); });
    SetOverflowSink([this](vekSocket* client) {
        m_proxyMGR->ReportClientFault(client, "sent a line longer than the limit without its end; the client was dropped");
    });
}

vekMillPktHDLR::~vekMillPktHDLR() = default;

const vekString& vekMillPktHDLR::OnReceive(vekSocket* socket)
{
    m_received.Clear();
    if (socket == nullptr)
        return m_received;
    // A failed receive would look like "nothing waits" to the line reader: it is told here.
    char probe = 0;
    // The probe must leave its byte in the socket, because the base class reads the line from
    // there afterwards.
    if (socket->Receive(&probe, 1, true) < 0)
    {
        const int error = socket->GetLastError();
        // EWOULDBLOCK and EAGAIN mean only that no data waits.
        if (error != EWOULDBLOCK && error != EAGAIN && error != 0)
        {
            vekString reason("could not be read (");
            reason += platform::Socket::GetErrorText(error).c_str();
            reason += ")";
            m_proxyMGR->ReportClientFault(socket, reason.GetString());
        }
        return m_received;
    }
    m_received = vekIPClientLineHDLR::OnReceive(socket);
    return m_received;
}

void vekMillPktHDLR::OnData()
{
}
