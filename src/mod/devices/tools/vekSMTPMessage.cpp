/*
 * Turns one stored e-mail into the texts that go out after DATA. Setters and AddRecipient keep
 * line breaks out of what they store or refuse the value, and the getters assemble the wire form
 * on demand. GetHeader has to come first: with attachments it makes the boundary that every later
 * part header and the closing delimiter read from the object. Then follow the body and, for
 * multipart, each attachment's header and data in index order, with the closing delimiter last.
 * The number of attachments decides between plain and multipart in several methods, so it must not
 * change between these calls.
 */
#include "vekSMTPMessage.h"

#include "vekBase64.h"
#include "vekComputerInfo.h"
#include "vekFileName.h"
#include "vekSMTPAttachment.h"
#include "vekTimeStamp.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The n bytes as a text (zero bytes included).
vekString Bytes(const char* bytes, int n)
{
    vekString text;
    text.Append(bytes, n);
    return text;
}

// A printf-style text.
__attribute__((format(printf, 1, 2))) vekString Formatted(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The first vsnprintf only measures and uses up its argument list, so the second pass needs a
    // copy of its own.
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    // A negative length (a format error) gives an empty text. The second pass may write size() + 1
    // bytes because the string's own terminator takes the final zero.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return Bytes(text.data(), static_cast<int>(text.size()));
}


// The first IPv4 address of this computer, "0.0.0.0" without one.
vekString FirstAddress(const vekComputerInfo& info)
{
    const vekStringArray& addresses = info.GetAddresses();
    return addresses.GetCount() > 0 ? *addresses[0] : vekString("0.0.0.0");
}

// The lines of a text whose lines end with CRLF, LF or CR. What follows the last line end
// is a line too (empty when the text ends with one), so joining the lines with CRLF keeps a
// final line end.
vekStringArray SplitLines(const vekString& text)
{
    vekStringArray lines;
    const char* bytes = text.GetString();
    const int length = text.Length();
    int start = 0;
    for (int i = 0; i < length; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.Add(Bytes(bytes + start, i - start));
        // CRLF counts as one line end, so its LF must not start another line. "a\r\nb\n" gives
        // "a", "b" and an empty line.
        if (bytes[i] == '\r' && i + 1 < length && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // An empty text gives no lines at all rather than one empty line.
    if (length > 0)
        lines.Add(Bytes(bytes + start, length - start));
    return lines;
}

// The header parameter of the file's base name: `parameter="name"` (quoted) when the name is
// ASCII without "=?", otherwise the UTF-8 bytes percent-encoded (RFC 2231), cut into numbered
// pieces on lines of their own so that no header line grows long.
vekString FileNameParameter(const char* parameter, const vekString& fullName)
{
    const vekString base = vekSMTPMessage::FoldLineBreaks(vekFileName(fullName).BaseName().GetFullName());
    vekString text;
    // A quoted name that holds "=?" would read as an encoded word, which mail readers decode
    // into another name: such a name goes percent-encoded, "=" and "?" included.
    if (vekSMTPMessage::IsAscii(base) && base.Find("=?") < 0) {
        text = Formatted("%s=\"", parameter);
        for (int i = 0; i < base.Length(); ++i) {
            const char c = base.GetString()[i];
            if (c == '"' || c == '\\')
                text.AppendChar('\\');
            text.AppendChar(c);
        }
        text.AppendChar('"');
        return text;
    }
    static const char* const hex = "0123456789ABCDEF";
    // The characters that may stand unencoded besides letters and digits. "%", "'" and "*" are
    // left out because the extended parameter form uses them itself; a blank becomes %20.
    static const std::string plain = "!#$&+-.^_`|~";
    constexpr int PIECE = 60;
    std::vector<std::string> pieces(1, "UTF-8''");
    for (int i = 0; i < base.Length(); ++i) {
        const auto c = static_cast<unsigned char>(base.GetString()[i]);
        std::string encoded;
        // The bound of 128 matters because isalnum depends on the locale and may accept bytes of a
        // UTF-8 sequence.
        if (std::isalnum(c) != 0 && c < 128)
            encoded = static_cast<char>(c);
        else if (plain.find(static_cast<char>(c)) != std::string::npos)
            encoded = static_cast<char>(c);
        else
            encoded = {'%', hex[c >> 4], hex[c & 15]};
        // A byte's whole encoding moves to the next piece when it does not fit, so a "%C3" is
        // never cut in two. The charset prefix counts toward the first piece's 60 characters.
        if (pieces.back().size() + encoded.size() > PIECE)
            pieces.emplace_back();
        pieces.back() += encoded;
    }
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0)
            text += ";\r\n ";
        // A single piece goes without a number, as in filename*=UTF-8''%C3%A9.txt; several are
        // numbered from 0 as filename*0*=, filename*1*= for the reader to join in order.
        if (pieces.size() == 1)
            text += Formatted("%s*=%s", parameter, pieces[k].c_str());
        else
            text += Formatted("%s*%d*=%s", parameter, static_cast<int>(k), pieces[k].c_str());
    }
    return text;
}
} // namespace

vekSMTPMessage::vekSMTPMessage() : m_mailer(MAILER)
{
}

void vekSMTPMessage::SetSubject(const vekString& subject)
{
    m_subject = FoldLineBreaks(subject);
}

vekStringArray* vekSMTPMessage::GetList(int kind)
{
    // Shares the lookup of the const overload. Casting const away is sound because this object is
    // not const here.
    return const_cast<vekStringArray*>(static_cast<const vekSMTPMessage*>(this)->GetList(kind));
}

const vekStringArray* vekSMTPMessage::GetList(int kind) const
{
    switch (kind) {
    case TO:
        return &m_to;
    case CC:
        return &m_cc;
    case BCC:
        return &m_bcc;
    default:
        return nullptr;
    }
}

bool vekSMTPMessage::AddRecipient(const vekSMTPAddress& address, int kind)
{
    vekStringArray* list = GetList(kind);
    const vekString text = address.Format();
    // The check is made on the formatted text, the same text that is stored and later joined into
    // the header, so GetHeader can use the recipients without folding them.
    if (list == nullptr || HasLineBreak(text))
        return false;
    list->Add(text);
    return true;
}

int vekSMTPMessage::GetRecipientCount(int kind) const
{
    const vekStringArray* list = GetList(kind);
    return list == nullptr ? 0 : list->GetCount();
}

vekSMTPAddress vekSMTPMessage::GetRecipient(int index, int kind) const
{
    // The kind must be a known one and the index below GetRecipientCount, which answers 0 for an
    // unknown kind, so loops bounded by it never get here with a null list.
    const vekStringArray* list = GetList(kind);
    return vekSMTPAddress(vekString(), *(*list)[index]);
}

void vekSMTPMessage::RemoveRecipient(int index, int kind)
{
    vekStringArray* list = GetList(kind);
    // The text is held in a local so that the pointer given to Remove does not depend on the item
    // being removed.
    const vekString text = *(*list)[index];
    list->Remove(text.GetString());
}

bool vekSMTPMessage::AddAttachment(const vekSMTPAttachment& attachment)
{
    // Names and contents are parallel arrays: the same index in both is one attachment. The
    // content must already be Base64, since it is only cut into lines when sent.
    m_attachmentNames.Add(attachment.GetFileName());
    m_attachmentContents.Add(attachment.GetContent());
    return true;
}

void vekSMTPMessage::RemoveAttachment(int index)
{
    const vekString name = *m_attachmentNames[index];
    const vekString content = *m_attachmentContents[index];
    m_attachmentNames.Remove(name.GetString());
    m_attachmentContents.Remove(content.GetString());
}

vekString vekSMTPMessage::GetAttachmentName(int index) const
{
    return *m_attachmentNames[index];
}

vekString vekSMTPMessage::GetAttachmentContent(int index) const
{
    return *m_attachmentContents[index];
}

vekString vekSMTPMessage::JoinRecipients(int kind) const
{
    vekString text;
    for (int i = 0; i < GetRecipientCount(kind); ++i) {
        if (i > 0)
            text += ",";
        text += GetRecipient(i, kind).Format();
    }
    return text;
}

vekString vekSMTPMessage::GetHeader()
{
    vekString now;
    FormatISO8601(GetTimeNow(), now);
    // SetFrom stores the address unchecked, unlike SetSubject and AddRecipient, so its line breaks
    // are folded here. Bcc recipients are left out of the header altogether, which keeps them
    // hidden from the others.
    const vekString from = FoldLineBreaks(m_from.Format());
    const vekString to = JoinRecipients(TO);
    const vekString cc = JoinRecipients(CC);
    vekString header;
    header += Formatted("From: %s\r\nTo: %s\r\n", from.GetString(), to.GetString());
    if (!cc.IsEmpty())
        header += Formatted("Cc: %s\r\n", cc.GetString());
    // The name is an array so that sizeof gives its length at compile time: 10 with the
    // terminator, so 9 is passed on. An ASCII subject of up to 989 characters therefore stays
    // unencoded.
    static constexpr char subject[] = "Subject: ";
    header += Formatted("%s%s\r\nDate: %s\r\nMessage-ID: %s\r\nX-Mailer: %s\r\n", subject,
                        EncodeHeaderText(m_subject, static_cast<int>(sizeof subject - 1)).GetString(),
                        FormatDate(now).GetString(), MakeMessageID().GetString(), m_mailer.GetString());
    if (GetAttachmentCount() == 0) {
        header += Formatted("MIME-Version: 1.0\r\nContent-type: text/plain; charset=%s\r\n",
                            IsAscii(m_body) ? "US-ASCII" : "UTF-8");
        // Uses the same test as GetBodyAsSent, so the declared encoding matches the bytes sent. An
        // ASCII body with an overlong line is labelled US-ASCII and still goes quoted-printable.
        if (!IsBodySentAsIs())
            header += "Content-Transfer-Encoding: quoted-printable\r\n";
    } else {
        MakeBoundary();
        header += Formatted("MIME-Version: 1.0\r\nContent-type: multipart/mixed; boundary=\"%s\"\r\n",
                               m_boundary.GetString());
    }
    header += "\r\n";
    return header;
}

void vekSMTPMessage::MakeBoundary()
{
    const vekComputerInfo info;
    // The "=_" keeps the boundary from occurring inside a part: quoted-printable follows "=" only
    // with hex digits or a line end, and Base64 has no "_".
    m_boundary.Format("---_=_NextPart_%s_%s", GetCompactDateTime(3).GetString(), FirstAddress(info).GetString());
}

vekString vekSMTPMessage::MakeMessageID() const
{
    // Shared by all messages and atomic, so two identifiers made in the same second, even on
    // different threads, still differ.
    static std::atomic<int> s_count{0};
    const vekComputerInfo info;
    vekString host = info.GetHostName();
    host.Capitalise();
    vekString id;
    id.Format("<%s.%s.%d.%s@%s>", FirstAddress(info).GetString(), GetCompactDateTime(3).GetString(), ++s_count,
              host.GetString(), MAIL_DOMAIN);
    return id;
}

vekString vekSMTPMessage::GetBodyPartHeader() const
{
    vekString text;
    // The charset is utf-8 even for an ASCII body, which is valid UTF-8 as it stands.
    text.Format("\r\n--%s\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: "
                "quoted-printable\r\n\r\n",
                m_boundary.GetString());
    return text;
}

vekString vekSMTPMessage::GetBodyAsSent() const
{
    // Dots are stuffed last because quoted-printable leaves "." as it is and its soft line breaks
    // can put one at the start of a new line.
    return DotStuff(IsBodySentAsIs() ? m_body : QuotedPrintable(m_body));
}

bool vekSMTPMessage::IsBodySentAsIs() const
{
    return GetAttachmentCount() == 0 && IsAscii(m_body) && !HasLongLine(m_body);
}

bool vekSMTPMessage::HasLongLine(const vekString& text)
{
    const vekStringArray lines = SplitLines(text);
    for (int i = 0; i < lines.GetCount(); ++i) {
        const vekString& line = *lines[i];
        // The stuffed dot counts: a line of 998 octets fits, but one of 998 that starts with "."
        // would go out as 999. For an empty line the character read is the terminating zero.
        if (line.Length() + (line.GetString()[0] == '.' ? 1 : 0) > MAX_LINE)
            return true;
    }
    return false;
}

vekString vekSMTPMessage::GetAttachmentHeader(int index) const
{
    const vekString name = FileNameParameter("name", GetAttachmentName(index));
    const vekString fileName = FileNameParameter("filename", GetAttachmentName(index));
    vekString text;
    // The line end before "--" belongs to the delimiter (MIME), so the part before ends
    // exactly where its own text ends.
    text.Format("\r\n--%s\r\nContent-Type: application/octet-stream; %s\r\nContent-Transfer-Encoding: "
                "base64\r\nContent-Disposition: attachment; %s\r\n\r\n",
                m_boundary.GetString(), name.GetString(), fileName.GetString());
    return text;
}

vekString vekSMTPMessage::GetAttachmentAsSent(int index) const
{
    // No dot-stuffing is needed, as Base64 has no ".". The last line has no line end; the next
    // delimiter begins with one.
    return BreakLines(GetAttachmentContent(index), BASE64_LINE);
}

vekString vekSMTPMessage::GetClosingDelimiter() const
{
    vekString text;
    // The trailing "--" marks the end of the multipart. No line end follows it, so one has to be
    // sent before the dot that ends the data.
    text.Format("\r\n--%s--", m_boundary.GetString());
    return text;
}

bool vekSMTPMessage::IsAscii(const vekString& text)
{
    for (int i = 0; i < text.Length(); ++i) {
        if ((static_cast<unsigned char>(text.GetString()[i]) & 0x80) != 0)
            return false;
    }
    return true;
}

vekString vekSMTPMessage::EncodeHeaderText(const vekString& text, int nameLength)
{
    // A text that holds "=?" could read as an encoded word, which a mail reader would decode
    // into another text: it goes encoded too.
    if (IsAscii(text) && nameLength + text.Length() <= MAX_LINE && text.Find("=?") < 0)
        return text;
    // Each encoded word at most 75 characters: 45 bytes give 60 Base64 characters. A word
    // never ends inside a UTF-8 sequence, so each decodes on its own.
    constexpr int WORD_BYTES = 45;
    vekString encoded;
    const char* bytes = text.GetString();
    for (int start = 0; start < text.Length();) {
        int end = std::min(start + WORD_BYTES, text.Length());
        // Steps back while the next word would begin with a continuation byte. With 44 ASCII bytes
        // and then a two-byte character, end goes from 45 to 44 and the character opens the next
        // word. Stopping at start + 1 keeps the loop advancing on malformed text made of
        // continuation bytes only.
        while (end < text.Length() && end > start + 1 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        // The blank makes this a continuation of the same header line. Readers drop white space
        // between adjacent encoded words, so it does not show up in the decoded text.
        if (start > 0)
            encoded += "\r\n ";
        encoded += "=?UTF-8?B?";
        encoded += vekBase64::Encode(Bytes(bytes + start, end - start));
        encoded += "?=";
        start = end;
    }
    return encoded;
}

bool vekSMTPMessage::HasLineBreak(const vekString& text)
{
    for (int i = 0; i < text.Length(); ++i) {
        if (text.GetString()[i] == '\r' || text.GetString()[i] == '\n')
            return true;
    }
    return false;
}

vekString vekSMTPMessage::FoldLineBreaks(const vekString& text)
{
    vekString folded;
    for (int i = 0; i < text.Length(); ++i) {
        const char c = text.GetString()[i];
        const bool lineBreak = c == '\r' || c == '\n';
        // Only the first byte of a run gives a blank, judged by the byte before it in the original
        // text: "a\r\n\r\nb" becomes "a b".
        if (!lineBreak)
            folded.AppendChar(c);
        else if (i == 0 || (text.GetString()[i - 1] != '\r' && text.GetString()[i - 1] != '\n'))
            folded.AppendChar(' ');
    }
    return folded;
}

vekString vekSMTPMessage::BreakLines(const vekString& text, int width)
{
    vekString lines;
    // The width must be positive, or start would never advance. 100 characters at width 76 give
    // one line of 76 and one of 24.
    for (int start = 0; start < text.Length(); start += width) {
        if (start > 0)
            lines += "\r\n";
        lines.Append(text.GetString() + start, std::min(width, text.Length() - start));
    }
    return lines;
}

vekString vekSMTPMessage::DotStuff(const vekString& text)
{
    const vekStringArray lines = SplitLines(text);
    vekString stuffed;
    for (int i = 0; i < lines.GetCount(); ++i) {
        if (i > 0)
            stuffed += "\r\n";
        if (lines[i]->GetString()[0] == '.')
            stuffed += ".";
        stuffed += *lines[i];
    }
    return stuffed;
}

vekString vekSMTPMessage::QuotedPrintable(const vekString& text)
{
    static const char* const hex = "0123456789ABCDEF";
    const vekStringArray lines = SplitLines(text);
    vekString encoded;
    for (int l = 0; l < lines.GetCount(); ++l) {
        if (l > 0)
            encoded += "\r\n";
        const vekString& line = *lines[l];
        int column = 0;
        for (int i = 0; i < line.Length(); ++i) {
            const auto c = static_cast<unsigned char>(line.GetString()[i]);
            const bool last = i + 1 == line.Length();
            // A blank or tab at the end of a line is encoded (=20, =09) because mail systems may
            // strip trailing white space. "=" itself becomes =3D, since it introduces every
            // escape.
            const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            const int width = literal ? 1 : 3;
            // A soft line break ("=" at the end) keeps every line within 76 characters.
            if (column + width > 75) {
                encoded += "=\r\n";
                column = 0;
            }
            if (literal) {
                encoded.AppendChar(static_cast<char>(c));
            } else {
                encoded.AppendChar('=');
                encoded.AppendChar(hex[c >> 4]);
                encoded.AppendChar(hex[c & 15]);
            }
            column += width;
        }
    }
    return encoded;
}

vekString vekSMTPMessage::FormatDate(const vekString& iso8601)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* text = iso8601.GetString();
    // Too short for a date and time, so the text goes back unchanged, as it does below for a month
    // that would index outside the tables.
    if (iso8601.Length() < 19)
        return iso8601;
    const int year = std::atoi(text);
    const int month = std::atoi(text + 5);
    const int day = std::atoi(text + 8);
    if (month < 1 || month > 12)
        return iso8601;
    // Sakamoto's weekday of a Gregorian date, 0 for Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day falls at the end of the
    // counted year. For 2013-03-05: 2013 + 503 - 20 + 5 + 2 + 5 = 2508, and 2508 % 7 = 2, "Tue".
    const int y = month < 3 ? year - 1 : year;
    const int weekday = (y + y / 4 - y / 100 + y / 400 + offsets[month - 1] + day) % 7;
    vekString zone("+0000");
    if (iso8601.Length() >= 25) {
        // Takes "+01" and "00" around the colon of "+01:00" to give "+0100". A text ending in "Z"
        // is shorter than 25 characters and keeps "+0000".
        zone = Bytes(text + 19, 3) + Bytes(text + 23, 2);
    }
    vekString date;
    date.Format("%s, %02d %s %04d %.8s %s", days[weekday], day, months[month - 1], year, text + 11, zone.GetString());
    return date;
}
