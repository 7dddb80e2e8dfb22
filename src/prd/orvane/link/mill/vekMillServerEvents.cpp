/*
 * Server events are turned into a code plus a pointer to a local object, and Notify hands both to
 * the event manager. That object dies when the handler returns, so a receiver must take what it
 * needs during the call. Without an event manager, or after Detach, nothing is delivered.
 */
#include "vekMillServerEvents.h"

#include "OrvaneIFEventMGR.h"
#include "vekCallbackInfo.h"
#include "vekDoubleArray.h"
#include "vekMillServerInterface.h"
#include "vekMove.h"
#include "vekString.h"
#include "vekStringArray.h"

vekMillServerEvents::vekMillServerEvents(vekMillServerInterface* serverInterface, OrvaneIFEventMGR* eventMGR)
    : m_serverInterface(serverInterface), m_eventMGR(eventMGR)
{
}

vekMillServerEvents::~vekMillServerEvents() = default;

void vekMillServerEvents::Notify(int code, void* data)
{
    if (m_eventMGR == nullptr)
        return;
    vekCallbackInfo info(code, data);
    m_eventMGR->Notify(info);
}

void vekMillServerEvents::OnPositionChanged(const vekMove& position)
{
    vekMove copy(position);
    Notify(CODE_POSITION, &copy);
}

void vekMillServerEvents::OnPropertyChanged()
{
    vekDoubleArray values;
    // With no server interface the array still goes out, but empty, so a receiver checks its count
    // before reading speed and acceleration.
    if (m_serverInterface != nullptr)
        m_serverInterface->GetMoveParameters(values);
    Notify(CODE_MOVE_PARAMETERS, &values);
}

void vekMillServerEvents::OnToolChanged(const vekString& toolName)
{
    vekString name(toolName);
    Notify(CODE_TOOL_CHANGED, &name);
}

void vekMillServerEvents::OnCommandsComplete()
{
    // An empty list is held back here, whereas a direct call of ReportCoordSystemNames also
    // reports an empty one.
    if (m_serverInterface != nullptr && m_serverInterface->GetCoordSystemNames().GetCount() > 0)
        ReportCoordSystemNames();
}

void vekMillServerEvents::ReportCoordSystemNames()
{
    if (m_serverInterface == nullptr)
        return;
    vekStringArray names;
    names.AddAll(m_serverInterface->GetCoordSystemNames());
    Notify(CODE_CSY_NAMES, &names);
}

void vekMillServerEvents::OnServerDisconnected()
{
    Notify(CODE_DISCONNECTED, nullptr);
}

void vekMillServerEvents::OnStopRequest()
{
    Notify(CODE_STOP, nullptr);
}

void vekMillServerEvents::OnStopRequest2()
{
    Notify(CODE_STOP, nullptr);
}
