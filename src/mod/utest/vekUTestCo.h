#pragma once
// The collection that owns the tests made in this process.

#include "vekContainer.h"

class vekUTest;

class vekUTestCo : public vekContainer
{
public:
    vekUTestCo() = default;
    vekUTestCo(const vekUTestCo&) = delete;
    vekUTestCo& operator=(const vekUTestCo&) = delete;
    ~vekUTestCo() override;

    // Takes ownership of the test.
    void Add(vekUTest* test);
    // No bounds check: callers stay below GetCount().
    vekUTest* GetAt(int index) const { return m_items[index]; }
    // True when storage exists and the entry at the index is set.
    bool HasTestAt(int index) const;
    // The last added test with that number, or null.
    vekUTest* FindByNumber(int number) const;

    // Grows the storage by 64 entries.
    void Expand() override;

private:
    vekUTest** m_items = nullptr;
};
