#pragma once
// A paged collection that owns copies of items of one type: the items are built in the
// page slots of vekPagedCO (whose addresses never move) and destroyed on shrink, reset and
// destruction.

#include "vekPagedCO.h"

#include <new>
#include <utility>

template <class T>
class vekTypedPagedCO : public vekPagedCO
{
public:
    vekTypedPagedCO() : vekPagedCO(SlotSize()) {}
    // expectedCount items to a page, pages for them allocated up front (see vekPagedCO).
    explicit vekTypedPagedCO(int expectedCount) : vekPagedCO(SlotSize(), expectedCount) {}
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
    // A new item made from the arguments in the next slot. The slot is made first, so an
    // item of this collection may be among them; when making the item throws, the slot is
    // given back.
    template <class... Args>
    T& AppendNew(Args&&... args)
    {
        unsigned char* slot = AppendItem();
        try
        {
            return *new (slot) T(std::forward<Args>(args)...);
        }
        catch (...)
        {
            vekPagedCO::Shrink(GetCount() - 1);
            throw;
        }
    }
    T& AppendCopy(const T& item) { return AppendNew(item); }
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
    static constexpr int SlotSize()
    {
        static_assert(sizeof(T) <= 4096, "a page slot holds at most 4096 bytes");
        return static_cast<int>(sizeof(T));
    }

    void DestroyFrom(int first)
    {
        const int count = GetCount();
        const int perPage = GetItemsPerPage();
        for (int i = first; i < count;)
        {
            // One look-up per page: the items of a page lie side by side. Every slot holds
            // a T made here, so its own destructor is called without dispatch.
            T* item = &At(i);
            const int pageEnd = (i / perPage + 1) * perPage;
            for (const int end = pageEnd < count ? pageEnd : count; i < end; ++i, ++item)
                item->T::~T();
        }
    }
};
