#pragma once
// Code 128 starting in code set B.

#include "vekBarCode128.h"

class vekBarCode128B : public vekBarCode128
{
public:
    vekBarCode128B();
    ~vekBarCode128B() override;
    const char* GetClassName() const override { return "vekBarCode128B"; }
};
