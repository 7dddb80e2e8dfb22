#pragma once
// A tree of items with texts and pictures, over a model of our own. The tree holds only the
// items the program inserts: a program that inserts a branch's children when the branch is
// first expanded (OnItemExpanding) pays only for the items the user opened, however large the
// tree behind them is. An item may carry a has-children mark without children yet, so that
// it shows its expand button.
// Item handles stay valid until the item (or a branch above it) is deleted.
// Mouse and key input reach the window's input notifications with points in the tree's client
// area (HitTest finds the item). Label editing and dragging are left to the program: it
// places its own editor over GetItemRect and follows the mouse itself; the tree shows a drop
// highlight and an insert mark on request.

#include "plWindow.h"

namespace platform {
class Image;
}

namespace platform {

struct TreeItemNode;
using TreeItem = TreeItemNode*;

class TreeView : public Window
{
public:
    static const char* const ClassName;   // "SysTreeView32"

    static constexpr uint32_t TreeHasButtons = 0x1;
    static constexpr uint32_t TreeHasLines = 0x2;
    static constexpr uint32_t TreeLinesAtRoot = 0x4;
    static constexpr uint32_t TreeEditLabels = 0x8;

    TreeView();
    ~TreeView() override;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);

    // Inserts an item at the end of the parent's children (null parent: a top-level item),
    // with the has-children mark when asked. Null when not created.
    TreeItem InsertItem(TreeItem parent, const std::string& text, int image, int selectedImage, intptr_t data,
                        bool hasChildren = false);
    // Deletes the item and everything under it; null deletes every item. Item handles of the
    // deleted items become invalid.
    void DeleteItem(TreeItem item);
    // The number of items the tree holds.
    int GetItemCount() const;

    std::string GetItemText(TreeItem item) const;
    void SetItemText(TreeItem item, const std::string& text);
    // The pictures: index images answered by OnGetImage; the selected one while selected.
    void SetItemImage(TreeItem item, int image, int selectedImage);
    int GetItemImage(TreeItem item) const;
    int GetItemSelectedImage(TreeItem item) const;
    void SetItemData(TreeItem item, intptr_t data);
    intptr_t GetItemData(TreeItem item) const;
    void SetItemBold(TreeItem item, bool bold);
    bool IsItemBold(TreeItem item) const;
    // The has-children mark: the item shows an expand button even without children.
    void SetItemHasChildren(TreeItem item, bool hasChildren);
    bool GetItemHasChildren(TreeItem item) const;

    // Navigation; null when there is none. GetChildItem(null) is the first top-level item.
    TreeItem GetParentItem(TreeItem item) const;
    TreeItem GetChildItem(TreeItem item) const;
    TreeItem GetNextSiblingItem(TreeItem item) const;
    TreeItem GetPrevSiblingItem(TreeItem item) const;
    // The next or previous item a user sees (in expanded branches only).
    TreeItem GetNextVisibleItem(TreeItem item) const;
    TreeItem GetPrevVisibleItem(TreeItem item) const;
    // The number of children and the item's position among its siblings.
    int GetChildCount(TreeItem item) const;
    int GetIndexInParent(TreeItem item) const;

    // Expanding first tells OnItemExpanding (which may insert the children), then opens the
    // branch; collapsing closes it after telling OnItemExpanding. False for a null item.
    bool Expand(TreeItem item, bool expand);
    bool IsExpanded(TreeItem item) const;

    // Selection; SelectItem(null) clears it. Selection changes by the program or the user reach
    // OnSelectionChanged.
    void SelectItem(TreeItem item);
    TreeItem GetSelectedItem() const;
    bool EnsureVisible(TreeItem item);
    // The item at a point of the client area, or null.
    TreeItem HitTest(Point point) const;
    // The item's rectangle in the client area (textOnly: its text part); false when the item
    // is not shown.
    bool GetItemRect(TreeItem item, Rect& rect, bool textOnly) const;

    // Drag feedback: the highlighted drop target and the insert mark (before or after the
    // item; null removes it).
    void SetDropHighlight(TreeItem item);
    TreeItem GetDropHighlight() const;
    void SetInsertMark(TreeItem item, bool after);
    TreeItem GetInsertMark(bool* after = nullptr) const;
    // The dragged item's picture (its row as shown) becomes the mouse cursor over the tree,
    // with the hot spot at that point of the picture; false when the item is not shown.
    bool SetDragImage(TreeItem item, Point hotSpot);
    void ClearDragImage();
    bool HasDragImage() const;

protected:
    // The item is about to open (expanding) or close. Not told again for an open branch.
    virtual void OnItemExpanding(TreeItem item, bool expanding);
    // The selection moved from oldItem to newItem (either may be null).
    virtual void OnSelectionChanged(TreeItem oldItem, TreeItem newItem);
    // The picture of an image index, or null.
    virtual const Image* OnGetImage(int image);

private:
    friend struct TreeViewAccess;
};

} // namespace platform
