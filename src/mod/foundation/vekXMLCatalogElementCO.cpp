#include "vekXMLCatalogElementCO.h"

#include "vekStorageUtils.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLElement.h"

#include <new>

static constexpr int ITEMS_PER_PAGE = 12;

vekXMLCatalogElementCO::vekXMLCatalogElementCO()
    : vekPagedCO(static_cast<int>(sizeof(vekXMLCatalogElement)), ITEMS_PER_PAGE)
{
}

vekXMLCatalogElementCO::~vekXMLCatalogElementCO()
{
    DestroyFrom(0);
}

void vekXMLCatalogElementCO::Reset()
{
    DestroyFrom(0);
    vekPagedCO::Reset();
}

void vekXMLCatalogElementCO::Shrink(int n)
{
    if (n < 0)
        n = 0;
    if (n >= GetCount())
        return;
    DestroyFrom(n);
    vekPagedCO::Shrink(n);
}

void vekXMLCatalogElementCO::Add(vekXMLCatalog* catalogue, _xmlNode* node)
{
    if (node == nullptr)
        return;
    vekXMLElement wrapper;
    wrapper.Bind(node);
    vekString path;
    wrapper.GetXPath(path);
    new (AppendItem()) vekXMLCatalogElement(catalogue, path);
}

void vekXMLCatalogElementCO::Add(const vekXMLCatalogElement& element)
{
    new (AppendItem()) vekXMLCatalogElement(element);
}

vekXMLCatalogElement& vekXMLCatalogElementCO::GetAt(int index)
{
    unsigned char* slot = index >= 0 && index < GetCount() ? vekPagedCO::GetItem(index) : nullptr;
    if (slot != nullptr)
        return *reinterpret_cast<vekXMLCatalogElement*>(slot);
    return ClearedScratchItem<vekXMLCatalogElement>();
}

void vekXMLCatalogElementCO::DestroyFrom(int index)
{
    for (int i = GetCount() - 1; i >= index; --i)
        reinterpret_cast<vekXMLCatalogElement*>(vekPagedCO::GetItem(i))->~vekXMLCatalogElement();
}
