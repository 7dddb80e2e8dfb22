#include "OrvaneFrame.h"

#include "vekIntArray.h"
#include "vekOemInfo.h"

namespace {

// The status bar: the message pane, then two indicator panes.
vekIntArray PaneIds()
{
    const int32_t ids[] = {0, 59137, 59138};
    return vekIntArray(ids, 3);
}

vekIntArray PaneWidths()
{
    const int32_t widths[] = {-1, 120, 120};
    return vekIntArray(widths, 3);
}

} // namespace

OrvaneFrame::OrvaneFrame() : vekToolbarFrame(vekOemInfo::GetProductName(), PaneIds(), PaneWidths())
{
    SetProductNumber("30125");
}

OrvaneFrame::~OrvaneFrame() = default;
