#include "vekHandleWnd.h"

#include "plDesktop.h"
#include "plDeviceContext.h"

vekHandleWnd::vekHandleWnd() = default;

vekHandleWnd::~vekHandleWnd() = default;

void vekHandleWnd::UpdateScrollSizes()
{
    m_scrollSize = GetDialogSize();
}

void vekHandleWnd::OnInitialUpdate()
{
    UpdateScrollSizes();
}

void vekHandleWnd::OnSize(int width, int height)
{
    platform::Window::OnSize(width, height);
    if (width <= SMALLEST_SIZE || height <= SMALLEST_SIZE)
        return;
    if (width == m_lastWidth && height == m_lastHeight)
        return;
    LayoutDialog(platform::Size{width, height});
    m_lastWidth = width;
    m_lastHeight = height;
}

void vekHandleWnd::OnPaint(platform::DeviceContext& dc)
{
    if (FillsBackground())
        dc.FillRect(GetClientRect(), platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace));
}
