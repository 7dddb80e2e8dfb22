#pragma once
// The catalogue elements a look-up found, owned, in the order added, in paged slots that
// never move (twelve to a page).

#include "vekTypedPagedCO.h"
#include "vekXMLCatalogElement.h"

class vekXMLCatalog;
struct _xmlNode;

class vekXMLCatalogElementCO : public vekTypedPagedCO<vekXMLCatalogElement>
{
public:
    vekXMLCatalogElementCO();
    vekXMLCatalogElementCO(const vekXMLCatalogElementCO&) = delete;
    vekXMLCatalogElementCO& operator=(const vekXMLCatalogElementCO&) = delete;
    ~vekXMLCatalogElementCO() override;

    // Appends an element of the catalogue on the node's path; the node may belong to
    // another document of the same structure. Nothing for a null node.
    void Add(vekXMLCatalog* catalogue, _xmlNode* node);
    // Appends a copy (path and catalogue).
    void Add(const vekXMLCatalogElement& element);
    // The element at the index; outside the collection a shared element that resolves to
    // nothing.
    vekXMLCatalogElement& GetAt(int index);
};
