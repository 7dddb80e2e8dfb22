#pragma once
// Selects a coordinate system (the machine's when machine is set).

#include "vekProbePathItem.h"

class vekPPSelectCsy : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPSelectCsy() = default;
    vekPPSelectCsy(const vekPPSelectCsy& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPSelectCsy(*this); }

    bool IsMachine() const { return m_machine; }
    void SetMachine(bool value) { m_machine = value; }

private:
    bool m_machine{false};
};
