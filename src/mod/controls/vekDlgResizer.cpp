#include "vekDlgResizer.h"

#include "plDesktop.h"

vekDlgResizer::vekDlgResizer(platform::Window* parent, int templateId, int okImageId, int cancelImageId)
    : vekDlgBase(parent, templateId, okImageId, cancelImageId)
{
}

vekDlgResizer::~vekDlgResizer() = default;

bool vekDlgResizer::OnInitDialog()
{
    vekDlgBase::OnInitDialog();
    const platform::Rect& design = GetLayoutTemplate()->GetRectangle();
    // The dialog is never dragged smaller than its design; a smaller size is refused.
    SetMinimumSize(platform::Size{design.Width(), design.Height()});
    return true;
}

void vekDlgResizer::Show(bool show)
{
    vekDlgBase::Show(show);
    if (show)
        RestoreDialogPosition(this);
    else
        SaveDialogPosition(this);
}

bool vekDlgResizer::LayoutControls(platform::Rect&, const platform::Rect& newClient)
{
    const platform::Rect& design = GetLayoutTemplate()->GetRectangle();
    const int scrollWidth = platform::Desktop::GetScrollBarWidth();
    platform::Rect r = newClient;
    if (r.Height() < design.Height()) {
        r.top = design.top;
        r.bottom = design.bottom;
        r.right -= scrollWidth;
    }
    if (r.Width() < design.Width()) {
        r.left = design.left;
        r.right = design.right;
        r.bottom -= scrollWidth;
    }
    const platform::Rect window = GetRect();
    SetRect(platform::Rect{window.left, window.top, window.left + r.Width(), window.top + r.Height()});
    LayoutTitleAndButtons(GetClientRect());
    return true;
}

void vekDlgResizer::SetWindowRect(const platform::Rect& rect)
{
    platform::Rect window = rect;
    AddFrameToRect(window, true);
    SetRect(window);
}

void vekDlgResizer::OnSize(int width, int height)
{
    vekDlgBase::OnSize(width, height);
    // Also while hidden: a view sized before its window is first shown (the main window made
    // at its default size) passes no other size on.
    if (!IsInitialised())
        return;
    const platform::Rect client{0, 0, width, height};
    LayoutTitleAndButtons(client);
    vekDlgBase::LayoutControls(m_reference, client);
}
