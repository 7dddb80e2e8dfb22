#pragma once
// The edit field over a tree item's label. Escape cancels; Escape or Enter gives the focus
// back to the tree. When it loses the focus it reports its end to the tree view once.

#include "vekEditItem.h"

class vekTreeView;

class vekTreeEditItem : public vekEditItem
{
public:
    vekTreeEditItem(vekTreeView& view, const vekString& text, const vekString& pattern);
    ~vekTreeEditItem() override;

    // Makes the window over the item's rectangle, child of the tree, and starts editing.
    bool Create(const platform::Rect& rect);

protected:
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnFocus(bool gained) override;

private:
    vekTreeView& m_view;
    vekString m_text;
    bool m_reported = false;
};
