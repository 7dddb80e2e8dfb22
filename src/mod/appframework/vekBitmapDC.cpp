/*
 * Pairs an owned picture with a context that paints on it, and offers static helpers that place a
 * picture on another context.
 */
#include "vekBitmapDC.h"

#include "plDeviceContext.h"
#include "plImage.h"

#include <algorithm>

vekBitmapDC::vekBitmapDC(const platform::Rect& rect)
    : vekBitmapDC(rect.Width(), rect.Height(), platform::MakeColor(255, 255, 255))
{
}

// Negative sizes become 0; when the picture is null no context is made, so GetDC then answers
// null.
vekBitmapDC::vekBitmapDC(int width, int height, uint32_t fill)
    : m_bitmap(std::make_unique<platform::Image>(std::max(width, 0), std::max(height, 0), fill))
{
    if (!m_bitmap->IsNull())
        m_dc = std::make_unique<platform::DeviceContext>(*m_bitmap);
}

vekBitmapDC::~vekBitmapDC()
{
    // The context paints on the picture: it ends before the picture goes.
    m_dc.reset();
}

std::unique_ptr<platform::Image> vekBitmapDC::DetachBitmap()
{
    m_dc.reset();
    return std::move(m_bitmap);
}

void vekBitmapDC::DrawBitmap(const platform::Image& bitmap, platform::DeviceContext& target, platform::Point point)
{
    target.DrawImage(point.x, point.y, bitmap, true);
}

void vekBitmapDC::DrawBitmapInRect(const platform::Image& bitmap, platform::DeviceContext& target,
                                   const platform::Rect& rect, bool stretch)
{
    if (stretch) {
        target.StretchImage(rect, bitmap);
        return;
    }
    // With left 10, right 110 and a picture 41 wide, x is 60 - 20 = 40; a picture 200 wide starts
    // at -40, outside the rectangle.
    const int x = (rect.left + rect.right) / 2 - bitmap.GetWidth() / 2;
    const int y = (rect.top + rect.bottom) / 2 - bitmap.GetHeight() / 2;
    DrawBitmap(bitmap, target, platform::Point{x, y});
}
