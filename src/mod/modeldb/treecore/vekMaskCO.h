#pragma once
// A growable list of masks kept by value; grows by 32.

#include "vekContainer.h"
#include "vekMask.h"

#include <vector>

class vekMaskCO : public vekContainer
{
public:
    vekMaskCO();
    ~vekMaskCO() override;

    // Appends a copy; true.
    bool Add(const vekMask& mask);
    // The mask at the index, or null outside the list.
    const vekMask* GetAt(int index) const;
    void Expand() override;

private:
    std::vector<vekMask> m_masks;
};
