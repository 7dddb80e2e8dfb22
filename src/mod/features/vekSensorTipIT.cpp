#include "vekSensorTipIT.h"

#include "vekSensorTipCO.h"

vekSensorTipIT::vekSensorTipIT(vekSensorTipCO* collection, int mode)
    : vekIterator(collection, mode), m_collection(collection)
{
}

vekSensorTipIT::~vekSensorTipIT() = default;

vekSensorTip* vekSensorTipIT::GetTip() const
{
    if (m_collection == nullptr || m_forwardIndex < 0 || m_forwardIndex >= m_collection->GetCount())
        return nullptr;
    return &m_collection->GetAt(m_forwardIndex);
}
