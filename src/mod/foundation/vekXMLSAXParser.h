#pragma once
// Reads an XML file as a stream of events for classes that derive from it and override
// its hooks: start and end of the document, start (with attributes) and end of each
// element, and the text collected between two tags, delivered whole just before the next
// tag is reported. With the brief option (bit 0) only the text that ends at an end tag is
// delivered: the white space between elements never reaches Text. Parse errors are
// recorded with the XML error reporter.
//
// A parse may also check the document against an XML Schema as it goes (ParseValidated):
// the events are those of a plain parse, and the document's validity is known at its end,
// without a tree of the document ever being built.

#include "vekStringArray.h"

#include <string>

class vekString;
class vekXMLDoc;
struct _xmlEntity;
struct _xmlError;
struct _xmlParserCtxt;
namespace platform {
class ReadOnlyFile;
}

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
    // As Parse, the document validated against the XML Schema file as it is read. 0 for a
    // well-formed and valid file; otherwise non-zero, with the reason recorded as a document
    // load records it ("Failed to locate file: ", "Not a regular file: " or "File Invalid: "
    // and the name, the parser's and the schema's messages, each naming the file and line). A
    // byte the declared encoding does not map, and an attribute the file lacks that a default
    // of its document type would give, fail the parse too. Elements reach the hooks before
    // the document is known to be valid: what they built is to be dropped on failure.
    int ParseValidated(const char* fileName, const char* schemaFileName, int options = 0);
    // As ParseValidated, from a file opened already; fileName names it in messages.
    int ParseValidated(const platform::ReadOnlyFile& file, const char* fileName, const char* schemaFileName,
                       int options = 0);

    // Library callbacks; the context is the parser.
    static void OnStartElement(void* context, const unsigned char* name, const unsigned char** attributes);
    static void OnEndElement(void* context, const unsigned char* name);
    static void OnCharacters(void* context, const unsigned char* bytes, int n);
    static void OnError(void* context, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same events as the library reports them with namespaces (needed under a schema).
    static void OnStartElementNs(void* context, const unsigned char* localName, const unsigned char* prefix,
                                 const unsigned char* uri, int namespaceCount, const unsigned char** namespaces,
                                 int attributeCount, int defaultedCount, const unsigned char** attributes);
    static void OnEndElementNs(void* context, const unsigned char* localName, const unsigned char* prefix,
                               const unsigned char* uri);
    // The next piece of the open file (the context) for the parser; -1 on a read error.
    static int ReadPiece(void* context, char* buffer, int length);
    // A message of the schema validator, given the file and the line the parse has reached.
    static void OnValidityError(void* context, _xmlError* error);
    // The document's own type under a schema: its internal entities (text the document itself
    // declares) are kept for the parse, which replaces their references by their text, so a
    // number given as "&v;" reads as the number. An entity that names a file or an address is
    // never kept, so it is never read: its reference is refused as not defined.
    static void OnInternalSubset(void* context, const unsigned char* name, const unsigned char* externalId,
                                 const unsigned char* systemId);
    static void OnEntityDecl(void* context, const unsigned char* name, int type, const unsigned char* publicId,
                             const unsigned char* systemId, unsigned char* content);
    static _xmlEntity* OnGetEntity(void* context, const unsigned char* name);

protected:
    // Ends a validated parse under way as a failure with the reason, recorded with the file
    // and the line the parse has reached; the parse then answers non-zero.
    void Refuse(const char* reason);

private:
    int m_options = 0;
    vekStringArray m_attributes;
    bool m_afterEndElement = false;
    // The validated parse under way and its file's path, for messages; null otherwise.
    _xmlParserCtxt* m_parser = nullptr;
    std::string m_path;
    // The document was refused by this reader (not the library) during the parse.
    bool m_refused = false;
    char* m_text;
    int m_textLength = 0;
    int m_textCapacity = 32;

    // Hands the collected text to Text and empties it.
    void FlushText();
    // The parse of the file (its path resolved) with the compiled schema's validator plugged
    // in; 0 for a well-formed and valid document.
    int ParseWithSchema(const platform::ReadOnlyFile& file, const std::string& path, const vekXMLDoc& schema, const char* fileName);
    // The validated parse of the open file; `path` names it to the parser, fileName in the
    // messages of a file that could not be opened.
    int ParseValidated(const platform::ReadOnlyFile& file, const std::string& path, const char* fileName,
                       const char* schemaFileName, int options);
    // Empties the collected text and attributes, for a new parse.
    void Begin(int options);
    // The events of a start tag, after the attributes were collected.
    void DeliverStart(const char* name);
};
