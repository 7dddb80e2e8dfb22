// The in-place edit field: a protected prefix (register 1 of its pattern) that typing cannot
// break, growing with its text within the parent, and taking over an existing edit window
// (typing there is filtered by the editor until it lets go, and either may go first).

#include "vekControlsFixture.h"
#include "vekEditItem.h"
#include "vekUTest.h"

#include "plInput.h"

#include <memory>

using namespace platform;

namespace {

// An edit window with an object of its own, as a dialog makes it; counts the keys it hears.
class OwnEdit : public EditControl
{
public:
    int keysHeard = 0;

protected:
    bool OnKeyUp(int key) override
    {
        ++keysHeard;
        return EditControl::OnKeyUp(key);
    }
};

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
        TestAttach();
        TestAttachLifetimes();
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

    void Same(int check, const char* expected, const vekString& actual, const char* what)
    {
        vekString message;
        message.Format("%s: expected \"%s\", got \"%s\"", what, expected, actual.GetString());
        Assert(check, actual.CompareWithCase(expected), message);
    }

    vekString TextOf(const Window& window) { return vekString(window.GetText().c_str()); }

    void TestAttach()
    {
        OwnEdit field;
        field.Create(StyleChild | StyleVisible, Rect{10, 70, 150, 94}, &m_dialog, 300);
        vekEditItem editor;
        Assert(30, editor.AttachToWindow(&field, vekString("^\\(ID-\\)[0-9]*$"), vekString("ID-12")),
               "the editor did not take over the edit window");
        Same(31, "ID-12", TextOf(field), "the window's text after attaching");
        int start = -1, end = -1;
        field.GetSelection(start, end);
        Assert(32, start == 0 && end == 5 && editor.GetPrefixLength() == 3 && editor.GetAttachedWindow() == &field,
               "the text is not all selected, or the prefix ID- is not protected");

        // Keys typed into the window reach the editor, not the window's own object.
        field.SetFocus();
        field.SetSelection(2, 2);
        Input::PressKey(field, KeyBack);
        Same(33, "ID-12", TextOf(field), "deleting the D of the prefix in the taken-over window");
        field.SetSelection(5, 5);
        Input::TypeText(field, "x3");
        Same(34, "ID-123", TextOf(field), "typing x3 after the number");
        Assert(35, field.keysHeard == 0, "the window's own object heard keys while it was taken over");

        // One taker at a time, and only edit windows.
        vekEditItem second;
        Assert(36, !second.AttachToWindow(&field, vekString(), vekString("b")) && second.GetAttachedWindow() == nullptr,
               "a second editor took over a window that is taken over");
        Assert(37, !second.AttachToWindow(&m_dialog, vekString(), vekString("b")), "an editor took over a window that is no edit");
        Same(38, "ID-123", TextOf(field), "the window's text after the refused attaches");

        // Attaching again lets go first and starts afresh: no earlier prefix or pattern is left.
        Assert(39, editor.AttachToWindow(&field, vekString("^[0-9]*$"), vekString("12")) && editor.GetPrefixLength() == 0,
               "attaching again failed or kept the earlier prefix");
        field.SetSelection(2, 2);
        Input::TypeText(field, "a5");
        Same(40, "125", TextOf(field), "typing a5 under the digits-only pattern");

        // Detached, the window is its own object's again, unfiltered.
        editor.Detach();
        Assert(41, editor.GetAttachedWindow() == nullptr && !editor.IsCreated() && field.IsCreated(),
               "detaching did not give the window back whole");
        field.SetFocus();
        field.SetSelection(3, 3);
        Input::TypeText(field, "b");
        Same(42, "125b", TextOf(field), "typing into the given-back window");
        Assert(43, field.keysHeard > 0, "the window's own object did not hear its keys again");
        editor.Detach();
        field.Destroy();
    }

    void TestAttachLifetimes()
    {
        OwnEdit field;
        field.Create(StyleChild | StyleVisible, Rect{10, 100, 150, 124}, &m_dialog, 301);
        // The editor goes first: the window stays and is its own object's again.
        {
            vekEditItem shortLived;
            shortLived.AttachToWindow(&field, vekString("^[a-z]*$"), vekString("abc"));
        }
        field.SetFocus();
        field.SetSelection(3, 3);
        Input::TypeText(field, "7");
        Same(50, "abc7", TextOf(field), "typing after the editor went");

        // The window goes first: the editor is left without it and may be used again.
        vekEditItem editor;
        {
            auto doomed = std::make_unique<OwnEdit>();
            doomed->Create(StyleChild | StyleVisible, Rect{160, 100, 250, 124}, &m_dialog, 302);
            Assert(51, editor.AttachToWindow(doomed.get(), vekString(), vekString("gone")), "the editor did not take over");
        }
        Assert(52, editor.GetAttachedWindow() == nullptr && !editor.IsCreated(),
               "the editor still holds a window that went");
        editor.Detach();
        Assert(53, editor.AttachToWindow(&field, vekString(), vekString("again")), "the editor could not attach again");
        Same(54, "again", TextOf(field), "the window's text after attaching again");

        // The window's parent goes: the window goes with it and the editor lets go.
        {
            Window panel;
            panel.Create("", "", StyleChild | StyleVisible, Rect{10, 130, 200, 170}, &m_dialog);
            OwnEdit inner;
            inner.Create(StyleChild | StyleVisible, Rect{0, 0, 100, 24}, &panel, 303);
            vekEditItem innerEditor;
            innerEditor.AttachToWindow(&inner, vekString(), vekString("x"));
            panel.Destroy();
            Assert(55, innerEditor.GetAttachedWindow() == nullptr && !inner.IsCreated(),
                   "destroying the parent left the editor holding its window");
        }
    }
};

VEK_REGISTER_UTEST(vekEditItemTest);
