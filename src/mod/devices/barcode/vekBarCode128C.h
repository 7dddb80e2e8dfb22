#pragma once
// Code 128 starting in code set C.

#include "vekBarCode128.h"

class vekBarCode128C : public vekBarCode128
{
public:
    vekBarCode128C();
    ~vekBarCode128C() override;
    const char* GetClassName() const override { return "vekBarCode128C"; }
    // Always empties the enclosed text: the code text alone is encoded.
    void SetEnclosingText(const vekString& text) override;
};
