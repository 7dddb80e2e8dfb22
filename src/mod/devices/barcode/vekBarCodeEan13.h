#pragma once
// EAN-13: twelve data digits, the first told by the parity of the next six, and a check
// digit. A text is exactly 12 digits (the check digit is computed) or 13 digits whose last is
// the correct check digit; anything else is refused. Guard bars are long; the human-readable
// line puts the first digit left of the bars and the two halves under them.

#include "vekBarCodeBase.h"

class vekBarCodeEan13 : public vekBarCodeBase
{
public:
    vekBarCodeEan13();
    ~vekBarCodeEan13() override;
    const char* GetClassName() const override { return "vekBarCodeEan13"; }
    bool Encode(const char* text) override;
    bool DrawHumanReadable(platform::Rect& bars, platform::Size textSize, int left) override;
    // Always empties the enclosed text: the code text alone is encoded.
    void SetEnclosingText(const vekString& text) override;

    // Five letters of "O" (set A) and "E" (set B) for digits 3 to 7; null for a non-digit.
    static const char* GetParityPattern(char first);
    // The check digit character of the digits (positions from the left: odd ones count once,
    // even ones three times); 0 when a character is no digit.
    static char ComputeCheckDigit(const char* digits);

private:
    // The digit's seven modules from the set (0 A, 1 B, 2 C); false for a non-digit.
    bool WriteDigit(char digit, int set);
};
