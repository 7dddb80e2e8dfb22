#pragma once
// Collection of string arrays, each held as a copy. Its size is GetSize: the container
// base's own count stays 0, so the base's GetCount, IsValidIndex and IsFull answer as for
// an empty container.

#include "vekContainer.h"

#include <cstdint>

class vekStringArray;

class vekStringArrayCO : public vekContainer
{
public:
    vekStringArrayCO();
    vekStringArrayCO(const vekStringArrayCO&) = delete;
    vekStringArrayCO& operator=(const vekStringArrayCO&) = delete;
    ~vekStringArrayCO() override;

    // Frees the arrays; size and capacity 0.
    void Reset() override;
    // Capacity 32 at first, then doubled; the arrays keep their order.
    void Expand() override;
    // Number of arrays held.
    virtual int GetSize() const { return m_count; }

    // Stores a copy of the array; true.
    bool Add(const vekStringArray& array);
    // The stored array; null for an index outside the collection.
    vekStringArray* GetAt(int index);
    const vekStringArray* GetAt(int index) const;

private:
    vekStringArray* m_items = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
};
