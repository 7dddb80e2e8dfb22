#pragma once
// How vekProperty::GetValueText writes a value: truth values as words ("true"/"false") or
// as numbers ("1"/"0"), and the number of decimals of doubles.

#include <cstdint>

class vekValueFormat
{
public:
    // Truth values as words; eight decimals.
    vekValueFormat() = default;

    // Non-zero: truth values as "1" and "0".
    int GetBoolsAsNumbers() const { return m_boolsAsNumbers; }
    void SetBoolsAsNumbers(int asNumbers) { m_boolsAsNumbers = asNumbers; }
    int GetPrecision() const { return m_precision; }
    void SetPrecision(int precision) { m_precision = precision; }

private:
    int32_t m_boolsAsNumbers = 0;
    int32_t m_precision = 8;
};
