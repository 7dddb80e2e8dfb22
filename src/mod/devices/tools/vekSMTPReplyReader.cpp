#include "vekSMTPReplyReader.h"

#include "vekUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace
{
bool SMTPReplyReaderIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The line starts with a three-digit code.
bool SMTPReplyReaderHasCode(const char* line, size_t length)
{
    return length >= 3 && SMTPReplyReaderIsDigit(line[0]) && SMTPReplyReaderIsDigit(line[1]) &&
           SMTPReplyReaderIsDigit(line[2]);
}

bool SMTPReplyReaderEndsWith(const std::string& text, const char* end)
{
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// `end`, or where the UTF-8 character starts that the text's first `end` octets would cut.
size_t SMTPReplyReaderWholeCharacters(const std::string& text, size_t end)
{
    for (size_t back = 1; back <= 4 && back <= end; ++back)
    {
        const auto c = static_cast<unsigned char>(text[end - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? end - back : end;
    }
    return end;
}

// The octets of the escape at `at` ("\x" and two hexadecimal digits, "\u" and four); 0 when
// none starts there.
size_t SMTPReplyReaderEscapeAt(const std::string& text, size_t at)
{
    if (at + 2 > text.size() || text[at] != '\\' || (text[at + 1] != 'x' && text[at + 1] != 'u'))
        return 0;
    const size_t length =
        text[at + 1] == 'x' ? vekSMTPReplyReader::ESCAPE_LENGTH : vekSMTPReplyReader::UNICODE_ESCAPE_LENGTH;
    if (at + length > text.size())
        return 0;
    for (size_t digit = at + 2; digit < at + length; ++digit)
    {
        if (!std::isxdigit(static_cast<unsigned char>(text[digit])))
            return 0;
    }
    return length;
}

// `end`, or where the escape starts (from `start` on) that the text's first `end` octets would cut.
size_t SMTPReplyReaderWholeEscapes(const std::string& text, size_t start, size_t end)
{
    for (size_t back = 1; back < vekSMTPReplyReader::UNICODE_ESCAPE_LENGTH && back <= end - start; ++back)
    {
        const size_t at = end - back;
        if (SMTPReplyReaderEscapeAt(text, at) > back)
            return at;
    }
    return end;
}

// The octets of the UTF-8 character a lead octet starts; 0 for an octet no character starts with
// (a continuation octet, an overlong lead C0 or C1, or one past U+10FFFF).
size_t SMTPReplyReaderCharacterLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Whether the octet goes on the UTF-8 character begun with `begun`: no overlong form, no
// surrogate, nothing past U+10FFFF.
bool SMTPReplyReaderContinues(const std::string& begun, unsigned char octet)
{
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (begun.size() == 1)
    {
        switch (static_cast<unsigned char>(begun[0]))
        {
        case 0xE0: low = 0xA0; break;
        case 0xED: high = 0x9F; break;
        case 0xF0: low = 0x90; break;
        case 0xF4: high = 0x8F; break;
        default: break;
        }
    }
    return octet >= low && octet <= high;
}

// The kept text's end, once the text is cut: no line end, nor half of one, after the cut.
void SMTPReplyReaderTrimLineEnd(std::string& text)
{
    if (SMTPReplyReaderEndsWith(text, "\r\n"))
        text.resize(text.size() - 2);
    else if (SMTPReplyReaderEndsWith(text, "\r"))
        text.resize(text.size() - 1);
}
} // namespace

vekSMTPReplyReader::Status vekSMTPReplyReader::Add(const char* bytes, int n)
{
    if (n > 0)
        m_pending.append(bytes, static_cast<size_t>(n));
    Scan();
    return m_status;
}

void vekSMTPReplyReader::Scan()
{
    size_t at = 0;
    while (m_status == Status::INCOMPLETE && at < m_pending.size())
    {
        // An octet past the bound fails the reply, the line end that would close it too.
        if (m_replyReceived == static_cast<size_t>(MAX_REPLY))
        {
            m_status = m_lineReceived >= static_cast<size_t>(MAX_LINE) ? Status::LINE_TOO_LONG : Status::REPLY_TOO_LONG;
            break;
        }
        const char c = m_pending[at++];
        ++m_lineReceived;
        ++m_replyReceived;
        if (c == '\n' && m_carriageReturn)
        {
            m_carriageReturn = false;
            m_status = EndLine();
        }
        else
        {
            if (m_carriageReturn)
                Keep('\r');
            m_carriageReturn = c == '\r';
            if (!m_carriageReturn)
                Keep(c);
            else
                EndCharacter();
        }
    }
    m_pending.erase(0, at);
}

bool vekSMTPReplyReader::IsShownAsMark(char c)
{
    const auto octet = static_cast<unsigned char>(c);
    return octet < 0x20 || octet == 0x7F;
}

void vekSMTPReplyReader::AppendShown(std::string& text, char c)
{
    if (!IsShownAsMark(c))
    {
        text += c;
        return;
    }
    // As the log shows a control character: "\x1b" for an escape, "\x00" for a zero octet.
    vekString escaped;
    AppendEscapingControls(escaped, &c, 1);
    text.append(escaped.GetString(), static_cast<size_t>(escaped.Length()));
}

void vekSMTPReplyReader::Decode(std::string& begun, char c, std::string& shown)
{
    const auto octet = static_cast<unsigned char>(c);
    if (!begun.empty())
    {
        if (SMTPReplyReaderContinues(begun, octet))
        {
            begun += c;
            if (begun.size() == SMTPReplyReaderCharacterLength(static_cast<unsigned char>(begun[0])))
            {
                const bool c1 = begun[0] == '\xC2' && octet <= 0x9F;
                if (c1)
                {
                    shown += C1_MARK;
                }
                else
                {
                    // As the log shows it: a bidirectional formatting character as its escape.
                    vekString escaped;
                    AppendEscapingControls(escaped, begun.data(), static_cast<int>(begun.size()));
                    shown.append(escaped.GetString(), static_cast<size_t>(escaped.Length()));
                }
                begun.clear();
            }
            return;
        }
        EndBegun(begun, shown);
    }
    if (octet < 0x80)
        AppendShown(shown, c);
    else if (SMTPReplyReaderCharacterLength(octet) > 0)
        begun.assign(1, c);
    else
        shown += INVALID_MARK;
}

void vekSMTPReplyReader::EndBegun(std::string& begun, std::string& shown)
{
    for (size_t i = 0; i < begun.size(); ++i)
        shown += INVALID_MARK;
    begun.clear();
}

void vekSMTPReplyReader::Keep(char c)
{
    std::string shown;
    Decode(m_character, c, shown);
    KeepShown(shown);
}

void vekSMTPReplyReader::EndCharacter()
{
    std::string shown;
    EndBegun(m_character, shown);
    KeepShown(shown);
}

void vekSMTPReplyReader::KeepShown(const std::string& shown)
{
    for (size_t at = 0; at < shown.size();)
    {
        // A control character's escape is kept whole, as a character is (a backslash the
        // server sent comes alone).
        const size_t escape = shown.size() - at > 1 ? SMTPReplyReaderEscapeAt(shown, at) : 0;
        const size_t length =
            escape > 0 ? escape
                       : std::max<size_t>(1, SMTPReplyReaderCharacterLength(static_cast<unsigned char>(shown[at])));
        if (!m_lineCut && m_reply.size() - m_lineStart + length + 2 <= static_cast<size_t>(MAX_LINE))
            m_reply.append(shown, at, length);
        else
            m_lineCut = true;
        at += length;
    }
}

vekSMTPReplyReader::Status vekSMTPReplyReader::EndLine()
{
    if (m_lineCut)
    {
        // The mark takes its room within the line's bound.
        const size_t room = m_lineStart + static_cast<size_t>(MAX_LINE) - 2 - std::strlen(CUT_MARK);
        m_reply.resize(SMTPReplyReaderWholeEscapes(
            m_reply, m_lineStart, SMTPReplyReaderWholeCharacters(m_reply, std::min(room, m_reply.size()))));
        m_reply += CUT_MARK;
    }
    const Status line = CheckLine();
    const size_t length = m_reply.size() - m_lineStart;
    const char* text = m_reply.data() + m_lineStart;
    m_lineEndedReply = SMTPReplyReaderHasCode(text, length) && (length == 3 || text[3] == ' ');
    m_reply += "\r\n";
    m_lineStart = m_reply.size();
    m_lineReceived = 0;
    m_lineCut = false;
    return line;
}

vekSMTPReplyReader::Status vekSMTPReplyReader::CheckLine() const
{
    const size_t length = m_reply.size() - m_lineStart;
    const char* line = m_reply.data() + m_lineStart;
    if (!SMTPReplyReaderHasCode(line, length))
        return Status::MALFORMED;
    // The reply starts at the first byte kept.
    if (m_lineStart > 0 && m_reply.compare(0, 3, line, 3) != 0)
        return Status::MIXED_CODES;
    if (length == 3 || line[3] == ' ')
        return Status::WHOLE;
    return line[3] == '-' ? Status::INCOMPLETE : Status::MALFORMED;
}

void vekSMTPReplyReader::StartReply()
{
    m_reply.clear();
    m_lineStart = 0;
    m_lineReceived = 0;
    m_replyReceived = 0;
    m_carriageReturn = false;
    m_lineCut = false;
    m_lineEndedReply = false;
    m_character.clear();
    m_status = Status::INCOMPLETE;
}

vekString vekSMTPReplyReader::TakeReply(int& code)
{
    vekString reply;
    if (m_status == Status::WHOLE) {
        reply.Append(m_reply.data(), static_cast<int>(m_reply.size() - 2));
        code = std::atoi(m_reply.substr(0, 3).c_str());
        StartReply();
        Scan();
    } else {
        // The bytes not looked at keep their line ends; every other control character shows.
        std::string kept = m_reply;
        std::string begun = m_character;
        const std::string rest = (m_carriageReturn ? "\r" : "") + m_pending;
        for (size_t at = 0; at < rest.size(); ++at)
        {
            if (rest[at] == '\r' && at + 1 < rest.size() && rest[at + 1] == '\n')
            {
                EndBegun(begun, kept);
                kept += rest.substr(at++, 2);
            }
            else
            {
                Decode(begun, rest[at], kept);
            }
        }
        EndBegun(begun, kept);
        if (SMTPReplyReaderEndsWith(kept, "\r\n"))
            kept.resize(kept.size() - 2);
        // The mark takes its room within the bound.
        if (kept.size() > static_cast<size_t>(MAX_LINE) || (m_lineCut && !SMTPReplyReaderEndsWith(kept, CUT_MARK)))
        {
            const size_t room = static_cast<size_t>(MAX_LINE) - std::strlen(CUT_MARK);
            if (kept.size() > room)
            {
                kept.resize(SMTPReplyReaderWholeEscapes(kept, 0, SMTPReplyReaderWholeCharacters(kept, room)));
                SMTPReplyReaderTrimLineEnd(kept);
            }
            kept += CUT_MARK;
        }
        reply.Append(kept.data(), static_cast<int>(kept.size()));
        code = 0;
        Reset();
    }
    return reply;
}

void vekSMTPReplyReader::Reset()
{
    m_pending.clear();
    StartReply();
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
