#pragma once
// A window whose client area is a view with a horizontal and a vertical scroll bar, painted by
// the window itself: OnPaint draws the view through a device context, whatever it shows
// (cells, rows); there are no widgets inside it. The scroll bars are plain ranges the window
// sets; OnScroll tells it when the user or the program moved one.

#include "plWindow.h"

#include <string>

namespace platform {

class ScrollView : public Window
{
public:
    enum Bar
    {
        Horizontal = 0,
        Vertical = 1,
    };

    // Registers a window class name for scrolled views; false (and nothing changed) when the
    // name is known already, as a second registration of a class is refused.
    static bool RegisterClass(const std::string& name);
    static bool IsClassRegistered(const std::string& name);

    // The bar's range runs from 0 to maximum - page; a maximum not above the page hides it.
    void SetScrollRange(Bar bar, int maximum, int page);
    // Moves the bar (clamped to its range); OnScroll follows when the position changed.
    void SetScrollPos(Bar bar, int position);
    int GetScrollPos(Bar bar) const;
    // The largest position of the bar; 0 when it is hidden.
    int GetScrollLimit(Bar bar) const;
    bool IsScrollBarShown(Bar bar) const;
    // The view inside the bars and the frame: 0, 0, width, height. Empty while not created.
    Rect GetViewRect() const;
    // Asks for a repaint of the view, or of a part of it.
    void InvalidateView();
    void InvalidateView(const Rect& rect);
    // Paints what waits to be painted now.
    void UpdateView();

protected:
    // A bar moved to the position.
    virtual void OnScroll(Bar bar, int position);

private:
    friend struct ScrollViewAccess;
};

} // namespace platform
