/*
 * Wraps a borrowed libxml2 node for reading and editing, and caches the number of its element
 * children and a cursor on one of them. Copying or binding a wrapper shares the node, while
 * CopyFrom makes a new one; destroying a wrapper frees no node. Child positions start at 1 and
 * count elements only. GetChild moves the cursor, and the searches by name and the typed getters
 * are built on it. Edits that add, move or remove children raise a process-wide generation, by
 * which other wrappers notice at their next CheckCache that their cache is stale.
 */
#include "vekXMLElement.h"

#include "vekParameterList.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLDoc.h"

#include <libxml/tree.h>

#include <atomic>
#include <cstring>
#include <strings.h>

namespace
{
// Raised by every change of any tree made through a wrapper; a wrapper whose count and
// cursor were taken at an older value drops them. Threads change trees of their own at once
// (the report maker writes the state file while the loop loads a master), so the count is
// shared atomically; each tree and its wrappers are used by one thread at a time.
std::atomic<uint64_t> s_treeGeneration{1};

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

const char* C(const xmlChar* text)
{
    return reinterpret_cast<const char*>(text);
}

// Null and empty texts count as blank, so an element constructed with one gets no text node.
bool IsBlankText(const char* text)
{
    if (text == nullptr)
        return true;
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    return true;
}

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A new element named by the text without its surrounding blanks; null for a text that
// is not a valid XML name.
xmlNodePtr NewElement(xmlDocPtr document, const char* name)
{
    // The argument 1 tolerates blanks around the name, and 0 is the answer for a valid one. A name
    // of blanks alone fails here, so the trimming below is left with at least one character.
    if (name == nullptr || *name == 0 || xmlValidateName(X(name), 1) != 0)
        return nullptr;
    if (!IsBlankChar(name[0]) && !IsBlankChar(name[std::strlen(name) - 1]))
        return xmlNewDocNode(document, nullptr, X(name), nullptr);
    const char* start = name;
    while (IsBlankChar(*start))
        ++start;
    const char* end = start + std::strlen(start);
    while (end > start && IsBlankChar(end[-1]))
        --end;
    // For " item " start is at the i and end just past the m, so 4 bytes are copied.
    xmlChar* trimmed = xmlStrndup(X(start), static_cast<int>(end - start));
    xmlNodePtr node = xmlNewDocNode(document, nullptr, trimmed, nullptr);
    // The node keeps its own copy of the name, so the trimmed one can go.
    xmlFree(trimmed);
    return node;
}

bool IsElement(const xmlNode* node)
{
    return node != nullptr && node->type == XML_ELEMENT_NODE;
}

// Kinds of node that may be copied into a tree as a child.
bool IsCopyable(const xmlNode* node)
{
    switch (node->type)
    {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return true;
    default:
        return false;
    }
}

xmlNodePtr FirstElement(xmlNodePtr node)
{
    // The node passed in is itself a candidate, so the first child can be given directly.
    while (node != nullptr && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}
} // namespace

vekXMLElement::vekXMLElement() = default;

vekXMLElement::vekXMLElement(vekXMLDoc& document)
    : m_document(document.GetDocument())
{
}

vekXMLElement::vekXMLElement(_xmlDoc* document)
    : m_document(document)
{
}

vekXMLElement::vekXMLElement(const char* name, vekXMLDoc& document)
    : vekXMLElement(name, document.GetDocument())
{
}

vekXMLElement::vekXMLElement(const char* name, _xmlDoc* document)
    : m_document(document)
{
    // The new node knows its document but has no parent until AddChild or InsertChild links it
    // into the tree.
    m_node = NewElement(document, name);
}

vekXMLElement::vekXMLElement(const char* name, const char* text, vekXMLDoc& document)
    : vekXMLElement(name, document.GetDocument())
{
    if (m_node != nullptr && !IsBlankText(text))
        xmlAddChild(m_node, xmlNewDocText(m_document, X(text)));
}

vekXMLElement::vekXMLElement(const vekXMLElement& other)
{
    Assign(other);
}

vekXMLElement& vekXMLElement::operator=(const vekXMLElement& other)
{
    Assign(other);
    return *this;
}

vekXMLElement::~vekXMLElement() = default;

// A wrapper without a node can still know its document, which CopyFrom needs to make its copy in.
_xmlDoc* vekXMLElement::GetDocumentHandle() const
{
    return m_node != nullptr ? m_node->doc : m_document;
}

void vekXMLElement::Bind(_xmlNode* node)
{
    m_node = node;
    m_document = node != nullptr ? node->doc : nullptr;
    ResetCache();
}

// The cache is copied along with its generation, so it is exactly as fresh as the source's: if
// stale, both wrappers drop it at their next check.
void vekXMLElement::Assign(const vekXMLElement& other)
{
    if (&other == this)
        return;
    m_node = other.m_node;
    m_document = other.m_document;
    m_childCount = other.m_childCount;
    m_cursorNode = other.m_cursorNode;
    m_cursorIndex = other.m_cursorIndex;
    m_generation = other.m_generation;
}

vekString vekXMLElement::GetName() const
{
    // GetParent can bind a document node, whose name field is not an element name.
    if (m_node == nullptr || m_node->name == nullptr || m_node->type == XML_DOCUMENT_NODE ||
        m_node->type == XML_HTML_DOCUMENT_NODE)
        return vekString();
    return vekString(C(m_node->name));
}

// No NoteChange is needed: counts and cursors do not depend on names, and FindChild compares the
// names anew on each search.
void vekXMLElement::SetName(const char* name)
{
    if (m_node != nullptr && IsValidName(name))
        xmlNodeSetName(m_node, X(name));
}

bool vekXMLElement::IsValidName(const char* name)
{
    return name != nullptr && *name != 0 && xmlValidateName(X(name), 1) == 0;
}

vekString vekXMLElement::GetText() const
{
    if (m_node == nullptr)
        return vekString();
    // For an element this is the text of all its descendants joined, in a buffer that must be
    // released with xmlFree.
    xmlChar* content = xmlNodeGetContent(m_node);
    if (content == nullptr)
        return vekString();
    vekString text(C(content));
    xmlFree(content);
    return text;
}

void vekXMLElement::SetText(const char* text)
{
    if (m_node == nullptr || m_node->type != XML_ELEMENT_NODE)
        return;
    // The first child alone decides: an element beginning with another element or a comment is
    // left untouched, while an empty one or one beginning with text has its whole content
    // replaced.
    if (m_node->children != nullptr && m_node->children->type != XML_TEXT_NODE)
        return;
    // Called with null just to clear: given a text, this function would interpret references such
    // as "&lt;" in it.
    xmlNodeSetContent(m_node, nullptr); // frees the children
    if (text != nullptr && *text != 0)
        xmlNodeAddContent(m_node, X(text)); // a text node, taken literally
    NoteChange();
    // With no children left the count is known without a walk. Every cache field is set anew, so
    // no CheckCache was needed beforehand.
    m_childCount = 0;
    m_cursorNode = nullptr;
    m_cursorIndex = -1;
}

vekString vekXMLElement::GetNamespace() const
{
    if (m_node == nullptr || m_node->type != XML_ELEMENT_NODE || m_node->ns == nullptr || m_node->ns->href == nullptr)
        return vekString();
    return vekString(C(m_node->ns->href));
}

void vekXMLElement::SetAttribute(const char* name, const char* value)
{
    // Unlike for element names, the argument 0 refuses blanks around the name.
    if (!IsElement(m_node) || name == nullptr || *name == 0 || xmlValidateName(X(name), 0) != 0)
        return;
    xmlSetProp(m_node, X(name), X(value != nullptr ? value : ""));
}

void vekXMLElement::SetAttribute(const char* name, int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes
    // suffice.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetAttribute(name, text);
}

// Answers 0 when found and 4 otherwise. A missing attribute clears value, but a null name or a
// wrapper without an element leaves it as it was.
int vekXMLElement::GetAttribute(const char* name, vekString& value) const
{
    if (!IsElement(m_node) || name == nullptr)
        return 4;
    xmlChar* text = xmlGetProp(m_node, X(name));
    if (text == nullptr)
    {
        value.Clear();
        return 4;
    }
    value = C(text);
    xmlFree(text);
    return 0;
}

void vekXMLElement::GetAttributeNames(vekStringArray& names) const
{
    if (!IsElement(m_node))
        return;
    for (xmlAttrPtr attribute = m_node->properties; attribute != nullptr; attribute = attribute->next)
        names.Add(vekString(C(attribute->name)));
}

void vekXMLElement::RemoveAttribute(const char* name)
{
    if (IsElement(m_node) && name != nullptr && xmlHasProp(m_node, X(name)) != nullptr)
        xmlUnsetProp(m_node, X(name));
}

void vekXMLElement::AddChild(const vekXMLElement& child)
{
    vekXMLElement added;
    AddChild(child, added);
}

void vekXMLElement::AddChild(const vekXMLElement& child, vekXMLElement& added)
{
    // A refused child is dropped silently, and added keeps what it was bound to.
    if (!CanAdopt(child.m_node))
        return;
    // Must come before NoteChange, which stamps this wrapper with the new generation: a stale
    // count or cursor would then pass for a fresh one.
    CheckCache();
    const bool wasChild = child.m_node->parent == m_node;
    if (child.m_node->parent != nullptr)
        xmlUnlinkNode(child.m_node);
    xmlNodePtr node = xmlAddChild(m_node, child.m_node);
    NoteChange();
    // A node from elsewhere goes to the end and shifts no earlier position, so the cursor stays
    // good and a known count just grows by one. An unknown count, -1, stays unknown.
    if (wasChild)
        ResetCache(); // moved from inside this element to its end
    else if (m_childCount >= 0)
        ++m_childCount;
    added.Bind(node);
}

void vekXMLElement::InsertChild(const vekXMLElement& child, int position)
{
    if (position < 1 || !CanAdopt(child.m_node))
        return;
    // Besides sending positions past the end to AddChild, this call makes sure the count is fresh
    // and known, which the increment further down relies on.
    if (position > GetChildCount())
    {
        AddChild(child);
        return;
    }
    vekXMLElement target;
    // A node is not inserted before itself: it already stands at that position.
    if (GetChild(position, target) != 0 || target.m_node == child.m_node)
        return;
    const bool wasChild = child.m_node->parent == m_node;
    xmlAddPrevSibling(target.m_node, child.m_node); // unlinks the node first
    NoteChange();
    if (wasChild)
    {
        const int count = m_childCount;
        ResetCache(); // moved among the children: same count, other positions
        m_childCount = count;
        return;
    }
    ++m_childCount;
    // The cursor node moved one place back. Inserting at 2 among 3 children, GetChild left the
    // cursor at 2; that node is now the third, and the count is 4.
    if (m_cursorNode != nullptr && m_cursorIndex >= position)
        ++m_cursorIndex;
}

void vekXMLElement::AppendCopy(const vekXMLElement& other)
{
    if (m_node == nullptr || m_node->type != XML_ELEMENT_NODE || other.m_node == nullptr || !IsCopyable(other.m_node))
        return;
    CheckCache();
    // A deep copy made for this tree's document, so the source may belong to another one.
    xmlNodePtr copy = xmlDocCopyNode(other.m_node, m_node->doc, 1);
    if (copy == nullptr)
        return;
    // Read before the node is added: xmlAddChild may merge a text node into a neighbouring one and
    // free it, after which copy must not be touched.
    const bool element = copy->type == XML_ELEMENT_NODE;
    if (xmlAddChild(m_node, copy) == nullptr)
    {
        // A copy the tree did not take still belongs to this method.
        xmlFreeNode(copy);
        return;
    }
    NoteChange();
    if (element && m_childCount >= 0)
        ++m_childCount;
}

// Rebinds this wrapper to a deep copy without a parent. The node held before stays in its tree,
// and since no tree changes, the generation is not raised.
void vekXMLElement::CopyFrom(const vekXMLElement& other)
{
    if (other.m_node == nullptr || !IsCopyable(other.m_node))
        return;
    _xmlDoc* document = GetDocumentHandle();
    xmlNodePtr copy = xmlDocCopyNode(other.m_node, document, 1);
    if (copy == nullptr)
        return;
    m_node = copy;
    m_document = document;
    ResetCache();
}

int vekXMLElement::CopyFromCatalogElement(const vekXMLCatalogElement& element)
{
    vekXMLElement found;
    if (!element.FindNode(found))
        return 5;
    // CopyFrom reports no result, so success is recognised by the pointer. The old node is not
    // freed, so a copy cannot have its address.
    const _xmlNode* before = m_node;
    CopyFrom(found);
    return m_node != nullptr && m_node != before ? 0 : 5; // a node of a kind that is not copied
}

void vekXMLElement::Delete()
{
    if (m_node == nullptr)
        return;
    // The root element is kept, so a document is not left without one through this method.
    if (m_node->type != XML_ELEMENT_NODE || (m_node->doc != nullptr && xmlDocGetRootElement(m_node->doc) == m_node))
        return;
    // Freeing does not unlink, so without this step the siblings and the parent would point at
    // released memory.
    xmlUnlinkNode(m_node);
    xmlFreeNode(m_node);
    // Makes other wrappers drop cursors that may rest on the freed node. Wrappers bound to that
    // node or its descendants are not unbound and must not be used again.
    NoteChange();
    m_node = nullptr;
    m_document = nullptr;
    ResetCache();
}

int vekXMLElement::GetChildCount()
{
    if (m_node == nullptr)
        return 0;
    CheckCache();
    // Counted on first demand and then kept, with text and comments left out.
    if (m_childCount < 0)
    {
        int count = 0;
        for (xmlNodePtr child = m_node->children; child != nullptr; child = child->next)
            if (child->type == XML_ELEMENT_NODE)
                ++count;
        m_childCount = count;
    }
    return m_childCount;
}

// Answers 0 when found and 1 otherwise, leaving child unchanged then. Because the walk resumes at
// the cursor, a loop over rising indexes passes through the sibling list once instead of
// restarting for each child.
int vekXMLElement::GetChild(int index, vekXMLElement& child)
{
    if (m_node == nullptr || index < 1)
        return 1;
    CheckCache();
    if (m_childCount >= 0 && index > m_childCount)
        return 1;
    // With the cursor at 10, index 2 is below 8 and starts over from the first child, while index
    // 6 is not below 4 and walks back from the cursor.
    if (m_cursorNode != nullptr && index < m_cursorIndex - index)
        m_cursorNode = nullptr; // nearer the first child than the cursor
    if (m_cursorNode == nullptr)
    {
        m_cursorNode = FirstElement(m_node->children);
        m_cursorIndex = 1;
    }
    // The index changes only on reaching an element, so the loop passes over text and stops on an
    // element or at the end of the list.
    while (m_cursorNode != nullptr && m_cursorIndex < index)
    {
        m_cursorNode = m_cursorNode->next;
        if (IsElement(m_cursorNode))
            ++m_cursorIndex;
    }
    while (m_cursorNode != nullptr && m_cursorIndex > index)
    {
        m_cursorNode = m_cursorNode->prev;
        if (IsElement(m_cursorNode))
            --m_cursorIndex;
    }
    if (m_cursorNode == nullptr)
    {
        // The walk ran off the list, so the next call starts again from the first child.
        m_cursorIndex = -1;
        return 1;
    }
    child.Bind(m_cursorNode);
    return 0;
}

int vekXMLElement::GetFirstChild(vekXMLElement& child)
{
    return GetChild(1, child);
}

int vekXMLElement::GetNextSibling(vekXMLElement& sibling) const
{
    if (m_node == nullptr)
        return 2;
    xmlNodePtr next = m_node->next;
    while (next != nullptr && next->type != XML_ELEMENT_NODE)
        next = next->next;
    if (next == nullptr)
        return 2;
    // The node's links are read before this, so sibling may be this very wrapper, which then steps
    // along.
    sibling.Bind(next);
    return 0;
}

// For a root element this succeeds and binds the document node; asking that one for its parent
// gives 3.
int vekXMLElement::GetParent(vekXMLElement& parent) const
{
    if (m_node == nullptr || m_node->parent == nullptr)
        return 3;
    parent.Bind(m_node->parent);
    return 0;
}

int vekXMLElement::FindChild(const char* name, vekXMLElement& child, int occurrence)
{
    if (m_node == nullptr || name == nullptr || occurrence < 1)
        return 1;
    int matches = 0;
    vekXMLElement candidate;
    for (int index = 1; GetChild(index, candidate) == 0; ++index)
    {
        const xmlChar* candidateName = candidate.m_node->name;
        // Names are compared without regard to case. The counter rises only when the name matches,
        // so occurrence 2 means the second child of that name, not the second child.
        if (candidateName != nullptr && strcasecmp(C(candidateName), name) == 0 && ++matches == occurrence)
        {
            child.Assign(candidate);
            return 0;
        }
    }
    return 1;
}

// Descends one level per call through the first child that matches. It does not go back: "a/b"
// fails when the first a has no b, even if a later a has one.
int vekXMLElement::FindByPath(const char* path, vekXMLElement& found, char separator)
{
    if (m_node == nullptr || path == nullptr)
        return 1;
    const char* split = std::strchr(path, separator);
    if (split == nullptr || split[1] == 0 || separator == 0)
        return FindChild(path, found, 1);
    // For "a/b/c" the head is "a", one character long, and the recursion goes on with "b/c". A
    // leading separator gives an empty head and ends the search.
    const vekString head(path, static_cast<int>(split - path));
    if (head.IsEmpty())
        return 1;
    vekXMLElement next;
    if (FindChild(head, next, 1) != 0)
        return 1;
    return next.FindByPath(split + 1, found, separator);
}

bool vekXMLElement::HasChild(const char* name, int occurrence)
{
    vekXMLElement child;
    return FindChild(name, child, occurrence) == 0;
}

// A missing child and an empty one both give an empty text; HasChild tells them apart.
vekString vekXMLElement::GetChildText(const char* name, int occurrence)
{
    vekXMLElement child;
    if (FindChild(name, child, occurrence) != 0)
        return vekString();
    return child.GetText();
}

// Zero stands for a missing child and an unreadable number as well as for a real zero.
double vekXMLElement::GetChildDouble(const char* name, int occurrence)
{
    double value = 0.0;
    if (!GetChildText(name, occurrence).GetAsDouble(value))
        return 0.0;
    return value;
}

int vekXMLElement::GetChildInt(const char* name, int occurrence)
{
    int value = 0;
    if (!GetChildText(name, occurrence).GetAsInteger(value))
        return 0;
    return value;
}

// Each entry's first element child holds the key and its second the value; their tag names are not
// looked at. A missing value becomes an empty text. False means just that the list element was not
// found, so an empty list gives true.
bool vekXMLElement::GetParameterList(vekParameterList& list, const char* name, int occurrence)
{
    vekXMLElement listElement;
    if (FindChild(name, listElement, occurrence) != 0)
        return false;
    vekXMLElement entry;
    for (int index = 1; listElement.GetChild(index, entry) == 0; ++index)
    {
        vekXMLElement key;
        if (entry.GetChild(1, key) != 0)
            continue; // an entry without a name
        const vekString keyText = key.GetText();
        vekXMLElement value;
        const vekString valueText = entry.GetChild(2, value) == 0 ? value.GetText() : vekString();
        list.SetValue(keyText, valueText);
    }
    return true;
}

void vekXMLElement::Dump(vekString& out, bool format) const
{
    if (m_node == nullptr)
        return;
    xmlBufferPtr buffer = xmlBufferCreate();
    if (buffer == nullptr)
        return;
    xmlNodeDump(buffer, GetDocumentHandle(), m_node, 0, format ? 1 : 0);
    const int length = xmlBufferLength(buffer);
    // When nothing was written, out keeps its former text, unlike in GetXPath, which clears it
    // first.
    if (length > 0)
        out.Assign(C(xmlBufferContent(buffer)), length);
    xmlBufferFree(buffer);
}

void vekXMLElement::GetXPath(vekString& out) const
{
    out.Clear();
    if (m_node == nullptr)
        return;
    // The path names positions where siblings share a name, as in /a/b[2], so it can find the
    // matching node in a document of the same structure.
    xmlChar* path = xmlGetNodePath(m_node);
    if (path == nullptr)
        return;
    out = C(path);
    xmlFree(path);
}

void vekXMLElement::ResetCache()
{
    // -1 means not counted yet, as distinct from 0 for no element children.
    m_childCount = -1;
    m_cursorNode = nullptr;
    m_cursorIndex = -1;
    m_generation = s_treeGeneration;
}

void vekXMLElement::CheckCache()
{
    // A change to an unrelated tree also triggers this, which costs no more than a new count or
    // walk.
    if (m_generation != s_treeGeneration)
        ResetCache();
}

// Takes the new generation for this wrapper too, so its own cache survives the change; the caller
// must have checked that cache before and must adjust it to the edit.
void vekXMLElement::NoteChange()
{
    m_generation = ++s_treeGeneration;
}

bool vekXMLElement::CanAdopt(const _xmlNode* child) const
{
    // Adopting moves the node itself, so both must be in the same document; AppendCopy serves for
    // nodes of another.
    if (!IsElement(m_node) || !IsElement(child) || child->doc != m_node->doc)
        return false;
    if (child->parent != nullptr && child->parent->type != XML_ELEMENT_NODE)
        return false; // a document's root element stays where it is
    // Linking an element below itself or one of its own descendants would close the tree into a
    // loop.
    for (const xmlNode* ancestor = m_node; ancestor != nullptr; ancestor = ancestor->parent)
        if (ancestor == child)
            return false;
    return true;
}
