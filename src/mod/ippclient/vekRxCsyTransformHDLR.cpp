/*
 * Accepts an answer only if the pattern finds six comma-separated numbers, then splits them and
 * builds the coordinate system. The first three are the origin and the last three the angles, so
 * the order of the fields matters throughout.
 */
#include "vekRxCsyTransformHDLR.h"

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekIPPCoordinateSystem.h"
#include "vekIPPRxMasks.h"
#include "vekNLSNeutralNumbers.h"
#include "vekPattern.h"
#include "zolRxEvents.h"

vekRxCsyTransformHDLR::vekRxCsyTransformHDLR(zolRxEvents* serverInterface)
    : vekRxHDLR(serverInterface, VEK_IPP_GROUP_CSY_TRANSFORM)
{
}

vekRxCsyTransformHDLR::~vekRxCsyTransformHDLR() = default;

void vekRxCsyTransformHDLR::OnData(const vekString& text)
{
#define NUMBER " *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *"
    // The optional letters let one pattern take both command names. Register 2 is the list between
    // the brackets, without the closing one.
    thread_local vekPattern transformation("\\(GetN?a?m?e?d?CsyTransformation(\\)\\(" NUMBER "," NUMBER "," NUMBER
                                           "," NUMBER "," NUMBER "," NUMBER "\\))");
#undef NUMBER
    if (GetServerInterface() == nullptr || !transformation.Match(text))
        return;
    vekNLSNeutralNumbers neutral;
    const vekString numbers = transformation.GetRegister(2);
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const char* p = numbers.GetString();
    // For "10, 0, 5, 0, 90, 0" the fields give the origin (10, 0, 5) and the angles 0, 90 and 0.
    for (int i = 0; i < 6 && *p != 0; ++i)
    {
        const char* end = p;
        while (*end != 0 && *end != ',')
            ++end;
        vekString field;
        field.Assign(p, static_cast<int>(end - p));
        field.GetAsDouble(values[i]);
        // Steps over the comma, or stays on the terminator so that the loop ends.
        p = *end == ',' ? end + 1 : end;
    }
    vekCoordinateSystem system;
    system.Translate(vekCoordinate(values[0], values[1], values[2]));
    vekIPPCoordinateSystem::SetEulerAngles(system, values[3], values[4], values[5]);
    GetServerInterface()->SetTransformationBuffer(system);
}

vekRxCsyTransformHDLR* vekRxCsyTransformHDLR::Clone() const
{
    return new vekRxCsyTransformHDLR(GetServerInterface());
}
