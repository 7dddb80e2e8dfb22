/*
 * Resolves a stored path to a node afresh for each operation, then reads or edits that node
 * through a short-lived wrapper. FindNode is the common gate, and FindChildNode goes one named
 * child further down. Navigation turns the node it reached back into a path with TakeNode, so no
 * node pointer outlives a call. Edits also mark the catalogue as modified. The catalogue is only
 * pointed to and must outlive the elements that refer to it.
 */
#include "vekXMLCatalogElement.h"

#include "vekColor.h"
#include "vekXMLCatalog.h"
#include "vekXMLCatalogElementCO.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"

vekXMLCatalogElement::vekXMLCatalogElement() = default;

vekXMLCatalogElement::vekXMLCatalogElement(vekXMLCatalog* catalogue)
    : m_catalogue(catalogue)
{
}

vekXMLCatalogElement::vekXMLCatalogElement(vekXMLCatalog* catalogue, const char* path)
    : m_path(path), m_catalogue(catalogue)
{
}

vekXMLCatalogElement::vekXMLCatalogElement(const vekXMLCatalogElement& other) = default;

vekXMLCatalogElement& vekXMLCatalogElement::operator=(const vekXMLCatalogElement& other) = default;

vekXMLCatalogElement::~vekXMLCatalogElement() = default;

void vekXMLCatalogElement::Set(vekXMLCatalog* catalogue, const char* path)
{
    m_catalogue = catalogue;
    m_path = path;
}

void vekXMLCatalogElement::Assign(const vekXMLCatalogElement& other)
{
    *this = other;
}

// Unlike Set, which accepts a blank path and so can make the element resolve to nothing.
void vekXMLCatalogElement::SetPath(const char* path)
{
    const vekString text(path);
    if (!text.IsBlank())
        m_path = text;
}

bool vekXMLCatalogElement::IsSet() const
{
    return m_catalogue != nullptr && !m_path.IsEmpty();
}

bool vekXMLCatalogElement::FindNode(vekXMLElement& out) const
{
    if (m_catalogue == nullptr || m_path.IsBlank())
        return false;
    return m_catalogue->FindNode(m_path, out);
}

vekString vekXMLCatalogElement::GetName() const
{
    vekXMLElement node;
    return FindNode(node) ? node.GetName() : vekString();
}

vekString vekXMLCatalogElement::GetText() const
{
    vekXMLElement node;
    return FindNode(node) ? node.GetText() : vekString();
}

vekString vekXMLCatalogElement::GetAttribute(const char* name) const
{
    vekString value;
    vekXMLElement node;
    if (FindNode(node))
        node.GetAttribute(name, value);
    return value;
}

vekString vekXMLCatalogElement::Dump() const
{
    vekString text;
    vekXMLElement node;
    if (FindNode(node))
        node.Dump(text, true);
    return text;
}

bool vekXMLCatalogElement::FindChild(const char* name, vekXMLCatalogElement& out, int occurrence) const
{
    vekXMLElement node;
    vekXMLElement child;
    // The wrapper's navigation calls return 0 for success, the reverse of the bool results here.
    // On failure out keeps its old path and catalogue.
    if (!FindNode(node) || node.FindChild(name, child, occurrence) != 0)
        return false;
    TakeNode(child, out);
    return true;
}

bool vekXMLCatalogElement::GetChild(int index, vekXMLCatalogElement& out) const
{
    vekXMLElement node;
    vekXMLElement child;
    if (!FindNode(node) || node.GetChild(index, child) != 0)
        return false;
    TakeNode(child, out);
    return true;
}

bool vekXMLCatalogElement::GetParent(vekXMLCatalogElement& out) const
{
    vekXMLElement node;
    vekXMLElement parent;
    if (!FindNode(node) || node.GetParent(parent) != 0)
        return false;
    TakeNode(parent, out);
    return true;
}

bool vekXMLCatalogElement::HasChild(const char* name) const
{
    vekXMLElement child;
    return FindChildNode(name, child);
}

bool vekXMLCatalogElement::HasChildren() const
{
    vekXMLElement node;
    return FindNode(node) && node.GetChildCount() > 0;
}

bool vekXMLCatalogElement::GetChildren(vekXMLCatalogElementCO& out) const
{
    if (m_catalogue == nullptr || m_path.IsBlank())
        return false;
    return m_catalogue->Query(m_path + "/*", out);
}

vekString vekXMLCatalogElement::GetChildText(const char* name) const
{
    vekXMLElement node;
    return FindNode(node) ? node.GetChildText(name) : vekString();
}

bool vekXMLCatalogElement::GetChildBool(const char* name) const
{
    vekXMLElement child;
    // Preset so that an absent child answers false.
    bool value = false;
    if (FindChildNode(name, child))
        child.GetText().GetAsBool(value);
    return value;
}

int vekXMLCatalogElement::GetChildInt(const char* name) const
{
    vekXMLElement node;
    return FindNode(node) ? node.GetChildInt(name) : 0;
}

double vekXMLCatalogElement::GetChildDouble(const char* name) const
{
    vekXMLElement node;
    return FindNode(node) ? node.GetChildDouble(name) : 0.0;
}

// Red 255, Green 128 and Blue 0 give 255 + 256 * 128 = 33023. Black is also 0, so the result alone
// cannot tell black from an absent child; HasChild can.
int vekXMLCatalogElement::GetChildColour(const char* name) const
{
    vekXMLElement colour;
    if (!FindChildNode(name, colour))
        return 0;
    vekColor value;
    value.SetRGBA(colour.GetChildInt("Red"), colour.GetChildInt("Green"), colour.GetChildInt("Blue"), 255);
    return static_cast<int>(value.GetColorRef());
}

bool vekXMLCatalogElement::GetParameterList(vekParameterList& list, const char* name, int occurrence) const
{
    vekXMLElement node;
    return FindNode(node) && node.GetParameterList(list, name, occurrence);
}

bool vekXMLCatalogElement::GetDockingType(vekString& out) const
{
    vekXMLElement docking;
    if (!FindChildNode("Docking", docking))
        return false;
    // A "Docking" without a "Type" still succeeds, with an empty text.
    out = docking.GetChildText("Type");
    return true;
}

int vekXMLCatalogElement::GetLowerConnectorCount() const
{
    vekXMLElement connectors;
    // An empty "LowerConnectors" gives 0, which callers can tell from the -1 for none at all.
    return FindChildNode("LowerConnectors", connectors) ? connectors.GetChildCount() : -1;
}

bool vekXMLCatalogElement::GetLowerConnectorName(int index, vekString& out) const
{
    vekXMLElement connectors;
    vekXMLElement connector;
    vekXMLElement name;
    // Callers count connectors from 0 but GetChild counts from 1, so index 0 asks for child 1. The
    // tests must keep this order, since each one binds the wrapper that the next one reads.
    if (!FindChildNode("LowerConnectors", connectors) || connectors.GetChild(index + 1, connector) != 0 ||
        connector.FindChild("Connector", name) != 0)
        return false;
    out = name.GetText();
    return true;
}

bool vekXMLCatalogElement::FindElement(vekXMLCatalogElement& out, int occurrence) const
{
    return FindChild("Element", out, occurrence);
}

bool vekXMLCatalogElement::AddCopyOf(const vekXMLCatalogElement& other)
{
    // The source is first copied into a scratch document, before this node is touched, so other
    // may even be this element: the copy is complete before the tree grows. The document is
    // declared ahead of the wrapper bound to it and is therefore destroyed after it.
    vekXMLDoc temporary("TmpDoc");
    vekXMLElement copy(temporary);
    if (copy.CopyFromCatalogElement(other) != 0)
        return false;
    temporary.GetRootElement()->AddChild(copy);
    vekXMLElement node;
    if (!FindNode(node) || copy.GetNode() == nullptr)
        return false;
    // Success is judged by the count of children growing, so the catalogue is marked modified only
    // when a child really arrived.
    const int before = node.GetChildCount();
    node.AppendCopy(copy);
    if (node.GetChildCount() == before)
        return false;
    m_catalogue->SetModified();
    return true;
}

bool vekXMLCatalogElement::Delete()
{
    vekXMLElement node;
    if (!FindNode(node))
        return false;
    node.Delete();
    // A node still bound after the call means the deletion was refused, as for the root element;
    // this element then keeps its path and catalogue.
    if (node.GetNode() != nullptr)
        return false;
    // Must come before the catalogue pointer is cleared. Other elements with positions in their
    // paths are not adjusted: once "Part[2]" is gone, one holding "Part[3]" names the former
    // fourth Part.
    m_catalogue->SetModified();
    m_catalogue = nullptr;
    m_path.Clear();
    return true;
}

void vekXMLCatalogElement::TakeNode(const vekXMLElement& node, vekXMLCatalogElement& out) const
{
    // The path is built in a local before out is written, so out may be this element itself, which
    // lets a caller walk the tree with one object.
    vekString path;
    node.GetXPath(path);
    out.Set(m_catalogue, path);
}

bool vekXMLCatalogElement::FindChildNode(const char* name, vekXMLElement& child) const
{
    vekXMLElement node;
    return FindNode(node) && node.FindChild(name, child) == 0;
}
