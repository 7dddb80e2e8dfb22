/*
 * Follows libxml2 sibling links from the parent's first child, rebinding one wrapper to each
 * element it meets.
 */
#include "vekXMLChildElementIT.h"

#include <libxml/tree.h>

vekXMLChildElementIT::vekXMLChildElementIT(const vekXMLElement& parent)
    : m_element(parent.GetDocumentHandle())
{
    if (parent.GetNode() != nullptr)
        m_firstChild = parent.GetNode()->children;
}

vekXMLChildElementIT::~vekXMLChildElementIT() = default;

bool vekXMLChildElementIT::Next()
{
    if (m_firstChild == nullptr)
        return false;
    xmlNodePtr node = m_current == nullptr ? m_firstChild : m_current->next;
    while (node != nullptr && node->type != XML_ELEMENT_NODE)
        node = node->next;
    m_current = node;
    if (node == nullptr)
    {
        // A null m_current also means not yet started, so without this the following call would
        // restart the walk.
        m_firstChild = nullptr;
        return false;
    }
    m_element.Bind(node);
    return true;
}
