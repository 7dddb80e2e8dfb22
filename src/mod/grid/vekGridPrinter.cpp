/*
 * Prints the grid on paper in pages that repeat the fixed rows and columns as headings. Run drives
 * a job through the grid's print hooks: begin, one call per page, end. BeginPrinting measures the
 * font, chooses the page size in its own units and cuts rows and columns into runs, one pair of
 * runs per page; PrintPage and the heading methods rely on those results. Within a page the parts
 * are placed by shifting the origin, so each part draws from (0, 0). The font exists only between
 * BeginPrinting and EndPrinting, and without it the page and heading methods return at once.
 */
#include "vekGridPrinter.h"

#include "vekGridCellBase.h"
#include "vekGridCtrl.h"
#include "vekPrintInfo.h"

#include "plDeviceContext.h"
#include "plFont.h"
#include "plImage.h"
#include "plPagedOutput.h"
#include "plWindow.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

// The printer font: 10 of the page's units high, so that it keeps its size beside the cells.
constexpr const char* FONT_FACE = "Arial";
constexpr int FONT_HEIGHT = 10;
// The average character width is measured over the first 52 characters of this text.
constexpr const char* MEASURED_TEXT = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr int MEASURED_LENGTH = 52;

platform::Font PrinterFont(bool bold)
{
    platform::FontDescription description;
    description.faceName = FONT_FACE;
    description.height = -FONT_HEIGHT;
    description.weight = bold ? platform::FontDescription::WeightBold : platform::FontDescription::WeightNormal;
    return platform::Font(description);
}

// Splits sizes[first ..] into runs of at most `room` each: the index each run starts at. A size
// that overflows starts the next run (and is counted even when it never fits).
std::vector<int> RunStarts(const std::vector<int>& sizes, int first, int room)
{
    // There is at least one run, even with nothing after first, so a grid of headings alone still
    // gets a page. With sizes 20, 30, 30, 30, 30, first 1 and room 70, the sum reaches 90 at index
    // 3, which opens a new run: the result is 1, 3.
    std::vector<int> starts{first};
    int sum = 0;
    for (int i = first; i < static_cast<int>(sizes.size()); ++i) {
        sum += sizes[static_cast<size_t>(i)];
        if (sum > room) {
            starts.push_back(i);
            sum = sizes[static_cast<size_t>(i)];
        }
    }
    return starts;
}

// a * b / c rounded to the nearest whole number, for sizes (not negative); 0 when c is 0.
int MulDiv(int a, int b, int c)
{
    // The product is formed in 64 bits so that it cannot overflow int, and adding half of c
    // rounds: 7 * 10 / 4 becomes (70 + 2) / 4 = 18.
    return c > 0 ? static_cast<int>((static_cast<int64_t>(a) * b + c / 2) / c) : 0;
}

} // namespace

vekGridPrinter::vekGridPrinter(vekGridCtrl& grid)
    : m_grid(grid),
      m_painter(grid)
{
}

// Defined here, where plFont.h makes platform::Font a complete type, as destroying the owned font
// requires.
vekGridPrinter::~vekGridPrinter() = default;

// Returns the number of pages printed, or 0 when the job did not start, a page could not be opened
// or the output could not be ended. In those cases the output is aborted, even if some pages were
// already drawn.
int vekGridPrinter::Run(platform::PagedOutput& output, bool started, const std::string& title)
{
    m_title = title;
    vekPrintInfo info;
    const platform::Size paper = output.GetPaperPixels();
    // This first rectangle is in printer pixels; PrintPage replaces it with bands in the page's
    // own units.
    info.drawRect = platform::Rect{0, 0, paper.width, paper.height};
    m_grid.OnBeginPrinting(&output, &info);
    bool going = started;
    int printed = 0;
    // The last page is read from info on each pass, after OnBeginPrinting has had the chance to
    // set it.
    for (int page = info.minPage; going && page <= info.maxPage; ++page) {
        platform::DeviceContext* dc = output.NewPage(m_pageWidth, m_pageHeight);
        going = dc != nullptr;
        if (!going)
            break;
        info.currentPage = page;
        m_grid.OnPrint(dc, &info);
        ++printed;
    }
    // Runs after a failure too, so that whatever OnBeginPrinting set up is matched by an end call.
    m_grid.OnEndPrinting(&output, &info);
    if (going && output.End())
        return printed;
    output.Abort();
    return 0;
}

// Prepares everything PrintPage reads. The order counts: the character size is needed for the
// margins, the margins for the page size, the page size for the room, and the room for the runs.
void vekGridPrinter::BeginPrinting(platform::PagedOutput& output, vekPrintInfo& info)
{
    const platform::Size screen = platform::PagedOutput::GetScreenPixelsPerInch();
    const platform::Size printer = output.GetPixelsPerInch();
    m_paper = output.GetPaperPixels();
    m_font = std::make_unique<platform::Font>(PrinterFont(false));

    // The character size in the page's units: measured with the printer font on a picture,
    // whose pixels are those units.
    platform::Image scratch(1, 1);
    {
        platform::DeviceContext probe(scratch);
        probe.SetFont(*m_font);
        const platform::Size extent = probe.GetTextExtent(std::string(MEASURED_TEXT, MEASURED_LENGTH));
        // Whole-number division drops the fraction, so an extent of 290 gives a width of 5. The
        // margins to the left and right are counted in these characters, those above and below in
        // character heights.
        m_charWidth = extent.width / MEASURED_LENGTH;
        m_charHeight = extent.height;
    }
    const vekGridCtrl::PrintMargins& margins = m_grid.GetPrintMarginInfo();
    const int marginWidth = (margins.left + margins.right) * m_charWidth;
    if (m_grid.GetPrintAtScreenScale() && printer.width > 0 && printer.height > 0) {
        // Paper size in inches times the screen's resolution, then three quarters of that. Paper
        // 2400 pixels wide at 300 per inch on a screen of 96 gives 96 * 2400 / 300 = 768, then 576
        // units. Multiplying before dividing keeps the precision.
        m_pageWidth = screen.width * m_paper.width / printer.width * 3 / 4;
        m_pageHeight = screen.height * m_paper.height / printer.height * 3 / 4;
    } else {
        int columns = 0;
        for (int column = 0; column < m_grid.GetColumnCount(); ++column)
            columns += m_grid.GetColumnWidth(column);
        // Here the page is made as wide as all columns and the margins, so the whole width fits on
        // one page; the height follows the paper's proportions. A width of 440 on paper of 2400 by
        // 3000 gives 550.
        m_pageWidth = columns + marginWidth;
        m_pageHeight = MulDiv(m_pageWidth, m_paper.height, m_paper.width);
    }
    // The gap counts twice, once below the header and once above the footer. With a page height of
    // 550, fixed rows of 20, header and footer of 2, a gap of 1 and characters 12 high, the room
    // is 550 - 20 - 72 = 458.
    m_rowRoom = m_pageHeight - FixedRowHeight() - (margins.header + margins.footer + 2 * margins.gap) * m_charHeight;
    m_columnRoom = m_pageWidth - FixedColumnWidth() - marginWidth;

    std::vector<int> heights;
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        heights.push_back(m_grid.GetRowHeight(row));
    std::vector<int> widths;
    for (int column = 0; column < m_grid.GetColumnCount(); ++column)
        widths.push_back(m_grid.GetColumnWidth(column));
    // Runs start after the fixed rows and columns, whose space has already been taken out of the
    // room because the headings are printed separately.
    m_rowStarts = RunStarts(heights, m_grid.GetFixedRowCount(), m_rowRoom);
    m_columnStarts = m_grid.GetPrintAtScreenScale() ? RunStarts(widths, m_grid.GetFixedColumnCount(), m_columnRoom)
                                                    : std::vector<int>{m_grid.GetFixedColumnCount()};
    m_pagesAcross = static_cast<int>(m_columnStarts.size());
    // Both lists hold at least one start, so the count is at least 1 and PrintPage can divide by
    // m_pagesAcross.
    m_pageCount = static_cast<int>(m_rowStarts.size()) * m_pagesAcross;
    info.maxPage = m_pageCount;
    info.currentPage = 1;
}

// Draws one page, chosen by info.currentPage. The headings and bands go through the grid's print
// methods, with info.drawRect set for each band beforehand. The font check comes before SaveState
// so that an early return leaves no saved state behind.
void vekGridPrinter::PrintPage(platform::DeviceContext& dc, vekPrintInfo& info)
{
    if (!m_font)
        return;
    dc.SaveState();
    dc.SetFont(*m_font);
    const vekGridCtrl::PrintMargins& margins = m_grid.GetPrintMarginInfo();
    const int marginWidth = (margins.left + margins.right) * m_charWidth;
    const int fixedHeight = FixedRowHeight();
    const int fixedWidth = FixedColumnWidth();

    // Header band at the top, between the margins.
    SetOrigin(dc, -margins.left * m_charWidth, 0);
    info.drawRect = platform::Rect{0, 0, m_pageWidth - marginWidth, margins.header * m_charHeight};
    m_grid.PrintHeader(&dc, &info);
    // (0, 0) now lies at the left margin, below the header, the gap and the column headings.
    MoveOrigin(dc, 0, -margins.header * m_charHeight);
    MoveOrigin(dc, 0, -margins.gap * m_charHeight);
    // The origin is the coordinate of the page's corner, so a negative y pushes (0, 0) down the
    // page. With a header of 2, a gap of 1, characters 12 high and fixed rows of 20, it is now -24
    // - 12 - 20 = -56.
    MoveOrigin(dc, 0, -fixedHeight);

    // The page's place: pages run across first.
    const int page = info.currentPage;
    // Rounds up to a row of pages counted from 1, while pageColumn counts from 0. With 3 pages
    // across, page 5 gives row 2 and column 1, the second run of each; page 3 gives row 1 and
    // column 2.
    const int pageRow = page / m_pagesAcross + (page % m_pagesAcross != 0 ? 1 : 0);
    const int pageColumn = (page - 1) % m_pagesAcross;
    const bool rowKnown = pageRow >= 1 && pageRow <= static_cast<int>(m_rowStarts.size());
    // A page beyond the runs gets the row count as its first row, which leaves the loops nothing
    // to draw and leads to the early return below. This must be set before the headings are
    // printed, since PrintRowHeadings starts from it.
    m_firstRow = rowKnown ? m_rowStarts[static_cast<size_t>(pageRow - 1)] : m_grid.GetRowCount();
    m_firstColumn = pageColumn >= 0 && pageColumn < m_pagesAcross ? m_columnStarts[static_cast<size_t>(pageColumn)]
                                                                  : m_grid.GetColumnCount();

    m_grid.PrintRowHeadings(&dc, &info);

    // Column headings: with the fixed corner on pages of the first page column.
    info.drawRect.bottom = fixedHeight;
    if (m_firstColumn == m_grid.GetFixedColumnCount()) {
        MoveOrigin(dc, 0, fixedHeight);
        const int room = m_columnRoom;
        const int first = m_firstColumn;
        // PrintColumnHeadings reads its first column and room from these members, so they are
        // widened for the call to take in the corner and put back afterwards for the page's cells.
        m_columnRoom += fixedWidth;
        m_firstColumn = 0;
        m_grid.PrintColumnHeadings(&dc, &info);
        m_columnRoom = room;
        m_firstColumn = first;
        MoveOrigin(dc, -fixedWidth, -fixedHeight);
    } else {
        // The corner is left out here, and the headings start to the right of the fixed columns.
        // Both branches end with the same origin, right of the row headings and below the column
        // headings.
        MoveOrigin(dc, -fixedWidth, fixedHeight);
        m_grid.PrintColumnHeadings(&dc, &info);
        MoveOrigin(dc, 0, -fixedHeight);
    }

    // A grid without rows below its headings prints the headings alone.
    if (m_firstRow >= m_grid.GetRowCount()) {
        SetOrigin(dc, 0, 0);
        dc.RestoreState();
        return;
    }

    // The page's cells, right of the row headings and below the column headings.
    const vekGridPainter::Band rows{m_firstRow, m_grid.GetRowCount(), 0, m_rowRoom, true};
    // The bands reach to the last row and column of the grid; it is the room that ends the page's
    // cells.
    const vekGridPainter::Band columns{m_firstColumn, m_grid.GetColumnCount(), 0, m_columnRoom, true};
    m_painter.ForEachCell(rows, columns, [&](int row, int column, const platform::Rect& rect) {
        // From the second row on, vertical lines start one pixel higher to meet the line under the
        // row above: after a row at 0 to 19, the next one's lines run from 19. Horizontal lines
        // reach one pixel left in the same way.
        const int top = row != m_firstRow ? rect.top - 1 : rect.top;
        PrintCell(dc, row, column, rect);
        m_painter.HorizontalLine(dc, column != 0 ? rect.left - 1 : rect.left, rect.right, rect.bottom);
        // Row 0 comes up here only in a grid without fixed rows, where no heading has drawn the
        // top edge; the same holds for column 0 and the left edge below.
        if (row == 0)
            m_painter.HorizontalLine(dc, column != 0 ? rect.left - 1 : rect.left, rect.right, rect.top);
        m_painter.VerticalLine(dc, rect.right, top, rect.bottom);
        if (column == 0)
            m_painter.VerticalLine(dc, rect.left, top, rect.bottom);
    });

    // Footer band at the foot of the page.
    info.drawRect.bottom = margins.footer * m_charHeight;
    // Puts (0, 0) one footer height above the page's end: with a footer of 24 on a page of 550 the
    // origin is -526, so the band covers 526 to 550.
    SetOrigin(dc, -margins.left * m_charWidth, margins.footer * m_charHeight - m_pageHeight);
    m_grid.PrintFooter(&dc, &info);
    // m_origin is the printer's own copy and RestoreState does not reset it, so it is cleared
    // here.
    SetOrigin(dc, 0, 0);
    dc.RestoreState();
}

void vekGridPrinter::EndPrinting()
{
    m_font.reset();
}

void vekGridPrinter::PrintHeader(platform::DeviceContext& dc, const vekPrintInfo& info)
{
    // The header's rule runs along the bottom of its band, the footer's along the top, so both lie
    // on the side facing the cells.
    const int rule = info.drawRect.bottom;
    DrawBand(dc, info.drawRect, rule, {{GetWindowText(), platform::DeviceContext::AlignCenter},
                                       {m_title, platform::DeviceContext::AlignRight}});
}

void vekGridPrinter::PrintFooter(platform::DeviceContext& dc, const vekPrintInfo& info)
{
    // Two ints of up to 11 characters, the fixed words and the terminator need at most 32 bytes.
    char pages[64];
    std::snprintf(pages, sizeof pages, "Page %d of %d", info.currentPage, info.maxPage);
    char when[128] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be had, the text stays empty and DrawBand skips it.
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(when, sizeof when, "%c", &local);
    const int rule = info.drawRect.top;
    DrawBand(dc, info.drawRect, rule, {{pages, platform::DeviceContext::AlignLeft},
                                       {when, platform::DeviceContext::AlignRight}});
}

// The state is saved around the drawing so that the bold font, pen and text settings do not carry
// over to the rest of the page. All texts share the one band and are kept apart only by their
// alignment.
void vekGridPrinter::DrawBand(platform::DeviceContext& dc, const platform::Rect& band, int rule,
                              std::initializer_list<BandText> texts) const
{
    dc.SaveState();
    dc.SetPen(0);
    dc.DrawLine(band.left, rule, band.right, rule);
    dc.SetFont(PrinterFont(true));
    dc.SetBackOpaque(false);
    dc.SetTextColor(0);
    for (const BandText& text : texts) {
        if (!text.text.empty())
            dc.DrawText(band, text.text, text.alignment | platform::DeviceContext::AlignMiddle);
    }
    dc.RestoreState();
}

void vekGridPrinter::PrintColumnHeadings(platform::DeviceContext& dc)
{
    if (!m_font)
        return;
    dc.SaveState();
    dc.SetFont(*m_font);
    // The height has no limit because BeginPrinting has already reserved the fixed rows' full
    // height; only the width is bound to the page.
    const vekGridPainter::Band rows{0, m_grid.GetFixedRowCount(), 0, INT_MAX, true};
    const vekGridPainter::Band columns{m_firstColumn, m_grid.GetColumnCount(), 0, m_columnRoom, true};
    m_painter.ForEachCell(rows, columns, [&](int row, int column, const platform::Rect& rect) {
        PrintCell(dc, row, column, rect);
        m_painter.HorizontalLine(dc, column != 0 ? rect.left - 1 : rect.left, rect.right, rect.bottom);
        if (row == 0)
            m_painter.HorizontalLine(dc, column != 0 ? rect.left - 1 : rect.left, rect.right, rect.top);
        m_painter.VerticalLine(dc, rect.right, row != 0 ? rect.top - 1 : rect.top, rect.bottom);
        if (row == 0 && column == m_firstColumn)
            m_painter.VerticalLine(dc, rect.left - 1, rect.top, rect.bottom);
    });
    dc.RestoreState();
}

void vekGridPrinter::PrintRowHeadings(platform::DeviceContext& dc)
{
    if (!m_font)
        return;
    dc.SaveState();
    dc.SetFont(*m_font);
    // Column by column, each down the page's rows.
    const vekGridPainter::Band rows{m_firstRow, m_grid.GetRowCount(), 0, m_rowRoom, true};
    int left = 0;
    for (int column = 0; column < m_grid.GetFixedColumnCount(); ++column) {
        // A band of a single column, placed at the running left edge, makes ForEachCell go down
        // the page's rows for this column before the next one starts.
        const vekGridPainter::Band columns{column, column + 1, left, INT_MAX, true};
        m_painter.ForEachCell(rows, columns, [&](int row, int, const platform::Rect& rect) {
            // For rows other than 0 the vertical lines begin one pixel above the cell; on the
            // page's first row that is -1, the last pixel of the column headings.
            const int top = row != 0 ? rect.top - 1 : rect.top;
            PrintCell(dc, row, column, rect);
            m_painter.HorizontalLine(dc, column != 0 ? rect.left - 1 : rect.left, rect.right, rect.bottom);
            if (column == 0 && row == m_firstRow)
                m_painter.HorizontalLine(dc, rect.left, rect.right, rect.top - 1);
            m_painter.VerticalLine(dc, rect.right, top, rect.bottom);
            if (column == 0)
                m_painter.VerticalLine(dc, rect.left, top, rect.bottom);
        });
        left += m_grid.GetColumnWidth(column);
    }
    dc.RestoreState();
}

// Takes the text of the nearest ancestor that has one, or an empty string if none does, in which
// case the header has no centred text.
std::string vekGridPrinter::GetWindowText() const
{
    std::string text;
    for (const platform::Window* ancestor = m_grid.GetParent(); ancestor != nullptr && text.empty();
         ancestor = ancestor->GetParent())
        text = ancestor->GetText();
    return text;
}

// Origin changes must go through here, because MoveOrigin computes the next position from m_origin
// and not from the device context.
void vekGridPrinter::SetOrigin(platform::DeviceContext& dc, int x, int y)
{
    m_origin = platform::Point{x, y};
    dc.SetOrigin(m_origin);
}

void vekGridPrinter::MoveOrigin(platform::DeviceContext& dc, int dx, int dy)
{
    SetOrigin(dc, m_origin.x + dx, m_origin.y + dy);
}

void vekGridPrinter::PrintCell(platform::DeviceContext& dc, int row, int column, const platform::Rect& rect) const
{
    // A missing cell prints nothing, but the callers still draw its grid lines.
    if (vekGridCellBase* cell = m_grid.GetCell(row, column))
        cell->PrintCell(dc, row, column, rect);
}

// BeginPrinting subtracts this height from the room and PrintPage shifts the origin by it, so row
// heights must not change during a job; the same goes for FixedColumnWidth.
int vekGridPrinter::FixedRowHeight() const
{
    int height = 0;
    for (int row = 0; row < m_grid.GetFixedRowCount(); ++row)
        height += m_grid.GetRowHeight(row);
    return height;
}

int vekGridPrinter::FixedColumnWidth() const
{
    int width = 0;
    for (int column = 0; column < m_grid.GetFixedColumnCount(); ++column)
        width += m_grid.GetColumnWidth(column);
    return width;
}
