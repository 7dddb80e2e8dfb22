/*
 * Runs the About dialog and saves its contents to an XML file. The constructor makes sure the
 * template is registered, DoDataExchange ties the members to its controls, and OnInitDialog fills
 * them. VALUE_ROWS drives the template, the binding, the layout and the final caret placement of
 * the value fields, so these steps stay in line. Saving goes from SaveAboutInformation through the
 * file dialog to SaveAboutInformationTo, where derived classes can add sections and act on the
 * written file.
 */
#include "vekDlgAboutBase.h"

#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekDlgEmail.h"
#include "vekDlgFile.h"
#include "vekErrorMGR.h"
#include "vekFileName.h"
#include "vekGraphicsCardInfo.h"
#include "vekMessageBox.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekSplashScreen.h"
#include "vekUtils.h"
#include "vekXMLDataSaver.h"

#include "plDesktop.h"
#include "plEditControl.h"
#include "plListView.h"
#include "plSystemInfo.h"

#include <memory>
#include <string>

namespace {

// The save dialog keeps its folder under this key of the file dialog's section.
const char* const SAVE_FOLDER_KEY = "SaveAbout";

// One label and its read-only field; x and y are in dialog units, and x places only the label.
struct ValueRow
{
    int labelId;
    int valueId;
    const char* label;
    int x;
    int y;
};

// A new row also needs a member and a case in GetValueField; without the case its id would yield
// m_graphicsModel.
const ValueRow VALUE_ROWS[] = {
    {1028, vekDlgAboutBase::IDC_VERSION, "Version", 86, 71},
    {1029, vekDlgAboutBase::IDC_CODEBASE, "Codebase", 86, 87},
    {1030, vekDlgAboutBase::IDC_EXE, "Exe", 86, 103},
    {1031, vekDlgAboutBase::IDC_BUILD_DATE, "Build Date", 86, 119},
    {1032, vekDlgAboutBase::IDC_COMPILER, "Compiler", 86, 135},
    {1033, vekDlgAboutBase::IDC_GRAPHICS_VENDOR, "Graphics card vendor", 85, 150},
    {1034, vekDlgAboutBase::IDC_GRAPHICS_MODEL, "Graphics card model", 85, 166},
};

// The program's folder with a closing separator.
vekString ProgramFolder()
{
    const vekString path = GetProgramPath(0);
    const int slash = path.FindChar('/', true);
    // The length slash + 1 keeps the separator: "/opt/app/prog" gives "/opt/app/". A path without
    // a slash comes back whole.
    return slash < 0 ? path : vekString(path.GetString(), slash + 1);
}

} // namespace

vekString vekDlgAboutBase::GetCompilerText()
{
#if defined(__clang__)
    // Clang defines __GNUC__ too, so its own macro has to be tested first.
    const std::string compiler = std::string("clang ") + __clang_version__;
#elif defined(__GNUC__)
    const std::string compiler = std::string("g++ ") + __VERSION__;
#else
    const std::string compiler = "unknown compiler";
#endif
    return vekString((compiler + ", " + platform::SystemInfo::GetToolkitVersion()).c_str());
}

// Describes the dialog in code, in dialog units that are converted on the way in. The control ids
// used here must match those in DoDataExchange, which looks for the controls by id.
void vekDlgAboutBase::RegisterTemplate()
{
    const auto Units = &vekDialogResource::FromDialogUnits;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("About"), 308, 332);
    dialog.AddControl("STATIC", vekString(), 9002, Units(2, 9, 58, 8))
        .AddControl("STATIC", vekString("xxxxxx"), 1000, Units(170, 26, 122, 16))
        .AddControl("STATIC", vekString("\tClick here for splash"), IDC_PICTURE, Units(5, 70, 75, 66))
        .AddControl("STATIC", vekString("xxxxxxxxxxxxxxxx"), IDC_NOTICE, Units(84, 36, 220, 30))
        .AddControl("BUTTON", vekString("Close"), IDOK, Units(182, 313, 52, 14), platform::Button::ButtonOwnerDraw);
    for (const ValueRow& row : VALUE_ROWS) {
        // Label and field share row.y; the field always starts at 178, whatever the label's x.
        dialog.AddControl("STATIC", vekString(row.label), row.labelId, Units(row.x, row.y, 87, 14))
            .AddControl("EDIT", vekString(), row.valueId, Units(178, row.y, 126, 14), platform::EditControl::EditReadOnly);
    }
    dialog.AddControl("BUTTON", vekString("Save\tSave these values"), IDC_SAVE, Units(2, 313, 22, 14),
                      platform::Button::ButtonOwnerDraw)
        .AddControl("SysListView32", vekString("List1"), IDC_MODULES, Units(6, 190, 298, 54))
        .AddControl("SysListView32", vekString("Additional information"), IDC_ADDITIONAL, Units(6, 252, 298, 54))
        .AddControl("BUTTON", vekString("Mail\tConfigure Email Settings"), IDC_EMAIL, Units(27, 313, 22, 14),
                    platform::Button::ButtonOwnerDraw);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgAboutBase::vekDlgAboutBase(platform::Window* parent, const vekString& versionText)
    : vekDlgResizer(parent, TEMPLATE_ID, 119, 0), m_versionText(versionText), m_saveButton(2756), m_emailButton(214)
{
    // The first dialog made registers the template; later ones find it there.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    // The translated text is not used as a format: only its "%s" is replaced.
    vekString title = Translate("About %s");
    title.Replace("%s", vekOemInfo::GetProductName().GetString(), true);
    SetTitleAndPicture(9002, vekString("VEKLOGOW60"), 1000, title);
}

vekDlgAboutBase::~vekDlgAboutBase() = default;

// Both macros are fixed when this source file is compiled, so rebuilding other files alone does
// not move the date.
vekString vekDlgAboutBase::GetBuildDate()
{
    vekString date(__DATE__);
    date += " ";
    date += __TIME__;
    return date;
}

void vekDlgAboutBase::DoDataExchange()
{
    vekDlgResizer::DoDataExchange();
    BindControl(IDC_PICTURE, m_productPicture);
    BindControl(IDC_SAVE, m_saveButton);
    for (const ValueRow& row : VALUE_ROWS)
        BindControl(row.valueId, GetValueField(row.valueId));
    BindControl(IDC_MODULES, m_modules);
    BindControl(IDC_ADDITIONAL, m_additional);
    BindControl(IDC_EMAIL, m_emailButton);
}

// Maps a control id to its member, so that loops over VALUE_ROWS can reach the fields. An unknown
// id is not reported but gives the graphics model field.
vekEdit& vekDlgAboutBase::GetValueField(int id)
{
    switch (id) {
    case IDC_VERSION:
        return m_version;
    case IDC_CODEBASE:
        return m_codebase;
    case IDC_EXE:
        return m_exe;
    case IDC_COMPILER:
        return m_compiler;
    case IDC_BUILD_DATE:
        return m_buildDate;
    case IDC_GRAPHICS_VENDOR:
        return m_graphicsVendor;
    default:
        return m_graphicsModel;
    }
}

bool vekDlgAboutBase::OnInitDialog()
{
    vekDlgResizer::OnInitDialog();
    AddToLayout(&m_saveButton, LAYOUT_MOVE_DOWN);
    AddToLayout(&m_emailButton, LAYOUT_MOVE_DOWN);
    for (const ValueRow& row : VALUE_ROWS)
        AddToLayout(&GetValueField(row.valueId), LAYOUT_STRETCH_RIGHT);
    AddToLayout(&m_modules, LAYOUT_STRETCH_RIGHT | LAYOUT_STRETCH_DOWN);

    const vekString buildDate = GetBuildDate();
    // __DATE__ has a fixed width and pads the day with a space, so in "Mar  5 2024 10:20:30" the
    // year is the four characters from offset 7.
    const vekString year(buildDate.GetString() + 7, 4);
    vekString notice;
    notice.Format("Copyright (c) %s the makers of %s.\nAll rights reserved.", year.GetString(),
                  vekOemInfo::GetProductName().GetString());
    if (platform::Window* noticeControl = GetControl(IDC_NOTICE))
        noticeControl->SetText(notice.GetString());
    // The edition's product picture; without one the control keeps its text.
    m_productPicture.SetBitmapName(vekOemInfo::GetProductName(),
                                   platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace));
    m_exe.SetText(ProgramFolder(), false);
    m_version.SetText(m_versionText, false);
    m_codebase.SetText(vekString(CODEBASE), false);
    m_buildDate.SetText(buildDate, false);
    m_compiler.SetText(GetCompilerText(), false);

    // Fill has to come before FitLeadingColumns, because it sets the headings whose widths are
    // then adjusted.
    m_modules.Fill();
    platform::Rect list = m_modules.GetRect();
    // The list grows over the place of the additional list, which is hidden below. In template
    // units it runs from 190 to 190 + 2 * 54 = 298, still above the buttons at 313.
    list.bottom = list.top + 2 * list.Height();
    m_modules.SetRect(list);
    // The file's version and size beside its path show whole.
    m_modules.FitLeadingColumns(3);

    vekString vendor;
    vekString model;
    GetGraphicsCardInfo(vendor, model);
    m_graphicsVendor.SetText(vendor, false);
    m_graphicsModel.SetText(model, false);
    // The values are read from their beginning (a long path or card name is cut at its end).
    for (const ValueRow& row : VALUE_ROWS)
        GetValueField(row.valueId).SetSelection(0, 0);
    // The qualified name selects the window's own Show and calls it without virtual dispatch.
    m_additional.platform::Window::Show(false);
    vekConfig config;
    // The mail button is shown unless the EMAIL section's SHOW entry turns it off.
    m_emailButton.platform::Window::Show(config.ReadSectionBool("EMAIL", "SHOW", true));
    return true;
}

void vekDlgAboutBase::OnCommand(int id, int code)
{
    switch (id) {
    case IDC_PICTURE:
        ShowSplashAtStartup(GetParent(), m_versionText, 7000);
        break;
    case IDC_SAVE:
        SaveAboutInformation();
        break;
    case IDC_EMAIL:
        ShowEmailSettings();
        break;
    // Ids without a case here, the Close button's among them, are left to the base dialog.
    default:
        vekDlgResizer::OnCommand(id, code);
        break;
    }
}

void vekDlgAboutBase::ShowEmailSettings()
{
    vekDlgEmail dialog(this);
    dialog.DoModal();
}

// A cancelled dialog leaves chosen unchanged. An empty name counts as a refusal too, so true means
// there is a path to save to.
bool vekDlgAboutBase::AskSaveFileName(const vekString& proposed, vekString& chosen)
{
    vekDlgFile dialog(vekString(SAVE_FOLDER_KEY), proposed, vekDlgFile::MODE_SAVE, vekString("Save About Information"),
                      vekString("html"), vekString(), vekString("Html files (*.html) |*.html|All files (*.*)|*.*||"), 0);
    if (dialog.DoModal() != vekDlgFileBase::IDOK)
        return false;
    chosen = dialog.GetChosenFile().GetFullName();
    return !chosen.IsEmpty();
}

bool vekDlgAboutBase::SaveAboutInformation()
{
    vekString proposed = Translate("About_");
    proposed += vekOemInfo::GetProductName();
    proposed += m_versionText;
    vekString chosen;
    if (!AskSaveFileName(proposed, chosen))
        return false;
    return SaveAboutInformationTo(chosen);
}

// Writes the XML file beside the chosen name: "/tmp/about.html" leads to "/tmp/about.xml". It
// reports success when the saver shows no error, whatever the two hooks answer.
bool vekDlgAboutBase::SaveAboutInformationTo(const vekString& chosenPath)
{
    vekFileName target(chosenPath);
    target.SetSuffix("xml");
    const vekString xmlPath = target.GetFullName();
    // These two flags carry the outcome out of the block below, since the saver is gone by the
    // time they are tested.
    bool custom = false;
    bool failed = false;
    {
        // The block limits the saver's life, so it is destroyed before AfterSave gets the path.
        auto saver = std::make_unique<vekXMLDataSaver>(xmlPath.GetString(), "vekXMLTree");
        if (!saver->HasError()) {
            saver->WriteString("Product", vekOemInfo::GetProductName());
            // Before the dialog's window exists the field has no control to read, so the
            // constructor's text is used.
            saver->WriteString("Version", m_version.IsCreated() ? m_version.GetText() : m_versionText);
            const vekString rows[6][2] = {
                {Translate("VEKProduct"), vekOemInfo::GetProgramTypeName()},
                {Translate("CodeBase"), vekString(CODEBASE)},
                {Translate("This File"), chosenPath},
                {Translate("Exe"), ProgramFolder()},
                {Translate("Build Date"), GetBuildDate()},
                {Translate("Compiler"), GetCompilerText()},
            };
            saver->BeginSection("AboutInfo");
            for (const auto& row : rows) {
                saver->BeginSection("Info");
                saver->WriteString("Label", row[0]);
                saver->WriteString("Value", row[1]);
                saver->EndSection();
            }
            saver->EndSection();
            // Custom sections come after "AboutInfo" and before the module list; a reader that
            // relies on order depends on this.
            custom = AddCustomInfo(*saver);
            m_modules.WriteXml(*saver);
        }
        // Asked after the last write, so the test covers a failed opening as well as an error
        // during writing.
        failed = saver->HasError();
        if (failed) {
            vekString message;
            // The reference points into the saver's error, so the message has to be put together
            // while the saver is alive.
            const vekString& reason = saver->GetError().GetHint();
            message.Format("The About information could not be saved to %s: %s", xmlPath.GetString(),
                           reason.IsEmpty() ? "the file cannot be written" : reason.GetString());
            vekErrorMGR::Add(message.GetString());
            vekMessageBox(message).ShowOK();
        }
    }
    if (failed)
        return false;
    // A false answer from AddCustomInfo only skips AfterSave; the save still counts as done.
    if (custom)
        AfterSave(xmlPath);
    return true;
}

// Derived classes write their own sections here, with the saver open and no section begun. The
// base adds nothing, and its true lets AfterSave run.
bool vekDlgAboutBase::AddCustomInfo(vekDataSaver& /*saver*/)
{
    return true;
}

// Derived classes can process the finished file here. They receive the path of the XML file, not
// the name chosen in the dialog.
bool vekDlgAboutBase::AfterSave(const vekString& /*fileName*/)
{
    return true;
}
