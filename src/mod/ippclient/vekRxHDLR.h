#pragma once
// Base of the server interface's response handlers: books every completion with the
// server interface and reports every error answer as a command error. Commands whose
// answers carry no data are served by a plain handler of this class.

#include "vekIPPRxHandler.h"

class zolRxEvents;

class vekRxHDLR : public vekIPPRxHandler
{
public:
    // The interface is not owned and must outlive the handler.
    vekRxHDLR(zolRxEvents* serverInterface, const vekMask& mask);
    ~vekRxHDLR() override;

    // The command finished: booked with the server interface.
    void OnComplete() override;
    // The error answer is parsed and reported as a command error, which also books the
    // command's completion. A payload without an I++ error number still fails the command:
    // it is reported with the number the parser gives such a payload.
    void OnError(const vekString& text) override;
    vekRxHDLR* Clone() const override;
    // A property the server would not give or take, written as a failed SetProp's arguments
    // "(Tool.Name(value))" or "(FoundTool.Name(value))": that property of the current or
    // the found tool becomes "UnKnownTool", so no stale value stays; the value in the text is
    // not used. Any other text changes nothing.
    virtual void OnFailedToolProperty(const vekString& text);

    // An answer or event that holds a number beyond the range of a double is reported as a
    // server error holding its text; nothing of it is used.
    void ReportUnreadable(const vekString& text);
    zolRxEvents* GetServerInterface() const { return m_serverInterface; }

private:
    zolRxEvents* m_serverInterface;
};
