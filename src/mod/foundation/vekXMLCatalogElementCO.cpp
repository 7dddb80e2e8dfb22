/*
 * Stores nodes as XPath strings paired with a catalogue, handing on nothing else of the node
 * itself.
 */
#include "vekXMLCatalogElementCO.h"

#include "vekStorageUtils.h"
#include "vekXMLElement.h"

static constexpr int ITEMS_PER_PAGE = 12;

vekXMLCatalogElementCO::vekXMLCatalogElementCO()
    : vekTypedPagedCO(ITEMS_PER_PAGE)
{
}

vekXMLCatalogElementCO::~vekXMLCatalogElementCO() = default;

void vekXMLCatalogElementCO::Add(vekXMLCatalog* catalogue, _xmlNode* node)
{
    if (node == nullptr)
        return;
    // The wrapper borrows the node: its defaulted destructor frees nothing, so the caller's tree
    // is left as it was.
    vekXMLElement wrapper;
    wrapper.Bind(node);
    vekString path;
    wrapper.GetXPath(path);
    AppendNew(catalogue, path);
}

void vekXMLCatalogElementCO::Add(const vekXMLCatalogElement& element)
{
    AppendCopy(element);
}

vekXMLCatalogElement& vekXMLCatalogElementCO::GetAt(int index)
{
    vekXMLCatalogElement* element = GetItemAt(index);
    return element != nullptr ? *element : ClearedScratchItem<vekXMLCatalogElement>();
}
