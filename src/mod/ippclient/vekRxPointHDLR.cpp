/*
 * Sorts the lines of point answers by trying the readers in turn: point fields, then a whole
 * position, then a sphere result. The first reader that accepts the line decides which call the
 * server interface gets, and a line that none accepts is reported only if it holds a number out of
 * range.
 */
#include "vekRxPointHDLR.h"

#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekIPPRxMasks.h"
#include "vekMove.h"
#include "vekRxFieldParsers.h"
#include "vekVPoint.h"
#include "zolRxEvents.h"

vekRxPointHDLR::vekRxPointHDLR(zolRxEvents* serverInterface) : vekRxHDLR(serverInterface, VEK_IPP_GROUP_POINT)
{
}

vekRxPointHDLR::~vekRxPointHDLR() = default;

bool vekRxPointHDLR::ParsePoint(const vekString& text, vekVPoint& point)
{
    return vekRxFieldParsers::ParsePointFields(text, point);
}

void vekRxPointHDLR::OnData(const vekString& text)
{
    zolRxEvents* serverInterface = GetServerInterface();
    if (serverInterface == nullptr)
        return;
    vekVPoint point;
    // Tool.C is not a point field, so a position line with all three angles is refused here and
    // falls through to ParsePosition.
    if (ParsePoint(text, point))
    {
        vekHeadOrientation orientation;
        // The result is not needed: without an angle pair the orientation stays as constructed.
        vekRxFieldParsers::ParseToolAngles(text, orientation);
        serverInterface->OnPtMeasEvent(point, orientation);
        return;
    }
    vekCoordinate place;
    vekHeadOrientation orientation;
    double sphericity = 0.0;
    if (vekRxFieldParsers::ParsePosition(text, place, orientation))
        serverInterface->OnPositionReport(vekMove(vekMove::USER_INTERMEDIATE, place, orientation));
    else if (vekRxFieldParsers::ParseSphere(text, place, sphericity))
        serverInterface->OnSphereResult(place, sphericity);
    else if (vekRxFieldParsers::HoldsNumberBeyondRange(text))
        ReportUnreadable(text);
}

vekRxPointHDLR* vekRxPointHDLR::Clone() const
{
    return new vekRxPointHDLR(GetServerInterface());
}
