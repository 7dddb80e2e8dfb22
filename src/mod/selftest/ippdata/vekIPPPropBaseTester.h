#pragma once
// The I++ property base with every operation a kind must supply doing nothing, so that the
// state the base keeps can be tested on its own.

#include "vekIPPPropBase.h"

class vekIPPPropBaseTester : public vekIPPPropBase
{
public:
    vekIPPPropBaseTester(int propType, const vekString& name, int commandsMask, const vekMask& dbType)
        : vekIPPPropBase(propType, name, commandsMask, dbType)
    {
    }

    void LoadFromConfig(const char*) override {}
    void SaveToConfig(const char*) override {}
    void AddToTree(vekTree*) override {}
    void ReadFromTree(vekTree*) override {}
    void LoadFromParameters(const vekParameterList&) override {}
    void EnumProp(const vekString&, vekStringArray&, bool) override {}
};
