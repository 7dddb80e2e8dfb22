#include "vekApp.h"

#include "vekCommandLineInfo.h"
#include "vekConfig.h"
#include "vekFrame.h"
#include "vekMutex.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekSysTrayService.h"

#include "plMessageLoop.h"
#include "plSocket.h"

#include <csignal>

namespace {

vekApp* s_application = nullptr;

// While the program ends after its loop (END blocks of scripts, clients told why they end),
// a further stop signal is ignored: the end is bounded, and a second Ctrl+C or SIGTERM must
// not cut it short. The caller's handlers come back when Run returns, unless a stop signal
// ended the loop: then the rest of the process's end (what main and the static destructors
// still do) ignores them too, so a repeated stop never turns the first one's exit code into a
// kill by the signal.
class StopSignalsIgnored
{
public:
    explicit StopSignalsIgnored(bool toTheEnd) : m_toTheEnd(toTheEnd)
    {
        struct sigaction ignore
        {
        };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (size_t i = 0; i < kCount; ++i)
            m_saved[i] = sigaction(kSignals[i], &ignore, &m_old[i]) == 0;
    }
    ~StopSignalsIgnored()
    {
        if (m_toTheEnd)
            return;
        for (size_t i = 0; i < kCount; ++i)
            if (m_saved[i])
                sigaction(kSignals[i], &m_old[i], nullptr);
    }
    StopSignalsIgnored(const StopSignalsIgnored&) = delete;
    StopSignalsIgnored& operator=(const StopSignalsIgnored&) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    static constexpr size_t kCount = sizeof kSignals / sizeof kSignals[0];
    bool m_toTheEnd;
    bool m_saved[kCount] = {};
    struct sigaction m_old[kCount] = {};
};

} // namespace

vekApp::vekApp(const vekString& productNumber) : m_productNumber(productNumber)
{
}

vekApp::~vekApp()
{
    m_readyMutex.reset();
    m_listeningMutex.reset();
    if (s_application == this)
        s_application = nullptr;
}

void vekApp::SetApp(vekApp* application)
{
    s_application = application;
}

vekApp* vekApp::GetApp()
{
    return s_application;
}

void vekApp::ClearMainFrame()
{
    if (s_application != nullptr)
        s_application->m_mainFrame = nullptr;
}

void vekApp::SetCommandLineInfo(vekCommandLineInfo* info)
{
    m_commandLineInfo.reset(info);
}

void vekApp::ParseCommandLine(vekCommandLineInfo* info, const vekString& programFolder)
{
    if (info != nullptr)
        info->Parse(m_argv, m_argc, programFolder);
}

bool vekApp::OnIdleWork(int /*idleCount*/)
{
    return false;
}

vekString vekApp::GetProgramFolder()
{
    vekString folder = GetProgramPath().DirName();
    NormalisePath(folder, true);
    return folder;
}

bool vekApp::InitApplication()
{
    vekConfig::SetConfigDirectory(GetProgramFolder());
    // Configuration names match files ignoring case: without a suffix the product's name
    // would find the executable itself in its folder.
    if (!vekConfig::HasDefaultSuffix())
        vekConfig::SetDefaultSuffix(".cfg");
    return true;
}

bool vekApp::InitInstance()
{
    if (m_commandLineInfo == nullptr)
        m_commandLineInfo = std::make_unique<vekCommandLineInfo>();
    ParseCommandLine(m_commandLineInfo.get(), GetProgramFolder());
    const bool result = StartUp();
    if (m_mainFrame != nullptr)
        m_mainFrame->GetTrayService().ShowMainWindow();
    return result;
}

bool vekApp::OnIdle(int idleCount)
{
    MakeMarkerMutexes();
    // Unlike a loop that wakes every millisecond to ask, the loop sleeps until a message,
    // timer or socket notification arrives once no idle work is left; it still reacts at once.
    return OnIdleWork(idleCount);
}

void vekApp::MakeMarkerMutexes()
{
    if (m_readyTried && m_listeningTried)
        return;
    const vekString name = vekOemInfo::GetProgramTypeName();
    if (!m_readyTried) {
        m_readyTried = true;
        auto mutex = std::make_unique<vekMutex>((name + "_READY").GetString());
        if (mutex->IsValid())
            m_readyMutex = std::move(mutex);
    }
    if (!m_listeningTried) {
        m_listeningTried = true;
        auto mutex = std::make_unique<vekMutex>((name + "_LISTENING").GetString());
        if (mutex->IsValid())
            m_listeningMutex = std::move(mutex);
    }
}

int vekApp::ExitInstance()
{
    SetCommandLineInfo(nullptr);
    m_mainFrame = nullptr;
    return m_exitCode;
}

void vekApp::AttachMainFrame()
{
    if (m_mainFrame == nullptr)
        return;
    platform::MessageLoop::SetMainWindow(m_mainFrame);
    m_mainFrame->InitialiseFrame();
}

int vekApp::Run(int argc, char** argv)
{
    m_argc = argc;
    m_argv = argv;
    platform::MessageLoop::Initialise(m_argc, m_argv);
    if (s_application == nullptr)
        s_application = this;

    int loopCode = 0;
    if (!InitApplication() || !InitInstance()) {
        // The frame, when start-up made one, goes the normal way out.
        DeleteMainFrame();
        ExitInstance();
        return m_exitCode != 0 ? m_exitCode : 1;
    }
    if (!m_endAfterStartUp && m_mainFrame != nullptr) {
        platform::MessageLoop::SetIdleHandler([this](int count) { return OnIdle(count); });
        // A loop a stop signal ends goes straight on to ignoring them (see StopSignalsIgnored).
        platform::MessageLoop::KeepStopSignalsIgnoredAfterSignal(true);
        loopCode = platform::MessageLoop::Run();
        platform::MessageLoop::KeepStopSignalsIgnoredAfterSignal(false);
        platform::MessageLoop::SetIdleHandler(nullptr);
    }
    const StopSignalsIgnored ending(platform::MessageLoop::WasSignalled());
    DeleteMainFrame();
    // What the links told their peers as they closed (the reason each client was ended) still
    // goes out to every peer that takes it.
    platform::Socket::FinishLingering(EXIT_LINGER_MILLISECONDS);
    ExitInstance();
    return m_exitCode != 0 ? m_exitCode : loopCode;
}

void vekApp::DeleteMainFrame()
{
    vekFrame* frame = m_mainFrame;
    if (frame == nullptr)
        return;
    if (frame->IsCreated())
        frame->CloseFrame();
    if (frame->IsCreated())
        frame->Destroy();
    delete frame;
    m_mainFrame = nullptr;
}
