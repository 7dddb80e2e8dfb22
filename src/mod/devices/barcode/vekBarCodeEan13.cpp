/*
 * Encodes twelve or thirteen digits as 95 modules: 3 guard, 42 for the left half, 5 middle, 42 for
 * the right half and 3 guard. The first digit gets no modules of its own; GetParityPattern turns
 * it into the choice between sets A and B for the left half. Encode checks length and digits
 * before it looks anything up, and WriteDigit derives the three sets from one table.
 * DrawHumanReadable works from the code text, not from the pattern, and computes a missing check
 * digit again.
 */
#include "vekBarCodeEan13.h"

#include "vekBitmapDC.h"

#include "plDeviceContext.h"

#include <cstring>

namespace
{
// Set A (odd parity) of each digit, one letter a module, "1" a bar; set C is its complement
// and set B set C read backwards.
const char* const kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
// Indexed by the first digit. Five letters suffice because the digit right after the first is
// written in set A whatever the first one is.
const char* const kParity[10] = {"OOOOO", "OEOEE", "OEEOE", "OEEEO", "EOOEE",
                                 "EEOOE", "EEEOO", "EOEOE", "EOEEO", "EEOEO"};

bool IsDigits(const char* text, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}
} // namespace

vekBarCodeEan13::vekBarCodeEan13() : vekBarCodeBase("Microsoft Sans Serif", 600, 12)
{
}

vekBarCodeEan13::~vekBarCodeEan13() = default;

const char* vekBarCodeEan13::GetParityPattern(char first)
{
    return first >= '0' && first <= '9' ? kParity[first - '0'] : nullptr;
}

char vekBarCodeEan13::ComputeCheckDigit(const char* digits)
{
    int sum = 0;
    for (int i = 0; digits[i] != 0; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return 0;
        // The index starts at 0, so even indexes are the odd positions. "123456789012" gives 26 +
        // 3 * 22 = 92 and the check digit 8.
        sum += (i % 2 == 0 ? 1 : 3) * (digits[i] - '0');
    }
    // The outer % 10 turns the 10 of a sum ending in 0 into the digit 0.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool vekBarCodeEan13::WriteDigit(char digit, int set)
{
    if (digit < '0' || digit > '9')
        return false;
    const char* modules = kSetA[digit - '0'];
    for (int k = 0; k < 7; ++k) {
        // Set B is read from the end and, like C, inverted. Digit 0 is 0001101 in A, 1110010 in C
        // and 0100111 in B.
        const bool barInA = modules[set == 1 ? 6 - k : k] == '1';
        if (!Put(barInA == (set == 0) ? BAR : 0))
            return false;
    }
    return true;
}

bool vekBarCodeEan13::Encode(const char* text)
{
    ClearPattern();
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if ((length != 12 && length != 13) || !IsDigits(text, length))
        return Finish(false);
    // One place more than the twelve digits copied, so the 0 left at the end stops
    // ComputeCheckDigit.
    char data[13] = {};
    std::memcpy(data, text, 12);
    const char check = ComputeCheckDigit(data);
    if (length == 13 && text[12] != check)
        return Finish(false);
    // Cannot be null here, as IsDigits has already passed the first digit.
    const char* parity = GetParityPattern(data[0]);
    bool ok = Put(BAR | LONG) && Put(LONG) && Put(BAR | LONG) && WriteDigit(data[1], 0);
    // Letter i - 2 belongs to data[i]. A first digit 1 has "OEOEE", so data[2] and data[4] use set
    // A and data[3], data[5] and data[6] set B.
    for (int i = 2; ok && i <= 6; ++i)
        ok = WriteDigit(data[i], parity[i - 2] == 'O' ? 0 : 1);
    ok = ok && Put(LONG) && Put(BAR | LONG) && Put(LONG) && Put(BAR | LONG) && Put(LONG);
    for (int i = 7; ok && i <= 11; ++i)
        ok = WriteDigit(data[i], 2);
    ok = ok && WriteDigit(check, 2) && Put(BAR | LONG) && Put(LONG) && Put(BAR | LONG);
    return Finish(ok);
}

bool vekBarCodeEan13::DrawHumanReadable(platform::Rect& bars, platform::Size textSize, int left)
{
    const vekString& text = GetText();
    if (text.IsEmpty() || GetDeviceContext() == nullptr || GetDeviceContext()->GetDC() == nullptr)
        return false;
    platform::DeviceContext& dc = *GetDeviceContext()->GetDC();
    const std::string code = text.GetString();
    // A text of 13 characters brings its own check digit; for another length it is computed, and 0
    // means that a character was no digit.
    const char check = code.size() == 13 ? code[12] : ComputeCheckDigit(code.c_str());
    const int align = platform::DeviceContext::AlignCenter | platform::DeviceContext::AlignTop;
    const int height = bars.bottom;
    const int width = GetDrawRect().right;
    bool drawn = false;
    // The first digit in the gap left of the bars.
    const std::string first = code.substr(0, 1);
    const int firstHeight = dc.GetTextExtent(first).height;
    dc.DrawText(platform::Rect{left - 15, height - firstHeight, left, height}, first, align);
    drawn = firstHeight > 0;
    const int bottom = height - 5 > textSize.height ? height - 5 : 2 * height - textSize.height;
    const int y = bottom - textSize.height;
    const std::string second = code.substr(1, 6);
    // The two halves end and begin 5 pixels from the middle of the drawing rectangle, which leaves
    // the middle guard bars free.
    dc.DrawText(platform::Rect{left + 5, y + 5, width / 2 - 5, bottom + 5}, second, align);
    drawn = drawn || dc.GetTextExtent(second).height > 0;
    // The length test guards substr, which throws when the start lies beyond the end of the text.
    std::string third = code.size() > 6 ? code.substr(7, 5) : std::string();
    if (check != 0)
        third += check;
    const platform::Rect box3 = code.size() > 6 ? platform::Rect{width / 2 + 5, y + 5, width - left - 5, bottom + 10}
                                                : platform::Rect{};
    if (box3.Width() > 0 && box3.Height() > 0)
        dc.DrawText(box3, third, align);
    drawn = drawn || (!third.empty() && dc.GetTextExtent(third).height > 0);
    // Hands back the box of the left half only.
    bars = platform::Rect{left + 5, y + 5, width / 2 - 5, bottom + 5};
    return drawn;
}

void vekBarCodeEan13::SetEnclosingText(const vekString&)
{
    // Draw and Save prefer a non-empty enclosed text, and Encode would refuse one: 12 digits
    // enclosed on both sides have at least 14 characters.
    SetEnclosedText(vekString());
}
