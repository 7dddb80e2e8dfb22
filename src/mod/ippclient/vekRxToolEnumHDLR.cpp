/*
 * Passes the text of an EnumTools answer to the server interface as a tool name, stripped of its
 * enclosing quotes.
 */
#include "vekRxToolEnumHDLR.h"

#include "vekIPPRxUtils.h"
#include "zolRxEvents.h"

vekRxToolEnumHDLR::vekRxToolEnumHDLR(zolRxEvents* serverInterface)
    : vekRxHDLR(serverInterface, vekIPPRxUtils::GetCommandMask("EnumTools"))
{
}

vekRxToolEnumHDLR::~vekRxToolEnumHDLR() = default;

vekString vekRxToolEnumHDLR::Dequoted(const vekString& text)
{
    const int length = text.Length();
    // The length test leaves a lone quote unchanged, which would otherwise count as both ends; a
    // quoted T1 has length 4 and yields the 2 characters from index 1.
    if (length < 2 || text.GetAt(0) != '"' || text.GetAt(length - 1) != '"')
        return text;
    vekString inner;
    inner.Assign(text.GetString() + 1, length - 2);
    return inner;
}

void vekRxToolEnumHDLR::OnData(const vekString& text)
{
    if (GetServerInterface() != nullptr)
        GetServerInterface()->AddToolName(Dequoted(text));
}

vekRxToolEnumHDLR* vekRxToolEnumHDLR::Clone() const
{
    return new vekRxToolEnumHDLR(GetServerInterface());
}
