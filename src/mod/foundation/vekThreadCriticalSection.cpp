/*
 * Forwards locking to a platform section held by pointer, so the header needs only its forward
 * declaration.
 */
#include "vekThreadCriticalSection.h"

#include "plCriticalSection.h"

vekThreadCriticalSection::vekThreadCriticalSection()
    : m_section(std::make_unique<platform::CriticalSection>())
{
}

// Defined here because unique_ptr needs the complete platform type to delete it.
vekThreadCriticalSection::~vekThreadCriticalSection() = default;

void vekThreadCriticalSection::Enter()
{
    m_section->Enter();
}

bool vekThreadCriticalSection::TryEnter()
{
    return m_section->TryEnter();
}

void vekThreadCriticalSection::Leave()
{
    m_section->Leave();
}
