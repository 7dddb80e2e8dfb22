#pragma once
// A walk over a collection of one type CO (a vekContainer): vekIterator whose collection
// can only be a CO, and the item at the current position as the collection answers it.
// The typed iterators forward their own names to these.

#include "vekIterator.h"

template <class CO>
class vekTypedIT : public vekIterator
{
public:
    // A null collection gives no container.
    explicit vekTypedIT(CO* collection, int mode = PLAIN) : vekIterator(collection, mode) {}
    // A read-only walk.
    explicit vekTypedIT(const CO* collection) : vekIterator(collection) {}

    // As vekIterator's, for a CO only, so the typed accessors below never see another kind.
    void Attach(CO* collection, int mode = PLAIN) { vekIterator::Attach(collection, mode); }
    void AttachConst(const CO* collection, int mode = PLAIN) { vekIterator::AttachConst(collection, mode); }

protected:
    // The writable collection; null for a read-only walk.
    CO* GetCollection() const { return static_cast<CO*>(GetContainer()); }
    // The walked collection, writable or not; null without one.
    const CO* GetWalkedCollection() const { return static_cast<const CO*>(GetConstContainer()); }
    // For collections whose GetAt answers a pointer (null outside): what GetAt of the
    // walked collection answers at the position; null without a collection.
    auto ItemAtPosition() const
    {
        const CO* collection = GetWalkedCollection();
        return collection != nullptr ? collection->GetAt(GetPosition()) : nullptr;
    }
    // The same through the writable collection; null for a read-only walk.
    auto WritableItemAtPosition() const
    {
        CO* collection = GetCollection();
        return collection != nullptr ? collection->GetAt(GetPosition()) : nullptr;
    }
    // For collections whose GetAt answers a reference: the address of the item at the
    // position in the walked collection; null outside it or without a collection.
    auto AddressAtPosition() const
    {
        const CO* collection = GetWalkedCollection();
        return collection != nullptr && collection->IsValidIndex(GetPosition()) ? &collection->GetAt(GetPosition())
                                                                                : nullptr;
    }
    // The same through the writable collection; null for a read-only walk.
    auto WritableAddressAtPosition() const
    {
        CO* collection = GetCollection();
        return collection != nullptr && collection->IsValidIndex(GetPosition()) ? &collection->GetAt(GetPosition())
                                                                                : nullptr;
    }
};
