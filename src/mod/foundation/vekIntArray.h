#pragma once
// Growable array of signed 32-bit integers held by value in one block of storage. The
// capacity doubles when an append finds the array full.

#include <cstdint>

class vekIntArray
{
public:
    // Count 0 with room for capacity items; a capacity below 1 counts as 1.
    explicit vekIntArray(int capacity);
    // Capacity and count n, the values copied; a null array or a negative n gives an empty
    // array of capacity 1.
    vekIntArray(const int32_t* values, int n);
    vekIntArray(const vekIntArray&) = delete;
    vekIntArray& operator=(const vekIntArray&) = delete;
    virtual ~vekIntArray();

    void Add(int32_t value);
    // The item's address; the index is not checked.
    int32_t* GetAt(int index) { return m_items + index; }
    const int32_t* GetAt(int index) const { return m_items + index; }
    int32_t* GetData() { return m_items; }
    const int32_t* GetData() const { return m_items; }
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    // Index of the first item equal to the value; -1 when none is.
    int Find(int32_t value) const;

    // Count 0; the storage stays.
    void Clear() { m_count = 0; }
    // Drops the last item; nothing on an empty array.
    void RemoveLast();
    // Drops the first item, the others move down; nothing on an empty array.
    void RemoveFirst();
    // Drops the first item equal to the value; nothing when there is none.
    void Remove(int32_t value);
    // New storage of n items holding the current ones; n is raised to the count (and to 1).
    void SetCapacity(int n);
    // Appends zeros until the count is n; an n not above the count changes nothing.
    void SetSize(int n);
    // Stores the value at the index, first growing the array with zeros until the index
    // exists. A negative index changes nothing.
    void SetAt(int32_t value, int index);
    // Takes the other's capacity, count and items.
    void Assign(const vekIntArray& other);
    // Appends every run of decimal digits of the text as one number; signs and decimal
    // points separate numbers like any other character ("-3" appends 3). True when the
    // array holds at least one item afterwards.
    bool ParseNumbers(const char* text);

private:
    int32_t* m_items;
    int32_t m_capacity;
    int32_t m_count = 0;
};
