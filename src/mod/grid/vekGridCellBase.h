#pragma once
// Base of every cell of a grid control: the cell's state bits, the virtual operations through
// which the grid reads and writes a cell's properties, and the drawing and measuring that every
// cell class shares (they read the cell only through its getters, so a derived cell changes
// what is drawn by overriding them). The base stores nothing but the state; its property
// setters do nothing and its getters answer neutral values.
//
// Colours are words 0x00BBGGRR; CLR_DEFAULT (0xFF000000) means "the default cell's colour".
// Rectangles given to Draw, PrintCell and GetTextRect are inclusive: right and bottom are the
// cell's last pixel column and row.

#include "vekString.h"

#include "plRect.h"

#include <cstdint>

class vekGridCtrl;

namespace platform {
class DeviceContext;
class Font;
struct FontDescription;
}

class vekGridCellBase
{
public:
    // State bits.
    static constexpr uint32_t FOCUSED = 0x01;
    static constexpr uint32_t SELECTED = 0x02;
    static constexpr uint32_t DROP_HIGHLIGHTED = 0x04;
    static constexpr uint32_t READ_ONLY = 0x08;
    static constexpr uint32_t FIXED = 0x10;
    static constexpr uint32_t FIXED_ROW = 0x20;
    static constexpr uint32_t FIXED_COLUMN = 0x40;
    static constexpr uint32_t MODIFIED = 0x80;

    static constexpr uint32_t CLR_DEFAULT = 0xFF000000u;
    // The background a new cell has: a real colour for a normal cell; for a fixed cell it
    // means "the default cell's background".
    static constexpr uint32_t STANDARD_BACKGROUND = 0x00E0F0FFu;   // RGB(255, 240, 224)

    // Text format flags (those of the original platform's text drawing).
    static constexpr uint32_t DT_CENTER = 0x1;
    static constexpr uint32_t DT_RIGHT = 0x2;
    static constexpr uint32_t DT_VCENTER = 0x4;
    static constexpr uint32_t DT_BOTTOM = 0x8;
    static constexpr uint32_t DT_WORDBREAK = 0x10;
    static constexpr uint32_t DT_SINGLELINE = 0x20;
    static constexpr uint32_t DT_NOCLIP = 0x100;
    static constexpr uint32_t DT_NOPREFIX = 0x800;
    static constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
    static constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;

    vekGridCellBase() = default;
    vekGridCellBase(const vekGridCellBase&) = delete;
    virtual ~vekGridCellBase();

    virtual void SetText(const vekString& text);
    virtual void SetImage(int image);
    virtual void SetData(int data);
    virtual void SetState(uint32_t state) { m_state = state; }
    virtual void SetFormat(uint32_t format);
    virtual void SetTextColour(uint32_t colour);
    virtual void SetBackColour(uint32_t colour);
    // Null drops the cell's own font.
    virtual void SetFont(const platform::FontDescription* font);
    virtual void SetMargin(uint32_t margin);
    virtual void SetGrid(vekGridCtrl* grid);

    virtual vekString GetText() const;
    virtual int GetImage() const;
    virtual int GetData() const;
    virtual uint32_t GetState() const { return m_state; }
    virtual uint32_t GetFormat() const;
    // True when the stored background is neither the default cell's nor the standard one.
    virtual bool HasOwnBackColour() const;
    virtual uint32_t GetTextColour() const;
    // The background to draw: the selection colour in some states.
    virtual uint32_t GetBackColour() const;
    // The cell's own font, else its default cell's; null without either.
    virtual const platform::FontDescription* GetFont() const;
    // The font to select when drawing; null for none. Valid until the next call by any cell.
    virtual const platform::Font* GetFontObject() const;
    virtual vekGridCtrl* GetGridWindow() const;
    virtual vekGridCtrl* GetGrid() const = 0;
    virtual uint32_t GetMargin() const;
    // The grid's default cell for this cell's fixed bits; null without a grid.
    virtual vekGridCellBase* GetDefaultCell() const;
    virtual bool IsDefaultFont() const;

    bool IsFocused() const { return (GetState() & FOCUSED) != 0; }
    bool IsFixed() const { return (GetState() & FIXED) != 0; }
    bool IsFixedColumn() const { return (GetState() & FIXED_COLUMN) != 0; }
    bool IsFixedRow() const { return (GetState() & FIXED_ROW) != 0; }
    bool IsSelected() const { return (GetState() & SELECTED) != 0; }
    bool IsReadOnly() const { return (GetState() & READ_ONLY) != 0; }
    bool IsModified() const { return (GetState() & MODIFIED) != 0; }
    bool IsDropHighlighted() const { return (GetState() & DROP_HIGHLIGHTED) != 0; }

    // Copies every property through the other's getters and this cell's setters, so values the
    // other takes from its default cell become this cell's own.
    vekGridCellBase& operator=(const vekGridCellBase& other);
    // State 0.
    virtual void Reset();
    void SetSelected(bool selected);

    // Draws the cell into the rectangle; `erase` asks for the background even where the cell
    // would leave it. Always true; nothing is drawn without a default cell or for an empty
    // rectangle.
    virtual bool Draw(platform::DeviceContext& dc, int row, int column, platform::Rect rect, bool erase);
    // Fills the rectangle with the fill colour, with dotted lines of the pattern colour on every
    // other pixel row when the two differ.
    virtual void FillBackground(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t pattern,
                                uint32_t fill);
    // Narrows a cell rectangle to the part left for text (right of the image). Always true.
    virtual bool GetTextRect(platform::Rect& rect) const;
    // The size a text needs in the cell, margins included; measured in the cell's font (the
    // context's font when there is none). Without a context and without a grid window the
    // default cell's width and height.
    virtual platform::Size GetTextExtent(const vekString& text, platform::DeviceContext* dc) const;
    // The size the cell's text and image need.
    virtual platform::Size GetCellExtent(platform::DeviceContext* dc) const;
    // Draws the cell for printing; false for an empty rectangle or, with shaded print-out, no
    // default cell.
    virtual bool PrintCell(platform::DeviceContext& dc, int row, int column, platform::Rect rect);

    virtual void SetItemValue(int value);
    virtual int GetItemValue() const;
    // Mouse hooks the grid calls with the point relative to the cell's top-left corner.
    virtual void OnEndHover();
    virtual void OnMouseOver();
    virtual void OnMouseLeave();
    virtual void OnClick(platform::Point point);
    virtual void OnButtonDown(platform::Point point);
    virtual void OnRightClick(platform::Point point);
    virtual void OnDoubleClick(platform::Point point);

    // The background of selected cells, shared by all cells; answers the previous one. Starts
    // as the system's highlight colour.
    static uint32_t SetSelectionColour(uint32_t colour);
    static uint32_t GetSelectionColour();

protected:
    // The text colour to draw with: the own one, or the default cell's for CLR_DEFAULT.
    uint32_t ResolveTextColour(const vekGridCellBase& defaultCell) const;
    // The size of the image the cell shows (0, 0 without an image or an image list).
    platform::Size GetImageSize() const;

private:
    // The steps of Draw, in order. Each narrows the rectangle to what is left for the next:
    // the background (and the focus frame of a focused or drop-highlighted cell), the raised
    // or sunken edge of a fixed cell, the image (which may widen its column), the sort mark of
    // the sorted column's heading, then the text.
    void DrawBackground(platform::DeviceContext& dc, platform::Rect& rect, bool erase,
                        const vekGridCellBase& defaultCell);
    void DrawFocusFrame(platform::DeviceContext& dc, platform::Rect& rect, uint32_t fg);
    void DrawFixedEdge(platform::DeviceContext& dc, platform::Rect& rect, int row, int column);
    void DrawImage(platform::DeviceContext& dc, platform::Rect& rect, int column, int margin);
    void DrawSortMark(platform::DeviceContext& dc, platform::Rect& rect, int row, int column, int margin);
    void DrawCellText(platform::DeviceContext& dc, const platform::Rect& rect, const platform::Rect& callerRect);

    uint32_t m_state = 0;
};
