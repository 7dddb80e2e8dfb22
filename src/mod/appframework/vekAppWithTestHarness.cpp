/*
 * Takes a program through start-up and then into either its unit tests or a command-line script.
 * InitInstance replaces the base version: it parses the command line, calls StartUp, and goes on
 * to tests or script only when a main frame exists. In unit-test mode the default configuration
 * file is redirected before StartUp, so start-up code already works with the new path. A finished
 * test run sets the exit code and asks for the message loop to be skipped.
 */
#include "vekAppWithTestHarness.h"

#include "vekCommandLineInfo.h"
#include "vekConfig.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "plFileSystem.h"
#include "vekUTestScratchFolder.h"
#include "vekDlgTestComplete.h"
#include "vekFrame.h"
#include "vekMessageBox.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekSplashScreen.h"
#include "vekSysTrayService.h"
#include "vekTestCommandLineInfo.h"

#include <cstdio>

vekAppWithTestHarness::vekAppWithTestHarness(const vekString& productNumber)
    : vekApp(vekString()), m_testController(productNumber.GetString())
{
}

vekAppWithTestHarness::~vekAppWithTestHarness() = default;

vekString vekAppWithTestHarness::GetScriptTestName(const vekString& scriptPath)
{
    // The folder must hold the script directly: "/a/vektestMath/run.vbs" gives "vektestMath",
    // while "/a/vektestMath/run.txt" does not match and ends as "Unknown".
    vekPattern pattern("^.*[/\\\\]\\(vektest[0-9a-zA-Z_]*\\)[/\\\\][0-9a-zA-Z_\\.]*\\.[VBSvbs]*$");
    vekString name;
    if (pattern.Match(scriptPath) && pattern.HasRegister(1))
        name = pattern.GetRegister(1);
    return name.IsEmpty() ? vekString("Unknown") : name;
}

bool vekAppWithTestHarness::InitInstance()
{
    // Sockets need no start-up here: the platform layer opens them on demand.
    if (GetCommandLineInfo() == nullptr)
        SetCommandLineInfo(new vekTestCommandLineInfo(&m_testController));
    vekCommandLineInfo* info = GetCommandLineInfo();
    ParseCommandLine(info, GetProgramFolder());

    if (IsUnitTestMode()) {
        vekFrame::SetHiddenMode(true);
        UseOwnConfiguration();
    } else
        vekFrame::SetTestScriptMode(info->IsTestMode());

    // Every path below returns this result, so failed tests or a missing script never turn it
    // false; test failures reach the process through the exit code.
    const bool result = StartUp();
    vekFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return result;

    m_testController.SetHarnessCallback(frame, &vekFrame::OnHarnessCallback);
    vekFrame::SetScriptName(info->GetMacroPath());
    vekFrame::SetTestLogName(info->GetTestLogName());

    if (IsUnitTestMode()) {
        m_testController.RunTests();
        // LIST skips the summary and the end-after-start-up flag and goes on to the script check.
        if (m_testController.GetCommand() != vekUTestRegister::LIST) {
            CloseSplash();
            FinishUnitTestRun();
            return result;
        }
    }

    if (!vekFrame::IsHiddenMode())
        frame->GetTrayService().ShowMainWindow();
    const vekString& script = info->GetMacroPath();
    if (script.IsEmpty())
        return result;
    if (Access(script, vekACCESS_READ) != 0 || GetPathType(script) != vekPATH_FILE) {
        vekMessageBox box(vekString("Command line script not found\\r\\n") + script);
        box.ShowOK();
        vekFrame::SetTestScriptMode(false);
        return result;
    }
    if (info->IsTestMode())
        vekFrame::SetTestScriptMode(true);
    vekDlgTestComplete::SetTestName(GetScriptTestName(script));
    frame->RunScript(script);
    return result;
}

void vekAppWithTestHarness::UseOwnConfiguration()
{
    const vekUTestScratchFolder& scratch = vekUTestScratchFolder::GetProcessFolder();
    if (!scratch.IsValid())
        return;
    // The current path is resolved before SetDefaultFile below, because afterwards GetDefaultFile
    // would name the scratch file and nothing would be left to copy from.
    const std::string current = platform::FileSystem::ResolveIgnoringCase(vekConfig::GetDefaultFile().GetString());
    const vekString own = vekFileName(scratch.GetPath().GetString(), vekConfig::GetDefaultFile().GetString()).GetFullName();
    if (GetPathType(current.c_str()) == vekPATH_FILE)
        CopyFileTo(current.c_str(), own.GetString(), true);
    vekConfig::SetDefaultFile(own.GetString());
}

void vekAppWithTestHarness::FinishUnitTestRun()
{
    const int passed = m_testController.GetPassedCount();
    const int failed = m_testController.GetFailedCount();
    const int skipped = m_testController.GetSkippedCount();
    if (passed + failed + skipped > 0) {
        std::printf("Test log: %s\n", m_testController.GetLogFileName().GetString());
        std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skipped);
        std::fflush(stdout);
    }
    // Skipped tests do not count as failures: 10 passed, 0 failed and 2 skipped gives 0, one
    // failure gives 1.
    SetExitCode(failed > 0 ? 1 : 0);
    SetEndAfterStartUp(true);
}
