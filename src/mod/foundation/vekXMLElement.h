#pragma once
// A small value object wrapping one element node of an XML document: children, attributes,
// text, names, copies, dumps and node paths, and typed readers of values stored as child
// elements. The wrapper never owns its node: nodes belong to their document. Copies refer
// to the same node. A wrapper counts its element children once and keeps a cursor on the
// last child reached, so walking children in order costs one step each.
// Lookups answer 0 on success; 1 child not found, 2 no next sibling, 3 no parent,
// 4 no attribute. Operations on a wrapper without node do nothing.

#include <cstdint>

class vekCoordinate;
class vekParameterList;
class vekString;
class vekStringArray;
class vekVector;
class vekXMLCatalogElement;
class vekXMLDoc;
struct _xmlDoc;
struct _xmlNode;

class vekXMLElement
{
public:
    // No node, no document.
    vekXMLElement();
    // Bound to the document, no node.
    explicit vekXMLElement(vekXMLDoc& document);
    explicit vekXMLElement(_xmlDoc* document);
    // A new element of that name in the document, not attached anywhere; no node when the
    // name is not a valid XML name (blanks around it are allowed).
    vekXMLElement(const char* name, vekXMLDoc& document);
    vekXMLElement(const char* name, _xmlDoc* document);
    // As the named form, with a text child when the text is not blank.
    vekXMLElement(const char* name, const char* text, vekXMLDoc& document);
    // As the text form, the text being the length (millimetres) in the current length unit
    // with that many decimals. Defined by the geometry module, which owns the units.
    vekXMLElement(const char* name, double lengthMM, int decimals, vekXMLDoc& document);
    vekXMLElement(const vekXMLElement& other);
    vekXMLElement& operator=(const vekXMLElement& other);
    virtual ~vekXMLElement();

    _xmlNode* GetNode() const { return m_node; }
    // The document of the node (or the one given at construction when there is no node).
    _xmlDoc* GetDocumentHandle() const;
    // Binds to the node and its document (none for a null node); forgets counts and cursor.
    void Bind(_xmlNode* node);
    // Copies node, document, child count and cursor.
    void Assign(const vekXMLElement& other);

    // The tag name; empty without node.
    vekString GetName() const;
    // Refused for a name that is not a valid XML name.
    void SetName(const char* name);
    // False for an empty text; else whether libxml2 accepts it as a name.
    static bool IsValidName(const char* name);
    // The text of the element and all its descendants joined; empty without node.
    vekString GetText() const;
    // Replaces the children by the text, only when the element has no child or its first
    // child is a text; otherwise nothing. The text is taken literally ("<" and "&" too).
    void SetText(const char* text);
    // The namespace URI of the element; empty without one.
    vekString GetNamespace() const;

    // Sets the attribute, creating it when absent; the value is taken literally. Refused for
    // a name that is not a valid XML name.
    void SetAttribute(const char* name, const char* value);
    void SetAttribute(const char* name, int value);
    // 0 and the value when present; 4 and an empty value when absent; 4 and the value
    // untouched without node.
    int GetAttribute(const char* name, vekString& value) const;
    // Appends the names of all attributes in document order (the array is not cleared).
    void GetAttributeNames(vekStringArray& names) const;
    void RemoveAttribute(const char* name);

    // Appends the other's element as the last child (moving it when it is attached
    // elsewhere). Refused for a node that is not an element and for this element or one
    // of its ancestors.
    void AddChild(const vekXMLElement& child);
    // The same; added is bound to the node that was appended.
    void AddChild(const vekXMLElement& child, vekXMLElement& added);
    // Inserts before the element child at the position (from 1); a position beyond the
    // child count appends; a position below 1 inserts nothing.
    void InsertChild(const vekXMLElement& child, int position);
    // Appends a deep copy of the other's node made in this element's document.
    void AppendCopy(const vekXMLElement& other);
    // Binds this wrapper to a deep copy of the other's node made in this wrapper's
    // document; the copy is not attached. Nothing when the other has no node.
    void CopyFrom(const vekXMLElement& other);
    // As CopyFrom with the node the catalogue element selects: 0, or 5 when it selects none.
    int CopyFromCatalogElement(const vekXMLCatalogElement& element);
    // Unlinks and frees the node; node and document become null. The document's root
    // element is not deleted (its document keeps a wrapper on it).
    void Delete();

    // Number of element children, counted once and then kept up to date.
    int GetChildCount();
    // The element child at the index (from 1): 0, or 1 when there is none.
    int GetChild(int index, vekXMLElement& child);
    int GetFirstChild(vekXMLElement& child);
    // The next following sibling that is an element: 0, or 2 with child untouched.
    int GetNextSibling(vekXMLElement& sibling) const;
    // The parent node of whatever kind: 0, or 3 when there is none.
    int GetParent(vekXMLElement& parent) const;
    // The occurrence-th (from 1) element child of that name, case ignored: 0, or 1.
    int FindChild(const char* name, vekXMLElement& child, int occurrence = 1);
    // Follows a path of child names split by the separator ("parent.child.data"): 0, or 1.
    int FindByPath(const char* path, vekXMLElement& found, char separator);
    bool HasChild(const char* name, int occurrence = 1);
    // Text of the found child; empty when absent.
    vekString GetChildText(const char* name, int occurrence = 1);
    // The child's text as a number; 0 when absent, blank or not a number.
    double GetChildDouble(const char* name, int occurrence = 1);
    int GetChildInt(const char* name, int occurrence = 1);
    // X, Y and Z of the first children of those names as GetChildDouble reads them. Defined,
    // with GetVector, by the geometry module.
    vekCoordinate GetCoordinate();
    // I, J and K of the first children of those names; not normalised.
    vekVector GetVector();
    // Fills the list from the named child: each of its element children is one parameter,
    // name in its first element child, value in its second. False when the child is absent.
    bool GetParameterList(vekParameterList& list, const char* name, int occurrence = 1);

    // The node as XML text (formatted when format is set); out is unchanged when there is
    // nothing to write.
    void Dump(vekString& out, bool format) const;
    // The node path libxml2 gives ("/Root/Child"); empty when it gives none.
    void GetXPath(vekString& out) const;

private:
    _xmlNode* m_node = nullptr;
    _xmlDoc* m_document = nullptr;
    int32_t m_childCount = -1;       // -1: not counted
    _xmlNode* m_cursorNode = nullptr; // last child reached by GetChild
    int32_t m_cursorIndex = -1;
    // The tree generation the count and cursor were taken at: any change of a tree through
    // another wrapper makes them stale, so they are dropped rather than followed.
    uint64_t m_generation = 0;

    // Forgets count and cursor.
    void ResetCache();
    // Drops count and cursor when some tree changed since they were taken.
    void CheckCache();
    // Notes a change of a tree made through this wrapper; its own count and cursor stay.
    void NoteChange();
    // Whether the node may become a child of this element.
    bool CanAdopt(const _xmlNode* child) const;
};
