#pragma once
// Writes one element of the XML data saver as text lines. The start tag is delayed until
// the element gets its first child; an element without children is written as one line
// when it ends. Attribute values and texts are escaped, so they read back unchanged.
// Every line is indented by two blanks per depth.

#include "vekString.h"

class vekDataSink;

class vekXMLElementWriter
{
public:
    vekXMLElementWriter(int depth, vekDataSink* sink);
    vekXMLElementWriter(const vekXMLElementWriter&) = delete;
    vekXMLElementWriter& operator=(const vekXMLElementWriter&) = delete;
    ~vekXMLElementWriter();

    // Empties name, text and attributes for the next element of this depth.
    void Reset();
    void SetName(const char* name);
    void SetText(const vekString& text);
    // Adds ' name="value"'; dropped when the start tag has been written already.
    void AddAttribute(const char* name, const char* value);
    bool HasAttributes() const { return !m_attributes.IsEmpty(); }
    // The start tag with attributes and any text so far, once.
    void WriteStartTag();
    // The end tag, or the whole element when no start tag was written; then Reset.
    void WriteEndTag();

    // The text as UTF-8: valid UTF-8 as it is, any other byte read as Windows-1252.
    static vekString ToUTF8(const vekString& text);
    // Appends the text with "&", "<", ">" and carriage returns escaped, and in an attribute
    // value also double quotes, tabs and line feeds.
    static void AppendEscaped(vekString& out, const char* text, bool attribute);

private:
    int m_depth;
    vekString m_name;
    vekString m_text;
    bool m_startTagWritten = false;
    vekDataSink* m_sink;
    vekString m_attributes;

    // The opening of a line: indentation, "<" and the name with the attributes.
    vekString BeginLine() const;
};
