#pragma once
// The event sink of the I++ client's server interface: one hook per thing that happens on
// the downstream server outside the owner's own calls. Every hook is empty here; owners
// derive and override what they need. The server interface calls the hooks on its one
// thread (a hook may call back into the interface) and never deletes the sink.

class vekIppRxErrorPTR;
class vekMove;
class vekString;

class vekServerEvents
{
public:
    vekServerEvents();
    vekServerEvents(const vekServerEvents&) = delete;
    vekServerEvents& operator=(const vekServerEvents&) = delete;

    // A command completed with an error.
    virtual void OnError(const vekIppRxErrorPTR& error);
    // An error arrived outside a command's completion (an error event above level 1, or
    // one found by the extended error status).
    virtual void OnServerError(const vekIppRxErrorPTR& error);
    // An extended error status query finished and its caller asked to be told.
    virtual void OnErrorStatusRead();
    // A GoTo event was received and recorded as a move.
    virtual void OnGoToEvent();
    // A measured point arrived and was added to the interface's lists.
    virtual void OnPointMeasured();
    // A position report differs from the last one, or the position was read on request.
    virtual void OnPositionChanged(const vekMove& position);
    // A scan data line was processed (after each point and once at the end of the line).
    virtual void OnScanData();
    // A SetProp event changed the current tool's properties.
    virtual void OnPropertyChanged();
    // A ChangeTool event made the named tool the current one.
    virtual void OnToolChanged(const vekString& toolName);
    virtual void OnSpareHook1();
    virtual void OnSpareHook2();
    // A KeyPress event with the key "F1".
    virtual void OnKeyF1();
    virtual void OnSpareHook3();
    virtual void OnSpareHook4();
    virtual void OnSpareHook5();
    // A KeyPress event with any other key.
    virtual void OnKeyPress();
    virtual void OnSpareHook6();
    virtual void OnSpareHook7();
    // Everything sent has completed: the last open command group was closed.
    virtual void OnCommandsComplete();
    // The server reported "Server has disconnected".
    virtual void OnServerDisconnected();
    virtual void OnSpareHook8();
    virtual void OnSpareHook9();
    virtual void OnSpareHook10();
    virtual void OnSpareHook11();
    virtual ~vekServerEvents();
};
