/*
 * Reduces an answer to one flag by reading its first run of digits.
 */
#include "vekRxBoolHDLR.h"

#include "vekIPPRxMasks.h"

#include <cctype>

vekRxBoolHDLR::vekRxBoolHDLR(zolRxEvents* serverInterface) : vekRxHDLR(serverInterface, VEK_IPP_GROUP_BOOL)
{
}

vekRxBoolHDLR::~vekRxBoolHDLR() = default;

void vekRxBoolHDLR::OnValue(const vekString& text)
{
    const char* p = text.GetString();
    // A sign is skipped like other text, so "-1" counts as 1, thus true.
    while (*p != 0 && std::isdigit(static_cast<unsigned char>(*p)) == 0)
        ++p;
    int value = 0;
    // The limit stops at nine digits, at most 999999999, which fits a 32-bit int.
    for (; std::isdigit(static_cast<unsigned char>(*p)) != 0 && value < 100000000; ++p)
        value = value * 10 + (*p - '0');
    m_value = value != 0;
}

vekRxBoolHDLR* vekRxBoolHDLR::Clone() const
{
    auto* copy = new vekRxBoolHDLR(GetServerInterface());
    copy->m_value = m_value;
    return copy;
}
