#include "OrvaneIPPGageDlgCommand.h"

#include "OrvaneCommandLogLayout.h"
#include "OrvanePanelEvent.h"
#include "vekButton.h"
#include "vekDlgMasterData.h"
#include "vekDlgTemplate.h"
#include "vekFileUtils.h"

namespace {

constexpr int MODE_IDS[] = {OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE, OrvaneIPPGageDlgCommand::ID_MASTER_MODE,
                            OrvaneIPPGageDlgCommand::ID_COMPARE_MODE};

int CodeOf(int id)
{
    switch (id) {
    case OrvaneIPPGageDlgCommand::ID_MASTER_MODE: return OrvanePanelEvent::CODE_MASTER_MODE;
    case OrvaneIPPGageDlgCommand::ID_COMPARE_MODE: return OrvanePanelEvent::CODE_COMPARE_MODE;
    case OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE: return OrvanePanelEvent::CODE_ALIGN_MODE;
    default: return 0;
    }
}

} // namespace

OrvaneIPPGageDlgCommand::OrvaneIPPGageDlgCommand(platform::Window* parent, const vekString& headerBitmap)
    : OrvaneIPPDlgCommand(parent, headerBitmap)
{
}

OrvaneIPPGageDlgCommand::~OrvaneIPPGageDlgCommand() = default;

bool OrvaneIPPGageDlgCommand::OnInitDialog()
{
    OrvaneIPPDlgCommand::OnInitDialog();
    OrvaneCommandLogLayout::AddToggleButton(*this, ID_ALIGNMENT_MODE, 169, "Alignment Mode");
    OrvaneCommandLogLayout::AddToggleButton(*this, ID_MASTER_MODE, 291, "Master Mode");
    OrvaneCommandLogLayout::AddToggleButton(*this, ID_COMPARE_MODE, 2759, "Compare Mode");
    OrvaneCommandLogLayout::AddButton(*this, ID_LOAD_MASTER, 2705, "Load Master Data");
    OrvaneCommandLogLayout::RelayoutToolBar(*this);
    return true;
}

bool OrvaneIPPGageDlgCommand::IsModePressed(int id) const
{
    const vekButton* button = FindToolButton(id);
    return button != nullptr && button->IsChecked();
}

bool OrvaneIPPGageDlgCommand::IsLoadMasterEnabled() const
{
    const vekButton* button = FindToolButton(ID_LOAD_MASTER);
    return button != nullptr && button->IsEnabled();
}

void OrvaneIPPGageDlgCommand::ShowMode(int pressedId)
{
    for (int id : MODE_IDS) {
        if (vekButton* button = FindToolButton(id))
            button->SetChecked(id == pressedId);
    }
    if (vekButton* load = FindToolButton(ID_LOAD_MASTER))
        load->Enable(pressedId != ID_MASTER_MODE);
}

void OrvaneIPPGageDlgCommand::OnModeButton(int id)
{
    const int code = CodeOf(id);
    if (code == 0)
        return;
    const bool switchingOn = !IsModePressed(id);
    void* data = nullptr;
    if (id == ID_MASTER_MODE && switchingOn) {
        // Cancel still names a master: the default name in the master folder. Escape names
        // none: no master run starts, and the gauge stays in its mode.
        vekFileName chosen;
        RunMasterDataDialog(vekDlgMasterData::MODE_SAVE, vekString("Save Master Data"), chosen);
        if (chosen.IsEmpty())
        {
            ShowGaugeMode();
            return;
        }
        m_masterFile = chosen;
        data = &m_masterFile;
    }
    // The interface switches the same way: the clicked mode on (ending any other) or off.
    // Otherwise it is in no mode: it could switch none, or it ended the mode it was in and
    // the new one was refused.
    const bool switched = OrvanePanelEvent::Send(GetEventTarget(), code, data) == 1;
    ShowMode(switched && switchingOn ? id : 0);
}

void OrvaneIPPGageDlgCommand::OnLoadMaster()
{
    vekFileName chosen;
    if (RunMasterDataDialog(vekDlgMasterData::MODE_LOAD, vekString("Load Master Data"), chosen) != vekDlgBase::IDOK)
        return;
    if (OrvanePanelEvent::Send(GetEventTarget(), OrvanePanelEvent::CODE_LOAD_MASTER, &chosen) == 1) {
        // A loaded master ends the interface's mode. The heading has one form, as at start-up.
        ShowMode(0);
        SetTitle(vekString("Master: ") + chosen.GetName());
        return;
    }
    // The title follows the master in use as the comparator's answer tells it (the master
    // watch): a file it could not read leaves none, a load refused before the file was read (a
    // client's run goes on) or a file that is not there leaves the master as it was.
    // A refused load may have ended the mode (the interface ends it before a master it
    // finds is loaded) or not: the page asks which mode the gauge is in now.
    ShowGaugeMode();
}

void OrvaneIPPGageDlgCommand::ShowGaugeMode()
{
    int mode = 0;
    OrvanePanelEvent::Send(GetEventTarget(), OrvanePanelEvent::CODE_GAUGE_MODE, &mode);
    int pressed = 0;
    for (int id : MODE_IDS) {
        if (CodeOf(id) == mode)
            pressed = id;
    }
    ShowMode(pressed);
}

int OrvaneIPPGageDlgCommand::RunMasterDataDialog(int mode, const vekString& title, vekFileName& chosen)
{
    vekDlgTemplate request(vekString(MASTER_BITMAP), title);
    request.SetMode(mode);
    request.SetText(vekString(DEFAULT_MASTER_NAME));
    vekDlgMasterData dialog(this, request);
    const int answer = dialog.DoModal();
    chosen = dialog.GetChosenFile();
    return answer;
}

void OrvaneIPPGageDlgCommand::OnCommand(int id, int code)
{
    switch (id) {
    case ID_ALIGNMENT_MODE:
    case ID_MASTER_MODE:
    case ID_COMPARE_MODE: OnModeButton(id); return;
    case ID_LOAD_MASTER: OnLoadMaster(); return;
    default: OrvaneIPPDlgCommand::OnCommand(id, code); return;
    }
}
