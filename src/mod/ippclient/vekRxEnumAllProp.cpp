/*
 * Splits each answer line of EnumAllProp into a property name and a type text and hands the pair
 * to the server interface as one entry.
 */
#include "vekRxEnumAllProp.h"

#include "vekIPPRxUtils.h"
#include "vekPattern.h"
#include "zolRxEvents.h"

vekRxEnumAllProp::vekRxEnumAllProp(zolRxEvents* serverInterface)
    : vekRxHDLR(serverInterface, vekIPPRxUtils::GetCommandMask("EnumAllProp"))
{
}

vekRxEnumAllProp::~vekRxEnumAllProp() = default;

void vekRxEnumAllProp::OnData(const vekString& text)
{
    // A line "Width","Number" gives Width and Number; with an empty name or type the pattern does
    // not match and the line is dropped.
    thread_local vekPattern entry("\"\\([^\"]+\\)\",\"\\([^\"]+\\)\"");
    if (GetServerInterface() != nullptr && entry.Match(text))
        GetServerInterface()->SetToolPropertyEntry(entry.GetRegister(1), entry.GetRegister(2));
}

vekRxEnumAllProp* vekRxEnumAllProp::Clone() const
{
    return new vekRxEnumAllProp(GetServerInterface());
}
