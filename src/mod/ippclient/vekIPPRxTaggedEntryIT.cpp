#include "vekIPPRxTaggedEntryIT.h"

#include "vekIPPRxTaggedEntryCO.h"

vekIPPRxTaggedEntryIT::vekIPPRxTaggedEntryIT(vekIPPRxTaggedEntryCO* entries)
    : vekIterator(entries)
    , m_entries(entries)
{
}

vekIPPRxTaggedEntry* vekIPPRxTaggedEntryIT::Get() const
{
    return m_entries != nullptr ? m_entries->GetAt(GetPosition()) : nullptr;
}
