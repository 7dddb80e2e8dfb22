#pragma once
// The one message box of the program. Every error, warning and question shown to the user
// goes through it, so one switch mutes them all and the test harness records them instead.

#include "vekString.h"

#include <cstdint>

class vekMessageBox
{
public:
    // Style words and answers, with the values of the original platform.
    enum : uint32_t
    {
        MB_OK = 0x0,
        MB_OKCANCEL = 0x1,
        MB_ABORTRETRYIGNORE = 0x2,
        MB_YESNOCANCEL = 0x3,
        MB_YESNO = 0x4,
        MB_RETRYCANCEL = 0x5,
        MB_ICONERROR = 0x10,
        MB_ICONQUESTION = 0x20,
        MB_ICONWARNING = 0x30,
        MB_ICONINFORMATION = 0x40,
        MB_DEFBUTTON2 = 0x100,
        MB_DEFBUTTON3 = 0x200,
        MB_SYSTEMMODAL = 0x1000,
    };
    enum
    {
        IDOK = 1,
        IDCANCEL = 2,
        IDABORT = 3,
        IDRETRY = 4,
        IDIGNORE = 5,
        IDYES = 6,
        IDNO = 7,
    };

    vekMessageBox() = default;
    // The text is translated, then every written-out "\r\n" (four characters) becomes a real
    // line break, so texts from catalogues and configuration files can carry line breaks.
    explicit vekMessageBox(const vekString& text);
    // Shows a busy cursor of a living wait scope again (a box changes the cursor).
    ~vekMessageBox();

    // Shows the box (system-modal, titled with the application's name) with the text plus the
    // translated appended text and answers the button that closed it. A muted or quiet box,
    // and any box in unit-test mode, shows nothing and answers the default button of the
    // style (OK for OK boxes; for Yes/No boxes the default button, so a question before a
    // destructive step is not answered yes unasked).
    // In unit-test mode "MessageBox(" text ")<br>" is added to the running test's notes.
    int Show(uint32_t type, const vekString& appended);
    int ShowOK() { return Show(MB_OK, vekString()); }
    int ShowOKWithText(const vekString& appended) { return Show(MB_OK, appended); }
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    const vekString& GetText() const { return m_text; }

    // The answer of a box nobody is asked: the style's explicit default button (MB_DEFBUTTON2/3)
    // when it names one, OK for an OK box, else the safe answer that does not go on (Cancel, No,
    // or Abort).
    static int GetUnaskedAnswer(uint32_t type);

private:
    vekString m_text;
    bool m_quiet = false;
};

// The process-wide mute switch of every message box.
void SetMessageBoxesMuted(bool muted);
bool AreMessageBoxesMuted();

// The placement hook the dialog code installs: run before a box opens, so the box opens where
// the last one was left and stays on the work area, and after it has closed (in any way), so
// nothing installed for the box outlives it. Either may be null.
using vekMessageBoxHook = void (*)();
void SetMessageBoxPlacementHook(vekMessageBoxHook beforeShow, vekMessageBoxHook afterShow = nullptr);
