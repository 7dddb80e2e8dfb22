#pragma once
// What the main frame hears from the windows that lay out its client area: tab selections
// of its tabbed splitters and the release of its splitter's bar. The frame implements these;
// the windows find it among their parents.

#include "vekString.h"

class vekCallbackInfo;
class vekSplitterWnd;
class vekTabbedSplitter;

namespace platform {
class Window;
}

class vekFrameHooks
{
public:
    virtual ~vekFrameHooks() = default;

    // A page was selected (the mode as the code), double-clicked (1) or nothing was (2, empty
    // label).
    virtual void OnTabPageEvent(vekTabbedSplitter* /*splitter*/, const vekString& /*label*/, int /*code*/) {}
    // The splitter was resized (161) or a selection found no page (0).
    virtual void OnTabPageShown(vekTabbedSplitter* /*splitter*/, int /*code*/) {}
    // Asked before a page is shown; false keeps the current page.
    virtual bool CanShowTabPage(vekTabbedSplitter* /*splitter*/, const vekString& /*label*/) { return true; }
    // The user let go of the splitter's bar; the record's id is vekSplitterWnd::SPLITTER_MOVED,
    // its data the x of the release.
    virtual void OnSplitterMoved(vekSplitterWnd* /*splitter*/, vekCallbackInfo& /*info*/) {}

    // The frame that contains the window (the window itself or its nearest parent that is a
    // frame), or null.
    static vekFrameHooks* FindFor(platform::Window* window);
};
