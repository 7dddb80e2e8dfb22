#pragma once
// Lays a grid out on paper and prints it page by page: a header band (the text of the window
// the grid sits in, the document title), the column headings and the row headings repeated on
// every page, the cells of the page with their grid lines, and a footer band ("Page n of m",
// date and time). The page is measured in the grid's own pixels plus the margins and stretched
// over the paper; the same printer serves a printer's job and a PDF file, and lays the cells out
// with the grid's painter, as the screen does.
//
// The grid owns one and calls it from its printing steps, which derived grids may replace band
// by band: the steps here call the grid's steps, never each other directly.

#include "vekGridPainter.h"

#include "plRect.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DeviceContext;
class Font;
class PagedOutput;
} // namespace platform

class vekGridCtrl;
struct vekPrintInfo;

class vekGridPrinter
{
public:
    explicit vekGridPrinter(vekGridCtrl& grid);
    ~vekGridPrinter();
    vekGridPrinter(const vekGridPrinter&) = delete;
    vekGridPrinter& operator=(const vekGridPrinter&) = delete;

    // The whole job on an output whose document was opened (started) or failed to open:
    // set-up, every page while the output takes them, clean-up, then the document is ended,
    // or thrown away when it failed. Answers the pages printed, 0 when the job failed. The
    // title is the document's title shown in the header; empty shows none.
    int Run(platform::PagedOutput& output, bool started, const std::string& title);

    // The steps, as the grid's printing steps call them.
    void BeginPrinting(platform::PagedOutput& output, vekPrintInfo& info);
    void PrintPage(platform::DeviceContext& dc, vekPrintInfo& info);
    void EndPrinting();
    void PrintHeader(platform::DeviceContext& dc, const vekPrintInfo& info);
    void PrintFooter(platform::DeviceContext& dc, const vekPrintInfo& info);
    void PrintColumnHeadings(platform::DeviceContext& dc);
    void PrintRowHeadings(platform::DeviceContext& dc);

    // The layout of the job (valid from set-up on), in the page's units.
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }
    int GetPageCount() const { return m_pageCount; }
    int GetPagesAcross() const { return m_pagesAcross; }
    platform::Size GetCharacterSize() const { return platform::Size{m_charWidth, m_charHeight}; }

    // The text of the nearest window around the grid that has one.
    std::string GetWindowText() const;

private:
    // Puts the page's logical origin at (x, y) or moves it by (dx, dy): drawing at (x, y)
    // lands where the origin's negation would.
    void SetOrigin(platform::DeviceContext& dc, int x, int y);
    void MoveOrigin(platform::DeviceContext& dc, int dx, int dy);
    // A text of a band and where it sits in it.
    struct BandText
    {
        std::string text;
        int alignment;
    };
    // A header or footer band: a rule across it at y, then its texts (those not empty) in the
    // bold printer font, black, centred vertically.
    void DrawBand(platform::DeviceContext& dc, const platform::Rect& band, int rule,
                  std::initializer_list<BandText> texts) const;
    void PrintCell(platform::DeviceContext& dc, int row, int column, const platform::Rect& rect) const;
    int FixedRowHeight() const;
    int FixedColumnWidth() const;

    vekGridCtrl& m_grid;
    vekGridPainter m_painter;
    std::string m_title;
    std::unique_ptr<platform::Font> m_font;   // the printer font, from set-up to clean-up
    platform::Point m_origin;
    int m_charWidth = 0;
    int m_charHeight = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    platform::Size m_paper;
    int m_rowRoom = 0;      // height left for the non-fixed rows of a page
    int m_columnRoom = 0;   // width left for the non-fixed columns of a page
    int m_pageCount = 0;
    int m_pagesAcross = 1;
    int m_firstRow = 0;     // the first row and column of the page printing now
    int m_firstColumn = 0;
    std::vector<int> m_rowStarts;      // the first row of each page row
    std::vector<int> m_columnStarts;   // the first column of each page column
};
