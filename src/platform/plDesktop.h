#pragma once
// The desktop: the work area of the screen and the system's colours.

#include "plRect.h"

#include <string>

namespace platform {

class Image;

class Desktop
{
public:
    enum SystemColor
    {
        ColorButtonFace,
        ColorButtonShadow,
        ColorButtonHighlight,
        ColorButtonText,
        ColorWindow,
        ColorWindowText,
        ColorGrayText,   // the text of disabled items
        ColorHighlight,  // the background of selected items
        ColorDarkShadow, // the darkest edge of a raised frame
        ColorInfoBack,   // the background of tool tips
        ColorInfoText,   // the text of tool tips
    };

    // The screen area that windows may use (without task bars and docks).
    static Rect GetWorkArea();
    // The work area of the screen that shows the rectangle's centre; the primary screen's
    // when no screen there is (a place of a screen that is gone).
    static Rect GetWorkAreaFor(const Rect& rect);
    static uint32_t GetSystemColor(SystemColor color);
    // What the screen shows in the rectangle (whichever window lies on top there), in the
    // screen's own pixels; false offscreen, where no screen shows anything.
    static bool GrabScreen(const Rect& rect, Image& image);
    // Screen pixels per pixel of the windows' coordinates (2 at 200 %); 1 without a screen.
    static double GetScaleFactor();
    // The width of a vertical scroll bar.
    static int GetScrollBarWidth();
    // Opens the document with the desktop's default viewer, the location (a topic, an anchor)
    // given to it when not empty. Offscreen nothing can be seen: the request is written to
    // standard error instead. False when the desktop refused it.
    static bool OpenDocument(const std::string& path, const std::string& location);
};

} // namespace platform
