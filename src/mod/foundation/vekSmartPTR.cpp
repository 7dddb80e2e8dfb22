/*
 * Counts references for its holder: construction, copying, assignment and destruction all go
 * through Set.
 */
#include "vekSmartPTR.h"

#include "vekRefCountedBase.h"

vekSmartPTR::vekSmartPTR(vekRefCountedBase* object)
{
    Set(object);
}

vekSmartPTR::vekSmartPTR(const vekSmartPTR& other)
{
    Set(other.m_object);
}

vekSmartPTR& vekSmartPTR::operator=(const vekSmartPTR& other)
{
    Set(other.m_object);
    return *this;
}

vekSmartPTR::~vekSmartPTR()
{
    Set(nullptr);
}

vekSmartPTR* vekSmartPTR::Clone() const
{
    return new vekSmartPTR(m_object);
}

void vekSmartPTR::Set(vekRefCountedBase* object)
{
    if (object == m_object)
        return;
    if (object)
        object->AddRef();
    // m_object already holds the new object when Release runs, so code reached from there sees the
    // new state.
    vekRefCountedBase* previous = m_object;
    m_object = object;
    if (previous)
        previous->Release();
}
