#include "vekSMSMGR.h"

#include "vekErrorMGR.h"
#include "vekGSMAlphabet.h"
#include "vekSMSMessageParserBase.h"
#include "vekStringArray.h"
#include "vekThreadSimple.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace
{
const char kListPrefix[] = "+CMGL: ";
const char kOK[] = "\r\nOK\r\n";
const int kOwnNumberMinimum = 10; // a number is longer than this

bool Holds(const vekString& text, const char* part)
{
    return text.Find(part) >= 0;
}

// The text that follows the echo of the SMS text, where the modem's verdict stands: a text
// of the user's own cannot pass for one.
vekString AfterEcho(const vekString& seen, const vekString& text)
{
    const int at = text.IsEmpty() ? -1 : seen.Find(text.GetString());
    if (at < 0)
        return seen;
    return vekString(seen.GetString() + at + text.Length());
}
} // namespace

vekSMSMGR::vekSMSMGR(int interval) : m_interval(interval)
{
    if (m_interval != 0) {
        m_running = true;
        m_thread = std::make_unique<vekThreadSimple>(&vekSMSMGR::ThreadProc, this);
        m_thread->Start();
    }
}

vekSMSMGR::~vekSMSMGR()
{
    m_running = false;
    m_wake.Set();
    if (m_thread != nullptr)
        m_thread->Wait();
}

void vekSMSMGR::Delete(vekSMSMGR* manager)
{
    delete manager;
}

void vekSMSMGR::SetParser(vekSMSMessageParserBase* parser)
{
    m_parser.reset(parser);
}

bool vekSMSMGR::QueueMessage(const vekSMSMessage& message)
{
    const vekString reason = WhyNotSendable(message);
    if (!reason.IsEmpty()) {
        vekErrorMGR::Add((vekString("SMS not queued: ") + reason).GetString());
        return false;
    }
    m_outgoing.Add(message);
    return true;
}

int32_t vekSMSMGR::ThreadProc(void* manager)
{
    static_cast<vekSMSMGR*>(manager)->RunCycles();
    return 0;
}

void vekSMSMGR::RunCycles()
{
    while (m_running) {
        if (IsConnected()) {
            if (m_checkRequested) {
                CheckNewMessages();
                m_checkRequested = false;
            } else {
                SendNextMessage();
                ProcessNextMessage();
            }
        }
        if (m_running)
            m_wake.Wait(m_interval);
    }
}

bool vekSMSMGR::IsSendable(const vekSMSMessage& message)
{
    return WhyNotSendable(message).IsEmpty();
}

vekString vekSMSMGR::WhyNotSendable(const vekSMSMessage& message)
{
    const vekString& number = message.GetPhoneNumber();
    const vekString& text = message.GetText();
    if (number.IsEmpty() || number == "+")
        return vekString("the message has no number");
    for (int i = 0; i < number.Length(); ++i) {
        const char c = number.GetAt(i);
        if (!(c >= '0' && c <= '9') && !(c == '+' && i == 0))
            return vekString("the number holds more than \"+\" and digits");
    }
    if (text.IsEmpty())
        return vekString("the message has no text");
    vekString reason;
    if (text.Length() > vekSMSMessage::MAX_TEXT) {
        reason.Format("the text is longer than one SMS (%d bytes, at most %d)", text.Length(), vekSMSMessage::MAX_TEXT);
        return reason;
    }
    if (text.FindChar(TEXT_END) >= 0 || text.FindChar(27) >= 0)
        return vekString("the text holds Ctrl-Z or Esc, which would end or abandon it at the modem");
    const vekString missing = vekGSMAlphabet::FindMissing(text);
    if (!missing.IsEmpty())
        return vekString("the text holds ") + missing + ", which the GSM 7-bit alphabet does not have";
    return vekString();
}

bool vekSMSMGR::SendMessage(const vekSMSMessage& message)
{
    return Send(message) == SendResult::Sent;
}

vekSMSMGR::SendResult vekSMSMGR::Send(const vekSMSMessage& message)
{
    if (!IsSendable(message))
        return SendResult::Refused;
    if (!IsConnected())
        return SendResult::NoModem;
    vekString command;
    command.Format("AT+CMGS=\"%s\"", message.GetPhoneNumber().GetString());
    vekString reply;
    if (SendCommand(command, COMMAND_END))
        ReadResponse(reply);
    if (!Holds(reply, ">")) {
        if (Holds(reply, "ERROR"))
            return SendResult::Refused;
        ClosePort();
        return SendResult::NoModem;
    }
    if (!SendCommand(message.GetText(), TEXT_END)) {
        ClosePort();
        return SendResult::NoModem;
    }
    reply.Reset();
    ReadResponse(reply);
    return AwaitConfirmation(reply, message.GetText());
}

vekSMSMGR::SendResult vekSMSMGR::AwaitConfirmation(vekString seen, const vekString& text)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(CONFIRM_LIMIT);
    bool confirmed = false;
    for (;;) {
        const vekString verdict = AfterEcho(seen, text);
        confirmed = confirmed || Holds(verdict, "+CMGS: ");
        if (Holds(verdict, kOK))
            return SendResult::Sent;
        if (Holds(verdict, "ERROR"))
            return SendResult::Refused;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !WaitForReply(static_cast<int>(left)) || !ReadResponse(seen))
            break;
    }
    // The modem fell silent or went away: a message it numbered has gone all the same.
    ClosePort();
    return confirmed ? SendResult::Sent : SendResult::NoModem;
}

bool vekSMSMGR::Exchange(const vekString& command, vekString& reply)
{
    reply.Reset();
    if (!SendCommand(command, COMMAND_END))
        return false;
    ReadResponse(reply);
    if (reply.IsEmpty())
        return false;
    if (reply.Find(command.GetString()) == 0)
        reply = vekString(reply.GetString() + command.Length());
    return true;
}

bool vekSMSMGR::TakeListing(vekString& reply)
{
    if (!IsEndedByOK(reply))
        return false;
    reply.Truncate(reply.Length() - static_cast<int>(sizeof kOK - 1));
    reply.RemoveChars("\r\n");
    return true;
}

bool vekSMSMGR::CheckNewMessages()
{
    const bool found = ReadUnreadMessages();
    if (found)
        FetchMessages();
    return found;
}

bool vekSMSMGR::ReadUnreadMessages()
{
    if (!IsConnected())
        return false;
    vekString reply;
    if (!Exchange("AT+CMGL=\"REC UNREAD\"", reply) || !TakeListing(reply) || reply.IsEmpty())
        return false;
    m_listing = reply;
    return true;
}

int vekSMSMGR::SplitMessageList(vekStringArray& entries) const
{
    const std::string listing(m_listing.GetString(), m_listing.Length());
    const size_t prefix = sizeof kListPrefix - 1;
    for (size_t at = listing.find(kListPrefix); at != std::string::npos;) {
        const size_t next = listing.find(kListPrefix, at + prefix);
        entries.Add(vekString(listing.substr(at + prefix, next == std::string::npos ? std::string::npos
                                                                                     : next - at - prefix)
                                  .c_str()));
        at = next;
    }
    return entries.GetCount();
}

void vekSMSMGR::FetchMessages()
{
    if (m_parser == nullptr)
        return;
    vekStringArray entries;
    SplitMessageList(entries);
    for (int i = 0; i < entries.GetCount(); ++i) {
        vekSMSMessage message;
        m_parser->SetMessage(&message);
        if (m_parser->ParseListEntry(*entries[i]))
            m_incoming.Add(message);
        m_parser->SetMessage(nullptr);
        // An entry without a storage index names nothing the modem could delete.
        if (message.GetIndex() >= 0)
            DeleteMessage(message.GetIndex());
    }
}

void vekSMSMGR::ProcessMessage(vekSMSMessage& message)
{
    // Anyone may send the modem a message: only a registered sender's command counts, and
    // nobody else is answered.
    if (m_parser == nullptr || !m_phoneList.IsInFile(message.GetPhoneNumber()))
        return;
    m_parser->SetMessage(&message);
    if (m_parser->Parse() && m_parser->Validate())
        m_parser->OnValidMessage(this);
    if (!m_parser->GetErrorText().IsEmpty() && m_replyOnError) {
        vekSMSMessage reply;
        reply.SetText(m_parser->GetErrorText());
        reply.SetPhoneNumber(message.GetPhoneNumber());
        QueueMessage(reply);
    }
    m_parser->Reset();
}

void vekSMSMGR::SendNextMessage()
{
    if (m_outgoing.IsEmpty())
        return;
    const vekSMSMessage message = m_outgoing.Take(0);
    if (Send(message) == SendResult::NoModem)
        m_outgoing.AddFirst(message);
}

void vekSMSMGR::ProcessNextMessage()
{
    if (m_incoming.IsEmpty())
        return;
    vekSMSMessage message = m_incoming.Take(0);
    ProcessMessage(message);
}

bool vekSMSMGR::DeleteMessage(int index)
{
    vekString command;
    command.Format("AT+CMGD=%d", index);
    vekString reply;
    return Exchange(command, reply) && Holds(reply, kOK);
}

void vekSMSMGR::DeleteAllMessages()
{
    if (!IsConnected())
        return;
    vekString reply;
    if (!Exchange("AT+CMGL=\"ALL\"", reply) || !TakeListing(reply))
        return;
    const std::string listing(reply.GetString(), reply.Length());
    for (size_t at = listing.find(kListPrefix); at != std::string::npos; at = listing.find(kListPrefix, at + 1)) {
        const size_t digits = at + sizeof kListPrefix - 1;
        const size_t end = listing.find_first_not_of("0123456789", digits);
        int index = -1;
        if (end != digits && vekString(listing.substr(digits, end - digits).c_str()).GetAsInteger(index))
            DeleteMessage(index);
    }
}

bool vekSMSMGR::GetOwnNumber(vekString& number)
{
    vekString reply;
    if (IsConnected() && Exchange("AT+CNUM", reply) && TakeListing(reply)) {
        reply.RemoveChars("\"");
        vekStringArray pieces;
        reply.Splice(',', pieces);
        if (pieces.GetCount() >= 2)
            number = *pieces[1];
    }
    return !number.IsEmpty() && number.Length() > kOwnNumberMinimum;
}
