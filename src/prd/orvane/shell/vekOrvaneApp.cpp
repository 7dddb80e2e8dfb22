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

#include "plMessageLoop.h"

#include <cstdio>

namespace {

const char* const kProductNumber = "30125";

} // namespace

vekOrvaneApp::vekOrvaneApp() : vekAppWithTestHarness(kProductNumber)
{
    m_runningMutex = std::make_unique<vekMutex>("vekOrvaneRunning");
    m_otherInstance = m_runningMutex->IsValid() && !m_runningMutex->IsCreator();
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
        // Standard error always says it; a box only where someone can see it.
        std::fprintf(stderr, "%s\n", text.GetString());
        if (!platform::MessageLoop::IsOffscreen()) {
            vekMessageBox box(text);
            box.ShowOK();
        }
        log.Print(text);
        SetExitCode(EXIT_ALREADY_RUNNING);
        return false;
    }

    if (info != nullptr && info->IsAutomation())
        return true;

    auto frame = std::make_unique<OrvaneFrame>();
    OrvaneFrame* made = frame.get();
    SetMainFrame(frame.release());
    if (!made->LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped | platform::StyleVisible, nullptr))
        return false;
    platform::MessageLoop::SetMainWindow(made);
    // A file named on the command line is opened before the frame listens to the document.
    if (info != nullptr && info->GetShellCommand() == vekCommandLineInfo::FILE_OPEN)
        m_document.OnOpenDocument(info->GetFileName());
    made->SetDocument(&m_document);
    made->OnStartupComplete();
    return true;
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
