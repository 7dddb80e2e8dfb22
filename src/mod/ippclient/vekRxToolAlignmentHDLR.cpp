/*
 * Turns the text of an AlignTool answer into two vectors of three numbers each and hands them to
 * the server interface, doing nothing when there is no interface or the text does not match.
 */
#include "vekRxToolAlignmentHDLR.h"

#include "vekIPPRxUtils.h"
#include "vekNLSNeutralNumbers.h"
#include "vekPattern.h"
#include "vekVector.h"
#include "zolRxEvents.h"

vekRxToolAlignmentHDLR::vekRxToolAlignmentHDLR(zolRxEvents* serverInterface)
    : vekRxHDLR(serverInterface, vekIPPRxUtils::GetCommandMask("AlignTool"))
{
}

vekRxToolAlignmentHDLR::~vekRxToolAlignmentHDLR() = default;

void vekRxToolAlignmentHDLR::OnData(const vekString& text)
{
#define NUMBER "\\( *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *\\)"
    thread_local vekPattern six("^ *" NUMBER ", *" NUMBER ", *" NUMBER ", *" NUMBER ", *" NUMBER ", *" NUMBER "$");
#undef NUMBER
    if (GetServerInterface() == nullptr || !six.Match(text))
        return;
    vekNLSNeutralNumbers neutral;
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // NUMBER has two groups, the number and its inner exponent, so the numbers sit in the odd
    // registers: i = 2 reads register 5, and i = 5 reads register 11.
    for (int i = 0; i < 6; ++i)
        six.GetRegister(1 + 2 * i).GetAsDouble(values[i]);
    GetServerInterface()->StoreToolAlignment(vekVector(values[0], values[1], values[2]),
                                             vekVector(values[3], values[4], values[5]));
}

vekRxToolAlignmentHDLR* vekRxToolAlignmentHDLR::Clone() const
{
    return new vekRxToolAlignmentHDLR(GetServerInterface());
}
