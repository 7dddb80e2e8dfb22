/*
 * Stores one cell's own settings and decides when the default cell's apply instead. Format, margin
 * and font are looked up in the default cell at each call while unset, so a change there shows at
 * once in the cells that follow it. The background works differently: the stored colour is
 * compared with the default cell's stored one to tell whether the selection colour may replace it.
 */
#include "vekGridCell.h"

#include "vekGridCtrl.h"
#include "vekGridDefaultCell.h"

#include "plFont.h"

namespace {

// The one font object every cell with a font of its own draws with: rebuilt at each request.
platform::Font& SharedFont()
{
    static platform::Font font;
    return font;
}

// The default cell's stored background (its field, not its getter).
uint32_t StoredBackColour(const vekGridCellBase* defaultCell)
{
    // A null default cell also fails the cast, so both cases answer CLR_DEFAULT.
    const auto* cell = dynamic_cast<const vekGridCell*>(defaultCell);
    return cell ? cell->GetStoredBackColour() : vekGridCellBase::CLR_DEFAULT;
}

} // namespace

vekGridCell::vekGridCell() = default;

vekGridCell::~vekGridCell() = default;

void vekGridCell::SetFont(const platform::FontDescription* font)
{
    if (font == nullptr) {
        m_font.reset();
        return;
    }
    // An existing description is overwritten in place, so pointers handed out by GetFont stay good
    // until the font is cleared with null.
    if (!m_font)
        m_font = std::make_unique<platform::FontDescription>(*font);
    else
        *m_font = *font;
}

uint32_t vekGridCell::GetFormat() const
{
    if (m_format != 0xFFFFFFFFu)
        return m_format;
    const vekGridCellBase* defaultCell = GetDefaultCell();
    // A default cell may be its own default; the comparison with this stops it from calling itself
    // without end.
    return defaultCell && defaultCell != this ? defaultCell->GetFormat() : 0;
}

bool vekGridCell::HasOwnBackColour() const
{
    return m_backColour != StoredBackColour(GetDefaultCell()) && m_backColour != STANDARD_BACKGROUND;
}

uint32_t vekGridCell::GetBackColour() const
{
    const uint32_t def = StoredBackColour(GetDefaultCell());
    const uint32_t selection = GetSelectionColour();
    if (IsFocused())
        return IsSelected() && m_backColour == def ? selection : m_backColour;
    if (IsSelected()) {
        // A selected cell shows the selection colour only where its stored colour matches the
        // default cell's; a colour of its own is returned unchanged, and DrawBackground then dots
        // it over the selection.
        if (m_backColour == def)
            return selection;
        if (m_grid != nullptr && m_grid->IsLeftButtonDown() && m_backColour == CLR_DEFAULT)
            return selection;
        return m_backColour;
    }
    return m_backColour;
}

const platform::FontDescription* vekGridCell::GetFont() const
{
    if (m_font)
        return m_font.get();
    const vekGridCellBase* defaultCell = GetDefaultCell();
    return defaultCell && defaultCell != this ? defaultCell->GetFont() : nullptr;
}

const platform::Font* vekGridCell::GetFontObject() const
{
    if (!m_font) {
        const vekGridCellBase* defaultCell = GetDefaultCell();
        return defaultCell && defaultCell != this ? defaultCell->GetFontObject() : nullptr;
    }
    // The next request from a cell with its own font overwrites this object, so use or copy the
    // result before asking another cell.
    SharedFont() = platform::Font(*m_font);
    return &SharedFont();
}

uint32_t vekGridCell::GetMargin() const
{
    if (m_margin != 0xFFFFFFFFu)
        return m_margin;
    const vekGridCellBase* defaultCell = GetDefaultCell();
    return defaultCell && defaultCell != this ? defaultCell->GetMargin() : 0;
}

void vekGridCell::Reset()
{
    vekGridCellBase::Reset();
    m_text = vekString();
    m_image = -1;
    // Without a grid there is no default cell, so format and margin read 0 until SetGrid is called
    // again.
    m_grid = nullptr;
    m_format = 0xFFFFFFFFu;
    m_backColour = STANDARD_BACKGROUND;
    m_textColour = CLR_DEFAULT;
    m_margin = 0xFFFFFFFFu;
    m_itemValue = 0;
    SetFont(nullptr);
}
