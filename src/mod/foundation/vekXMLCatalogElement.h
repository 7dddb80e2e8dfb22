#pragma once
// A lasting reference to one node of a catalogue: the catalogue (not owned) and an XPath
// text that selects the node, normally the node path the XML library gives
// ("/PartsBox/Body/Part[3]"). It holds no node: every operation looks the node up again,
// so the element stays usable while the document changes (a path with positions then
// names whatever node holds that position). Without a catalogue or with a blank path it
// resolves to nothing, and then every reader answers false, -1, 0 or an empty text.
// Elements handed out by look-ups take this element's catalogue and the found node's path.

#include "vekString.h"

class vekCoordinate;
class vekCoordinateSystem;
class vekParameterList;
class vekVector;
class vekXMLCatalog;
class vekXMLCatalogElementCO;
class vekXMLElement;

class vekXMLCatalogElement
{
public:
    vekXMLCatalogElement();
    explicit vekXMLCatalogElement(vekXMLCatalog* catalogue);
    vekXMLCatalogElement(vekXMLCatalog* catalogue, const char* path);
    vekXMLCatalogElement(const vekXMLCatalogElement& other);
    vekXMLCatalogElement& operator=(const vekXMLCatalogElement& other);
    ~vekXMLCatalogElement();

    void Set(vekXMLCatalog* catalogue, const char* path);
    // Copies path and catalogue.
    void Assign(const vekXMLCatalogElement& other);
    // Takes the text as the new path unless it is blank (then the old path stays).
    void SetPath(const char* path);
    // A catalogue and a path that is not empty; the node is not looked up.
    bool IsSet() const;
    const vekString& GetPath() const { return m_path; }
    vekXMLCatalog* GetCatalogue() const { return m_catalogue; }
    void SetCatalogue(vekXMLCatalog* catalogue) { m_catalogue = catalogue; }

    // Binds out to the node the path selects; false when it selects none.
    bool FindNode(vekXMLElement& out) const;
    vekString GetName() const;
    // The text of the node and all its descendants.
    vekString GetText() const;
    // Empty when the attribute is absent.
    vekString GetAttribute(const char* name) const;
    // The node with its descendants as indented XML.
    vekString Dump() const;

    // The occurrence-th (from 1) element child of that name, case ignored.
    bool FindChild(const char* name, vekXMLCatalogElement& out, int occurrence = 1) const;
    // The element child at the index (from 1).
    bool GetChild(int index, vekXMLCatalogElement& out) const;
    // The parent node; out's path and catalogue are replaced.
    bool GetParent(vekXMLCatalogElement& out) const;
    bool HasChild(const char* name) const;
    // The node has element children.
    bool HasChildren() const;
    // Appends every element child to the collection.
    bool GetChildren(vekXMLCatalogElementCO& out) const;
    // Text of the first child of that name; empty when absent.
    vekString GetChildText(const char* name) const;
    // vekString::GetAsBool of that text; false when absent.
    bool GetChildBool(const char* name) const;
    // 0 when absent, blank or not an integer.
    int GetChildInt(const char* name) const;
    // 0 when absent or not a number.
    double GetChildDouble(const char* name) const;
    // The named child's "X", "Y" and "Z"; (0, 0, 0) unless all three read as numbers.
    vekCoordinate GetChildCoordinate(const char* name) const;
    // The named child's "I", "J" and "K", not normalised; (0, 0, 1) unless all three read
    // as numbers.
    vekVector GetChildVector(const char* name) const;
    // The named child's "Red", "Green" and "Blue" as the 24-bit value red + 256 * green +
    // 65536 * blue; 0 when the named child is absent.
    int GetChildColour(const char* name) const;
    // Fills the list from the named child (see vekXMLElement::GetParameterList).
    bool GetParameterList(vekParameterList& list, const char* name, int occurrence = 1) const;
    // The text of "Type" under "Docking"; false when there is no "Docking".
    bool GetDockingType(vekString& out) const;
    // The number of element children of "LowerConnectors"; -1 without "LowerConnectors".
    int GetLowerConnectorCount() const;
    // The text of "Connector" of the connector at the index (from 0); false when that
    // connector or its "Connector" is absent.
    bool GetLowerConnectorName(int index, vekString& out) const;
    // The connector at the index (from 0) as a system: origin "Position", X axis "X",
    // Z axis "Z", Y = Z x X normalised. False, the system untouched, without that connector.
    bool GetLowerConnectorSystem(int index, vekCoordinateSystem& system) const;
    // The occurrence-th child named "Element".
    bool FindElement(vekXMLCatalogElement& out, int occurrence = 1) const;
    // Appends a deep copy of the other element's node as the last child of this node and
    // marks the catalogue modified; false when either node is not found.
    bool AddCopyOf(const vekXMLCatalogElement& other);
    // Unlinks and frees the node, marks the catalogue modified and clears this element (no
    // catalogue, empty path); false, nothing changed, when the node is not found or is the
    // document's root element.
    bool Delete();

private:
    vekString m_path;
    vekXMLCatalog* m_catalogue = nullptr;

    // out takes this catalogue and the node path of the node.
    void TakeNode(const vekXMLElement& node, vekXMLCatalogElement& out) const;
    // The named child of the node, found as FindChild finds it.
    bool FindChildNode(const char* name, vekXMLElement& child) const;
};
