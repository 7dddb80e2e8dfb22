/*
 * Turns text into Code 93 modules. Encode first translates the whole text into symbol values
 * through LookupAscii, because the check values depend on how far each value stands from the right
 * end; only then does it write start, values, C, K and stop through WriteSymbol. Each module is
 * put as its own narrow element, so the element count is also the module count. A refused
 * character or a full pattern ends in Finish(false).
 */
#include "vekBarCode93.h"

#include <vector>

namespace
{
// The nine modules of the values 0 to 47, "1" a bar; 48 is the stop with its termination bar.
const char* const kSymbols[49] = {
    "100010100", "101001000", "101000100", "101000010", "100101000", "100100100", "100100010", "101010000",
    "100010010", "100001010", "110101000", "110100100", "110100010", "110010100", "110010010", "110001010",
    "101101000", "101100100", "101100010", "100110100", "100011010", "101011000", "101001100", "101000110",
    "100101100", "100010110", "110110100", "110110010", "110101100", "110100110", "110010110", "110011010",
    "101101100", "101100110", "100110110", "100111010", "100101110", "111010100", "111010010", "111001010",
    "101101110", "101110110", "110101110", "100100110", "111011010", "111010110", "100110010", "101011110",
    "1010111101",
};

// The shift values lie above 0 to 42, the values a character can have alone, so a first value of
// 43 or more means that a second follows.
constexpr int SHIFT_DOLLAR = 43;  // ($)
constexpr int SHIFT_PERCENT = 44; // (%)
constexpr int SHIFT_SLASH = 45;   // (/)
constexpr int SHIFT_PLUS = 46;    // (+)
constexpr int START_STOP = 47;
constexpr int STOP_BAR = 48;

int Letter(char c)
{
    return 10 + (c - 'A');
}
} // namespace

vekBarCode93::vekBarCode93() : vekBarCodeBase("Courier", 400, 12)
{
}

vekBarCode93::~vekBarCode93() = default;

bool vekBarCode93::LookupAscii(char character, int& first, int& second)
{
    // Where plain char is signed, a byte from 128 up would be negative without the cast and be
    // taken for a control character below.
    const int c = static_cast<unsigned char>(character);
    second = -1;
    if (c > 127)
        return false;
    if (c >= '0' && c <= '9') {
        first = c - '0';
    } else if (c >= 'A' && c <= 'Z') {
        first = Letter(static_cast<char>(c));
    } else if (c >= 'a' && c <= 'z') {
        first = SHIFT_PLUS;
        second = Letter(static_cast<char>(c - 'a' + 'A'));
    } else if (c == '-' || c == '.' || c == ' ' || c == '$' || c == '/' || c == '+' || c == '%') {
        // The place in this list counts up from 36: '-' is 36, '/' is 40, '%' is 42. This branch
        // must stay ahead of the '!' to ',' range, which also spans '$', '%' and '+'.
        static const char own[] = "-. $/+%";
        for (int i = 0; own[i] != 0; ++i)
            if (own[i] == c)
                first = 36 + i;
    } else if (c == 0) {
        first = SHIFT_PERCENT;
        second = Letter('U');
    } else if (c <= 26) {
        first = SHIFT_DOLLAR;
        second = Letter(static_cast<char>('A' + c - 1));
    } else if (c <= 31) {
        first = SHIFT_PERCENT;
        // 27 gives A and 31 gives E; the later (%) ranges go on with F, K and P, so no two
        // characters share a pair.
        second = Letter(static_cast<char>('A' + c - 27));
    } else if (c >= '!' && c <= ',') {
        first = SHIFT_SLASH;
        second = Letter(static_cast<char>('A' + c - '!'));
    } else if (c == ':') {
        first = SHIFT_SLASH;
        second = Letter('Z');
    } else if (c >= ';' && c <= '?') {
        first = SHIFT_PERCENT;
        second = Letter(static_cast<char>('F' + c - ';'));
    } else if (c == '@') {
        first = SHIFT_PERCENT;
        second = Letter('V');
    } else if (c >= '[' && c <= '_') {
        first = SHIFT_PERCENT;
        second = Letter(static_cast<char>('K' + c - '['));
    } else if (c == '`') {
        first = SHIFT_PERCENT;
        second = Letter('W');
    } else {
        // { | } ~ DEL
        first = SHIFT_PERCENT;
        second = Letter(static_cast<char>('P' + c - '{'));
    }
    return true;
}

bool vekBarCode93::WriteSymbol(int value)
{
    if (value < 0 || value > STOP_BAR)
        return false;
    // Runs to the closing 0 instead of counting nine, as the stop has ten modules.
    for (const char* module = kSymbols[value]; *module != 0; ++module)
        if (!Put(*module == '1' ? BAR : 0))
            return false;
    return true;
}

bool vekBarCode93::Encode(const char* text)
{
    ClearPattern();
    std::vector<int> values;
    for (const char* p = text == nullptr ? "" : text; *p != 0; ++p) {
        int first = 0;
        int second = 0;
        if (!LookupAscii(*p, first, second))
            return Finish(false);
        values.push_back(first);
        if (second >= 0)
            values.push_back(second);
    }
    int c = 0;
    int k = 0;
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        // C weighs the values 1 to 20 from the right, then starts again at 1. K weighs them from
        // 2, because C itself takes weight 1 at the right end, and goes back to 1 after 15.
        const int fromRight = n - i; // 1 for the rightmost
        c += ((fromRight - 1) % 20 + 1) * values[i];
        k += (fromRight % 15 + 1) * values[i];
    }
    c %= 47;
    // C has to be reduced first, since K covers the value that is really written. For "A" (10): C
    // = 10, K = (10 + 2 * 10) % 47 = 30.
    k = (c + k) % 47;
    // Start, n values, C and K take nine elements each and the stop ten, so 451 values just fill
    // the pattern: 9 * 454 + 10 = 4096.
    bool ok = WriteSymbol(START_STOP);
    for (int i = 0; ok && i < n; ++i)
        ok = WriteSymbol(values[i]);
    ok = ok && WriteSymbol(c) && WriteSymbol(k) && WriteSymbol(STOP_BAR);
    return Finish(ok);
}
