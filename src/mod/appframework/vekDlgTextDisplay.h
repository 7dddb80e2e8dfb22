#pragma once
// A dialog that shows a long text read-only in a fixed-pitch font and can save it to a text
// file, exactly as shown (carriage returns and line feeds included). Fatal script errors are
// shown in it ("Fatal Perl Error").
//
// Offscreen nobody can read it: run modally, it writes its title and text to standard error
// and answers IDOK at once.

#include "vekButton.h"
#include "vekDlgResizer.h"
#include "vekString.h"
#include "vekWnd.h"

#include "plTextView.h"

class vekDlgTextDisplay : public vekDlgResizer
{
public:
    static constexpr int TEMPLATE_ID = 240;
    static constexpr int IDC_TEXT = 1064;
    static constexpr int IDC_SAVE = 2441;

    // The header shows "DLGCOMMAND" ("BRANTELDLGCOMMAND" in edition 6) and the title.
    vekDlgTextDisplay(platform::Window* parent, const vekString& title, const vekString& text);
    ~vekDlgTextDisplay() override;

    // Replaces the text, or appends to it; once the window exists the field shows it whole.
    void SetText(const vekString& text, bool append);
    void AppendText(const vekString& text) { SetText(text, true); }
    // The field's text when the window exists (it is taken back first), else the stored text.
    vekString GetText();
    void SetTouchScreen(bool touchScreen) { m_touchScreen = touchScreen; }
    platform::TextView& GetField() { return m_field; }
    bool IsTouchScreen() const { return m_touchScreen; }

    // Modal, or offscreen the text on standard error and IDOK.
    int DoModal();
    // Asks for a text file and writes the field's text to it; a file that cannot be written is
    // reported ("Failed to save file").
    void OnSave();

    // Shows a text modally under a title and returns when it was closed: the form in which
    // the script runner and others take a text display.
    static void ShowText(const vekString& title, const vekString& text);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // The save dialog: the chosen full path, empty when cancelled.
    virtual vekString AskSaveFile();

private:
    // The text field, laid out with the dialog's size.
    class TextField : public platform::TextView, public vekWnd
    {
    public:
        platform::Window* GetWnd() override { return this; }
        using vekWnd::Enable;
        using vekWnd::Show;
    };

    vekString m_text;
    TextField m_field;
    vekButton m_saveButton;
    bool m_touchScreen = false;

    static void RegisterTemplate();
};
