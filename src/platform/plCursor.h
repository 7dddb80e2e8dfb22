#pragma once
// The mouse cursor: the busy (wait) cursor over the whole application and the cursor's
// position on the screen.

#include "plRect.h"

namespace platform {

class Cursor
{
public:
    // Shows or removes the busy cursor; showing it twice is showing it once.
    static void SetWait(bool wait);
    static bool IsWait();
    // Shows the busy cursor again when it is on (after a box or dialog changed the cursor).
    static void RestoreWait();
    static Point GetPosition();
    static void SetPosition(Point point);
};

} // namespace platform
