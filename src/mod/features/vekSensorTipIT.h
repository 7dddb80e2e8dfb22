#pragma once
// Walks a vekSensorTipCO by the base iterator's rules.
#include "vekTypedIT.h"

class vekSensorTip;
class vekSensorTipCO;

class vekSensorTipIT : public vekTypedIT<vekSensorTipCO>
{
public:
    explicit vekSensorTipIT(vekSensorTipCO* collection, int mode = PLAIN);
    ~vekSensorTipIT() override;
    // The tip at the forward index, or null outside the collection.
    vekSensorTip* GetTip() const;
    int GetIndex() const { return m_forwardIndex; }
};
