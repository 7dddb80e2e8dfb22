#include "vekMillProgramRun.h"

#include "OrvaneMillInterface.h"
#include "vekCallbackInfo.h"
#include "vekFile.h"
#include "vekFileName.h"
#include "vekMillProxyMGR.h"
#include "vekMillServerInterface.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekProgressBase.h"
#include "vekUtils.h"

#include <cstring>
#include <string>

namespace {

// One line of the stream without its line end, however long; false at the end of the file.
bool ReadWholeLine(std::FILE* stream, std::string& line, long long& bytes)
{
    line.clear();
    char buffer[4096];
    bool any = false;
    while (std::fgets(buffer, sizeof buffer, stream) != nullptr)
    {
        any = true;
        const size_t length = std::strlen(buffer);
        bytes += static_cast<long long>(length);
        line.append(buffer, length);
        if (length > 0 && buffer[length - 1] == '\n')
            break;
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return any;
}

int ClampToInt(long long value)
{
    return static_cast<int>(value > 2147483647LL ? 2147483647LL : value);
}

} // namespace

vekMillProgramRun::vekMillProgramRun(OrvaneMillInterface& owner, vekProgressBase* progress)
    : m_owner(owner), m_progress(progress)
{
}

vekMillProgramRun::~vekMillProgramRun() = default;

bool vekMillProgramRun::Start(const vekFileName& file, int startLine)
{
    if (IsActive())
        return false;
    m_program = std::make_unique<vekFile>(file.GetString(), 'r');
    m_stream = m_program->IsOpen() ? m_program->GetHandle() : nullptr;
    long long size = 0;
    if (m_stream != nullptr && std::fseek(m_stream, 0, SEEK_END) == 0)
    {
        size = static_cast<long long>(std::ftell(m_stream));
        std::rewind(m_stream);
    }
    m_fileName = vekString(file.GetString());
    m_outcome.Clear();
    m_failure.Clear();
    if (m_progress != nullptr)
        // The indicator takes a range and the steps it is divided into: both the program's
        // size, so a position is the bytes sent so far.
        m_progress->Begin(Translate("Running"), ClampToInt(size), ClampToInt(size), true);
    if (m_stream == nullptr)
    {
        m_owner.LogError("The program \"%s\" cannot be read", file.GetString());
        End();
        return false;
    }
    m_startLine = startLine;
    m_number = 1;
    m_bytes = 0;
    m_positionTag = 0;
    m_positionAsked = false;
    m_atEnd = false;
    m_inFlight.clear();
    m_leftOpen.clear();
    m_lastLine = 0;
    m_lastText.Clear();
    m_notConverted = 0;
    m_firstNotConverted.Clear();
    m_warnedLine = 0;
    Wake();
    return true;
}

void vekMillProgramRun::Wake()
{
    if (IsActive())
    {
        m_timer.Start(0, [this] { Step(); });
        return;
    }
    // After a stop, the lines sent ahead the server has completed are no longer open.
    vekMillServerInterface* server = m_owner.GetServerInterface();
    while (!m_leftOpen.empty() && (server == nullptr || !server->IsLineOpen(m_leftOpen.front().key)))
        m_leftOpen.pop_front();
}

vekString vekMillProgramRun::Describe(int number, const vekString& text)
{
    vekString described;
    described.Format("line %d (\"%s\")", number, text.GetString());
    return described;
}

void vekMillProgramRun::End(const vekString& reason)
{
    m_timer.Stop();
    m_progressTimer.Stop();
    m_labelTimer.Stop();
    const bool opened = m_program != nullptr;
    m_stream = nullptr;
    m_program.reset();
    if (!opened)
        return;
    vekString why(reason);
    // A run ended by the server's going (whoever heard of it first) says so.
    if (why.IsEmpty() && m_owner.GetProxyMGR() != nullptr && m_owner.GetServerInterface() != nullptr &&
        !m_owner.GetProxyMGR()->IsServerConnected())
        why = "the I++ server closed the connection";
    if (m_failure.IsEmpty() && !why.IsEmpty())
    {
        m_failure = why;
        if (m_lastLine > 0)
            m_failure += vekString("; the run had sent ") + Describe(m_lastLine, m_lastText);
    }
    m_leftOpen = std::move(m_inFlight);
    m_inFlight.clear();
    // A stop, a refusal: what the run sent ahead does not run on behind it.
    if (!m_atEnd || !m_failure.IsEmpty())
    {
        AbortAhead(m_leftOpen, 0);
        if (m_owner.GetProxyMGR() != nullptr)
            m_owner.GetProxyMGR()->OnRunStopped();
    }
    if (!m_failure.IsEmpty())
        m_outcome.Format("The program \"%s\" stopped: %s.", m_fileName.GetString(), m_failure.GetString());
    else if (m_notConverted > 0 && m_atEnd)
        m_outcome.Format("The program \"%s\" ran to its end, but %d of its lines were not converted and sent "
                         "nothing (the first: %s); the Commands page lists them.",
                         m_fileName.GetString(), m_notConverted, m_firstNotConverted.GetString());
    if (!m_outcome.IsEmpty())
        m_owner.LogError("%s", m_outcome.GetString());
    if (m_progress != nullptr)
        m_progress->End();
    m_owner.OnProgramEnded(m_outcome);
}

const vekMillProgramRun::SentLine* vekMillProgramRun::CurrentLine(const std::deque<SentLine>& lines, int tag)
{
    vekMillServerInterface* server = m_owner.GetServerInterface();
    const int key = server != nullptr && tag >= 0 ? server->GetLineOfTag(tag) : 0;
    for (const SentLine& line : lines)
        if (key != 0 && line.key == key)
            return &line;
    // A server error (no tag) is the oldest line still open: lines completed in the same read as
    // the error are done, though the run has not yet stepped past them. A command's own error
    // keeps the oldest line the run holds: its command may have completed since.
    if (server != nullptr && tag < 0)
        for (const SentLine& line : lines)
            if (server->IsLineOpen(line.key))
                return &line;
    return lines.empty() ? nullptr : &lines.front();
}

vekString vekMillProgramRun::AbortAhead(const std::deque<SentLine>& lines, int after)
{
    vekMillServerInterface* server = m_owner.GetServerInterface();
    if (server == nullptr)
        return vekString();
    int first = 0;
    int last = 0;
    for (const SentLine& line : lines)
    {
        if (line.number <= after || !server->IsLineOpen(line.key))
            continue;
        first = first == 0 ? line.number : first;
        last = line.number;
    }
    server->DropQueued();
    if (server->IsSessionOpen() && server->GetOpenCount() > 0)
        server->SendAbort();
    vekString gone;
    if (first == 0)
        return gone;
    if (first == last)
        gone.Format("line %d had gone to the machine and was aborted", first);
    else
        gone.Format("lines %d to %d had gone to the machine and were aborted", first, last);
    return gone;
}

bool vekMillProgramRun::OnMachineError(int severity, const vekString& text, int tag)
{
    if (!IsActive() || !m_owner.IsRunning())
    {
        // Stopped with lines sent ahead: the machine's refusal of one of them is the run's
        // too, left standing for the operator and logged with its line.
        if (severity < STOPPING_SEVERITY || m_leftOpen.empty())
            return false;
        const SentLine* line = CurrentLine(m_leftOpen, tag);
        m_owner.LogError("The machine refused %s, sent before the run stopped: %s; the error was left standing",
                         Describe(line->number, line->text).GetString(), text.GetString());
        m_leftOpen.clear();
        return true;
    }
    const SentLine* line = CurrentLine(m_inFlight, tag);
    const vekString where = line != nullptr ? Describe(line->number, line->text) : vekString("the run's start");
    if (severity < STOPPING_SEVERITY)
    {
        m_owner.LogWarning("The machine warned at %s: %s; the run goes on", where.GetString(), text.GetString());
        if (line != nullptr)
        {
            m_warnedLine = line->number;
            vekString label;
            label.Format("Line %d waits for the machine after its warning: %s", line->number, text.GetString());
            ShowLabel(label);
        }
        return true;
    }
    if (m_failure.IsEmpty())
    {
        const vekString gone = AbortAhead(m_inFlight, line != nullptr ? line->number : 0);
        m_failure.Format(
            "the machine refused %s: %s; %s and the error was left standing", where.GetString(), text.GetString(),
            gone.IsEmpty() ? "nothing after it was sent" : (gone + ", nothing more was sent,").GetString());
    }
    // Nothing more goes: the next step ends the run.
    m_owner.StopRunning();
    Wake();
    return true;
}

void vekMillProgramRun::DropCompletedLines()
{
    vekMillServerInterface* server = m_owner.GetServerInterface();
    while (!m_inFlight.empty() && (server == nullptr || !server->IsLineOpen(m_inFlight.front().key)))
    {
        if (m_inFlight.front().number == m_warnedLine)
        {
            m_warnedLine = 0;
            ShowLabel(Translate("Running"));
        }
        m_inFlight.pop_front();
    }
}

void vekMillProgramRun::ShowWaitingLine()
{
    // A command the server answered with a warning and has not completed holds the run: the
    // page says which line waits and why, once.
    vekMillServerInterface* server = m_owner.GetServerInterface();
    if (server == nullptr || m_inFlight.empty() || m_inFlight.front().number == m_warnedLine)
        return;
    const SentLine& line = m_inFlight.front();
    const vekString error = server->GetLinePendingError(line.key);
    if (error.IsEmpty())
        return;
    m_warnedLine = line.number;
    m_owner.LogWarning("%s waits for the machine's completion after its answer %s",
                       Describe(line.number, line.text).GetString(), error.GetString());
    vekString label;
    label.Format("Line %d waits for the machine after its warning: %s", line.number, error.GetString());
    ShowLabel(label);
}

void vekMillProgramRun::Step()
{
    if (!IsActive())
        return;
    if (!m_owner.IsRunning())
    {
        End();
        return;
    }
    vekMillServerInterface* server = m_owner.GetServerInterface();
    if (m_positionTag != 0 && server != nullptr && server->IsCommandPending(m_positionTag))
    {
        m_timer.Start(CHECK_INTERVAL_MS, [this] { Step(); });
        return;
    }
    m_positionTag = 0;
    if (!m_positionAsked)
    {
        // The program's first arc starts where the machine stands, not where an earlier run
        // or a move of the operator left the link's idea of it.
        m_positionAsked = true;
        if (server != nullptr && server->IsSessionOpen())
        {
            m_positionTag = server->AskPosition();
            if (m_positionTag != 0)
            {
                Wake();
                return;
            }
        }
    }
    else if (m_number == 1 && server != nullptr)
        server->TakeMachinePosition();
    DropCompletedLines();
    ShowWaitingLine();
    const bool more = !m_atEnd && SendLines();
    if (!m_owner.IsRunning())
    {
        End();
        return;
    }
    if (m_atEnd && m_inFlight.empty())
    {
        End();
        return;
    }
    if (more)
        Wake();
    else
        // The window is full, or the file's end waits for the lines in flight: a completion
        // wakes the run sooner.
        m_timer.Start(CHECK_INTERVAL_MS, [this] { Step(); });
}

bool vekMillProgramRun::SendLines()
{
    std::string text;
    for (int taken = 0; taken < LINES_PER_STEP; ++taken)
    {
        vekMillServerInterface* room = m_owner.GetServerInterface();
        if (static_cast<int>(m_inFlight.size()) >= LINES_AHEAD || (room != nullptr && !room->CanTakeLine()))
            return false;
        if (!ReadWholeLine(m_stream, text, m_bytes))
        {
            m_atEnd = true;
            return false;
        }
        const int number = m_number++;
        if (number % 5 == 0)
            ShowProgress();
        if (number < m_startLine)
            continue;
        const vekString line(text.data(), static_cast<int>(text.size()));
        m_lastLine = number;
        m_lastText = line;
        if (m_owner.GetProxyMGR() != nullptr)
            m_owner.GetProxyMGR()->SendToServer(line);
        // The proxy manager may have found the server gone and the run stopped.
        vekMillServerInterface* server = m_owner.GetServerInterface();
        if (!m_owner.IsRunning() || !IsActive())
            return false;
        const int key = m_owner.GetProxyMGR() != nullptr ? m_owner.GetProxyMGR()->GetLastLineKey() : 0;
        if (key != 0)
            m_inFlight.push_back(SentLine{number, line, key});
        else if (server != nullptr && !server->GetInterpreter().GetLineFailure().IsEmpty())
        {
            // An earlier line's END-block failure is in the log; the run counts only lines that
            // sent nothing for a failure of their own.
            if (m_notConverted++ == 0)
                m_firstNotConverted = Describe(number, line) + ": " + server->GetInterpreter().GetLineFailure();
        }
    }
    return true;
}

void vekMillProgramRun::ShowProgress()
{
    // The indicator handles the window's messages while it shows the position: that runs on
    // its own turn of the loop, after which nothing of the run is touched, so a stop, a
    // disconnect or the program's end handled there never pulls the run from under a step.
    if (m_progress == nullptr)
        return;
    const int position = ClampToInt(m_bytes);
    vekProgressBase* progress = m_progress;
    m_progressTimer.Start(0, [progress, position] { progress->SetPosition(position); });
}

void vekMillProgramRun::ShowLabel(const vekString& text)
{
    if (m_progress == nullptr)
        return;
    vekProgressBase* progress = m_progress;
    m_labelTimer.Start(0, [progress, text] { progress->SetText(text); });
}
