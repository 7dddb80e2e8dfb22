/*
 * Replays a recorded session in place of a socket connection. Open parses the log into records,
 * and a single position moves through them: Send consumes a command record, OnData a server
 * record. WaitForData paces the server lines by a due time in clock ticks, which Advance carries
 * forward by the recorded gaps. Open must come first, because without records the client counts as
 * not connected. A handler may send from inside a delivered line, so these methods can nest and
 * share the same position and due time.
 */
#include "vekIPPFileClient.h"

#include "plClock.h"
#include "plFileSystem.h"
#include "vekErrorMGR.h"
#include "vekIPPScriptedSvrResponse.h"
#include "vekPathUtils.h"
#include "vekPattern.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Both forms cover the whole line: register 1 is the time, register 2 the text after the padded
// keyword. A character outside the bracketed set makes the line unmatched.
constexpr const char* SENT_FORM = "^\\([0-9.:]*\\) Sent       \\([A-Za-z0-9-+.,()&%:#_!\\[\\] \\\" ]*\\)$";
constexpr const char* RECEIVED_FORM = "^\\([0-9.:]*\\) Received   \\([A-Za-z0-9-+.,()\\\" _]*\\)$";

// The line without its line end.
vekString WithoutLineEnd(const vekString& text)
{
    int length = text.Length();
    while (length > 0 && (text.GetAt(length - 1) == '\n' || text.GetAt(length - 1) == '\r'))
        --length;
    return vekString(text.GetString(), length);
}

} // namespace

vekIPPFileClient::vekIPPFileClient() = default;

vekIPPFileClient::~vekIPPFileClient() = default;

bool vekIPPFileClient::Open(int retries, double interval, int port)
{
    m_records.clear();
    m_position = 0;
    m_dueTime = 0;
    m_unmatchedLines = 0;
    vekString path = GetHost();
    NormalisePath(path);
    FILE* file = platform::FileSystem::OpenFile(path.GetString(), "rb");
    if (file == nullptr)
        return false;
    vekPattern sent(SENT_FORM);
    vekPattern received(RECEIVED_FORM);
    std::string text;
    int lineNumber = 0;
    char buffer[4096];
    bool more = true;
    while (more)
    {
        text.clear();
        more = false;
        // A line longer than the buffer arrives in pieces, which are joined until one ends in LF.
        // The last line may lack its LF; text that stays empty means the end of the file.
        while (std::fgets(buffer, sizeof buffer, file) != nullptr)
        {
            text += buffer;
            if (!text.empty() && text.back() == '\n')
            {
                more = true;
                break;
            }
        }
        if (text.empty())
            break;
        more = true;
        ++lineNumber;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const vekString line(text.c_str());
        if (sent.Match(line))
            m_records.emplace_back(new vekIPPScriptedSvrResponse(sent.GetRegister(2), ParseTime(sent.GetRegister(1)), true));
        else if (received.Match(line))
            m_records.emplace_back(
                new vekIPPScriptedSvrResponse(received.GetRegister(2) + "\r\n", ParseTime(received.GetRegister(1)), false));
        else if (!line.IsBlank())
        {
            ++m_unmatchedLines;
            vekString message;
            message.Format("Replay log %s, line %d, is neither a sent nor a received line: %s", path.GetString(),
                           lineNumber, line.GetString());
            Report(message);
        }
    }
    std::fclose(file);
    return true;
}

const vekIPPScriptedSvrResponse* vekIPPFileClient::Current() const
{
    return m_position >= 0 && m_position < GetRecordCount() ? m_records[static_cast<size_t>(m_position)].Get() : nullptr;
}

void vekIPPFileClient::Report(const vekString& message)
{
    vekErrorMGR::Add(message.GetString());
    Log("Error", message);
}

int vekIPPFileClient::GetRecordTime() const
{
    const vekIPPScriptedSvrResponse* record = Current();
    return record != nullptr ? record->GetTime() : 0;
}

bool vekIPPFileClient::IsServerLine() const
{
    const vekIPPScriptedSvrResponse* record = Current();
    return record != nullptr && record->IsFromServer();
}

bool vekIPPFileClient::IsConnected() const
{
    return m_position < GetRecordCount();
}

// Reading does not consume the record; the position moves in Advance.
void vekIPPFileClient::ReadLine(vekString& line)
{
    const vekIPPScriptedSvrResponse* record = Current();
    line = record != nullptr ? record->GetText() : vekString("unknown");
}

bool vekIPPFileClient::DeliversDuringSend() const
{
    return true;
}

// Works by fixed columns: hours at 0, minutes at 3, seconds from 6. "01:02:03.450" gives 3600 +
// 120 + 3.45 seconds, so 3723450.
int vekIPPFileClient::ParseTime(const vekString& text)
{
    const char* s = text.GetString();
    const int length = text.Length();
    const int hours = std::atoi(std::string(s, length < 2 ? length : 2).c_str());
    const int minutes = length > 3 ? std::atoi(std::string(s + 3, length < 5 ? length - 3 : 2).c_str()) : 0;
    // Seconds with a fraction, read here so that the locale's decimal separator plays no part.
    double seconds = 0.0;
    // Zero until the point is read; afterwards each digit counts a tenth of the one before. A
    // second point ends the number.
    double scale = 0.0;
    for (int i = 6; i < length; ++i)
    {
        const char c = s[i];
        if (c == '.' && scale == 0.0)
            scale = 1.0;
        else if (c >= '0' && c <= '9')
        {
            if (scale == 0.0)
                seconds = seconds * 10.0 + (c - '0');
            else
                seconds += (c - '0') * (scale /= 10.0);
        }
        else
            break;
    }
    // Rounds to the nearest millisecond, since a binary fraction can lie just below the decimal
    // one and would lose a millisecond when cut.
    return static_cast<int>(std::floor((hours * 3600.0 + minutes * 60.0 + seconds) * 1000.0 + 0.5));
}

void vekIPPFileClient::Advance()
{
    const int before = GetRecordTime();
    ++m_position;
    int after = Current() != nullptr ? GetRecordTime() : before;
    if (m_dueTime == 0)
        m_dueTime = platform::Clock::TickCount();
    // Past midnight the time restarts: from 86399900 to 100 becomes 86400100, a gap of 200 ms.
    // Past the last record the gap is 0.
    if (after < before)
        after += DAY_MILLISECONDS;
    m_dueTime += static_cast<uint32_t>(after - before);
}

void vekIPPFileClient::OnData()
{
    if (IsDispatching())
        return;
    SetDispatching(true);
    vekString line;
    ReadLine(line);
    // The position moves on and the dispatch flag is cleared before the line is passed, because a
    // handler that sends a command must find the next record current and be able to play its
    // replies.
    Advance();
    SetDispatching(false);
    PassLine(line);
}

bool vekIPPFileClient::WaitForData(uint32_t milliseconds)
{
    while (IsConnected() && IsServerLine())
    {
        const uint32_t now = platform::Clock::TickCount();
        // The signed difference stays right when the tick counter wraps between now and the due
        // time; a line already overdue gives a negative value and is played without a sleep.
        const int32_t untilDue = static_cast<int32_t>(m_dueTime - now);
        // The limit shortens the sleep but does not hold the line back: one due in 5000 ms with a
        // limit of 1000 is handed over after 1000.
        const int64_t wait = untilDue < static_cast<int64_t>(milliseconds) ? untilDue : static_cast<int64_t>(milliseconds);
        if (wait > 0)
            platform::Clock::Sleep(static_cast<int>(wait));
        OnData();
    }
    return false;
}

void vekIPPFileClient::Send(const vekString& text)
{
    while (IsConnected() && IsServerLine())
        WaitForData(STEP_LIMIT);
    const vekIPPScriptedSvrResponse* record = Current();
    if (record == nullptr)
    {
        ++m_mismatches;
        Report(vekString("The replayed session has no further command for: ") + WithoutLineEnd(text));
        return;
    }
    // The recorded command got CR LF on loading and the sent text usually has its own line end, so
    // both are compared without it.
    const vekString expected = WithoutLineEnd(record->GetText());
    const vekString sent = WithoutLineEnd(text);
    if (!sent.CompareWithCase(expected.GetString()))
    {
        ++m_mismatches;
        Report(vekString("Sent ") + sent + " where the replayed session has " + expected);
    }
    // Replies are timed from this moment, not from the recorded schedule: an answer logged 250 ms
    // after the command is due 250 ms from now. A command that differed is consumed all the same.
    m_dueTime = platform::Clock::TickCount();
    Advance();
    WaitForData(STEP_LIMIT);
}
