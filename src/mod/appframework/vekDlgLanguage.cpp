/*
 * Runs the language dialog. OnInitDialog fills the list from the language folders and selects the
 * current one; a change of selection or of the help field goes to vekHelp at once, while the
 * language itself waits in the list until OnOK copies it to m_language. Loading and storing that
 * name is a separate step, the static ApplyLanguage. A font chosen here also takes effect at once,
 * and OnCancel has no step that takes it back.
 */
#include "vekDlgLanguage.h"

#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekHelp.h"
#include "vekMessageBox.h"
#include "vekNLSUtils.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUtils.h"
#include "vekWndUtils.h"

#include "plButton.h"
#include "plEditControl.h"
#include "plFont.h"
#include "plListBox.h"

#include "plMessageLoop.h"

#include <strings.h>

namespace {

// The settings-changed notice sent to the main window after a font change.
constexpr uint32_t WM_WININICHANGE = 0x001A;

} // namespace

void vekDlgLanguage::RegisterTemplate()
{
    // The ids 9002 and 1005 are repeated as plain numbers in the constructor's
    // SetTitleAndPictureId call, so a change here must be made there too.
    auto r = &vekDialogResource::FromDialogUnits;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Language"), 208, 178);
    dialog.AddControl("LISTBOX", vekString(), IDC_LANGUAGES, r(7, 40, 193, 80),
                      platform::ListBox::ListBoxSort | platform::ListBox::ListBoxNotify | platform::ListBox::ListBoxVScroll)
        .AddControl("EDIT", vekString(), IDC_HELP_FILE, r(7, 137, 193, 14), platform::EditControl::EditReadOnly | platform::EditControl::EditRight)
        .AddControl("BUTTON", vekString("&Accept"), IDOK, r(156, 159, 18, 14), platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("&Close"), IDCANCEL, r(178, 159, 18, 14), platform::Button::ButtonOwnerDraw)
        .AddControl("STATIC", vekString("Static"), 9002, r(9, 15, 19, 8))
        .AddControl("STATIC", vekString("Static"), 1005, r(37, 14, 19, 8))
        .AddControl("BUTTON", vekString("Help"), IDC_HELP_GROUP, r(4, 124, 200, 31), platform::Button::ButtonGroupBox)
        .AddControl("BUTTON", vekString("Font"), IDC_FONT, r(7, 159, 18, 14), platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("Flag"), IDC_PICTURE, r(30, 159, 18, 14), platform::Button::ButtonOwnerDraw);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgLanguage::vekDlgLanguage(platform::Window* parent, const vekString& languagesFolder, const vekString& language)
    : vekDlgBase(parent, TEMPLATE_ID, 2714, 715), m_folder(languagesFolder), m_language(language), m_helpField(2)
{
    // The first dialog registers the template; later ones find it under the same id.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPictureId(9002, 737, 1005, vekString("Language"));
}

void vekDlgLanguage::DoDataExchange()
{
    vekDlgBase::DoDataExchange();
    BindControl(IDC_LANGUAGES, m_list);
    BindControl(IDC_HELP_FILE, m_helpField);
    BindControl(IDC_FONT, m_fontButton);
    BindControl(IDC_PICTURE, m_pictureButton);
    BindControl(IDC_HELP_GROUP, m_helpGroup);
}

bool vekDlgLanguage::OnInitDialog()
{
    vekDlgBase::OnInitDialog();
    vekStringArray folders;
    // Without a languages folder the array stays empty and the list falls back to the loaded
    // language below.
    if (!m_folder.IsEmpty())
        ListDirectory(m_folder.GetString(), folders, true, "*");
    for (int i = 0; i < folders.GetCount(); ++i) {
        const vekString name = folders.GetString(i);
        // Skips names that start with a dot, which covers "." and "..", and the folder "default"
        // in any case: none of them is offered as a language.
        if (name.IsEmpty() || name.GetAt(0) == '.' || strcasecmp(name.GetString(), "default") == 0)
            continue;
        m_list.AddString(name.GetString());
    }
    // With no usable folder the list still gets one entry, so there is something to choose: the
    // loaded language, or the result of GetLanguageName when that is empty.
    if (m_list.GetCount() == 0) {
        vekString loaded = vekNLSUtils::GetLanguage();
        if (loaded.IsEmpty())
            loaded = GetLanguageName();
        m_list.AddString(loaded.GetString());
    }
    // Only the first m_language.Length() characters are compared, ignoring case, and the first hit
    // wins: "en" selects "en.gb" when that entry stands before "en.us". An empty m_language is
    // ruled out explicitly, because comparing zero characters would match the first entry.
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const std::string item = m_list.GetText(i);
        if (!m_language.IsEmpty() && strncasecmp(item.c_str(), m_language.GetString(), m_language.Length()) == 0) {
            m_list.SetCurSel(i);
            break;
        }
    }
    ShowHelpPath(GetSelectedLanguage());
    // OnHelpField is static; the pointer given here comes back to it through GetData.
    m_helpField.SetChangeCallback(&vekDlgLanguage::OnHelpField, this);
    m_fontButton.SetImageId(2799);
    m_pictureButton.SetImageId(2799);
    m_fontButton.SetToolTipText(Translate("Change Font").GetString());
    m_pictureButton.SetToolTipText(Translate("Change Language Picture").GetString());
    // The picture button has nothing to do: it stays hidden.
    m_pictureButton.Show(false);
    return true;
}

vekString vekDlgLanguage::GetSelectedLanguage() const
{
    // A negative index means that nothing is selected. The empty string returned for it is what
    // OnOK takes as "no choice".
    const int selected = m_list.GetCurSel();
    return selected < 0 ? vekString() : vekString(m_list.GetText(selected).c_str());
}

void vekDlgLanguage::ShowHelpPath(const vekString& language)
{
    m_helpField.SetText(vekHelp::GetHelpPathForLanguage(language), false);
}

void vekDlgLanguage::OnSelectionChanged()
{
    // The help path is emptied before the lookup, so that a path set for the former selection is
    // not carried over to the new language.
    vekHelp::SetHelpPath(vekString());
    ShowHelpPath(GetSelectedLanguage());
}

void vekDlgLanguage::OnHelpField(vekCallbackInfo* info)
{
    // Acts when the focus leaves the field, not on its other notifications.
    if (info->GetId() != vekEdit::NOTIFY_FOCUS_LEFT)
        return;
    auto* dialog = static_cast<vekDlgLanguage*>(info->GetData());
    if (vekHelp::SetHelpPath(dialog->m_helpField.GetText()))
        return;
    vekMessageBox box(vekString("Could not set help path"));
    box.Show(vekMessageBox::MB_OK, vekString());
    // Replaces the refused text with the path looked up for an empty language name.
    dialog->ShowHelpPath(vekString());
}

void vekDlgLanguage::OnCommand(int id, int code)
{
    // Other notifications of the list, and the OK and Cancel buttons, go on to the base class.
    if (id == IDC_LANGUAGES && code == platform::ListBox::ListBoxSelChange)
        OnSelectionChanged();
    else if (id == IDC_FONT)
        OnFontButton();
    else
        vekDlgBase::OnCommand(id, code);
}

void vekDlgLanguage::OnFontButton()
{
    // The chooser starts from the present system font and changes this description in place; when
    // it answers false, no font has been set.
    platform::FontDescription description = platform::Font::GetSystemFont().GetDescription();
    if (!platform::Font::Choose(this, description))
        return;
    // The program's system font until it ends; the dialogs take it on at once.
    platform::Font::SetSystemFont(platform::Font(description));
    // There may be no main window. The notice is posted, so this method does not wait for it to be
    // handled.
    if (platform::Window* main = platform::MessageLoop::GetMainWindow())
        main->PostMessage(WM_WININICHANGE);
    RefreshDialogFont();
    ApplyDialogFontToAllDialogs();
}

void vekDlgLanguage::OnOK()
{
    // The language is the folder's name as it stands: a code such as "en.gb" keeps its dots.
    const vekString chosen = GetSelectedLanguage();
    // Accept without a selection ends as a cancel. It calls the base method directly, so the help
    // path is not emptied as in OnCancel, and m_language keeps its value from entry.
    if (chosen.IsEmpty()) {
        vekDlgBase::OnCancel();
        return;
    }
    vekNLSUtils::SetLanguage("");
    m_language = chosen;
    vekDlgBase::OnOK();
}

void vekDlgLanguage::OnCancel()
{
    // m_language is left alone, so GetLanguage still answers the language the dialog was opened
    // with.
    vekHelp::SetHelpPath(vekString());
    vekDlgBase::OnCancel();
}

void vekDlgLanguage::ApplyLanguage(const vekString& language, vekConfig* config)
{
    // The language has to be set before the dialogs are refreshed, since they translate their
    // texts again during that call.
    vekNLSUtils::SetLanguage(language.GetString());
    vekHelp::ForgetHelpFile();
    RefreshLanguageOfAllDialogs();
    // Without a configuration the language is applied but not stored.
    if (config != nullptr) {
        const vekString previous = config->SetSection("DESKTOP");
        config->WriteString("LANGUAGE", language.GetString());
        // Puts the caller's section back, so that its next reads and writes do not land in
        // DESKTOP. If there was no previous section, DESKTOP stays current.
        if (!previous.IsEmpty())
            config->SetSection(previous.GetString());
    }
}
