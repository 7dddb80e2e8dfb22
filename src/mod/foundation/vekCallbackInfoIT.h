#pragma once
// Walk over a copy of a vekCallbackInfoCO taken when the iterator is made. With mode
// bit TAKE_ALL the collection is emptied at that moment, so the iterator takes every
// pending record while records added later stay in the collection.

#include "vekCallbackInfoCO.h"
#include "vekIterator.h"

class vekCallbackInfo;

class vekCallbackInfoIT : public vekIterator
{
public:
    static constexpr int TAKE_ALL = 0x08;

    vekCallbackInfoIT(vekCallbackInfoCO* records, int mode = PLAIN);
    ~vekCallbackInfoIT() override;

    // Back before the first record of the copy; answers the copy's count.
    int Reset() override;
    // One record on in the copy; false once past its last record.
    bool Next() override;

    // The copy's record at the forward index; an empty scratch record outside the copy.
    vekCallbackInfo& GetCurrent();
    const vekCallbackInfo& GetCurrent() const;
    // True when 0 <= index < the copy's count.
    bool IsValidIndex(int index) const;

private:
    vekCallbackInfoCO m_snapshot;
};
