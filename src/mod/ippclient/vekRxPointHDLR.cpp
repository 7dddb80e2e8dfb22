#include "vekRxPointHDLR.h"

#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekIPPRxMasks.h"
#include "vekMove.h"
#include "vekNLSNeutralNumbers.h"
#include "vekPattern.h"
#include "vekRxFieldParsers.h"
#include "vekVPoint.h"
#include "zolServerInterface.h"

namespace
{
#define NUMBER "\\( *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *\\)"
// X, Y, Z, A, B in registers 1, 3, 5, 7, 9; Tool.C is read and not used.
const char* const POSITION = "^X(" NUMBER "), *Y(" NUMBER "), *Z(" NUMBER "), *Tool\\.A(" NUMBER "), *Tool\\.B(" NUMBER
                             "), *Tool\\.C(" NUMBER ")$";
// Centre in registers 1, 3, 5, sphericity in 7.
const char* const SPHERE = "^SphereCentre(" NUMBER ", *" NUMBER ", *" NUMBER " *), *Sphericity(" NUMBER ")$";
#undef NUMBER

double Read(const vekString& text)
{
    double value = 0.0;
    text.GetAsDouble(value);
    return value;
}
} // namespace

vekRxPointHDLR::vekRxPointHDLR(zolServerInterface* serverInterface) : vekRxHDLR(serverInterface, VEK_IPP_GROUP_POINT)
{
}

vekRxPointHDLR::~vekRxPointHDLR() = default;

bool vekRxPointHDLR::ParsePoint(const vekString& text, vekVPoint& point)
{
    return vekRxFieldParsers::ParsePointFields(text, point);
}

void vekRxPointHDLR::OnData(const vekString& text)
{
    thread_local vekPattern position(POSITION);
    thread_local vekPattern sphere(SPHERE);
    zolServerInterface* serverInterface = GetServerInterface();
    if (serverInterface == nullptr)
        return;
    vekVPoint point;
    if (ParsePoint(text, point))
    {
        vekHeadOrientation orientation;
        vekRxFieldParsers::ParseToolAngles(text, orientation);
        serverInterface->OnPtMeasEvent(point, orientation);
        return;
    }
    vekNLSNeutralNumbers neutral;
    if (position.Match(text))
    {
        const vekCoordinate place(Read(position.GetRegister(1)), Read(position.GetRegister(3)), Read(position.GetRegister(5)));
        const vekHeadOrientation orientation(Read(position.GetRegister(7)), Read(position.GetRegister(9)));
        serverInterface->OnPositionReport(vekMove(vekMove::USER_INTERMEDIATE, place, orientation));
    }
    else if (sphere.Match(text))
    {
        const vekCoordinate centre(Read(sphere.GetRegister(1)), Read(sphere.GetRegister(3)), Read(sphere.GetRegister(5)));
        serverInterface->OnSphereResult(centre, Read(sphere.GetRegister(7)));
    }
}

vekRxPointHDLR* vekRxPointHDLR::Clone() const
{
    return new vekRxPointHDLR(GetServerInterface());
}
