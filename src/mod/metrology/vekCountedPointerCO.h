#pragma once
// A paged collection of pointers that holds its items: by default one reference on a
// reference-counted object (anything with AddRef and Release), taken when it is stored and
// released when the item is dropped (Shrink, Reset, RemoveAt, the collection's end); with
// vekOwnedItems the collection owns plain objects and deletes them when they are dropped.
// Index accessors answer null outside the collection.

#include "vekPagedCO.h"

#include <type_traits>

// Holding by reference count.
struct vekCountedItems
{
    template <class T>
    static void Take(T* object)
    {
        object->AddRef();
    }
    template <class T>
    static void Drop(T* object)
    {
        object->Release();
    }
};

// Holding by ownership: the collection deletes what it drops.
struct vekOwnedItems
{
    template <class T>
    static void Take(T*)
    {
    }
    template <class T>
    static void Drop(T* object)
    {
        delete object;
    }
};

template <class T, class Hold = vekCountedItems>
class vekCountedPointerCO : public vekPagedCO
{
public:
    vekCountedPointerCO() : vekPagedCO(static_cast<int>(sizeof(T*))) {}
    // itemsPerPage pointers to a page.
    explicit vekCountedPointerCO(int itemsPerPage) : vekPagedCO(static_cast<int>(sizeof(T*)), itemsPerPage) {}
    vekCountedPointerCO(const vekCountedPointerCO&) = delete;
    vekCountedPointerCO& operator=(const vekCountedPointerCO&) = delete;
    ~vekCountedPointerCO() override { ReleaseFrom(0); }

    T* GetAt(int index) const
    {
        if (index < 0 || index >= GetCount())
            return nullptr;
        return SlotOf(index);
    }
    // Takes hold of the object (a reference, or ownership) and appends it; a null object is
    // refused (false).
    bool Append(T* object)
    {
        if (!object)
            return false;
        Hold::Take(object);
        *reinterpret_cast<T**>(AppendItem()) = object;
        return true;
    }
    // Takes hold of the object in place of the item at the index, which is dropped; false,
    // nothing taken, outside the collection or for a null object.
    bool Replace(int index, T* object)
    {
        if (!object || index < 0 || index >= GetCount())
            return false;
        Hold::Take(object);
        T* previous = SlotOf(index);
        SlotOf(index) = object;
        Hold::Drop(previous);
        return true;
    }
    // Takes hold of the object and puts it at the index, the items from there on moving up
    // (the end is an index too); a null object or an index outside is refused (false).
    bool InsertAt(int index, T* object)
    {
        const int count = GetCount();
        if (!object || index < 0 || index > count || !Append(object))
            return false;
        for (int i = count; i > index; --i)
            SlotOf(i) = SlotOf(i - 1);
        SlotOf(index) = object;
        return true;
    }
    // Same count and every pair of items IsEqual, in order.
    bool ItemsEqual(const vekCountedPointerCO& other) const
    {
        if (GetCount() != other.GetCount())
            return false;
        for (int i = 0; i < GetCount(); ++i)
            if (!GetAt(i)->IsEqual(*other.GetAt(i)))
                return false;
        return true;
    }
    // Drops the item at the index, the later ones moving down; false, nothing changed,
    // outside the collection.
    bool RemoveAt(int index)
    {
        const int count = GetCount();
        if (index < 0 || index >= count)
            return false;
        T* removed = SlotOf(index);
        for (int i = index; i < count - 1; ++i)
            SlotOf(i) = SlotOf(i + 1);
        SlotOf(count - 1) = removed;
        Shrink(count - 1);
        return true;
    }

    // Owned items only: every item moves, in order, to the end of the target, which owns it
    // from then on; this collection is left empty and deletes nothing.
    void MoveAllTo(vekCountedPointerCO& target)
    {
        static_assert(std::is_same_v<Hold, vekOwnedItems>, "only owned items can change owner");
        for (int i = 0; i < GetCount(); ++i)
            target.Append(SlotOf(i));
        vekPagedCO::Reset();
    }

    // Releases the items from index n on; a count not above n stays.
    void Shrink(int n) override
    {
        if (n < 0)
            n = 0;
        if (n >= GetCount())
            return;
        ReleaseFrom(n);
        vekPagedCO::Shrink(n);
    }
    // Releases every item.
    void Reset() override
    {
        ReleaseFrom(0);
        vekPagedCO::Reset();
    }
    void Reserve(int) override { Reset(); }

private:
    T*& SlotOf(int index) const
    {
        return *reinterpret_cast<T**>(const_cast<unsigned char*>(vekPagedCO::GetItem(index)));
    }
    void ReleaseFrom(int first)
    {
        for (int i = GetCount() - 1; i >= first && i >= 0; --i)
        {
            T*& slot = SlotOf(i);
            T* object = slot;
            slot = nullptr;
            if (object)
                Hold::Drop(object);
        }
    }
};
