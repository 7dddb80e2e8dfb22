#pragma once
// Handler of EnumCoordSystems answers: each name (without its enclosing quotes) goes to
// the server interface's coordinate-system names; the completion tells the server interface
// that the list is complete.

#include "vekRxHDLR.h"

class vekRxEnumCoordSystemHDLR : public vekRxHDLR
{
public:
    explicit vekRxEnumCoordSystemHDLR(zolRxEvents* serverInterface);
    ~vekRxEnumCoordSystemHDLR() override;
    void OnData(const vekString& text) override;
    void OnComplete() override;
    vekRxEnumCoordSystemHDLR* Clone() const override;
};
