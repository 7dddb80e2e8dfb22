#pragma once
// A growable collection of colours held by copy in one contiguous array; grows by 32.

#include "vekColor.h"
#include "vekContainer.h"

class vekColorCO : public vekContainer
{
public:
    // Count and maximum size 0, no array.
    vekColorCO();
    // Maximum size = the other's count, holding copies of its colours in order; an empty
    // collection gives count 0, maximum size 0 and no array.
    vekColorCO(const vekColorCO& other);
    vekColorCO& operator=(const vekColorCO&) = delete;
    ~vekColorCO() override;

    // Maximum size + 32; the colours move to a new array of that size.
    void Expand() override;

    // Appends a copy of the colour, growing first when there is no array or it is full; true.
    bool Add(const vekColor& color);
    // The colour at the index; no check (see IsValidIndex).
    vekColor& GetAt(int index) { return m_items[index]; }
    const vekColor& GetAt(int index) const { return m_items[index]; }

private:
    vekColor* m_items = nullptr;
};
