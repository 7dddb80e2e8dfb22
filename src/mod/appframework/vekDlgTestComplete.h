#pragma once
// The verdict at the end of a test script: Pass, or Fail as a known problem or with a typed
// reason, and the switch for leaving the program after the script. Verdict, reason and the
// test's name are process-wide, so the test harness can name the test and the frame can
// write the result line. In auto-run mode a registered function gives the verdict and no
// window is shown. The dialog ends only through its Pass and Fail buttons (or Escape, a
// failure as with Fail).

#include "vekDlgBase.h"
#include "vekEdit.h"
#include "vekString.h"

#include "plButton.h"

class vekCallbackInfo;
class vekConfig;

// Fills the reason and answers 2 for a passed test.
using vekTestAutoRunFunction = int (*)(vekString& reason);

class vekDlgTestComplete : public vekDlgBase
{
public:
    static constexpr int TEMPLATE_ID = 551;
    static constexpr int IDC_KNOWN_PROBLEM = 1010;
    static constexpr int IDC_OWN_REASON = 1011;
    static constexpr int IDC_REASON = 1191;
    static constexpr int IDC_AUTO_EXIT = 1000;
    static constexpr int IDC_AUTO_RUN = 1046;
    static constexpr int RESULT_PASSED = 6;
    static constexpr int RESULT_FAILED = 7;

    // Makes section "TEST" of the configuration current; the destructor restores the previous.
    vekDlgTestComplete(platform::Window* parent, vekConfig* config);
    ~vekDlgTestComplete() override;

    // RESULT_PASSED or RESULT_FAILED.
    int DoModal();
    // When auto-exit is on: says so in a box and turns it off as the check box does.
    void SwitchOffAutoExit();
    vekEdit& GetReasonField() { return m_reasonField; }

    // Process-wide state.
    static void SetTestName(const vekString& name);
    static vekString GetTestName();
    static vekString GetReason();
    static bool GetPassed();
    static void SetPassedWithReason(const vekString& reason);
    static void SetFailedWithReason(const vekString& reason);
    static bool GetAutoRun();
    // Answers the previous value.
    static bool SetAutoRun(bool autoRun);
    static bool GetAutoExit();
    static void SetAutoExit(bool autoExit);
    static void SetAutoRunFunction(vekTestAutoRunFunction function);
    // Unless auto-exit is on already: AUTORUNMODE and AUTOEXITMODE of section TEST.
    static void LoadTestModes(vekConfig* config);
    // Registers the dialog's template (done by the constructor when it is missing).
    static void RegisterTemplate();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id, int code) override;

private:
    vekConfig* m_config;
    vekString m_previousSection;
    vekEdit m_reasonField;
    platform::Button m_knownProblem;
    platform::Button m_ownReason;
    platform::Button m_autoExit;

    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    void ToggleAutoExit();
    static void OnReasonField(vekCallbackInfo* info);
};
