/*
 * Paints one bitmap over a filled background and takes that bitmap ready-made or from a file or
 * resource. The loaders only find a path and end in Load, which hands the decoded picture to
 * SetBitmap. Each setter stores its value and invalidates, so OnPaint works out the placing afresh
 * from the stored fields.
 */
#include "vekPicture.h"

#include "vekDIB.h"
#include "vekFileUtils.h"
#include "vekWndUtils.h"

#include "plDesktop.h"
#include "plDeviceContext.h"


vekPicture::vekPicture()
    : m_background(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace))
{
}

vekPicture::~vekPicture() = default;

bool vekPicture::Create(const vekString& text, platform::Window* parent, const platform::Rect& rect)
{
    return platform::Window::Create("vekPicture", text.GetString(), platform::StyleChild | platform::StyleVisible, rect,
                                    parent, 0xFFFF);
}

bool vekPicture::Load(const vekString& path)
{
    vekDIB picture;
    // A failed load returns before SetBitmap, so the control keeps the picture it had.
    if (path.IsEmpty() || !picture.LoadFileMasked(path, vekDIB::KEY_COLOUR))
        return false;
    picture.SetTransparentColour(vekDIB::KEY_COLOUR);
    vekBitmap bitmap = picture.Detach();
    SetBitmap(*bitmap);
    return true;
}

bool vekPicture::SetBitmapFromResource(int id)
{
    return Load(FindBitmapResource(id));
}

bool vekPicture::SetBitmapFromResourceName(const vekString& name)
{
    return Load(FindBitmapResource(name));
}

bool vekPicture::SetBitmapFromFile(const vekString& path)
{
    return FileExists(path.GetString()) && Load(path);
}

void vekPicture::SetBitmap(const platform::Image& bitmap)
{
    m_bitmap = bitmap;
    Invalidate();
}

void vekPicture::SetBackground(uint32_t colour)
{
    m_background = colour;
    Invalidate();
}

void vekPicture::SetAlignment(int flags)
{
    m_alignment = flags;
    Invalidate();
}

void vekPicture::OnPaint(platform::DeviceContext& dc)
{
    const platform::Rect area = GetClientRect();
    const uint32_t fill = m_background == PARENT_BACKGROUND
        ? platform::Desktop::GetSystemColor(platform::Desktop::ColorWindow)
        : m_background;
    // Filling comes before the null test, so a control without a bitmap still shows its
    // background.
    dc.FillRect(area, fill);
    if (m_bitmap.IsNull())
        return;
    // Right and bottom win over the centring flags. A picture 140 wide centred in 100 gets x = -20
    // and loses 20 pixels at each side.
    int x = 0;
    int y = 0;
    if (m_alignment & ALIGN_RIGHT)
        x = area.Width() - m_bitmap.GetWidth();
    else if (m_alignment & ALIGN_CENTRE)
        x = (area.Width() - m_bitmap.GetWidth()) / 2;
    if (m_alignment & ALIGN_BOTTOM)
        y = area.Height() - m_bitmap.GetHeight();
    else if (m_alignment & ALIGN_MIDDLE)
        y = (area.Height() - m_bitmap.GetHeight()) / 2;
    DrawBitmapBlended(dc, m_bitmap, x, y);
}
