/*
 * Keeps the error holders in a paged store and looks them up by index or by I++ number. Holders
 * are copied, the errors behind them are not.
 */
#include "vekIppRxErrorPTRCO.h"

#include "vekIppRxError.h"
#include "vekIppRxErrorPTR.h"

static constexpr int ITEMS_PER_PAGE = 32;

vekIppRxErrorPTRCO::vekIppRxErrorPTRCO() : vekTypedPagedCO(ITEMS_PER_PAGE)
{
}

vekIppRxErrorPTRCO::vekIppRxErrorPTRCO(const vekIppRxErrorPTRCO& other)
    : vekClassBase(other), vekTypedPagedCO(ITEMS_PER_PAGE)
{
    // The store starts out empty and is filled through Add, so each copied holder takes its own
    // reference to the shared error.
    for (int i = 0; i < other.GetCount(); ++i)
        Add(*other.GetItemAt(i));
}

vekIppRxErrorPTRCO::~vekIppRxErrorPTRCO() = default;

int vekIppRxErrorPTRCO::GetCount() const
{
    return vekPagedCO::GetCount();
}

void vekIppRxErrorPTRCO::Add(const vekIppRxErrorPTR& error)
{
    AppendNew(error);
}

void vekIppRxErrorPTRCO::Add(vekIppRxError* error)
{
    AppendNew(error);
}

vekIppRxErrorPTR vekIppRxErrorPTRCO::GetAt(int index) const
{
    const vekIppRxErrorPTR* item = GetItemAt(index);
    return item ? *item : vekIppRxErrorPTR();
}

void vekIppRxErrorPTRCO::RemoveAt(int index)
{
    RemoveItemAt(index);
}

bool vekIppRxErrorPTRCO::ContainsErrorNumber(int32_t number) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        // A holder may be empty, so the error is tested before its number is read; empty holders
        // match no number, not even 0.
        const vekIppRxError* error = GetItemAt(i)->Get();
        if (error && error->GetIPPError() == number)
            return true;
    }
    return false;
}
