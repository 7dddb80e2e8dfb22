/*
 * Holds owned tests in an array that grows on demand; the destructor deletes the tests, then the
 * array.
 */
#include "vekUTestCo.h"

#include "vekUTest.h"
#include "vekStorageUtils.h"

vekUTestCo::~vekUTestCo()
{
    for (int i = 0; i < m_count; ++i)
        delete m_items[i];
    delete[] m_items;
}

void vekUTestCo::Add(vekUTest* test)
{
    // Null storage also expands, which covers the first Add.
    if (m_items == nullptr || m_count == GetMaxSize())
        Expand();
    m_items[m_count++] = test;
}

bool vekUTestCo::HasTestAt(int index) const
{
    return m_items != nullptr && IsValidIndex(index) && m_items[index] != nullptr;
}

vekUTest* vekUTestCo::FindByNumber(int number) const
{
    // Searching from the end lets the latest test win when numbers repeat.
    for (int i = m_count - 1; i >= 0; --i)
    {
        if (m_items[i] != nullptr && m_items[i]->GetNumber() == number)
            return m_items[i];
    }
    return nullptr;
}

void vekUTestCo::Expand()
{
    // A capacity of 64, once full, becomes 128.
    const int newSize = GetMaxSize() + 64;
    MoveToNewStorage(m_items, m_count, newSize);
    SetMaxSize(newSize);
}
