#pragma once
// An ordered list of errors kept by value. Values that are not errors are never kept.
// Grows by 32 values.

#include "vekContainer.h"

#include <cstdint>

class vekError;

class vekErrorCO : public vekContainer
{
public:
    vekErrorCO();
    vekErrorCO(const vekErrorCO& other);
    vekErrorCO& operator=(const vekErrorCO& other);
    ~vekErrorCO() override;

    // Raises the maximum size by 32; the values move into the new storage.
    void Expand() override;
    // Drops the values from index n on; never raises the count.
    void Shrink(int n) override;

    // Appends a copy when the value IsError; true when it was added.
    bool Add(const vekError& error);
    // Add of an error with that code.
    bool Add(int32_t code);
    // Makes the list equal to the other: same count, copies of the same values.
    void CopyFrom(const vekErrorCO& other);
    // Adds every error of the other list, in order.
    void Append(const vekErrorCO& other);
    // Removes the last error and answers it; a no-error value when the list is empty.
    vekError Pop();
    // Same count and pairwise IsEqual.
    bool IsEqual(const vekErrorCO& other) const;
    // The value at the index; an index outside the list answers a no-error scratch value.
    vekError& GetAt(int index);
    const vekError& GetAt(int index) const;

private:
    vekError* m_items = nullptr;
    int32_t m_capacity = 0; // values the storage holds

    bool IsSet(int index) const { return index >= 0 && index < m_count && index < m_capacity; }
    // Appends a copy, whatever its code.
    void Push(const vekError& error);
};
