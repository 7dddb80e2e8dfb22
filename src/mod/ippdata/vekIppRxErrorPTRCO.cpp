#include "vekIppRxErrorPTRCO.h"

#include "vekIppRxError.h"
#include "vekIppRxErrorPTR.h"

#include <new>

static constexpr int ITEMS_PER_PAGE = 32;

vekIppRxErrorPTRCO::vekIppRxErrorPTRCO() : vekPagedCO(static_cast<int>(sizeof(vekIppRxErrorPTR)), ITEMS_PER_PAGE)
{
}

vekIppRxErrorPTRCO::vekIppRxErrorPTRCO(const vekIppRxErrorPTRCO& other)
    : vekClassBase(other), vekPagedCO(static_cast<int>(sizeof(vekIppRxErrorPTR)), ITEMS_PER_PAGE)
{
    for (int i = 0; i < other.GetCount(); ++i)
        Add(*other.ItemAt(i));
}

vekIppRxErrorPTRCO::~vekIppRxErrorPTRCO()
{
    Shrink(0);
}

int vekIppRxErrorPTRCO::GetCount() const
{
    return vekPagedCO::GetCount();
}

void vekIppRxErrorPTRCO::Shrink(int n)
{
    if (n < 0)
        n = 0;
    const int count = GetCount();
    if (n >= count)
        return;
    for (int i = count - 1; i >= n; --i)
        ItemAt(i)->~vekIppRxErrorPTR();
    vekPagedCO::Shrink(n);
}

void vekIppRxErrorPTRCO::Reset()
{
    Shrink(0);
    vekPagedCO::Reset();
}

void vekIppRxErrorPTRCO::Add(const vekIppRxErrorPTR& error)
{
    new (AppendItem()) vekIppRxErrorPTR(error);
}

void vekIppRxErrorPTRCO::Add(vekIppRxError* error)
{
    new (AppendItem()) vekIppRxErrorPTR(error);
}

vekIppRxErrorPTR vekIppRxErrorPTRCO::GetAt(int index) const
{
    const vekIppRxErrorPTR* item = ItemAt(index);
    return item ? *item : vekIppRxErrorPTR();
}

void vekIppRxErrorPTRCO::RemoveAt(int index)
{
    const int count = GetCount();
    if (index < 0 || index >= count)
        return;
    for (int i = index; i + 1 < count; ++i)
        *ItemAt(i) = *ItemAt(i + 1);
    Shrink(count - 1);
}

bool vekIppRxErrorPTRCO::ContainsErrorNumber(int32_t number) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const vekIppRxError* error = ItemAt(i)->Get();
        if (error && error->GetIPPError() == number)
            return true;
    }
    return false;
}

vekIppRxErrorPTR* vekIppRxErrorPTRCO::ItemAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return reinterpret_cast<vekIppRxErrorPTR*>(const_cast<unsigned char*>(vekPagedCO::GetItem(index)));
}
