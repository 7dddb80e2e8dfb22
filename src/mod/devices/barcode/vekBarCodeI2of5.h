#pragma once
// Interleaved 2 of 5: pairs of digits, the first digit in the bars and the second in the
// spaces of five elements each, two of them wide. Only an even number of digits can be
// encoded; any other text is refused. No check digit is added.

#include "vekBarCodeBase.h"

class vekBarCodeI2of5 : public vekBarCodeBase
{
public:
    vekBarCodeI2of5();
    ~vekBarCodeI2of5() override;
    const char* GetClassName() const override { return "vekBarCodeI2of5"; }
    bool Encode(const char* text) override;
    // Always empties the enclosed text: the code text alone is encoded.
    void SetEnclosingText(const vekString& text) override;

private:
    // The ten elements of the pair value 0-99; false outside.
    bool WritePair(int value);
};
