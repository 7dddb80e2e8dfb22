/*
 * Plays the modem's end of a pseudo-terminal pair on one serving thread, so a test can drive real
 * serial code against it. Serve reads the bytes and OnByte sorts them: a carriage return hands a
 * command line to OnCommand, Ctrl-Z hands an SMS text to OnTextEnd, and both ask PassFault before
 * they answer. The store, the fault rules, the noise and the records are shared with the test's
 * thread under m_lock. Echo, text mode and the half-received line or text belong to the serving
 * thread and take no lock.
 */
#include "GsmSimModem.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
const char kOK[] = "\r\nOK\r\n";
const char kError[] = "\r\nERROR\r\n";
const char kStamp[] = "26/12/14,09:00:00+00";
const char kCtrlZ = 26;
const char kEscape = 27;

bool StartsWith(const std::string& text, const char* start)
{
    return text.compare(0, std::char_traits<char>::length(start), start) == 0;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The number in international form: a national "0..." becomes "+44...".
std::string International(const std::string& number)
{
    return StartsWith(number, "0") ? "+44" + number.substr(1) : number;
}
} // namespace

GsmSimModem::GsmSimModem() = default;

GsmSimModem::~GsmSimModem()
{
    // The flag must be set before the wait is broken, or Serve could go back to waiting. The line
    // is closed only after the thread has ended, because Serve still uses it until then.
    m_stop = true;
    m_master.CancelWait();
    m_thread.Wait();
    m_master.Close();
}

bool GsmSimModem::Start()
{
    if (!platform::SerialDevice::OpenPseudoTerminal(m_master, m_devicePath))
        return false;
    m_thread.Start([this] { Serve(); });
    return true;
}

// Rules are kept in the order set and the first match wins, so an always rule hides later ones for
// the same stage.
void GsmSimModem::SetFault(const char* stage, Fault fault, int delayMilliseconds, bool always)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_faults.push_back({stage, fault, delayMilliseconds, always});
}

void GsmSimModem::Deliver(const std::string& number, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Store(number, text);
}

// The caller holds m_lock, as Deliver and OnTextEnd do; locking here again would deadlock, since
// std::mutex is not recursive.
void GsmSimModem::Store(const std::string& number, const std::string& text)
{
    // The index only counts up, so a deleted one is not used again: with 1 to 3 stored and 2
    // deleted, the next message gets 4.
    m_store.push_back({m_nextIndex++, "REC UNREAD", International(number), text});
}

void GsmSimModem::AddListingNoise(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_noise += bytes;
}

std::vector<GsmSimModem::Sent> GsmSimModem::GetSent() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sent;
}

std::vector<GsmSimModem::Message> GsmSimModem::GetStore() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_store;
}

std::vector<std::string> GsmSimModem::GetCommands() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commands;
}

void GsmSimModem::Serve()
{
    char buffer[256];
    while (!m_stop && !m_dropped) {
        if (m_streaming)
            StreamChunk();
        // While streaming the wait returns at once so that the next chunk follows; otherwise it
        // lasts until something happens on the line or the destructor cancels it.
        const platform::SerialWait wait = m_master.WaitForInput(m_streaming ? 0 : -1);
        // Without the far end open (not yet, or between two users) the pair reads as hung up:
        // look again a little later. A stream ends with the far end's user.
        if (wait == platform::SerialWait::Failed) {
            m_streaming = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (wait != platform::SerialWait::Input)
            continue;
        const int count = m_master.Read(buffer, sizeof buffer);
        for (int i = 0; i < count && !m_dropped; ++i)
            OnByte(buffer[i]);
    }
}

void GsmSimModem::StreamChunk()
{
    // Looks like a listing, never ends like a reply.
    static const std::string chunk = "\r\n+CMGL: 1,\"REC UNREAD\",\"+447700900123\",,\"26/12/14,09:00:00+00\"\r\nno end";
    // With a delay only the first 16 bytes go out each time. A short write is not made good, since
    // the stream has no content to keep; a failed one ends it.
    const int written = m_master.Write(chunk.data(), static_cast<int>(m_streamDelay > 0 ? 16 : chunk.size()), 100);
    if (written < 0)
        m_streaming = false;
    if (m_streamDelay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_streamDelay));
}

void GsmSimModem::Write(const std::string& bytes)
{
    if (!m_dropped)
        m_master.Write(bytes.data(), static_cast<int>(bytes.size()), 5000);
}

void GsmSimModem::OnByte(char c)
{
    if (m_inText) {
        if (c == kCtrlZ) {
            m_inText = false;
            OnTextEnd();
        } else if (c == kEscape) {
            m_inText = false;
            Write(kOK);
        } else {
            m_text += c;
            if (m_echo)
                Write(c == '\r' ? std::string("\r\n> ") : std::string(1, c));
        }
        return;
    }
    // The echo comes before the command runs, so ATE0 is still echoed itself, with its carriage
    // return.
    if (m_echo)
        Write(std::string(1, c));
    if (c == '\r') {
        const std::string line = m_line;
        m_line.clear();
        if (!line.empty())
            OnCommand(line);
    } else if (c != '\n') {
        m_line += c;
    }
}

GsmSimModem::FaultRule GsmSimModem::TakeFault(const std::string& stage)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (size_t i = 0; i < m_faults.size(); ++i) {
        // The rule's stage is matched as a prefix: "AT+CMGS" catches both AT+CMGS=? and a real
        // send.
        if (StartsWith(stage, m_faults[i].stage.c_str())) {
            const FaultRule rule = m_faults[i];
            if (!rule.always)
                m_faults.erase(m_faults.begin() + static_cast<long>(i));
            return rule;
        }
    }
    return {stage, Fault::None, 0, false};
}

bool GsmSimModem::PassFault(const std::string& stage)
{
    const FaultRule rule = TakeFault(stage);
    switch (rule.fault) {
    case Fault::DropLine:
        m_dropped = true;
        m_master.Close();
        return false;
    case Fault::Error:
        Write(kError);
        return false;
    case Fault::CmsError:
        Write("\r\n+CMS ERROR: 500\r\n");
        return false;
    case Fault::Slow:
        std::this_thread::sleep_for(std::chrono::milliseconds(rule.delay));
        return true;
    case Fault::Stream:
        m_streaming = true;
        m_streamDelay = rule.delay;
        return false;
    case Fault::None:
        break;
    }
    return true;
}

// A command takes effect before its fault is applied at the end: with an Error fault, AT+CMGD=3
// still deletes message 3 and answers ERROR. Only the sending form of AT+CMGS asks for its fault
// first, before the prompt.
void GsmSimModem::OnCommand(const std::string& line)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_commands.push_back(line);
    }
    std::string reply;
    if (line == "AT" || line == "ATZ") {
        reply = kOK;
    } else if (line == "ATE0" || line == "ATE1") {
        m_echo = line == "ATE1";
        reply = kOK;
    } else if (StartsWith(line, "AT+CMGF=")) {
        m_textMode = std::atoi(line.c_str() + 8);
        reply = m_textMode == 0 || m_textMode == 1 ? kOK : kError;
    } else if (line == "AT+CMGF?") {
        reply = "\r\n+CMGF: " + std::to_string(m_textMode) + "\r\n" + kOK;
    } else if (StartsWith(line, "AT+CSCS=")) {
        reply = kOK;
    } else if (line == "AT+CSCS?") {
        reply = std::string("\r\n+CSCS: \"GSM\"\r\n") + kOK;
    } else if (line == "AT+CNUM") {
        reply = "\r\n+CNUM: \"\"," + Quoted(OWN_NUMBER) + ",145\r\n" + kOK;
    } else if (line == "AT+CMGL=?") {
        // The question forms must come before the prefix tests below, which would take the
        // question mark as a status or an index.
        reply = std::string("\r\n+CMGL: (\"REC UNREAD\",\"REC READ\",\"STO UNSENT\",\"STO SENT\",\"ALL\")\r\n") + kOK;
    } else if (line == "AT+CMGD=?") {
        reply = std::string("\r\n+CMGD: (1-50),(0-4)\r\n") + kOK;
    } else if (line == "AT+CMGR=?" || line == "AT+CMGS=?") {
        reply = kOK;
    } else if (StartsWith(line, "AT+CMGL=")) {
        std::string status = line.substr(8);
        if (status.size() >= 2 && status.front() == '"' && status.back() == '"')
            status = status.substr(1, status.size() - 2);
        reply = m_textMode == 1 ? List(status) + kOK : kError;
    } else if (StartsWith(line, "AT+CMGR=")) {
        const int index = std::atoi(line.c_str() + 8);
        std::lock_guard<std::mutex> lock(m_lock);
        reply = "\r\n+CMS ERROR: 321\r\n";
        for (Message& message : m_store)
            if (message.index == index) {
                reply = "\r\n+CMGR: " + Quoted(message.status) + "," + Quoted(message.number) + ",," + Quoted(kStamp) +
                        "\r\n" + message.text + "\r\n" + kOK;
                message.status = "REC READ";
            }
    } else if (StartsWith(line, "AT+CMGD=")) {
        const int index = std::atoi(line.c_str() + 8);
        std::lock_guard<std::mutex> lock(m_lock);
        reply = "\r\n+CMS ERROR: 321\r\n";
        for (size_t i = 0; i < m_store.size(); ++i)
            if (m_store[i].index == index) {
                m_store.erase(m_store.begin() + static_cast<long>(i));
                reply = kOK;
                break;
            }
    } else if (StartsWith(line, "AT+CMGS=\"") && line.size() > 10 && line.back() == '"' && m_textMode == 1) {
        if (!PassFault(line))
            return;
        Write("\r\n> ");
        // The command start with its quote is 9 characters and the closing quote 1, so a line of
        // 23 characters holds a number of 13.
        m_textNumber = line.substr(9, line.size() - 10);
        m_text.clear();
        m_inText = true;
        return;
    } else {
        reply = kError;
    }
    if (PassFault(line))
        Write(reply);
}

void GsmSimModem::OnTextEnd()
{
    if (!PassFault(TEXT))
        return;
    // Exactly 160 bytes still pass and 161 are refused; carriage returns count too.
    if (m_text.size() > 160) {
        Write("\r\n+CMS ERROR: 304\r\n");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_sent.push_back({m_textNumber, m_text});
        // The number is compared in international form, so a text to the own number in its
        // national form also comes back as received, while m_sent keeps the number as given.
        if (International(m_textNumber) == OWN_NUMBER)
            Store(OWN_NUMBER, m_text);
    }
    Write("\r\n+CMGS: " + std::to_string(++m_reference) + "\r\n" + kOK);
}

std::string GsmSimModem::List(const std::string& status)
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::string listing;
    for (Message& message : m_store) {
        if (status != "ALL" && message.status != status)
            continue;
        // An entry has no line end of its own: the next entry's leading one, or the one added on
        // return, closes its text.
        listing += "\r\n+CMGL: " + std::to_string(message.index) + "," + Quoted(message.status) + "," +
                   Quoted(message.number) + ",," + Quoted(kStamp) + "\r\n" + message.text;
        if (message.status == "REC UNREAD")
            message.status = "REC READ";
    }
    // The noise is used up here even when no message matches; other listings leave it for later.
    if (status == "REC UNREAD") {
        listing += m_noise;
        m_noise.clear();
    }
    return listing.empty() ? std::string() : listing + "\r\n";
}
