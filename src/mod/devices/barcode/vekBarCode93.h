#pragma once
// Code 93 with the full-ASCII shift pairs and the check characters C and K. Every
// character of codes 0 to 127 can be encoded; any other byte is refused.

#include "vekBarCodeBase.h"

class vekBarCode93 : public vekBarCodeBase
{
public:
    vekBarCode93();
    ~vekBarCode93() override;
    const char* GetClassName() const override { return "vekBarCode93"; }
    bool Encode(const char* text) override;

    // The value of the character, or a shift value (first) and a value (second, else -1);
    // false outside 0-127.
    static bool LookupAscii(char c, int& first, int& second);

private:
    // The nine modules of the value 0-47, or the stop with its termination bar for 48.
    bool WriteSymbol(int value);
};
