/*
 * Leaves all position handling to the typed base and only names the item.
 */
#include "vekIPPRxTaggedEntryIT.h"

#include "vekIPPRxTaggedEntryCO.h"

vekIPPRxTaggedEntryIT::vekIPPRxTaggedEntryIT(vekIPPRxTaggedEntryCO* entries)
    : vekTypedIT(entries)
{
}

vekIPPRxTaggedEntry* vekIPPRxTaggedEntryIT::Get() const
{
    return ItemAtPosition();
}
