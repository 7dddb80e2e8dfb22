#pragma once
// Handler of what the server sends on its own: the data of event daemons (the position
// reports of OnMoveReportE, and lines whose tag matches no pending command) and the events
// of "E0000" lines (PtMeas and GoTo events, key presses, SetProp and ChangeTool events,
// the disconnection, errors). Every line is read into a fresh point.

#include "vekRxHDLR.h"

class vekRxServerEventHDLR : public vekRxHDLR
{
public:
    explicit vekRxServerEventHDLR(zolRxEvents* serverInterface);
    ~vekRxServerEventHDLR() override;
    // Point fields become a position report (an automatic intermediate move with the head
    // angles and the rotary value when the line has them); other lines are ignored.
    void OnData(const vekString& text) override;
    // PtMeas(...) and GoTo(...) events become a measured point or a recorded move;
    // KeyPress("k") a key; a text with "Server has disconnected" the disconnection;
    // SetProp(...) and ChangeTool("name") events (texts that are no error) go to the
    // interface; an error event above level 1 is a server error; anything else is ignored.
    void OnEvent(const vekString& text) override;
    // An "E0000 !" line in no error form is still the server's error: its severity cannot be
    // read, so it counts as stopping; any other is read as OnEvent reads it.
    void OnErrorEvent(const vekString& text) override;
    vekRxServerEventHDLR* Clone() const override;
};
