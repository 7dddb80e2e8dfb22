/*
 * Cuts an HTML text into pages by recording offsets into it, without building a document tree. The
 * constructor runs Index, which scans the tags once and records blocks, tables and rows with their
 * cell counts, and then Paginate, which groups the blocks into pieces by those counts. PageText
 * later copies the recorded ranges out of the unchanged text and puts PageBar's links around them.
 * Body rows are counted in the same order by all these steps, so a row number means the same row
 * in each.
 */
#include "plHtmlPages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace platform
{

namespace
{

// Whether the text at `at` starts with the lower-case `word`, ignoring case.
bool StartsWithNoCase(const std::string& text, std::size_t at, const char* word)
{
    const std::size_t length = std::strlen(word);
    if (at + length > text.size())
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// Whether the tag at `at` (after its '<') has the name `name`: the name ends there (a space,
// '>' or '/' follows).
bool IsTag(const std::string& text, std::size_t at, const char* name)
{
    if (!StartsWithNoCase(text, at + 1, name))
        return false;
    // The character after the name decides: "th" matches "<th>" and "<th class=..." but not
    // "<thead>".
    const std::size_t end = at + 1 + std::strlen(name);
    return end >= text.size() || text[end] == '>' || text[end] == '/' ||
           std::isspace(static_cast<unsigned char>(text[end])) != 0;
}

// Whether the tag [at, close) is of a "head..." class.
bool HasHeadClass(const std::string& text, std::size_t at, std::size_t close)
{
    std::string tag = text.substr(at, close - at);
    for (char& c : tag)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A prefix match: class="header" counts, class="wide head" does not, since the value must
    // begin with "head".
    return tag.find("class=\"head") != std::string::npos || tag.find("class='head") != std::string::npos ||
           tag.find("class=head") != std::string::npos;
}

} // namespace

HtmlPages::HtmlPages(std::string bytes) : m_bytes(std::move(bytes))
{
    Index();
    Paginate();
}

void HtmlPages::Index()
{
    const std::string& text = m_bytes;
    // Provisional, for a text without a "</body>" tag.
    m_contentEnd = text.size();
    bool bodySeen = false;
    bool blockOpen = false;
    std::size_t pending = 0; // where the text of the next block begins
    int divs = 0;
    int tables = 0;
    std::size_t row = std::string::npos; // the start of the outer table's row open
    // Does nothing when no row is open, so it can be called at each new row and at the table's end
    // alike.
    auto closeRow = [&](std::size_t end)
    {
        if (row == std::string::npos)
            return;
        std::size_t cells = 0;
        const bool heading = IsHeadingRow(row, end, cells);
        m_blocks.back().tables.back().rows.push_back(Row{row, end, heading, cells});
        row = std::string::npos;
    };
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
    {
        if (StartsWithNoCase(text, at + 1, "!--"))
        {
            // Tags inside a comment must not change the depth counts. A comment without an end
            // stops the scan.
            const std::size_t end = text.find("-->", at);
            if (end == std::string::npos)
                break;
            at = end;
            continue;
        }
        const std::size_t close = text.find('>', at);
        if (close == std::string::npos)
            break;
        if (IsTag(text, at, "body") && !bodySeen && !blockOpen && m_blocks.empty())
        {
            bodySeen = true;
            m_contentStart = pending = close + 1;
        }
        else if (IsTag(text, at, "/body"))
        {
            m_contentEnd = at;
            break;
        }
        const bool div = IsTag(text, at, "div") && text[close - 1] != '/';
        const bool table = IsTag(text, at, "table");
        // Stray end tags are ignored: the counts are unsigned in meaning and must not fall below
        // zero, or no later block would be recognised at depth 0.
        const bool endDiv = IsTag(text, at, "/div") && divs > 0;
        const bool endTable = IsTag(text, at, "/table") && tables > 0;
        if ((div || table) && divs == 0 && tables == 0)
        {
            if (!bodySeen && m_blocks.empty())
                m_contentStart = pending = at;
            // The block starts at `pending`, so a title standing before its table travels with it.
            // The end is provisional until the closing tag is found.
            m_blocks.push_back(Block{pending, text.size(), {}});
            blockOpen = true;
        }
        if (div)
        {
            ++divs;
        }
        else if (table)
        {
            // Only the outermost table is recorded; a nested one just raises the depth, which also
            // keeps its rows from being taken for rows of the outer table.
            if (++tables == 1)
                m_blocks.back().tables.push_back(Table{at, text.size(), {}});
        }
        else if (endTable)
        {
            if (tables == 1)
            {
                // The last row ends before the "</table" tag, so leaving that row out of a page
                // still keeps the tag.
                closeRow(at);
                m_blocks.back().tables.back().end = close + 1;
            }
            --tables;
        }
        else if (endDiv)
        {
            --divs;
        }
        else if (IsTag(text, at, "tr") && tables == 1)
        {
            closeRow(at);
            row = at;
        }
        // A block ends only when both depths are back at zero: a table closing inside an open
        // division does not end it.
        if (blockOpen && (endDiv || endTable) && divs == 0 && tables == 0)
        {
            m_blocks.back().end = pending = close + 1;
            blockOpen = false;
        }
        at = close;
    }
    if (blockOpen)
    {
        // A block left open runs to the body's end, and so do its table and row.
        if (tables > 0)
            closeRow(m_contentEnd);
        m_blocks.back().end = pending = m_contentEnd;
        if (tables > 0)
            m_blocks.back().tables.back().end = m_contentEnd;
    }
    // Text after the last element becomes a block without tables, which costs no cells. If it is
    // only white space it belongs to no block.
    if (pending < m_contentEnd && std::any_of(text.begin() + static_cast<std::ptrdiff_t>(pending),
                                              text.begin() + static_cast<std::ptrdiff_t>(m_contentEnd),
                                              [](char c) { return std::isspace(static_cast<unsigned char>(c)) == 0; }))
        m_blocks.push_back(Block{pending, m_contentEnd, {}});
    for (Block& block : m_blocks)
    {
        // A running sum: blocks of 10, 5 and 7 body rows get 0, 10 and 15.
        block.firstRow = m_bodyRows;
        for (Table& each : block.tables)
        {
            for (const Row& one : each.rows)
            {
                // A row without cells is charged as one, so it still uses up room on a page;
                // Paginate charges it the same way.
                each.bodyRows += one.heading ? 0 : 1;
                (one.heading ? block.headingCells : block.bodyCells) += std::max<std::size_t>(one.cells, 1);
            }
            block.bodyRows += each.bodyRows;
        }
        m_bodyRows += block.bodyRows;
    }
}

bool HtmlPages::IsHeadingRow(std::size_t start, std::size_t end, std::size_t& cells) const
{
    const std::string& text = m_bytes;
    bool heading = true;
    bool marked = false; // the row itself is of a "head..." class
    cells = 0;
    // The scan covers the whole range, so cells of a table nested in the row add to its count as
    // well.
    for (std::size_t at = text.find('<', start); at != std::string::npos && at < end; at = text.find('<', at + 1))
    {
        const std::size_t close = text.find('>', at);
        if (close == std::string::npos || close >= end)
            break;
        if (IsTag(text, at, "tr"))
        {
            marked = marked || HasHeadClass(text, at, close);
        }
        else if (IsTag(text, at, "th"))
        {
            ++cells;
        }
        else if (IsTag(text, at, "td"))
        {
            // One plain <td> is enough to make this a body row, unless the row itself is marked.
            // <th> cells leave the flag as it is.
            heading = heading && HasHeadClass(text, at, close);
            ++cells;
        }
        at = close;
    }
    return marked || (heading && cells > 0);
}

void HtmlPages::Paginate()
{
    std::size_t total = 0;
    for (const Block& block : m_blocks)
        total += block.headingCells + block.bodyCells;
    // Leaving m_pages empty is the sign for a single page, on which PageText returns the text
    // unchanged.
    if (total <= WHOLE_CELLS)
        return;
    std::vector<Piece> page;
    std::size_t used = 0;
    // An empty page is never stored, so PageBar can take the front and back piece of a page
    // unchecked.
    auto turn = [&]
    {
        if (!page.empty())
            m_pages.push_back(std::move(page));
        page.clear();
        used = 0;
    };
    for (std::size_t index = 0; index < m_blocks.size(); ++index)
    {
        const Block& block = m_blocks[index];
        const std::size_t cost = block.headingCells + block.bodyCells;
        // A block without body rows has nowhere to be cut and goes whole, whatever its size.
        if (cost <= PAGE_CELLS || block.bodyRows == 0)
        {
            if (used + cost > PAGE_CELLS)
                turn();
            page.push_back(Piece{index, 0, block.bodyRows});
            used += cost;
            continue;
        }
        // Longer than a page: cut between its rows, its title and headings on each of its
        // pages; its first piece fills the page begun when a fair part of one is left.
        if (used + block.headingCells + PAGE_CELLS / 4 > PAGE_CELLS)
            turn();
        std::size_t from = 0;
        std::size_t piece = block.headingCells;
        std::size_t row = 0;
        for (const Table& table : block.tables)
            for (const Row& each : table.rows)
            {
                if (each.heading)
                    continue;
                const std::size_t cells = std::max<std::size_t>(each.cells, 1);
                // With 10 heading cells and rows of 8, an empty page takes 58 rows (474 cells);
                // the next would make 482. Headings of 300 raise the limit to 540, so rows still
                // get 240. `row > from` puts at least one row in each piece, even a row wider than
                // a page.
                if (row > from && used + piece + cells > std::max(PAGE_CELLS, block.headingCells + PAGE_CELLS / 2))
                {
                    page.push_back(Piece{index, from, row});
                    turn();
                    from = row;
                    piece = block.headingCells;
                }
                piece += cells;
                ++row;
            }
        // The rest stays on the open page, where following blocks may join it.
        page.push_back(Piece{index, from, row});
        used += piece;
    }
    turn();
}

std::string HtmlPages::PageBar(std::size_t page, const char* scheme) const
{
    const std::size_t pages = m_pages.size();
    const Piece& front = m_pages[page].front();
    const Piece& back = m_pages[page].back();
    // Rows are shown from 1: a piece [58, 116) of a block with firstRow 100 reads "159 to 216".
    // Without body rows `last` is one less than `first`, and the range is left out.
    const std::size_t first = m_blocks[front.block].firstRow + front.from + 1;
    const std::size_t last = m_blocks[back.block].firstRow + back.to;
    std::string bar = "<p class=\"pages\">";
    if (last >= first)
        bar +=
            "Rows " + std::to_string(first) + " to " + std::to_string(last) + " of " + std::to_string(m_bodyRows) + " ";
    bar += "(page " + std::to_string(page + 1) + " of " + std::to_string(pages) + ")";
    auto link = [&](const char* text, std::size_t to, bool enabled)
    {
        bar += " | ";
        if (enabled)
            bar += std::string("<a href=\"") + scheme + ":" + std::to_string(to + 1) + "\">" + text + "</a>";
        else
            bar += text;
    };
    link("First", 0, page > 0);
    // The test keeps the unsigned page number from wrapping below zero on the first page.
    link("Previous", page > 0 ? page - 1 : 0, page > 0);
    link("Next", page + 1, page + 1 < pages);
    link("Last", pages - 1, page + 1 < pages);
    return bar + "</p>";
}

void HtmlPages::AppendPiece(const Piece& piece, std::string& out) const
{
    const Block& block = m_blocks[piece.block];
    const bool whole = piece.from == 0 && piece.to == block.bodyRows;
    std::size_t copied = block.start;
    std::size_t index = 0; // the block's body rows passed
    // Copies what lies between the last cut and `start`, then jumps to `end`. The ranges must come
    // in ascending order without overlap.
    auto skip = [&](std::size_t start, std::size_t end)
    {
        out.append(m_bytes, copied, start - copied);
        copied = end;
    };
    for (std::size_t number = 0; number < block.tables.size(); ++number)
    {
        const Table& table = block.tables[number];
        // A table of the block's other pages goes whole; the first keeps the block's title.
        if (!whole && number > 0 && table.bodyRows > 0 && (index >= piece.to || index + table.bodyRows <= piece.from))
        {
            skip(table.start, table.end);
            // The rows of a table left out still count, or the later tables would be compared with
            // the wrong row numbers.
            index += table.bodyRows;
            continue;
        }
        for (const Row& row : table.rows)
        {
            // Heading rows are neither skipped nor counted, matching Paginate's numbering.
            if (row.heading)
                continue;
            if (index < piece.from || index >= piece.to)
                skip(row.start, row.end);
            ++index;
        }
    }
    out.append(m_bytes, copied, block.end - copied);
}

std::string HtmlPages::PageText(std::size_t page, const char* scheme) const
{
    if (m_pages.empty())
        return m_bytes;
    // A page number past the end gives the last page.
    page = std::min(page, m_pages.size() - 1);
    const std::string bar = PageBar(page, scheme);
    // Everything before and after the content is copied to each page, so its head and styles apply
    // there too.
    std::string out(m_bytes, 0, m_contentStart);
    out += bar;
    for (const Piece& piece : m_pages[page])
        AppendPiece(piece, out);
    out += bar;
    out.append(m_bytes, m_contentEnd, std::string::npos);
    return out;
}

} // namespace platform
