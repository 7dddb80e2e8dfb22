#pragma once
// A walk over the pending entries; the current item is the entry.

#include "vekTypedIT.h"

class vekIPPRxTaggedEntry;
class vekIPPRxTaggedEntryCO;

class vekIPPRxTaggedEntryIT : public vekTypedIT<vekIPPRxTaggedEntryCO>
{
public:
    explicit vekIPPRxTaggedEntryIT(vekIPPRxTaggedEntryCO* entries);

    // The entry at the current position; null outside the collection.
    vekIPPRxTaggedEntry* Get() const;
};
