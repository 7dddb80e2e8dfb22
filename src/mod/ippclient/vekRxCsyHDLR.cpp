/*
 * Extracts the name with a pattern and passes it straight on, keeping nothing itself.
 */
#include "vekRxCsyHDLR.h"

#include "vekIPPRxMasks.h"
#include "vekPattern.h"
#include "zolRxEvents.h"

vekRxCsyHDLR::vekRxCsyHDLR(zolRxEvents* serverInterface) : vekRxHDLR(serverInterface, VEK_IPP_GROUP_CSY)
{
}

vekRxCsyHDLR::~vekRxCsyHDLR() = default;

void vekRxCsyHDLR::OnData(const vekString& text)
{
    // Register 2 holds the letters after the bracket: "CoordSystem(PartCsy)" gives "PartCsy".
    // Empty brackets also match and give an empty name.
    thread_local vekPattern csy("\\(CoordSystem(\\)\\([A-Za-z]*\\)\\(.*\\)");
    if (GetServerInterface() == nullptr)
        return;
    GetServerInterface()->SetCurrentCsyName(csy.Match(text) ? csy.GetRegister(2) : vekString("Bad Name"));
}

vekRxCsyHDLR* vekRxCsyHDLR::Clone() const
{
    return new vekRxCsyHDLR(GetServerInterface());
}
