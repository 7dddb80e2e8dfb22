#pragma once
// A collection of search terms held by copy, in the order added.

#include "vekContainer.h"
#include "vekXMLSearchTerm.h"

class vekXMLSearchTermCO : public vekContainer
{
public:
    vekXMLSearchTermCO();
    vekXMLSearchTermCO(const vekXMLSearchTermCO&) = delete;
    vekXMLSearchTermCO& operator=(const vekXMLSearchTermCO&) = delete;
    ~vekXMLSearchTermCO() override;

    // Capacity four times larger (32 at first); the terms keep their order.
    void Expand() override;
    // Drops the terms from index n on.
    void Shrink(int n) override;
    // Count 0; the storage stays.
    void Reset() override;

    // Copies the term into the next place, growing when full; the term may be one of the
    // collection's own.
    void Add(const vekXMLSearchTerm& term);
    // The term at the index (a change through it changes the collection's copy); beyond the
    // storage a shared default term.
    vekXMLSearchTerm& GetAt(int index);

private:
    vekXMLSearchTerm* m_items = nullptr;
};
