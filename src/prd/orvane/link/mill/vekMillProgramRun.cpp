#include "vekMillProgramRun.h"

#include "OrvaneMillInterface.h"
#include "vekCallbackInfo.h"
#include "vekFile.h"
#include "vekFileName.h"
#include "vekMillProxyMGR.h"
#include "vekMillServerInterface.h"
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
    m_waitTag = 0;
    m_positionAsked = false;
    Wake();
    return true;
}

void vekMillProgramRun::Wake()
{
    if (IsActive())
        m_timer.Start(0, [this] { Step(); });
}

void vekMillProgramRun::End()
{
    m_timer.Stop();
    m_progressTimer.Stop();
    const bool opened = m_program != nullptr;
    m_stream = nullptr;
    m_program.reset();
    if (!opened)
        return;
    if (m_progress != nullptr)
        m_progress->End();
    m_owner.OnProgramEnded();
}

bool vekMillProgramRun::IsWaiting()
{
    if (m_waitTag == 0)
        return false;
    vekMillServerInterface* server = m_owner.GetServerInterface();
    if (server != nullptr && server->IsCommandPending(m_waitTag))
        return true;
    m_waitTag = 0;
    return false;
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
    if (IsWaiting())
    {
        m_timer.Start(CHECK_INTERVAL_MS, [this] { Step(); });
        return;
    }
    vekMillServerInterface* server = m_owner.GetServerInterface();
    if (!m_positionAsked)
    {
        // The program's first arc starts where the machine stands, not where an earlier run
        // or a move of the operator left the link's idea of it.
        m_positionAsked = true;
        if (server != nullptr && server->IsSessionOpen())
        {
            m_waitTag = server->AskPosition();
            if (m_waitTag != 0)
            {
                Wake();
                return;
            }
        }
    }
    else if (m_number == 1 && server != nullptr)
        server->TakeMachinePosition();
    if (!SendLines())
    {
        End();
        return;
    }
    Wake();
}

bool vekMillProgramRun::SendLines()
{
    std::string text;
    for (int taken = 0; taken < LINES_PER_STEP; ++taken)
    {
        if (!ReadWholeLine(m_stream, text, m_bytes))
            return false;
        const int number = m_number++;
        if (number % 5 == 0)
            ShowProgress();
        if (number < m_startLine)
            continue;
        vekMillServerInterface* server = m_owner.GetServerInterface();
        const int before = server != nullptr ? server->GetLastCommandTag() : 0;
        if (m_owner.GetProxyMGR() != nullptr)
            m_owner.GetProxyMGR()->SendToServer(vekString(text.data(), static_cast<int>(text.size())));
        // The proxy manager may have found the server gone and the run stopped.
        server = m_owner.GetServerInterface();
        if (!m_owner.IsRunning())
            return true;
        const int after = server != nullptr ? server->GetLastCommandTag() : 0;
        if (after != before && after != 0)
        {
            m_waitTag = after;
            return true;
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
