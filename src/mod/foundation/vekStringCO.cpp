/*
 * Keeps texts in pages of eight slots and leaves storage and item access to the paged base, adding
 * removal by shifting and comparison item by item.
 */
#include "vekStringCO.h"

#include <utility>

static constexpr int ITEMS_PER_PAGE = 8;

vekStringCO::vekStringCO()
    : vekTypedPagedCO(ITEMS_PER_PAGE)
{
}

vekStringCO::~vekStringCO() = default;

vekString* vekStringCO::Add(const vekString& text)
{
    return &AppendCopy(text);
}

vekString* vekStringCO::GetAt(int index)
{
    return GetItemAt(index);
}

const vekString* vekStringCO::GetAt(int index) const
{
    return GetItemAt(index);
}

void vekStringCO::RemoveAt(int index)
{
    const int count = GetCount();
    if (index < 0 || index >= count)
        return;
    // Removing index 1 of four moves item 2 to 1 and item 3 to 2; the last slot is then surplus
    // and Shrink drops it.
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
