/*
 * Passes each coordinate system name from the server, freed of its quotes, to the server
 * interface, then announces the end of the list when the command completes.
 */
#include "vekRxEnumCoordSystemHDLR.h"

#include "vekIPPRxUtils.h"
#include "vekRxToolEnumHDLR.h"
#include "zolRxEvents.h"

vekRxEnumCoordSystemHDLR::vekRxEnumCoordSystemHDLR(zolRxEvents* serverInterface)
    : vekRxHDLR(serverInterface, vekIPPRxUtils::GetCommandMask("EnumCoordSystems"))
{
}

vekRxEnumCoordSystemHDLR::~vekRxEnumCoordSystemHDLR() = default;

void vekRxEnumCoordSystemHDLR::OnData(const vekString& text)
{
    if (GetServerInterface() != nullptr)
        GetServerInterface()->AddCoordSystemName(vekRxToolEnumHDLR::Dequoted(text));
}

void vekRxEnumCoordSystemHDLR::OnComplete()
{
    // Announced before the base books the command's completion, so the interface learns first that
    // the list is complete.
    if (GetServerInterface() != nullptr)
        GetServerInterface()->OnCoordSystemsListed();
    vekRxHDLR::OnComplete();
}

vekRxEnumCoordSystemHDLR* vekRxEnumCoordSystemHDLR::Clone() const
{
    return new vekRxEnumCoordSystemHDLR(GetServerInterface());
}
