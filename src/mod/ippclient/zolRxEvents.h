#pragma once
// What the server interface's response handlers hand on: completions, errors, and the
// values and events they read from the server's answers. zolServerInterface implements it;
// a handler includes this header alone, not the whole server interface. Every operation
// runs on the user-interface thread, inside the command manager's dispatch of an answer.

class vekString;
class vekIppRxErrorPTR;
class vekVPoint;
class vekHeadOrientation;
class vekMove;
class vekCoordinate;
class vekCoordinateSystem;
class vekVector;

class zolRxEvents
{
public:
    virtual ~zolRxEvents() = default;

    // A command was completed by the server.
    virtual void OnCommandComplete() = 0;
    // An error answer to a command (it also completes the command) / an error of the server.
    virtual void ReportCommandError(const vekIppRxErrorPTR& error) = 0;
    virtual void ReportServerError(const vekIppRxErrorPTR& error) = 0;

    // Tools and their properties: a tool name the server listed, the current tool's name,
    // a property name with its type, a property value of the current or the found tool.
    virtual void AddToolName(const vekString& name) = 0;
    virtual void SetCurrentToolName(const vekString& name) = 0;
    virtual void SetToolPropertyEntry(const vekString& name, const vekString& type) = 0;
    virtual void SetToolPropertyValue(bool found, const vekString& name, const vekString& text) = 0;
    // The current tool's two alignment vectors.
    virtual void StoreToolAlignment(const vekVector& primary, const vekVector& secondary) = 0;

    // Coordinate systems: a listed name, the end of the list, the current system's name
    // and a transformation the server answered.
    virtual void AddCoordSystemName(const vekString& name) = 0;
    virtual void OnCoordSystemsListed() = 0;
    virtual void SetCurrentCsyName(const vekString& name) = 0;
    virtual void SetTransformationBuffer(const vekCoordinateSystem& system) = 0;
    // The text GetErrorInfo answered.
    virtual void SetErrorInfoText(const vekString& text) = 0;

    // Points and events: a scanned point and the end of a scan's data, a measured point,
    // a GoTo event, a reported position (in millimetres), a key, a SetProp event, a
    // ChangeTool event, the server's disconnection, a JQCalibrate result.
    virtual void OnScanPoint(const vekVPoint& point) = 0;
    virtual void FireScanData() = 0;
    virtual void OnPtMeasEvent(const vekVPoint& point, const vekHeadOrientation& orientation) = 0;
    virtual void OnGoToEvent(const vekVPoint& point, const vekHeadOrientation& orientation) = 0;
    virtual void OnPositionReport(const vekMove& move) = 0;
    virtual void OnKeyPress(const vekString& key) = 0;
    virtual void OnSetPropEvent(const vekString& text) = 0;
    virtual void OnChangeToolEvent(const vekString& name) = 0;
    virtual void OnServerDisconnected() = 0;
    virtual void OnSphereResult(const vekCoordinate& centre, double sphericity) = 0;
};
