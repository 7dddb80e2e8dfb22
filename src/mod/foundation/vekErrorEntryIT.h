#pragma once
// Walk over the rows of a vekErrorEntryCO.

#include "vekTypedIT.h"

class vekErrorEntry;
class vekErrorEntryCO;

class vekErrorEntryIT : public vekTypedIT<vekErrorEntryCO>
{
public:
    explicit vekErrorEntryIT(vekErrorEntryCO* entries, int mode = PLAIN);
    // A read-only walk.
    explicit vekErrorEntryIT(const vekErrorEntryCO* entries);

    // The row at the current position; null outside the list or for a read-only walk.
    vekErrorEntry* GetCurrent() const;
    // The row at the current position; null outside the list.
    const vekErrorEntry* GetCurrentConst() const;
};
