/*
 * Builds a cell whose font drives its measurements. The constructor sets plain defaults, then
 * calls SetFont, which replaces the margin and sizes with measured or fallback values. A later
 * SetFont with a description does so again, overwriting sizes set by hand.
 */
#include "vekGridDefaultCell.h"

vekGridDefaultCell::vekGridDefaultCell()
{
    m_format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    m_textColour = CLR_DEFAULT;
    m_backColour = CLR_DEFAULT;
    m_margin = 3;
    const platform::FontDescription system = platform::Font::GetSystemFont().GetDescription();
    SetFont(&system);
}

vekGridDefaultCell::~vekGridDefaultCell() = default;

void vekGridDefaultCell::SetFont(const platform::FontDescription* font)
{
    if (font == nullptr)
        return;
    // Must precede the measuring below, which uses this object.
    m_fontObject = platform::Font(*font);
    vekGridCell::SetFont(font);
    const platform::Size blank = m_fontObject.MeasureText(" ");
    const platform::Size sample = m_fontObject.MeasureText(" XXXXXXXXXXXX ");
    if (sample.height <= 0) {
        // No way to measure: sizes that still show a line of text.
        m_margin = 3;
        m_width = 40;
        m_height = 16;
        return;
    }
    m_margin = static_cast<uint32_t>(blank.width);
    m_width = sample.width;
    // The fraction is dropped: a text height of 15 gives 22.
    m_height = sample.height * 3 / 2;
}

const platform::FontDescription* vekGridDefaultCell::GetFont() const
{
    return m_font.get();
}

const platform::Font* vekGridDefaultCell::GetFontObject() const
{
    return &m_fontObject;
}
