#pragma once
// Reads an XML file as a stream of events for classes that derive from it and override
// its hooks: start and end of the document, start (with attributes) and end of each
// element, and the text collected between two tags, delivered whole just before the next
// tag is reported. With the brief option (bit 0) only the text that ends at an end tag is
// delivered: the white space between elements never reaches Text. Parse errors are
// recorded with the XML error reporter.

#include "vekStringArray.h"

class vekString;

class vekXMLSAXParser
{
public:
    static constexpr int BRIEF_TEXT = 1;

    vekXMLSAXParser();
    vekXMLSAXParser(const vekXMLSAXParser&) = delete;
    vekXMLSAXParser& operator=(const vekXMLSAXParser&) = delete;

    virtual void StartDocument();
    // result: that of Parse.
    virtual void EndDocument(int result);
    // attributes: name, value, name, value, ... in document order.
    virtual void StartElement(const char* name, const vekStringArray& attributes);
    virtual void EndElement(const char* name);
    virtual void Text(const char* text);
    virtual ~vekXMLSAXParser();

    // 0 for a well-formed file; the library's non-zero result for a missing or ill-formed
    // one. EndDocument is called in every case.
    int Parse(const char* fileName, int options = 0);

    // Library callbacks; the context is the parser.
    static void OnStartElement(void* context, const unsigned char* name, const unsigned char** attributes);
    static void OnEndElement(void* context, const unsigned char* name);
    static void OnCharacters(void* context, const unsigned char* bytes, int n);
    static void OnError(void* context, const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    int m_options = 0;
    vekStringArray m_attributes;
    bool m_afterEndElement = false;
    char* m_text;
    int m_textLength = 0;
    int m_textCapacity = 32;

    // Hands the collected text to Text and empties it.
    void FlushText();
};
