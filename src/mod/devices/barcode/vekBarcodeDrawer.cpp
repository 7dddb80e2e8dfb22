/*
 * Centres a barcode and its caption on a bitmap surface. Draw measures the text and counts the
 * modules first, since both the left edge and the caption depend on them. DrawBars then narrows
 * the shared rectangle to the painted width before the caption is placed under it.
 */
#include "vekBarcodeDrawer.h"

#include "vekBarCodeBase.h"
#include "vekBitmapDC.h"

#include "plDeviceContext.h"

vekBarcodeDrawer::vekBarcodeDrawer(vekBitmapDC* dc, const platform::Rect& rect, vekBarCodeBase* barcode,
                                   const vekString& text)
    : m_dc(dc), m_rect(rect), m_text(text), m_barcode(barcode)
{
}

bool vekBarcodeDrawer::Draw()
{
    if (m_dc == nullptr || m_dc->GetDC() == nullptr || m_barcode == nullptr)
        return false;
    platform::DeviceContext& dc = *m_dc->GetDC();
    dc.SaveState();
    dc.SetFont(m_barcode->GetFont());
    // Measured after SetFont, because the extent depends on the font selected.
    const platform::Size textSize = dc.GetTextExtent(m_text.GetString());
    const int modules = GetModuleCount();
    // For example, 95 modules in a width of 250 start at (250 - 95) / 2 = 77.
    const int left = (m_rect.Width() - modules) / 2;
    platform::Rect bars{left, 0, m_rect.Width(), m_rect.Height()};
    bool drawn = DrawBars(bars);
    if (m_barcode->GetShowText())
        drawn = DrawHumanReadable(bars, left, textSize) || drawn;
    dc.RestoreState();
    return drawn;
}

bool vekBarcodeDrawer::DrawBars(platform::Rect& bars)
{
    int x = bars.left;
    bool drawn = false;
    if (m_barcode->Encode(m_text.GetString()))
        drawn = m_barcode->DrawPattern(*m_dc, x, bars.top + 10, bars.bottom - 10, bars.bottom,
                                       platform::MakeColor(0, 0, 0), platform::MakeColor(255, 255, 255), 1);
    // Without a successful encoding x has not moved, so the bars end where they begin.
    bars.right = x;
    return drawn;
}

int vekBarcodeDrawer::GetModuleCount()
{
    m_barcode->Encode(m_text.GetString());
    return m_barcode->GetModuleCount();
}

bool vekBarcodeDrawer::DrawHumanReadable(platform::Rect& bars, int left, platform::Size textSize)
{
    return m_barcode->DrawHumanReadable(bars, textSize, left);
}
