#pragma once
// The Mill panel's handler of the link's callback records (codes of vekMillServerEvents
// unless named here): CODE_POSITION shows the position, CODE_OPEN_FILE loads a program file
// (suffixes GCODE, NC and MPF in any case; another suffix is refused with a warning and the
// record's text cleared), CODE_TOOL_CHANGED tells whether a real tool is in use (the
// placeholder names are those the I++ client knows), CODE_DISCONNECTED shows the
// disconnected state, CODE_PROGRAM_FINISHED ends the running state, CODE_MOVE_PARAMETERS
// shows the move parameters per minute, CODE_CSY_NAMES fills the coordinate-system list,
// CODE_MOVE_REFUSED tells the operator the machine's refusal of a move of the panel's.

#include "vekEventHDLR.h"

class OrvaneMillPanelIF;
class vekDoubleArray;
class vekString;

class vekMillEventHDLR : public vekEventHDLR
{
public:
    static constexpr int CODE_OPEN_FILE = 49;
    static constexpr int CODE_PROGRAM_FINISHED = 175;
    // The machine refused the operator's move (a vekString naming the move and the machine's text).
    static constexpr int CODE_MOVE_REFUSED = 30020;

    vekMillEventHDLR();
    ~vekMillEventHDLR() override;

    // Not owned; set after construction. Without one nothing is handled.
    void SetPanel(OrvaneMillPanelIF* panel) { m_panel = panel; }
    // 1 for CODE_POSITION, CODE_OPEN_FILE (accepted), CODE_DISCONNECTED,
    // CODE_PROGRAM_FINISHED, CODE_MOVE_REFUSED and CODE_CSY_NAMES; 0 for every other code, CODE_TOOL_CHANGED and
    // CODE_MOVE_PARAMETERS included (later handlers see them too).
    int HandleEvent(vekCallbackInfo& info) override;

    // True for a program file's suffix the panel loads.
    static bool IsProgramFile(const vekString& file);
    // The server's values per second, as the panel shows them: per minute, appended.
    static void ToPerMinute(const vekDoubleArray& perSecond, vekDoubleArray& perMinute);

private:
    OrvaneMillPanelIF* m_panel = nullptr;
};
