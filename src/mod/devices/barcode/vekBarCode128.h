#pragma once
// The Code 128 engine under the three Code 128 classes: encodes a text from a start code set,
// changing sets only where the text holds a switch character (bytes 199 CODE C, 200 CODE B or
// FNC4, 201 CODE A or FNC4, 198 SHIFT; 202 FNC1), then adds the check symbol and the stop.
// In sets A and B each byte stands for its value in the set's table; in set C a pair of
// digits stands for 0-99. Refused (false, pattern empty): a byte without a value in the
// current set, a SHIFT without a following character of the other set, a digit pair in set C
// that is not two digits (an odd count of digits cannot be encoded), and the start and stop
// values (bytes 203 to 206) inside a text.

#include "vekBarCodeBase.h"

class vekBarCode128 : public vekBarCodeBase
{
public:
    enum CodeSet
    {
        SET_A = 0,
        SET_B = 1,
        SET_C = 2,
    };

    ~vekBarCode128() override;
    bool Encode(const char* text) override;
    // Encode from the code set.
    bool EncodeInSet(const char* text, int codeSet);
    // The check value of the text encoded from the start set: (start + sum of i x value) mod
    // 103; -1 for a text that cannot be encoded.
    int ComputeCheckValue(const char* text) const;

protected:
    vekBarCode128(int startSet, const char* face, int weight, int height);

private:
    int m_startSet;

    // The symbol values of the text from the start set, in order; false when one is refused.
    bool Symbols(const char* text, int startSet, std::array<int, MAX_ELEMENTS>& values, int& count) const;
    // The modules of the value 0-106; false outside.
    bool WriteSymbol(int value);
};
