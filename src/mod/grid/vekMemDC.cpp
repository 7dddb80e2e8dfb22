/*
 * Gives the bitmap's context the target's font and an origin at the rectangle's corner; the
 * destructor draws on the target, which must outlive the object.
 */
#include "vekMemDC.h"

#include "plFont.h"

vekMemDC::vekMemDC(platform::DeviceContext& target, const platform::Rect& rect, uint32_t background)
    : m_target(target), m_rect(rect), m_bitmap(rect.Width(), rect.Height(), background)
{
    m_dc = std::make_unique<platform::DeviceContext>(m_bitmap);
    m_dc->SetOrigin(platform::Point{rect.left, rect.top});
    m_dc->SetFont(target.GetFont());
}

vekMemDC::~vekMemDC()
{
    m_dc.reset();
    m_target.DrawImage(m_rect.left, m_rect.top, m_bitmap, true);
}
