#pragma once
// An ordered list of error lists kept by value. Grows by 32 lists.

#include "vekContainer.h"

class vekErrorCO;

class vekErrorCOCO : public vekContainer
{
public:
    vekErrorCOCO();
    vekErrorCOCO(const vekErrorCOCO&) = delete;
    vekErrorCOCO& operator=(const vekErrorCOCO&) = delete;
    ~vekErrorCOCO() override;

    // Raises the maximum size by 32; the lists are copied into the new storage.
    void Expand() override;
    // Lowers the count to n; never raises it.
    void Shrink(int n) override;

    // Copies the list into the next element; answers its index.
    int Add(const vekErrorCO& errors);
    // The list at the index; an index outside answers an empty scratch list.
    vekErrorCO& GetAt(int index);
    const vekErrorCO& GetAt(int index) const;

private:
    vekErrorCO* m_items = nullptr;
    int m_capacity = 0; // lists the storage holds

    bool IsSet(int index) const { return index >= 0 && index < m_count && index < m_capacity; }
};
