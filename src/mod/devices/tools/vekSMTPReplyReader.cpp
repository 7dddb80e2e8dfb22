#include "vekSMTPReplyReader.h"


#include <algorithm>
#include <cstdlib>

namespace
{
bool SMTPReplyReaderIsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

vekSMTPReplyReader::Status vekSMTPReplyReader::Add(const char* bytes, int n)
{
    if (n > 0)
        m_bytes.append(bytes, static_cast<size_t>(n));
    Scan();
    return m_status;
}

void vekSMTPReplyReader::Scan()
{
    while (m_status == Status::INCOMPLETE && m_scanned < m_bytes.size()) {
        const size_t at = m_scanned++;
        if (m_bytes[at] == '\n' && at > m_lineStart && m_bytes[at - 1] == '\r') {
            const Status line = CheckLine(at - 1);
            m_lineStart = at + 1;
            if (line == Status::WHOLE)
                m_replyEnd = m_lineStart;
            if (line != Status::INCOMPLETE) {
                m_status = line;
                break;
            }
        }
        if (m_scanned - m_lineStart > static_cast<size_t>(MAX_LINE))
            m_status = Status::LINE_TOO_LONG;
        else if (m_scanned > static_cast<size_t>(MAX_REPLY))
            m_status = Status::REPLY_TOO_LONG;
    }
}

vekSMTPReplyReader::Status vekSMTPReplyReader::CheckLine(size_t end) const
{
    const size_t length = end - m_lineStart;
    if (length + 2 > static_cast<size_t>(MAX_LINE))
        return Status::LINE_TOO_LONG;
    const char* line = m_bytes.data() + m_lineStart;
    if (length < 3 || !SMTPReplyReaderIsDigit(line[0]) || !SMTPReplyReaderIsDigit(line[1]) || !SMTPReplyReaderIsDigit(line[2]))
        return Status::MALFORMED;
    // The reply starts at the first byte kept.
    if (m_lineStart > 0 && m_bytes.compare(0, 3, line, 3) != 0)
        return Status::MIXED_CODES;
    if (length == 3 || line[3] == ' ')
        return Status::WHOLE;
    return line[3] == '-' ? Status::INCOMPLETE : Status::MALFORMED;
}

vekString vekSMTPReplyReader::TakeReply(int& code)
{
    vekString reply;
    if (m_status == Status::WHOLE) {
        reply.Append(m_bytes.data(), static_cast<int>(m_replyEnd - 2));
        code = std::atoi(std::string(m_bytes, 0, 3).c_str());
        m_bytes.erase(0, m_replyEnd);
        m_scanned = 0;
        m_lineStart = 0;
        m_replyEnd = 0;
        m_status = Status::INCOMPLETE;
        Scan();
    } else {
        size_t kept = std::min(m_bytes.size(), static_cast<size_t>(MAX_LINE));
        if (kept >= 2 && m_bytes.compare(kept - 2, 2, "\r\n") == 0)
            kept -= 2;
        reply.Append(m_bytes.data(), static_cast<int>(kept));
        code = 0;
        Reset();
    }
    return reply;
}

void vekSMTPReplyReader::Reset()
{
    m_bytes.clear();
    m_scanned = 0;
    m_lineStart = 0;
    m_replyEnd = 0;
    m_status = Status::INCOMPLETE;
}

const char* vekSMTPReplyReader::Describe(Status status)
{
    switch (status) {
    case Status::MALFORMED:
        return "Malformed SMTP reply";
    case Status::MIXED_CODES:
        return "Malformed SMTP reply: its lines carry different codes";
    case Status::LINE_TOO_LONG:
        return "The SMTP server's reply line is too long";
    case Status::REPLY_TOO_LONG:
        return "The SMTP server's reply is too long";
    default:
        return "";
    }
}

vekString vekSMTPReplyReader::WithReply(const char* text, const vekString& reply)
{
    vekString result(text);
    if (reply.IsEmpty())
        return result;
    const bool lineEnd = result.TrimTrailing("\r\n");
    result += ": ";
    result += reply;
    if (lineEnd)
        result += "\r\n";
    return result;
}
