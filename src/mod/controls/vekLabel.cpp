/*
 * Shows a caption, a picture with a greyed twin, or a length value in one static control. Text and
 * pictures replace each other through m_pictureSource, which holds the untranslated caption or
 * tells where the picture came from. The picture setters share one loader that builds both
 * versions, and the colour setters store their value and then pass the whole set to the platform.
 * The text size is kept apart from the text and is valid after creation or a measurement.
 */
#include "vekLabel.h"

#include "vekDIB.h"
#include "vekFileUtils.h"
#include "vekFont.h"
#include "vekUtils.h"
#include "vekValueFields.h"
#include "vekWndUtils.h"

#include "plDesktop.h"
#include "plFont.h"

#include <algorithm>

namespace {

// The length is passed along, so the copy does not depend on a terminating zero.
std::string LabelToStd(const vekString& text)
{
    return std::string(text.GetString(), text.Length());
}

} // namespace

vekLabel::vekLabel(int kind)
    : m_backColour(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace)),
      m_style(kind == 1 ? platform::Label::LabelRight : 0u), m_displayer(*this)
{
}

vekLabel::~vekLabel() = default;

// The text is shown as given, without the translation that SetText applies, and the text size is
// the rectangle's until MeasureText runs.
bool vekLabel::Create(const char* text, platform::Window* parent, const platform::Rect& rect)
{
    if (!platform::Label::Create(m_style | platform::StyleChild | platform::StyleVisible, rect, parent, STATIC_ID,
                                 text != nullptr ? text : ""))
        return false;
    m_pictureSource = vekString(text != nullptr ? text : "");
    m_textWidth = rect.Width();
    m_textHeight = rect.Height();
    return true;
}

// The picture is taken off before the new text is set. The text size becomes (-1, -1) and stays so
// until MeasureText or SetFont is called.
void vekLabel::SetText(const vekString& text)
{
    m_pictureSource = text;
    m_normal = platform::Image();
    m_disabled = platform::Image();
    SetImage(platform::Image());
    platform::Window::SetText(LabelToStd(Translate(text.GetString())));
    m_textWidth = -1;
    m_textHeight = -1;
    Update();
}

// The pointer is kept and used again by MeasureText, so the font must outlive its use here. Null
// only forgets it: the control is not given another font, and measuring falls back to the window's
// own.
void vekLabel::SetFont(vekFont* font)
{
    m_font = font;
    if (font == nullptr)
        return;
    platform::Window::SetFont(font->GetFont());
    Invalidate();
    MeasureText();
}

void vekLabel::MeasureText()
{
    const std::string text = platform::Window::GetText();
    const platform::Font font = m_font != nullptr ? m_font->GetFont() : platform::Window::GetFont();
    int lines = 1;
    size_t widest = 0;
    size_t start = 0;
    // Running to i == size() closes the last line, which has no newline after it. "ab\ncde" gives
    // 2 lines, and an empty text still counts as one.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, i - start);
            start = i + 1;
            if (i < text.size())
                ++lines;
        }
    }
    // The widest line measured on its own: no division by a character count that may be 0.
    start = 0;
    int width = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            width = std::max(width, font.MeasureText(text.substr(start, i - start)).width);
            start = i + 1;
        }
    }
    m_textWidth = width;
    m_textHeight = font.GetLineHeight() * lines;
}

bool vekLabel::LoadPicture(const vekString& path, uint32_t background)
{
    vekDIB picture;
    if (path.IsEmpty() || !picture.LoadFileMasked(path, background))
        return false;
    // The greyed version is made from a copy taken before the bitmap is detached from the loaded
    // picture.
    vekDIB disabled(picture);
    disabled.MakeDisabled(background);
    vekBitmap normalBitmap = picture.Detach();
    vekBitmap disabledBitmap = disabled.Detach();
    SetPictures(*normalBitmap, *disabledBitmap);
    return true;
}

// A failed load clears the source but leaves the picture on show; the setters by name and by file
// leave the source alone as well. The resource id describes the current picture only while the
// source is "BY_RESOURCE_ID".
bool vekLabel::SetBitmapResource(int id, uint32_t background)
{
    if (!LoadPicture(FindBitmapResource(id), background)) {
        m_pictureSource = vekString();
        return false;
    }
    m_pictureSource = vekString("BY_RESOURCE_ID");
    m_pictureResourceId = id;
    return true;
}

bool vekLabel::SetBitmapName(const vekString& name, uint32_t background)
{
    if (!LoadPicture(FindBitmapResource(name), background))
        return false;
    m_pictureSource = name;
    return true;
}

bool vekLabel::SetBitmapFile(const vekString& path, uint32_t background)
{
    if (!FileExists(path.GetString()) || !LoadPicture(path, background))
        return false;
    m_pictureSource = path;
    return true;
}

// A null normal picture is stored, but the control keeps showing what it had.
void vekLabel::SetPictures(const platform::Image& normal, const platform::Image& disabled)
{
    m_normal = normal;
    m_disabled = disabled;
    if (!m_normal.IsNull())
        SetImage(m_normal);
}

// Without a greyed version the normal picture stands in for it.
void vekLabel::ShowEnabledPicture(bool enabled)
{
    const platform::Image& picture = enabled || m_disabled.IsNull() ? m_normal : m_disabled;
    if (!picture.IsNull())
        SetImage(picture);
}

void vekLabel::SetTextColour(uint32_t colour)
{
    m_textColour = colour;
    ApplyColours();
    Update();
}

void vekLabel::SetBackColour(uint32_t colour)
{
    m_backColour = colour;
    ApplyColours();
}

void vekLabel::SetBackgroundMode(int mode)
{
    m_backgroundMode = mode;
    ApplyColours();
}

void vekLabel::ApplyColours()
{
    SetColors(m_textColour, m_backColour, m_backgroundMode != 1);
}

// Text that is not a number is shown as the length 0.
void vekLabel::SetValue(const vekString& text)
{
    double value = 0.0;
    if (!text.GetAsDouble(value))
        value = 0.0;
    SetLengthField(this, value, true);
}

void vekLabel::GetValue(vekString& out)
{
    double mm = 0.0;
    SetClampedLengthField(this, mm, 0.0, 100.0);
    // Always 8 decimals: 12.5 becomes "12.50000000".
    out.Format("%.*f", 8, mm);
}
