/*
 * Queues reply lines and user messages in two bounded deques until they are taken out one at a
 * time. WriteData and WriteError each build a line and pass it to WriteResponse, which applies the
 * limit; TakeResponse then searches by tag, while user messages leave strictly in order.
 */
#include "vekComparatorOutputHDLR.h"

#include "vekError.h"
#include "vekIPPDataParser.h"
#include "vekSignlessZero.h"

#include <string>

namespace
{
// The text made fit for an I++ quoted field: a double quote becomes a single quote, a run
// of line ends inside the text one blank (line ends at its end are dropped), any other byte
// outside blank to tilde a blank.
vekString QuotedFieldText(const vekString& text)
{
    std::string result;
    bool lineEnd = false;
    for (int i = 0; i < text.Length(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text.GetAt(i));
        if (c == '\r' || c == '\n')
        {
            // A line end is only remembered here and becomes a blank when another byte follows:
            // "a\r\nb" gives "a b", "a\r\n" gives "a".
            lineEnd = true;
            continue;
        }
        if (lineEnd)
            result += ' ';
        lineEnd = false;
        if (c == '"')
            result += '\'';
        else if (c < ' ' || c > '~')
            result += ' ';
        else
            result += static_cast<char>(c);
    }
    return vekString(result.c_str());
}
} // namespace

vekComparatorOutputHDLR::vekComparatorOutputHDLR() = default;

vekComparatorOutputHDLR::~vekComparatorOutputHDLR() = default;

void vekComparatorOutputHDLR::WriteData(const vekString& tag, const vekString& text)
{
    WriteResponse(tag, vekString("# ") + vekSignlessZero::Apply(text));
}

void vekComparatorOutputHDLR::OnRotaryValue(double, const vekCoordinateSystem*) {}

void vekComparatorOutputHDLR::WriteError(const vekString& tag, const vekError& error)
{
    // Code 0 means no error, so a caller can pass a result on unchecked and nothing is queued.
    if (error.GetCode() != 0)
        WriteResponse(tag, FormatErrorLine(error));
}

void vekComparatorOutputHDLR::WriteResponse(const vekString& tag, const vekString& line)
{
    // The limit counts the lines of all tags together, so the line dropped may belong to another
    // tag than the new one.
    if (static_cast<int>(m_replies.size()) >= MAX_REPLIES)
    {
        m_replies.pop_front();
        ++m_dropped;
    }
    m_replies.push_back(Reply{tag, line});
}

bool vekComparatorOutputHDLR::TakeResponse(const vekString& tag, vekString& line)
{
    line = vekString();
    for (auto reply = m_replies.begin(); reply != m_replies.end(); ++reply)
    {
        if (reply->tag == tag)
        {
            line = reply->line;
            // The erase invalidates the iterator, so the line is copied before it and the loop is
            // left at once.
            m_replies.erase(reply);
            return true;
        }
    }
    return false;
}

void vekComparatorOutputHDLR::AddUserMessage(const vekString& text)
{
    if (static_cast<int>(m_userMessages.size()) >= MAX_USER_MESSAGES)
    {
        m_userMessages.pop_front();
        ++m_dropped;
    }
    m_userMessages.push_back(text);
}

bool vekComparatorOutputHDLR::TakeUserMessage(vekString& text)
{
    text = vekString();
    if (m_userMessages.empty())
        return false;
    text = m_userMessages.front();
    m_userMessages.pop_front();
    return true;
}

void vekComparatorOutputHDLR::Clear()
{
    // The dropped count and the report formats survive a clear.
    m_replies.clear();
    m_userMessages.clear();
}

vekString vekComparatorOutputHDLR::FormatErrorLine(const vekError& error)
{
    vekString line;
    // The code is padded to four digits: 5 becomes 0005, 2019 stays as it is.
    line.Format("! Error(3, %04d, \"%s\", \"Machine in Error State\")", static_cast<int>(error.GetCode()),
                QuotedFieldText(error.GetHint()).GetString());
    return line;
}

vekDataFilter* vekComparatorOutputHDLR::ChooseFilter(const vekTokenCO& format)
{
    // Chosen afresh on each call, so a changed format counts from the next one; the filter remains
    // owned by this object.
    if (format.HasCategory(vekIPPDataParser::FIELD_Q))
        return &m_plainFilter;
    return &m_invalidFilter;
}
