#pragma once
// All part catalogues of the system, owned, searched in the order added. A catalogue is
// loaded on its first search; one that fails to load is not tried again, and only loaded,
// valid catalogues are searched (one without a schema file is never valid).

#include "vekClassBase.h"
#include "vekContainer.h"
#include "vekErrorHandler.h"

class vekString;
class vekXMLCatalogElement;
class vekXMLCatalogElementCO;
class vekXMLPartsCatalog;

class vekXMLCatalogCO : public vekContainer, public vekClassBase
{
public:
    vekXMLCatalogCO();
    vekXMLCatalogCO(const vekXMLCatalogCO&) = delete;
    vekXMLCatalogCO& operator=(const vekXMLCatalogCO&) = delete;
    // Deletes every catalogue.
    ~vekXMLCatalogCO() override;

    // Deletes every catalogue and releases the storage.
    void Reset() override;
    // Deletes the catalogues from n on.
    void Shrink(int n) override;
    // Twice the room (16 at first); new places are empty.
    void Expand() override;
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Takes ownership; a null catalogue is not added.
    void Add(vekXMLPartsCatalog* catalogue);
    // Null for an index outside the collection.
    vekXMLPartsCatalog* GetAt(int index) const;
    // The first catalogue whose file name equals the name ignoring case; null when none.
    vekXMLPartsCatalog* FindByFileName(const char* fileName) const;
    // The first usable catalogue that finds the part by identifier.
    bool FindById(const char* id, vekXMLCatalogElement& out);
    bool HasPart(const char* id);
    // The "PartNumber" text of the first part found by identifier; "Unspecified" when no
    // catalogue finds the part or its number is empty.
    vekString GetPartNumber(const char* id);
    // Over every usable catalogue: with an empty value the expression's nodes, otherwise
    // the parents of the nodes whose text equals the value. True when any catalogue found
    // something.
    bool Query(const char* xpath, const char* value, vekXMLCatalogElementCO& out);

private:
    vekXMLPartsCatalog** m_catalogues = nullptr;
    vekErrorHandler m_errorHandler;

    // Loads the catalogue when it was never tried; true when it is loaded and valid.
    static bool IsUsable(vekXMLPartsCatalog& catalogue);
};
