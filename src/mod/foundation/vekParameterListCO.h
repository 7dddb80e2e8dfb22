#pragma once
// Growable collection of parameter lists held by value. Every slot holds a usable list:
// asking for an index beyond the slots grows the collection first. Each list made by the
// collection gets its callback and user data.

#include "vekContainer.h"
#include "vekParameterList.h"

#include <cstdint>

class vekParameterListCO : public vekContainer
{
public:
    vekParameterListCO(vekParameterListCallback callback = nullptr, void* userData = nullptr);
    vekParameterListCO(const vekParameterListCO&) = delete;
    vekParameterListCO& operator=(const vekParameterListCO&) = delete;
    // Destroys every list.
    ~vekParameterListCO() override;

    // The list at the index, growing the collection by steps of 32 until it exists; null
    // for a negative index.
    vekParameterList* GetAt(int index);
    // Adds 32 lists; the count becomes the new number of slots.
    void Expand() override;

private:
    vekParameterList* m_items = nullptr;
    vekParameterListCallback m_callback;
    void* m_userData;
    int32_t m_capacity = 0; // lists allocated

    // Grows to n slots (n above the current number): the existing lists are copied over,
    // the new ones get the collection's callback and user data.
    void Grow(int n);
};
