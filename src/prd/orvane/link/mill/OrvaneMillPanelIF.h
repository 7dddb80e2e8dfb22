#pragma once
// What the Mill link's callback records ask of the Mill panel. The panel implements it and
// hands a vekMillEventHDLR, set to itself, to the Mill interface with
// OrvaneMillInterface::CODE_REGISTER_HANDLER.

class vekDoubleArray;
class vekMove;
class vekString;
class vekStringArray;

class OrvaneMillPanelIF
{
public:
    virtual ~OrvaneMillPanelIF() = default;
    // X, Y and Z of the move with the length decimals.
    virtual void ShowPosition(const vekMove& move) = 0;
    // The file becomes the panel's program.
    virtual void LoadProgram(const vekString& file) = 0;
    // Whether the server has a real tool in use.
    virtual void SetToolDefined(bool defined) = 0;
    virtual void ShowDisconnected() = 0;
    // The program run has ended: the panel leaves its running state.
    virtual void EndRun() = 0;
    // What the run's end has to tell the operator (a line the machine refused, lines not
    // converted, the server lost), or the machine's refusal of the operator's move; never empty.
    virtual void ShowRunOutcome(const vekString& text) = 0;
    // Speed and acceleration per minute.
    virtual void ShowMoveParameters(const vekDoubleArray& perMinute) = 0;
    // The coordinate-system list is emptied and filled with the names.
    virtual void SetCoordSystemNames(const vekStringArray& names) = 0;
};
