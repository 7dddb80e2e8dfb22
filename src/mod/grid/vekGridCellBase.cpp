/*
 * Draws, prints and measures a grid cell through virtual getters, so a derived class mainly
 * supplies the stored values. Draw passes one rectangle through its steps: the background and
 * edges shrink it, the image takes space on the left, the sort mark on the right, and the text
 * gets what remains. Cell rectangles include their right and bottom pixels, while the device
 * layer's end before them, hence the many + 1 adjustments. Without a grid there is no default cell
 * and Draw does nothing; the drawing steps rely on that when they use the grid unchecked.
 */
#include "vekGridCellBase.h"

#include "vekGridColumnCO.h"
#include "vekGridCtrl.h"
#include "vekImageList.h"

#include "plDesktop.h"
#include "plDeviceContext.h"
#include "plFont.h"
#include "plImage.h"

#include <algorithm>
#include <utility>

namespace {

uint32_t& SelectionColour()
{
    // The system colour is read once, at first use. One value serves all cells, so
    // SetSelectionColour changes it for every grid.
    static uint32_t colour = platform::Desktop::GetSystemColor(platform::Desktop::ColorHighlight);
    return colour;
}

// The layer's rectangles end before right and bottom; a cell's include them.
platform::Rect Exclusive(const platform::Rect& inclusive)
{
    return platform::Rect{inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1};
}

// The text flags the device context knows (centre, right, middle, bottom, word break).
int AlignOf(uint32_t format)
{
    return static_cast<int>(format & 0x1F);
}

// A fixed cell's raised edge: light top and left, dark bottom and right.
void DrawRaisedEdge(platform::DeviceContext& dc, const platform::Rect& rect)
{
    dc.SetPen(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonHighlight));
    dc.DrawLine(rect.right, rect.top, rect.left, rect.top);
    dc.DrawLine(rect.left, rect.top, rect.left, rect.bottom);
    // The dark lines come second, so they win at the corners they share with the light ones.
    dc.SetPen(platform::Desktop::GetSystemColor(platform::Desktop::ColorDarkShadow));
    dc.DrawLine(rect.right, rect.top, rect.right, rect.bottom);
    dc.DrawLine(rect.right, rect.bottom, rect.left, rect.bottom);
}

} // namespace

vekGridCellBase::~vekGridCellBase() = default;

// In the base class the setters drop their value and the getters give neutral answers; a derived
// class overrides those it has storage for. The image answer of -1 makes GetImageSize report no
// image.
void vekGridCellBase::SetText(const vekString&) {}
void vekGridCellBase::SetImage(int) {}
void vekGridCellBase::SetData(int) {}
void vekGridCellBase::SetFormat(uint32_t) {}
void vekGridCellBase::SetTextColour(uint32_t) {}
void vekGridCellBase::SetBackColour(uint32_t) {}
void vekGridCellBase::SetFont(const platform::FontDescription*) {}
void vekGridCellBase::SetMargin(uint32_t) {}
void vekGridCellBase::SetGrid(vekGridCtrl*) {}
vekString vekGridCellBase::GetText() const { return vekString(); }
int vekGridCellBase::GetImage() const { return -1; }
int vekGridCellBase::GetData() const { return 0; }
uint32_t vekGridCellBase::GetFormat() const { return 0; }
bool vekGridCellBase::HasOwnBackColour() const { return false; }
uint32_t vekGridCellBase::GetTextColour() const { return 0; }
uint32_t vekGridCellBase::GetBackColour() const { return 0; }
const platform::FontDescription* vekGridCellBase::GetFont() const { return nullptr; }
const platform::Font* vekGridCellBase::GetFontObject() const { return nullptr; }
vekGridCtrl* vekGridCellBase::GetGridWindow() const { return nullptr; }
uint32_t vekGridCellBase::GetMargin() const { return 0; }
bool vekGridCellBase::IsDefaultFont() const { return false; }
void vekGridCellBase::SetItemValue(int) {}
int vekGridCellBase::GetItemValue() const { return 0; }
void vekGridCellBase::OnEndHover() {}
void vekGridCellBase::OnMouseOver() {}
void vekGridCellBase::OnMouseLeave() {}
void vekGridCellBase::OnClick(platform::Point) {}
void vekGridCellBase::OnButtonDown(platform::Point) {}
void vekGridCellBase::OnRightClick(platform::Point) {}
void vekGridCellBase::OnDoubleClick(platform::Point) {}

vekGridCellBase* vekGridCellBase::GetDefaultCell() const
{
    vekGridCtrl* grid = GetGrid();
    // The grid picks the default cell by whether this cell is in a fixed row, a fixed column, both
    // or neither, so the state bits must be right before defaults are looked up.
    return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedColumn()) : nullptr;
}

// Copies through the virtual getters and setters, so source and target may be different cell
// classes, and a target without storage for a value simply ignores it.
vekGridCellBase& vekGridCellBase::operator=(const vekGridCellBase& other)
{
    if (this == &other)
        return *this;
    SetGrid(other.GetGridWindow());
    SetText(other.GetText());
    SetImage(other.GetImage());
    SetData(other.GetData());
    SetState(other.GetState());
    // The getter has already resolved an unset format to the default cell's, so the copy stores
    // that value as its own; the margin below behaves alike.
    SetFormat(other.GetFormat());
    SetTextColour(other.GetTextColour());
    SetBackColour(other.GetBackColour());
    // A font is passed on only if the source has its own; otherwise the copy goes on following its
    // default cell.
    SetFont(other.IsDefaultFont() ? nullptr : other.GetFont());
    SetMargin(other.GetMargin());
    SetItemValue(other.GetItemValue());
    return *this;
}

void vekGridCellBase::Reset()
{
    m_state = 0;
}

void vekGridCellBase::SetSelected(bool selected)
{
    // The other state bits, such as focus and fixed, stay as they are.
    SetState(selected ? GetState() | SELECTED : GetState() & ~SELECTED);
}

uint32_t vekGridCellBase::SetSelectionColour(uint32_t colour)
{
    // Answers the previous colour, so that a caller can put it back later.
    return std::exchange(SelectionColour(), colour);
}

uint32_t vekGridCellBase::GetSelectionColour()
{
    return SelectionColour();
}

uint32_t vekGridCellBase::ResolveTextColour(const vekGridCellBase& defaultCell) const
{
    const uint32_t colour = GetTextColour();
    return colour == CLR_DEFAULT ? defaultCell.GetTextColour() : colour;
}

platform::Size vekGridCellBase::GetImageSize() const
{
    vekGridCtrl* grid = GetGrid();
    vekImageList* list = grid ? grid->GetImageList() : nullptr;
    const int image = GetImage();
    // An empty size stands for no image, whether the grid, the list or a usable index is lacking.
    // DrawImage and PrintCell fetch the picture without further checks because a size above 0
    // proves all three.
    if (list == nullptr || image < 0 || image >= list->GetImageCount())
        return platform::Size{};
    const platform::Image& picture = list->GetImage(image);
    return platform::Size{picture.GetWidth(), picture.GetHeight()};
}

bool vekGridCellBase::Draw(platform::DeviceContext& dc, int row, int column, platform::Rect rect, bool erase)
{
    // With inclusive bounds, right equal to left is still one pixel wide, so only inverted
    // rectangles are turned away.
    if (!dc.IsValid() || rect.right < rect.left || rect.bottom < rect.top)
        return true;
    // Kept because the steps below shrink rect, while DrawCellText may place a caption by the
    // cell's original bottom.
    const platform::Rect callerRect = rect;
    const vekGridCellBase* defaultCell = GetDefaultCell();
    if (defaultCell == nullptr)
        return true;
    dc.SaveState();
    // Text is drawn without a background of its own, so the fill and the dots beneath it stay
    // visible.
    dc.SetBackOpaque(false);
    DrawBackground(dc, rect, erase, *defaultCell);
    DrawFixedEdge(dc, rect, row, column);
    // The font has to be chosen before DrawSortMark, which sizes its triangle by the height of an
    // M in the current font.
    if (const platform::Font* font = GetFontObject())
        dc.SetFont(*font);
    const int margin = static_cast<int>(GetMargin());
    rect.left += margin;
    rect.right -= margin;
    // The order matters: the image moves rect.left and the sort mark may move rect.right, and the
    // text is fitted between them.
    DrawImage(dc, rect, column, margin);
    DrawSortMark(dc, rect, row, column, margin);
    DrawCellText(dc, rect, callerRect);
    dc.RestoreState();
    return true;
}

void vekGridCellBase::DrawBackground(platform::DeviceContext& dc, platform::Rect& rect, bool erase,
                                     const vekGridCellBase& defaultCell)
{
    const uint32_t fg = ResolveTextColour(defaultCell);
    // A fixed cell on the standard background leaves it to the grid unless asked to erase.
    uint32_t bk = GetBackColour();
    // Only a fixed cell on the standard background leaves erase as the caller gave it; its fill
    // colour then comes from the default cell.
    if (!IsFixed() || bk != STANDARD_BACKGROUND)
        erase = true;
    else
        bk = defaultCell.GetBackColour();
    const uint32_t selection = GetSelectionColour();

    if (IsFocused() || IsDropHighlighted()) {
        if (IsSelected()) {
            bk = selection;
            erase = true;
        }
        // From here to the end of DrawFocusFrame the right and bottom bounds are exclusive; that
        // method turns them back.
        rect.right++;
        rect.bottom++;
        if (erase)
            FillBackground(dc, rect, GetBackColour(), bk);
        DrawFocusFrame(dc, rect, fg);
    } else if (IsSelected()) {
        platform::Rect grown{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
        // The cell's background goes in as the pattern. If GetBackColour already answers the
        // selection colour the fill is plain; a cell with its own colour shows it as dots over the
        // selection.
        FillBackground(dc, grown, GetBackColour(), selection);
        dc.SetTextColor(fg);
    } else {
        if (erase) {
            platform::Rect grown{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
            FillBackground(dc, grown, IsFixed() ? bk : GetBackColour(), bk);
        }
        dc.SetTextColor(fg);
    }
}

// Expects right and bottom already grown by one and leaves the inclusive area inside the frame.
// Also sets the text colour, which the other branches of DrawBackground set themselves.
void vekGridCellBase::DrawFocusFrame(platform::DeviceContext& dc, platform::Rect& rect, uint32_t fg)
{
    const int lines = GetGrid()->GetGridLines();
    const bool horizontalLines = (lines & 1) != 0;
    const bool verticalLines = (lines & 2) != 0;
    // Where the grid draws lines the frame stops one pixel sooner. For columns 0 to 10, right
    // arrives as 11: with vertical lines the frame's last column is 9, without them it is 10.
    if (verticalLines)
        rect.right--;
    if (horizontalLines)
        rect.bottom--;
    // A one-pixel frame in the text colour.
    dc.FillRect(platform::Rect{rect.left, rect.top, rect.right, rect.top + 1}, fg);
    dc.FillRect(platform::Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, fg);
    dc.FillRect(platform::Rect{rect.left, rect.top, rect.left + 1, rect.bottom}, fg);
    dc.FillRect(platform::Rect{rect.right - 1, rect.top, rect.right, rect.bottom}, fg);
    dc.SetTextColor(fg);
    // Takes off the extra pixel in the case that kept it, so right is 10 again either way and the
    // content area becomes 1 to 9.
    if (!verticalLines)
        rect.right--;
    if (!horizontalLines)
        rect.bottom--;
    rect = platform::Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
}

void vekGridCellBase::DrawFixedEdge(platform::DeviceContext& dc, platform::Rect& rect, int row, int column)
{
    const vekGridCtrl& grid = *GetGrid();
    if (!IsFixed() || grid.GetGridLines() == 0)
        return;
    const vekCellID focus = grid.GetFocusCell();
    // A fixed cell in the focus cell's row or column is drawn sunken, which marks the focus
    // position in the headings.
    if (grid.GetFixedHighlight() && grid.IsValid(focus) && (focus.GetRow() == row || focus.GetColumn() == column)) {
        // Sunken: dark edge top and left, light edge bottom and right.
        const platform::Rect edge{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
        const uint32_t dark = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow);
        const uint32_t light = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonHighlight);
        dc.FillRect(platform::Rect{edge.left, edge.top, edge.right, edge.top + 1}, dark);
        dc.FillRect(platform::Rect{edge.left, edge.top, edge.left + 1, edge.bottom}, dark);
        dc.FillRect(platform::Rect{edge.left, edge.bottom - 1, edge.right, edge.bottom}, light);
        dc.FillRect(platform::Rect{edge.right - 1, edge.top, edge.right, edge.bottom}, light);
    } else {
        DrawRaisedEdge(dc, rect);
    }
    // Both edge styles are one pixel wide, so the content shrinks by one on each side.
    rect = platform::Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
}

void vekGridCellBase::DrawImage(platform::DeviceContext& dc, platform::Rect& rect, int column, int m)
{
    const platform::Size image = GetImageSize();
    if (image.width <= 0 || image.height <= 0)
        return;
    vekGridCtrl& grid = *GetGrid();
    const int iw = image.width;
    const int ih = image.height;
    // An image too wide for the column resizes the column itself: an image margin of 16 and a cell
    // margin of 3 give 16 + 6 + 2 = 24. The width is stored in the column description as well.
    // rect is not changed, so the rest of this pass still works with the old width.
    if (grid.GetImageMargin() > 0 && grid.GetColumnResize() && iw + rect.left >= rect.right + 2 * m) {
        const int width = grid.GetImageMargin() + 2 * m + 2;
        grid.SetColumnWidth(column, width);
        grid.Refresh();
        if (vekGridColumn* description = grid.GetColumns().GetAt(column))
            description->SetWidth(width);
    }
    // rect has already lost the margin on both sides; the allowance of 2 * m lets an image use
    // that space before it counts as too large.
    if (iw + rect.left <= rect.right + 2 * m && ih + rect.top <= rect.bottom + 2 * m) {
        // The draw setting is written into the cell's format, so it outlasts this call and
        // DrawCellText reads it too.
        if (grid.GetCellDrawSetting() == 1)
            SetFormat(DT_VCENTER);
        else if (grid.GetCellDrawSetting() == 2)
            SetFormat(DT_CENTER | DT_VCENTER);
        const uint32_t f = GetFormat();
        platform::Rect place = rect;
        if (f & DT_CENTER) {
            // From 3 to 43 with an image 16 wide: (40 - 16) / 2 = 12 pixels in, or 11 when
            // selected, so a selected image sits one pixel up and left. An offset of 0 or less
            // leaves the image at the edge.
            const int dx = (rect.right - rect.left - iw) / 2 - (IsSelected() ? 1 : 0);
            if (dx > 0)
                place.left += dx;
        }
        if (f & DT_VCENTER) {
            const int dy = (rect.bottom - rect.top + 1 - ih) / 2 - (IsSelected() ? 1 : 0);
            if (dy > 0)
                place.top += dy;
        }
        const vekImageList& list = *grid.GetImageList();
        const platform::Image& picture = list.GetImage(GetImage());
        if (!IsSelected()) {
            dc.DrawImage(place.left, place.top, picture);
        } else {
            // The key colour (the top-left pixel) shows the selection colour.
            const uint32_t selection = GetSelectionColour();
            // Recoloured on a copy, since the picture in the list is shared by the cells that show
            // it.
            platform::Image selected(picture);
            // Read before the loop because pixel (0, 0) is the first one replaced; comparing with
            // it afterwards would look for the selection colour instead.
            const uint32_t key = selected.GetPixel(0, 0);
            for (int y = 0; y < selected.GetHeight(); ++y) {
                for (int x = 0; x < selected.GetWidth(); ++x) {
                    if (selected.GetPixel(x, y) == key)
                        selected.SetPixel(x, y, selection);
                }
            }
            dc.DrawImage(place.left, place.top, selected, true);
        }
    }
    // The space is taken even when the image did not fit and was left out, so the text starts at
    // the same place.
    rect.left += m + iw;
}

void vekGridCellBase::DrawSortMark(platform::DeviceContext& dc, platform::Rect& rect, int row, int column, int m)
{
    const vekGridCtrl& grid = *GetGrid();
    // Only the cell in row 0 of the sorted column carries the mark.
    if (grid.GetSortColumn() != column || row != 0)
        return;
    const int cy = dc.GetTextExtent("M").height;
    // The mark is 4 pixels lower than a text line, and 4 lower than the cell when that is too
    // small. A line of 16 gives 12; in a height of 10 it becomes 6, and in a height of 4 it
    // becomes 0 and nothing is drawn.
    int h = cy - 4;
    if (h >= rect.bottom - rect.top)
        h = rect.bottom - rect.top - 4;
    const int w = h;
    const platform::FontDescription* font = GetFont();
    const bool vertical = font != nullptr && font->escapement == 900;
    if (w <= 0 || rect.left + w >= rect.right + 2 * m)
        return;
    const int y = rect.bottom - 2 - h;
    // With vertical text the mark is centred across the cell and the text keeps its full width;
    // otherwise it sits at the right end and the text area is cut by its width below.
    const int x = vertical ? (rect.right + rect.left - w) / 2 : rect.right - w;
    const uint32_t light = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonHighlight);
    const uint32_t shadow = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow);
    dc.SetPen(light);
    if (grid.GetSortAscending()) {
        // The light outline lies one pixel right and down of the dark triangle drawn over it, so
        // it shows as a highlight. For x 10, y 4 and size 12 the triangle has its tip at (16, 4)
        // and its base from (10, 16) to (22, 16).
        dc.DrawLine(x + 1, y + h + 1, x + w / 2 + 1, y + 1);
        dc.DrawLine(x + w / 2 + 1, y + 1, x + w + 1, y + h + 1);
        dc.DrawLine(x + w + 1, y + h + 1, x + 1, y + h + 1);
        dc.SetPen(shadow);
        dc.SetBrush(shadow);
        dc.DrawPolygon({{x + w / 2, y}, {x + w, y + h}, {x, y + h}});
    } else {
        // Descending order uses the same figure turned over, with the tip at the bottom.
        dc.DrawLine(x + 1, y + 1, x + w / 2 + 1, y + h + 1);
        dc.DrawLine(x + w / 2 + 1, y + h + 1, x + w + 1, y + 1);
        dc.DrawLine(x + w + 1, y + 1, x + 1, y + 1);
        dc.SetPen(shadow);
        dc.SetBrush(shadow);
        dc.DrawPolygon({{x + w / 2, y + h}, {x + w, y}, {x, y}});
    }
    if (!vertical)
        rect.right -= w;
}

void vekGridCellBase::DrawCellText(platform::DeviceContext& dc, const platform::Rect& rect,
                                   const platform::Rect& callerRect)
{
    const vekString text = GetText();
    if (text.IsEmpty())
        return;
    const vekGridCtrl& grid = *GetGrid();
    uint32_t flags = GetFormat() | DT_NOPREFIX;
    platform::Rect textRect = rect;
    // Headings are centred on one line whatever the cell's own format says; the draw settings
    // apply to the remaining cells.
    if (IsFixedRow()) {
        flags |= DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
    } else if (grid.GetCellDrawSetting() == 2) {
        // The caption takes the bottom 15 pixels of the original cell, so a cell ending at 100 has
        // it from 85, independent of edges and frame. Left and right still come from the shrunken
        // rectangle.
        textRect = platform::Rect{rect.left, callerRect.bottom - 15, rect.right, callerRect.bottom};
        flags |= DT_CENTER | DT_WORD_ELLIPSIS;
    } else if (grid.GetCellDrawSetting() == 1) {
        flags |= DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
    }
    // A single line takes no word break.
    if (flags & DT_SINGLELINE)
        flags &= ~DT_WORDBREAK;
    dc.DrawText(Exclusive(textRect), text.GetString(), AlignOf(flags));
}

void vekGridCellBase::FillBackground(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t pattern,
                                     uint32_t fill)
{
    dc.SetBackColor(fill);
    dc.FillRect(rect, fill);
    if (pattern == fill)
        return;
    // Dots on every second pixel row let both colours show; equal colours have returned above with
    // a plain fill.
    for (int y = rect.top; y < rect.bottom; y += 2)
        dc.DrawDottedLine(rect.left, rect.right - 1, y, pattern);
}

bool vekGridCellBase::GetTextRect(platform::Rect& rect) const
{
    const platform::Size image = GetImageSize();
    // Only the left side moves, past the margin and the image; without an image the rectangle
    // stays as given.
    if (image.width > 0)
        rect.left += static_cast<int>(GetMargin()) + image.width;
    return true;
}

// Measures with the given device context, or with the font alone when there is none. The result
// includes the margins, so it is the room the text needs and not its bare size.
platform::Size vekGridCellBase::GetTextExtent(const vekString& text, platform::DeviceContext* dc) const
{
    const platform::Font* fontObject = GetFontObject();
    platform::Size size;
    if (dc == nullptr) {
        vekGridCtrl* grid = GetGrid();
        // Before the grid window exists there is no grid font to measure with, so the default
        // cell's size stands in, or an empty size if there is none.
        if (grid == nullptr || !grid->IsCreated()) {
            const auto* defaultCell = dynamic_cast<const vekGridDefaultCell*>(GetDefaultCell());
            return defaultCell ? platform::Size{defaultCell->GetWidth(), defaultCell->GetHeight()} : platform::Size{};
        }
        const platform::Font font = fontObject ? *fontObject : grid->GetFont();
        size = font.MeasureText(text.GetString());
    } else {
        dc->SaveState();
        if (fontObject)
            dc->SetFont(*fontObject);
        size = dc->GetTextExtent(text.GetString());
        dc->RestoreState();
    }
    const uint32_t format = GetFormat();
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        // Lines broken at '\n': the widest line, and a line height per line.
        int lines = 1;
        for (const char* c = text.GetString(); *c; ++c)
            lines += *c == '\n' ? 1 : 0;
        if (lines > 1) {
            const platform::Font font = fontObject ? *fontObject : (GetGrid() ? GetGrid()->GetFont() : platform::Font());
            int widest = 0;
            const std::string all = text.GetString();
            size_t start = 0;
            // The test includes start == size so that a final newline still yields its empty last
            // line: "ab\n" counts as two lines here, as in the count above.
            while (start <= all.size()) {
                const size_t end = all.find('\n', start);
                const std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
                widest = std::max(widest, font.MeasureText(line).width);
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
            size.width = widest;
            size.height = font.GetLineHeight() * lines;
        }
    }
    const int margin = static_cast<int>(GetMargin());
    // Text of 40 x 12 with a margin of 3 becomes 52 x 18. For turned fonts the sides are swapped
    // to 18 x 52, and the height grows by a further 12 to 64.
    size.width += 4 * margin;
    size.height += 2 * margin;
    const platform::FontDescription* font = GetFont();
    if (font != nullptr && (font->escapement == 900 || font->escapement == -900)) {
        std::swap(size.width, size.height);
        size.height += 4 * margin;
    }
    return size;
}

platform::Size vekGridCellBase::GetCellExtent(platform::DeviceContext* dc) const
{
    const platform::Size text = GetTextExtent(GetText(), dc);
    const platform::Size image = GetImageSize();
    // Image and text stand side by side, so widths add up and the larger height counts: 52 x 18
    // beside a 16 x 16 image needs 68 x 18.
    return platform::Size{text.width + image.width, std::max(image.height, text.height)};
}

// The paper counterpart of Draw: no selection, focus frame or sort mark. Backgrounds and text
// colours are used only when the grid asks for shaded output; otherwise the text is printed in
// colour 0 on bare paper.
bool vekGridCellBase::PrintCell(platform::DeviceContext& dc, int row, int column, platform::Rect rect)
{
    // Stricter than Draw: a cell one pixel wide or high, where the inclusive bounds are equal, is
    // refused as well.
    if (!dc.IsValid() || rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0)
        return false;
    vekGridCtrl* grid = GetGrid();
    uint32_t pt = 0;
    dc.SaveState();
    dc.SetBackOpaque(false);
    if (grid != nullptr && grid->GetShadedPrintOut()) {
        const vekGridCellBase* defaultCell = GetDefaultCell();
        if (defaultCell == nullptr) {
            // This early way out needs its own restore, because the state was saved above.
            dc.RestoreState();
            return false;
        }
        const uint32_t back = GetBackColour();
        const uint32_t text = GetTextColour();
        uint32_t pb;
        if (IsFixed()) {
            // As on the screen, the standard background of a fixed cell means its default
            // cell's background.
            const bool takesDefault = back == CLR_DEFAULT || back == STANDARD_BACKGROUND;
            pb = takesDefault ? defaultCell->GetBackColour() : back;
            pt = text != CLR_DEFAULT ? text : defaultCell->GetTextColour();
        } else {
            // CLR_DEFAULT in pb means no fill. A cell whose background equals its default cell's
            // leaves the paper bare instead of printing a block of colour.
            pb = (back == CLR_DEFAULT || back == defaultCell->GetBackColour()) ? CLR_DEFAULT : back;
            if (back != CLR_DEFAULT)
                pt = text;
            else
                pt = (text == CLR_DEFAULT || text == defaultCell->GetTextColour()) ? 0 : text;
        }
        if (pb != CLR_DEFAULT)
            dc.FillRect(platform::Rect{rect.left, rect.top, rect.right + 1, rect.bottom + 1}, pb);
    }
    dc.SetTextColor(pt);
    if (const platform::Font* font = GetFontObject())
        dc.SetFont(*font);
    if (IsFixed() && grid != nullptr && grid->GetGridLines() != 0) {
        DrawRaisedEdge(dc, rect);
        rect = platform::Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    }
    const int m = static_cast<int>(GetMargin());
    rect.left += m;
    rect.right -= m;
    const platform::Size image = GetImageSize();
    if (image.width > 0 && image.height > 0) {
        // Same size test as on the screen, but the image stays at the top left: centring and the
        // draw settings do not apply in print.
        if (image.width + rect.left <= rect.right + 2 * m && image.height + rect.top <= rect.bottom + 2 * m)
            dc.DrawImage(rect.left, rect.top, grid->GetImageList()->GetImage(GetImage()));
        // One pixel less than DrawImage takes: from 10, with margin 3 and width 16, the text
        // starts at 28 where the screen has 29.
        rect.left += m + image.width - 1;
    }
    const vekString text = GetText();
    if (!text.IsEmpty())
        dc.DrawText(Exclusive(rect), text.GetString(), AlignOf(GetFormat()));
    dc.RestoreState();
    (void)row;
    (void)column;
    return true;
}
