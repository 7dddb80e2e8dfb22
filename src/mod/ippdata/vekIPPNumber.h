#pragma once
// Numbers in I++ texts, written and read in the neutral form whatever the user's locale or
// the thread's number format: "." is the decimal point, there is no grouping.
//
// Writing gives what C's "%.*lf" gives in the "C" locale: fixed point, exactly the given
// number of decimals, "-" for negative values (also "-0.000" for a negative value that
// rounds to zero), never "+" and never an exponent.
//
// Reading accepts every form the I++ grammar allows and real servers write: an optional
// sign ("+5", "-0"), digits with or without a point and with or without digits on either
// side of it ("00.00", "10.", ".5"), and an optional exponent with or without a sign
// ("1.45044E+001", "-10.E-001", "2e3"). Blanks around the number are allowed. Anything
// else is refused: no digits at all, a lone point, an exponent without digits, hexadecimal
// forms, "inf" and "nan", or any other character.

class vekString;

class vekIPPNumber
{
public:
    // Appends the value with that many decimals (0 to 20; values outside are brought to
    // the nearest end). A value that is not finite is never written: a server could read
    // "nan" or "inf" as a target. False, nothing appended, for such a value.
    static bool Append(vekString& text, double value, int decimals);
    // The value alone as a new text; empty for a value that is not finite.
    static vekString Format(double value, int decimals);
    // The room WriteShortFixed needs behind out; the texts it writes are at most 12 long.
    static constexpr int SHORT_FIXED = 16;
    // Writes the value with 0 to 9 decimals as Append does, into out, which has room for
    // SHORT_FIXED bytes, and answers the text's length: the common case of Append, for
    // writers that collect their text themselves. 0, nothing meaningful written, for any other
    // count of decimals, a value that is not finite or whose magnitude times 10^decimals
    // reaches 2^31, and one whose last digit lies within a millionth of a tie: Append's full
    // conversion decides those.
    static int WriteShortFixed(char* out, double value, int decimals);

    // Reads the whole text [begin, end) as one number. False, value unchanged, when the text
    // is not a number of the forms above.
    static bool Read(const char* begin, const char* end, double& value);
    // The whole zero-terminated text (null is refused).
    static bool Read(const char* text, double& value);
    // Reads [begin, end) only when it is the form nearly every server value has: an optional
    // sign, then at most 15 digits with an optional point, nothing around them. False, value
    // unchanged, for any other text, which Read then reads or refuses; what this reads, Read
    // reads to the same value.
    static bool ReadPlain(const char* begin, const char* end, double& value);
    // Reads count values in a row from begin, each a text ReadPlain reads (to the same value)
    // ended by the separator, or the last one by the separator or the end: answers where the
    // next value would begin (after the last one's separator, or the end), values set; nullptr
    // when the text there is not so, values then partly written. The separator must be a
    // character no plain number holds (no digit, sign or point), and end the terminating zero
    // of the text (a row is read to its end without a comparison for each character).
    static const char* ReadPlainValues(const char* begin, const char* end, char separator, double* values, int count);
};
