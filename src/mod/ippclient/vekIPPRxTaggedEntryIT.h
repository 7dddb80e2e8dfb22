#pragma once
// A walk over the pending entries; the current item is the entry.

#include "vekIterator.h"

class vekIPPRxTaggedEntry;
class vekIPPRxTaggedEntryCO;

class vekIPPRxTaggedEntryIT : public vekIterator
{
public:
    explicit vekIPPRxTaggedEntryIT(vekIPPRxTaggedEntryCO* entries);

    // The entry at the current position; null outside the collection.
    vekIPPRxTaggedEntry* Get() const;

private:
    vekIPPRxTaggedEntryCO* m_entries;
};
