/*
 * Walks a container by index in either direction. The forward index starts at -1 and the backward
 * one at the count, and Next and Prev step before they test, so one of them must be called before
 * the first item is used. Prev also turns the direction that GetPosition and IsLast follow; Reset
 * leaves it turned, while Attach and AttachConst set it forwards again.
 */
#include "vekIterator.h"

#include "vekContainer.h"

vekIterator::vekIterator(vekContainer* container, int mode)
    : m_mode(mode)
{
    if (container)
    {
        m_container = container;
        m_constContainer = container;
        m_backwardIndex = container->GetCount();
    }
}

vekIterator::vekIterator(const vekContainer* container)
    : m_mode(PLAIN)
{
    if (container)
    {
        m_constContainer = container;
        m_backwardIndex = container->GetCount();
    }
}

vekIterator::~vekIterator()
{
    // A writable container is called here, so it must outlive the iterator.
    if (m_container)
        m_container->SetIteratorMark(0);
}

int vekIterator::Reset()
{
    const int count = GetIteratedCount();
    m_backwardIndex = count;
    m_forwardIndex = -1;
    return count;
}

bool vekIterator::Next()
{
    ++m_forwardIndex;
    return m_forwardIndex < GetIteratedCount();
}

bool vekIterator::Prev()
{
    m_reverse = true;
    --m_backwardIndex;
    return m_backwardIndex >= 0;
}

bool vekIterator::IsValid() const
{
    const int count = GetIteratedCount();
    return (m_forwardIndex >= 0 && m_forwardIndex < count) || (m_backwardIndex >= 0 && m_backwardIndex < count);
}

bool vekIterator::IsLast() const
{
    if (m_reverse)
        return m_backwardIndex - 1 < 0;
    // With 3 items, the forward walk is at its last step at index 2, as 2 + 1 equals the count;
    // the backward walk is at index 0.
    return GetIteratedCount() == m_forwardIndex + 1;
}

void vekIterator::SetPosition(int position)
{
    m_forwardIndex = position;
    m_backwardIndex = position;
}

const vekContainer* vekIterator::GetConstContainer() const
{
    return m_container ? m_container : m_constContainer;
}

int vekIterator::SetMode(int mode)
{
    const int previous = m_mode;
    m_mode = mode;
    return previous;
}

void vekIterator::Attach(vekContainer* container, int mode)
{
    m_mode = mode;
    m_container = container;
    m_constContainer = container;
    m_forwardIndex = -1;
    m_backwardIndex = container ? container->GetCount() : NO_CONTAINER;
    m_reverse = false;
}

void vekIterator::AttachConst(const vekContainer* container, int mode)
{
    m_mode = mode;
    m_container = nullptr;
    m_constContainer = container;
    m_forwardIndex = -1;
    // Prev needs a Reset first, as it would otherwise count down from NO_CONTAINER; Next works at
    // once.
    m_backwardIndex = NO_CONTAINER;
    m_reverse = false;
}

int vekIterator::GetIteratedCount() const
{
    const vekContainer* container = GetConstContainer();
    return container ? container->GetCount() : 0;
}
