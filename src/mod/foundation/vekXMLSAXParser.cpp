#include "vekXMLSAXParser.h"

#include "vekString.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"

#include <libxml/parser.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

vekXMLSAXParser::vekXMLSAXParser()
    : m_text(static_cast<char*>(std::malloc(33)))
{
    m_text[0] = 0;
    xmlSetGenericErrorFunc(nullptr, vekXMLErrorRep::ReportGeneric);
}

vekXMLSAXParser::~vekXMLSAXParser()
{
    std::free(m_text);
}

void vekXMLSAXParser::StartDocument()
{
}

void vekXMLSAXParser::EndDocument(int)
{
}

void vekXMLSAXParser::StartElement(const char*, const vekStringArray&)
{
}

void vekXMLSAXParser::EndElement(const char*)
{
}

void vekXMLSAXParser::Text(const char*)
{
}

int vekXMLSAXParser::Parse(const char* fileName, int options)
{
    m_options = options;
    m_afterEndElement = false;
    m_textLength = 0;
    m_text[0] = 0;

    // Only the element, text and error entries: no entity is declared, resolved or loaded.
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = OnStartElement;
    handler.endElement = OnEndElement;
    handler.characters = OnCharacters;
    handler.error = OnError;
    handler.fatalError = OnError;

    StartDocument();
    int result = -1;
    if (fileName != nullptr && *fileName != 0)
    {
        const std::string path = vekXMLLibrary::ResolveFileName(fileName);
        result = xmlSAXUserParseFile(&handler, this, path.c_str());
    }
    EndDocument(result);
    return result;
}

void vekXMLSAXParser::OnStartElement(void* context, const unsigned char* name, const unsigned char** attributes)
{
    auto* parser = static_cast<vekXMLSAXParser*>(context);
    if (parser->m_textLength > 0 && (parser->m_options & BRIEF_TEXT) == 0)
        parser->Text(parser->m_text);
    parser->m_textLength = 0;
    parser->m_text[0] = 0;
    parser->m_attributes.Clear();
    if (attributes != nullptr)
        for (const unsigned char** item = attributes; *item != nullptr; ++item)
            parser->m_attributes.Add(vekString(reinterpret_cast<const char*>(*item)));
    parser->StartElement(reinterpret_cast<const char*>(name), parser->m_attributes);
    parser->m_afterEndElement = false;
}

void vekXMLSAXParser::OnEndElement(void* context, const unsigned char* name)
{
    auto* parser = static_cast<vekXMLSAXParser*>(context);
    parser->FlushText();
    parser->EndElement(reinterpret_cast<const char*>(name));
    parser->m_afterEndElement = true;
}

void vekXMLSAXParser::OnCharacters(void* context, const unsigned char* bytes, int n)
{
    auto* parser = static_cast<vekXMLSAXParser*>(context);
    if (n <= 0 || ((parser->m_options & BRIEF_TEXT) != 0 && parser->m_afterEndElement))
        return;
    const int needed = parser->m_textLength + n;
    if (parser->m_textCapacity < needed)
    {
        int capacity = parser->m_textCapacity;
        while (capacity < needed)
            capacity *= 2;
        char* text = static_cast<char*>(std::realloc(parser->m_text, static_cast<size_t>(capacity) + 1));
        if (text == nullptr)
            return;
        parser->m_text = text;
        parser->m_textCapacity = capacity;
    }
    std::memcpy(parser->m_text + parser->m_textLength, bytes, static_cast<size_t>(n));
    parser->m_textLength = needed;
    parser->m_text[needed] = 0;
}

void vekXMLSAXParser::OnError(void*, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vekXMLErrorRep::ReportGenericList(format, arguments);
    va_end(arguments);
}

void vekXMLSAXParser::FlushText()
{
    if (m_textLength > 0)
        Text(m_text);
    m_textLength = 0;
    m_text[0] = 0;
}
