#pragma once
// The label editor of the tree view: attached to the view's own label-edit window, it filters
// what is typed there. Escape cancels; Escape or Enter gives the focus back to the tree. When
// the window loses the focus it reports its end to the tree view once.

#include "vekEditItem.h"

class vekTreeView;

class vekTreeEditItem : public vekEditItem
{
public:
    vekTreeEditItem(vekTreeView& view, const vekString& text, const vekString& pattern);
    ~vekTreeEditItem() override;

    // Attaches to the view's label-edit window and starts editing there: the tree's font, the
    // text selected, the focus. False when the window cannot be taken over.
    bool Start(platform::Window* labelWindow);

protected:
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnFocus(bool gained) override;

private:
    vekTreeView& m_view;
    vekString m_text;
    vekString m_editPattern;
    bool m_reported = false;
};
