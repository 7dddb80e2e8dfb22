/*
 * Handles what arrives without a pending command to answer. OnData turns lines of point fields
 * into position reports, while OnEvent matches an event text against fixed forms and forwards it
 * by the first that fits. OnErrorEvent reports a text in no error form itself and leaves the rest
 * to OnEvent. Without a server interface nothing is forwarded.
 */
#include "vekRxServerEventHDLR.h"

#include "vekHeadOrientation.h"
#include "vekIPPRxMasks.h"
#include "vekIppRxError.h"
#include "vekIppRxErrorPTR.h"
#include "vekMove.h"
#include "vekPattern.h"
#include "vekRxFieldParsers.h"
#include "vekVPoint.h"
#include "zolRxEvents.h"

vekRxServerEventHDLR::vekRxServerEventHDLR(zolRxEvents* serverInterface)
    : vekRxHDLR(serverInterface, VEK_IPP_GROUP_EVENT)
{
}

vekRxServerEventHDLR::~vekRxServerEventHDLR() = default;

void vekRxServerEventHDLR::OnData(const vekString& text)
{
    zolRxEvents* serverInterface = GetServerInterface();
    vekVPoint point;
    if (serverInterface == nullptr)
        return;
    if (!vekRxFieldParsers::ParsePointFields(text, point))
    {
        if (vekRxFieldParsers::HoldsNumberBeyondRange(text))
            ReportUnreadable(text);
        return;
    }
    vekMove move(vekMove::AUTO_INTERMEDIATE, point);
    vekHeadOrientation orientation;
    // Angles and rotary value are set on the move only when the line holds them; R(90) counts as a
    // rotary value, ER(2) does not.
    if (vekRxFieldParsers::ParseToolAngles(text, orientation))
        move.SetHeadOrientation(orientation, true);
    double rotary = 0.0;
    if (vekRxFieldParsers::ParseRotary(text, rotary))
        move.SetWPosition(rotary);
    serverInterface->OnPositionReport(move);
}

void vekRxServerEventHDLR::OnEvent(const vekString& text)
{
    // The group reaches to the last parenthesis, so PtMeas(X(1), Y(2)) leaves X(1), Y(2) in
    // register 1. A match keeps its registers in the pattern object, hence one object per thread.
    thread_local vekPattern ptMeas("^PtMeas(\\([-A-Za-z0-9+().,\" ]*\\))$");
    thread_local vekPattern goTo("^GoTo(\\([-A-Za-z0-9+().,\" ]*\\))$");
    thread_local vekPattern keyPress("^KeyPress(\"\\([-A-Za-z0-9+.,\" ]*\\)\")$");
    thread_local vekPattern setProp("^SetProp(\\([-A-Za-z0-9+().,\" ]*\\))$");
    thread_local vekPattern changeTool("^ChangeTool( *\" *\\([^\"]+\\) *\" *) *$");
    zolRxEvents* serverInterface = GetServerInterface();
    if (serverInterface == nullptr)
        return;
    // Parsed up front but consulted only after the point, key and disconnection forms have failed.
    const vekIppRxErrorPTR error(new vekIppRxError(text));
    if (ptMeas.Match(text) || goTo.Match(text))
    {
        const bool measured = ptMeas.Match(text);
        const vekString inner = measured ? ptMeas.GetRegister(1) : goTo.GetRegister(1);
        vekVPoint point;
        // Only a number out of range stops the event here. A text refused for another reason, such
        // as the empty one of PtMeas(), goes on with the fields read so far.
        if (!vekRxFieldParsers::ParsePointFields(inner, point) && vekRxFieldParsers::HoldsNumberBeyondRange(inner))
        {
            ReportUnreadable(text);
            return;
        }
        vekHeadOrientation orientation;
        vekRxFieldParsers::ParseToolAngles(inner, orientation);
        if (measured)
            serverInterface->OnPtMeasEvent(point, orientation);
        else
            serverInterface->OnGoToEvent(point, orientation);
    }
    else if (keyPress.Match(text))
        serverInterface->OnKeyPress(keyPress.GetRegister(1));
    else if (text.Find("Server has disconnected") >= 0)
        serverInterface->OnServerDisconnected();
    else if (error->IsUnrecognised())
    {
        if (setProp.Match(text))
            serverInterface->OnSetPropEvent(setProp.GetRegister(1));
        else if (changeTool.Match(text))
            serverInterface->OnChangeToolEvent(changeTool.GetRegister(1));
    }
    else if (error->GetLevel() > 1)
        serverInterface->ReportServerError(error);
}

void vekRxServerEventHDLR::OnErrorEvent(const vekString& text)
{
    zolRxEvents* serverInterface = GetServerInterface();
    const vekIppRxErrorPTR error(new vekIppRxError(text));
    // Without the exception for the disconnection text, one in no error form would be reported as
    // an error and not reach OnServerDisconnected.
    if (serverInterface != nullptr && error->IsUnrecognised() && text.Find("Server has disconnected") < 0)
    {
        serverInterface->ReportServerError(error);
        return;
    }
    OnEvent(text);
}

vekRxServerEventHDLR* vekRxServerEventHDLR::Clone() const
{
    return new vekRxServerEventHDLR(GetServerInterface());
}
