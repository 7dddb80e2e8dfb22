#include "vekIPCommandBuilder.h"

#include <cstring>
#include <utility>

namespace {

void DeleteLine(int32_t, void* item)
{
    delete static_cast<vekString*>(item);
}

// Index of the "\r" of the first "\r\n" at or after `from`; -1 when none.
int FindLineEnd(const char* data, int length, int from)
{
    while (from < length - 1)
    {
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

} // namespace

vekIPCommandBuilder::vekIPCommandBuilder(int maxLineLength)
    : m_lines(DeleteLine, 0)
    , m_maxLineLength(maxLineLength > 0 ? maxLineLength : DEFAULT_MAX_LINE_LENGTH)
{
}

vekIPCommandBuilder::~vekIPCommandBuilder() = default;

int vekIPCommandBuilder::Add(const vekString& text)
{
    const char* data = text.GetString();
    int length = text.Length();
    int start = 0;
    if (m_discarding)
    {
        start = SkipDiscarded(data, length);
        if (start < 0)
            return m_lines.GetCount();
    }

    // Work on the rest with the text appended, or on the text itself.
    const bool onRest = !m_rest.IsEmpty();
    int search = start;
    if (onRest)
    {
        // Only a "\r" at the rest's end can begin a line end with the new text.
        search = m_rest.Length() - 1;
        m_rest.Append(data + start, length - start);
        data = m_rest.GetString();
        length = m_rest.Length();
        start = 0;
    }

    int position = start;
    for (int end = FindLineEnd(data, length, search); end >= 0; end = FindLineEnd(data, length, position))
    {
        const int next = end + 2;
        vekString* line;
        if (!onRest && position == 0 && next == length)
            line = new vekString(text);
        else
        {
            line = new vekString();
            line->Append(data + position, next - position);
        }
        m_lines.Append(line);
        position = next;
    }

    const int left = length - position;
    if (onRest)
    {
        if (left == 0)
            m_rest.Clear();
        else if (position > 0)
            m_rest.SetStartPos(position);
        if (m_rest.Length() > m_maxLineLength)
            Overflow(data[length - 1] == '\r');
    }
    else if (left > m_maxLineLength)
        Overflow(data[length - 1] == '\r');
    else if (left > 0)
    {
        m_rest.Clear();
        m_rest.Append(data + position, left);
    }
    return m_lines.GetCount();
}

vekString vekIPCommandBuilder::GetLine()
{
    if (!m_lines.First())
        return vekString();
    auto* stored = static_cast<vekString*>(m_lines.GetCurrent());
    vekString line(std::move(*stored));
    m_lines.RemoveCurrent();
    return line;
}

void vekIPCommandBuilder::Reset()
{
    m_lines.Reset();
    m_rest.Clear();
    m_overflowed = false;
    m_discarding = false;
    m_discardedCR = false;
}

int vekIPCommandBuilder::SkipDiscarded(const char* data, int length)
{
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
        m_discardedCR = data[length - 1] == '\r';
        return -1;
    }
    m_discarding = false;
    m_discardedCR = false;
    return start;
}

void vekIPCommandBuilder::Overflow(bool endsWithCR)
{
    m_rest.Reset();
    m_overflowed = true;
    m_discarding = true;
    m_discardedCR = endsWithCR;
}
