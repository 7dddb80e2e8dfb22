#pragma once
// A scroll bar control, horizontal or vertical, over the range 0 to maximum - page. The
// user's moves (arrows, page clicks, dragging the thumb, keys) reach the handler with the new
// position; SetPos moves it without telling the handler.

#include "plWindow.h"

#include <functional>

namespace platform {

class ScrollBar : public Window
{
public:
    static const char* const ClassName;   // "SCROLLBAR"
    static constexpr uint32_t ScrollBarVertical = 0x1;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);
    // The content's length and the part of it that is shown; a maximum not above the page
    // leaves nothing to scroll. The position is kept within the new range.
    void SetRange(int maximum, int page);
    int GetMaximum() const { return m_maximum; }
    int GetPage() const { return m_page; }
    // The largest position: maximum - page, 0 when nothing is to scroll.
    int GetLimit() const;
    void SetPos(int position);
    int GetPos() const;
    bool IsVertical() const;
    // Called from the message loop with the position the user moved the bar to.
    void SetScrollHandler(std::function<void(int position)> handler) { m_handler = std::move(handler); }

private:
    friend struct ScrollBarAccess;
    int m_maximum = 0;
    int m_page = 0;
    std::function<void(int)> m_handler;
};

} // namespace platform
