#include "vekIPClientLineHDLR.h"

#include "vekIPServer.h"
#include "vekSocket.h"

#include <cerrno>

vekIPClientLineHDLR::vekIPClientLineHDLR(vekIPServer* server, int readSize, int maxLineLength)
    : m_server(server)
    , m_readSize(readSize > 0 ? readSize : READ_SIZE)
    , m_maxLineLength(maxLineLength)
    , m_buffer(new char[static_cast<size_t>(m_readSize) + 1])
{
}

vekIPClientLineHDLR::~vekIPClientLineHDLR() = default;

const vekString& vekIPClientLineHDLR::OnReceive(vekSocket* socket)
{
    m_last.Clear();
    if (socket == nullptr)
        return m_last;
    const int count = socket->Receive(m_buffer.get(), m_readSize);
    if (count <= 0)
    {
        ReportFailedReceive(socket, count);
        return m_last;
    }
    m_last.Append(m_buffer.get(), count);

    const std::string key = KeyOf(*socket);
    std::shared_ptr<vekIPCommandBuilder>& slot = m_builders[key];
    if (!slot)
        slot = std::make_shared<vekIPCommandBuilder>(m_maxLineLength);
    // Held here: a line's sink may end the client, and its assembler with it.
    const std::shared_ptr<vekIPCommandBuilder> builder = slot;
    builder->Add(m_last);
    if (m_batchSink)
        m_batchSink(true);
    while (builder->GetLineCount() > 0)
    {
        const vekString line = builder->GetLine();
        if (m_lineSink)
            m_lineSink(socket, line);
    }
    if (m_batchSink)
        m_batchSink(false);
    const auto found = m_builders.find(key);
    if (builder->HasOverflowed() && found != m_builders.end() && found->second == builder)
    {
        m_builders.erase(found);
        if (m_overflowSink)
            m_overflowSink(socket);
        if (m_server != nullptr)
            m_server->DropClient(socket, vekString("A client sent a line without end; it was dropped"));
    }
    return m_last;
}

void vekIPClientLineHDLR::ReportFailedReceive(vekSocket* socket, int count)
{
    if (count >= 0 || !m_faultSink)
        return;
    const int error = socket->GetLastError();
    if (error != 0 && error != EWOULDBLOCK && error != EAGAIN)
        m_faultSink(socket, error);
}

const std::string& vekIPClientLineHDLR::KeyOf(const vekSocket& socket)
{
    std::string peerAddress;
    std::string localAddress;
    int peerPort = 0;
    int localPort = 0;
    socket.GetPeerName(peerAddress, peerPort);
    socket.GetLocalName(localAddress, localPort);
    if (&socket != m_lastSocket || !m_lastSocketAlive || !*m_lastSocketAlive || peerPort != m_lastPeerPort
        || localPort != m_lastLocalPort || peerAddress != m_lastPeerAddress)
    {
        m_lastKey = socket.Describe().GetString();
        m_lastSocket = &socket;
        m_lastSocketAlive = socket.GetAliveFlag();
        m_lastPeerAddress = peerAddress;
        m_lastPeerPort = peerPort;
        m_lastLocalPort = localPort;
    }
    return m_lastKey;
}

void vekIPClientLineHDLR::OnData()
{
}

vekString vekIPClientLineHDLR::Forget(const vekString& description)
{
    auto found = m_builders.find(description.GetString());
    if (found == m_builders.end())
        return vekString();
    vekString rest = found->second->GetRest();
    m_builders.erase(found);
    return rest;
}

void vekIPClientLineHDLR::Clear()
{
    m_builders.clear();
}

size_t vekIPClientLineHDLR::GetPendingBytes() const
{
    size_t total = 0;
    for (const auto& entry : m_builders)
        total += static_cast<size_t>(entry.second->GetRest().Length());
    return total;
}
