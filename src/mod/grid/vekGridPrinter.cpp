#include "vekGridPrinter.h"

#include "vekGridCellBase.h"
#include "vekGridCtrl.h"
#include "vekPrintInfo.h"

#include "plDeviceContext.h"
#include "plFont.h"
#include "plImage.h"
#include "plPagedOutput.h"
#include "plWindow.h"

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
    return c > 0 ? static_cast<int>((static_cast<int64_t>(a) * b + c / 2) / c) : 0;
}

} // namespace

vekGridPrinter::vekGridPrinter(vekGridCtrl& grid)
    : m_grid(grid)
{
}

vekGridPrinter::~vekGridPrinter() = default;

int vekGridPrinter::Run(platform::PagedOutput& output, bool started, const std::string& title)
{
    m_title = title;
    vekPrintInfo info;
    const platform::Size paper = output.GetPaperPixels();
    info.drawRect = platform::Rect{0, 0, paper.width, paper.height};
    m_grid.OnBeginPrinting(&output, &info);
    bool going = started;
    int printed = 0;
    for (int page = info.minPage; going && page <= info.maxPage; ++page) {
        platform::DeviceContext* dc = output.NewPage(m_pageWidth, m_pageHeight);
        going = dc != nullptr;
        if (!going)
            break;
        info.currentPage = page;
        m_grid.OnPrint(dc, &info);
        ++printed;
    }
    m_grid.OnEndPrinting(&output, &info);
    if (going && output.End())
        return printed;
    output.Abort();
    return 0;
}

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
        m_charWidth = extent.width / MEASURED_LENGTH;
        m_charHeight = extent.height;
    }
    const vekGridCtrl::PrintMargins& margins = m_grid.GetPrintMarginInfo();
    const int marginWidth = (margins.left + margins.right) * m_charWidth;
    if (m_grid.GetPrintAtScreenScale() && printer.width > 0 && printer.height > 0) {
        m_pageWidth = screen.width * m_paper.width / printer.width * 3 / 4;
        m_pageHeight = screen.height * m_paper.height / printer.height * 3 / 4;
    } else {
        int columns = 0;
        for (int column = 0; column < m_grid.GetColumnCount(); ++column)
            columns += m_grid.GetColumnWidth(column);
        m_pageWidth = columns + marginWidth;
        m_pageHeight = MulDiv(m_pageWidth, m_paper.height, m_paper.width);
    }
    m_rowRoom = m_pageHeight - FixedRowHeight() - (margins.header + margins.footer + 2 * margins.gap) * m_charHeight;
    m_columnRoom = m_pageWidth - FixedColumnWidth() - marginWidth;

    std::vector<int> heights;
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        heights.push_back(m_grid.GetRowHeight(row));
    std::vector<int> widths;
    for (int column = 0; column < m_grid.GetColumnCount(); ++column)
        widths.push_back(m_grid.GetColumnWidth(column));
    m_rowStarts = RunStarts(heights, m_grid.GetFixedRowCount(), m_rowRoom);
    m_columnStarts = m_grid.GetPrintAtScreenScale() ? RunStarts(widths, m_grid.GetFixedColumnCount(), m_columnRoom)
                                                    : std::vector<int>{m_grid.GetFixedColumnCount()};
    m_pagesAcross = static_cast<int>(m_columnStarts.size());
    m_pageCount = static_cast<int>(m_rowStarts.size()) * m_pagesAcross;
    info.maxPage = m_pageCount;
    info.currentPage = 1;
}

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
    MoveOrigin(dc, 0, -fixedHeight);

    // The page's place: pages run across first.
    const int page = info.currentPage;
    const int pageRow = page / m_pagesAcross + (page % m_pagesAcross != 0 ? 1 : 0);
    const int pageColumn = (page - 1) % m_pagesAcross;
    const bool rowKnown = pageRow >= 1 && pageRow <= static_cast<int>(m_rowStarts.size());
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
        m_columnRoom += fixedWidth;
        m_firstColumn = 0;
        m_grid.PrintColumnHeadings(&dc, &info);
        m_columnRoom = room;
        m_firstColumn = first;
        MoveOrigin(dc, -fixedWidth, -fixedHeight);
    } else {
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
    int top = 0;
    for (int row = m_firstRow; row < m_grid.GetRowCount(); ++row) {
        const int bottom = top + m_grid.GetRowHeight(row) - 1;
        if (bottom > m_rowRoom)
            break;
        int left = 0;
        for (int column = m_firstColumn; column < m_grid.GetColumnCount(); ++column) {
            const int right = left + m_grid.GetColumnWidth(column) - 1;
            if (right > m_columnRoom)
                break;
            if (vekGridCellBase* cell = m_grid.GetCell(row, column))
                cell->PrintCell(dc, row, column, platform::Rect{left, top, right, bottom});
            HorizontalLine(dc, column != 0 ? left - 1 : left, right, bottom);
            if (row == 0)
                HorizontalLine(dc, column != 0 ? left - 1 : left, right, top);
            VerticalLine(dc, right, row != m_firstRow ? top - 1 : top, bottom);
            if (column == 0)
                VerticalLine(dc, left, row != m_firstRow ? top - 1 : top, bottom);
            left = right + 1;
        }
        top = bottom + 1;
    }

    // Footer band at the foot of the page.
    info.drawRect.bottom = margins.footer * m_charHeight;
    SetOrigin(dc, -margins.left * m_charWidth, margins.footer * m_charHeight - m_pageHeight);
    m_grid.PrintFooter(&dc, &info);
    SetOrigin(dc, 0, 0);
    dc.RestoreState();
}

void vekGridPrinter::EndPrinting()
{
    m_font.reset();
}

void vekGridPrinter::PrintHeader(platform::DeviceContext& dc, const vekPrintInfo& info)
{
    dc.SaveState();
    dc.SetFont(PrinterFont(true));
    dc.SetBackOpaque(false);
    const int flags = platform::DeviceContext::AlignMiddle;
    const std::string text = GetWindowText();
    if (!text.empty())
        dc.DrawText(info.drawRect, text, platform::DeviceContext::AlignCenter | flags);
    if (!m_title.empty())
        dc.DrawText(info.drawRect, m_title, platform::DeviceContext::AlignRight | flags);
    dc.SetPen(0);
    dc.DrawLine(info.drawRect.left, info.drawRect.bottom, info.drawRect.right, info.drawRect.bottom);
    dc.RestoreState();
}

void vekGridPrinter::PrintFooter(platform::DeviceContext& dc, const vekPrintInfo& info)
{
    dc.SaveState();
    dc.SetPen(0);
    dc.DrawLine(info.drawRect.left, info.drawRect.top, info.drawRect.right, info.drawRect.top);
    dc.SetFont(PrinterFont(true));
    dc.SetBackOpaque(false);
    dc.SetTextColor(0);
    const int flags = platform::DeviceContext::AlignMiddle;
    char pages[64];
    std::snprintf(pages, sizeof pages, "Page %d of %d", info.currentPage, info.maxPage);
    dc.DrawText(info.drawRect, pages, platform::DeviceContext::AlignLeft | flags);
    char when[128] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(when, sizeof when, "%c", &local);
    dc.DrawText(info.drawRect, when, platform::DeviceContext::AlignRight | flags);
    dc.RestoreState();
}

void vekGridPrinter::PrintColumnHeadings(platform::DeviceContext& dc)
{
    if (!m_font)
        return;
    dc.SaveState();
    dc.SetFont(*m_font);
    int top = 0;
    for (int row = 0; row < m_grid.GetFixedRowCount(); ++row) {
        const int bottom = top + m_grid.GetRowHeight(row) - 1;
        int left = 0;
        for (int column = m_firstColumn; column < m_grid.GetColumnCount(); ++column) {
            const int right = left + m_grid.GetColumnWidth(column) - 1;
            if (right > m_columnRoom)
                break;
            if (vekGridCellBase* cell = m_grid.GetCell(row, column))
                cell->PrintCell(dc, row, column, platform::Rect{left, top, right, bottom});
            HorizontalLine(dc, column != 0 ? left - 1 : left, right, bottom);
            if (row == 0)
                HorizontalLine(dc, column != 0 ? left - 1 : left, right, top);
            VerticalLine(dc, right, row != 0 ? top - 1 : top, bottom);
            if (row == 0 && column == m_firstColumn)
                VerticalLine(dc, left - 1, top, bottom);
            left = right + 1;
        }
        top = bottom + 1;
    }
    dc.RestoreState();
}

void vekGridPrinter::PrintRowHeadings(platform::DeviceContext& dc)
{
    if (!m_font)
        return;
    dc.SaveState();
    dc.SetFont(*m_font);
    int left = 0;
    for (int column = 0; column < m_grid.GetFixedColumnCount(); ++column) {
        const int right = left + m_grid.GetColumnWidth(column) - 1;
        int top = 0;
        for (int row = m_firstRow; row < m_grid.GetRowCount(); ++row) {
            const int bottom = top + m_grid.GetRowHeight(row) - 1;
            if (bottom > m_rowRoom)
                break;
            if (vekGridCellBase* cell = m_grid.GetCell(row, column))
                cell->PrintCell(dc, row, column, platform::Rect{left, top, right, bottom});
            HorizontalLine(dc, column != 0 ? left - 1 : left, right, bottom);
            if (column == 0 && row == m_firstRow)
                HorizontalLine(dc, left, right, top - 1);
            VerticalLine(dc, right, row != 0 ? top - 1 : top, bottom);
            if (column == 0)
                VerticalLine(dc, left, row != 0 ? top - 1 : top, bottom);
            top = bottom + 1;
        }
        left = right + 1;
    }
    dc.RestoreState();
}

std::string vekGridPrinter::GetWindowText() const
{
    std::string text;
    for (const platform::Window* ancestor = m_grid.GetParent(); ancestor != nullptr && text.empty();
         ancestor = ancestor->GetParent())
        text = ancestor->GetText();
    return text;
}

void vekGridPrinter::SetOrigin(platform::DeviceContext& dc, int x, int y)
{
    m_origin = platform::Point{x, y};
    dc.SetOrigin(m_origin);
}

void vekGridPrinter::MoveOrigin(platform::DeviceContext& dc, int dx, int dy)
{
    SetOrigin(dc, m_origin.x + dx, m_origin.y + dy);
}

void vekGridPrinter::HorizontalLine(platform::DeviceContext& dc, int x1, int x2, int y) const
{
    if (m_grid.GetGridLines() == 1 || m_grid.GetGridLines() == 3)
        dc.DrawLine(x1, y, x2, y);
}

void vekGridPrinter::VerticalLine(platform::DeviceContext& dc, int x, int y1, int y2) const
{
    if (m_grid.GetGridLines() == 2 || m_grid.GetGridLines() == 3)
        dc.DrawLine(x, y1, x, y2);
}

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
