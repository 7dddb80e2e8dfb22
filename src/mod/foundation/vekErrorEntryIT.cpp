/*
 * Forwards to vekTypedIT, which does the walking; the constructor chosen decides whether
 * GetCurrent can hand out a writable row or answers null.
 */
#include "vekErrorEntryIT.h"

#include "vekErrorEntry.h"
#include "vekErrorEntryCO.h"

vekErrorEntryIT::vekErrorEntryIT(vekErrorEntryCO* entries, int mode)
    : vekTypedIT(entries, mode)
{
}

vekErrorEntryIT::vekErrorEntryIT(const vekErrorEntryCO* entries)
    : vekTypedIT(entries)
{
}

vekErrorEntry* vekErrorEntryIT::GetCurrent() const
{
    return WritableAddressAtPosition();
}

const vekErrorEntry* vekErrorEntryIT::GetCurrentConst() const
{
    return AddressAtPosition();
}
