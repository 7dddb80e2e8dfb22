#pragma once
// The desktop: the work area of the screen and the system's colours.

#include "plRect.h"

namespace platform {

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
    };

    // The screen area that windows may use (without task bars and docks).
    static Rect GetWorkArea();
    static uint32_t GetSystemColor(SystemColor color);
};

} // namespace platform
