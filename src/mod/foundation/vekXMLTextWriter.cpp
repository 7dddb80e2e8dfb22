/*
 * Composes an XML document in m_buffer and passes it to the stream in large pieces. Start leaves
 * its tag open so that Attribute can add to it; the next Start, Leaf or LineEnd closes the tag
 * with ">", while End turns it into an empty element. m_open holds the names that End still has to
 * write. A refused value is cut out of the buffer and recorded in m_problem, after which later
 * calls still write but the writer stays bad.
 */
#include "vekXMLTextWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

namespace
{
// Handed to the stream in pieces of about this size.
constexpr size_t FLUSH_SIZE = 1 << 16;

// The length of the UTF-8 sequence at the text that XML may hold (no surrogates, no
// U+FFFE or U+FFFF, no control character but tab, line feed and carriage return); 0 when
// there is none.
int XMLCharacterLength(const unsigned char* text)
{
    const unsigned char c = text[0];
    if (c < 0x80)
        return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    // A terminating zero is not a continuation byte, and the checks run left to right and stop at
    // the first failure, so a sequence cut off by the end of the text is refused without reading
    // beyond it.
    auto follows = [text](int i) { return (text[i] & 0xC0) == 0x80; };
    // Lead bytes C0 and C1 are left out because they could only encode ASCII in two bytes, which
    // UTF-8 forbids.
    if (c >= 0xC2 && c <= 0xDF)
        return follows(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF)
    {
        // After E0, a second byte below A0 would be an overlong form; after ED, one above 9F would
        // be a surrogate, as ED A0 80 is for U+D800.
        if (!follows(1) || !follows(2) || (c == 0xE0 && text[1] < 0xA0) || (c == 0xED && text[1] > 0x9F))
            return 0;
        // EF BF BE and EF BF BF are U+FFFE and U+FFFF.
        return c == 0xEF && text[1] == 0xBF && text[2] >= 0xBE ? 0 : 3;
    }
    if (c >= 0xF0 && c <= 0xF4)
    {
        // After F0, a second byte below 90 is overlong; after F4, one above 8F lies beyond
        // U+10FFFF, the last code point.
        if (!follows(1) || !follows(2) || !follows(3) || (c == 0xF0 && text[1] < 0x90) || (c == 0xF4 && text[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

// Null means that the character is copied as it stands.
const char* Reference(unsigned char c, bool attribute)
{
    switch (c)
    {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\r': return "&#13;";
    case '"': return attribute ? "&quot;" : nullptr;
    case '\n': return attribute ? "&#10;" : nullptr;
    case '\t': return attribute ? "&#9;" : nullptr;
    default: return nullptr;
    }
}
} // namespace

vekXMLTextWriter::vekXMLTextWriter(std::ostream* stream) : m_stream(stream)
{
    m_buffer.reserve(FLUSH_SIZE + 4096);
    m_buffer += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

vekXMLTextWriter::~vekXMLTextWriter()
{
    Finish();
}

void vekXMLTextWriter::Start(const char* name)
{
    CloseStartTag();
    m_buffer += '<';
    m_buffer += name;
    m_open.push_back(name);
    m_startTagOpen = true;
}

void vekXMLTextWriter::Attribute(const char* name, const char* value)
{
    if (!m_startTagOpen)
        return Fail(std::string("attribute ") + name + " outside a start tag");
    const size_t mark = m_buffer.size();
    m_buffer += ' ';
    m_buffer += name;
    m_buffer += "=\"";
    if (!AppendEscaped(value, true))
    {
        m_buffer.resize(mark);
        return Fail(std::string("the value of attribute ") + name + " is not text XML can hold");
    }
    m_buffer += '"';
}

void vekXMLTextWriter::Attribute(const char* name, int value)
{
    // The longest int, -2147483648, takes 11 characters, so the conversion always fits with room
    // for the final zero.
    char text[16];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = 0;
    Attribute(name, text);
}

void vekXMLTextWriter::End()
{
    if (m_open.empty())
        return Fail("an end without an open element");
    // A start tag still open means the element got no content, so it is written as <name/>.
    if (m_startTagOpen)
    {
        m_buffer += "/>";
        m_startTagOpen = false;
    }
    else
    {
        m_buffer += "</";
        m_buffer += m_open.back();
        m_buffer += '>';
    }
    m_open.pop_back();
    // Of the writing calls only End checks the size. Attribute and Leaf cut back to a position in
    // the buffer, which a flush between their mark and the cut would make invalid.
    FlushWhenFull();
}

void vekXMLTextWriter::Leaf(const char* name, const char* text)
{
    // The parent's start tag is closed before the mark is taken, so a refused text removes this
    // element but keeps the parent's ">".
    CloseStartTag();
    const size_t mark = m_buffer.size();
    m_buffer += '<';
    m_buffer += name;
    m_buffer += '>';
    if (!AppendEscaped(text, false))
    {
        m_buffer.resize(mark);
        return Fail(std::string("the text of element ") + name + " is not text XML can hold");
    }
    m_buffer += "</";
    m_buffer += name;
    m_buffer += '>';
}

void vekXMLTextWriter::Number(const char* name, double value, int decimals)
{
    const std::string text = NumberText(value, decimals);
    if (text.empty())
        return Fail(std::string("the value of element ") + name + " is not a finite number");
    Leaf(name, text.c_str());
}

void vekXMLTextWriter::LineEnd()
{
    CloseStartTag();
    m_buffer += '\n';
}

bool vekXMLTextWriter::Finish()
{
    // A second call, such as the destructor's after an explicit Finish, finds no open element and
    // an empty buffer, so it writes nothing twice.
    while (!m_open.empty())
        End();
    Flush();
    if (m_stream != nullptr && !m_stream->flush().good())
        Fail("the output could not be written");
    return IsGood();
}

std::string vekXMLTextWriter::NumberText(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::string();
    // Fixed notation of the largest double takes 309 digits before the point.
    char text[400];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // Conversion fails when the digits do not fit in the array, as with a very large number of
    // decimals; the answer is then empty too.
    if (written.ec != std::errc())
        return std::string();
    const char* end = written.ptr;
    // Zeros are cut only behind a point: with 2 decimals 2.5 goes from "2.50" to "2.5" and 3 from
    // "3.00" to "3", while 100 with 0 decimals has no point and keeps its zeros.
    if (std::memchr(text, '.', static_cast<size_t>(end - text)) != nullptr)
    {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    const char* start = text;
    // With 2 decimals, -0.001 becomes "-0.00", then "-0" after the cut, and here "0".
    if (end - start == 2 && start[0] == '-' && start[1] == '0')
        ++start;
    return std::string(start, end);
}

void vekXMLTextWriter::CloseStartTag()
{
    if (!m_startTagOpen)
        return;
    m_buffer += '>';
    m_startTagOpen = false;
}

bool vekXMLTextWriter::AppendEscaped(const char* text, bool attribute)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
    while (*at != 0)
    {
        const int length = XMLCharacterLength(at);
        // The characters before the refused one are already in the buffer, so the caller must cut
        // it back to its own mark, as Attribute and Leaf do.
        if (length == 0)
            return false;
        if (const char* reference = Reference(*at, attribute))
            m_buffer += reference;
        else
            m_buffer.append(reinterpret_cast<const char*>(at), static_cast<size_t>(length));
        at += length;
    }
    return true;
}

void vekXMLTextWriter::Fail(const std::string& problem)
{
    // The first problem is kept, since later ones may only follow from it.
    if (m_problem.empty())
        m_problem = problem;
}

void vekXMLTextWriter::FlushWhenFull()
{
    if (m_buffer.size() >= FLUSH_SIZE)
        Flush();
}

void vekXMLTextWriter::Flush()
{
    if (m_stream != nullptr && !m_buffer.empty())
        m_stream->write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    // Emptied without a stream too, so a document that is only checked does not pile up in memory.
    m_buffer.clear();
}
