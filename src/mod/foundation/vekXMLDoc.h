#pragma once
// An XML document: loads, saves, validates against XML Schemas and runs XSL transforms
// through libxml2, libxslt and libexslt (the last two loaded by the first transform), and owns the wrapper of its root element through
// which all element work starts. Texts pass byte for byte (UTF-8); documents are written
// indented in UTF-8. No operation throws: each answers a bool and records its messages with
// the XML error reporter (vekXMLErrorRep). Every parse refuses network access and
// external entities.

#include <iosfwd>

class vekParameterList;
class vekString;
class vekXMLElement;
namespace platform {
class ReadOnlyFile;
}
struct _xmlDoc;
struct _xsltStylesheet;
struct vekXSLTLibrary;

class vekXMLDoc
{
public:
    // No document.
    vekXMLDoc();
    // A new document "1.0" with that root element; no root element when the name is not a
    // valid XML name.
    explicit vekXMLDoc(const char* rootName);
    vekXMLDoc(const vekXMLDoc&) = delete;
    vekXMLDoc& operator=(const vekXMLDoc&) = delete;
    ~vekXMLDoc();

    // Reads the file (encoding normally null). A document held before is released first,
    // so after a failed load the object holds none. False, with "Failed to locate file: "
    // or "File Invalid: " and the parser's own messages recorded, when it does not load.
    bool Load(const char* fileName, const char* encoding = nullptr, bool ignoreBlanks = false);
    // As Load, from a file opened already; fileName names it in messages.
    bool Load(const platform::ReadOnlyFile& file, const char* fileName, const char* encoding = nullptr,
              bool ignoreBlanks = false);
    // Writes the document indented in UTF-8; with makeWritable a read-only file is made
    // writable first. False when there is no document or it cannot be written.
    bool Save(const char* fileName, bool makeWritable = false);
    // True when the object holds a document.
    bool IsLoaded() const { return m_document != nullptr; }
    // The root element's wrapper, owned by the document; null without one.
    vekXMLElement* GetRootElement() const { return m_rootElement; }
    _xmlDoc* GetDocument() const { return m_document; }
    // Validation against the XML Schema in the file; false when it does not load or the
    // document breaks it (the schema messages are recorded).
    bool Validate(const char* schemaFileName);
    bool ValidateWithSchema(const vekXMLDoc& schema);
    // The text with the characters markup reserves (& < > " ') written as references, for
    // XML or HTML text and attribute values written by hand.
    static vekString EscapeText(const vekString& text);

    // Reads a document from the stream ("tmp" as its address). A document held before is
    // released first. Records the parser's messages only.
    bool LoadFromStream(std::istream& stream, bool ignoreBlanks = false);
    // Writes the document indented in UTF-8 followed by one line feed, and flushes.
    bool SaveToStream(std::ostream& stream);
    // Transforms with the stylesheet file. Each fails when the XSLT libraries cannot be loaded
    // (the reason is recorded), the stylesheet does not compile, no error reporter is
    // installed, applying or writing fails, or any message was recorded while the transform
    // ran. Every parameter value reaches the stylesheet as a string (see vekXMLParamList).
    bool TransformToFile(const char* stylesheetFile, const char* outputFile, const vekParameterList* parameters = nullptr);
    // out is unchanged on failure; a transform that yields nothing gives an empty text.
    bool TransformToString(const char* stylesheetFile, vekString& out, const vekParameterList* parameters = nullptr);
    // Writes the result and one line feed, and flushes; an empty result writes nothing.
    bool TransformToStream(const char* stylesheetFile, std::ostream& stream, const vekParameterList* parameters = nullptr);
    // The result document of applying the compiled stylesheet (freed by the caller with
    // xmlFreeDoc); null for a null stylesheet or when applying fails.
    _xmlDoc* ApplyStylesheet(_xsltStylesheet* style, const vekParameterList& parameters);

private:
    _xmlDoc* m_document = nullptr;
    vekXMLElement* m_rootElement = nullptr;

    // Frees the document and the root wrapper.
    void Release();
    // Takes the parsed document (null: none) and binds the root wrapper to its root.
    bool Adopt(_xmlDoc* document);
    // The stylesheet compiled, or null (then nothing is to be transformed).
    static _xsltStylesheet* CompileStylesheet(const vekXSLTLibrary& xslt, const char* stylesheetFile);
    // The work common to the transforms: compiles the stylesheet, applies it and has
    // write(xslt, result, style) write the result. True when write answers true and no message
    // was recorded meanwhile; false at once without an error reporter.
    template <class Write>
    bool RunTransform(const char* stylesheetFile, const vekParameterList* parameters, Write write);
};
