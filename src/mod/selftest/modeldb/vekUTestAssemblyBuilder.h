#pragma once
// The common part of the assembly tests' stand-in builders: the components to build and the
// tips to fill, given at creation, and the upper connector, docking port and parameters a
// build sets, answered as a builder answers them. Each test's builder adds its own Build.

#include "vekAssemblyBuilder.h"
#include "vekParameterList.h"
#include "vekString.h"

class vekComponentPartCO;
class vekSensorTipCO;

class vekUTestAssemblyBuilder : public vekAssemblyBuilder
{
public:
    vekUTestAssemblyBuilder(const vekComponentPartCO* components, vekSensorTipCO& tips);

    const vekString& GetUpperConnector() const override { return m_upper; }
    const vekString& GetDockingPortType() const override { return m_port; }
    const vekParameterList& GetParameters() const override { return m_parameters; }

protected:
    const vekComponentPartCO* m_components;
    vekSensorTipCO& m_tips;
    vekString m_upper;
    vekString m_port;
    vekParameterList m_parameters;
};
