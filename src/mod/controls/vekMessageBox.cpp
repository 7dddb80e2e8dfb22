/*
 * Translates a message and either shows it or answers for the user when boxes are muted, quiet or
 * under unit test. The mute flag and the placement hooks are shared by the whole process. Show
 * tests for silence first, then for test mode, and only then runs the hooks around the platform's
 * box.
 */
#include "vekMessageBox.h"

#include "plMessageBox.h"
#include "vekOemInfo.h"
#include "vekUTest.h"
#include "vekUTestRegister.h"
#include "vekUtils.h"
#include "vekWaitCursor.h"

#include <atomic>

namespace {

std::atomic<bool> s_muted{false};
std::atomic<vekMessageBoxHook> s_beforeShow{nullptr};
std::atomic<vekMessageBoxHook> s_afterShow{nullptr};

// Runs the after-hook when the box has closed, also when showing it ended by an exception.
struct AfterShow
{
    vekMessageBoxHook hook;
    ~AfterShow()
    {
        if (hook != nullptr)
            hook();
    }
};

} // namespace

void SetMessageBoxesMuted(bool muted)
{
    s_muted = muted;
}

bool AreMessageBoxesMuted()
{
    return s_muted;
}

void SetMessageBoxPlacementHook(vekMessageBoxHook beforeShow, vekMessageBoxHook afterShow)
{
    s_beforeShow = beforeShow;
    s_afterShow = afterShow;
}

vekMessageBox::vekMessageBox(const vekString& text)
    : m_text(Translate(text.GetString()))
{
    // Done after translation, so the lookup sees the text as written and line breaks in the
    // translated text are converted too.
    m_text.Replace("\\r\\n", "\r\n");
}

vekMessageBox::~vekMessageBox()
{
    vekWaitCursor::RestoreWaitCursors();
}

int vekMessageBox::GetUnaskedAnswer(uint32_t type)
{
    if ((type & (MB_DEFBUTTON2 | MB_DEFBUTTON3)) != 0)
        return platform::MessageBox::GetDefaultAnswer(type);
    // The low four bits hold the button set: MB_YESNO with MB_ICONWARNING is 0x34, which leaves 4
    // and answers IDNO.
    switch (type & 0xF)
    {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
    }
}

int vekMessageBox::Show(uint32_t type, const vekString& appended)
{
    // This comes before the test-mode branch, so a muted or quiet box leaves no note.
    if (s_muted || m_quiet)
        return GetUnaskedAnswer(type);
    const vekString appendedText = appended.IsEmpty() ? vekString() : Translate(appended.GetString());
    if (IsUnitTestMode())
    {
        if (vekUTest* test = GetCurrentTest())
        {
            vekString note("MessageBox(");
            note += m_text;
            note += appendedText;
            note += ")<br>";
            test->AddNote(note.GetString());
        }
        return GetUnaskedAnswer(type);
    }
    AfterShow after{nullptr};
    if (vekMessageBoxHook place = s_beforeShow.load()) {
        // Set before place runs, so the after-hook follows even if place throws; without a
        // before-hook it is not run at all.
        after.hook = s_afterShow.load();
        place();
    }
    vekString text(m_text);
    text += appendedText;
    // Titled with the program's own name, not its file's.
    const vekString title = vekOemInfo::GetApplicationName();
    return platform::MessageBox::Show(std::string(text.GetString(), text.Length()),
                                      std::string(title.GetString(), title.Length()), type | MB_SYSTEMMODAL);
}
