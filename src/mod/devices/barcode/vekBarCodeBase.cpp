/*
 * Holds what the symbologies share: a fixed array of elements, the font, the texts, the drawing
 * rectangle and a borrowed surface. A derived Encode calls ClearPattern, appends with Put and ends
 * with Finish, so a failure never leaves half a pattern behind. Draw passes the barcode and its
 * text to a vekBarcodeDrawer, while DrawPattern turns the stored elements into filled rectangles.
 * Save writes either the text or the surface's bitmap, so a picture needs Draw to have run first.
 * CreateBarcodeByName maps a short name to a new object.
 */
#include "vekBarCodeBase.h"

#include "vekBarCode128A.h"
#include "vekBarCode128B.h"
#include "vekBarCode128C.h"
#include "vekBarCode39.h"
#include "vekBarCode93.h"
#include "vekBarCodeEan13.h"
#include "vekBarCodeI2of5.h"
#include "vekBarcodeDrawer.h"
#include "vekBitmapDC.h"
#include "vekDIB.h"
#include "vekFileName.h"

#include "plDeviceContext.h"

#include <cstdio>

vekBarCodeBase::vekBarCodeBase(const char* face, int weight, int height)
{
    // Makes the font at once, because GetFont dereferences m_font without a test.
    SetFont(face, weight, height);
}

vekBarCodeBase::~vekBarCodeBase() = default;

bool vekBarCodeBase::DrawHumanReadable(platform::Rect& bars, platform::Size textSize, int left)
{
    if (m_text.IsEmpty() || m_dc == nullptr || m_dc->GetDC() == nullptr)
        return false;
    // When left equals bars.left, w is the right edge and the box is centred under the bars: for
    // 10 to 210, w = 210, c = 168, d = 21, so the box runs from 31 to 189 with its middle at 110.
    const int w = bars.right - bars.left + left;
    const int c = w * 80 / 100;
    const int d = (w - c) / 2;
    // The caller's rectangle becomes the text box, as high as the text and resting on the old
    // bottom edge.
    bars = platform::Rect{left + d, bars.bottom - textSize.height, c + d, bars.bottom};
    platform::DeviceContext& dc = *m_dc->GetDC();
    // Blanks the lower part of the bars so that the text stands on white.
    dc.FillRect(bars, platform::MakeColor(255, 255, 255));
    dc.DrawText(bars, m_text.GetString(), platform::DeviceContext::AlignCenter | platform::DeviceContext::AlignTop);
    return dc.GetTextExtent(m_text.GetString()).height > 0;
}

void vekBarCodeBase::SetEnclosingText(const vekString& text)
{
    // Built from the code text of this moment, so SetText has to come first; a later SetText does
    // not renew it. "*" around "AB" gives "*AB*".
    if (!text.IsEmpty())
        m_enclosedText = text + m_text + text;
}

void vekBarCodeBase::SetDrawRect(const platform::Rect& rect)
{
    if (rect.Width() > 0 && rect.Height() > 0)
        m_rect = rect;
}

platform::Size vekBarCodeBase::GetRectSize(const platform::Rect& rect)
{
    return platform::Size{rect.Width(), rect.Height()};
}

void vekBarCodeBase::SetFont(const vekString& face, int weight, int height)
{
    platform::FontDescription description;
    description.height = height;
    description.weight = weight;
    description.charSet = 1;
    // The face name is cut to 31 characters.
    description.faceName = std::string(face.GetString()).substr(0, 31);
    m_font = std::make_unique<platform::Font>(description);
}

void vekBarCodeBase::ClearPattern()
{
    m_pattern.fill(0);
    m_count = 0;
}

void vekBarCodeBase::CopyPattern(const vekBarCodeBase& other)
{
    // The ratio goes along with the elements, because the width of a WIDE one depends on it. Font,
    // texts, rectangle and surface stay as they are.
    m_count = other.m_count;
    m_wideRatio = other.m_wideRatio;
    m_pattern = other.m_pattern;
}

int vekBarCodeBase::GetModuleCount() const
{
    int modules = m_count;
    // A wide element is already counted once in m_count, so only the rest is added: with ratio 3,
    // 17 elements of which 5 are wide make 17 + 5 * 2 = 27 modules.
    for (int i = 0; i < m_count; ++i)
        if ((m_pattern[i] & WIDE) != 0)
            modules += m_wideRatio - 1;
    return modules;
}

bool vekBarCodeBase::Put(uint8_t element)
{
    if (m_count >= MAX_ELEMENTS)
        return false;
    m_pattern[m_count++] = element;
    return true;
}

bool vekBarCodeBase::Finish(bool ok)
{
    if (!ok)
        ClearPattern();
    return ok;
}

bool vekBarCodeBase::DrawPattern(vekBitmapDC& surface, int& x, int top, int bottom, int longBottom,
                                 uint32_t barColour, uint32_t spaceColour, int moduleWidth) const
{
    platform::DeviceContext* dc = surface.GetDC();
    if (dc == nullptr)
        return false;
    bool drawn = false;
    // The test for a missing context comes before this, so that each SaveState meets its
    // RestoreState.
    dc->SaveState();
    for (int i = 0; i < m_count; ++i) {
        const uint8_t element = m_pattern[i];
        const int n = (element & WIDE) != 0 ? m_wideRatio : 1;
        const int end = (element & LONG) != 0 ? longBottom : bottom;
        // A wide element is painted as several adjoining modules of one colour: with ratio 3 and a
        // module width of 2, x moves on by 6.
        for (int k = 0; k < n; ++k) {
            // A module is the column [x, x + width) from top down to, not including, its end.
            if (end > top)
                dc->FillRect(platform::Rect{x, top, x + moduleWidth, end}, (element & BAR) != 0 ? barColour : spaceColour);
            drawn = true;
            x += moduleWidth;
        }
    }
    dc->RestoreState();
    return drawn;
}

bool vekBarCodeBase::Draw()
{
    if (m_dc == nullptr)
        return false;
    vekBarcodeDrawer drawer(m_dc, m_rect, this, m_enclosedText.IsEmpty() ? m_text : m_enclosedText);
    return drawer.Draw();
}

bool vekBarCodeBase::Save(const vekFileName& file) const
{
    const vekString path = file.GetFullName();
    if (path.IsEmpty())
        return false;
    if (file.GetSuffix() == "txt") {
        // Binary mode keeps the bytes as they are, without line end translation.
        std::FILE* out = std::fopen(path.GetString(), "wb");
        if (out == nullptr)
            return false;
        const vekString& text = m_enclosedText.IsEmpty() ? m_text : m_enclosedText;
        const bool written = std::fwrite(text.GetString(), 1, text.Length(), out) == static_cast<size_t>(text.Length());
        // fclose stands first so that the file is closed even after a short write; it also reports
        // a failure to flush buffered bytes.
        return std::fclose(out) == 0 && written;
    }
    if (m_dc == nullptr || m_dc->GetBitmap() == nullptr)
        return false;
    return SaveImageFile(m_dc->GetBitmap(), path);
}

std::unique_ptr<vekBarCodeBase> CreateBarcodeByName(const vekString& name)
{
    using Factory = std::unique_ptr<vekBarCodeBase> (*)();
    struct Symbology
    {
        const char* name;
        Factory make;
    };
    // The lambdas capture nothing and so convert to plain function pointers. A new symbology needs
    // a row here and its header above.
    static const Symbology symbologies[] = {
        {"Code39", [] { return std::unique_ptr<vekBarCodeBase>(new vekBarCode39); }},
        {"Code93", [] { return std::unique_ptr<vekBarCodeBase>(new vekBarCode93); }},
        {"Code128A", [] { return std::unique_ptr<vekBarCodeBase>(new vekBarCode128A); }},
        {"Code128B", [] { return std::unique_ptr<vekBarCodeBase>(new vekBarCode128B); }},
        {"Code128C", [] { return std::unique_ptr<vekBarCodeBase>(new vekBarCode128C); }},
        {"CodeI2of5", [] { return std::unique_ptr<vekBarCodeBase>(new vekBarCodeI2of5); }},
        {"CodeEan13", [] { return std::unique_ptr<vekBarCodeBase>(new vekBarCodeEan13); }},
    };
    for (const Symbology& symbology : symbologies)
        if (name == symbology.name)
            return symbology.make();
    return nullptr;
}
