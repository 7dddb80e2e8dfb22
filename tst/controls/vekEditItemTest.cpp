// The in-place edit field: a protected prefix (register 1 of its pattern) that typing cannot
// break, and growing with its text within the parent.

#include "vekControlsFixture.h"
#include "vekEditItem.h"
#include "vekUTest.h"

#include "plInput.h"

using namespace platform;

namespace {

// An edit item made directly on a parent, as the tree view's label editor uses it.
class TestEditItem : public vekEditItem
{
public:
    bool Make(Window& parent, const Rect& rect, const vekString& pattern, const vekString& text)
    {
        if (!vekEdit::Create(StyleChild | StyleVisible, rect, &parent, 0x1234))
            return false;
        SetItemText(pattern, text);
        Start(GetLastValidText());
        return true;
    }
};

} // namespace

class vekEditItemTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(300, 100), "the dialog was not created"))
            return false;
        TestPrefix();
        TestAutoGrow();
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;

    void TestPrefix()
    {
        TestEditItem edit;
        Assert(10, edit.Make(m_dialog, Rect{10, 10, 150, 34}, vekString("^\\(ID-\\)[0-9]*$"), vekString("ID-12")),
               "the edit item was not made");
        Assert(11, edit.GetPrefixLength() == 3, "the protected prefix is not ID-");
        // Deleting the "D" (caret after it, Backspace) is refused.
        edit.SetSelection(2, 2);
        Input::PressKey(edit, KeyBack);
        int start = 0, end = 0;
        edit.GetSelection(start, end);
        vekString message;
        message.Format("deleting the D left \"%s\" with the caret at %d", edit.GetText().GetString(), start);
        Assert(12, edit.GetText().CompareWithCase("ID-12") && start == 2 && end == 2, message);
        // Deleting "12" is accepted.
        edit.SetSelection(3, 5);
        Input::PressKey(edit, KeyBack);
        Assert(13, edit.GetText().CompareWithCase("ID-"), ("deleting 12 left \"" + std::string(edit.GetText().GetString()) + "\"").c_str());
        // Typing 7 over the whole selected text keeps the prefix.
        edit.SelectAll();
        Input::TypeText(edit, "7");
        Assert(14, edit.GetText().CompareWithCase("ID-7"), ("typing over all gave \"" + std::string(edit.GetText().GetString()) + "\"").c_str());
        // A letter after the prefix does not fit the pattern.
        edit.SetSelection(4, 4);
        Input::TypeText(edit, "x");
        Assert(15, edit.GetText().CompareWithCase("ID-7"), "a letter was taken into the number part");
        // Leaving the field keeps the whole text (the pattern fits the text, not each character).
        TestEditItem other;
        other.Make(m_dialog, Rect{160, 10, 250, 34}, vekString(), vekString("other"));
        Assert(16, edit.GetText().CompareWithCase("ID-7"),
               ("leaving the field changed its text to \"" + std::string(edit.GetText().GetString()) + "\"").c_str());
    }

    void TestAutoGrow()
    {
        TestEditItem edit;
        edit.Make(m_dialog, Rect{10, 40, 60, 64}, vekString(), vekString("a"));
        const int start = edit.GetRect().Width();
        edit.SetText(vekString("a text far too long for the field as it was made"), false);
        edit.AutoGrow();
        Assert(20, edit.GetRect().Width() > start, "the editor did not grow with its text");
        Assert(21, edit.GetRect().right <= m_dialog.GetClientRect().right, "the editor grew beyond its parent");
        edit.SetText(vekString("a"), false);
        edit.AutoGrow();
        Assert(22, edit.GetRect().Width() >= start, "the editor became narrower than it started");
    }
};

VEK_REGISTER_UTEST(vekEditItemTest);
