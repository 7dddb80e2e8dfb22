/*
 * Loads an XML catalogue, validates it against a schema on request, and answers XPath queries
 * through libxml2. A successful Load has to come first, since it creates the XPath context;
 * without one, Compile and EvaluateCompiled give null, which the queries treat as an empty result.
 * A query compiles and evaluates its expression, passes over unusable nodes, appends the rest to
 * the caller's container and frees the result. ForEachMatch adds a second stage that evaluates
 * another expression at each match of the first.
 */
#include "vekXMLCatalog.h"

#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekStringArray.h"
#include "vekUtils.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLElement.h"
#include "vekXMLElementCO.h"
#include "vekXMLErrorRep.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstring>
#include <string>
#include <unordered_map>

namespace
{
// Process-wide and unguarded: all XML work runs on the user-interface thread.
bool s_xpathReady = false;

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

bool IsBlankText(const char* text)
{
    return text == nullptr || vekString(text).IsBlank();
}

// Namespace nodes of a node-set are not nodes of the tree (their record differs): they are
// never handed out.
bool IsUsable(const xmlNode* node)
{
    return node != nullptr && node->type != XML_NAMESPACE_DECL;
}

xmlNodeSetPtr NodesOf(const xmlXPathObject* result)
{
    // An expression may also yield a number, a text or a truth value, and an empty set may have no
    // table. Those cases and a failed evaluation all become null, which the callers' loops test
    // for.
    if (result == nullptr || result->type != XPATH_NODESET || result->nodesetval == nullptr)
        return nullptr;
    return result->nodesetval;
}

// Node paths exactly as xmlGetNodePath writes them, for the many nodes of one result: the
// library walks all preceding siblings of a node and of each of its ancestors, which makes
// a result of n siblings (or of n nodes below n siblings) cost n * n; here each parent's
// children are numbered once and each path is built once. Elements in a namespace and
// nodes of other kinds are left to the library.
class NodePaths
{
public:
    // Builds a path from the parent's path plus one step and remembers it. The third `item` below
    // `/list` becomes "/list/item[3]", while a lone `name` there is just "/list/name". The
    // returned reference survives later insertions, as an unordered_map does not move its
    // elements, but the tree must not change while this object is in use.
    const std::string& Get(const xmlNode* node)
    {
        auto known = m_paths.find(node);
        if (known != m_paths.end())
            return known->second;
        std::string path;
        const xmlNode* parent = node->parent;
        const bool inTree = parent != nullptr && (parent->type == XML_ELEMENT_NODE || parent->type == XML_DOCUMENT_NODE);
        const std::string step = inTree ? StepOf(node) : std::string();
        // Attributes are handled apart from the numbered steps: they are not in their parent's
        // list of children, and their names are unique there, so they need no position.
        if (node->type == XML_ATTRIBUTE_NODE && parent != nullptr && parent->type == XML_ELEMENT_NODE)
        {
            path = Get(parent);
            path += "/@";
            if (node->ns != nullptr && node->ns->prefix != nullptr)
            {
                path += reinterpret_cast<const char*>(node->ns->prefix);
                path += ':';
            }
            path += reinterpret_cast<const char*>(node->name);
        }
        else if (!step.empty())
        {
            // A document parent contributes nothing, so the root element's path starts with a
            // single slash.
            if (parent->type == XML_ELEMENT_NODE)
                path = Get(parent);
            const Numbering& numbering = Number(parent);
            path += '/';
            path += step;
            // The lookups cannot miss: a node with a non-empty step is among its parent's
            // children, and Number has recorded every child of that kind.
            if (numbering.counts.at(step) > 1)
            {
                path += '[';
                path += std::to_string(numbering.positions.at(node));
                path += ']';
            }
        }
        else
        {
            // The library returns an allocated text that has to be released with xmlFree; if it
            // gives null, the path stays empty.
            xmlChar* text = xmlGetNodePath(node);
            if (text != nullptr)
                path = reinterpret_cast<const char*>(text);
            xmlFree(text);
        }
        return m_paths.emplace(node, std::move(path)).first->second;
    }

private:
    // The children of one parent: each one's position among the children of its step, and
    // how many children share each step.
    struct Numbering
    {
        std::unordered_map<const xmlNode*, int> positions;
        std::unordered_map<std::string, int> counts;
    };
    std::unordered_map<const xmlNode*, std::string> m_paths;
    std::unordered_map<const xmlNode*, Numbering> m_numberings;

    // The node's step below its parent without position; empty for the kinds left to the
    // library.
    static std::string StepOf(const xmlNode* node)
    {
        switch (node->type)
        {
        case XML_ELEMENT_NODE:
            return node->ns == nullptr ? std::string(reinterpret_cast<const char*>(node->name)) : std::string();
        case XML_TEXT_NODE:
        // XPath sees CDATA sections as text, so both kinds share one step and are numbered
        // together.
        case XML_CDATA_SECTION_NODE:
            return "text()";
        case XML_COMMENT_NODE:
            return "comment()";
        case XML_PI_NODE:
            return std::string("processing-instruction('") + reinterpret_cast<const char*>(node->name) + "')";
        default:
            return std::string();
        }
    }

    const Numbering& Number(const xmlNode* parent)
    {
        auto known = m_numberings.find(parent);
        if (known != m_numberings.end())
            return known->second;
        Numbering& numbering = m_numberings[parent];
        for (const xmlNode* child = parent->children; child != nullptr; child = child->next)
        {
            std::string step = StepOf(child);
            // The running count of a step doubles as the child's position. Children a, b, a get
            // positions 1, 1, 2, and the counts end at 2 for a and 1 for b.
            if (!step.empty())
                numbering.positions.emplace(child, ++numbering.counts[std::move(step)]);
        }
        return numbering;
    }
};

// Appends an element of the catalogue for every usable node of the result.
bool AppendElements(vekXMLCatalog* catalogue, xmlXPathObjectPtr result, NodePaths& paths, vekXMLCatalogElementCO& out)
{
    xmlNodeSetPtr nodes = NodesOf(result);
    bool appended = false;
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i)
    {
        if (!IsUsable(nodes->nodeTab[i]))
            continue;
        out.Add(vekXMLCatalogElement(catalogue, paths.Get(nodes->nodeTab[i]).c_str()));
        appended = true;
    }
    return appended;
}
} // namespace

vekXMLCatalog::vekXMLCatalog() = default;

vekXMLCatalog::vekXMLCatalog(const char* fileName, const char* schemaFileName, bool validateOnLoad, bool loadNow)
    : m_fileName(fileName), m_schemaFileName(schemaFileName), m_validateOnLoad(validateOnLoad)
{
    if (loadNow)
        Load();
}

vekXMLCatalog::~vekXMLCatalog()
{
    // The context refers to the document, so it is freed here, before the members are destroyed.
    FreeContext();
}

bool vekXMLCatalog::Load()
{
    m_loaded = false;
    m_loadAttempted = true;
    // The old context points into the document that the load below replaces, so it has to go
    // first. If loading then fails, queries find no context and return nothing.
    FreeContext();
    if (m_fileName.IsEmpty() || !FileExists(m_fileName))
    {
        Report("Catalog file %s not found\r\n", m_fileName);
        return false;
    }
    if (!m_document.Load(m_fileName, nullptr, true))
    {
        Report("Failed to load catalog %s\r\n", m_fileName);
        return false;
    }
    m_modified = false;
    // The outcome is kept in the flags only; an invalid catalogue is still loaded and can be
    // queried.
    if (m_validateOnLoad)
        Validate();
    if (!s_xpathReady)
    {
        xmlXPathInit();
        s_xpathReady = true;
    }
    // Numbers the elements in document order, which lets the library compare node positions
    // quickly when it sorts results.
    xmlXPathOrderDocElems(m_document.GetDocument());
    m_context = xmlXPathNewContext(m_document.GetDocument());
    m_loaded = m_context != nullptr;
    return m_loaded;
}

bool vekXMLCatalog::Validate()
{
    // Both flags stay false when no check could take place, because the document or the schema
    // file is absent. `m_invalid` therefore means a check that ran and failed.
    m_valid = false;
    m_invalid = false;
    if (m_schemaFileName.IsBlank())
    {
        // Without a schema name, the catalogue's own name with the suffix "xsd" is used and kept
        // for later calls.
        vekFileName schema(m_fileName);
        schema.SetSuffix("xsd");
        m_schemaFileName = schema.GetPath().IsEmpty() ? vekString(schema.BaseName()) : schema.GetFullName();
    }
    if (!m_document.IsLoaded() || !FileExists(m_schemaFileName))
        return false;
    if (m_document.Validate(m_schemaFileName))
    {
        m_valid = true;
    }
    else
    {
        m_invalid = true;
        Report("Failed to validate catalog %s\r\n", m_fileName);
    }
    return m_valid;
}

bool vekXMLCatalog::Save(const char* fileName)
{
    // Only a catalogue that passed its last validation is checked again before writing; one never
    // validated, or already found invalid, is written without a check.
    if (m_valid && !Validate())
        return false;
    return m_document.Save(fileName, true);
}

bool vekXMLCatalog::Save()
{
    return Save(m_fileName);
}

bool vekXMLCatalog::FindNode(const char* xpath, vekXMLElement& out)
{
    xmlXPathObjectPtr result = Evaluate(xpath);
    xmlNodeSetPtr nodes = NodesOf(result);
    bool found = false;
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr && !found; ++i)
    {
        if (IsUsable(nodes->nodeTab[i]))
        {
            out.Bind(nodes->nodeTab[i]);
            found = true;
        }
    }
    // Frees the result and its node list but not the nodes, which belong to the document, so the
    // bound element stays usable. When nothing was found, `out` is left as it was.
    xmlXPathFreeObject(result);
    return found;
}

_xmlXPathObject* vekXMLCatalog::EvaluateWithValue(const char* xpath, const char* value)
{
    // A blank value means no filter. Otherwise a predicate is added that keeps nodes having a text
    // child equal to the value. The caller has to free the result in either case.
    if (IsBlankText(value))
        return Evaluate(xpath);
    vekString query(xpath);
    query += "[text()=";
    query += QuoteLiteral(value);
    query += "]";
    return Evaluate(query);
}

bool vekXMLCatalog::Query(const char* xpath, vekXMLCatalogElementCO& out)
{
    if (IsBlankText(xpath))
        return false;
    xmlXPathObjectPtr result = Evaluate(xpath);
    NodePaths paths;
    const bool appended = AppendElements(this, result, paths, out);
    xmlXPathFreeObject(result);
    return appended;
}

bool vekXMLCatalog::QueryMatches(const char* xpath, const char* value, const char* subXPath, vekXMLCatalogElementCO& out)
{
    NodePaths paths; // shared by the matches, which mostly reach the same parents
    bool last = false;
    // Each match overwrites the answer, so it tells whether the final match appended anything,
    // while `out` gathers the elements of all matches.
    ForEachMatch(xpath, value, subXPath, [&](_xmlXPathObject* result) { last = AppendElements(this, result, paths, out); });
    return last;
}

bool vekXMLCatalog::QueryElements(const char* xpath, vekXMLElementCO& out)
{
    // A blank expression selects the document node itself, unlike in Query, which refuses it.
    xmlXPathObjectPtr result = Evaluate(IsBlankText(xpath) ? "/" : xpath);
    const bool appended = AppendWrappers(result, out);
    xmlXPathFreeObject(result);
    return appended;
}

bool vekXMLCatalog::QueryMatchElements(const char* xpath, const char* value, const char* subXPath, vekXMLElementCO& out)
{
    bool appended = false;
    // AppendWrappers stands to the left of the "or" so that it runs for every match; the other way
    // round, short-circuiting would skip it after the first success.
    ForEachMatch(xpath, value, subXPath, [&](_xmlXPathObject* result) { appended = AppendWrappers(result, out) || appended; });
    return appended;
}

bool vekXMLCatalog::GetValues(const char* xpath, const char* value, const char* subXPath, vekStringArray& out)
{
    vekXMLElementCO found(m_document);
    if (!QueryMatchElements(xpath, value, subXPath, found))
        return false;
    for (int i = 0; i < found.GetCount(); ++i)
        out.Add(found.GetAt(i).GetText());
    return true;
}

bool vekXMLCatalog::GetXML(const char* xpath, vekString& out)
{
    vekXMLElement node;
    if (!FindNode(xpath, node))
        return false;
    node.Dump(out, true);
    return true;
}

bool vekXMLCatalog::GetAllXML(const char* xpath, vekString& out)
{
    // Cleared before the query, so a failed one leaves an empty text; GetXML leaves its output
    // untouched in that case.
    out.Clear();
    vekXMLElementCO found(m_document);
    if (!QueryElements(xpath, found))
        return false;
    for (int i = 0; i < found.GetCount(); ++i)
    {
        vekString text;
        found.GetAt(i).Dump(text, false);
        out += text;
    }
    return true;
}

// XPath 1.0 literals have no escape character, so a quote that does not occur in the value is
// chosen, the preferred one first. A null value gives an empty literal.
vekString vekXMLCatalog::QuoteLiteral(const char* value, char preferredQuote)
{
    const char* text = value != nullptr ? value : "";
    const char other = preferredQuote == '"' ? '\'' : '"';
    for (char quote : {preferredQuote, other})
    {
        if (std::strchr(text, quote) != nullptr)
            continue;
        vekString literal;
        literal.AppendChar(quote);
        literal += text;
        literal.AppendChar(quote);
        return literal;
    }
    // Both quotes occur: the pieces between apostrophes in apostrophes, each apostrophe in
    // double quotes.
    vekString literal("concat('");
    // The value a'b"c becomes concat('a', "'", 'b"c'). This part is reached only with at least one
    // apostrophe present, so concat gets at least the two arguments it requires.
    for (const char* c = text; *c != 0; ++c)
    {
        if (*c == '\'')
            literal += "', \"'\", '";
        else
            literal.AppendChar(*c);
    }
    literal += "')";
    return literal;
}

template <class Visit>
void vekXMLCatalog::ForEachMatch(const char* xpath, const char* value, const char* subXPath, Visit visit)
{
    xmlXPathObjectPtr matches = EvaluateWithValue(xpath, value);
    xmlNodeSetPtr nodes = NodesOf(matches);
    // The second expression is compiled once for all matches, and not at all when there are none.
    // If it does not compile, each visit receives null, which NodesOf accepts.
    xmlXPathCompExprPtr sub = nodes != nullptr && nodes->nodeNr > 0 ? Compile(subXPath) : nullptr;
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i)
    {
        if (!IsUsable(nodes->nodeTab[i]))
            continue;
        xmlXPathObjectPtr result = EvaluateCompiled(sub, nodes->nodeTab[i]);
        // The result is freed right after the visit, so the visitor must take what it needs and
        // not keep the pointer.
        visit(result);
        xmlXPathFreeObject(result);
    }
    if (sub != nullptr)
        xmlXPathFreeCompExpr(sub);
    xmlXPathFreeObject(matches);
}

_xmlXPathObject* vekXMLCatalog::Evaluate(const char* xpath, _xmlNode* contextNode)
{
    xmlXPathCompExprPtr expression = Compile(xpath);
    if (expression == nullptr)
        return nullptr;
    xmlXPathObjectPtr result = EvaluateCompiled(expression, contextNode);
    xmlXPathFreeCompExpr(expression);
    return result;
}

_xmlXPathCompExpr* vekXMLCatalog::Compile(const char* xpath)
{
    if (m_context == nullptr || IsBlankText(xpath))
        return nullptr;
    return xmlXPathCtxtCompile(m_context, X(xpath));
}

_xmlXPathObject* vekXMLCatalog::EvaluateCompiled(_xmlXPathCompExpr* expression, _xmlNode* contextNode)
{
    if (m_context == nullptr || expression == nullptr)
        return nullptr;
    xmlNodePtr root = xmlDocGetRootElement(m_document.GetDocument());
    // A relative expression starts at this node: at the given match, or at the root element when
    // none is given.
    m_context->node = contextNode != nullptr ? contextNode : root;
    xmlXPathObjectPtr result = xmlXPathCompiledEval(expression, m_context);
    // Resetting the node keeps the context from holding on to a match after its evaluation is
    // over.
    m_context->node = root;
    return result;
}

bool vekXMLCatalog::AppendWrappers(_xmlXPathObject* result, vekXMLElementCO& out)
{
    xmlNodeSetPtr nodes = NodesOf(result);
    bool appended = false;
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i)
    {
        if (!IsUsable(nodes->nodeTab[i]))
            continue;
        out.Add(nodes->nodeTab[i]);
        appended = true;
    }
    return appended;
}

void vekXMLCatalog::FreeContext()
{
    if (m_context != nullptr)
        xmlXPathFreeContext(m_context);
    // Cleared because Load and the destructor may both come here for the same object, and because
    // null marks the catalogue as not ready for queries.
    m_context = nullptr;
}

void vekXMLCatalog::Report(const char* format, const char* fileName)
{
    // The format is translated before the file name is filled in, so one translation serves every
    // file. A translation has to keep the single %s, as it is used as the format afterwards.
    const vekString text = Translate(format);
    vekXMLErrorRep::ReportGeneric(nullptr, text.GetString(), fileName != nullptr ? fileName : "");
}
