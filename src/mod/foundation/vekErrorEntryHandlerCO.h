#pragma once
// An ordered list of error tables. It does not own them. Grows by 50 pointers.

#include "vekContainer.h"

#include <cstdint>

class vekErrorEntryHandler;

class vekErrorEntryHandlerCO : public vekContainer
{
public:
    vekErrorEntryHandlerCO();
    vekErrorEntryHandlerCO(const vekErrorEntryHandlerCO&) = delete;
    vekErrorEntryHandlerCO& operator=(const vekErrorEntryHandlerCO&) = delete;
    ~vekErrorEntryHandlerCO() override;

    // Raises the maximum size by 50; the pointers are copied into the new storage.
    void Expand() override;
    // Lowers the count to n; never raises it.
    void Shrink(int n) override;

    // Appends the pointer; answers its index.
    int Add(vekErrorEntryHandler* handler);
    // Removes every slot holding the pointer; later slots move down.
    void Remove(const vekErrorEntryHandler* handler);
    // The table at the index; null outside the list.
    vekErrorEntryHandler* GetAt(int index) const;

private:
    vekErrorEntryHandler** m_items = nullptr;
    int32_t m_capacity = 0; // pointers the storage holds
};
