/*
 * Opens a drop-down list over a tree item and passes its outcome to the view's EndLabelEdit, along
 * with the editor itself.
 */
#include "vekTreeComboItem.h"

#include "vekTreeView.h"

#include <algorithm>

vekTreeComboItem::vekTreeComboItem(vekTreeView& view, platform::TreeItem item, const vekStringArray& values)
    : vekComboItem(view, values), m_view(view), m_item(item)
{
}

vekTreeComboItem::~vekTreeComboItem() = default;

void vekTreeComboItem::Report(const vekString* text)
{
    m_view.EndLabelEdit(this, text);
}

std::unique_ptr<vekTreeComboItem> OpenTreeComboItem(vekTreeView& view, platform::TreeItem item, const platform::Rect& rect,
                                                    const vekStringArray& values, const vekString& current)
{
    auto combo = std::make_unique<vekTreeComboItem>(view, item, values);
    platform::Rect dropped = rect;
    // One item height per value: a 20-pixel item with 5 values reaches 100 pixels below its top.
    // The minimum of one keeps an empty list at the item's own height.
    dropped.bottom = rect.top + rect.Height() * std::max(1, values.GetCount());
    if (!combo->Create(platform::StyleChild | platform::StyleVisible | platform::ComboBox::ComboDropDownList, dropped, current))
        return nullptr;
    return combo;
}
