#pragma once
// A catalogue: an XML file loaded once into a document, validated against its XML Schema
// and searched with XPath. Look-ups that take a value never splice it into the expression
// as it stands: it is written as an XPath string literal, so a value holding quotes is
// compared as text and cannot change the query. Every look-up evaluates from the root
// element; node-sets are the only results that match anything. Messages go to the XML
// error reporter (vekXMLErrorRep).

#include "vekString.h"
#include "vekXMLDoc.h"

class vekStringArray;
class vekXMLCatalogElementCO;
class vekXMLElement;
class vekXMLElementCO;
struct _xmlNode;
struct _xmlXPathCompExpr;
struct _xmlXPathContext;
struct _xmlXPathObject;

class vekXMLCatalog
{
public:
    // Empty names, all flags false.
    vekXMLCatalog();
    // Keeps the names and the validate flag; loads at once when asked. A blank schema name
    // means the file name with the suffix "xsd".
    vekXMLCatalog(const char* fileName, const char* schemaFileName, bool validateOnLoad, bool loadNow);
    vekXMLCatalog(const vekXMLCatalog&) = delete;
    vekXMLCatalog& operator=(const vekXMLCatalog&) = delete;
    virtual ~vekXMLCatalog();

    // Parses the file (blanks dropped) and, with the validate flag, validates it. False,
    // with "Catalog file %s not found" or "Failed to load catalog %s" reported, when the
    // file is missing or does not parse; a failed validation does not fail the load.
    bool Load();
    // Validates against the schema file; false without a document or schema file (nothing
    // reported then) and when the document breaks the schema ("Failed to validate catalog
    // %s" reported after the schema's messages). Also registers the identifiers id() finds.
    bool Validate();
    // Writes the document (a read-only file made writable first). A valid catalogue is
    // validated again first and not written when it no longer validates.
    bool Save(const char* fileName);
    bool Save();

    // Binds out to the first node the expression selects; false when it selects none.
    bool FindNode(const char* xpath, vekXMLElement& out);
    // The library's result of the expression, extended by a test that the text equals the
    // value when the value is not blank; null when it cannot be evaluated. The caller
    // frees it with xmlXPathFreeObject.
    _xmlXPathObject* EvaluateWithValue(const char* xpath, const char* value);
    // Appends a catalogue element for every node selected; false for a blank expression or
    // when nothing was appended.
    bool Query(const char* xpath, vekXMLCatalogElementCO& out);
    // For each node EvaluateWithValue selects, Query of the sub-expression from that node;
    // the result is that of the last match's Query (false without matches).
    bool QueryMatches(const char* xpath, const char* value, const char* subXPath, vekXMLCatalogElementCO& out);
    // Appends a wrapper for every node selected ("/" for a blank expression); true when
    // any was appended.
    bool QueryElements(const char* xpath, vekXMLElementCO& out);
    // As QueryMatches, collecting wrappers; true when any was appended.
    bool QueryMatchElements(const char* xpath, const char* value, const char* subXPath, vekXMLElementCO& out);
    // As QueryMatchElements, appending the text of each node reached (the array is not
    // cleared); true when any text was appended, the array unchanged otherwise.
    bool GetValues(const char* xpath, const char* value, const char* subXPath, vekStringArray& out);
    // The first node selected, written indented; false, out unchanged, when none is.
    bool GetXML(const char* xpath, vekString& out);
    // Every node selected written without indentation, one after the other; out is cleared
    // first. True when any node was selected.
    bool GetAllXML(const char* xpath, vekString& out);

    vekXMLDoc& GetDocument() { return m_document; }
    const vekString& GetFileName() const { return m_fileName; }
    const vekString& GetSchemaFileName() const { return m_schemaFileName; }
    bool IsLoaded() const { return m_loaded; }
    bool IsLoadAttempted() const { return m_loadAttempted; }
    bool IsValid() const { return m_valid; }
    bool IsInvalid() const { return m_invalid; }
    bool IsModified() const { return m_modified; }
    void SetModified() { m_modified = true; }

    // The value as an XPath string literal: in the preferred quote character when the value
    // holds none of it, else in the other one, else a concat() of pieces; so a value's
    // quotes never end the literal.
    static vekString QuoteLiteral(const char* value, char preferredQuote = '\'');

private:
    vekXMLDoc m_document;
    _xmlXPathContext* m_context = nullptr;
    vekString m_fileName;
    vekString m_schemaFileName;
    bool m_validateOnLoad = false;
    bool m_valid = false;
    bool m_invalid = false;
    bool m_loaded = false;
    bool m_loadAttempted = false;
    bool m_modified = false;

    // The expression evaluated with the node as context node (the root element when null);
    // null without a context or when it cannot be evaluated. The context node is back on
    // the root element afterwards, so it never refers to a node freed since.
    _xmlXPathObject* Evaluate(const char* xpath, _xmlNode* contextNode = nullptr);
    // The expression compiled for this catalogue's context; null for a blank or broken one
    // (the library reports why).
    _xmlXPathCompExpr* Compile(const char* xpath);
    _xmlXPathObject* EvaluateCompiled(_xmlXPathCompExpr* expression, _xmlNode* contextNode);
    // For each node EvaluateWithValue selects, the sub-expression's result from that node
    // (null when it cannot be evaluated) handed to visit and freed afterwards.
    template <class Visit>
    void ForEachMatch(const char* xpath, const char* value, const char* subXPath, Visit visit);
    // Appends a wrapper for every usable node of the result.
    bool AppendWrappers(_xmlXPathObject* result, vekXMLElementCO& out);
    void FreeContext();
    static void Report(const char* format, const char* fileName);
};
