#pragma once
// Handler of GetCsyTransformation and GetNamedCsyTransformation answers: the origin and the
// three I++ Euler angles become a coordinate system in the server interface's
// transformation buffer. Any other text is ignored.

#include "vekRxHDLR.h"

class vekRxCsyTransformHDLR : public vekRxHDLR
{
public:
    explicit vekRxCsyTransformHDLR(zolRxEvents* serverInterface);
    ~vekRxCsyTransformHDLR() override;
    void OnData(const vekString& text) override;
    vekRxCsyTransformHDLR* Clone() const override;
};
