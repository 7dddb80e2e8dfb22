/*
 * Converts between the control's text and four address bytes. GetAddress is lenient and makes a
 * valid address of whatever has been typed, while SetAddress relies on the strict ParseAddress and
 * falls back to one fixed value. Both leave the formatting to vekIPAddress.
 */
#include "vekIPControl.h"

#include "vekIPAddress.h"

#include <cctype>
#include <string>

vekIPControl::vekIPControl() = default;

vekIPControl::~vekIPControl() = default;

bool vekIPControl::ParseAddress(const vekString& text, int bytes[4])
{
    const char* p = text.GetString();
    for (int field = 0; field < 4; ++field) {
        if (field > 0) {
            if (*p != '.')
                return false;
            ++p;
        }
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        int value = 0;
        int digits = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            value = value * 10 + (*p - '0');
            ++p;
            // Padding counts as digits: "007" reads as 7, but "0001" fails at its fourth digit.
            if (++digits > 3 || value > 255)
                return false;
        }
        bytes[field] = value;
    }
    return *p == 0;
}

vekString vekIPControl::GetAddress() const
{
    // Each field is what its digits say, at most 255; a missing or empty field is 0.
    int bytes[4] = {0, 0, 0, 0};
    const std::string text = GetText();
    int field = 0;
    for (char c : text) {
        if (c == '.') {
            if (++field > 3)
                break;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && bytes[field] <= 255) {
            // A field takes no more digits once it is above 255, so it cannot overflow: "9999"
            // stops at 999 and is capped below.
            bytes[field] = bytes[field] * 10 + (c - '0');
        }
    }
    for (int& b : bytes)
        b = b > 255 ? 255 : b;
    return vekIPAddress(bytes[0], bytes[1], bytes[2], bytes[3]).GetText();
}

void vekIPControl::SetAddress(const vekString& text)
{
    int bytes[4] = {255, 255, 255, 255};
    // A failed parse may have stored some fields already, as "10.20.x" leaves 10 and 20, so all
    // four are set again.
    if (!ParseAddress(text, bytes))
        bytes[0] = bytes[1] = bytes[2] = bytes[3] = 255;
    SetText(std::string(vekIPAddress(bytes[0], bytes[1], bytes[2], bytes[3]).GetText().GetString()));
}
