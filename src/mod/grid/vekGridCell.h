#pragma once
// The concrete cell of the grid: text, data word, image, and display settings that stay at
// "take the default cell's" until set, so a grid of many cells keeps one copy of the common
// settings. A cell with a font of its own keeps only the description; the one font object all
// such cells share is rebuilt whenever one of them is asked for it.

#include "vekGridCellBase.h"

#include <memory>

class vekGridCell : public vekGridCellBase
{
public:
    vekGridCell();
    ~vekGridCell() override;
    vekGridCell& operator=(const vekGridCell& other)
    {
        vekGridCellBase::operator=(other);
        return *this;
    }
    vekGridCell& operator=(const vekGridCellBase& other)
    {
        vekGridCellBase::operator=(other);
        return *this;
    }

    void SetText(const vekString& text) override { m_text = text; }
    void SetImage(int image) override { m_image = image; }
    void SetData(int data) override { m_data = data; }
    void SetFormat(uint32_t format) override { m_format = format; }
    void SetTextColour(uint32_t colour) override { m_textColour = colour; }
    void SetBackColour(uint32_t colour) override { m_backColour = colour; }
    void SetFont(const platform::FontDescription* font) override;
    void SetMargin(uint32_t margin) override { m_margin = margin; }
    void SetGrid(vekGridCtrl* grid) override { m_grid = grid; }

    vekString GetText() const override { return m_text; }
    int GetImage() const override { return m_image; }
    int GetData() const override { return m_data; }
    // Own format, or the default cell's when it is -1 (0 without a default cell).
    uint32_t GetFormat() const override;
    bool HasOwnBackColour() const override;
    uint32_t GetTextColour() const override { return m_textColour; }
    uint32_t GetBackColour() const override;
    const platform::FontDescription* GetFont() const override;
    const platform::Font* GetFontObject() const override;
    vekGridCtrl* GetGridWindow() const override { return m_grid; }
    vekGridCtrl* GetGrid() const override { return m_grid; }
    // Own margin, or the default cell's when it is -1 (0 without a default cell).
    uint32_t GetMargin() const override;
    bool IsDefaultFont() const override { return !m_font; }

    // The stored background, not the one drawn.
    uint32_t GetStoredBackColour() const { return m_backColour; }

    // Everything back to a new cell's values except the data word.
    void Reset() override;
    void SetItemValue(int value) override { m_itemValue = value; }
    int GetItemValue() const override { return m_itemValue; }

protected:
    vekString m_text;
    int32_t m_data = -1;
    int m_image = -1;
    uint32_t m_format = 0xFFFFFFFFu;
    uint32_t m_textColour = CLR_DEFAULT;
    uint32_t m_backColour = STANDARD_BACKGROUND;
    std::unique_ptr<platform::FontDescription> m_font;
    uint32_t m_margin = 0xFFFFFFFFu;
    vekGridCtrl* m_grid = nullptr;
    int m_itemValue = 0;
};
