#pragma once
// The offline FANUC simulator: a dialog ("Offline Fanuc emulator") that stands in for a FANUC
// control when the program runs with "-offline". Every macro variable the machine interface
// reads or writes is an edit field — the probing macros (#850-#857, #890-#892), the point
// tolerances (#685-#688) and sixteen slots for further (fitting) macros, given to macro
// numbers in the order the interface first uses them. The millimetre bit (F1 bit 3) is a
// check box; the probe strobe (R1463 bit 6) is raised once by the Trigger button.
//
// A seventeenth further macro number finds no slot: reading it answers an empty text (which
// the interface reports as an unreadable value), writing it answers NO_FREE_SLOT, and the
// message line says which macro found no slot.

#include "OrvaneFanucLib.h"
#include "vekString.h"

#include "plWindow.h"

#include <memory>
#include <vector>

class OrvaneFanucOffline : public platform::Window, public OrvaneFanucLib
{
public:
    static constexpr int TEMPLATE_ID = 162;
    static constexpr int IDC_MM = 1016;
    static constexpr int IDC_TRIGGER = 1017;
    static constexpr int IDC_MESSAGE = 1061;
    static constexpr int FITTING_SLOTS = 16;
    // The answer of WriteMacro for a macro that has no field: the control's "number out of
    // range".
    static constexpr int16_t NO_FREE_SLOT = 3;
    // Posted by Connect: the shown simulator comes in front of the program's other windows.
    static constexpr uint32_t MESSAGE_TO_FRONT = platform::MessageUser + 1;

    // The window is made at once, hidden until Connect; parent may be null. Without
    // `tolerancesRead` (the interface in manual mode, whose tolerances are fixed) the point
    // tolerance fields are not offered: typing into them would change nothing.
    explicit OrvaneFanucOffline(platform::Window* parent, bool tolerancesRead = true);
    ~OrvaneFanucOffline() override;

    // The text of the macro's field as typed; empty for a macro without a field.
    vekString ReadMacro(int16_t number) override;
    // The field shows the value ("%f"); NO_FREE_SLOT when the macro has no field.
    int16_t WriteMacro(int16_t number, double value, int16_t decimals) override;
    // Shows the dialog (in front of the other windows once the loop runs, placed clear of the
    // main window's buttons: beside the main window where the screen has room) and fills N 1 and
    // the tolerances L -0.01, U 0.01, W 1, O 0.0. 0.
    int16_t Connect() override;
    bool IsAlive() override { return true; }
    int16_t Disconnect() override { return 0; }
    // Zeros, except F1 bit 3 (the millimetre box) and R1463 bit 6 while a trigger is pending
    // (read once: the trigger is then no longer pending). The read after one that showed bit 6
    // answers it cleared even when the next trigger is pending already, so that every trigger
    // shown as detected is a rising edge the interface captures.
    OrvaneFanucPMCByte ReadPMC(const vekString& area, int16_t address) override;

    // The Trigger button: a pending trigger for an N of 0 or more.
    void OnTrigger();
    bool IsTriggerPending() const { return m_triggerPending; }
    // The field of the macro (a free fitting slot is given to a new number); null when none
    // is left.
    platform::Window* FindMacroField(int16_t number);
    // The macro number of the fitting slot (0 when free).
    int GetSlotMacro(int slot) const { return m_slotMacros[slot]; }
    platform::Window* GetControl(int id) const { return FindChild(id); }
    std::string GetMessage() const;

    // The simulator open now (one at a time), or null.
    static OrvaneFanucOffline* GetOpen();
    // Makes the FANUC machine interface use this simulator when the program runs offline.
    static void Install();
    static void RegisterTemplate();

protected:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnClose() override;
    // The left button held on the dialog's own area (not on a field or button) drags the
    // window: without a window manager there is no title bar to move it by, and where the
    // screen has no room beside the main window it covers the log's values. Part of it stays
    // on the screen, where it can be taken again.
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnMouseMove(platform::Point point) override;
    bool OnMouseUp(int button, platform::Point point) override;

private:
    std::vector<std::unique_ptr<platform::Window>> m_controls;
    int m_slotMacros[FITTING_SLOTS] = {};
    bool m_triggerPending = false;
    bool m_strobeHigh = false;   // the last read of R1463 showed bit 6
    bool m_dragging = false;
    platform::Point m_dragFrom{}; // the pointer on the screen as the drag began
    platform::Rect m_dragStart{}; // the window then

    void SetMessage(const char* text);
    void SetField(int16_t number, const char* text);
    // Moves the window to the first place on the main window's screen that covers none of the
    // main window's buttons and menu bar (beside it, above or below it, then a corner of the screen), else
    // to the one that covers fewest: without a window manager the window cannot be moved by
    // hand, and the log's buttons under it could not be reached.
    void PlaceClearOfMainWindow();
};
