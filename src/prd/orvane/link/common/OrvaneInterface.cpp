/*
 * Gives the machine-specific classes their defaults for the menu and event slots and does the
 * shared work: polling, log rows, opening files and choosing a fitting file. Initialise stores the
 * frame and the log window before it calls Start, so an override finds both in place. The logging
 * methods here meet in AddLogEntry, which prepares a row and passes it to the window. StartPolling
 * arms a frame timer whose ticks come back through OnTimer to OnPoll. A missing frame, log window
 * or callback is tolerated.
 */
#include "OrvaneInterface.h"

#include "OrvaneFrameIF.h"
#include "OrvaneLogIF.h"
#include "plMessageLoop.h"
#include "plProcess.h"
#include "plThread.h"
#include "vekCallbackInfo.h"
#include "vekCommandWindowEntry.h"
#include "vekFileName.h"
#include "vekMessageBox.h"
#include "vekMutex.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekUtils.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The columns as the log shows them (a device's, a file's or a script's text): see
// vekCommandWindowEntry::ShowEscaped.
void EscapeColumns(vekCommandWindowEntry& entry)
{
    for (int column = 0; column < entry.GetCount(); ++column)
        entry.ShowEscaped(column);
}

} // namespace

OrvaneInterface::OrvaneInterface(const char* name, int manual)
    : m_manual(manual)
    , m_name(name != nullptr ? name : "")
{
}

OrvaneInterface::~OrvaneInterface()
{
    // StopPolling calls KillTimer on the frame, so a frame that was handed over must still exist
    // when a polling interface is deleted.
    if (IsPolling())
        StopPolling();
}

void OrvaneInterface::Initialise(OrvaneFrameIF* frame, OrvaneLogIF* log, bool offline, OrvaneCallback callback)
{
    m_frame = frame;
    m_log = log;
    m_offline = offline;
    m_callback = callback;
    if (m_manual == 0)
        LogMessage("Running in Automatic Mode");
    LogMessage("Interface Active: %s", m_name.GetString());
    Start();
}

void OrvaneInterface::Start()
{
}

void OrvaneInterface::OnConnect()
{
}

void OrvaneInterface::Disconnect()
{
}

bool OrvaneInterface::OnEvent(int code, void* data)
{
    return false;
}

void OrvaneInterface::OnUpdateConnect(OrvaneCommandUI& ui)
{
    ui.checked = IsPolling();
}

void OrvaneInterface::OnExport()
{
}

void OrvaneInterface::OnUpdateExport(OrvaneCommandUI& ui)
{
    ui.enabled = m_manual != 0;
}

void OrvaneInterface::OnImport()
{
}

void OrvaneInterface::OnUpdateImport(OrvaneCommandUI& ui)
{
    ui.enabled = m_manual != 0;
}

void OrvaneInterface::OnCaptureInfo()
{
}

void OrvaneInterface::OnUpdateCaptureInfo(OrvaneCommandUI& ui)
{
}

void OrvaneInterface::OnPoll()
{
}

void OrvaneInterface::AddLogEntry(vekCommandWindowEntry& entry)
{
    if (m_log == nullptr)
        return;
    EscapeColumns(entry);
    // The fillers come after the escaping and before the time. A message row holds its kind and
    // its text, so it gets five "----" columns; a row that already has more than seven is not
    // shortened.
    while (entry.GetCount() < MAX_LOG_COLUMNS)
        entry.Add(vekString("----"));
    entry.StampTime();
    m_log->AddEntry(entry);
}

void OrvaneInterface::LogV(const char* kind, const char* format, va_list arguments)
{
    LogRowV(kind, nullptr, format, arguments);
}

void OrvaneInterface::LogRowV(const char* kind, const char* tag, const char* format, va_list arguments)
{
    vekCommandWindowEntry entry(true);
    entry.AllowEmptyItems();
    entry.Add(vekString(kind));
    if (tag != nullptr)
        entry.Add(vekString(tag));
    // vsnprintf cuts a longer text to 4095 characters and its closing zero.
    char text[4096];
    std::vsnprintf(text, sizeof text, format, arguments);
    entry.Add(vekString(text));
    AddLogEntry(entry);
}

void OrvaneInterface::StartPolling(int milliseconds)
{
    m_pollInterval = milliseconds;
    if (m_frame != nullptr)
        m_frame->SetTimer(POLL_TIMER, milliseconds);
    // A second StartPolling changes the interval and keeps the mutex that already marks the state.
    if (!m_connectedMutex)
        m_connectedMutex = std::make_unique<vekMutex>(CONNECTED_MUTEX);
}

void OrvaneInterface::StopPolling()
{
    if (m_frame != nullptr)
        m_frame->KillTimer(POLL_TIMER);
    // The value -1 is what IsPolling tests, so it cannot serve as an interval.
    m_pollInterval = -1;
    m_connectedMutex.reset();
}

void OrvaneInterface::OnTimer(int id)
{
    if (id != POLL_TIMER)
        return;
    if (m_frame != nullptr)
        m_frame->KillTimer(POLL_TIMER);
    OnPoll();
    // OnPoll may have called StopPolling, or StartPolling with another interval, so the state and
    // the interval are read only now.
    if (IsPolling() && m_frame != nullptr)
        m_frame->SetTimer(POLL_TIMER, m_pollInterval);
}

void OrvaneInterface::LogMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogV("*M*", format, arguments);
    va_end(arguments);
}

void OrvaneInterface::LogError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogV("*E*", format, arguments);
    va_end(arguments);
}

void OrvaneInterface::LogWarning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogV("*W*", format, arguments);
    va_end(arguments);
}

void OrvaneInterface::AddLogRow(const vekString& text, char separator)
{
    if (text == "*CLEAR*")
    {
        ClearLog();
        return;
    }
    vekCommandWindowEntry entry(true);
    entry.AllowEmptyItems();
    vekStringArray pieces;
    if (text.Splice(separator, pieces))
    {
        for (int i = 0; i < pieces.GetCount() && entry.GetCount() < MAX_LOG_COLUMNS; ++i)
            entry.Add(pieces.GetString(i));
    }
    else
        entry.Add(text);
    AddLogEntry(entry);
}

void OrvaneInterface::ClearLog()
{
    if (m_log != nullptr)
        m_log->Clear();
}

void OrvaneInterface::OpenWithShell(const vekString& path)
{
    if (GetPathType(path.GetString()) != vekPATH_FILE)
    {
        LogError("Missing %s", path.GetString());
        return;
    }
    auto opener = std::make_shared<platform::Process>();
    if (!opener->Start({"xdg-open", path.GetString()}, std::string(), platform::Process::Mode::OwnSession)) {
        vekString text;
        text.Format("%s could not be opened: no program to open files was found (xdg-open of the package xdg-utils)",
                    path.GetString());
        ReportOpenFailure(text);
        return;
    }
    // The opener ends once the viewer is started (or at once when it finds none): its exit
    // status is read beside the loop, and a failure is told on the loop.
    std::weak_ptr<bool> alive = m_lifetime;
    // The thread shares ownership of the opener, because this method returns while the program may
    // still run. It carries the interface pointer along without using it; the interface is touched
    // only on the loop.
    const bool watched = platform::Thread::StartDetached(
        [this, opener, alive, path]
        {
            while (opener->GetState() == platform::Process::State::Running)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const int code = opener->GetExitCode();
            if (code == 0)
                return;
            platform::MessageLoop::CallOnLoop(
                [this, alive, path, code]
                {
                    // m_lifetime goes with the interface, and the interface is used on the loop's
                    // thread only, so it cannot disappear between this test and the report.
                    if (alive.expired())
                        return;
                    vekString text;
                    text.Format(
                        "%s could not be opened: the program that opens files (xdg-open) failed with exit code %d; "
                        "no viewer is set up for this kind of file",
                        path.GetString(), code);
                    ReportOpenFailure(text);
                });
        });
    if (!watched)
        LogError("%s was handed to the program that opens files; no thread could be started to read how it ended",
                 path.GetString());
}

void OrvaneInterface::ReportOpenFailure(const vekString& text)
{
    // The text goes in as an argument, not as the format, so a percent sign in a path is printed
    // as it stands.
    LogError("%s", text.GetString());
    vekMessageBox box(text);
    box.ShowOK();
}

vekString OrvaneInterface::SelectFittingFile(const char* title, const char* start, const char* suffix)
{
    const vekString kind(suffix != nullptr ? suffix : "");
    const char* filter = "";
    if (kind == "fit")
        filter = "VEK Fitting file (*.fit) | *.fit||";
    else if (kind == "spf")
        filter = "VEK Fitting file (*.spf) | *.spf||";
    if (m_frame == nullptr)
        return vekString();
    const vekString chosen = m_frame->AskOpenFile(title, kind.GetString(), start, filter, true);
    if (chosen.IsEmpty())
        return vekString();

    // The digits between the first two underscores tie a fitting file to its capture.
    // "PC_123_a.fit" puts "123" into register 1, and the code below then looks for "PC_123.msr" in
    // the same folder.
    vekPattern stamp("[pP][Cc]_\\([0-9]+\\)_.*");
    if (!stamp.Match(chosen))
    {
        vekMessageBox box(vekString("Error: Invalid import file!\\r\\n       Expected to find file name PC_yyyymmddhhmmss_?????.msr"));
        box.ShowOK();
        return vekString();
    }
    vekString capture = vekFileName(chosen).GetPath();
    capture += GetPathSeparator();
    capture += "PC_";
    capture += stamp.GetRegister(1);
    capture += ".msr";
    if (GetPathType(capture.GetString()) != vekPATH_FILE)
    {
        vekString text("Error: Fitting results does not have matching export data!\\r\\n      Expected to find : [");
        text += capture;
        text += "]";
        vekMessageBox box(text);
        box.ShowOK();
        return vekString();
    }
    return chosen;
}

int OrvaneInterface::NotifyCallback(vekCallbackInfo& info)
{
    return m_callback != nullptr ? m_callback(info) : 0;
}
