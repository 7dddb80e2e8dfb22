/*
 * Holds the count and capacity that derived collections share. Changing either number here touches
 * no items, so a derived class must keep its own storage in step.
 */
#include "vekContainer.h"

vekContainer::vekContainer() = default;

vekContainer::vekContainer(int maxSize)
    : m_maxSize(maxSize)
{
}

vekContainer::~vekContainer() = default;

int vekContainer::GetCount() const
{
    return m_count;
}

void vekContainer::Shrink(int n)
{
    m_count = n;
}

void vekContainer::SetMaxSize(int n)
{
    m_maxSize = n;
}

int vekContainer::GetMaxSize() const
{
    return m_maxSize;
}

bool vekContainer::IsValidIndex(int index) const
{
    // Asks the virtual GetCount, so an overridden count sets the bound.
    return index >= 0 && index < GetCount();
}

void vekContainer::Reset()
{
    m_count = 0;
}

void vekContainer::Reserve(int)
{
}

bool vekContainer::IsFull() const
{
    return GetCount() == GetMaxSize();
}

vekContainer& vekContainer::operator=(const vekContainer& other)
{
    m_count = other.m_count;
    m_iteratorMark = 0;
    return *this;
}
