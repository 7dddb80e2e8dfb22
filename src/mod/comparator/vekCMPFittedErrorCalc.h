#pragma once
// The comparator's error calculation with every item seen in the master's fitted system: a
// copy of the item is taken into the system and measured there; the item is not moved.

#include "vekCMPErrorCalc.h"
#include "vekCoordinateSystem.h"

class vekCMPFittedErrorCalc : public vekCMPErrorCalc
{
public:
    // The default (unit) system until one is set.
    vekCMPFittedErrorCalc();
    ~vekCMPFittedErrorCalc() override;

    void CalculateItemError(const vekMeasuredData& item, vekMeasuredError& error) const override;

    void SetSystem(const vekCoordinateSystem& system) { m_system.Assign(system); }
    const vekCoordinateSystem& GetSystem() const { return m_system; }

private:
    vekCoordinateSystem m_system;
};
