/*
 * Hosts a dialog that may be larger than the view and scrolls it with bars made on demand. OnSize
 * passes a changed size to LayoutDialog first and then works out the bars, because the layout may
 * change what GetDialogSize answers. Bar movements and the wheel both end in ScrollTo, which keeps
 * one offset per direction and moves the dialog through PlaceDialog.
 */
#include "vekHandleWnd.h"

#include "plDesktop.h"
#include "plDeviceContext.h"
#include "plScrollBar.h"

vekHandleWnd::vekHandleWnd() = default;

vekHandleWnd::~vekHandleWnd() = default;

void vekHandleWnd::UpdateScrollSizes()
{
    m_scrollSize = GetDialogSize();
}

void vekHandleWnd::OnInitialUpdate()
{
    UpdateScrollSizes();
}

void vekHandleWnd::OnSize(int width, int height)
{
    platform::Window::OnSize(width, height);
    if (width <= SMALLEST_SIZE || height <= SMALLEST_SIZE)
        return;
    if (width == m_lastWidth && height == m_lastHeight)
        return;
    LayoutDialog(platform::Size{width, height});
    m_lastWidth = width;
    m_lastHeight = height;
    UpdateScrollBars(width, height);
}

platform::ScrollBar* vekHandleWnd::GetScrollBar(bool vertical) const
{
    return m_bars[vertical ? 1 : 0].get();
}

void vekHandleWnd::UpdateScrollBars(int width, int height)
{
    const platform::Size dialog = GetDialogSize();
    const int thickness = platform::Desktop::GetScrollBarWidth();
    // A bar along one side takes room from the other direction.
    bool vertical = dialog.height > height;
    // With bars 17 thick, a 290 x 250 dialog in a 300 x 200 view needs the vertical bar, which
    // leaves 283 of width, so it needs the horizontal one too.
    bool horizontal = dialog.width > width - (vertical ? thickness : 0);
    // Asked again because a horizontal bar costs height: a 310 x 190 dialog in that view fits at
    // first, but not in the remaining 183.
    vertical = dialog.height > height - (horizontal ? thickness : 0);
    const int shownWidth = width - (vertical ? thickness : 0);
    const int shownHeight = height - (horizontal ? thickness : 0);
    const bool needed[2] = {horizontal, vertical};
    const platform::Rect places[2] = {{0, shownHeight, shownWidth, height}, {shownWidth, 0, width, shownHeight}};
    const int lengths[2] = {dialog.width, dialog.height};
    const int pages[2] = {shownWidth, shownHeight};
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<platform::ScrollBar>& bar = m_bars[i];
        if (!needed[i]) {
            if (bar != nullptr)
                bar->Show(false);
            continue;
        }
        if (bar == nullptr) {
            bar = std::make_unique<platform::ScrollBar>();
            bar->Create(platform::StyleChild | (i == 1 ? platform::ScrollBar::ScrollBarVertical : 0u), places[i], this, 0);
            // The index is captured by value, since the handler outlives the loop.
            bar->SetScrollHandler([this, i](int position) { ScrollTo(i == 1, position); });
        }
        bar->SetRect(places[i]);
        bar->SetRange(lengths[i], pages[i]);
        bar->Show(true);
    }
    // Called for hidden bars too, so a direction that no longer scrolls returns to offset 0.
    ScrollTo(true, m_bars[1] != nullptr && vertical ? m_bars[1]->GetPos() : 0);
    ScrollTo(false, m_bars[0] != nullptr && horizontal ? m_bars[0]->GetPos() : 0);
}

void vekHandleWnd::ScrollTo(bool vertical, int position)
{
    platform::ScrollBar* bar = GetScrollBar(vertical);
    const bool shown = bar != nullptr && bar->IsVisible();
    if (shown) {
        bar->SetPos(position);
        position = bar->GetPos();
    } else {
        position = 0;
    }
    m_scrollPosition[vertical ? 1 : 0] = position;
    PlaceDialog(platform::Point{-m_scrollPosition[0], -m_scrollPosition[1]});
}

// A delta of 120 moves the position back by 60. Multiplying before dividing keeps part notches: 30
// gives 15, not 0.
bool vekHandleWnd::OnMouseWheel(int delta, platform::Point /*point*/)
{
    for (const bool vertical : {true, false}) {
        platform::ScrollBar* bar = GetScrollBar(vertical);
        if (bar == nullptr || !bar->IsVisible())
            continue;
        // A notch is 120; a wheel turned away from the user shows what lies above.
        ScrollTo(vertical, bar->GetPos() - delta * WHEEL_STEP / 120);
        return true;
    }
    return false;
}

void vekHandleWnd::OnPaint(platform::DeviceContext& dc)
{
    if (FillsBackground())
        dc.FillRect(GetClientRect(), platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace));
}
