#pragma once
// Handler of AlignTool answers: six numbers, the primary and the secondary alignment
// vector, go to the current tool.

#include "vekRxHDLR.h"

class vekRxToolAlignmentHDLR : public vekRxHDLR
{
public:
    explicit vekRxToolAlignmentHDLR(zolRxEvents* serverInterface);
    ~vekRxToolAlignmentHDLR() override;
    // Any text but six comma-separated numbers is ignored.
    void OnData(const vekString& text) override;
    vekRxToolAlignmentHDLR* Clone() const override;
};
