/*
 * Runs a file dialog with an extra strip that holds a list of recent paths and a switch for
 * choosing several files. The constructor registers the strip's template, builds the strip and
 * calls Initialise; DoModal then fills the list, sets fonts and callbacks, and lends the strip to
 * the platform dialog for the run. Commands from the strip go back to its owner, which acts on the
 * running dialog. The list in the strip is the working copy of the history: it is reloaded from
 * the configuration at the start of each run and written back only after a file was chosen.
 */
#include "vekDlgFileTouchScreen.h"

#include "vekCheckBox.h"
#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekDlgBase.h"
#include "vekDlgFile.h"
#include "vekDlgKeyboard.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"
#include "vekStringCombo.h"
#include "vekWndUtils.h"

#include "plButton.h"
#include "plComboBox.h"
#include "plFileDialog.h"
#include "plLabel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string ToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

} // namespace

// The strip of template 273 shown below the file dialog's own controls.
class vekDlgFileTouchScreen::Strip : public vekDlgBase
{
public:
    // The owner holds the strip through m_strip, so the reference stays valid for the strip's
    // whole life.
    explicit Strip(vekDlgFileTouchScreen& owner) : vekDlgBase(nullptr, TEMPLATE_ID, 0, 0), m_owner(owner) {}
    // The window is built once; a further call finds it created and only reports true.
    bool Make() { return IsCreated() || Build(); }

    vekStringCombo history;
    vekCheckBox multiple;
    platform::Label label;

protected:
    void DoDataExchange() override
    {
        BindControl(IDC_RECENT_LABEL, label);
        BindControl(IDC_HISTORY, history);
        BindControl(IDC_MULTIPLE, multiple);
    }
    bool CreateDialogWindow(const vekDialogResource& resource, platform::Window*) override
    {
        // A plain window: the file dialog takes it in below its controls.
        return platform::Window::Create(platform::DialogClassName, "", 0,
                                        platform::Rect{0, 0, resource.GetWidth(), resource.GetHeight()}, nullptr);
    }
    // Keys go on to the file dialog (Escape cancels it, not the strip).
    bool OnKeyDown(int) override { return false; }
    void OnCommand(int id, int code) override
    {
        // Both the control and its notification code are checked, so other events of the same
        // control do nothing here.
        if (id == IDC_HISTORY && code == platform::ComboBox::ComboSelChange)
            m_owner.OnHistorySelected();
        else if (id == IDC_MULTIPLE && code == platform::Button::ButtonClicked)
            m_owner.OnAllowMultipleFiles();
    }

private:
    vekDlgFileTouchScreen& m_owner;
};

namespace {

void RegisterStripTemplate()
{
    auto r = &vekDialogResource::FromDialogUnits;
    vekDialogResource strip = vekDialogResource::InDialogUnits(vekString(), 440, 34);
    // The units are dialog units: the list runs from 84 to 415 of the 440 across, and the switch
    // ends at 30 of the 34 down. The switch starts disabled, and DoModal enables it when the flags
    // allow several files.
    strip.AddControl("STATIC", vekString("Recent Files:"), vekDlgFileTouchScreen::IDC_RECENT_LABEL, r(13, 3, 51, 8))
        .AddControl("COMBOBOX", vekString(), vekDlgFileTouchScreen::IDC_HISTORY, r(84, 2, 331, 14),
                    platform::ComboBox::ComboDropDownList)
        .AddControl("BUTTON", vekString("Allow Multiple Files"), vekDlgFileTouchScreen::IDC_MULTIPLE, r(84, 18, 98, 12),
                    platform::Button::ButtonAutoCheckBox | platform::StyleDisabled);
    vekDialogResource::Register(vekDlgFileTouchScreen::TEMPLATE_ID, strip);
}

} // namespace

vekDlgFileTouchScreen::vekDlgFileTouchScreen(int mode, const vekString& title, const vekString& defaultExtension,
                                             const vekString& initialPath, const vekString& filter, int flags)
    : vekDlgFileBase(mode, title, defaultExtension, initialPath, filter, flags, 0), m_mode(mode)
{
    // The template has to be registered before the strip is made, as the strip is built from it;
    // later dialogs find it already there.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterStripTemplate();
    m_strip = std::make_unique<Strip>(*this);
    m_strip->Make();
    // This flag is set before Initialise runs, which merges GetFlags() into its own flags and so
    // keeps it.
    SetFlags(GetFlags() | FLAG_ENABLE_TEMPLATE);
    // No file is deleted (Delete) or renamed (F2) from the keyboard while the dialog runs.
    GetDialog().SetBlockedKeys({platform::KeyDelete, platform::KeyF2});
    Initialise(mode, title, defaultExtension, initialPath, filter, flags);
}

// The destructor is defined here because unique_ptr needs the complete Strip type to delete it,
// and the header only declares that class.
vekDlgFileTouchScreen::~vekDlgFileTouchScreen() = default;

vekStringCombo& vekDlgFileTouchScreen::GetHistory()
{
    return m_strip->history;
}

vekCheckBox& vekDlgFileTouchScreen::GetMultipleSwitch()
{
    return m_strip->multiple;
}

void vekDlgFileTouchScreen::Initialise(int mode, const vekString&, const vekString& defaultExtension,
                                       const vekString& initialPath, const vekString& filter, int flags)
{
    m_mode = mode;
    m_defaultExtension = defaultExtension;
    m_filter = filter;
    // Bits are only added: whatever GetFlags() already holds stays set, whatever the new mode.
    flags |= GetFlags() | vekDlgFile::FLAG_EXPLORER | vekDlgFile::FLAG_ENABLE_SIZING;
    if (mode == vekDlgFile::MODE_SAVE)
        flags |= vekDlgFile::FLAG_OVERWRITE_PROMPT | vekDlgFile::FLAG_HIDE_READ_ONLY;
    SetFlags(flags);
    EnsureBuffer(vekDlgFile::BUFFER_SIZE);
    vekString folder;
    // Cleared first, so a path without a folder part leaves it empty and SetStartFolder below is
    // not called.
    m_initialFolder.Clear();
    if (vekDlgFile::SplitInitialPath(initialPath, folder, m_shownName))
        m_initialFolder = folder;
    GetDialog().Setup(mode == vekDlgFile::MODE_OPEN, ToStd(GetTitle()), ToStd(m_defaultExtension), ToStd(m_shownName),
                      ToStd(m_filter));
    if (!m_initialFolder.IsEmpty())
        SetStartFolder(m_initialFolder);
}

int vekDlgFileTouchScreen::DoModal()
{
    LoadHistory();
    platform::FontDescription description;
    BuildLogFont(description, 18, true);
    // m_largeFont is declared before m_strip, so the strip and its controls are destroyed before
    // the font they were given.
    m_largeFont.CreateIndirect(description);
    platform::FileDialog& dialog = GetDialog();
    dialog.SetFont(m_largeFont.GetFont());
    m_strip->history.SetFont(m_largeFont.GetFont());
    m_strip->multiple.SetFont(m_largeFont.GetFont());
    m_strip->label.SetFont(m_largeFont.GetFont());
    // The caller's flag decides whether the switch can be used at all; when it can, it starts
    // ticked.
    const bool multiple = (GetFlags() & FLAG_MULTIPLE_SELECTION) != 0;
    m_strip->multiple.platform::Window::Enable(multiple);
    m_strip->multiple.SetChecked(multiple);
    // In save mode a touch of the name field opens the keyboard and the switch is hidden. The
    // other branch clears the callback, as Initialise may have changed the mode since an earlier
    // run.
    if (m_mode == vekDlgFile::MODE_SAVE) {
        dialog.SetNameFieldTouched([this] { TypeFileName(); });
        m_strip->multiple.platform::Window::Show(false);
    } else {
        dialog.SetNameFieldTouched(nullptr);
    }
    dialog.SetNewFolderMade([this] { NameNewFolder(); });
    // The strip is only lent to the dialog: m_strip still owns it, and the extension is taken off
    // again after the run, whatever the answer.
    dialog.SetExtension(m_strip.get());
    int answer = IDCANCEL;
    {
        vekDlgPlacementHook placement;
        answer = vekDlgFileBase::DoModal();
    }
    dialog.SetExtension(nullptr);
    if (answer == IDOK) {
        // What was chosen goes to the top of the history, in the order chosen (the last on top).
        for (const std::string& path : dialog.GetChosenFiles())
            AddToHistory(vekString(path.c_str()));
        // AddToHistory left the first entry selected, so SaveHistory's own move of the selected
        // entry to the top keeps this order.
        SaveHistory();
    }
    return answer;
}

void vekDlgFileTouchScreen::LoadHistory()
{
    vekStringCombo& history = m_strip->history;
    // Without the reset a second run would add the stored paths to those already in the list.
    history.ResetContent();
    vekConfig config(vekConfig::GetDefaultFile().GetString(), SECTION);
    for (int i = 0; i < HISTORY_READ; ++i) {
        vekString key;
        key.Format("Path%d", i);
        vekString path;
        config.ReadStringInto(key.GetString(), path, "");
        // The first gap ends the list: with "Path0", "Path1" and "Path3" stored, two entries are
        // loaded.
        if (path.IsEmpty())
            break;
        history.platform::ComboBox::AddString(ToStd(path));
    }
    if (history.platform::ComboBox::GetCount() > 0)
        history.SetCurSel(0);
}

void vekDlgFileTouchScreen::AddToHistory(const vekString& text)
{
    vekStringCombo& history = m_strip->history;
    history.InsertString(0, ToStd(text));
    // The new entry goes in first, then equal ones are removed from the bottom up, so a deletion
    // does not shift the entries still to be checked. Index 0 is left out to keep the new one.
    // Adding "B" to a, b, c gives B, a, b, c and then B, a, c.
    for (int i = history.platform::ComboBox::GetCount() - 1; i > 0; --i) {
        if (vekString(history.GetItemText(i).c_str()) == text)
            history.DeleteString(i);
    }
    history.SetCurSel(0);
}

void vekDlgFileTouchScreen::SaveHistory()
{
    vekStringCombo& history = m_strip->history;
    const int selected = history.GetCurSel();
    // With nothing selected the order stays as it is.
    if (selected >= 0)
        AddToHistory(vekString(history.GetItemText(selected).c_str()));
    vekConfig config(vekConfig::GetDefaultFile().GetString(), SECTION, vekCONFIG_WRITE);
    // With 20 paths loaded and 3 new ones chosen the list has 23 entries; the first 21 are
    // written, and the next load takes 20 of them.
    const int count = std::min(history.platform::ComboBox::GetCount(), HISTORY_WRITTEN);
    for (int i = 0; i < count; ++i) {
        vekString key;
        key.Format("Path%d", i);
        config.WriteString(key.GetString(), history.GetItemText(i).c_str());
    }
}

void vekDlgFileTouchScreen::OnHistorySelected()
{
    vekStringCombo& history = m_strip->history;
    const int selected = history.GetCurSel();
    const std::string text = selected >= 0 ? history.GetItemText(selected) : std::string();
    if (text.empty())
        return;
    platform::FileDialog& dialog = GetDialog();
    // The path has to be selected before Accept, which acts on the selection, so one touch in the
    // list does the work of choosing and confirming.
    dialog.SelectFiles({text});
    dialog.Accept();
}

void vekDlgFileTouchScreen::OnAllowMultipleFiles()
{
    const bool multiple = m_strip->multiple.IsChecked();
    // The flag is what DoModal reads at its next run; the call below changes the dialog that is
    // open now.
    SetFlags(multiple ? GetFlags() | FLAG_MULTIPLE_SELECTION : GetFlags() & ~FLAG_MULTIPLE_SELECTION);
    GetDialog().SetMultipleSelection(multiple);
}

bool vekDlgFileTouchScreen::RunKeyboard(vekString& text)
{
    vekDlgKeyboard keyboard(nullptr, nullptr);
    keyboard.DoModal();
    // The last key decides, not DoModal's answer. Closed in another way, the keyboard's text is
    // dropped and the caller's string is left untouched.
    if (!keyboard.GetKeyState().lastKey.CompareWithCase("Enter"))
        return false;
    text = keyboard.GetKeyState().acceptedText;
    return true;
}

void vekDlgFileTouchScreen::TypeFileName()
{
    vekString name;
    // The name is only put in; without an Accept here the user still has to confirm the save.
    if (RunKeyboard(name))
        GetDialog().SelectFiles({ToStd(name)});
}

void vekDlgFileTouchScreen::NameNewFolder()
{
    vekString name;
    // This relies on the new folder being the dialog's selected entry. If the keyboard is closed
    // without "Enter" or the rename fails, the folder keeps the name it was made with.
    if (RunKeyboard(name))
        RenameSelectedItem(name);
}

bool vekDlgFileTouchScreen::RenameSelectedItem(const vekString& name)
{
    const std::string selected = GetDialog().GetSelectedName();
    if (selected.empty() || name.IsEmpty())
        return false;
    // Both paths are built on the shown folder: in "D:\data", renaming "old" to "new" turns
    // "D:\data\old" into "D:\data\new".
    const std::string folder = GetDialog().GetShownFolder() + GetPathSeparator();
    return RenameFile((folder + selected).c_str(), (folder + ToStd(name)).c_str());
}
