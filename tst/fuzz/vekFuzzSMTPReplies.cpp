// The SMTP reply reader: the input, its first byte choosing the piece size, read as a
// server's replies. Invariants: every whole reply starts with its three-digit code, every
// line of it carries that code, it ends without its CRLF on a line whose code is followed
// by a blank or nothing, has no line over the line bound (the mark of a cut and the CRLF
// included) and stays within the reply bound (each control character counted once, though its
// mark takes more octets); a failed reply's text stays within one line's bound, its mark
// included; every text is valid UTF-8 and holds no control character but a CRLF line end, nor a
// bidirectional formatting character (each stands as its escape); and
// how the bytes are split changes nothing up to the first failure.

#include "vekFuzzCheck.h"
#include "vekSMTPReplyReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace
{
using Status = vekSMTPReplyReader::Status;

struct Outcome
{
    std::vector<std::string> replies;
    Status end = Status::INCOMPLETE;
};

// The octets of the escape that may start at `at`: "\x" and two hexadecimal digits for a control
// character, "\u" and four for a bidirectional formatting character (a server's own text of that
// form counts as one octet as well: the size is the fewest); 0 when none does.
size_t EscapeAt(const std::string& text, size_t at)
{
    if (at + 2 > text.size() || text[at] != '\\' || (text[at + 1] != 'x' && text[at + 1] != 'u'))
        return 0;
    const size_t length =
        text[at + 1] == 'x' ? vekSMTPReplyReader::ESCAPE_LENGTH : vekSMTPReplyReader::UNICODE_ESCAPE_LENGTH;
    if (at + length > text.size())
        return 0;
    for (size_t digit = at + 2; digit < at + length; ++digit)
        if (!std::isxdigit(static_cast<unsigned char>(text[digit])))
            return 0;
    return length;
}

// Whether a C1 control character's mark starts at `at`.
bool IsC1MarkAt(const std::string& text, size_t at)
{
    return text.compare(at, vekSMTPReplyReader::MARK_LENGTH, vekSMTPReplyReader::C1_MARK) == 0;
}

// The fewest octets received the text can stand for: each control character's escape as one,
// and a replacement character (a C1 control character's, an octet's no UTF-8 character holds, or
// one received as such) as one.
size_t ReceivedSize(const std::string& text)
{
    size_t size = 0;
    for (size_t at = 0; at < text.size();)
    {
        const bool c1 = IsC1MarkAt(text, at);
        const size_t escape = EscapeAt(text, at);
        ++size;
        at += escape > 0 ? escape : c1 ? vekSMTPReplyReader::MARK_LENGTH : 1;
    }
    return size;
}

// The octets of the valid UTF-8 character at `at`; 0 when none starts there.
size_t ValidCharacterAt(const char* text, size_t length, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    const size_t size = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
    if (size == 0 || at + size > length)
        return 0;
    for (size_t i = 1; i < size; ++i)
    {
        const auto octet = static_cast<unsigned char>(text[at + i]);
        const unsigned char low = i == 1 && lead == 0xE0 ? 0xA0 : i == 1 && lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = i == 1 && lead == 0xED ? 0x9F : i == 1 && lead == 0xF4 ? 0x8F : 0xBF;
        if (octet < low || octet > high)
            return 0;
    }
    return size;
}

// Whether the valid UTF-8 character of `size` octets at `text` is a bidirectional formatting
// character: U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069.
bool IsBidiControl(const char* text, size_t size)
{
    const auto* octets = reinterpret_cast<const unsigned char*>(text);
    if (size == 2)
        return octets[0] == 0xD8 && octets[1] == 0x9C;
    if (size != 3 || octets[0] != 0xE2)
        return false;
    const unsigned second = octets[1];
    const unsigned third = octets[2];
    return (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
           (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

// Valid UTF-8 with no control character (C0, DEL, C1) but a CR directly followed by its LF, and
// no bidirectional formatting character.
bool HoldsOnlyLineEnds(const char* text, size_t length)
{
    for (size_t at = 0; at < length;)
    {
        const auto c = static_cast<unsigned char>(text[at]);
        const size_t size = ValidCharacterAt(text, length, at);
        if (c == '\r' && at + 1 < length && text[at + 1] == '\n')
            at += 2;
        else if (size == 0 || c < 0x20 || c == 0x7F)
            return false;
        else if (c == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F)
            return false;
        else if (IsBidiControl(text + at, size))
            return false;
        else
            at += size;
    }
    return true;
}

void CheckWhole(const std::string& reply, int code)
{
    FuzzCheck(reply.size() >= 3 && ReceivedSize(reply) <= static_cast<size_t>(vekSMTPReplyReader::MAX_REPLY),
              "a whole reply holds a code and stays within the reply bound");
    FuzzCheck(HoldsOnlyLineEnds(reply.data(), reply.size()),
              "a whole reply is valid UTF-8 with no control character but its inner line ends");
    FuzzCheck(code == std::atoi(reply.substr(0, 3).c_str()), "the code is the reply's first three digits");
    FuzzCheck(reply.size() < 2 || reply.compare(reply.size() - 2, 2, "\r\n") != 0, "a reply ends without its CRLF");
    size_t start = 0;
    for (;;) {
        const size_t end = reply.find("\r\n", start);
        const size_t length = (end == std::string::npos ? reply.size() : end) - start;
        FuzzCheck(length + 2 <= static_cast<size_t>(vekSMTPReplyReader::MAX_LINE),
                  "a line with its mark and CRLF stays within the line bound");
        FuzzCheck(length >= 3, "a line holds a code");
        FuzzCheck(reply.compare(start, 3, reply, 0, 3) == 0, "every line carries the reply's code");
        const char mark = length > 3 ? reply[start + 3] : ' ';
        if (end == std::string::npos) {
            FuzzCheck(mark == ' ', "the last line ends the reply");
            break;
        }
        FuzzCheck(mark == '-', "an inner line continues the reply");
        start = end + 2;
    }
}

Outcome Read(const char* text, size_t length, size_t step)
{
    Outcome outcome;
    vekSMTPReplyReader reader;
    for (size_t at = 0; at < length && outcome.end == Status::INCOMPLETE; at += step) {
        reader.Add(text + at, static_cast<int>(std::min(step, length - at)));
        while (reader.GetStatus() == Status::WHOLE) {
            int code = -1;
            const vekString reply = reader.TakeReply(code);
            outcome.replies.emplace_back(reply.GetString(), static_cast<size_t>(reply.Length()));
            CheckWhole(outcome.replies.back(), code);
        }
        if (reader.GetStatus() != Status::INCOMPLETE) {
            outcome.end = reader.GetStatus();
            int code = -1;
            const vekString rest = reader.TakeReply(code);
            FuzzCheck(HoldsOnlyLineEnds(rest.GetString(), static_cast<size_t>(rest.Length())),
                      "a failed reply's text is valid UTF-8 with no control character but line ends");
            FuzzCheck(code == 0 &&
                          static_cast<size_t>(rest.Length()) <= static_cast<size_t>(vekSMTPReplyReader::MAX_LINE),
                      "a failed reply's text with its mark stays within the line bound");
            FuzzCheck(reader.GetStatus() == Status::INCOMPLETE, "the reader starts afresh after a failure");
        }
    }
    return outcome;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t step = 1 + data[0] % 61;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const Outcome pieces = Read(text, size - 1, step);
    const Outcome whole = Read(text, size - 1, size);
    FuzzCheck(pieces.end == whole.end, "the cut changes how the reading ends");
    FuzzCheck(pieces.replies == whole.replies, "the cut changes the replies");
    return 0;
}
