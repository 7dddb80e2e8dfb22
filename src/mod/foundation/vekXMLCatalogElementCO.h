#pragma once
// The catalogue elements a look-up found, owned, in the order added, in paged slots that
// never move (twelve to a page).

#include "vekPagedCO.h"

class vekXMLCatalog;
class vekXMLCatalogElement;
struct _xmlNode;

class vekXMLCatalogElementCO : public vekPagedCO
{
public:
    vekXMLCatalogElementCO();
    vekXMLCatalogElementCO(const vekXMLCatalogElementCO&) = delete;
    vekXMLCatalogElementCO& operator=(const vekXMLCatalogElementCO&) = delete;
    // Destroys every element.
    ~vekXMLCatalogElementCO() override;

    // Destroys every element, then empties the paged storage (pages are kept).
    void Reset() override;
    // Destroys the elements from n on; never raises the count.
    void Shrink(int n) override;

    // Appends an element of the catalogue on the node's path; the node may belong to
    // another document of the same structure. Nothing for a null node.
    void Add(vekXMLCatalog* catalogue, _xmlNode* node);
    // Appends a copy (path and catalogue).
    void Add(const vekXMLCatalogElement& element);
    // The element at the index; outside the collection a shared element that resolves to
    // nothing.
    vekXMLCatalogElement& GetAt(int index);

private:
    void DestroyFrom(int index);
};
