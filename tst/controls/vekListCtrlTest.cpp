// The report list driven as a user drives it: rows added under headings, sorting by heading
// clicks, clicks, double clicks and right clicks told to listeners, a cell edit that changes
// only the case, row colours, virtual rows trimmed at their limit (and kept without one), long
// texts shown whole, the 16 special rows with the tree nodes behind their sections, and rows
// made from tree nodes whose edits a listener carries back into the nodes.

#include "vekCallbackInfo.h"
#include "vekCheckBox.h"
#include "vekComboItem.h"
#include "vekControlsFixture.h"
#include "vekErrorMGR.h"
#include "vekListCtrl.h"
#include "vekListener.h"
#include "vekTaggedImageList.h"
#include "vekTextRowStore.h"
#include "vekWndUtils.h"
#include "vekProperty.h"
#include "vekPropertyCO.h"
#include "vekValueFormat.h"
#include "vekStringArray.h"
#include "vekDBTypeTable.h"
#include "vekTree.h"
#include "vekTreeCO.h"
#include "vekTreeData.h"
#include "vekUTest.h"

#include "plImage.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Notes down what the list tells its listeners and answers where the list expects an answer:
// allowEdit grants or refuses an editor, replaceText overrules an edited cell. What the data
// pointer leads to depends on the id, so OnNotify has to sort out the ids before it casts.
struct Recorder : vekListener
{
    // For a key release row is -1 and column holds the key. Key releases and cell changes leave
    // node null, since they bring no CellEvent.
    struct Entry
    {
        int id;
        int row;
        int column;
        vekTree* node = nullptr;
    };
    std::vector<Entry> entries;
    // Goes into each CellEvent that arrives, whether or not it asks for permission. It is false to
    // begin with, so clicks open no editor until a test wants one.
    bool allowEdit = false;
    // Null leaves the text of an edited cell as the user typed it.
    const char* replaceText = nullptr;

    void OnNotify(vekCallbackInfo& info) override
    {
        const int id = info.GetId();
        if (id == vekListCtrl::NOTIFY_CELL_CHANGED) {
            // Here the data is a pair of ints, the row first and then the column.
            const int* cell = static_cast<const int*>(info.GetData());
            entries.push_back(Entry{id, cell[0], cell[1]});
            if (replaceText != nullptr)
                info.SetText(vekString(replaceText));
            return;
        }
        if (id == vekListCtrl::NOTIFY_KEY_UP) {
            // The key travels in the pointer value itself; there is nothing behind it to read.
            entries.push_back(Entry{id, -1, static_cast<int>(reinterpret_cast<intptr_t>(info.GetData()))});
            return;
        }
        // Every id not handled above is taken to carry a CellEvent. A notification with other data
        // needs its own branch before this cast.
        auto* event = static_cast<vekListCtrl::CellEvent*>(info.GetData());
        event->editAllowed = allowEdit;
        entries.push_back(Entry{id, event->row, event->column, event->node});
    }
    // The pointer leads into the vector and may go stale with the next notification, so the tests
    // ask again after each event. It is null when nothing has arrived.
    const Entry* Last() const { return entries.empty() ? nullptr : &entries.back(); }
};

// A node with a label and, when given, a value.
vekTree* MakeNode(const char* label, const char* value)
{
    // A node without a value has only its label, as the root and section nodes in these tests do.
    auto data = std::make_unique<vekTreeData>(vekString(label), vekDBTYPE_UNKNOWN);
    if (value != nullptr)
        data->SetValue(vekString(value));
    return new vekTree(data.release(), 1);   // owned by the caller, or by its parent once added
}

// One text for each heading that MakeList sets; the second lands in the hidden column.
vekStringArray Row(const char* a, const char* b, const char* c)
{
    vekStringArray row;
    row.Add(vekString(a));
    row.Add(vekString(b));
    row.Add(vekString(c));
    return row;
}

} // namespace

class vekListCtrlTest : public vekUTest
{
public:
    // The dialog, 400 by 300, is larger than the list of 380 by 280 placed in it, so the clicks at
    // y = 270 still reach the list.
    bool Run() override
    {
        if (!Assert(1, m_dialog.Open(400, 300), "the dialog was not created"))
            return false;
        TestRowsAndSort();
        TestMouse();
        TestCellEdit();
        TestVirtual();
        TestRowStore();
        TestSpecialRows();
        TestEditors();
        TestPropertyRow();
        TestImages();
        TestRowsFromNodes();
        TestSectionNodes();
        return HasPassed();
    }

private:
    vekTestDialog m_dialog;

    // Gives each test the same three columns. The hidden one still counts, so Count is column 2
    // and not 1 in all calls and notifications. The extra styles let TestVirtual ask for a list
    // whose rows are virtual.
    bool MakeList(vekListCtrl& list, uint32_t extra = 0)
    {
        if (!list.Create(ListView::ListReport | extra | StyleChild | StyleVisible | StyleTabStop, Rect{0, 0, 380, 280},
                         &m_dialog, 500))
            return false;
        vekListHeadingCO headings;
        headings.Add(vekListHeading(vekString("Name"), &StringCmp, 100));
        headings.Add(vekListHeading(vekString("Hidden"), &StringCmp, -1));
        // IntCmp sorts by number, 9 before 10 before 100. Compared as strings, 10 and 100 would
        // come before 9, so the sort test can tell which function was used.
        headings.Add(vekListHeading(vekString("Count"), &IntCmp, 80));
        list.SetHeadings(headings);
        return true;
    }

    // Joins a column from top to bottom, so a whole order can be compared as one string, such as
    // Alpha,beta,gamma.
    std::string Column(const vekListCtrl& list, int column)
    {
        std::string texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts += (row ? "," : "") + list.GetItemText(row, column);
        return texts;
    }

    void TestRowsAndSort()
    {
        vekListCtrl list;
        Assert(10, MakeList(list), "the list was not created");
        Assert(11, list.GetColumnCount() == 3 && list.IsColumnHidden(1) && !list.IsColumnHidden(2),
               "a heading with width -1 is not counted, or is shown");
        list.AddRow(Row("beta", "x", "10"));
        list.AddRow(Row("Alpha", "y", "9"));
        list.AddRow(Row("gamma", "z", "100"));
        Assert(12, list.GetItemCount() == 3 && list.GetItems().GetSize() == 3, "the rows were not added");
        // The first sort by a column is ascending and a second one by the same column turns it
        // round. By Count the order is 9, 10, 100, which is Alpha, beta, gamma.
        list.Sort(2);
        vekString message;
        message.Format("sorted by Count ascending: %s", Column(list, 0).c_str());
        Assert(13, Column(list, 0) == "Alpha,beta,gamma" && list.IsSortAscending(), message);
        list.Sort(2);
        message.Format("sorted by Count descending: %s", Column(list, 0).c_str());
        Assert(14, Column(list, 0) == "gamma,beta,Alpha" && !list.IsSortAscending(), message);
        // Another column starts ascending again, whatever the direction was before. The rows stand
        // in reverse order at this point, so the expected result needs a real sort.
        list.Sort(0);
        message.Format("sorted by Name ascending: %s", Column(list, 0).c_str());
        Assert(15, Column(list, 0) == "Alpha,beta,gamma" && list.GetSortColumn() == 0 && list.IsSortAscending(), message);
        list.SetSortEnabled(false);
        list.Sort(2);
        Assert(16, list.GetSortColumn() == 0, "a heading click sorted with sorting off");
        // BETA finds the row beta, so the search ignores case.
        Assert(17, list.FindRow(vekString("BETA")) && !list.FindRow(vekString("delta")), "FindRow did not find by the first column");
        list.SetRowColours(1, 0, 0);
        uint32_t text = 1, back = 1;
        Assert(18, list.GetItemCount() == 3, "setting colours changed the rows");
        list.DeleteAllRows();
        // The rows shown, the rows stored and the counter must all be reset; the counter of an
        // empty list is -1, not 0.
        Assert(19, list.GetItemCount() == 0 && list.GetItems().GetSize() == 0 && list.GetRowCounter() == -1,
               "DeleteAllRows left rows");
        (void)text;
        (void)back;
    }

    void TestMouse()
    {
        vekListCtrl list;
        MakeList(list);
        list.AddRow(Row("one", "", "1"));
        list.AddRow(Row("two", "", "2"));
        Recorder recorder;
        list.Add(&recorder);
        Rect cell;
        // The middle call asks for the hidden column and must fail. The last call repeats the
        // first, so that cell holds a valid rectangle again whatever the failed call left in it.
        Assert(20, list.GetCellRect(1, 2, cell) && !list.GetCellRect(1, 1, cell) && list.GetCellRect(1, 2, cell),
               "the cell rectangle of row 1 was not found, or a hidden column's was");
        // Taken from the measured cell, so the click does not depend on the height of the heading
        // or of a row.
        const Point inRow1{cell.left + 5, (cell.top + cell.bottom) / 2};
        Input::Click(list, MouseLeft, inRow1);
        const Recorder::Entry* last = recorder.Last();
        Assert(21, last && last->id == vekListCtrl::NOTIFY_CLICK && last->row == 1 && last->column == 2
                       && list.GetCurrentRow() == 1,
               "a click on row 1, column 2 was not notified as 20 with its cell");
        // Two rows end far above y = 270, so this click falls on the empty part of the list.
        Input::Click(list, MouseLeft, Point{50, 270});
        last = recorder.Last();
        Assert(22, last && last->id == vekListCtrl::NOTIFY_CLICK_NO_ROW && last->row == -1,
               "a click below the rows was not notified as 8");
        Input::DoubleClick(list, MouseLeft, inRow1);
        Assert(23, recorder.Last() && recorder.Last()->id == vekListCtrl::NOTIFY_DOUBLE_CLICK && recorder.Last()->row == 1,
               "a double click on a row was not notified as 21");
        Input::Click(list, MouseRight, inRow1);
        Assert(24, recorder.Last() && recorder.Last()->id == vekListCtrl::NOTIFY_RIGHT_CLICK && recorder.Last()->row == 1,
               "a right click on a row was not notified as 22");
        Input::Click(list, MouseRight, Point{50, 270});
        Assert(25, recorder.Last() && recorder.Last()->id == vekListCtrl::NOTIFY_RIGHT_CLICK_NO_ROW,
               "a right click below the rows was not notified as 23");
        list.SetFocus();
        Input::PressKey(list, KeyDown);
        Assert(26, recorder.Last() && recorder.Last()->id == vekListCtrl::NOTIFY_KEY_UP && recorder.Last()->column == KeyDown,
               "a key release was not notified as 16 with its key");
        // The recorder is declared after the list and is therefore destroyed before it, so it must
        // be taken off the list first.
        list.Remove(&recorder);
    }

    // Calls OnEndEdit directly with the state set by hand, which tests the saving rules without an
    // editor window; TestEditors goes through real ones.
    void TestCellEdit()
    {
        vekListCtrl list;
        MakeList(list);
        list.AddRow(Row("abc", "", "1"));
        Recorder recorder;
        list.Add(&recorder);
        // Set anew before an edit is ended, because OnEndEdit puts the state back to 0.
        list.SetEditState(vekListCtrl::EDIT_OPEN);
        const vekString upper("ABC");
        list.OnEndEdit(0, 0, &upper);
        // abc and ABC count as the same text: no listener hears of the edit, and the cell keeps
        // its old spelling.
        Assert(30, recorder.entries.empty() && list.GetItemText(0, 0) == "abc" && list.GetEditState() == 0,
               "an edit that changed only the case was reported or changed the cell");
        // The listener has the last word. It is told of xyz, and the text it puts into the
        // notification is what the cell gets.
        recorder.replaceText = "changed by the listener";
        list.SetEditState(vekListCtrl::EDIT_OPEN);
        const vekString typed("xyz");
        list.OnEndEdit(0, 0, &typed);
        Assert(31, recorder.entries.size() == 1 && recorder.entries[0].row == 0
                       && list.GetItemText(0, 0) == "changed by the listener",
               "an edit was not notified as 18, or the listener's text did not become the cell's");
        list.SetEditState(vekListCtrl::EDIT_OPEN);
        list.SetEditState(vekListCtrl::EDIT_CLOSING);
        list.OnEndEdit(0, 0, &typed);
        Assert(32, recorder.entries.size() == 2, "an edit ended after the list took the focus was saved");
        list.Remove(&recorder);
    }

    void TestVirtual()
    {
        vekListCtrl list;
        MakeList(list, ListView::ListOwnerData);
        // One array is rewritten for row after row, so the list has to keep copies of the texts.
        // Check 43 depends on it when it reads 2001 and newest from rows added through this same
        // array.
        vekStringArray texts;
        texts.Add(vekString("row"));
        texts.Add(vekString(""));
        texts.Add(vekString("x"));
        // Without limits every row stays.
        for (int i = 0; i < 100; ++i)
            list.AddVirtualRow(texts);
        Assert(40, list.GetVirtualRowCount() == 100 && list.GetItemCount() == 100,
               "without a limit, added rows were dropped");
        list.DeleteAllRows();
        // The first number is the limit and the second the size of a trim. One row above the limit
        // is still accepted, so 20001 rows stay whole.
        list.SetVirtualLimits(20000, 2000);
        for (int i = 0; i < 20001; ++i) {
            *texts[0] = vekString(std::to_string(i).c_str());
            list.AddVirtualRow(texts);
        }
        Assert(41, list.GetVirtualRowCount() == 20001, "the list did not hold limit + 1 rows");
        *texts[0] = vekString("newest");
        // This row sets off the trim. Of the numbered rows 0 to 20000 the oldest 2001 go, which
        // leaves 18000, and the new row makes 18001. The first row then reads 2001, and the newest
        // has index 18000.
        list.AddVirtualRow(texts);
        vekString message;
        message.Format("after the 20002nd row: %d rows, expected 18001", list.GetVirtualRowCount());
        Assert(42, list.GetVirtualRowCount() == 18001 && list.GetItemCount() == 18001, message);
        Assert(43, list.GetItemText(18000, 0) == "newest" && list.GetItemText(0, 0) == "2001",
               "the oldest rows were not the ones dropped");
        // The view catches up within a frame and paints the newest rows.
        MessageLoop::PumpFor(60);
        Image shown;
        Assert(46, list.Render(shown) && !shown.IsNull() && list.GetFirstSelected() == -1,
               "the virtual list could not be painted after the trims");
        std::string longText(5000, 'L');
        // The ending shows that the last characters arrive as well; 5000 equal letters alone would
        // say less about where a text was cut.
        longText += "end";
        *texts[2] = vekString(longText.c_str());
        list.AddVirtualRow(texts);
        Assert(44, list.GetItemText(list.GetItemCount() - 1, 2) == longText, "a long text was not shown whole");
        list.DeleteAllRows();
        Assert(45, list.GetItemCount() == 0 && list.GetVirtualRowCount() == 0, "DeleteAllRows left virtual rows");

        // Columns wider than the list: rows added and scrolled into view, as a log adds them,
        // keep the list showing its rows from their first column.
        list.SetColumnWidth(2, 2000);
        *texts[2] = vekString("x");
        for (int i = 0; i < 60; ++i) {
            // All 60 rows go through the same three steps, so a sideways shift that builds up
            // little by little would show in the check after the loop.
            list.AddVirtualRow(texts);
            list.EnsureVisible(list.GetItemCount() - 1);
            MessageLoop::PumpPending();
        }
        MessageLoop::PumpFor(60);
        Rect first{};
        // The rectangle is relative to the list, so a view scrolled sideways shows as a left edge
        // below 0 for column 0.
        list.GetSubItemRect(list.GetItemCount() - 1, 0, first);
        Assert(47, first.left >= 0, ("rows scrolled into view moved the list to the right: its first column starts at x "
                                     + std::to_string(first.left)).c_str());
    }

    // The virtual rows' store: rows of every size (empty, with NULs, larger than a block) come
    // back byte for byte across many blocks, while the oldest are dropped in steps of any size.
    void TestRowStore()
    {
        // The store runs side by side with kept, a plain copy of the same rows. Every change is
        // made to both, and same() then compares them in full.
        vekTextRowStore store;
        std::vector<std::vector<std::string>> kept;   // what the store should hold, oldest first
        // Row n depends on n alone and has n % 5 texts, so every fifth row is empty. Row 2 has two
        // texts, 3 characters of c and 250 of d. Row 97 has two as well, and its first is one of
        // the 70000-character texts, because 97 % 97 is 0.
        auto row = [](int n) {
            // Now and then a text larger than a block.
            const size_t sizes[] = {0, 1, 3, 250, 7};
            std::vector<std::string> texts;
            for (int i = 0; i < n % 5; ++i) {
                const size_t size = (n + i) % 97 == 0 ? 70000 : sizes[static_cast<size_t>(n + i) % 5];
                std::string text(size, static_cast<char>('a' + (n + i) % 26));
                // A NUL as the second character makes the length count: code that stopped at the
                // first NUL would bring back one character.
                if (text.size() > 2)
                    text[1] = '\0';
                texts.push_back(text);
            }
            return texts;
        };
        // The pointers lead into a local vector that is gone when the lambda ends, so Append has
        // to copy the texts.
        auto add = [&](int n) {
            std::vector<std::string> texts = row(n);
            std::vector<const char*> pointers;
            std::vector<int> lengths;
            for (const std::string& text : texts) {
                pointers.push_back(text.data());
                lengths.push_back(static_cast<int>(text.size()));
            }
            store.Append(pointers.data(), lengths.data(), static_cast<int>(texts.size()));
            kept.push_back(texts);
        };
        // Reads back every row and text. It also asks for column -1 and for the column after the
        // last, and both must answer null instead of reaching into a neighbouring row.
        auto same = [&] {
            if (store.GetCount() != static_cast<int>(kept.size()))
                return false;
            for (size_t r = 0; r < kept.size(); ++r) {
                const int at = static_cast<int>(r);
                if (store.GetColumnCount(at) != static_cast<int>(kept[r].size()) || store.GetText(at, -1) != nullptr
                    || store.GetText(at, static_cast<int>(kept[r].size())) != nullptr)
                    return false;
                for (size_t c = 0; c < kept[r].size(); ++c) {
                    int length = -1;
                    const char* text = store.GetText(at, static_cast<int>(c), &length);
                    // The length leaves out a closing NUL, which must follow every text, including
                    // empty ones and those with a NUL inside.
                    if (text == nullptr || std::string(text, static_cast<size_t>(length)) != kept[r][c] || text[length] != '\0')
                        return false;
                }
            }
            return true;
        };
        int n = 0;
        // Drops of one row, of part of a block, of several blocks, of all and of more than all.
        const int drops[] = {1, 37, 700, 0, 5000, 100000};
        // Each round adds 900 rows before it drops some, so the rows left are 899, 1762, 1962,
        // 2862, 0 and 0. In the last two rounds the drop is larger than what the store holds,
        // which must empty it and nothing more.
        for (int drop : drops) {
            for (int i = 0; i < 900; ++i)
                add(n++);
            store.DropFront(drop);
            // The copy has to be limited by hand, since erasing past the end of a vector is
            // undefined; DropFront is given the full number.
            kept.erase(kept.begin(), kept.begin() + std::min<size_t>(kept.size(), static_cast<size_t>(drop)));
            vekString message;
            message.Format("after dropping %d rows the store held %d rows, not the %d newest as added", drop,
                           store.GetCount(), static_cast<int>(kept.size()));
            Assert(120, same(), message);
        }
        // The last round has emptied the store, so even row 0 is out of range here, and row -1
        // must answer without columns.
        Assert(121, store.GetText(0, 0) == nullptr && store.GetColumnCount(-1) == 0, "an emptied store answered a text");
        // Gives Clear something to remove: row 5400 has no texts and row 5401 has one. The row
        // added afterwards has three.
        add(n++);
        add(n++);
        store.Clear();
        kept.clear();
        add(3);
        Assert(122, same(), "a cleared store did not take rows again");
    }

    // Clicks cell (row, column) with edit permission and answers the editor that opened.
    Window* OpenAt(vekListCtrl& list, Recorder& recorder, int row, int column)
    {
        // The permission lasts for this one click. The list asks its listeners while the click is
        // handled, so it can be withdrawn straight afterwards.
        recorder.allowEdit = true;
        Rect cell;
        list.GetCellRect(row, column, cell);
        Input::Click(list, MouseLeft, Point{cell.left + 3, (cell.top + cell.bottom) / 2});
        recorder.allowEdit = false;
        // Null when the list opened nothing, which callers check before they type; check 72 relies
        // on it for the hidden column.
        return list.GetEditor();
    }

    // Sets up one cell for each kind of editor (plain text, text with a pattern, toggle, combo)
    // and ends edits in the ways open to a user: Enter, Escape, a choice, a change of focus,
    // resizing and scrolling. After each one both the cell and the editor's state are checked.
    void TestEditors()
    {
        // Answers the question whether the toggle cell is ticked. The 1 makes the box open ticked,
        // so unticking it later is a real change; other notifications pass untouched.
        struct ToggleAnswer : vekListener
        {
            void OnNotify(vekCallbackInfo& info) override
            {
                if (info.GetId() == vekListCtrl::NOTIFY_TOGGLE_STATE)
                    info.SetText(vekString("1"));
            }
        } toggleAnswer;
        vekListCtrl list;
        MakeList(list);
        list.AddRow(Row("abc", "", "5"));
        list.AddRow(Row("true", "", "6"));
        // Index and sub item tie a setting to one cell, here row 0, column 2. Cells without a
        // setting get the plain edit box.
        vekListItemInfo integer;
        integer.SetIndex(0);
        integer.SetSubItem(2);
        integer.SetDataPattern(vekString("^[-+0-9]*$"));
        list.GetCellSettings().AddItem(integer);
        vekListItemInfo toggle;
        toggle.SetIndex(1);
        toggle.SetSubItem(0);
        toggle.SetControlType(vekListItemInfo::CONTROL_TOGGLE);
        list.GetCellSettings().AddItem(toggle);
        vekListItemInfo combo;
        combo.SetIndex(1);
        combo.SetSubItem(2);
        combo.SetControlType(vekListItemInfo::CONTROL_COMBO);
        vekStringArray values;
        values.Add(vekString("0"));
        values.Add(vekString("1"));
        combo.SetComboValues(values);
        list.GetCellSettings().AddItem(combo);
        Recorder recorder;
        list.Add(&recorder);
        list.Add(&toggleAnswer);

        // No permission, no editor.
        Rect cell;
        list.GetCellRect(0, 0, cell);
        Input::Click(list, MouseLeft, Point{cell.left + 3, cell.top + 3});
        Assert(60, list.GetEditor() == nullptr && list.GetEditState() == 0, "an editor opened without permission");

        Window* editor = OpenAt(list, recorder, 0, 0);
        Assert(61, editor != nullptr && editor->HasFocus() && list.GetEditState() == 1, "the edit box did not open with the focus");
        if (editor != nullptr) {
            // The cell held abc, yet the result expected is xy and not abcxy: what is typed into a
            // newly opened editor replaces the old text.
            Input::TypeText(*editor, "xy");
            Input::PressKey(*editor, KeyReturn);
        }
        // The editor is not gone the moment the key has been handled. The waiting messages have to
        // run before the checks ask whether it is closed.
        MessageLoop::PumpPending();
        vekString message;
        message.Format("Enter did not save the typed text and close the editor: cell \"%s\", editor %s, state %d",
                       list.GetItemText(0, 0).c_str(), list.GetEditor() ? "open" : "gone", list.GetEditState());
        Assert(62, list.GetItemText(0, 0) == "xy" && list.GetEditor() == nullptr && list.GetEditState() == 0, message);

        editor = OpenAt(list, recorder, 0, 0);
        if (editor != nullptr) {
            Input::TypeText(*editor, "zz");
            Input::PressKey(*editor, KeyEscape);
        }
        MessageLoop::PumpPending();
        message.Format("Escape did not leave the cell unchanged: cell \"%s\", editor %s", list.GetItemText(0, 0).c_str(),
                       list.GetEditor() ? "open" : "gone");
        Assert(63, list.GetItemText(0, 0) == "xy" && list.GetEditor() == nullptr, message);

        editor = OpenAt(list, recorder, 0, 2);
        if (editor != nullptr) {
            // The a is deleted and not replaced by a mark, so 12 is what reaches the cell.
            Input::TypeText(*editor, "1a2");
            Input::PressKey(*editor, KeyReturn);
        }
        MessageLoop::PumpPending();
        message.Format("the integer cell took a letter: \"%s\"", list.GetItemText(0, 2).c_str());
        Assert(64, list.GetItemText(0, 2) == "12", message);

        editor = OpenAt(list, recorder, 1, 0);
        // The cast also tells which kind of editor opened: it gives null for another kind as well
        // as for none.
        auto* box = dynamic_cast<vekCheckBox*>(editor);
        Assert(65, box != nullptr && box->IsChecked(), "the toggle editor did not open ticked as the listener said");
        if (box != nullptr) {
            box->SetChecked(false);
            // Moving the focus to the list is what ends the toggle edit. The state of the box is
            // then saved as the word false.
            list.SetFocus();
        }
        MessageLoop::PumpPending();
        Assert(66, list.GetItemText(1, 0) == "false" && list.GetEditor() == nullptr, "unticking the toggle did not report false");

        editor = OpenAt(list, recorder, 1, 2);
        auto* chooser = dynamic_cast<vekComboItem*>(editor);
        Assert(67, chooser != nullptr && chooser->GetCount() == 2, "the combo editor did not offer the cell's values");
        // The cell held 6, and item 1 of the combo is the text 1. Choosing it ends the edit by
        // itself, without Enter.
        if (chooser != nullptr)
            chooser->ChooseItem(1);
        MessageLoop::PumpPending();
        Assert(68, list.GetItemText(1, 2) == "1" && list.GetEditor() == nullptr, "choosing a value did not save it");
        editor = OpenAt(list, recorder, 1, 2);
        if (editor != nullptr)
            Input::PressKey(*editor, KeyEscape);
        MessageLoop::PumpPending();
        Assert(69, list.GetItemText(1, 2) == "1" && list.GetEditor() == nullptr, "Escape in the combo changed the cell");
        // OpenAt grants permission, so here the hidden column alone is what keeps an editor from
        // opening.
        Assert(72, OpenAt(list, recorder, 0, 1) == nullptr, "an editor opened over a hidden column");

        // Resizing the list closes an open editor without saving.
        editor = OpenAt(list, recorder, 0, 0);
        if (editor != nullptr)
            Input::TypeText(*editor, "lost");
        list.SetRect(Rect{0, 0, 360, 260});
        MessageLoop::PumpPending();
        Assert(70, list.GetItemText(0, 0) == "xy" && list.GetEditor() == nullptr && list.GetEditState() == 0,
               "resizing the list saved the open editor's text or left it open");
        // F2 asks before it edits the current row's label; scrolling closes the editor unsaved.
        list.SelectRow(0, 0);
        list.SetFocus();
        // Empties the log so that its first entry is the first thing F2 brings about.
        recorder.entries.clear();
        Input::PressKey(list, KeyF2);
        Assert(73, list.GetEditor() == nullptr && !recorder.entries.empty()
                       && recorder.entries[0].id == vekListCtrl::NOTIFY_BEGIN_LABEL_EDIT && recorder.entries[0].row == 0,
               "F2 without permission was not asked as 19, or opened an editor");
        // The same key again, now with permission: the listener's answer alone decides whether the
        // editor opens.
        recorder.allowEdit = true;
        Input::PressKey(list, KeyF2);
        recorder.allowEdit = false;
        Assert(74, list.GetEditor() != nullptr && list.GetEditState() == 1, "F2 with permission opened no editor");
        if (Window* open = list.GetEditor())
            Input::TypeText(*open, "gone");
        // With these there are 42 rows, far more than fit into a height of 260, so showing row 40
        // really scrolls the list.
        for (int i = 0; i < 40; ++i)
            list.AddRow(Row("more", "", "0"));
        list.EnsureVisible(40);
        MessageLoop::PumpPending();
        Assert(75, list.GetItemText(0, 0) == "xy" && list.GetEditor() == nullptr && list.GetEditState() == 0,
               "scrolling the rows saved the open editor's text or left it open");
        list.Remove(&recorder);
        list.Remove(&toggleAnswer);

        // A list that goes while its editor has reported but not yet gone: nothing is used after.
        {
            vekListCtrl shortLived;
            MakeList(shortLived);
            shortLived.AddRow(Row("a", "", "1"));
            Recorder allow;
            shortLived.Add(&allow);
            // The messages that follow Enter are left waiting on purpose: the list is destroyed at
            // the end of this block before they run.
            if (Window* open = OpenAt(shortLived, allow, 0, 0))
                Input::PressKey(*open, KeyReturn);
            shortLived.Remove(&allow);
        }
        // Runs what Enter left waiting, now that the list is gone. A message that still used the
        // list or its editor would do so here.
        MessageLoop::PumpPending();
    }

    void TestImages()
    {
        // A list that shows what it would draw.
        struct ShownList : vekListCtrl
        {
            // The two methods pass on what the list is asked while it draws, so the answers can be
            // checked without looking at pixels.
            bool IsBold(int row) { return OnGetRowBold(row); }
            const Image* ImageOf(int image) { return OnGetImage(image); }
        };
        const vekString bitmaps = GetDataFilePath("vekui/Bitmaps");
        // The folder list is shared by the whole program, so the folder is added only if it is not
        // there yet.
        if (GetBitmapPaths().Find(bitmaps.GetString()) < 0)
            GetBitmapPaths().Add(bitmaps);
        vekTaggedImageList images(nullptr, 16, MakeColor(255, 255, 255), vekString(), vekString(), vekString("DEFAULTLISTICON"));
        images.Create(-1, -1);
        ShownList list;
        MakeList(list);
        list.SetSmallImageList(&images);
        list.SetBoldSelectedIcons(true);
        list.AddRow(Row("plain", "", "1"));
        list.AddRow(Row("chosen", "", "2"));
        // Both rows use the same name, default, but different pictures of it: row 1 takes the
        // selected one, index 1, and row 0 the other one, index 0.
        list.SelectRow(1, images.GetSelectedImage(vekString("default")));
        list.SetItemImage(0, images.GetImage(vekString("default"), false));
        Assert(90, images.GetImageCount() == 2 && list.GetItemImage(1) == 1 && list.GetItemImage(0) == 0,
               "the rows do not hold their pictures");
        Assert(91, list.IsBold(1) && !list.IsBold(0), "only the row with a selected picture is bold");
        const Image* picture = list.ImageOf(0);
        // The list has two pictures, so index 7 is out of range and must answer null.
        Assert(92, picture != nullptr && picture->GetWidth() == 16 && list.ImageOf(7) == nullptr,
               "the row's picture is not the image list's");
        // The rows keep their pictures; with the switch off, a selected picture no longer makes
        // its row bold.
        list.SetBoldSelectedIcons(false);
        Assert(93, !list.IsBold(1), "a row was bold with bold selected icons off");
        Image drawn;
        Assert(94, list.Render(drawn) && !drawn.IsNull(), "the list with pictures could not be drawn");
    }

    // Each property fills one cell in order, and the type of its value decides the cell's editor:
    // a combo for the boolean, a pattern for each number. Size lands in the hidden column and
    // still gets its setting.
    void TestPropertyRow()
    {
        vekListCtrl list;
        MakeList(list);
        vekPropertyCO values;
        values.Add(vekProperty(vekString("Flag"), true));
        values.Add(vekProperty(vekString("Size"), 2.5));
        values.Add(vekProperty(vekString("Count"), 7));
        vekValueFormat numbers;
        numbers.SetBoolsAsNumbers(1);
        const int row = list.AddPropertyRow(values, numbers);
        vekListItemInfo flag;
        Assert(80, list.GetCellSettings().Find(row, 0, flag) && flag.GetControlType() == vekListItemInfo::CONTROL_COMBO
                       && flag.GetComboValues().GetCount() == 2 && flag.GetComboValues().GetString(0).CompareWithCase("0")
                       && flag.GetComboValues().GetString(1).CompareWithCase("1"),
               "a boolean written as a number does not offer 0 and 1");
        vekListItemInfo count;
        Assert(81, list.GetCellSettings().Find(row, 2, count) && count.GetDataPattern().CompareWithCase("^[-+0-9]*$")
                       && list.GetItemText(row, 2) == "7",
               "an integer cell has no integer pattern or text");
        vekListItemInfo size;
        // The pattern for doubles also takes a point, a comma and E or e, so 2.5 or 1e3 can be
        // typed; the one for integers takes none of these.
        Assert(82, list.GetCellSettings().Find(row, 1, size) && size.GetDataPattern().CompareWithCase("^[-+0-9\\.,Ee]*$"),
               "a double cell has no number pattern");
        // The same values with a default format. The words come as True and then False, the
        // reverse of the order 0 and 1 used for numbers.
        const int words = list.AddPropertyRow(values, vekValueFormat());
        vekListItemInfo wordFlag;
        list.GetCellSettings().Find(words, 0, wordFlag);
        Assert(83, wordFlag.GetComboValues().GetString(0).CompareWithCase("True")
                       && wordFlag.GetComboValues().GetString(1).CompareWithCase("False"),
               "a boolean written as a word does not offer True and False");
    }

    void TestSpecialRows()
    {
        vekListCtrl list;
        MakeList(list);
        // Clears earlier errors, so the text looked for after the refusal can come only from the
        // 17th row.
        vekErrorMGR::ClearErrors();
        for (int i = 0; i < 16; ++i)
            Assert(50, list.AddSpecialRowEntry(vekListSpecialIcon(vekString("Section"), 300 + i, nullptr, -1, 0)),
                   "one of the first 16 special rows was refused");
        Assert(51, !list.AddSpecialRowEntry(vekListSpecialIcon(vekString("17th"), 400, nullptr, -1, 0)),
               "a 17th special row was accepted");
        Assert(52, vekErrorMGR::GetLastErrorText().Find("16 special rows") >= 0, "the refused 17th special row was not reported");
        // The error was expected, so it is removed before the tests that follow.
        vekErrorMGR::ClearErrors();

        vekListSpecialIconCO sections;
        vekListSpecialIcon first(vekString("A"), 1, reinterpret_cast<vekTree*>(0x10), -1, 0);
        vekListSpecialIcon second(vekString("B"), 2, reinterpret_cast<vekTree*>(0x20), -1, 0);
        // The second section has its header at row 5, and its own rows are counted from 0 after
        // that. Row 5 gives -1, and row 7 gives 7 - 5 - 1 = 1, its second row.
        second.firstRow = 5;
        sections.Add(first);
        sections.Add(second);
        vekTree* node = nullptr;
        Assert(53, sections.Lookup(5, node, nullptr) == -1 && node == reinterpret_cast<vekTree*>(0x20),
               "the second section's header row is not -1 with its node");
        Assert(54, sections.Lookup(7, node, nullptr) == 1 && node == reinterpret_cast<vekTree*>(0x20),
               "row 7 is not the second row of the second section");
        // The -1 has two meanings: a header row and a row in no section at all. For a header the
        // node is set as well, as check 53 shows.
        Assert(55, sections.Lookup(-3, node, nullptr) == -1, "a negative row was found in a section");

        // In icon view a double click on a section's header row sends the section's own code
        // with its column value; a row inside a section sends 21.
        vekListCtrl icons;
        MakeList(icons);
        for (int i = 0; i < 6; ++i)
            icons.AddRow(Row("item", "", "0"));
        // 777 is the id that listeners receive, and 5 arrives as the column of the event. Neither
        // is a position in the list.
        vekListSpecialIcon header(vekString("Section"), 777, nullptr, 5, 0);
        // The header is row 2, so row 4 used below lies inside the section.
        header.firstRow = 2;
        icons.AddSpecialRowEntry(header);
        icons.SetSmallIconView();
        Recorder recorder;
        icons.Add(&recorder);
        Rect cell;
        icons.GetCellRect(2, 0, cell);
        Input::DoubleClick(icons, MouseLeft, Point{cell.left + 3, cell.top + 3});
        Assert(56, recorder.Last() && recorder.Last()->id == 777 && recorder.Last()->column == 5,
               "a double click on the header row did not send the section's code and column");
        icons.GetCellRect(4, 0, cell);
        Input::DoubleClick(icons, MouseLeft, Point{cell.left + 3, cell.top + 3});
        Assert(57, recorder.Last() && recorder.Last()->id == vekListCtrl::NOTIFY_DOUBLE_CLICK && recorder.Last()->row == 4,
               "a double click inside a section was not notified as 21");
        // Permission is given here, so the icon view alone is the reason that no editor opens.
        recorder.allowEdit = true;
        icons.GetCellRect(4, 0, cell);
        Input::Click(icons, MouseLeft, Point{cell.left + 3, cell.top + 3});
        recorder.allowEdit = false;
        Assert(58, icons.GetEditor() == nullptr, "an editor opened in icon view");
        icons.Remove(&recorder);
    }

    // Compares with case and puts both texts into the message, so a failure shows what the cell or
    // node really held.
    void Same(int check, const char* expected, const std::string& actual, const char* what)
    {
        const std::string message = std::string(what) + ": expected \"" + expected + "\", got \"" + actual + "\"";
        Assert(check, vekString(actual.c_str()).CompareWithCase(expected), message.c_str());
    }

    // Follows a value both ways: from the nodes into the cells when the rows are made, then from
    // an edited cell through a listener into the node.
    void TestRowsFromNodes()
    {
        // Carries an edited cell's text into the node of its column.
        struct NodeWriter : vekListener
        {
            // Indexed by the list's row number, so it fits only while the rows keep the order in
            // which they were added.
            std::vector<const vekTreeCO*> rows;
            void OnNotify(vekCallbackInfo& info) override
            {
                if (info.GetId() == vekListCtrl::NOTIFY_CELL_CHANGED) {
                    const int* cell = static_cast<const int*>(info.GetData());
                    // A column without a node gives null, and an edit there is not carried
                    // anywhere.
                    if (vekTree* node = rows[static_cast<size_t>(cell[0])]->GetAt(cell[1]))
                        node->GetTreeData()->SetValue(info.GetText());
                } else if (info.GetId() == vekListCtrl::NOTIFY_CLICK) {
                    // Grants every click, so the single click on the Count cell below is enough to
                    // open its editor.
                    static_cast<vekListCtrl::CellEvent*>(info.GetData())->editAllowed = true;
                }
            }
        } writer;
        // Owns the whole tree: the nodes added to it go with it, and the two collections only
        // refer to them.
        std::unique_ptr<vekTree> probes(MakeNode("Probes", nullptr));
        vekTree* name = probes->AddChild(MakeNode("Name", "Probe A"));
        vekTree* count = probes->AddChild(MakeNode("Count", "42"));
        vekTree* bare = probes->AddChild(new vekTree(nullptr, 0));   // owned by its parent
        vekTreeCO first(1);
        first.Add(name);
        // Holds the place of the hidden column; without it the count would land in column 1 and
        // not in column 2.
        first.Add(nullptr);
        first.Add(count);
        vekTreeCO second(1);   // fewer nodes than columns, one without data
        second.Add(bare);

        vekListCtrl list;
        MakeList(list);
        // In the same order as the two rows are added, because the writer looks up the nodes by
        // row number.
        writer.rows = {&first, &second};
        const int row0 = list.AddRowFromNodes(first);
        const int row1 = list.AddRowFromNodes(second);
        Assert(90, row0 == 0 && row1 == 1 && list.GetItems().GetSize() == 2, "the rows from nodes were not added in order");
        Same(91, "Probe A", list.GetItemText(0, 0), "row 0, column 0");
        Same(92, "", list.GetItemText(0, 1), "row 0, the column without a node");
        Same(93, "42", list.GetItemText(0, 2), "row 0, column 2");
        // Joined into one text, so both visible columns of the row have to be empty for it to
        // match.
        Same(94, "", list.GetItemText(1, 0) + list.GetItemText(1, 2), "the row of a node without data");

        // A user edits a cell; the listener writes it into the node, and the row shows it.
        list.Add(&writer);
        Rect cell;
        list.GetCellRect(0, 2, cell);
        Input::Click(list, MouseLeft, Point{cell.left + 3, (cell.top + cell.bottom) / 2});
        if (Window* editor = list.GetEditor()) {
            Input::TypeText(*editor, "7");
            Input::PressKey(*editor, KeyReturn);
        }
        MessageLoop::PumpPending();
        Same(95, "7", count->GetTreeData()->GetValue().GetString(), "the node's value after the cell was edited");
        Same(96, "7", list.GetItemText(0, 2), "the edited cell");
        // Taken off before the sort, after which the row numbers no longer match the writer's
        // table.
        list.Remove(&writer);
        // Sorting reads the rows made from nodes like any other.
        list.Sort(0);
        // The other row has an empty name and sorts before Probe A, which moves from row 0 to the
        // last place.
        Same(97, "Probe A", list.GetItemText(list.GetItemCount() - 1, 0), "the last row sorted by name");
    }

    // Checks that an event carries the tree node behind the clicked row. The list's rows are plain
    // texts, so the link comes only from the section's node and the place of the row below the
    // header.
    void TestSectionNodes()
    {
        std::unique_ptr<vekTree> root(MakeNode("Root", nullptr));
        vekTree* section = root->AddChild(MakeNode("Probes", nullptr));
        vekTree* p1 = section->AddChild(MakeNode("P1", "1"));
        vekTree* p2 = section->AddChild(MakeNode("P2", "2"));
        vekListCtrl list;
        MakeList(list);
        for (const char* text : {"plain", "plain", "Probes", "P1", "P2"})
            list.AddRow(Row(text, "", "0"));
        vekListSpecialIcon header(vekString("Probes"), 700, section, -1, 0);
        // The header is row 2, so row 3 stands for the section's child 0, P1, and row 4 for child
        // 1, P2. The header itself carries no node in a click.
        header.firstRow = 2;
        list.AddSpecialRowEntry(header);
        Recorder recorder;
        list.Add(&recorder);
        const struct
        {
            int row;
            vekTree* node;
            const char* what;
        } rows[] = {{1, nullptr, "a row before the section"},
                    {2, nullptr, "the section's header row"},
                    {3, p1, "the section's first row"},
                    {4, p2, "the section's second row"}};
        // Counts up through the loop, so the four rows get the check numbers 100 to 103 and a
        // failure names its row.
        int check = 100;
        for (const auto& row : rows) {
            Rect cell;
            list.GetCellRect(row.row, 0, cell);
            Input::Click(list, MouseLeft, Point{cell.left + 3, (cell.top + cell.bottom) / 2});
            std::string message = std::string("a click on ") + row.what + " did not carry the right node";
            Assert(check++, recorder.Last() && recorder.Last()->row == row.row && recorder.Last()->node == row.node,
                   message.c_str());
        }
        // The section's node goes: clicks in the section carry no node from then on.
        delete section;
        Rect cell;
        list.GetCellRect(4, 0, cell);
        Input::Click(list, MouseRight, Point{cell.left + 3, (cell.top + cell.bottom) / 2});
        // The same row carried P2 just before. Null now means that the list has noticed the end of
        // the section's node and does not go on using its address.
        Assert(110, recorder.Last() && recorder.Last()->id == vekListCtrl::NOTIFY_RIGHT_CLICK && recorder.Last()->node == nullptr,
               "a click in a section whose node went carried a node");
        list.Remove(&recorder);
    }
};

VEK_REGISTER_UTEST(vekListCtrlTest);
