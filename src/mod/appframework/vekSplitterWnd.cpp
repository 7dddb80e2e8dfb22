/*
 * Passes the release of the bar to the frame hooks found for the parent; without such hooks it
 * goes unreported.
 */
#include "vekSplitterWnd.h"

#include "vekCallbackInfo.h"
#include "vekFrameHooks.h"

#include <cstdint>

void vekSplitterWnd::OnBarReleased(platform::Point point)
{
    vekFrameHooks* frame = vekFrameHooks::FindFor(GetParent());
    if (frame == nullptr)
        return;
    vekCallbackInfo info(this, SPLITTER_MOVED, reinterpret_cast<void*>(static_cast<intptr_t>(point.x)));
    frame->OnSplitterMoved(this, info);
}
