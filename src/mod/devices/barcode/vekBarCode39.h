#pragma once
// Code 39 without a check character: an asterisk, the text, an asterisk, each character nine
// elements (three wide) and a narrow gap. The 43 data characters are the digits, the
// upper-case letters, "-", ".", space, "$", "/", "+" and "%"; a text with any other
// character (lower-case letters and the asterisk among them) is refused.

#include "vekBarCodeBase.h"

class vekBarCode39 : public vekBarCodeBase
{
public:
    vekBarCode39();
    ~vekBarCode39() override;
    const char* GetClassName() const override { return "vekBarCode39"; }
    bool Encode(const char* text) override;

private:
    // The ten elements of the character; false for one outside the table.
    bool WriteCharacter(char c);
};
