#pragma once
// Code 128 starting in code set A.

#include "vekBarCode128.h"

class vekBarCode128A : public vekBarCode128
{
public:
    vekBarCode128A();
    ~vekBarCode128A() override;
    const char* GetClassName() const override { return "vekBarCode128A"; }
};
