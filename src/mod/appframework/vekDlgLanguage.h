#pragma once
// Picks the user-interface language from the language folders that are installed (one
// sub-folder of the languages folder per language), shows and sets the language's help file,
// and changes the font the toolkit's dialogs use. The chosen language is kept exactly as its
// folder is named.

#include "vekButton.h"
#include "vekDlgBase.h"
#include "vekEdit.h"
#include "vekLabel.h"
#include "vekListBox.h"
#include "vekString.h"

class vekConfig;

class vekDlgLanguage : public vekDlgBase
{
public:
    static constexpr int TEMPLATE_ID = 554;
    static constexpr int IDC_LANGUAGES = 1191;
    static constexpr int IDC_HELP_FILE = 1001;
    static constexpr int IDC_FONT = 3;
    static constexpr int IDC_PICTURE = 4;
    static constexpr int IDC_HELP_GROUP = 1224;

    vekDlgLanguage(platform::Window* parent, const vekString& languagesFolder, const vekString& language);

    // The current language on entry, the chosen one after Accept.
    const vekString& GetLanguage() const { return m_language; }
    vekListBox& GetList() { return m_list; }
    vekEdit& GetHelpField() { return m_helpField; }
    vekButton& GetFontButton() { return m_fontButton; }

    // What the frame does with an accepted language: loads it, lets every open dialog
    // translate its texts again and stores it under key LANGUAGE of section DESKTOP.
    static void ApplyLanguage(const vekString& language, vekConfig* config);
    static void RegisterTemplate();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id, int code) override;

private:
    vekString m_folder;
    vekString m_language;
    vekListBox m_list;
    vekEdit m_helpField;
    vekButton m_fontButton;
    vekButton m_pictureButton;
    vekLabel m_helpGroup;

    vekString GetSelectedLanguage() const;
    void ShowHelpPath(const vekString& language);
    void OnSelectionChanged();
    void OnFontButton();
    static void OnHelpField(vekCallbackInfo* info);
};
