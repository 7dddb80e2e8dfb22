#pragma once
// A slider over an integer range with a page size. The user's moves (mouse or keys) reach
// OnScroll with a scroll code; the end of a move with ScrollEnd. Buddy windows sit at the ends
// (left or top, right or bottom) and move with the slider.

#include "plWindow.h"

namespace platform {

class Slider : public Window
{
public:
    static const char* const ClassName;   // "msctls_trackbar32"

    static constexpr uint32_t SliderVertical = 0x2;
    static constexpr uint32_t SliderTop = 0x4;
    static constexpr uint32_t SliderNoTicks = 0x10;

    // Scroll codes of OnScroll.
    static constexpr int ScrollLineUp = 0;
    static constexpr int ScrollLineDown = 1;
    static constexpr int ScrollPageUp = 2;
    static constexpr int ScrollPageDown = 3;
    static constexpr int ScrollThumbPosition = 4;
    static constexpr int ScrollThumbTrack = 5;
    static constexpr int ScrollTop = 6;
    static constexpr int ScrollBottom = 7;
    static constexpr int ScrollEnd = 8;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);

    void SetRange(int minimum, int maximum);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int position);
    int GetPos() const;
    void SetPageSize(int page);
    int GetPageSize() const;
    // The windows beside the slider (null for none); they are placed at its ends now.
    void SetBuddies(Window* leftOrTop, Window* rightOrBottom);
    Window* GetBuddy(bool leftOrTop) const { return leftOrTop ? m_leftBuddy : m_rightBuddy; }

protected:
    // The user moved the slider; GetPos answers the new position.
    virtual void OnScroll(int code);

private:
    friend struct SliderAccess;
    Window* m_leftBuddy = nullptr;
    Window* m_rightBuddy = nullptr;
};

} // namespace platform
