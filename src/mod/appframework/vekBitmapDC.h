#pragma once
// An off-screen drawing surface: a picture of its own with a drawing context on it. A painter
// fills it, then it is copied onto a window's context or the picture is handed over.

#include "plRect.h"

#include <cstdint>
#include <memory>

namespace platform {
class DeviceContext;
class Image;
}

class vekBitmapDC
{
public:
    // A surface of the rectangle's width and height, white everywhere.
    explicit vekBitmapDC(const platform::Rect& rect);
    // A surface of the size, filled with the colour.
    vekBitmapDC(int width, int height, uint32_t fill);
    vekBitmapDC(const vekBitmapDC&) = delete;
    vekBitmapDC& operator=(const vekBitmapDC&) = delete;
    // A picture still held goes with the surface.
    ~vekBitmapDC();

    // The context to draw with; null once the picture was detached.
    platform::DeviceContext* GetDC() { return m_dc.get(); }
    // The picture drawn on; null once detached.
    const platform::Image* GetBitmap() const { return m_bitmap.get(); }
    // Ends the drawing and hands the picture to the caller; null when it was detached before.
    std::unique_ptr<platform::Image> DetachBitmap();

    // The whole picture copied with its top-left corner at the point.
    static void DrawBitmap(const platform::Image& bitmap, platform::DeviceContext& target, platform::Point point);
    // Without stretch the picture is centred in the rectangle (its top left at the centre less
    // half its size, in whole pixels); with stretch it is scaled to fill the rectangle.
    static void DrawBitmapInRect(const platform::Image& bitmap, platform::DeviceContext& target,
                                 const platform::Rect& rect, bool stretch);

private:
    std::unique_ptr<platform::Image> m_bitmap;
    std::unique_ptr<platform::DeviceContext> m_dc;
};
