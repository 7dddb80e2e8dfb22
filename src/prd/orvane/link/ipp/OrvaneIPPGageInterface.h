#pragma once
// The machine interface of the type "Gage": the I++ proxy of "IPP" plus three comparator
// modes (align, master, measure) switched by the command-dialog codes CODE_TOGGLE_ALIGN,
// CODE_TOGGLE_MASTER and CODE_TOGGLE_MEASURE, each a
// "YQCompare" line through the plug-in. At most one mode is on: pressing the active mode
// ends it, pressing another first ends the active one. A mode whose start the plug-in refuses
// at once (an error, such as a master name outside the master folder) stays off.

#include "OrvaneIPPInterface.h"

class OrvaneIPPGageInterface : public OrvaneIPPInterface
{
public:
    static constexpr int CODE_TOGGLE_ALIGN = 162;
    static constexpr int CODE_TOGGLE_MASTER = 163;
    static constexpr int CODE_TOGGLE_MEASURE = 164;
    static constexpr int CODE_GAUGE_MODE = 166;

    OrvaneIPPGageInterface(const char* name, int manual, vekIPServer* server);
    ~OrvaneIPPGageInterface() override;

    // CODE_TOGGLE_ALIGN, CODE_TOGGLE_MASTER (data: the master's vekFileName, or null),
    // CODE_TOGGLE_MEASURE: true when switched; false when the start was refused (no mode is
    // on then). Without the proxy running a mode cannot be switched, which is logged and
    // answers false.
    // CODE_LOAD_MASTER (data: the master's vekFileName): an existing master ends the active
    // mode, then is loaded as by "IPP", so the command dialog, which releases its mode buttons
    // on a load, shows the mode the interface is in. CODE_GAUGE_MODE (data: an int): the
    // toggle code of the mode that is on, 0 for none, written into the int; true. Any other
    // code as "IPP".
    bool OnEvent(int code, void* data) override;

    // Each ends the active mode; then switches its own off when it was on, else on. False
    // when its start was refused.
    bool ToggleAlign();
    bool ToggleMaster(const vekString* file);
    bool ToggleMeasure();

    // A mode switched on here is the operator's run: a client that connects or leaves, or
    // the server link that drops, does not end it.
    bool HasOperatorRun() const override { return m_masterOn || m_measureOn || m_alignOn; }
    bool IsMasterOn() const { return m_masterOn; }
    bool IsMeasureOn() const { return m_measureOn; }
    bool IsAlignOn() const { return m_alignOn; }

private:
    bool m_masterOn = false;
    bool m_measureOn = false;
    bool m_alignOn = false;

    void SendEnd();
    // Sends End when a mode is on and turns every mode off.
    void EndActiveMode();
    // False, and logged, while no proxy runs to take the mode lines.
    bool CanSwitchMode();
};
