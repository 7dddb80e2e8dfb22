// The string combo driven as a user drives it: entries that differ only in case, selection by
// text, the string-list interface, a typed text added when the focus leaves, Enter with and
// without an Enter callback, Escape, and the change callbacks 4, 9 and 16.

#include "vekControlsFixture.h"
#include "vekEdit.h"
#include "vekStringArray.h"
#include "vekStringCombo.h"
#include "vekUTest.h"

#include "plInput.h"

using namespace platform;

// Puts string combos into one dialog and checks them from three sides: the entries and selection
// they hold, the notifications their callbacks record in a log, and what reaches the parent
// dialog. Run opens the dialog, then calls one method per subject; each makes its own combo, so
// entries and callbacks do not carry over. Keys, typing and focus changes go through the
// platform's input functions, and the message queue is emptied where an effect may arrive later.
// Exact texts are compared with CompareWithCase, because the combo's own search ignores case.
class vekStringComboTest : public vekUTest
{
public:
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(), "the dialog was not created"))
            return false;
        TestEntries();
        TestTypedText();
        TestEnter();
        TestEscape();
        TestChoosing();
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;

    // The default kind has an edit line to type into; TestChoosing passes the kind that just
    // offers its list. The width of 190 matters to the check on the dropped width.
    bool MakeCombo(vekStringCombo& combo, int id, uint32_t kind = ComboBox::ComboDropDown)
    {
        return combo.Create(kind | StyleChild | StyleVisible | StyleTabStop, Rect{10, 10, 200, 34}, &m_dialog, id);
    }

    void TestEntries()
    {
        vekStringCombo combo;
        Assert(10, MakeCombo(combo, 200), "the combo was not created");
        Assert(11, combo.Add(vekString("Alpha")), "the first Alpha was not added");
        Assert(12, !combo.Add(vekString("ALPHA")), "ALPHA was added beside Alpha");
        // The comparison with case shows that the refused ALPHA did not overwrite the spelling of
        // the first entry.
        Assert(13, combo.GetCount() == 1 && combo.GetString(0).CompareWithCase("Alpha"), "Alpha is not the one entry");
        combo.Add(vekString("Beta"));
        combo.Add(vekString(""));
        Assert(14, combo.IndexOf(vekString("beta")) == 1 && combo.IndexOf(vekString("Gamma")) == -1,
               "IndexOf does not find entries ignoring case, or finds one that is absent");

        combo.Select(vekString("beta"), false);
        // -2 is neither an index nor the -1 for no selection, so the check also proves that
        // GetSelected writes the index.
        int index = -2;
        Assert(15, combo.GetSelected(&index).CompareWithCase("Beta") && index == 1, "Select by text did not select Beta");
        // An empty text has two meanings. With true it clears the selection, although an empty
        // entry exists; with false it is looked up like another text and finds that entry at index
        // 2, where it was added.
        combo.Select(vekString(""), true);
        combo.GetSelected(&index);
        Assert(16, index == -1, "Select of an empty text with clearing did not clear the selection");
        combo.Select(vekString(""), false);
        combo.GetSelected(&index);
        Assert(17, index == 2, "Select of an empty text without clearing did not select the empty entry");

        vekStringArray three;
        three.Add(vekString("one"));
        three.Add(vekString("two"));
        three.Add(vekString("three"));
        combo.Assign(three);
        bool same = combo.GetCount() == 3;
        // Testing same first ends the loop at a difference and keeps GetString from being called
        // when the count is already wrong.
        for (int i = 0; same && i < 3; ++i)
            same = combo.GetString(i).CompareWithCase(three.GetString(i).GetString());
        Assert(18, same, "Assign from three strings does not leave exactly those three");
        combo.Remove("TWO");
        Assert(19, combo.GetCount() == 2 && combo.IndexOf(vekString("two")) == -1, "Remove did not remove the entry");
        Assert(20, combo.GetSelected().IsEmpty(), "an entry is selected after Assign");
        // "one" and "three" are still there and are refused, "two" was removed and is added again.
        // The last Add, of "three", fails, so the answer is false although the count grew from 2
        // to 3.
        Assert(21, !combo.AddStrings(three) && combo.GetCount() == 3, "AddStrings does not answer the last Add");

        // The first byte of the second text is 0xC3, or 195, above the 97 of "a". Read as a signed
        // char it would be -61 and the order would turn round.
        Assert(22, vekStringCombo::CompareItem(vekString("a"), vekString("\xC3\xA9")) == -1
                       && vekStringCombo::CompareItem(vekString("b"), vekString("a")) == 1
                       && vekStringCombo::CompareItem(vekString("x"), vekString("x")) == 0,
               "CompareItem does not compare bytes as unsigned values");
        combo.RemoveAll();
        Assert(23, combo.GetCount() == 0 && combo.GetCurSel() == -1, "RemoveAll left entries or a selection");
        combo.Add(vekString("a rather long entry that needs a wide list"));
        combo.FitDroppedWidth(10);
        // The combo itself is 190 wide, so a larger number means that the list was widened beyond
        // it.
        Assert(24, combo.GetDroppedWidth() > 190, "FitDroppedWidth did not widen the list to its widest entry");
    }

    void TestTypedText()
    {
        // Of the combos in this test, this one is built with true, and it is the one expected to
        // take a typed text as a new entry.
        vekStringCombo combo(true);
        vekEdit next;
        MakeCombo(combo, 210);
        next.Create(StyleChild | StyleVisible | StyleTabStop, Rect{10, 60, 200, 84}, &m_dialog, 211);
        combo.Add(vekString("Old"));
        vekCallbackLog log;
        combo.SetCallback(vekStringCombo::CALLBACK_CHANGE, &vekCallbackLog::Record, &log);
        combo.SetFocus();
        Input::TypeText(combo, "New");
        Assert(30, combo.GetText().CompareWithCase("New"), "typing into the combo did not reach its edit line");
        Assert(31, log.Count(vekStringCombo::NOTIFY_EDIT_CHANGED) == 3, "each typed character did not notify 16 once");
        // Moving the focus is what adds the text, so a second control is needed to receive it.
        next.SetFocus();
        Assert(32, combo.GetCount() == 2 && combo.GetSelected().CompareWithCase("New"),
               "the typed text was not added and selected when the focus left");
        Assert(33, log.Count(vekStringCombo::NOTIFY_FOCUS_LOST) == 1, "losing the focus did not notify 9 once");
        Assert(34, log.entries.back().data == &log, "the callback data did not come with the notification");
        // The edit line still holds "New", now an entry, so this second round through the focus
        // must leave the count at 2.
        combo.SetFocus();
        next.SetFocus();
        Assert(35, combo.GetCount() == 2, "a typed text that is an entry already was added again");
    }

    void TestEnter()
    {
        vekStringCombo combo;
        vekEdit next;
        MakeCombo(combo, 220);
        next.Create(StyleChild | StyleVisible | StyleTabStop, Rect{10, 60, 200, 84}, &m_dialog, 221);
        combo.SetFocus();
        Input::PressKey(combo, KeyReturn);
        // The focus may move on through a posted message, so the queue is emptied before the
        // check.
        MessageLoop::PumpPending();
        Assert(40, next.HasFocus(), "Enter in a combo without an Enter callback did not move the focus on");

        vekCallbackLog log;
        // SetCallback answers the callback it replaces, and null for a kind it does not know, as
        // the next check shows with 7.
        Assert(41, combo.SetCallback(vekStringCombo::CALLBACK_ENTER, &vekCallbackLog::Record, &log) == nullptr,
               "the first Enter callback did not replace null");
        Assert(42, combo.SetCallback(7, &vekCallbackLog::Record, &log) == nullptr, "an unknown kind answered a callback");
        combo.SetFocus();
        Input::PressKey(combo, KeyReturn);
        MessageLoop::PumpPending();
        Assert(43, combo.HasFocus(), "Enter with an Enter callback moved the focus");
        const vekCallbackLog::Entry* entry = log.Last(vekStringCombo::NOTIFY_EDIT_CHANGED);
        // The id is the same 16 that typing gives, so the carriage return is what tells Enter
        // apart. One entry in the log also shows that the call with the unknown kind did not
        // register a second time.
        Assert(44, log.entries.size() == 1 && entry != nullptr && entry->text.CompareWithCase("\r"),
               "the Enter callback did not get id 16 with a carriage return");
    }

    void TestEscape()
    {
        // Escape that reaches the dialog is seen by the dialog's own key handling.
        struct EscapeDialog : vekTestDialog
        {
            int escapes = 0;
            // Answering false leaves the key unhandled, so counting does not change what the
            // dialog does with it.
            bool OnKeyDown(int key) override
            {
                escapes += key == KeyEscape ? 1 : 0;
                return false;
            }
        };
        for (bool swallow : {true, false}) {
            // A new dialog for each setting starts its count at 0.
            EscapeDialog dialog;
            dialog.Open();
            vekStringCombo combo;
            combo.Create(ComboBox::ComboDropDown | StyleChild | StyleVisible | StyleTabStop, Rect{10, 10, 200, 34}, &dialog, 230);
            combo.SetSwallowEscape(swallow);
            combo.SetFocus();
            combo.SetText(vekString("kept"));
            Input::PressKey(combo, KeyEscape);
            vekString message;
            message.Format("swallow %s: the dialog saw %d Escape key(s)", swallow ? "on" : "off", dialog.escapes);
            Assert(50, dialog.escapes == (swallow ? 0 : 1), message);
            Assert(51, combo.GetText().CompareWithCase("kept"), "Escape changed the combo's text");
        }
        // The dialogs opened above took the activation, and TestChoosing works in this one again.
        m_dialog.Activate();
    }

    void TestChoosing()
    {
        vekStringCombo combo;
        MakeCombo(combo, 240, ComboBox::ComboDropDownList);
        combo.Add(vekString("first"));
        combo.Add(vekString("second"));
        vekCallbackLog log;
        combo.SetCallback(vekStringCombo::CALLBACK_CHANGE, &vekCallbackLog::Record, &log);
        m_dialog.commands.clear();
        combo.ChooseItem(1);
        Assert(60, log.Count(vekStringCombo::NOTIFY_SELECTION_CONFIRMED) == 1 && combo.GetSelected().CompareWithCase("second"),
               "choosing an entry did not select it and notify 4 once");
        // The dialog hears two notifications for one choice, while the callback log holds the
        // confirmation 4 once.
        Assert(61, m_dialog.CountCommands(240) == 2, "the dialog did not get the combo's two notifications");
        // The selection does change here, from "second" to "first", so the unchanged count shows
        // that 4 is kept for choices made by the user.
        combo.Select(vekString("first"), false);
        Assert(62, log.Count(vekStringCombo::NOTIFY_SELECTION_CONFIRMED) == 1, "a selection by the program notified 4");
    }
};

VEK_REGISTER_UTEST(vekStringComboTest);
