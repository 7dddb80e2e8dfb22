#pragma once
// Numbers the comparator writes (corrected data lines, master and report files) come from
// computations that leave a negative value far below the written decimals; printed as they
// are they read "-0.00000". A zero is written without sign: this drops the "-" of every
// number in a text whose digits are all zeros.

class vekString;

class vekSignlessZero
{
public:
    // The text with the sign of each all-zero number ("-0", "-0.000", "-.00") dropped. A
    // number is a run of digits and one point that no letter, digit or point touches on its
    // left; "-0.001", "x-0.0" and "1e-0" stay as they are.
    static vekString Apply(const vekString& text);
    // The same with the sign replaced by a blank, for columns of a fixed width.
    static vekString ApplyInColumns(const vekString& text);
    // True when the text holds such a number.
    static bool Holds(const vekString& text);
};
