#include "vekIPPDMEClient.h"

#include "vekCommandWindowEntry.h"
#include "vekCommsConfig.h"
#include "vekErrorMGR.h"
#include "vekIPCommandBuilder.h"
#include "vekIPPRxCommandMGR.h"
#include "vekIppRxError.h"
#include "vekLabelArrayReporter.h"
#include "vekServerSocket.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int BUSY_DISPATCHING = 3;

} // namespace

vekIPPDMEClient::vekIPPDMEClient(int maxPending)
    : vekIPClient("vekIPPDMEClient(Com)")
    , m_maxPending(maxPending > 0 ? maxPending : vekIPCommandBuilder::DEFAULT_MAX_LINE_LENGTH)
{
}

vekIPPDMEClient::~vekIPPDMEClient()
{
    Disconnect();
}

void vekIPPDMEClient::SetManager(vekIPPRxCommandMGR* manager)
{
    m_manager = manager;
    SetPacketHandler(this);
}

bool vekIPPDMEClient::Open(int retries, double interval, int port)
{
    if (port == 0)
        port = vekCommsConfig::ReadInt("SERVER", "PORTS", DEFAULT_PORT);
    return Connect(GetHost(), port, retries, interval);
}

void vekIPPDMEClient::Send(const vekString& text)
{
    vekIPClient::Send(text);
}

bool vekIPPDMEClient::IsConnected() const
{
    return vekIPClient::IsConnected();
}

void vekIPPDMEClient::OnData()
{
    const vekString& received = GetReceived();
    if (!received.IsEmpty())
        m_pending.Append(received.GetString(), received.Length());
    // Data that arrive while a handler runs inside the dispatch below are cut by it.
    if (m_dispatching)
        return;
    DispatchPending();
    if (GetPendingLength() > m_maxPending)
        ReportOverflow();
}

bool vekIPPDMEClient::DispatchPending()
{
    m_dispatching = true;
    SetBusyState(BUSY_DISPATCHING);
    bool any = false;
    vekString line;
    while (PopLine(line))
    {
        any = true;
        PassLine(line);
        Log("Received", line);
    }
    Compact();
    SetBusyState(BUSY_IDLE);
    m_dispatching = false;
    return any;
}

bool vekIPPDMEClient::PopLine(vekString& line)
{
    const int length = m_pending.Length();
    if (m_consumed >= length)
        return false;
    const char* start = m_pending.GetString() + m_consumed;
    const void* found = std::memchr(start, '\n', static_cast<size_t>(length - m_consumed));
    if (found == nullptr)
        return false;
    const int end = static_cast<int>(static_cast<const char*>(found) - start);
    const int lineLength = end > 0 && start[end - 1] == '\r' ? end - 1 : end;
    line = lineLength > 0 ? vekString(start, lineLength) : vekString();
    m_consumed += end + 1;
    return true;
}

void vekIPPDMEClient::Compact()
{
    if (m_consumed == 0)
        return;
    if (m_consumed >= m_pending.Length())
        m_pending.Clear();
    else
        m_pending = vekString(m_pending.GetString() + m_consumed, m_pending.Length() - m_consumed);
    m_consumed = 0;
}

void vekIPPDMEClient::ReportOverflow()
{
    char message[160];
    std::snprintf(message, sizeof message,
                  "The I++ server sent more than %d bytes without a line end; the connection is closed", m_maxPending);
    vekErrorMGR::Add(message);
    Log("Error", vekString(message));
    m_pending.Clear();
    m_consumed = 0;
    DisconnectAll();
}

void vekIPPDMEClient::ReadLine(vekString& line)
{
    if (PopLine(line))
        return;
    Compact();
    const vekString& received = ReceiveAll();
    m_pending.Append(received.GetString(), received.Length());
    if (!PopLine(line))
        line = vekString();
}

bool vekIPPDMEClient::WaitForData(uint32_t milliseconds)
{
    vekServerSocket* socket = GetFirstSocket();
    if (socket == nullptr)
        return false;
    // A wait inside a handler (a command sent while a line is being dispatched) dispatches
    // what is pending and what arrives, or its own answer could never reach it; the lines
    // keep their order, and the outer dispatch goes on after the last one taken here.
    const bool nested = m_dispatching;
    if (nested && DispatchPending())
    {
        m_dispatching = true;
        return true;
    }
    m_dispatching = false;
    const bool arrived = socket->WaitForData(milliseconds);
    m_dispatching = nested;
    if (arrived)
        return true;
    // The wait also ends when the server closed the connection, which no notification tells
    // while the wait runs: the socket goes now, and with it the news of the loss.
    socket = GetFirstSocket();
    if (socket != nullptr && !socket->IsConnected())
        RemoveSocket(socket);
    return false;
}

bool vekIPPDMEClient::DeliversDuringSend() const
{
    return false;
}

void vekIPPDMEClient::OnServerClosed()
{
    PassLine(vekString(SERVER_LOST_LINE));
}

void vekIPPDMEClient::PassLine(const vekString& line)
{
    if (m_manager != nullptr)
        m_manager->OnLine(line);
}

void vekIPPDMEClient::Log(const char* direction, const vekString& text)
{
    vekLabelArrayReporter* target = GetLogTarget();
    if (target == nullptr)
        return;
    vekCommandWindowEntry entry(true);
    entry.Add(vekString(direction));
    // An error line with no tag shows whole from its "!", under no tag.
    vekIppRxError::LineParts parts;
    const bool untagged = vekIppRxError::ReadLineParts(text.GetString(), text.Length(), parts) && !parts.HasTag();
    if (untagged)
        entry.Add(vekString(" "));
    else
        entry.Add(vekString(text.GetString(), text.Length() < 5 ? text.Length() : 5));
    const int from = untagged ? parts.status : 6;
    entry.Add(vekString(text.Length() > from ? text.GetString() + from : ""));
    // What the server or a client sent shows as the proxy's log shows it, control characters escaped.
    entry.ShowEscaped(1);
    entry.ShowEscaped(2);
    entry.StampTime();
    target->AddEntry(entry, 0);
}

void vekIPPDMEClient::MakeTaggedLine(const vekString& text, vekString& line, int kind)
{
    AdvanceTag();
    m_lastTagKind = kind;
    m_tagged = true;
    char tag[24];
    std::snprintf(tag, sizeof tag, kind == TAG_EVENT ? "E%04d " : "%05d ", m_tagCounter);
    vekString built(tag);
    built += text;
    built += "\r\n";
    line = built;
}

const vekString& vekIPPDMEClient::GetAcknowledgeText()
{
    if (m_tagged)
        m_shared.Format(m_lastTagKind == TAG_EVENT ? "E%04d &" : "%05d &", m_tagCounter);
    return m_shared;
}

const vekString& vekIPPDMEClient::GetCompleteText()
{
    if (m_tagged)
        m_shared.Format(m_lastTagKind == TAG_EVENT ? "E%04d %%" : "%05d %%", m_tagCounter);
    return m_shared;
}

void vekIPPDMEClient::AdvanceTag()
{
    m_tagCounter = (m_tagCounter + 1) % 10000;
    if (m_tagCounter == 0)
        m_tagCounter = 1;
}
