#pragma once
// The collection that owns the tests made in this process.

class vekUTest;

class vekUTestCo
{
public:
    vekUTestCo() = default;
    vekUTestCo(const vekUTestCo&) = delete;
    vekUTestCo& operator=(const vekUTestCo&) = delete;
    virtual ~vekUTestCo();

    int GetCount() const { return m_count; }
    int GetMaxSize() const { return m_maxSize; }
    bool IsValidIndex(int index) const { return index >= 0 && index < m_count; }
    bool IsEmpty() const { return m_count == 0; }

    // Takes ownership of the test.
    void Add(vekUTest* test);
    // No bounds check: callers stay below GetCount().
    vekUTest* GetAt(int index) const { return m_items[index]; }
    // True when storage exists and the entry at the index is set.
    bool HasTestAt(int index) const;
    // The last added test with that number, or null.
    vekUTest* FindByNumber(int number) const;

protected:
    // Grows the storage by 64 entries.
    virtual void Expand();

private:
    int m_count = 0;
    int m_maxSize = 0;
    vekUTest** m_items = nullptr;
};
