/*
 * Collects the name, attributes and text of one element and turns them into lines only when the
 * saver begins a child or ends the element. m_startTagWritten decides the form: once it is set,
 * the end is a closing tag alone, otherwise the whole element goes out as one line. Ending clears
 * the state, so the same object can serve the next element at its depth.
 */
#include "vekXMLElementWriter.h"

#include "vekDataSink.h"
#include "vekUtils.h"

#include <cstring>

vekXMLElementWriter::vekXMLElementWriter(int depth, vekDataSink* sink)
    : m_depth(depth), m_sink(sink)
{
}

vekXMLElementWriter::~vekXMLElementWriter() = default;

void vekXMLElementWriter::Reset()
{
    m_name.Clear();
    m_text.Clear();
    m_attributes.Clear();
    m_startTagWritten = false;
}

void vekXMLElementWriter::SetName(const char* name)
{
    m_name = name;
}

// Has to come before WriteStartTag, which writes the text once; a text set later is not written
// and is cleared by Reset.
void vekXMLElementWriter::SetText(const vekString& text)
{
    m_text = text;
}

void vekXMLElementWriter::AddAttribute(const char* name, const char* value)
{
    if (m_startTagWritten)
        return;
    m_attributes += " ";
    m_attributes += name;
    m_attributes += "=\"";
    // Escaped here already, so BeginLine can append the collected attributes unchanged.
    AppendEscaped(m_attributes, ToUTF8(vekString(value)), true);
    m_attributes += "\"";
}

void vekXMLElementWriter::WriteStartTag()
{
    if (m_startTagWritten)
        return;
    vekString line = BeginLine();
    line += ">";
    AppendEscaped(line, ToUTF8(m_text), false);
    m_sink->Write(line);
    m_startTagWritten = true;
}

void vekXMLElementWriter::WriteEndTag()
{
    vekString line;
    if (m_startTagWritten)
    {
        // The exact length: depth 2 and a one-letter name give 4 blanks and a 4-character tag, 2 *
        // 2 + 1 + 3 = 8.
        line = vekString::WithRoom(2 * m_depth + m_name.Length() + 3);
        for (int i = 0; i < m_depth; ++i)
            line += "  ";
        line += "</";
        line += m_name;
        line += ">";
    }
    else if (m_text.IsEmpty())
    {
        line = BeginLine();
        line += "/>";
    }
    else
    {
        line = BeginLine();
        line += ">";
        AppendEscaped(line, ToUTF8(m_text), false);
        line += "</";
        line += m_name;
        line += ">";
    }
    m_sink->Write(line);
    Reset();
}

vekString vekXMLElementWriter::ToUTF8(const vekString& text)
{
    const char* bytes = text.GetString();
    const int length = text.Length();
    int i = 0;
    while (i < length && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    if (i == length)
        return text; // ASCII
    vekString converted = vekString::WithRoom(2 * length);
    const int written = ConvertToUTF8(bytes, converted.GetBuffer(), 2 * length + 1);
    converted.ReleaseBuffer(written);
    return converted;
}

void vekXMLElementWriter::AppendEscaped(vekString& out, const char* text, bool attribute)
{
    const char* start = text;
    for (const char* p = text; *p; ++p)
    {
        const char* entity;
        switch (*p)
        {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        // An XML parser turns a bare carriage return into a line feed; the character reference
        // survives.
        case '\r':
            entity = "&#13;";
            break;
        case '"':
            entity = attribute ? "&quot;" : nullptr;
            break;
        // In attribute values a parser replaces literal tabs and line feeds by blanks; in element
        // text it keeps them.
        case '\t':
            entity = attribute ? "&#9;" : nullptr;
            break;
        case '\n':
            entity = attribute ? "&#10;" : nullptr;
            break;
        default:
            entity = nullptr;
            break;
        }
        if (entity == nullptr)
            continue;
        // Copies the run before the character, then its entity: "a<b" gives "a", "&lt;" and, after
        // the loop, "b".
        out.Append(start, static_cast<int>(p - start));
        out += entity;
        start = p + 1;
    }
    out.Append(start, static_cast<int>(std::strlen(start)));
}

vekString vekXMLElementWriter::BeginLine() const
{
    vekString line = vekString::WithRoom(2 * m_depth + m_name.Length() + m_attributes.Length() + m_text.Length() + 16);
    for (int i = 0; i < m_depth; ++i)
        line += "  ";
    line += "<";
    line += m_name;
    line += m_attributes;
    return line;
}
