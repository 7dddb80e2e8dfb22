// The edit field driven as a user drives it: typing through a pattern filter (replace and
// delete modes), the change notifications 10 and 26, locked keys, the context menu's greyed
// items, a range clamped when the focus leaves, and values shown in the user's units.

#include "vekControlsFixture.h"
#include "vekEdit.h"
#include "vekUTest.h"
#include "vekUnits.h"

#include "plInput.h"
#include "plMenu.h"

using namespace platform;

namespace {

// Holds copies of the item texts and flags, so a snapshot stays as it was when the same Menu is
// built again for the next check.
struct MenuState
{
    std::vector<std::pair<std::string, bool>> items;   // text and enabled, separators left out
    // Answers for the first item with this text, and false when there is none. A missing item
    // therefore reads like a greyed one, so check 40 compares the six texts before the others rely
    // on a false.
    bool Enabled(const char* text) const
    {
        for (const auto& item : items) {
            if (item.first == text)
                return item.second;
        }
        return false;
    }
};

// Keeps the menu's order, which TestContextMenu compares by position. Positions shift because
// separators are dropped: Cut is item 2 of the menu but index 1 here.
MenuState Snapshot(const Menu& menu)
{
    MenuState state;
    for (int i = 0; i < menu.GetCount(); ++i) {
        const Menu::Item* item = menu.GetItem(i);
        if (!item->separator)
            state.items.emplace_back(item->text, item->enabled);
    }
    return state;
}

} // namespace

class vekEditTest : public vekUTest
{
public:
    // The dialog has to open first because MakeEdit parents its edits to it. Without it the tests
    // below could not run, so the method answers false at once.
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(), "the dialog was not created"))
            return false;
        TestFilter();
        TestNotifications();
        TestLockedKeys();
        TestContextMenu();
        TestRange();
        TestValues();
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;

    // The rectangle holds edges, not sizes: y = 10 gives a field from 10 to 34, so a second field
    // at y = 50 does not touch it.
    bool MakeEdit(vekEdit& edit, int id, int y)
    {
        return edit.Create(StyleChild | StyleVisible | StyleTabStop, Rect{10, y, 200, y + 24}, &m_dialog, id);
    }

    // Makes a fresh edit for each row, so no text, caret or mode carries over from the row before.
    // The second half shows that an edit filters only after a pattern has been accepted.
    void TestFilter()
    {
        struct Row
        {
            bool replace;
            const char* typed;
            const char* expected;
            int caret;
        };
        // The pattern allows signs and digits. In replace mode the letter of 12a becomes an
        // underscore, so the text is 12_ with the caret at 3. In delete mode the letter goes,
        // leaving 12 with the caret at 2. A lone + passes because the pattern limits the
        // characters, not their order.
        const Row rows[] = {
            {true, "12a", "12_", 3},
            {false, "12a", "12", 2},
            {true, "-3x4", "-3_4", 4},
            {false, "a1b2", "12", 2},
            {false, "+", "+", 1},
        };
        for (const Row& row : rows) {
            vekEdit edit;
            Assert(10, MakeEdit(edit, 100, 10), "the edit was not created");
            // Pattern and mode must stand before the first key is typed; an edit without a pattern
            // leaves typed text alone, as check 13 shows.
            edit.SetPattern(vekString("^[-+0-9]*$"));
            edit.SetReplaceMode(row.replace);
            edit.SetFocus();
            Input::TypeText(edit, row.typed);
            vekString message;
            message.Format("%s mode, typed \"%s\": text \"%s\", expected \"%s\"", row.replace ? "replace" : "delete",
                           row.typed, edit.GetText().GetString(), row.expected);
            Assert(11, edit.GetText().CompareWithCase(row.expected), message);
            int start = 0, end = 0;
            edit.GetSelection(start, end);
            message.Format("typed \"%s\": caret at %d..%d, expected %d", row.typed, start, end, row.caret);
            // Both ends are compared, so a selection left behind by the filter fails just like a
            // caret in the wrong place.
            Assert(12, start == row.caret && end == row.caret, message);
        }
        vekEdit plain;
        MakeEdit(plain, 101, 10);
        plain.SetFocus();
        Input::TypeText(plain, "a.b");
        Assert(13, plain.GetText().CompareWithCase("a.b"), "an edit without a pattern changed the typed text");
        // The bracket is never closed, so the pattern cannot compile. The edit must then go on as
        // before the call: the c typed next has to land after a.b.
        Assert(14, !plain.SetPattern(vekString("[0-9")), "a pattern that does not compile was accepted");
        Input::TypeText(plain, "c");
        Assert(15, plain.GetText().CompareWithCase("a.bc"), "a refused pattern still filters");
    }

    // The log hangs on the first edit only, so its entries come from that field. The second edit
    // is there to take the focus away.
    void TestNotifications()
    {
        vekEdit first;
        vekEdit second;
        MakeEdit(first, 110, 10);
        MakeEdit(second, 111, 50);
        vekCallbackLog log;
        // The log is both the receiver and the callback data, which lets check 21 compare the data
        // pointer in the entry with the log's address.
        first.SetChangeCallback(&vekCallbackLog::Record, &log);
        first.SetFocus();
        Input::TypeText(first, "ab");
        Assert(20, log.Count(vekEdit::NOTIFY_TEXT_SET) == 2, "each key release does not notify id 10 once");
        const vekCallbackLog::Entry* last = log.Last(vekEdit::NOTIFY_TEXT_SET);
        Assert(21, last != nullptr && last->text.CompareWithCase("ab") && last->data == &log,
               "notification 10 does not carry the text and the callback data");
        // A key that changes nothing still notifies.
        Input::PressKey(first, KeyShift);
        Assert(22, log.Count(vekEdit::NOTIFY_TEXT_SET) == 3, "a key release that changed nothing did not notify 10");
        // Counted before the focus moves, so the single 26 found next can come only from that
        // move.
        Assert(23, log.Count(vekEdit::NOTIFY_FOCUS_LEFT) == 0, "26 came before the focus left");
        second.SetFocus();
        Assert(24, log.Count(vekEdit::NOTIFY_FOCUS_LEFT) == 1, "leaving the field for another did not notify 26");
        last = log.Last(vekEdit::NOTIFY_FOCUS_LEFT);
        Assert(25, last != nullptr && last->text.CompareWithCase("ab"), "notification 26 does not carry the text");
        // Counting the entries of every id, not only 10, also catches an extra notification of
        // another kind. The first edit no longer has the focus here, so text set by the program
        // must notify without it.
        const size_t before = log.entries.size();
        first.SetText(vekString("new"), true);
        Assert(26, log.entries.size() == before + 1 && log.entries.back().id == vekEdit::NOTIFY_TEXT_SET,
               "SetText did not notify 10 once");
        int start = 0, end = 0;
        first.GetSelection(start, end);
        // The selection's end is exclusive: the three letters of new are 0 to 3, and a bare caret
        // behind abcd is 4 to 4.
        Assert(27, start == 0 && end == 3, "SetText with selectAll did not select the whole text");
        first.SetText(vekString("abcd"), false);
        first.GetSelection(start, end);
        Assert(28, start == 4 && end == 4, "SetText without selectAll did not put the caret at the end");
    }

    // Tries to change a locked edit by typing, by Backspace and by the Delete command. The text is
    // set before the lock and must still be there after the keys and again after the command.
    void TestLockedKeys()
    {
        vekEdit edit;
        MakeEdit(edit, 120, 10);
        edit.SetText(vekString("fixed"), false);
        edit.LockKeys();
        edit.SetFocus();
        Input::TypeText(edit, "xyz");
        Input::PressKey(edit, KeyBack);
        Assert(30, edit.GetText().CompareWithCase("fixed"), "an edit with locked keys took typing");
        // Without a selection Cut, Copy and Delete would be greyed anyway, as check 44 shows. With
        // two of the five letters selected, greyed items can be put down to the lock.
        edit.SetSelection(0, 2);
        Menu menu;
        edit.BuildContextMenu(menu);
        const MenuState state = Snapshot(menu);
        bool anyEnabled = false;
        for (const auto& item : state.items)
            anyEnabled = anyEnabled || item.second;
        Assert(31, state.items.size() == 6 && !anyEnabled, "a locked edit's context menu has an item enabled");
        // The command answers true although nothing is deleted: it counts as handled, and the
        // unchanged text shows that it was not carried out.
        Assert(32, edit.OnEditCommand(vekEdit::COMMAND_DELETE) && edit.GetText().CompareWithCase("fixed"),
               "a locked edit ran a context-menu command");
    }

    // A built menu shows the edit's state at the time of building, so it is built and snapshot
    // again after the selection or the read-only state changes.
    void TestContextMenu()
    {
        vekEdit edit;
        MakeEdit(edit, 130, 10);
        edit.SetText(vekString("abcdef"), false);
        // An end of -1 stands for the end of the text, so all six letters are selected.
        edit.SetSelection(0, -1);
        Menu menu;
        edit.BuildContextMenu(menu);
        const char* order[] = {"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"};
        MenuState state = Snapshot(menu);
        bool inOrder = state.items.size() == 6;
        // With any other number of items inOrder is false from the start, and the loop never
        // indexes a list that is too short.
        for (size_t i = 0; inOrder && i < 6; ++i)
            inOrder = state.items[i].first == order[i];
        // The eight entries are six commands and two separators, one after Undo at index 1 and one
        // before Select All at index 6.
        Assert(40, inOrder && menu.GetCount() == 8 && menu.GetItem(1)->separator && menu.GetItem(6)->separator,
               "the context menu does not hold its items and separators in order");
        Assert(41, !state.Enabled("Select All"), "Select All is enabled with the whole text selected");
        Assert(42, state.Enabled("Cut") && state.Enabled("Copy") && state.Enabled("Delete"),
               "Cut, Copy or Delete is greyed with a selection");
        edit.SetSelection(1, 3);
        edit.BuildContextMenu(menu);
        state = Snapshot(menu);
        Assert(43, state.Enabled("Select All"), "Select All is greyed with part of the text selected");
        edit.SetSelection(2, 2);
        edit.BuildContextMenu(menu);
        state = Snapshot(menu);
        Assert(44, !state.Enabled("Cut") && !state.Enabled("Copy") && !state.Enabled("Delete"),
               "Cut, Copy or Delete is enabled without a selection");
        // The clipboard gets a text so that an empty clipboard cannot be what greys Paste. Check
        // 46 relies on the same text when the edit is writable again.
        EditControl::SetClipboardText("pasted");
        edit.SetReadOnly(true);
        edit.SetSelection(1, 3);
        edit.BuildContextMenu(menu);
        state = Snapshot(menu);
        Assert(45, !state.Enabled("Cut") && state.Enabled("Copy") && !state.Enabled("Paste") && !state.Enabled("Delete"),
               "a read-only edit's menu does not grey exactly Cut, Paste and Delete");
        edit.SetReadOnly(false);
        edit.BuildContextMenu(menu);
        Assert(46, Snapshot(menu).Enabled("Paste"), "Paste is greyed with text on the clipboard");

        // A right click opens the menu; the chosen command runs on the edit.
        int tracked = 0;
        Menu::SetTrackHandler([&tracked](const Menu&, Point) {
            ++tracked;
            return vekEdit::COMMAND_SELECT_ALL;
        });
        // Starts from a bare caret at 1, so a selection of 0 to 6 can come only from the chosen
        // command.
        edit.SetSelection(1, 1);
        Input::ContextMenu(edit, Point{5, 5});
        // The handler is set for all menus and refers to the local tracked, so it has to go before
        // this method ends.
        Menu::SetTrackHandler(nullptr);
        int start = 0, end = 0;
        edit.GetSelection(start, end);
        Assert(47, tracked == 1 && start == 0 && end == 6, "choosing Select All from the context menu did not select all");
    }

    // The limits work when the focus leaves the field, which is why a second edit exists. 12 is
    // above 10 and comes back as 10.000; -4 is below 0 and comes back as 0.000, both with the
    // three decimals set here.
    void TestRange()
    {
        vekUnits::SetLengthUnit(1);
        vekUnits::SetLengthDecimals(3);
        vekEdit edit;
        vekEdit other;
        MakeEdit(edit, 140, 10);
        MakeEdit(other, 141, 50);
        edit.GetValueDisplayer().SetRange(0.0, 10.0);
        edit.SetFocus();
        Input::TypeText(edit, "12");
        other.SetFocus();
        Assert(50, edit.GetText().CompareWithCase("10.000"), "leaving the field with 12 did not write back 10");
        // The field needs the focus again before its second value, since losing it is what starts
        // the limiting.
        edit.SetFocus();
        edit.SetText(vekString("-4"), false);
        other.SetFocus();
        Assert(51, edit.GetText().CompareWithCase("0.000"), "leaving the field with -4 did not write back 0");
    }

    void TestValues()
    {
        vekEdit edit;
        MakeEdit(edit, 150, 10);
        // Values go in and out in millimetres while the field shows inches: 25.4 / 25.4 = 1,
        // written with three decimals as 1.000.
        vekUnits::SetLengthUnit(2);
        vekUnits::SetLengthDecimals(3);
        edit.SetValue(vekString("25.4"));
        Assert(60, edit.GetText().CompareWithCase("1.000"), "25.4 mm is not shown as 1.000 in inches");
        // Read back with a margin, because the length has passed through a rounded text and a
        // floating-point conversion.
        Assert(61, edit.GetLength() > 25.39 && edit.GetLength() < 25.41, "1.000 inch is not read back as 25.4 mm");
        vekString value;
        // 5 inches are 127 mm. GetValue limits that to 100 mm, answers it with eight decimals and
        // also rewrites the field: 100 / 25.4 gives 3.937. The test sets no range on this edit
        // itself.
        edit.SetText(vekString("5"), false);
        edit.GetValue(value);
        Assert(62, value.CompareWithCase("100.00000000") && edit.GetText().CompareWithCase("3.937"),
               "a length beyond 100 mm was not limited to 100 mm and written back");
        vekUnits::SetLengthUnit(1);
        vekUnits::SetUnit(3);
        vekUnits::SetAngleDecimals(2);
        // The same edit changes from length to angle here, so the two angle decimals now decide
        // the text, not the three length decimals.
        edit.GetValueDisplayer().SetAngle(true);
        edit.SetValue(vekString("45"));
        Assert(63, edit.GetText().CompareWithCase("45.00"), "an angle of 45 degrees is not shown as 45.00");
        edit.SetText(vekString("42"), false);
        Assert(64, edit.GetInteger() == 42, "the integer of the text is not read");
        edit.SetText(vekString(""), false);
        // Zero stays exactly zero under any unit factor, so this comparison needs no margin,
        // unlike the one for 25.4.
        Assert(65, edit.GetInteger() == 0 && edit.GetLength() == 0.0, "an empty field does not read as 0");
    }
};

VEK_REGISTER_UTEST(vekEditTest);
