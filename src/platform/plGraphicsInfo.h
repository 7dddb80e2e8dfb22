#pragma once
// What the system's OpenGL driver says about the graphics card.

#include <string>

namespace platform {

class GraphicsInfo
{
public:
    // The OpenGL vendor and renderer strings; each is empty when no OpenGL context can be
    // made (no display, no driver) or the driver does not tell it.
    static void GetOpenGLStrings(std::string& vendor, std::string& renderer);
};

} // namespace platform
