/*
 * Turns each receive into whole lines for the owner, using one vekIPCommandBuilder per socket in
 * m_builders. OnReceive reads once, feeds that socket's builder, hands its lines on between two
 * OnClientBatch calls and only then deals with an overflow. The owner may drop clients in the
 * middle of this, so IsCurrent is asked again before the socket is named.
 */
#include "vekIPClientLineHDLR.h"

#include "vekConnectionManager.h"
#include "vekIPClientLineOwner.h"
#include "vekIPServer.h"
#include "vekSocket.h"

#include <cerrno>

// m_readSize is declared before m_buffer and so is set first; the buffer size depends on it. A
// readSize of zero or less falls back to READ_SIZE.
vekIPClientLineHDLR::vekIPClientLineHDLR(vekIPServer* server, vekIPClientLineOwner* owner, int readSize,
                                         int maxLineLength)
    : m_server(server)
    , m_owner(owner)
    , m_readSize(readSize > 0 ? readSize : READ_SIZE)
    , m_maxLineLength(maxLineLength)
    , m_buffer(new char[static_cast<size_t>(m_readSize) + 1])
{
}

vekIPClientLineHDLR::~vekIPClientLineHDLR() = default;

const vekString& vekIPClientLineHDLR::OnReceive(vekSocket* socket)
{
    // The answer is a reference to m_last, so it holds only until the next receive.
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

    std::shared_ptr<vekIPCommandBuilder>& slot = m_builders[socket];
    if (!slot)
        slot = std::make_shared<vekIPCommandBuilder>(m_maxLineLength);
    // A copy of the pointer, not the map's slot: the owner may erase the entry during the loop,
    // and the builder must outlive that.
    const std::shared_ptr<vekIPCommandBuilder> builder = slot;
    if (m_lineFeedEnds)
        builder->AddLineFeedEnded(m_last);
    else
        builder->Add(m_last);
    if (m_owner != nullptr)
        m_owner->OnClientBatch(true);
    while (builder->GetLineCount() > 0)
    {
        const vekString line = builder->GetLine();
        // A client that went while its earlier lines were handed on is named no more: its
        // socket is gone.
        if (m_owner != nullptr)
            m_owner->OnClientLine(IsCurrent(socket, builder) ? socket : nullptr, line);
    }
    if (m_owner != nullptr)
        m_owner->OnClientBatch(false);
    // Checked after the loop, so lines completed before the overflow still reach the owner. A
    // client already gone is not dropped again.
    if (builder->HasOverflowed() && IsCurrent(socket, builder))
    {
        m_builders.erase(socket);
        if (m_owner != nullptr)
            m_owner->OnClientOverflow(socket);
        if (m_server != nullptr)
            m_server->DropClient(socket, vekString("A client sent a line without end; it was dropped"));
    }
    return m_last;
}

void vekIPClientLineHDLR::ReportFailedReceive(vekSocket* socket, int count)
{
    // A count of 0 is not reported as a fault.
    if (count >= 0 || m_owner == nullptr)
        return;
    const int error = socket->GetLastError();
    if (error != 0 && error != EWOULDBLOCK && error != EAGAIN)
        m_owner->OnClientReceiveFault(socket, error);
}

bool vekIPClientLineHDLR::IsCurrent(const vekSocket* socket, const std::shared_ptr<vekIPCommandBuilder>& builder) const
{
    // Finding the socket is not enough, as a new one may have the same address. The caller's
    // shared pointer keeps the old builder alive, so a new builder cannot be mistaken for it.
    const auto found = m_builders.find(socket);
    return found != m_builders.end() && found->second == builder;
}

void vekIPClientLineHDLR::OnData()
{
}

vekString vekIPClientLineHDLR::ForgetGoneClients()
{
    vekString rests;
    for (auto entry = m_builders.begin(); entry != m_builders.end();)
    {
        if (m_server != nullptr && m_server->GetConnections().FindBySocket(entry->first) != nullptr)
        {
            ++entry;
            continue;
        }
        rests += entry->second->GetRest();
        // erase answers the next entry, so the loop must not advance again.
        entry = m_builders.erase(entry);
    }
    return rests;
}

void vekIPClientLineHDLR::Clear()
{
    // When called while lines are being handed on, the remaining ones still reach the owner, but
    // with a null client.
    m_builders.clear();
}

size_t vekIPClientLineHDLR::GetPendingBytes() const
{
    size_t total = 0;
    for (const auto& entry : m_builders)
        total += static_cast<size_t>(entry.second->GetRest().Length());
    return total;
}

vekString vekIPClientLineHDLR::GetRest(const vekSocket* socket) const
{
    const auto found = m_builders.find(socket);
    return found != m_builders.end() ? found->second->GetRest() : vekString();
}
