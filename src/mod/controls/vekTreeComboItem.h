#pragma once
// The combo box over one tree item, offering a list of values. Escape cancels; Enter or
// Escape gives the focus back to the tree. When it loses the focus it reports the chosen value
// (none when cancelled or blank) to the tree view once, as the end of the item's label edit.

#include "vekComboItem.h"

#include "plTreeView.h"

#include <memory>

class vekTreeView;

class vekTreeComboItem : public vekComboItem
{
public:
    vekTreeComboItem(vekTreeView& view, platform::TreeItem item, const vekStringArray& values);
    ~vekTreeComboItem() override;

    // The item it was opened over (a handle that is void once the item is deleted).
    platform::TreeItem GetTreeItem() const { return m_item; }

protected:
    void Report(const vekString* text) override;

private:
    vekTreeView& m_view;
    platform::TreeItem m_item;
};

// Opens a tree combo item over the item's rectangle, as tall as the values need, its
// drop-down as wide as its texts but at least the rectangle, showing the item's current value
// when it is among the values, with the focus. The caller owns the editor; null when the
// window could not be made.
std::unique_ptr<vekTreeComboItem> OpenTreeComboItem(vekTreeView& view, platform::TreeItem item, const platform::Rect& rect,
                                                    const vekStringArray& values, const vekString& current);
