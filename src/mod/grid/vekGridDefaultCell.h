#pragma once
// The settings a kind of cell (normal, fixed column, fixed row, corner) takes when its own are
// left at their defaults: format, colours, font, margin, and the width and height the grid
// gives new columns and rows of that kind. A default cell always counts as read-only.

#include "vekGridCell.h"

#include "plFont.h"

class vekGridDefaultCell : public vekGridCell
{
public:
    // Format: vertically centred single line with an ellipsis; colours CLR_DEFAULT; the
    // system's font (which sets margin, width and height).
    vekGridDefaultCell();
    ~vekGridDefaultCell() override;

    uint32_t GetState() const override { return vekGridCell::GetState() | READ_ONLY; }
    // Null does nothing. Otherwise the font is made from the description and measured: the
    // margin becomes the width of a blank, the width that of " XXXXXXXXXXXX " and the height
    // 3/2 of its height.
    void SetFont(const platform::FontDescription* font) override;
    // Only the own description.
    const platform::FontDescription* GetFont() const override;
    const platform::Font* GetFontObject() const override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetWidth(int width) { m_width = width; }
    void SetHeight(int height) { m_height = height; }

private:
    int m_width = 30;
    int m_height = 10;
    platform::Font m_fontObject;
};
