#pragma once
// Panes side by side (or one above the other) with bars between them that the user drags.
// Every window created inside the splitter becomes its next pane. When the user lets go of a
// bar after pressing on it, OnBarReleased reports the release point, in the splitter's
// client area; the panes have their new sizes by then.

#include "plWindow.h"

#include <vector>

namespace platform {

class Splitter : public Window
{
public:
    static const char* const ClassName;   // "plSplitter"

    // Panes one above the other; otherwise side by side.
    static constexpr uint32_t SplitterVertical = 0x1;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);

    int GetPaneCount() const;
    // Widths (heights for vertical splitters) of the panes, in pane order.
    std::vector<int> GetPaneSizes() const;
    // Shares the space out in these proportions; false when the count is not the pane count.
    bool SetPaneSizes(const std::vector<int>& sizes);
    // The bar before pane `pane` (1 to count - 1), in the client area; empty for any other.
    Rect GetBarRect(int pane) const;
    void SetBarWidth(int pixels);
    int GetBarWidth() const;

protected:
    // The user let go of a bar at the point.
    virtual void OnBarReleased(Point point);

private:
    friend struct SplitterAccess;
};

} // namespace platform
