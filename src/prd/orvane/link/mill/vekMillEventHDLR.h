#pragma once
// The Mill panel's handler of the link's callback records: 17 shows the position, 49 loads
// a program file (suffixes GCODE, NC and MPF in any case; another suffix is refused with a
// warning and the record's text cleared), 137 tells whether a real tool is in use (the
// placeholder names are those the I++ client knows), 170 shows the disconnected state, 175
// ends the running state, 179 shows the move parameters per minute, 30000 fills the
// coordinate-system list.

#include "vekEventHDLR.h"

class OrvaneMillPanelIF;
class vekDoubleArray;
class vekString;

class vekMillEventHDLR : public vekEventHDLR
{
public:
    static constexpr int CODE_OPEN_FILE = 49;
    static constexpr int CODE_PROGRAM_FINISHED = 175;

    vekMillEventHDLR();
    ~vekMillEventHDLR() override;

    // Not owned; set after construction. Without one nothing is handled.
    void SetPanel(OrvaneMillPanelIF* panel) { m_panel = panel; }
    // 1 for 17, 49 (accepted), 170, 175 and 30000; 0 for every other code, 137 and 179
    // included (later handlers see them too).
    int HandleEvent(vekCallbackInfo& info) override;

    // True for a program file's suffix the panel loads.
    static bool IsProgramFile(const vekString& file);
    // The server's values per second, as the panel shows them: per minute, appended.
    static void ToPerMinute(const vekDoubleArray& perSecond, vekDoubleArray& perMinute);

private:
    OrvaneMillPanelIF* m_panel = nullptr;
};
