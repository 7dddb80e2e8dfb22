#pragma once
// A paged collection that owns copies of items of one type: the items are built in the
// page slots of vekPagedCO (whose addresses never move) and destroyed on shrink, reset and
// destruction.

#include "vekPagedCO.h"

#include <new>

template <class T>
class vekTypedPagedCO : public vekPagedCO
{
public:
    vekTypedPagedCO() : vekPagedCO(static_cast<int>(sizeof(T))) {}
    vekTypedPagedCO(const vekTypedPagedCO&) = delete;
    vekTypedPagedCO& operator=(const vekTypedPagedCO&) = delete;
    ~vekTypedPagedCO() override { DestroyFrom(0); }

    // Null outside 0 to count - 1.
    T* GetItemAt(int index) { return index >= 0 && index < GetCount() ? &At(index) : nullptr; }
    const T* GetItemAt(int index) const { return index >= 0 && index < GetCount() ? &At(index) : nullptr; }

    // Destroys the items from n on; never raises the count (slots beyond it hold no item).
    void Shrink(int n) override
    {
        if (n < 0)
            n = 0;
        if (n >= GetCount())
            return;
        DestroyFrom(n);
        vekPagedCO::Shrink(n);
    }
    void Reset() override
    {
        DestroyFrom(0);
        vekPagedCO::Reset();
    }

protected:
    // The slot is made before the copy, so an item of this collection may be appended.
    T& AppendCopy(const T& item) { return *new (AppendItem()) T(item); }
    // Later items move down one place by assignment, the last slot is dropped; false for an
    // index outside 0 to count - 1.
    bool RemoveItemAt(int index)
    {
        if (index < 0 || index >= GetCount())
            return false;
        for (int i = index; i + 1 < GetCount(); ++i)
            At(i) = At(i + 1);
        Shrink(GetCount() - 1);
        return true;
    }
    T& At(int index) { return *reinterpret_cast<T*>(vekPagedCO::GetItem(index)); }
    const T& At(int index) const { return *reinterpret_cast<const T*>(vekPagedCO::GetItem(index)); }

private:
    void DestroyFrom(int first)
    {
        for (int i = first; i < GetCount(); ++i)
            At(i).~T();
    }
};
