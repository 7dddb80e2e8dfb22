#pragma once
// An HTML document cut into pages that each lay out quickly, for a view that shows one page at
// a time. The body is read as a row of blocks: each top-level division or table, with the text
// before it (a title, a paragraph). A page holds whole blocks, as many as fit its bound of
// table cells (the toolkit reads a page's text on the loop at a cost that grows with its
// cells); a block longer than a page is cut between its rows, and each of its pages keeps
// the block's text and its tables' heading rows (a row of <th> cells, of cells of a "head..."
// class, or of a "head..." class itself), so a measurement's title and column headings stand
// above its rows on every page. A page holds only its own blocks, so laying out a page costs
// the same in a report of ten measurements and in one of ten thousand. A document within
// WHOLE_CELLS is one page, shown as it is.
//
// Made on any thread (indexing reads the whole text once); afterwards only read.

#include <cstddef>
#include <string>
#include <vector>

namespace platform
{

class HtmlPages
{
public:
    // At most this many table cells (headings among them) are on a page, besides one row of a
    // block cut between its rows: some 0.03 s of the loop's time on a busy machine, and the
    // whole report of a part of a few points.
    static constexpr std::size_t PAGE_CELLS = 480;
    // A document of at most this many cells is one page, shown as it is: the whole report of a
    // part of a few points (four, each written as its master and three states of the part),
    // laid out in about twice a page's time once, when it is shown.
    static constexpr std::size_t WHOLE_CELLS = 1000;

    // Indexes `bytes` (kept) into pages.
    explicit HtmlPages(std::string bytes);

    const std::string& GetBytes() const { return m_bytes; }
    std::size_t GetPageCount() const { return m_pages.empty() ? 1 : m_pages.size(); }
    // The document of page `page` (from 0): its blocks between two bars of links to the other
    // pages, whose targets are "<scheme>:<page from 1>"; the document itself when it is one page.
    std::string PageText(std::size_t page, const char* scheme) const;

private:
    struct Row
    {
        std::size_t start; // [start, end) of the row, from its "<tr" to the next row or the table's end
        std::size_t end;
        bool heading;
        std::size_t cells;
    };
    struct Table
    {
        std::size_t start; // [start, end) of the table, end tag included
        std::size_t end;
        std::vector<Row> rows;
        std::size_t bodyRows = 0;
    };
    struct Block
    {
        std::size_t start; // [start, end): the text before the block's element, and the element
        std::size_t end;
        std::vector<Table> tables; // its outer tables (a table within a cell goes with its row)
        std::size_t headingCells = 0;
        std::size_t bodyCells = 0;
        std::size_t bodyRows = 0;
        std::size_t firstRow = 0; // the number of body rows of the blocks before it
    };
    // The body rows [from, to) of one block that a page holds.
    struct Piece
    {
        std::size_t block;
        std::size_t from;
        std::size_t to;
    };

    std::string m_bytes;
    std::size_t m_contentStart = 0; // the body's content: [m_contentStart, m_contentEnd)
    std::size_t m_contentEnd = 0;
    std::size_t m_bodyRows = 0;
    std::vector<Block> m_blocks;
    std::vector<std::vector<Piece>> m_pages; // empty when the document is one page

    void Index();
    void Paginate();
    // Whether the row [start, end) is a heading row; `cells` gets its cells.
    bool IsHeadingRow(std::size_t start, std::size_t end, std::size_t& cells) const;
    std::string PageBar(std::size_t page, const char* scheme) const;
    void AppendPiece(const Piece& piece, std::string& out) const;
};

} // namespace platform
