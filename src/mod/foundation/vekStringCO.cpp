#include "vekStringCO.h"

#include "vekString.h"

#include <new>
#include <utility>

static constexpr int ITEMS_PER_PAGE = 8;

vekStringCO::vekStringCO()
    : vekPagedCO(static_cast<int>(sizeof(vekString)), ITEMS_PER_PAGE)
{
}

vekStringCO::~vekStringCO()
{
    DestroyFrom(0);
}

void vekStringCO::Reset()
{
    DestroyFrom(0);
    vekPagedCO::Reset();
}

void vekStringCO::Shrink(int n)
{
    // Slots beyond the count hold no text, so the count never grows here.
    if (n < 0)
        n = 0;
    if (n >= GetCount())
        return;
    DestroyFrom(n);
    vekPagedCO::Shrink(n);
}

vekString* vekStringCO::Add(const vekString& text)
{
    return new (AppendItem()) vekString(text);
}

vekString* vekStringCO::GetAt(int index)
{
    return reinterpret_cast<vekString*>(vekPagedCO::GetItem(index < GetCount() ? index : -1));
}

const vekString* vekStringCO::GetAt(int index) const
{
    return reinterpret_cast<const vekString*>(vekPagedCO::GetItem(index));
}

void vekStringCO::RemoveAt(int index)
{
    const int count = GetCount();
    if (index < 0 || index >= count)
        return;
    for (int i = index; i + 1 < count; ++i)
        *GetAt(i) = std::move(*GetAt(i + 1));
    Shrink(count - 1);
}

bool vekStringCO::IsEqual(const vekStringCO& other) const
{
    const int count = GetCount();
    if (other.GetCount() != count)
        return false;
    for (int i = 0; i < count; ++i)
    {
        if (*GetAt(i) != *other.GetAt(i))
            return false;
    }
    return true;
}

void vekStringCO::DestroyFrom(int index)
{
    for (int i = GetCount() - 1; i >= index; --i)
        GetAt(i)->~vekString();
}
