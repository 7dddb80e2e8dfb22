/*
 * Walks up the parent chain, cross-casting each window because platform::Window and vekFrameHooks
 * are unrelated bases.
 */
#include "vekFrameHooks.h"

#include "plWindow.h"

vekFrameHooks* vekFrameHooks::FindFor(platform::Window* window)
{
    for (; window != nullptr; window = window->GetParent()) {
        if (auto* frame = dynamic_cast<vekFrameHooks*>(window))
            return frame;
    }
    return nullptr;
}
