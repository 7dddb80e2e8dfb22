#pragma once
// Helpers of the collections and arrays that keep their items by value in one array they
// own (allocated with new[]): new storage for the items, dropping items from the end,
// appending a copy that may be one of the items, the scratch item answered for an index
// outside, and the digit runs the number arrays parse. Also the two steps of the
// collections that own objects through an array of pointers: growing the array and
// deleting the objects from the end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

// Replaces items by new storage of capacity value-initialised items, the first keep items
// (keep <= capacity) moved over.
template <class T>
void MoveToNewStorage(T*& items, int keep, int capacity)
{
    T* fresh = new T[static_cast<size_t>(capacity)]();
    std::move(items, items + keep, fresh);
    delete[] items;
    items = fresh;
}

// Replaces items by new storage of capacity value-initialised items, the first count of
// them (count <= capacity) copied from source, another array.
template <class T>
void CopyToNewStorage(T*& items, const T* source, int count, int capacity)
{
    T* fresh = new T[static_cast<size_t>(capacity)]();
    std::copy(source, source + count, fresh);
    delete[] items;
    items = fresh;
}

// Pointer storage raised by growth null entries; the first count pointers move over.
template <class T>
void GrowPointerStorage(T**& items, int count, int32_t& capacity, int growth)
{
    const int32_t size = capacity + growth;
    T** fresh = new T*[static_cast<size_t>(size)]();
    std::copy(items, items + count, fresh);
    delete[] items;
    items = fresh;
    capacity = size;
}

// Deletes the objects from index n on (n below 0 counts as 0) and nulls their entries; the
// count becomes n. A count not above n stays.
template <class T>
void DeleteOwnedFrom(T** items, int32_t& count, int n)
{
    n = std::max(n, 0);
    while (count > n)
    {
        --count;
        delete items[count];
        items[count] = nullptr;
    }
}

// Cuts the count to the capacity, then sets the items from index n on back to T() and the
// count to n; a count not above n stays, as does everything for a negative n.
template <class T>
void DropItemsFrom(T* items, int32_t& count, int32_t capacity, int n)
{
    if (count > capacity)
        count = capacity;
    while (n >= 0 && count > n)
        items[--count] = T();
}

// Stores a copy of value at items[count], calling expand first when the storage is full
// (count >= capacity); value may be one of the items that expand moves. The caller raises
// the count.
template <class T, class Expand>
void StoreCopyAt(T*& items, int count, int capacity, const T& value, Expand expand)
{
    if (count < capacity)
    {
        items[count] = value;
        return;
    }
    T kept(value);
    expand();
    items[count] = std::move(kept);
}

// The item a collection of T answers for an index outside it: one per thread, set back to
// T() on every call.
template <class T>
T& ClearedScratchItem()
{
    thread_local T scratch;
    scratch = T();
    return scratch;
}

// Calls add(digits, length) for every run of decimal digits of the text, in order; signs,
// decimal points and any other characters only separate runs. A null text has none.
template <class Add>
void ForEachDigitRun(const char* text, Add add)
{
    for (const char* p = text ? text : ""; *p;)
    {
        if (*p < '0' || *p > '9')
        {
            ++p;
            continue;
        }
        const char* digits = p;
        while (*p >= '0' && *p <= '9')
            ++p;
        add(digits, static_cast<int>(p - digits));
    }
}
