#pragma once
// Walks one or several I++ property collections as one sequence. It owns nothing: the
// collections must outlive it.

#include "vekIterator.h"

#include <cstddef>
#include <vector>

class vekIPPPropBase;
class vekIPPPropCO;

class vekIPPPropIT : public vekIterator
{
public:
    // No collection: yields nothing.
    vekIPPPropIT();
    explicit vekIPPPropIT(vekIPPPropCO* collection);

    // Back to the first collection, before its first property; answers 0.
    int Reset() override;
    // The next property; past the end of a collection the next one that holds properties;
    // false when none is left.
    bool Next() override;

    // Walks the collection after the present ones (null is ignored).
    void AddCollection(vekIPPPropCO* collection);
    // The property at the current place; null before the first Next and after the last.
    vekIPPPropBase* GetProperty() const;
    // The first property of that name in the collections, in order; null when none.
    vekIPPPropBase* FindInAll(const char* name) const;

private:
    std::vector<vekIPPPropCO*> m_collections;
    std::size_t m_current = 0;
};
