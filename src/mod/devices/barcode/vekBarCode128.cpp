/*
 * Encodes a text as Code 128 in two passes. Symbols turns the bytes into symbol values and follows
 * the set switches; only when it accepts the whole text does EncodeInSet write the start, the
 * values, the check symbol and the stop through WriteSymbol. ComputeCheckValue repeats the first
 * pass and the sum without touching the pattern, so the two sums must be kept alike.
 */
#include "vekBarCode128.h"

#include <cctype>

namespace
{
// Bar and space widths in modules of the symbol values 0 to 106, starting with a bar; the
// stop (106) has its final bar.
const char* const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int CODE_C = 99;
constexpr int CODE_B = 100; // FNC4 in set B
constexpr int CODE_A = 101; // FNC4 in set A
constexpr int SHIFT = 98;
constexpr int FNC1 = 102;
// The start symbols for sets A, B and C are 103, 104 and 105, so the CodeSet number is added to
// this; the enum values must stay 0, 1 and 2.
constexpr int FIRST_START = 103;
constexpr int STOP = 106;

// The byte's value in set A or B; -1 for none.
int ValueIn(int set, unsigned char c)
{
    // These bytes stand for the values 95 to 106 in both sets: 199 gives 99, the switch to set C.
    if (c >= 195 && c <= 206)
        return c - 100;
    if (set == vekBarCode128::SET_A) {
        // In set A the control characters follow the printable ones: a line feed, byte 10, gives
        // 74.
        if (c < 32)
            return c + 64;
        return c <= 95 ? c - 32 : -1;
    }
    return c >= 32 && c <= 126 ? c - 32 : -1;
}
} // namespace

vekBarCode128::vekBarCode128(int startSet, const char* face, int weight, int height)
    : vekBarCodeBase(face, weight, height), m_startSet(startSet)
{
}

vekBarCode128::~vekBarCode128() = default;

bool vekBarCode128::Encode(const char* text)
{
    return EncodeInSet(text, m_startSet);
}

bool vekBarCode128::EncodeInSet(const char* text, int codeSet)
{
    ClearPattern();
    // An empty or null text counts as success and leaves the pattern cleared, without start or
    // stop symbols.
    if (text == nullptr || *text == 0)
        return true;
    std::array<int, MAX_ELEMENTS> values;
    int count = 0;
    if (!Symbols(text, codeSet, values, count))
        return Finish(false);
    // The start value counts once and the value at position i, from 1, counts i times. "A" in set
    // B gives 104 + 1 x 33 = 137, and 137 % 103 = 34 is the check symbol.
    int sum = FIRST_START + codeSet;
    bool ok = WriteSymbol(FIRST_START + codeSet);
    for (int i = 0; ok && i < count; ++i) {
        sum += (i + 1) * values[i];
        ok = WriteSymbol(values[i]);
    }
    ok = ok && WriteSymbol(sum % 103) && WriteSymbol(STOP);
    return Finish(ok);
}

int vekBarCode128::ComputeCheckValue(const char* text) const
{
    std::array<int, MAX_ELEMENTS> values;
    int count = 0;
    // Unlike null, an empty text is accepted and gives the start value alone: 104 % 103 = 1 for
    // set B.
    if (text == nullptr || !Symbols(text, m_startSet, values, count))
        return -1;
    int sum = FIRST_START + m_startSet;
    for (int i = 0; i < count; ++i)
        sum += (i + 1) * values[i];
    return sum % 103;
}

bool vekBarCode128::Symbols(const char* text, int startSet, std::array<int, MAX_ELEMENTS>& values, int& count) const
{
    // Each symbol takes eleven elements: a text whose symbols would not fit is refused.
    const int limit = (MAX_ELEMENTS - 13) / 11 - 2;
    int set = startSet;
    count = 0;
    auto push = [&](int value) {
        // The limit sets aside 13 elements for the stop and two symbols of eleven for the start
        // and the check.
        if (count >= limit)
            return false;
        values[count++] = value;
        return true;
    };
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
        if (set == SET_C) {
            if (*p == 201 || *p == 200 || *p == 202) {
                const int value = *p == 201 ? CODE_A : *p == 200 ? CODE_B : FNC1;
                if (!push(value))
                    return false;
                set = value == CODE_A ? SET_A : value == CODE_B ? SET_B : SET_C;
                ++p;
                continue;
            }
            // The terminating zero is no digit, so a single digit at the end is refused before p
            // could step past the end.
            if (!std::isdigit(p[0]) || !std::isdigit(p[1]))
                return false;
            if (!push((p[0] - '0') * 10 + (p[1] - '0')))
                return false;
            p += 2;
            continue;
        }
        const int value = ValueIn(set, *p++);
        // Values from 103 up are start and stop symbols, which may not stand inside a text.
        if (value < 0 || value >= FIRST_START || !push(value))
            return false;
        // SHIFT reads just the next byte in the other set; `set` itself stays. A shifted value of
        // 98 or more is refused, so no switch can follow a SHIFT.
        if (value == SHIFT) {
            const int other = set == SET_A ? SET_B : SET_A;
            const int shifted = *p == 0 ? -1 : ValueIn(other, *p++);
            if (shifted < 0 || shifted >= SHIFT || !push(shifted))
                return false;
        } else if (value == CODE_C) {
            // CODE_A in set A and CODE_B in set B match none of these branches: they are FNC4
            // there and change no set.
            set = SET_C;
        } else if (set == SET_A && value == CODE_B) {
            set = SET_B;
        } else if (set == SET_B && value == CODE_A) {
            set = SET_A;
        }
    }
    return true;
}

bool vekBarCode128::WriteSymbol(int value)
{
    if (value < 0 || value > STOP)
        return false;
    bool bar = true;
    // The widths alternate between bar and space, and a width of 3 puts three equal elements.
    for (const char* width = kPatterns[value]; *width != 0; ++width, bar = !bar)
        for (int k = 0; k < *width - '0'; ++k)
            if (!Put(bar ? BAR : 0))
                return false;
    return true;
}
