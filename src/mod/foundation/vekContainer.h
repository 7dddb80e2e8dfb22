#pragma once
// Base of every collection: a count, a capacity whose meaning the derived collection
// defines, and a mark that iterators set and clear. Stores nothing itself.

#include <cstdint>

class vekContainer
{
public:
    vekContainer();
    explicit vekContainer(int maxSize);
    vekContainer(const vekContainer& other) = delete;
    virtual ~vekContainer();

    virtual int GetCount() const;
    // Sets the count to n; frees nothing.
    virtual void Shrink(int n);
    // Stores the capacity; reallocates nothing.
    virtual void SetMaxSize(int n);
    virtual int GetMaxSize() const;
    // True when 0 <= index < GetCount().
    virtual bool IsValidIndex(int index) const;
    // Count 0; storage kept.
    virtual void Reset();
    // Empties the collection and makes room for at least n items; nothing in the base.
    virtual void Reserve(int n);
    // True when GetCount() equals GetMaxSize(); a new pointer collection is full.
    virtual bool IsFull() const;
    // Grows the storage by the collection's own step.
    virtual void Expand() = 0;

    bool IsEmpty() const { return GetCount() == 0; }
    void InitialiseElement(int n) { m_count = n; }
    void SetIteratorMark(int value) { m_iteratorMark = value; }

    // Copies the count, clears the iterator mark, keeps the capacity; the derived
    // collection copies its items.
    vekContainer& operator=(const vekContainer& other);

protected:
    int32_t m_count = 0;
    int32_t m_iteratorMark = 0;
    int32_t m_maxSize = 0;
};
