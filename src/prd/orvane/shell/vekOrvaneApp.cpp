#include "vekOrvaneApp.h"

#include "OrvaneCommandLineInfo.h"
#include "OrvaneFrame.h"
#include "vekConfig.h"
#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekMutex.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekRollingLog.h"
#include "vekUtils.h"

#include "plFileLock.h"
#include "plFileSystem.h"
#include "plMessageLoop.h"

#include <cstdio>

namespace {

const char* const kProductNumber = "30125";

} // namespace

vekOrvaneApp::vekOrvaneApp() : vekAppWithTestHarness(kProductNumber)
{
    SetApp(this);
}

vekOrvaneApp::~vekOrvaneApp()
{
    m_runningMutex.reset();
}

bool vekOrvaneApp::InitInstance()
{
    vekOemInfo edition(vekPROGRAM_ORVANE);
    vekConfig::SetDefaultSuffix(".cfg");
    SetProductNumber(kProductNumber);
    ::SetProductNumber(kProductNumber);
    vekRollingLog::GetInstance().SetProductNumber(kProductNumber);
    SetCommandLineInfo(new OrvaneCommandLineInfo(&GetTestController()));
    return vekAppWithTestHarness::InitInstance();
}

bool vekOrvaneApp::StartUp()
{
    // A stop signal is caught before the single-instance guard is taken: from the moment the
    // guard's lock file exists, a stop ends the program the normal way, which removes it, never
    // by the signal's default action. A signal caught before the loop runs ends the program as
    // soon as the loop (or a refusal's box) runs.
    platform::MessageLoop::CatchStopSignals();
    m_runningMutex = std::make_unique<vekMutex>("vekOrvaneRunning");
    m_otherInstance = m_runningMutex->IsValid() && !m_runningMutex->IsCreator();

    vekOemInfo edition(vekPROGRAM_ORVANE);
    vekCommandLineInfo* info = GetCommandLineInfo();
    const vekString programPath = info != nullptr ? info->GetExePath() : GetProgramPath();
    const vekString folder = programPath.DirName();
    if (!folder.IsEmpty() && folder != programPath)
        ChangeDirectory(folder);
    edition.SelectFromExecutable(programPath);
    vekConfig::ReadCipherKey();

    if (!IsUnitTestMode() && !m_otherInstance)
        ProvideConfiguration();

    vekRollingLog& log = vekRollingLog::GetInstance();
    log.SetProductName(vekOemInfo::GetApplicationName());
    log.SetProductNumber(kProductNumber);
    log.SetEnabled(true);
    log.ReadSettings(IsUnitTestMode());
    // Without a readable configuration the log keeps its defaults, so that what goes wrong
    // next is written down.
    if (!IsUnitTestMode() && !vekConfig().IsValid())
        log.Start();

    if (m_otherInstance) {
        vekString text;
        text.Format(Translate("%s already running. This instance will now exit.").GetString(),
                    vekOemInfo::GetProductName().GetString());
        return Refuse(text, EXIT_ALREADY_RUNNING);
    }
    // Without its guard a second instance would start unseen: a folder of that name that
    // another user made or opened must not let it.
    if (!m_runningMutex->IsValid() && !platform::FileSystem::GetRuntimeFolder().empty()) {
        // The folder is fine, but its guard lock stayed held by some other process of the user.
        vekString text;
        text.Format(Translate("%s cannot start: its single-instance guard could not be taken in %s (a lock there stayed "
                              "held by another process for %d seconds, or an entry there is not this user's regular file).")
                        .GetString(),
                    vekOemInfo::GetProductName().GetString(), platform::FileSystem::GetRuntimeFolder().c_str(),
                    platform::FileLock::kWaitMs / 1000);
        return Refuse(text, EXIT_NO_PRIVATE_FOLDER);
    }
    if (!m_runningMutex->IsValid()) {
        vekString text;
        text.Format(Translate("%s cannot start: it needs a folder private to this user for its single-instance guard. "
                              "XDG_RUNTIME_DIR is not set or not usable, and %s is not a folder of this user with mode 0700 "
                              "(it must not be a link, and no other user may open it).")
                        .GetString(),
                    vekOemInfo::GetProductName().GetString(), platform::FileSystem::GetOwnTempFolderName().c_str());
        return Refuse(text, EXIT_NO_PRIVATE_FOLDER);
    }

    if (info != nullptr && info->IsAutomation())
        return true;

    auto frame = std::make_unique<OrvaneFrame>();
    OrvaneFrame* made = frame.get();
    SetMainFrame(frame.release());
    if (!made->LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped | platform::StyleVisible, nullptr))
        return false;
    platform::MessageLoop::SetMainWindow(made);
    // Without a window manager nothing else gives the new window the keyboard.
    if (made->IsVisible())
        made->Activate();
    // A file named on the command line is opened before the frame listens to the document.
    if (info != nullptr && info->GetShellCommand() == vekCommandLineInfo::FILE_OPEN)
        m_document.OnOpenDocument(info->GetFileName());
    made->SetDocument(&m_document);
    made->OnStartupComplete();
    return true;
}

bool vekOrvaneApp::Refuse(const vekString& text, int exitCode)
{
    // Standard error always says it; a box only where someone can see it.
    std::fprintf(stderr, "%s\n", text.GetString());
    if (!platform::MessageLoop::IsOffscreen()) {
        vekMessageBox box(text);
        box.ShowOK();
    }
    vekRollingLog::GetInstance().Print(text);
    SetExitCode(exitCode);
    return false;
}

bool vekOrvaneApp::ProvideConfiguration()
{
    vekConfig config;
    if (config.IsValid())
        return true;
    const vekString target = config.GetFileName();
    const vekString source = vekConfig::GetConfigDirectory() + DEFAULT_CONFIGURATION;
    if (GetPathType(source) != vekPATH_FILE || !CopyFileTo(source, target, false))
        return false;
    std::printf("No configuration %s: made from the default configuration %s\n", target.GetString(), source.GetString());
    std::fflush(stdout);
    return true;
}
