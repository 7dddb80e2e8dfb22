#pragma once
// Handler of EnumAllProp answers ("<name>","<type>"): each property name and its type text
// go to the tool that the enumeration is for.

#include "vekRxHDLR.h"

class vekRxEnumAllProp : public vekRxHDLR
{
public:
    explicit vekRxEnumAllProp(zolRxEvents* serverInterface);
    ~vekRxEnumAllProp() override;
    void OnData(const vekString& text) override;
    vekRxEnumAllProp* Clone() const override;
};
