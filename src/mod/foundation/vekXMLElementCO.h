#pragma once
// A collection of element wrappers held by value, all of one document; filled with the
// nodes an XPath query returns. A slot beyond the count holds a wrapper without node.

#include "vekContainer.h"
#include "vekXMLElement.h"

class vekXMLDoc;

class vekXMLElementCO : public vekContainer
{
public:
    explicit vekXMLElementCO(vekXMLDoc& document);
    vekXMLElementCO(const vekXMLElementCO&) = delete;
    vekXMLElementCO& operator=(const vekXMLElementCO&) = delete;
    ~vekXMLElementCO() override;

    // Capacity four times larger (32 at first); the wrappers keep their nodes.
    void Expand() override;
    // Drops the wrappers from index n on (they forget their nodes).
    void Shrink(int n) override;
    // Count 0; the storage stays.
    void Reset() override;

    // Binds the next wrapper to the node, growing when full.
    void Add(_xmlNode* node);
    // The wrapper at the index; beyond the storage a shared wrapper without node.
    vekXMLElement& GetAt(int index);
    vekXMLDoc& GetDocument() const { return m_document; }

private:
    vekXMLElement* m_items = nullptr;
    vekXMLDoc& m_document;
};
