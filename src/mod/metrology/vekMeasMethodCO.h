#pragma once
// An ordered collection of measuring methods, owning copies.

#include "vekMeasMethod.h"
#include "vekTypedPagedCO.h"

class vekMeasMethodCO : public vekTypedPagedCO<vekMeasMethod>
{
public:
    vekMeasMethodCO() = default;
    vekMeasMethodCO(const vekMeasMethodCO& other);
    vekMeasMethodCO& operator=(const vekMeasMethodCO& other);
    ~vekMeasMethodCO() override;

    // Reset, then a copy of each of the other's methods in order.
    void Assign(const vekMeasMethodCO& other);
    // Appends a copy; true.
    bool Add(const vekMeasMethod& method);
    // Appends copies of the other's methods; answers the other's count.
    int AddAll(const vekMeasMethodCO& other);
    // Null outside 0 to count - 1.
    const vekMeasMethod* GetAt(int index) const { return GetItemAt(index); }

    // Equal counts and equal codes index by index.
    bool operator==(const vekMeasMethodCO& other) const;
    bool operator!=(const vekMeasMethodCO& other) const { return !(*this == other); }

    // Removes the method at a valid index, the later ones moving down; false otherwise.
    bool RemoveAt(int index);
    // Puts a copy at index + 1 (-1: at the front; at or beyond the last index: at the end).
    void InsertAfter(int index, const vekMeasMethod& method);
};
