#pragma once
// Painting without flicker: drawing goes into an off-screen picture as large as the target's
// clip box, in the target's coordinates, and is copied onto the target in one step when the
// object goes away.

#include "plDeviceContext.h"
#include "plImage.h"
#include "plRect.h"

class vekMemDC
{
public:
    // The picture covers the rectangle (the target's clip box) and starts filled with the
    // background colour.
    vekMemDC(platform::DeviceContext& target, const platform::Rect& rect, uint32_t background);
    vekMemDC(const vekMemDC&) = delete;
    vekMemDC& operator=(const vekMemDC&) = delete;
    // Copies the picture onto the target at the rectangle's top-left corner.
    ~vekMemDC();

    // The context to draw with, in the target's coordinates.
    platform::DeviceContext& GetDC() { return *m_dc; }
    const platform::Rect& GetRect() const { return m_rect; }
    const platform::Image& GetBitmap() const { return m_bitmap; }

private:
    platform::DeviceContext& m_target;
    platform::Rect m_rect;
    platform::Image m_bitmap;
    std::unique_ptr<platform::DeviceContext> m_dc;
};
