/*
 * Gathers the verdict on a test in one process-wide TestState, shared by the static accessors and
 * all dialog objects. DoModal takes the verdict from the registered function or from the window
 * and stores it in either case. While the window is open, the radio buttons and the reason field
 * fill in the reason, and OnCancel settles it for a failure. A dialog keeps section TEST of the
 * configuration current for its whole life, and ToggleAutoExit depends on that when it writes.
 */
#include "vekDlgTestComplete.h"

#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekMessageBox.h"

#include "plButton.h"

namespace {

// Lives outside the dialog objects, so verdict and reason can still be read after the window is
// gone. Until something sets it, the test counts as not passed.
struct TestState
{
    bool autoRun = false;
    bool autoExit = false;
    bool passed = false;
    vekString reason;
    vekString testName;
    vekTestAutoRunFunction function = nullptr;
};

TestState& State()
{
    // Created on the first call, so the accessors also work from code that runs before main.
    static TestState state;
    return state;
}

const char* const KNOWN_PROBLEM = "Known problem";

} // namespace

void vekDlgTestComplete::RegisterTemplate()
{
    auto r = &vekDialogResource::FromDialogUnits;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Test Complete"), 208, 146);
    dialog.AddControl("BUTTON", vekString("Pass"), IDOK, r(138, 125, 25, 14), platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("Fail"), IDCANCEL, r(168, 125, 26, 14), platform::Button::ButtonOwnerDraw)
        .AddControl("STATIC", vekString("Static"), 9002, r(12, 10, 19, 8))
        .AddControl("STATIC", vekString("Static"), 1005, r(45, 11, 19, 8))
        .AddControl("BUTTON", vekString("Failure reported as known problem"), IDC_KNOWN_PROBLEM, r(8, 45, 185, 10),
                    platform::Button::ButtonAutoRadio)
        .AddControl("BUTTON", vekString("Failure for specified reason:-"), IDC_OWN_REASON, r(8, 59, 185, 10),
                    platform::Button::ButtonAutoRadio)
        .AddControl("EDIT", vekString(), IDC_REASON, r(20, 72, 160, 14))
        .AddControl("BUTTON", vekString("Automatic Exit after macro execute"), IDC_AUTO_EXIT, r(8, 92, 185, 10),
                    platform::Button::ButtonAutoCheckBox);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgTestComplete::vekDlgTestComplete(platform::Window* parent, vekConfig* config)
    : vekDlgBase(parent, TEMPLATE_ID, 736, 735), m_config(config)
{
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPicture(9002, vekString("DLGTEST"), 1005, vekString("Test Complete"));
    // The previous section is remembered for the destructor. The configuration is used again
    // there, so it must outlive the dialog.
    if (m_config != nullptr)
        m_previousSection = m_config->SetSection("TEST");
}

vekDlgTestComplete::~vekDlgTestComplete()
{
    // An empty previous section is not restored; TEST then stays current.
    if (m_config != nullptr && !m_previousSection.IsEmpty())
        m_config->SetSection(m_previousSection.GetString());
}

int vekDlgTestComplete::DoModal()
{
    TestState& state = State();
    // The function writes its text straight into the shared reason. Any answer other than 2 is a
    // failure.
    if (state.autoRun) {
        // Without a registered function there is no verdict: not passed.
        state.passed = state.function != nullptr && state.function(state.reason) == 2;
    } else {
        // The result of the dialog has the last word: it replaces what OnOK or OnCancel wrote to
        // passed.
        state.passed = vekDlgBase::DoModal() == IDOK;
    }
    return state.passed ? RESULT_PASSED : RESULT_FAILED;
}

void vekDlgTestComplete::DoDataExchange()
{
    vekDlgBase::DoDataExchange();
    BindControl(IDC_REASON, m_reasonField);
    BindControl(IDC_KNOWN_PROBLEM, m_knownProblem);
    BindControl(IDC_OWN_REASON, m_ownReason);
    BindControl(IDC_AUTO_EXIT, m_autoExit);
}

bool vekDlgTestComplete::OnInitDialog()
{
    vekDlgBase::OnInitDialog();
    TestState& state = State();
    SetChecked(IDC_AUTO_RUN, state.autoRun);
    SetChecked(IDC_AUTO_EXIT, state.autoExit);
    SetChecked(IDC_KNOWN_PROBLEM, true);
    SetChecked(IDC_OWN_REASON, false);
    // The known problem is preselected, so the reason field starts disabled; OnCommand enables it
    // when the own reason is picked.
    m_reasonField.Enable(false);
    m_reasonField.SetChangeCallback(&vekDlgTestComplete::OnReasonField, this);
    // Drops the reason of an earlier test. It comes after the buttons are set, so a test that is
    // simply passed ends with an empty reason.
    state.reason = vekString();
    return true;
}

bool vekDlgTestComplete::IsChecked(int id) const
{
    // A control that does not exist or is not a button counts as unchecked.
    auto* button = dynamic_cast<platform::Button*>(GetControl(id));
    return button != nullptr && button->IsChecked();
}

void vekDlgTestComplete::SetChecked(int id, bool checked)
{
    // An id without a button is ignored. OnInitDialog relies on this for IDC_AUTO_RUN, which
    // RegisterTemplate does not place in the dialog.
    auto* button = dynamic_cast<platform::Button*>(GetControl(id));
    if (button != nullptr)
        button->SetChecked(checked);
}

void vekDlgTestComplete::OnReasonField(vekCallbackInfo* info)
{
    // Leaving the field keeps what was typed; only the buttons end the dialog.
    if (info->GetId() != vekEdit::NOTIFY_FOCUS_LEFT)
        return;
    auto* dialog = static_cast<vekDlgTestComplete*>(info->GetData());
    // With the known problem selected, the typed text must not replace the fixed reason.
    if (dialog->IsChecked(IDC_OWN_REASON))
        State().reason = dialog->m_reasonField.GetText();
}

void vekDlgTestComplete::OnCommand(int id, int code)
{
    TestState& state = State();
    switch (id) {
    case IDC_KNOWN_PROBLEM:
    case IDC_OWN_REASON:
        // Both radio buttons come here, and the state is read from the controls, not from the id.
        // Picking the own reason leaves the stored reason as it is until the field loses the focus
        // or Fail is pressed.
        m_reasonField.Enable(IsChecked(IDC_OWN_REASON));
        if (IsChecked(IDC_KNOWN_PROBLEM))
            state.reason = vekString(KNOWN_PROBLEM);
        break;
    case IDC_AUTO_EXIT:
        ToggleAutoExit();
        break;
    case IDC_AUTO_RUN:
        state.autoRun = !state.autoRun;
        break;
    default:
        vekDlgBase::OnCommand(id, code);
        break;
    }
}

void vekDlgTestComplete::ToggleAutoExit()
{
    TestState& state = State();
    state.autoExit = !state.autoExit;
    // Writes to the section that is current, which the constructor has set to TEST. Without a
    // configuration the switch holds for this process only.
    if (m_config != nullptr)
        m_config->WriteInt("AUTOEXITMODE", state.autoExit ? 1 : 0);
}

void vekDlgTestComplete::OnOK()
{
    // In auto-run mode the verdict belongs to the registered function, so the buttons leave it
    // alone.
    if (!State().autoRun)
        State().passed = true;
    vekDlgBase::OnOK();
}

void vekDlgTestComplete::OnCancel()
{
    TestState& state = State();
    if (!state.autoRun) {
        if (IsChecked(IDC_OWN_REASON)) {
            // Read from the field again, so the text counts even if the focus never left it.
            state.reason = m_reasonField.GetText();
            state.passed = false;
        } else {
            // The flag needs no change in this branch: DoModal turns any result other than IDOK
            // into "not passed".
            state.reason = vekString(KNOWN_PROBLEM);
        }
    }
    vekDlgBase::OnCancel();
}

void vekDlgTestComplete::SwitchOffAutoExit()
{
    if (!State().autoExit)
        return;
    vekMessageBox box(vekString("Auto Exit mode has been switched off"));
    box.Show(vekMessageBox::MB_OK, vekString());
    // Toggling is right here because the early return has made sure that the mode is on. It
    // changes the state and the configuration but not the check box, which is cleared next.
    ToggleAutoExit();
    SetChecked(IDC_AUTO_EXIT, false);
}

void vekDlgTestComplete::SetTestName(const vekString& name)
{
    State().testName = name;
}

vekString vekDlgTestComplete::GetTestName()
{
    return State().testName;
}

vekString vekDlgTestComplete::GetReason()
{
    return State().reason;
}

bool vekDlgTestComplete::GetPassed()
{
    return State().passed;
}

void vekDlgTestComplete::SetPassedWithReason(const vekString& reason)
{
    State().passed = true;
    State().reason = reason;
}

void vekDlgTestComplete::SetFailedWithReason(const vekString& reason)
{
    State().passed = false;
    State().reason = reason;
}

bool vekDlgTestComplete::GetAutoRun()
{
    return State().autoRun;
}

bool vekDlgTestComplete::SetAutoRun(bool autoRun)
{
    const bool previous = State().autoRun;
    State().autoRun = autoRun;
    return previous;
}

bool vekDlgTestComplete::GetAutoExit()
{
    return State().autoExit;
}

void vekDlgTestComplete::SetAutoExit(bool autoExit)
{
    // Changes the state in memory only; ToggleAutoExit is the one that also writes the
    // configuration.
    State().autoExit = autoExit;
}

void vekDlgTestComplete::SetAutoRunFunction(vekTestAutoRunFunction function)
{
    State().function = function;
}

void vekDlgTestComplete::LoadTestModes(vekConfig* config)
{
    // When auto-exit is already on, neither mode is read, so an auto-run setting made before is
    // kept too. Otherwise both are overwritten, and a missing key counts as off.
    if (State().autoExit || config == nullptr)
        return;
    const vekString previous = config->SetSection("TEST");
    State().autoRun = config->ReadInt("AUTORUNMODE", 0) != 0;
    State().autoExit = config->ReadInt("AUTOEXITMODE", 0) != 0;
    if (!previous.IsEmpty())
        config->SetSection(previous.GetString());
}
