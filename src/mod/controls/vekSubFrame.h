#pragma once
// A plain child window that only holds other windows (the tool-bar frame, the grid): a sunken
// edge, no border, and nothing painted of its own.

#include "plWindow.h"

class vekSubFrame : public platform::Window
{
public:
    vekSubFrame() = default;
    ~vekSubFrame() override;

    bool Create(const platform::Rect& rect, platform::Window* parent, int id);
};
