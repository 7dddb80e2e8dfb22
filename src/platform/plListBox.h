#pragma once
// A list box: a column of text items, one selected. Notifications (OnNotify codes):
// ListBoxSelChange when the user selects an item. Keys reach the window's key notifications.

#include "plWindow.h"

namespace platform {

class ListBox : public Window
{
public:
    static const char* const ClassName;   // "LISTBOX"

    static constexpr uint32_t ListBoxNotify = 0x1;
    static constexpr uint32_t ListBoxSort = 0x2;
    static constexpr uint32_t ListBoxVScroll = 0x00200000;
    static constexpr uint32_t ListBoxHScroll = 0x00100000;

    enum Notification
    {
        ListBoxSelChange = 1,
    };

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);

    // Answers the index of the new item (in order for a sorted list box), -1 on failure.
    int AddString(const std::string& text);
    // Inserts before index (at the end for -1); answers the index, -1 on failure.
    int InsertString(int index, const std::string& text);
    // Answers the number of items left, -1 for a bad index.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    // The item's text; empty for a bad index.
    std::string GetText(int index) const;
    int GetCurSel() const;
    void SetCurSel(int index);
    // The width the items may scroll to.
    void SetHorizontalExtent(int width);
    int GetHorizontalExtent() const;
};

} // namespace platform
