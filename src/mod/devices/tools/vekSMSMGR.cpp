/*
 * Sends and takes in SMS over the modem line, on a thread of its own when the interval is not 0,
 * otherwise through direct calls. Incoming messages go from the modem's listing, cut into entries,
 * through a second reading of each by its index into the incoming queue; later the parser handles
 * those of registered senders, and an error text may go back through the outgoing queue. A message
 * leaves the modem once it was taken in or refused, while one that could not be read waits in
 * m_pending. Stop must end the thread before the object goes.
 */
#include "vekSMSMGR.h"

#include "vekErrorMGR.h"
#include "vekGSMAlphabet.h"
#include "vekSMSMessageParserBase.h"
#include "vekStringArray.h"
#include "vekThreadSimple.h"
#include "vekTimer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace
{
const char kListPrefix[] = "+CMGL: ";
const char kReadPrefix[] = "+CMGR: ";
const char kOK[] = "\r\nOK\r\n";
const char kLineEnd[] = "\r\n";
const int kOwnNumberMinimum = 10; // a number is longer than this

bool Holds(const vekString& text, const char* part)
{
    return text.Find(part) >= 0;
}

// A zero byte in an entry: the modem's GSM '@' may come as one, and the message reader and
// the commands read texts up to the first zero byte, so such a text would be acted on cut.
bool HoldsZeroByte(const vekString& entry)
{
    return entry.FindChar('\0') >= 0;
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
        // Set before the thread starts: RunCycles would otherwise find false and end at once.
        m_running = true;
        m_thread = std::make_unique<vekThreadSimple>(&vekSMSMGR::ThreadProc, this);
        m_thread->Start();
    }
}

vekSMSMGR::~vekSMSMGR()
{
    Stop();
}

void vekSMSMGR::Stop()
{
    // The flag falls before the wake-up; the other way round the thread could wake, still see true
    // and sleep for another interval. A second call finds no thread to wait for, so the destructor
    // may follow an explicit Stop.
    m_running = false;
    m_wake.Set();
    if (m_thread != nullptr) {
        m_thread->Wait();
        m_thread.reset();
    }
}

void vekSMSMGR::Delete(vekSMSMGR* manager)
{
    delete manager;
}

void vekSMSMGR::SetParser(vekSMSMessageParserBase* parser)
{
    // The manager owns the parser from here on and drops the one before. With a null parser,
    // messages stay in the modem, as both fetching methods return early.
    m_parser.reset(parser);
}

bool vekSMSMGR::QueueMessage(const vekSMSMessage& message)
{
    // Checked here so that the caller learns the reason; a message refused later by Send is
    // dropped from the queue without a word.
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
            // A requested check takes the whole turn. Otherwise one message at most goes out and
            // one is processed, so ten queued messages need ten such cycles.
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
    if (text.FindChar(TEXT_END) >= 0 || text.FindChar(27) >= 0)
        return vekString("the text holds Ctrl-Z or Esc, which would end or abandon it at the modem");
    std::string codes;
    vekString missing;
    if (!vekGSMAlphabet::Encode(text, codes, missing))
        return vekString("the text holds ") + missing + ", which cannot go in a text through the modem's GSM character set";
    // One character is one septet: the GSM codes count, not the UTF-8 bytes.
    vekString reason;
    if (codes.size() > static_cast<size_t>(vekSMSMessage::MAX_TEXT)) {
        reason.Format("the text is longer than one SMS (%d characters, at most %d)", static_cast<int>(codes.size()),
                      vekSMSMessage::MAX_TEXT);
        return reason;
    }
    return vekString();
}

bool vekSMSMGR::SendMessage(const vekSMSMessage& message)
{
    return Send(message) == SendResult::Sent;
}

// Sending takes two steps: the command with the number, then, after the modem's prompt, the text
// closed by Ctrl-Z. The result tells SendNextMessage what to do: NoModem means the message may be
// tried again, Refused that it is given up.
vekSMSMGR::SendResult vekSMSMGR::Send(const vekSMSMessage& message)
{
    if (!IsSendable(message))
        return SendResult::Refused;
    if (!IsConnected())
        return SendResult::NoModem;
    vekString command;
    command.Format("AT+CMGS=\"%s\"", message.GetPhoneNumber().GetString());
    // The prompt may come seconds after the command, as a listing may.
    vekString reply;
    Exchange(command, reply);
    // An error is a verdict on this message and leaves the line open. Silence or some other answer
    // gives no sign that the modem expects a text, so the port is closed and the next IsConnected
    // starts afresh with Connect.
    if (!Holds(reply, ">")) {
        if (Holds(reply, "ERROR"))
            return SendResult::Refused;
        ClosePort();
        return SendResult::NoModem;
    }
    // The modem is set to the GSM character set: the text goes as its GSM codes.
    std::string codes;
    vekString missing;
    // The result needs no check: IsSendable has already encoded the same text with success.
    vekGSMAlphabet::Encode(message.GetText(), codes, missing);
    // Built from pointer and length, so a zero byte among the codes does not end the text early.
    const vekString text(codes.data(), static_cast<int>(codes.size()));
    if (!SendCommand(text, TEXT_END)) {
        ClosePort();
        return SendResult::NoModem;
    }
    reply.Reset();
    // This may bring just the echo, or nothing yet; AwaitConfirmation waits for the rest.
    ReadResponse(reply);
    return AwaitConfirmation(reply, text);
}

// Collects the reply piece by piece until OK, an error or the deadline. The verdict is cut out
// anew in each round, because the echo itself may arrive in several pieces. The steady clock keeps
// the limit right when the system time is changed.
vekSMSMGR::SendResult vekSMSMGR::AwaitConfirmation(vekString seen, const vekString& text)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(CONFIRM_LIMIT);
    bool confirmed = false;
    for (;;) {
        const vekString verdict = AfterEcho(seen, text);
        // Remembered across rounds because a failed read empties the text seen so far. Without it,
        // a message the modem had already numbered would count as unsent and be sent a second
        // time.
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

// Gathers the reply until its final result code or until the time is up. True means that something
// came, not that the modem agreed or finished: callers look for the closing OK themselves, through
// TakeListing or Holds.
bool vekSMSMGR::Exchange(const vekString& command, vekString& reply)
{
    reply.Reset();
    if (!SendCommand(command, COMMAND_END))
        return false;
    const vekTimer sinceCommand;
    ReadResponse(reply);
    while (!IsFinalReply(reply)) {
        // The timer counts in seconds: 4.2 s after the command, 15000 - 4200 leaves 10800 ms for
        // the rest.
        const int left = RESPONSE_LIMIT - static_cast<int>(sinceCommand.GetElapsed() * 1000.0);
        if (left <= 0 || !WaitForReply(left) || !ReadResponse(reply))
            break;
    }
    if (reply.IsEmpty())
        return false;
    // Echo is on, so a reply normally opens with the command itself. It is removed only at the
    // very start, since the same characters further on belong to the reply.
    if (reply.Find(command.GetString()) == 0)
    {
        // Every byte after the echo stays: a text may hold zero bytes.
        vekString rest;
        rest.Append(reply.GetString() + command.Length(), reply.Length() - command.Length());
        reply = rest;
    }
    return true;
}

bool vekSMSMGR::TakeListing(vekString& reply)
{
    // The reply's last line is its end: a text may hold a line "OK" of its own.
    const int end = reply.Length() - static_cast<int>(sizeof kOK - 1);
    // A listing that broke off or ended in an error is left unchanged and refused, so callers do
    // not work on half a message.
    if (end < 0 || std::string(reply.GetString() + end) != kOK)
        return false;
    reply.Truncate(reply.Length() - static_cast<int>(sizeof kOK - 1));
    return true;
}

bool vekSMSMGR::CheckNewMessages()
{
    // Indexes left over from earlier checks come first. Those that fail in the new listing are
    // added afterwards and so wait for the next check instead of being read again at once.
    if (IsConnected())
        FetchPendingMessages();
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
    // FetchMessages and SplitMessageList work from this copy; a failed listing leaves the previous
    // one in place.
    m_listing = reply;
    return true;
}

// Makes one entry of each header line and what follows it up to the next header. The prefix and
// the line ends are dropped, so a header 3,"REC UNREAD","+1" with the text Hello on the next line
// becomes 3,"REC UNREAD","+1"Hello.
std::vector<vekSMSMGR::ListingEntry> vekSMSMGR::CutListing(const vekString& listing)
{
    const std::string text(listing.GetString(), listing.Length());
    const size_t prefix = sizeof kListPrefix - 1;
    // Where each header line begins: at the start (after the reply's leading line ends) or
    // right after the modem's line end.
    std::vector<size_t> headers;
    size_t lineStart = 0;
    while (text.compare(lineStart, 2, kLineEnd) == 0)
        lineStart += 2;
    while (lineStart != std::string::npos && lineStart < text.size()) {
        // The prefix counts as a header at the start of a line only. A text can still hold such a
        // line, which then yields an entry of its own; FetchMessages deals with that case.
        if (text.compare(lineStart, prefix, kListPrefix) == 0)
            headers.push_back(lineStart);
        const size_t end = text.find(kLineEnd, lineStart);
        lineStart = end == std::string::npos ? std::string::npos : end + 2;
    }
    std::vector<ListingEntry> entries;
    for (size_t k = 0; k < headers.size(); ++k) {
        const size_t from = headers[k] + prefix;
        const size_t to = k + 1 < headers.size() ? headers[k + 1] : text.size();
        std::string entry = text.substr(from, to - from);
        const size_t headerEnd = entry.find(kLineEnd);
        ListingEntry cut;
        // A prefix at the start of a line has already cut the listing, so one found here stands
        // inside a line of text, as in "see +CMGL: 4".
        cut.headerInText = headerEnd != std::string::npos && entry.find(kListPrefix, headerEnd) != std::string::npos;
        std::string flat;
        for (char c : entry)
            if (c != '\r' && c != '\n')
                flat += c;
        cut.entry.Append(flat.data(), static_cast<int>(flat.size()));
        entries.push_back(cut);
    }
    return entries;
}

int vekSMSMGR::SplitMessageList(vekStringArray& entries) const
{
    for (const ListingEntry& cut : CutListing(m_listing))
        entries.Add(cut.entry);
    return entries.GetCount();
}

// Reads one message by its index and shapes it like a listing entry, so that ParseListEntry can
// read both. The modem's answer does not repeat the index, so it is put in front: index 7 gives an
// entry that begins with 7 and a comma. Failed leaves open what is stored there and allows another
// try; Absent is a definite answer.
vekSMSMGR::StoredRead vekSMSMGR::ReadStoredEntry(int index, ListingEntry& stored)
{
    vekString command;
    command.Format("AT+CMGR=%d", index);
    vekString reply;
    if (!Exchange(command, reply))
        return StoredRead::Failed;
    // Has to come before TakeListing, which refuses a reply without OK: the result would be
    // Failed, and a vanished message would be asked for again at each check.
    if (reply.Find("+CMS ERROR: 321") >= 0)
        return StoredRead::Absent;
    if (!TakeListing(reply))
        return StoredRead::Failed;
    const std::string text(reply.GetString(), reply.Length());
    const size_t at = text.find(kReadPrefix);
    // Nothing but line ends may stand before the header; otherwise the first line could not be
    // relied on to name the sender.
    if (at == std::string::npos || text.find_first_not_of(kLineEnd) != at)
        return StoredRead::Failed;
    // The reply's first line is the message's own header; everything after it is its text.
    std::string entry = std::to_string(index) + "," + text.substr(at + sizeof kReadPrefix - 1);
    const size_t headerEnd = entry.find(kLineEnd);
    stored.headerInText = headerEnd != std::string::npos
                          && (entry.find(kListPrefix, headerEnd) != std::string::npos
                              || entry.find(kReadPrefix, headerEnd) != std::string::npos);
    if (headerEnd != std::string::npos) {
        const std::string body = entry.substr(headerEnd + 2);
        // Counts the lines at which CutListing would have cut this text, by the same rule, so
        // FetchMessages knows how many false entries follow. The count adds to what the caller
        // passes in, so a fresh ListingEntry is needed.
        for (size_t line = 0; line != std::string::npos && line < body.size();) {
            if (body.compare(line, sizeof kListPrefix - 1, kListPrefix) == 0)
                ++stored.headerLines;
            const size_t end = body.find(kLineEnd, line);
            line = end == std::string::npos ? end : end + 2;
        }
    }
    std::string flat;
    for (char c : entry)
        if (c != '\r' && c != '\n')
            flat += c;
    stored.entry.Reset();
    stored.entry.Append(flat.data(), static_cast<int>(flat.size()));
    return StoredRead::Read;
}

void vekSMSMGR::FetchPendingMessages()
{
    if (m_parser == nullptr || m_pending.empty())
        return;
    std::vector<int> pending;
    // The loop walks a list of its own because failed indexes are put back into m_pending;
    // appending to the vector being walked would break the iteration.
    pending.swap(m_pending);
    for (const int index : pending) {
        ListingEntry stored;
        const StoredRead read = ReadStoredEntry(index, stored);
        vekString report;
        if (read == StoredRead::Failed) {
            m_pending.push_back(index);
            continue;
        }
        if (read == StoredRead::Absent) {
            report.Format("SMS at index %d is no longer in the modem", index);
            Report(report);
            continue;
        }
        vekSMSMessage held;
        // The parser gets the address of a local message, so it is taken away again right after
        // parsing, before the local goes out of scope.
        m_parser->SetMessage(&held);
        const bool parsed = m_parser->ParseListEntry(stored.entry);
        m_parser->SetMessage(nullptr);
        if (stored.headerInText) {
            report.Format("SMS at index %d refused: its text holds a message listing header, which could pass for "
                          "another sender's message",
                          index);
            Report(report);
        }
        else if (HoldsZeroByte(stored.entry))
        {
            ReportZeroByte(index);
        }
        else if (parsed)
        {
            held.SetIndex(index);
            m_incoming.Add(held);
        }
        // Taken in, refused or not parsed, the message is dealt with and must free its place in
        // the modem. Failed and Absent have left the loop body earlier.
        DeleteMessage(index);
    }
}

// Treats the listing as a mere claim about what is stored, because a message's text can imitate a
// header. Each index is read back, and the stored copy is queued, never the listed one. An entry
// whose stored message differs is neither taken in nor deleted.
void vekSMSMGR::FetchMessages()
{
    if (m_parser == nullptr)
        return;
    const std::vector<ListingEntry> entries = CutListing(m_listing);
    for (size_t k = 0; k < entries.size(); ++k) {
        const ListingEntry& cut = entries[k];
        vekSMSMessage listed;
        m_parser->SetMessage(&listed);
        const bool parsed = m_parser->ParseListEntry(cut.entry);
        m_parser->SetMessage(nullptr);
        // An entry without a storage index names nothing the modem could delete.
        const int index = listed.GetIndex();
        if (index < 0)
            continue;
        // The message as the modem holds it at that index: its reply's first line names the
        // sender, whatever a text of the listing holds.
        ListingEntry stored;
        vekSMSMessage held;
        const StoredRead read = ReadStoredEntry(index, stored);
        vekString report;
        if (read == StoredRead::Failed) {
            // The modem has marked it read and no listing shows it again: it is read by its
            // index at the next check.
            if (std::find(m_pending.begin(), m_pending.end(), index) == m_pending.end())
                m_pending.push_back(index);
            report.Format("SMS at index %d could not be read back; it is read again at the next check", index);
            Report(report);
            continue;
        }
        // Absent counts as not the same, so an entry naming an empty index ends in the report
        // below.
        bool same = read == StoredRead::Read;
        if (same) {
            m_parser->SetMessage(&held);
            // Both readings must agree on the number and on whether they parse. Two failed parses
            // with equal numbers count as the same message, which is then deleted without being
            // queued.
            same = m_parser->ParseListEntry(stored.entry) == parsed && held.GetPhoneNumber() == listed.GetPhoneNumber();
            m_parser->SetMessage(nullptr);
        }
        // No deletion here: the index may belong to a different, genuine message.
        if (!same) {
            report.Format("SMS listing entry %d left alone: the modem does not hold that message at index %d (a "
                          "message's text may have written the entry)",
                          index, index);
            Report(report);
            continue;
        }
        if (cut.headerInText || stored.headerInText) {
            report.Format("SMS at index %d refused: its text holds a message listing header, which could pass for "
                          "another sender's message",
                          index);
            Report(report);
            // The entries the listing was cut into inside that text name no message: none of
            // them is read, taken in or deleted, whatever index it names.
            for (int skipped = 0; skipped < stored.headerLines && k + 1 < entries.size(); ++skipped) {
                // This moves the outer loop's index: with headerLines 2 at k = 3, entries 4 and 5
                // are reported and the outer loop goes on with 6.
                ++k;
                report.Format("SMS listing entry \"%.40s\" left alone: it stands in the text of the message at index %d",
                              entries[k].entry.GetString(), index);
                Report(report);
            }
        }
        else if (HoldsZeroByte(cut.entry) || HoldsZeroByte(stored.entry))
        {
            ReportZeroByte(index);
        }
        else if (parsed)
        {
            held.SetIndex(index);
            m_incoming.Add(held);
        }
        DeleteMessage(index);
    }
}

// Runs one message through the parser: Validate is asked after a successful Parse, and the command
// is carried out when both agree. A message from an unregistered sender ends here, having already
// left the queue.
void vekSMSMGR::ProcessMessage(vekSMSMessage& message)
{
    // Anyone may send the modem a message: only a registered sender's command counts, and
    // nobody else is answered.
    if (m_parser == nullptr || !m_phoneList.IsInFile(message.GetPhoneNumber()))
        return;
    m_parser->SetMessage(&message);
    if (m_parser->Parse() && m_parser->Validate())
        m_parser->OnValidMessage(this);
    // Looked at after the command has run, so an error text set at that stage is sent back as
    // well. The answer passes the checks of QueueMessage, and one too long for a single SMS is not
    // sent.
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
    // Back to the front, so the order of sending holds until the modem returns. A refused message
    // is not put back, as it would block those behind it.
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
    // Looking for OK anywhere is enough here, since the reply to a deletion carries no message
    // text.
    return Exchange(command, reply) && Holds(reply, kOK);
}

void vekSMSMGR::DeleteAllMessages()
{
    if (!IsConnected())
        return;
    vekString reply;
    if (!Exchange("AT+CMGL=\"ALL\"", reply) || !TakeListing(reply))
        return;
    // Header lines inside texts need no special care as they do in FetchMessages: a false entry
    // can at worst name another stored message, and those are all meant to go.
    for (const ListingEntry& cut : CutListing(reply)) {
        const std::string entry(cut.entry.GetString(), cut.entry.Length());
        // The index is the run of digits in front: an entry beginning 12,"REC READ" gives end 2
        // and index 12. With no digit in front, end is 0 and the entry is passed over.
        const size_t end = entry.find_first_not_of("0123456789");
        int index = -1;
        if (end != 0 && vekString(entry.substr(0, end).c_str()).GetAsInteger(index))
            DeleteMessage(index);
    }
}

bool vekSMSMGR::GetOwnNumber(vekString& number)
{
    vekString reply;
    if (IsConnected() && Exchange("AT+CNUM", reply) && TakeListing(reply)) {
        reply.RemoveChars("\"\r\n");
        // The number is the second field: once the quotes are gone, +CNUM:
        // "Line","+15550001111",145 splits into three pieces, and piece 1 has 12 characters, more
        // than the 10 that must be exceeded.
        vekStringArray pieces;
        reply.Splice(',', pieces);
        if (pieces.GetCount() >= 2)
            number = *pieces[1];
    }
    return !number.IsEmpty() && number.Length() > kOwnNumberMinimum;
}

std::vector<vekString> vekSMSMGR::TakeReports()
{
    std::lock_guard<std::mutex> lock(m_reportLock);
    std::vector<vekString> reports;
    // Swapping under the lock hands out each report once and keeps the lock short, since Report
    // may be called on the modem thread at the same moment.
    reports.swap(m_reports);
    return reports;
}

void vekSMSMGR::ReportZeroByte(int index)
{
    vekString report;
    report.Format("SMS at index %d refused: its entry holds a zero byte (the GSM '@' may come as one), at which the "
                  "text would be cut short",
                  index);
    Report(report);
}

void vekSMSMGR::Report(const vekString& text)
{
    // Kept for the owner, at most the newest MAX_REPORTS when nobody takes them.
    constexpr size_t MAX_REPORTS = 256;
    std::lock_guard<std::mutex> lock(m_reportLock);
    if (m_reports.size() >= MAX_REPORTS)
        m_reports.erase(m_reports.begin());
    m_reports.push_back(text);
}
