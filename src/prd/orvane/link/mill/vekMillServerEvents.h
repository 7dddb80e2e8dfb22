#pragma once
// The event sink of the Mill link's I++ client: turns what happens on the server into
// callback records for the Mill machine interface's event manager (and so for the Mill
// panel): CODE_POSITION a position (the move), CODE_MOVE_PARAMETERS the move parameters (a
// vekDoubleArray with the actual "GoToPar.Speed" and "GoToPar.Accel"), CODE_TOOL_CHANGED a
// new tool (its name text), CODE_CSY_NAMES the server's coordinate-system names once
// everything sent has completed, CODE_DISCONNECTED the server is gone, CODE_STOP a stop
// request.

#include "zolServerEvents.h"

class OrvaneIFEventMGR;
class vekMillServerInterface;

class vekMillServerEvents : public zolServerEvents
{
public:
    static constexpr int CODE_POSITION = 17;
    static constexpr int CODE_STOP = 29;
    static constexpr int CODE_TOOL_CHANGED = 137;
    static constexpr int CODE_DISCONNECTED = 170;
    static constexpr int CODE_MOVE_PARAMETERS = 179;
    static constexpr int CODE_CSY_NAMES = 30000;

    // Neither is owned; the event manager may be null (nothing is reported then).
    vekMillServerEvents(vekMillServerInterface* serverInterface, OrvaneIFEventMGR* eventMGR);
    ~vekMillServerEvents() override;

    void OnPositionChanged(const vekMove& position) override;
    void OnPropertyChanged() override;
    void OnToolChanged(const vekString& toolName) override;
    // Only when the last EnumCoordSystems gave names.
    void OnCommandsComplete() override;
    // The server interface's coordinate-system names (CODE_CSY_NAMES), also when there are none.
    void ReportCoordSystemNames();
    void OnServerDisconnected() override;
    // Stop requests of callers that know this sink; the server interface raises neither.
    virtual void OnStopRequest();
    virtual void OnStopRequest2();
    // Nothing is reported from now on.
    void Detach() { m_eventMGR = nullptr; }

private:
    vekMillServerInterface* m_serverInterface;
    OrvaneIFEventMGR* m_eventMGR;

    void Notify(int code, void* data);
};
