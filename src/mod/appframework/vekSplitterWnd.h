#pragma once
// The frame's splitter: panes side by side with a bar the user drags. When the user lets go
// of the bar, the frame that contains the splitter hears of it through OnSplitterMoved with a
// record of id SPLITTER_MOVED whose data is the x of the release point.

#include "vekWnd.h"

#include "plSplitter.h"

class vekSplitterWnd : public platform::Splitter, public vekWnd
{
public:
    static constexpr int SPLITTER_MOVED = 168;

    platform::Window* GetWnd() override { return this; }

protected:
    void OnBarReleased(platform::Point point) override;
};
