#pragma once
// Base of the main window's views that host a dialog (the command view, the Mill view): the
// hosted dialog gets the view's size whenever it really changes, and the view paints its
// background in the button-face colour. Subclasses say how large the hosted dialog is and
// pass sizes on to it.
//
// A hosted dialog larger than the view (it keeps its design size in a smaller view) is
// scrolled: the view shows a scroll bar along each side the dialog passes, and the bars move
// the dialog.

#include "vekWnd.h"

#include "plRect.h"
#include "plWindow.h"

#include <memory>

namespace platform { class ScrollBar; }

class vekHandleWnd : public platform::Window, public vekWnd
{
public:
    // Sizes of 4 pixels or less in either direction are not passed on (a view being made or
    // closed).
    static constexpr int SMALLEST_SIZE = 4;

    vekHandleWnd();
    ~vekHandleWnd() override;

    platform::Window* GetWnd() override { return this; }
    using vekWnd::Enable;
    using vekWnd::Show;

    // In this order.
    virtual bool IsReady() { return true; }
    // The scroll size becomes the hosted dialog's size.
    virtual void UpdateScrollSizes();
    // The hosted dialog's client size.
    virtual platform::Size GetDialogSize() = 0;
    // Passes a new size on to the hosted dialog; nothing here.
    virtual void LayoutDialog(platform::Size /*size*/) {}
    virtual bool FillsBackground() { return true; }
    // The hosted dialog's place in the view (its top-left corner); nothing here.
    virtual void PlaceDialog(platform::Point /*topLeft*/) {}

    // The view's scroll bar (vertical or horizontal), null when the view has not needed one.
    platform::ScrollBar* GetScrollBar(bool vertical) const;
    // Scrolls the hosted dialog to the position of the bar, clamped to its range.
    void ScrollTo(bool vertical, int position);
    // Pixels the dialog moves for one notch of the mouse wheel.
    static constexpr int WHEEL_STEP = 60;

    // Once the view is made: the scroll sizes.
    void OnInitialUpdate();
    platform::Size GetScrollSize() const { return m_scrollSize; }
    platform::Size GetLastSize() const { return platform::Size{m_lastWidth, m_lastHeight}; }
    int GetDialogHeight() const { return m_dialogHeight; }

protected:
    void SetDialogHeight(int height) { m_dialogHeight = height; }
    void OnSize(int width, int height) override;
    void OnPaint(platform::DeviceContext& dc) override;
    // The wheel over the view, or over a control of its dialog that leaves the wheel alone,
    // scrolls the dialog: up and down while it has a vertical bar, else sideways.
    bool OnMouseWheel(int delta, platform::Point point) override;

private:
    std::unique_ptr<platform::ScrollBar> m_bars[2];   // horizontal, vertical
    int m_scrollPosition[2] = {0, 0};
    int m_lastWidth = -1;
    int m_lastHeight = -1;
    int m_dialogHeight = -1;
    platform::Size m_scrollSize{0, 0};

    // Shows, places and ranges the bars for the dialog's size in the view's size.
    void UpdateScrollBars(int width, int height);
};
