#include "vekErrorEntryIT.h"

#include "vekErrorEntry.h"
#include "vekErrorEntryCO.h"

vekErrorEntryIT::vekErrorEntryIT(vekErrorEntryCO* entries, int mode)
    : vekIterator(entries, mode)
{
}

vekErrorEntryIT::vekErrorEntryIT(const vekErrorEntryCO* entries)
    : vekIterator(entries)
{
}

vekErrorEntry* vekErrorEntryIT::GetCurrent() const
{
    auto* entries = static_cast<vekErrorEntryCO*>(GetContainer());
    if (!entries || !entries->IsValidIndex(GetPosition()))
        return nullptr;
    return &entries->GetAt(GetPosition());
}

const vekErrorEntry* vekErrorEntryIT::GetCurrentConst() const
{
    const auto* entries = static_cast<const vekErrorEntryCO*>(GetConstContainer());
    if (!entries || !entries->IsValidIndex(GetPosition()))
        return nullptr;
    return &entries->GetAt(GetPosition());
}
