#pragma once
// Walks the element children of an element in document order, skipping text, comments and
// other nodes. Starts before the first child.

#include "vekXMLElement.h"

class vekXMLChildElementIT
{
public:
    explicit vekXMLChildElementIT(const vekXMLElement& parent);
    virtual ~vekXMLChildElementIT();

    // Advances to the next element child; false at the end (and from then on).
    bool Next();
    // The current child; valid until the next Next.
    vekXMLElement& GetElement() { return m_element; }

private:
    _xmlNode* m_current = nullptr;
    vekXMLElement m_element;
    _xmlNode* m_firstChild = nullptr; // null once the walk is over
};
