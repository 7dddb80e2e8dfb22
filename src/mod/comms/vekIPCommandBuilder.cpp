/*
 * Cuts a stream that arrives in arbitrary pieces into lines ending in "\r\n", line end included.
 * Add completes the line begun in m_rest, stores the further whole lines in m_lines and keeps the
 * tail as the new rest; GetLine takes lines out in order through m_first. An unfinished rest above
 * the limit is thrown away, and the builder then discards input up to the next line end.
 * AddLineFeedEnded puts a CR before each lone LF and passes the result to Add.
 */
#include "vekIPCommandBuilder.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

// Index of the "\r" of the first "\r\n" at or after `from`; -1 when none.
int FindLineEnd(const char* data, int length, int from)
{
    while (from < length - 1)
    {
        // The last byte is left out of the search so that data[at + 1] stays inside the text. In
        // "a\rb\r\n" the CR at 1 is followed by "b", so the search goes on from 2 and answers 3.
        const void* found = std::memchr(data + from, '\r', static_cast<size_t>(length - 1 - from));
        if (found == nullptr)
            return -1;
        const int at = static_cast<int>(static_cast<const char*>(found) - data);
        if (data[at + 1] == '\n')
            return at;
        from = at + 1;
    }
    return -1;
}

// Taken lines are compacted away once this many have gathered at the front.
const size_t kCompactAfter = 1024;

} // namespace

vekIPCommandBuilder::vekIPCommandBuilder(int maxLineLength)
    : m_maxLineLength(maxLineLength > 0 ? maxLineLength : DEFAULT_MAX_LINE_LENGTH)
{
}

vekIPCommandBuilder::~vekIPCommandBuilder() = default;

int vekIPCommandBuilder::Add(const vekString& text)
{
    const char* data = text.GetString();
    const int length = text.Length();
    int position = 0;
    if (m_discarding)
    {
        // Bytes up to the end of the overflowed line are dropped; what follows it in the same text
        // is handled normally.
        position = SkipDiscarded(data, length);
        if (position < 0)
            return GetLineCount();
    }

    // The pending rest and the head of the text up to its first line end make one line;
    // the rest never holds a line end, so only its last "\r" can meet the text's "\n".
    const bool hadRest = !m_rest.IsEmpty();
    // A line end may be split between two texts: rest "G1\r" and text "\nG2" give next = 1, the
    // line "G1\r\n" and the new rest "G2".
    if (hadRest)
    {
        int next = -1;
        if (m_rest.GetAt(m_rest.Length() - 1) == '\r' && position < length && data[position] == '\n')
            next = position + 1;
        else
        {
            const int end = FindLineEnd(data, length, position);
            if (end >= 0)
                next = end + 2;
        }
        if (next < 0)
        {
            m_rest.Append(data + position, length - position);
            // Only the unfinished rest is measured; a line whose end has arrived is kept whatever
            // its length.
            if (m_rest.Length() > m_maxLineLength)
                Overflow(data[length - 1] == '\r');
            return GetLineCount();
        }
        vekString& line = AppendLine(m_rest.GetString(), m_rest.Length());
        line.Append(data + position, next - position);
        m_rest.Clear();
        position = next;
    }

    for (int end = FindLineEnd(data, length, position); end >= 0; end = FindLineEnd(data, length, position))
    {
        const int next = end + 2;
        if (!hadRest && position == 0 && next == length)
            m_lines.push_back(text);
        else
            AppendLine(data + position, next - position);
        position = next;
    }

    const int left = length - position;
    // A tail of exactly m_maxLineLength bytes is still kept; one byte more overflows.
    if (left > m_maxLineLength)
        Overflow(data[length - 1] == '\r');
    else if (left > 0)
    {
        m_rest.Clear();
        m_rest.Append(data + position, left);
    }
    return GetLineCount();
}

int vekIPCommandBuilder::AddLineFeedEnded(const vekString& text)
{
    const char* data = text.GetString();
    const int length = text.Length();
    // Whether the previous text ended in CR, so that an LF opening this one is not given a second.
    // While discarding, the rest is empty and m_discardedCR holds the answer.
    bool afterCR = m_discarding ? m_discardedCR : !m_rest.IsEmpty() && m_rest.GetAt(m_rest.Length() - 1) == '\r';
    std::string lines; // the text with a CR before each LF alone; empty while none was met
    int copied = 0;
    for (int i = 0; i < length; ++i)
    {
        if (data[i] == '\n' && !afterCR)
        {
            lines.append(data + copied, static_cast<size_t>(i - copied));
            lines += '\r';
            // The LF itself is copied with the next stretch: "A\nB\r\n" first yields "A\r", then
            // "\nB\r\n" is appended, giving "A\r\nB\r\n".
            copied = i;
        }
        afterCR = data[i] == '\r';
    }
    if (lines.empty())
        return Add(text);
    lines.append(data + copied, static_cast<size_t>(length - copied));
    vekString ended;
    ended.Append(lines.data(), static_cast<int>(lines.size()));
    return Add(ended);
}

vekString vekIPCommandBuilder::GetLine()
{
    // Stored lines keep their line end, so an empty answer can only mean that none is waiting.
    if (m_first >= m_lines.size())
        return vekString();
    vekString line(std::move(m_lines[m_first++]));
    if (m_first == m_lines.size())
    {
        m_lines.clear();
        m_first = 0;
    }
    else if (m_first >= kCompactAfter && m_first * 2 >= m_lines.size())
    {
        // With 3000 lines stored this happens once 1500 are taken, so the lines moved never
        // outnumber those erased.
        m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(m_first));
        m_first = 0;
    }
    return line;
}

void vekIPCommandBuilder::Reset()
{
    m_lines.clear();
    m_first = 0;
    m_rest.Clear();
    m_overflowed = false;
    m_discarding = false;
    m_discardedCR = false;
}

vekString& vekIPCommandBuilder::AppendLine(const char* data, int length)
{
    // The reference answered is good only until m_lines changes again, so Add completes the line
    // before storing another.
    m_lines.emplace_back();
    vekString& line = m_lines.back();
    line.Assign(data, length);
    return line;
}

int vekIPCommandBuilder::SkipDiscarded(const char* data, int length)
{
    // Nothing arrived, so m_discardedCR keeps its value for the next text; data[0] must not be
    // read here.
    if (length == 0)
        return -1;
    int start = -1;
    if (m_discardedCR && data[0] == '\n')
        start = 1;
    else
    {
        const int end = FindLineEnd(data, length, 0);
        if (end >= 0)
            start = end + 2;
    }
    if (start < 0)
    {
        // A CR at the very end may be the first half of the awaited line end.
        m_discardedCR = data[length - 1] == '\r';
        return -1;
    }
    // m_overflowed stays set when discarding ends; Reset clears it.
    m_discarding = false;
    m_discardedCR = false;
    return start;
}

void vekIPCommandBuilder::Overflow(bool endsWithCR)
{
    // Lines already in m_lines are not touched and can still be taken.
    m_rest.Reset();
    m_overflowed = true;
    m_discarding = true;
    m_discardedCR = endsWithCR;
}

vekString vekIPCommandBuilder::WithoutLineEnd(const vekString& line)
{
    vekString text(line);
    const int length = text.Length();
    // "G1\r\n" is cut from 4 to 2 characters and "G1\n" from 3 to 2; a text ending in CR alone is
    // left as it is.
    if (length >= 1 && text.GetString()[length - 1] == '\n')
        text.Truncate(length >= 2 && text.GetString()[length - 2] == '\r' ? length - 2 : length - 1);
    return text;
}
