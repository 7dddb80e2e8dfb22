#pragma once
// The modal About box: product, version text, the makers' notice, build facts, the program
// folder, the graphics card as OpenGL names it and the program files loaded into the process
// with their version facts. It saves all of this as an XML file ("vekXMLTree": Product,
// Version, AboutInfo with six Info elements, DLLInformation) and opens the e-mail settings.
// A file that cannot be written is reported (message box and error list) and nothing else
// happens.

#include "vekButton.h"
#include "vekDLLInfoCtrl.h"
#include "vekDlgResizer.h"
#include "vekEdit.h"
#include "vekLabel.h"
#include "vekListCtrl.h"
#include "vekString.h"

class vekDataSaver;

class vekDlgAboutBase : public vekDlgResizer
{
public:
    static constexpr int TEMPLATE_ID = 556;
    static constexpr int IDC_VERSION = 1001;
    static constexpr int IDC_PICTURE = 1002;
    static constexpr int IDC_NOTICE = 1003;
    static constexpr int IDC_CODEBASE = 1004;
    static constexpr int IDC_EXE = 1005;
    static constexpr int IDC_COMPILER = 1006;
    static constexpr int IDC_BUILD_DATE = 1007;
    static constexpr int IDC_SAVE = 1008;
    static constexpr int IDC_GRAPHICS_VENDOR = 1009;
    static constexpr int IDC_MODULES = 1010;
    static constexpr int IDC_GRAPHICS_MODEL = 1011;
    static constexpr int IDC_ADDITIONAL = 1012;
    static constexpr int IDC_EMAIL = 1014;
    static constexpr const char* CODEBASE = "20121113415";
    // What this build is: its compiler and the toolkit it runs on ("g++ 12.2.0, Qt 6.4.2").
    static vekString GetCompilerText();

    vekDlgAboutBase(platform::Window* parent, const vekString& versionText);
    ~vekDlgAboutBase() override;

    static void RegisterTemplate();
    // "Mmm dd yyyy hh:mm:ss", the day padded with a blank: when this build was made.
    static vekString GetBuildDate();
    // The style sheet that presents a saved About file as HTML; the dialog does not apply it.
    static vekString GetStyleSheetName() { return vekString("AboutInfo2Html.xsl"); }

    // Asks for a file and saves the About information beside it with the suffix "xml";
    // false when cancelled or the file could not be written (reported).
    bool SaveAboutInformation();
    // Writes the XML file for the chosen path (its suffix replaced by "xml"); false, reported,
    // when it cannot be written.
    bool SaveAboutInformationTo(const vekString& chosenPath);

    // Called while saving, after AboutInfo and before the module table; true asks for
    // AfterSave once the file is closed. The base writes nothing and answers true.
    virtual bool AddCustomInfo(vekDataSaver& saver);
    // After the file was written and closed. The base does nothing and answers true.
    virtual bool AfterSave(const vekString& fileName);

    const vekString& GetVersionText() const { return m_versionText; }
    vekEdit& GetValueField(int id);
    vekDLLInfoCtrl& GetModuleList() { return m_modules; }
    vekButton& GetEmailButton() { return m_emailButton; }
    vekButton& GetSaveButton() { return m_saveButton; }

protected:
    // The file chosen in the save dialog; false when cancelled. The base shows the save dialog.
    virtual bool AskSaveFileName(const vekString& proposed, vekString& chosen);
    // Opens the e-mail settings dialog modally.
    virtual void ShowEmailSettings();

    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    vekString m_versionText;
    vekLabel m_productPicture;
    vekButton m_saveButton;
    vekEdit m_version;
    vekEdit m_codebase;
    vekEdit m_exe;
    vekEdit m_compiler;
    vekEdit m_buildDate;
    vekEdit m_graphicsVendor;
    vekEdit m_graphicsModel;
    vekDLLInfoCtrl m_modules;
    vekListCtrl m_additional;
    vekButton m_emailButton;
};
