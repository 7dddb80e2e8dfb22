#include "vekDlgMasterData.h"

#include "vekCallbackInfo.h"
#include "vekComparator.h"
#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekDlgFile.h"
#include "vekFileUtils.h"
#include "vekListHeading.h"
#include "vekListHeadingCO.h"
#include "vekMessageBox.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUtils.h"

#include "plEditControl.h"
#include "plFileSystem.h"
#include "plListView.h"

namespace {

constexpr const char* SECTION_MASTER_DATA = "MasterData";
constexpr const char* SECTION_MASTER_NAMES = "MasterNames";
constexpr const char* FILTER = "Master Data File (*.mst) | *.mst||";
// The file dialog's option that the chosen file must exist.
constexpr int FLAG_FILE_MUST_EXIST = 0x1000;

vekString RecentKey(int index)
{
    vekString key;
    key.Format("master%d", index);
    return key;
}

} // namespace

void vekDlgMasterData::RegisterTemplate()
{
    vekDialogResource dialog(vekString("Master Data"), 460, 390);
    dialog.AddControl("STATIC", vekString(), IDC_PICTURE, platform::Rect{7, 7, 39, 39})
        .AddControl("STATIC", vekString(), IDC_TITLE, platform::Rect{46, 12, 440, 34})
        .AddControl("STATIC", vekString("Existing Master Files"), IDC_LIST_LABEL, platform::Rect{10, 48, 440, 64})
        .AddControl(platform::ListView::ClassName, vekString(), IDC_LIST, platform::Rect{10, 66, 450, 220},
                    platform::ListView::ListReport)
        .AddControl("STATIC", vekString("Selected Master"), IDC_SELECTED_LABEL, platform::Rect{10, 228, 440, 244})
        .AddControl("EDIT", vekString(), IDC_FILE, platform::Rect{10, 246, 400, 268})
        // Why OK stays disabled, in lines as long as the dialog is wide: the longest reason
        // names a file and the name to load it under.
        .AddControl("STATIC", vekString(), IDC_REASON, platform::Rect{10, 272, 450, 336}, platform::Label::LabelWrap)
        .AddControl("BUTTON", vekString("...\tBrowse for a Master File"), IDC_BROWSE,
                    platform::Rect{406, 246, 450, 268})
        .AddControl("BUTTON", vekString("OK"), IDOK, platform::Rect{360, 340, 400, 380},
                    platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("Cancel"), IDCANCEL, platform::Rect{406, 340, 450, 380},
                    platform::Button::ButtonOwnerDraw);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgMasterData::vekDlgMasterData(platform::Window* parent, const vekDlgTemplate& request)
    : vekDlgResizer(parent, TEMPLATE_ID, 2714, 715), m_request(request)
{
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPicture(IDC_PICTURE, m_request.GetBitmap(), IDC_TITLE, m_request.GetTitle());
    vekString folder =
        vekConfig().ReadSectionString(SECTION_MASTER_DATA, "DefaultPath", GetDefaultMasterDirectory().GetString());
    NormalisePath(folder, false);
    // The masters listed and chosen are named whole, as the comparator sees them.
    MakeAbsoluteFromCurrent(folder);
    // A configured folder that does not exist yet is made as the default one is, private to
    // the user, so that browsing starts there and a master chosen there is the comparator's.
    if (!platform::FileSystem::IsFolder(folder.GetString()))
        platform::FileSystem::MakePrivateFolders(folder.GetString());
    m_masterFolder = vekFileName(folder);
}

vekDlgMasterData::~vekDlgMasterData() = default;

void vekDlgMasterData::DoDataExchange()
{
    vekDlgResizer::DoDataExchange();
    BindControl(IDC_LIST, m_list);
    BindControl(IDC_BROWSE, m_browseButton);
    BindControl(IDC_FILE, m_fileField);
    BindControl(IDC_SELECTED_LABEL, m_selectedLabel);
    BindControl(IDC_REASON, m_reasonLabel);
}

bool vekDlgMasterData::OnInitDialog()
{
    vekDlgResizer::OnInitDialog();
    // The list takes the room the dialog gains; the name, its reason and the browse button
    // stay below it.
    AddToLayout(&m_browseButton, LAYOUT_MOVE_DOWN | LAYOUT_MOVE_RIGHT);
    AddToLayout(&m_selectedLabel, LAYOUT_MOVE_DOWN);
    AddToLayout(&m_fileField, LAYOUT_MOVE_DOWN | LAYOUT_STRETCH_RIGHT);
    AddToLayout(&m_reasonLabel, LAYOUT_MOVE_DOWN | LAYOUT_STRETCH_RIGHT);
    AddToLayout(&m_list, LAYOUT_STRETCH_RIGHT | LAYOUT_STRETCH_DOWN);

    vekListHeadingCO headings;
    headings.Add(vekListHeading(vekString("Existing Items"), nullptr, 400));
    m_list.SetHeadings(headings);
    m_list.SetSortEnabled(true);
    m_list.Add(this);

    FillFromFolder();
    GetOkButton().Enable(false);
    if (IsSaveMode()) {
        AddToolTip(&m_browseButton, vekString("Save As"));
    } else {
        if (platform::Window* label = GetControl(IDC_LIST_LABEL))
            label->SetText(Translate("Recent Master Files").GetString());
        FillFromRecent();
    }
    // A name typed as the dialog opens goes into "Selected Master".
    m_fileField.SetFocus();
    return true;
}

bool vekDlgMasterData::HasRow(const vekString& text) const
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (vekString(m_list.GetItemText(row, 0).c_str()) == text)
            return true;
    }
    return false;
}

void vekDlgMasterData::AddFileRow(const vekString& path)
{
    vekStringArray row;
    row.Add(path);
    m_list.AddRow(row);
}

void vekDlgMasterData::FillFromFolder()
{
    // A folder that is not there simply has no masters.
    if (GetPathType(m_masterFolder.GetString()) != vekPATH_FOLDER)
        return;
    vekStringArray names;
    ListDirectory(m_masterFolder.GetString(), names, false, "*.mst");
    for (int i = 0; i < names.GetCount(); ++i)
    {
        const vekFileName path(m_masterFolder.GetString(), names.GetString(i).GetString());
        if (IsLoadable(path))
            AddFileRow(path);
    }
}

void vekDlgMasterData::FillFromRecent()
{
    vekConfig config;
    const int count = config.ReadSectionInt(SECTION_MASTER_NAMES, "Count", 0);
    for (int i = 1; i <= count; ++i) {
        const vekString path(config.ReadSectionString(SECTION_MASTER_NAMES, RecentKey(i).GetString(), ""));
        if (path.IsBlank() || !IsLoadable(path) || GetPathType(path.GetString()) != vekPATH_FILE || HasRow(path))
            continue;
        AddFileRow(path);
    }
}

void vekDlgMasterData::AddToRecent(const vekString& path)
{
    vekConfig config;
    const int count = config.ReadSectionInt(SECTION_MASTER_NAMES, "Count", 0);
    for (int i = 1; i <= count; ++i) {
        if (vekString(config.ReadSectionString(SECTION_MASTER_NAMES, RecentKey(i).GetString(), "")) == path)
            return;
    }
    config.WriteSectionString(SECTION_MASTER_NAMES, RecentKey(count + 1).GetString(), path.GetString());
    config.WriteSectionInt(SECTION_MASTER_NAMES, "Count", count + 1);
}

bool vekDlgMasterData::IsLoadable(const vekString& path)
{
    return vekComparator::HasMasterSuffix(vekFileName(path));
}

vekString vekDlgMasterData::GetLoadRefusal(const vekFileName& named, const vekFileName& file) const
{
    // Named as the command names it: below the master folder.
    const vekString& folder = m_masterFolder.GetFullName();
    if (GetPathType(file.GetFullName().GetString()) == vekPATH_FILE)
        return vekString();
    // A file of the earlier rule is not read under another name than its own, as the
    // comparator refuses it.
    const vekFileName earlier = vekComparator::GetMasterFile(named, true);
    if (!earlier.GetFullName().CompareWithCase(file.GetFullName().GetString()) &&
        GetPathType(earlier.GetFullName().GetString()) == vekPATH_FILE)
        return vekComparator::GetEarlierRuleRefusal(vekComparator::GetNameInFolder(folder, named.GetFullName()));
    vekString text;
    text.Format(Translate("No master file %s").GetString(),
                vekComparator::GetNameInFolder(folder, file.GetFullName()).GetString());
    return text;
}

void vekDlgMasterData::ShowReason(const vekString& reason)
{
    if (platform::Window* label = GetControl(IDC_REASON))
        label->SetText(reason.GetString());
}

void vekDlgMasterData::Choose(const vekString& path)
{
    m_chosenFile = vekFileName(path);
    if (m_fileField.IsCreated())
        m_fileField.SetText(m_chosenFile, false);
    ShowReason(vekString());
    GetOkButton().Enable(true);
}

void vekDlgMasterData::OnNotify(vekCallbackInfo& info)
{
    if (info.GetId() != vekListCtrl::NOTIFY_CLICK && info.GetId() != vekListCtrl::NOTIFY_DOUBLE_CLICK)
        return;
    const auto* event = static_cast<const vekListCtrl::CellEvent*>(info.GetData());
    const int row = event != nullptr ? event->row : m_list.GetFirstSelected();
    if (row < 0 || row >= m_list.GetItemCount())
        return;
    Choose(vekString(m_list.GetItemText(row, 0).c_str()));
}

vekString vekDlgMasterData::GetBrowseStart() const
{
    // With its closing separator the folder is where the file dialog opens, not a name
    // proposed in its parent.
    vekString start = m_masterFolder.GetFullName();
    if (!start.IsEmpty() && start.GetAt(start.Length() - 1) != '/')
        start += "/";
    return start;
}

bool vekDlgMasterData::AskFile(vekString& path)
{
    const bool load = !IsSaveMode();
    // No key prefix: the dialog opens in the master folder, proposing the default master name.
    vekDlgFile dialog(vekString(), m_request.GetText(), load ? vekDlgFile::MODE_OPEN : vekDlgFile::MODE_SAVE,
                      vekString(load ? "Select a Master Data File" : "Save Master Data As"), vekString("mst"),
                      GetBrowseStart(), vekString(FILTER), load ? FLAG_FILE_MUST_EXIST : 0);
    if (dialog.DoModal() != vekDlgFileBase::IDOK || dialog.GetChosenFile().IsEmpty())
        return false;
    path = dialog.GetChosenFile();
    return true;
}

void vekDlgMasterData::OnBrowse()
{
    vekString path;
    if (!AskFile(path))
        return;
    // A master to load must be there.
    if (!IsSaveMode() && GetPathType(path.GetString()) != vekPATH_FILE) {
        vekString text;
        text.Format(Translate("%s does not exist").GetString(), path.GetString());
        ShowMessage(text, vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING);
        return;
    }
    // A master is saved into the file the comparator reads for its name; one to load is read
    // under the name its file shows.
    if (IsSaveMode())
    {
        Choose(vekComparator::GetMasterFile(vekFileName(path)));
        return;
    }
    if (!IsLoadable(path))
    {
        vekString text;
        text.Format(Translate("%s cannot be loaded as a master: a master's file name ends in .mst").GetString(),
                    path.GetString());
        ShowMessage(text, vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING);
        return;
    }
    Choose(path);
    if (!HasRow(m_chosenFile))
        AddFileRow(m_chosenFile);
    AddToRecent(m_chosenFile);
}

void vekDlgMasterData::OnOK()
{
    // The master is named to the comparator in a command, which takes only some characters:
    // a name it cannot carry is refused here, where the operator can choose another. A master
    // of the master folder is named below it, so only the name typed is judged.
    const vekString named = vekComparator::GetNameInFolder(m_masterFolder.GetFullName(), m_chosenFile.GetFullName());
    if (!m_chosenFile.IsEmpty() && !vekComparator::CanCarry(named.GetString()))
    {
        vekString text;
        text.Format(Translate("%s cannot name a master: a master's name (and a folder outside the master folder) "
                              "may hold only letters, digits, blanks and - \" / + ( ) . , _ : ~ \\, and no \")\" "
                              "that ends the name early")
                        .GetString(),
                    m_chosenFile.GetFullName().GetString());
        ShowMessage(text, vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING);
        return;
    }
    if (IsSaveMode() && !m_chosenFile.IsEmpty()
        && (HasRow(m_chosenFile) || GetPathType(m_chosenFile.GetString()) == vekPATH_FILE)) {
        vekString text;
        text.Format(Translate("%s will be overwritten").GetString(), m_chosenFile.GetString());
        // No keeps the dialog open, so the operator can choose another name.
        if (ShowMessage(text, vekMessageBox::MB_YESNO | vekMessageBox::MB_ICONQUESTION | vekMessageBox::MB_DEFBUTTON2)
            != vekMessageBox::IDYES)
            return;
    }
    vekDlgResizer::OnOK();
}

void vekDlgMasterData::OnCancel()
{
    if (IsSaveMode()) {
        vekString name(m_request.GetText());
        name += ".";
        name += SUFFIX;
        m_chosenFile = vekFileName(m_masterFolder.GetString(), name.GetString());
        vekString text;
        text.Format(Translate("No master name set.\r\n Master will be saved to %s").GetString(), m_chosenFile.GetString());
        ShowMessage(text, vekMessageBox::MB_OK | vekMessageBox::MB_ICONINFORMATION);
    }
    vekDlgResizer::OnCancel();
}

void vekDlgMasterData::OnEscape()
{
    // The operator backs out: no master is named, not even a typed one.
    if (IsSaveMode())
        m_chosenFile = vekFileName();
    vekDlgResizer::OnCancel();
}

void vekDlgMasterData::OnFileTyped()
{
    vekString text(m_fileField.GetText());
    text.RemoveTrailingCharSet(" \t");
    text.RemoveLeadingChars(' ');
    if (text.IsEmpty()) {
        m_chosenFile = vekFileName();
        ShowReason(vekString());
        GetOkButton().Enable(false);
        return;
    }
    // A name without a folder is a master of the master folder; its file is the one the
    // comparator reads for it.
    vekFileName named(text);
    if (named.GetPath().IsEmpty())
        named = vekFileName(m_masterFolder.GetString(), text.GetString());
    const vekFileName file = vekComparator::GetMasterFile(named);
    // A master to load must be there under its name; a new one may be any name.
    const vekString refusal = IsSaveMode() ? vekString() : GetLoadRefusal(named, file);
    const bool valid = refusal.IsEmpty();
    m_chosenFile = valid ? file : vekFileName();
    ShowReason(refusal);
    GetOkButton().Enable(valid);
}

void vekDlgMasterData::OnCommand(int id, int code)
{
    if (id == IDC_BROWSE) {
        OnBrowse();
        return;
    }
    if (id == IDC_FILE && code == platform::EditControl::EditChange) {
        OnFileTyped();
        return;
    }
    vekDlgResizer::OnCommand(id, code);
}

int vekDlgMasterData::ShowMessage(const vekString& text, uint32_t type)
{
    return vekMessageBox(text).Show(type, vekString());
}
