/*
 * Advances a forward index over a box collection; call Next before each GetCurrent, and stop when
 * it answers false, as GetCurrent then gives null.
 */
#include "vekDBBoxIT.h"

#include "vekDBBoxCO.h"

vekDBBoxIT::vekDBBoxIT(vekDBBoxCO* collection, int mode)
    : vekTypedIT(collection, mode)
{
}

vekDBBoxIT::~vekDBBoxIT() = default;

bool vekDBBoxIT::Next()
{
    const vekDBBoxCO* boxes = GetCollection();
    if (boxes == nullptr)
        return false;
    ++m_forwardIndex;
    return m_forwardIndex < boxes->GetCount();
}

vekDBBox* vekDBBoxIT::GetCurrent() const
{
    const vekDBBoxCO* boxes = GetCollection();
    return boxes != nullptr ? boxes->GetAt(m_forwardIndex) : nullptr;
}
