#pragma once
// Growable, persistent array of doubles held by value in one block of storage. The first
// append makes room for 32 values; after that the capacity doubles when the array is full.
// Saved as one "Index_<i>" value per item.

#include "vekClassBase.h"

#include <cstdint>

class vekDoubleArray : public vekClassBase
{
public:
    // No storage.
    vekDoubleArray();
    // Count 0 with room for capacity values (none for a capacity below 1).
    explicit vekDoubleArray(int capacity);
    // Capacity and count n, the values copied; a null array or n below 1 gives no storage.
    vekDoubleArray(const double* values, int n);
    vekDoubleArray(const vekDoubleArray& other);
    vekDoubleArray& operator=(const vekDoubleArray& other);
    ~vekDoubleArray() override;

    // Writes "Index_0", "Index_1", ... through the saver's writer, one value each.
    void Save(vekSessionSaver& saver) const override;
    // Appends the text of every child section of the current one, in order, read as a
    // number; the section names are not looked at.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;

    void Add(double value);
    // The value's address; the index is not checked.
    double* GetAt(int index) { return m_items + index; }
    const double* GetAt(int index) const { return m_items + index; }
    // The value; the index is not checked.
    double Get(int index) const { return m_items[index]; }
    double* GetData() { return m_items; }
    const double* GetData() const { return m_items; }
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    // Count 0; the storage stays.
    void Clear() { m_count = 0; }
    // Index of the first value exactly equal to the key; -1 when none is.
    int Find(int key) const;
    // The arithmetic mean; 0 for an empty array.
    double Mean() const;
    // The largest and smallest values (differences up to 1e-9 do not count); both
    // outputs unchanged for an empty array.
    void GetMaxMin(double& max, double& min) const;
    // Replaces the storage by room for n values, all 0 (no storage for n below 1). The
    // count stays, cut to n when it was larger; the caller writes values through GetAt.
    void Allocate(int n);
    // Hands the storage to the caller, who deletes it with delete[]; the array is left
    // empty without storage. Take GetCount before.
    double* Detach();
    // Takes the other's values and count; the capacity is the other's (32 when it is 0).
    void Assign(const vekDoubleArray& other);
    // Appends every run of decimal digits of the text as one number; signs and decimal
    // points separate numbers like any other character ("1.5" appends 1 and 5). True when
    // the array holds at least one value afterwards.
    bool ParseNumbers(const char* text);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    double* m_items = nullptr;
    int32_t m_capacity = 0;
    int32_t m_count = 0;

    // New storage of n values (n >= the count) holding the current ones.
    void Reallocate(int n);
};
