#pragma once
// A list box that widens its scroll range to its longest item, drops an item on the Delete
// key (telling its delete callback first: id 11, the item's text, its index as data) and
// saves its items to a text file.

#include "vekString.h"
#include "vekWnd.h"

#include "plListBox.h"

class vekFile;
class vekPattern;

class vekListBox : public vekWnd, public platform::ListBox
{
public:
    static constexpr int NOTIFY_DELETE = 11;

    vekListBox() = default;
    ~vekListBox() override;

    using vekWnd::Enable;
    using vekWnd::Show;
    platform::Window* GetWnd() override { return this; }

    bool Create(uint32_t style, const platform::Rect& rect, platform::Window* parent, int id);
    bool CreateWithValue(uint32_t style, const platform::Rect& rect, platform::Window* parent, int id, int value);
    // A bordered, sorted, notifying list box with a vertical scroll bar in the place of the
    // parent's child `placeholderId`; false when there is no such child.
    bool CreateOver(platform::Window* parent, int placeholderId);
    bool CreateOverWithValue(platform::Window* parent, int placeholderId, int value);

    // Appends the item; the scroll range grows to the widest item so far plus 5.
    void AddItem(const char* text);
    // The item's text (a copy; empty for a bad index).
    vekString GetItemText(int index) const;
    // Puts the text in place of the selected item.
    void ReplaceSelected(const char* text);
    // Every item the pattern matches with a group 1 becomes that group.
    void ApplyPattern(vekPattern& pattern);
    // Writes every non-empty item and "\r\n" into a file open for writing; true when anything
    // was written. Otherwise the box "File [name] not open for writing" and false.
    bool SaveItems(vekFile* file);
    vekWndCallback SetDeleteCallback(vekWndCallback callback);
    int GetWidestItem() const { return m_widest; }
    int GetUserValue() const { return m_userValue; }

protected:
    bool OnKeyDown(int key) override;

private:
    vekWndCallback m_deleteCallback = nullptr;
    int m_widest = 0;
    int m_userValue = 0;
};
