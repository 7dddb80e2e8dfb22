/*
 * Formats into a local buffer; the longest results, such as -2.2250738585072014e-308, take 24 of
 * its 32 characters.
 */
#include "vekDoubleText.h"

#include <charconv>

vekString vekDoubleText::Shortest(double value)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return vekString(digits, static_cast<int>(end - digits));
}
