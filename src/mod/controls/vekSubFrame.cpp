/*
 * Creates a visible child window with its own class name and an empty title, nothing more.
 */
#include "vekSubFrame.h"

vekSubFrame::~vekSubFrame() = default;

bool vekSubFrame::Create(const platform::Rect& rect, platform::Window* parent, int id)
{
    return platform::Window::Create("vekSubFrame", std::string(), platform::StyleChild | platform::StyleVisible, rect,
                                    parent, id);
}
