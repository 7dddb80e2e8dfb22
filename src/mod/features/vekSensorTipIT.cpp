/*
 * Turns the base iterator's forward index into a pointer into the collection's array, which goes
 * stale when that array grows.
 */
#include "vekSensorTipIT.h"

#include "vekSensorTipCO.h"

vekSensorTipIT::vekSensorTipIT(vekSensorTipCO* collection, int mode)
    : vekTypedIT(collection, mode)
{
}

vekSensorTipIT::~vekSensorTipIT() = default;

vekSensorTip* vekSensorTipIT::GetTip() const
{
    vekSensorTipCO* tips = GetCollection();
    if (tips == nullptr || m_forwardIndex < 0 || m_forwardIndex >= tips->GetCount())
        return nullptr;
    return &tips->GetAt(m_forwardIndex);
}
