#include "vekXMLSAXParser.h"

#include "vekFileUtils.h"
#include "vekString.h"
#include "vekUtils.h"
#include "vekXMLDoc.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"

#include "plReadOnlyFile.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace
{
void ReportFileProblem(const char* format, const char* fileName)
{
    const vekString text = Translate(format);
    vekXMLErrorRep::ReportGeneric(nullptr, text.GetString(), fileName ? fileName : "");
}
} // namespace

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

void vekXMLSAXParser::Begin(int options)
{
    m_options = options;
    m_refused = false;
    m_afterEndElement = false;
    m_textLength = 0;
    m_text[0] = 0;
}

int vekXMLSAXParser::Parse(const char* fileName, int options)
{
    Begin(options);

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

int vekXMLSAXParser::ParseValidated(const char* fileName, const char* schemaFileName, int options)
{
    const std::string path = vekXMLLibrary::ResolveFileName(fileName != nullptr ? fileName : "");
    // Opened once and parsed from that descriptor: a link, FIFO or device under the name is
    // refused at once, and nothing can be swapped in between a check and the read.
    const platform::ReadOnlyFile file(path);
    return ParseValidated(file, path, fileName, schemaFileName, options);
}

int vekXMLSAXParser::ParseValidated(const platform::ReadOnlyFile& file, const char* fileName, const char* schemaFileName,
                                    int options)
{
    return ParseValidated(file, fileName != nullptr ? fileName : "", fileName, schemaFileName, options);
}

int vekXMLSAXParser::ParseValidated(const platform::ReadOnlyFile& file, const std::string& path, const char* fileName,
                                    const char* schemaFileName, int options)
{
    Begin(options);
    StartDocument();
    int result = -1;
    vekXMLDoc schema;
    if (fileName == nullptr || *fileName == 0 || file.IsMissing())
        ReportFileProblem("Failed to locate file: %s\r\n", fileName);
    else if (!file.IsOpen())
        ReportFileProblem("Not a regular file: %s\r\n", fileName);
    else if (schema.Load(schemaFileName))
        result = ParseWithSchema(file, path, schema, fileName);
    EndDocument(result);
    return result;
}

int vekXMLSAXParser::ParseWithSchema(const platform::ReadOnlyFile& file, const std::string& path, const vekXMLDoc& schema, const char* fileName)
{
    int result = -1;
    xmlSchemaParserCtxtPtr schemaParser = xmlSchemaNewDocParserCtxt(schema.GetDocument());
    xmlSchemaPtr compiled = schemaParser != nullptr ? xmlSchemaParse(schemaParser) : nullptr;
    xmlSchemaValidCtxtPtr validator = compiled != nullptr ? xmlSchemaNewValidCtxt(compiled) : nullptr;
    if (validator != nullptr)
    {
        // The element and text entries, and the document's own internal entities: no external
        // entity is declared, resolved or loaded. The validator takes the events first and
        // hands them on.
        xmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = OnStartElementNs;
        handler.endElementNs = OnEndElementNs;
        handler.characters = OnCharacters;
        handler.cdataBlock = OnCharacters; // text in a CDATA section is text like any other
        handler.internalSubset = OnInternalSubset;
        handler.entityDecl = OnEntityDecl;
        handler.getEntity = OnGetEntity;
        xmlSAXHandlerPtr events = &handler;
        void* context = this;
        xmlSchemaSAXPlugPtr plug = xmlSchemaSAXPlug(validator, &events, &context);
        // Pulled from the open file in pieces as the parse goes: the parser then names a
        // fault by what it met (an empty file, a cut one, text where a tag belongs), and a
        // byte the declared encoding does not map ends the parse as a fault of the file.
        xmlParserCtxtPtr parser =
            plug != nullptr ? xmlCreateIOParserCtxt(nullptr, nullptr, ReadPiece, nullptr, const_cast<platform::ReadOnlyFile*>(&file), XML_CHAR_ENCODING_NONE)
                            : nullptr;
        if (parser != nullptr)
        {
            // The safe options, and the references to the document's internal entities replaced
            // by their text (the validator then sees the text), whatever the library's
            // process-wide defaults say.
            xmlCtxtUseOptions(parser, vekXMLLibrary::GetSafeParseOptions() | XML_PARSE_NOENT);
            *parser->sax = *events;
            parser->userData = context;
            // The path names the file in the parser's messages.
            if (parser->input != nullptr && parser->input->filename == nullptr)
                parser->input->filename = reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(path.c_str())));
            // The validator's messages name the file and the line the parser has reached.
            m_parser = parser;
            m_path = path;
            xmlSchemaSetValidStructuredErrors(validator, OnValidityError, this);
            const int parsed = xmlParseDocument(parser);
            const bool undecoded = parser->input != nullptr && parser->input->buf != nullptr && parser->input->buf->error != 0;
            if (undecoded)
            {
                const xmlChar* declared = parser->input->encoding != nullptr ? parser->input->encoding : parser->encoding;
                vekXMLErrorRep::ReportGeneric(nullptr, "%s:%d: the file holds bytes its declared encoding %s does not map\r\n", path.c_str(),
                                              parser->input->line, declared != nullptr ? reinterpret_cast<const char*>(declared) : "");
            }
            result = parsed == 0 && parser->wellFormed && !undecoded && !m_refused ? 0 : (parser->errNo != 0 ? parser->errNo : -1);
            // Declarations of the document's own type (entities) are kept by the library in a
            // document of its own even when no tree is built.
            if (parser->myDoc != nullptr)
                xmlFreeDoc(parser->myDoc);
            parser->myDoc = nullptr;
            m_parser = nullptr;
            xmlFreeParserCtxt(parser);
            // A well-formed file its schema refuses is invalid as well, named alike.
            if (result == 0 && xmlSchemaIsValid(validator) != 1)
                result = -1;
            if (result != 0)
                ReportFileProblem("File Invalid: %s\r\n", fileName);
        }
        if (plug != nullptr)
            xmlSchemaSAXUnplug(plug);
        xmlSchemaFreeValidCtxt(validator);
    }
    if (compiled != nullptr)
        xmlSchemaFree(compiled);
    if (schemaParser != nullptr)
        xmlSchemaFreeParserCtxt(schemaParser);
    return result;
}

void vekXMLSAXParser::OnInternalSubset(void* context, const unsigned char* name, const unsigned char* externalId,
                                       const unsigned char* systemId)
{
    xmlParserCtxtPtr parser = static_cast<vekXMLSAXParser*>(context)->m_parser;
    if (parser == nullptr)
        return;
    // No tree is built: the declarations get a document of their own, freed after the parse.
    if (parser->myDoc == nullptr)
        parser->myDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (parser->myDoc != nullptr && parser->myDoc->intSubset == nullptr)
        xmlCreateIntSubset(parser->myDoc, name, externalId, systemId);
}

void vekXMLSAXParser::OnEntityDecl(void* context, const unsigned char* name, int type, const unsigned char* publicId,
                                   const unsigned char* systemId, unsigned char* content)
{
    xmlParserCtxtPtr parser = static_cast<vekXMLSAXParser*>(context)->m_parser;
    if (parser == nullptr || parser->myDoc == nullptr || type != XML_INTERNAL_GENERAL_ENTITY)
        return;
    xmlAddDocEntity(parser->myDoc, name, type, publicId, systemId, content);
}

xmlEntityPtr vekXMLSAXParser::OnGetEntity(void* context, const unsigned char* name)
{
    xmlParserCtxtPtr parser = static_cast<vekXMLSAXParser*>(context)->m_parser;
    if (parser == nullptr)
        return nullptr;
    if (xmlEntityPtr predefined = xmlGetPredefinedEntity(name))
        return predefined;
    return parser->myDoc != nullptr ? xmlGetDocEntity(parser->myDoc, name) : nullptr;
}

int vekXMLSAXParser::ReadPiece(void* context, char* buffer, int length)
{
    const long got = static_cast<const platform::ReadOnlyFile*>(context)->Read(buffer, static_cast<unsigned long>(length));
    return got < 0 ? -1 : static_cast<int>(got);
}

void vekXMLSAXParser::OnValidityError(void* context, _xmlError* error)
{
    auto* parser = static_cast<vekXMLSAXParser*>(context);
    if (error == nullptr)
        return;
    xmlError located = *error;
    if (located.file == nullptr && parser->m_parser != nullptr)
    {
        located.file = const_cast<char*>(parser->m_path.c_str());
        if (parser->m_parser->input != nullptr)
            located.line = parser->m_parser->input->line;
    }
    vekXMLErrorRep::ReportStructured(nullptr, &located);
}

void vekXMLSAXParser::Refuse(const char* reason)
{
    if (m_parser == nullptr || m_refused)
        return;
    vekXMLErrorRep::ReportGeneric(nullptr, "%s:%d: %s\r\n", m_path.c_str(), m_parser->input != nullptr ? m_parser->input->line : 0, reason);
    m_refused = true;
    xmlStopParser(m_parser);
}

void vekXMLSAXParser::DeliverStart(const char* name)
{
    if (m_textLength > 0 && (m_options & BRIEF_TEXT) == 0)
        Text(m_text);
    m_textLength = 0;
    m_text[0] = 0;
    StartElement(name, m_attributes);
    m_afterEndElement = false;
}

void vekXMLSAXParser::OnStartElement(void* context, const unsigned char* name, const unsigned char** attributes)
{
    auto* parser = static_cast<vekXMLSAXParser*>(context);
    parser->m_attributes.Clear();
    if (attributes != nullptr)
        for (const unsigned char** item = attributes; *item != nullptr; ++item)
            parser->m_attributes.Add(vekString(reinterpret_cast<const char*>(*item)));
    parser->DeliverStart(reinterpret_cast<const char*>(name));
}

void vekXMLSAXParser::OnStartElementNs(void* context, const unsigned char* localName, const unsigned char*,
                                       const unsigned char*, int, const unsigned char**, int attributeCount,
                                       int defaultedCount, const unsigned char** attributes)
{
    auto* parser = static_cast<vekXMLSAXParser*>(context);
    // An attribute the file does not hold, given by a default of its document type, is never
    // taken as the file's: the document is refused as a tree read of it would find it.
    if (defaultedCount > 0)
    {
        const unsigned char* const* entry = attributes + 5 * (attributeCount - defaultedCount);
        const std::string reason = std::string("Element '") + reinterpret_cast<const char*>(localName) + "': the attribute '" +
                                   reinterpret_cast<const char*>(entry[0]) +
                                   "' is not in the file; the default of its document type is not taken";
        parser->Refuse(reason.c_str());
        return;
    }
    parser->m_attributes.Clear();
    // Five entries an attribute: name, prefix, namespace, start and end of the value.
    for (int i = 0; attributes != nullptr && i < attributeCount; ++i)
    {
        const unsigned char* const* entry = attributes + 5 * i;
        parser->m_attributes.Add(vekString(reinterpret_cast<const char*>(entry[0])));
        // Every reference of the value is replaced already.
        const std::string value(reinterpret_cast<const char*>(entry[3]), static_cast<size_t>(entry[4] - entry[3]));
        parser->m_attributes.Add(vekString(value.c_str()));
    }
    parser->DeliverStart(reinterpret_cast<const char*>(localName));
}

void vekXMLSAXParser::OnEndElementNs(void* context, const unsigned char* localName, const unsigned char*,
                                     const unsigned char*)
{
    OnEndElement(context, localName);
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
