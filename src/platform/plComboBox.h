#pragma once
// A combo box: a list of entries and, for the drop-down style, an edit line. The window text
// is the edit line's text (of the selected entry for a drop-down list).
// Notifications (OnNotify codes): ComboSelChange and then ComboSelEndOk when the user chooses an
// entry, ComboEditChange when the user changes the edit line, ComboKillFocus when the focus
// leaves the combo and its edit line.

#include "plWindow.h"

namespace platform {

class ComboBox : public Window
{
public:
    static const char* const ClassName;   // "COMBOBOX"

    static constexpr uint32_t ComboSimple = 0x1;
    static constexpr uint32_t ComboDropDown = 0x2;       // editable
    static constexpr uint32_t ComboDropDownList = 0x3;   // choose only
    static constexpr uint32_t ComboSort = 0x100;         // entries kept in order, ignoring case
    enum Notification
    {
        ComboSelChange = 1,
        ComboKillFocus = 4,
        ComboEditChange = 5,
        ComboSelEndOk = 9,
    };

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);

    // Adds the entry at the end (in order for a sorted combo); answers its index, -1 when the
    // combo is not created.
    int AddString(const std::string& text);
    // Inserts before index (at the end for -1); answers the index, -1 on failure.
    int InsertString(int index, const std::string& text);
    // Removes the entry; answers the number left, -1 for a bad index.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    // The entry's text; empty for a bad index.
    std::string GetItemText(int index) const;
    // The first entry after `startAfter` (-1: from the start) equal to the text ignoring case;
    // -1 when none.
    int FindStringExact(int startAfter, const std::string& text) const;
    // The selected entry, -1 for none.
    int GetCurSel() const;
    // Selects the entry (-1 clears the selection and, for an editable combo, its text); no
    // notification, as for the program's selections of the original platform.
    void SetCurSel(int index);
    bool IsEditable() const;
    // The selection of an editable combo's edit line, from start to end (end not included);
    // both equal the caret without a selection, and 0 for a combo that cannot be edited.
    void GetEditSelection(int& start, int& end) const;
    // Selects from start to end of the edit line (the caret at end).
    void SetEditSelection(int start, int end);
    // The width of the drop-down list.
    int GetDroppedWidth() const;
    void SetDroppedWidth(int width);
    // Chooses an entry as the user does from the drop-down list: selects it, then notifies
    // ComboSelChange and ComboSelEndOk.
    void ChooseItem(int index);
};

} // namespace platform
