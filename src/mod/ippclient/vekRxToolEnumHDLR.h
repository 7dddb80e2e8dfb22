#pragma once
// Handler of EnumTools answers: each tool name (without its enclosing quotes) goes to the
// server interface's tool names.

#include "vekRxHDLR.h"

class vekRxToolEnumHDLR : public vekRxHDLR
{
public:
    explicit vekRxToolEnumHDLR(zolRxEvents* serverInterface);
    ~vekRxToolEnumHDLR() override;
    void OnData(const vekString& text) override;
    vekRxToolEnumHDLR* Clone() const override;

    // The text without one pair of double quotes that both begins and ends it.
    static vekString Dequoted(const vekString& text);
};
