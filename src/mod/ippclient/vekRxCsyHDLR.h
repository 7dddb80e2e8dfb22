#pragma once
// Handler of GetCoordSystem answers: the name after "CoordSystem(" becomes the server
// interface's current coordinate-system name ("Bad Name" for an answer without one).

#include "vekRxHDLR.h"

class vekRxCsyHDLR : public vekRxHDLR
{
public:
    explicit vekRxCsyHDLR(zolRxEvents* serverInterface);
    ~vekRxCsyHDLR() override;
    void OnData(const vekString& text) override;
    vekRxCsyHDLR* Clone() const override;
};
