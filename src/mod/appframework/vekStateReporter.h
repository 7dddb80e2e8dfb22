#pragma once
// A dialog bar that shows the machine state as one coloured, bold word ("Ready", "Busy",
// "Locate", "Error", "EStop") with a detail text as its tooltip, and tells its listeners of
// every change (record NOTIFY_STATE, the mask as data). The state is named after the first row
// of the state table whose bit is set: emergency stop, error, busy, locate, homed; with none of
// them "Ready" with the tip "Not Homed". Without a window the state is kept and nothing is
// drawn.

#include "vekDialogBar.h"
#include "vekEdit.h"
#include "vekFont.h"
#include "vekStateReporterBase.h"

class vekStateReporter : public vekDialogBar, public vekStateReporterBase
{
public:
    static constexpr int TEMPLATE_ID = 555;
    static constexpr int IDC_STATE = 1227;
    static constexpr int ROW_COUNT = 5;
    // The top dock bar of the frame and where the bar goes on it.
    static constexpr int DOCK_BAR_TOP = 0xE81B;

    // One row of the state table. Colours are 0x00BBGGRR values.
    struct StateRow
    {
        unsigned bit;
        const char* word;
        uint32_t background;
        uint32_t text;
        const char* detail;
        unsigned forced;    // bits a forced change must meet
        unsigned allowed;   // bits an ordinary change may touch
    };
    static const StateRow s_rows[ROW_COUNT];
    // With no row active: "Ready" on green, white letters, "Not Homed".
    static constexpr uint32_t NO_ROW_BACKGROUND = 0x3C963C;
    static constexpr uint32_t NO_ROW_TEXT = 0xFFFFFF;
    static constexpr unsigned NO_ROW_ALLOWED = 0x1B;

    explicit vekStateReporter(platform::Window* owner);
    ~vekStateReporter() override;

    // Makes the bar from template 555, docking only at the top or bottom; true when made.
    bool CreateBar();
    // Registers the bar's template (done by CreateBar when it is missing).
    static void RegisterTemplate();

    unsigned SetState(unsigned bits, bool on, const vekString& detail) override;
    vekString GetStateName() const override;
    void NotifyListeners() override;
    void InitialiseDisplay() override;
    // Whether a change of the bits is allowed in the present state (force: a forced change).
    bool AllowsChange(unsigned bits, bool force) const;

    // The active row (0-4), or -1 when no row's bit is set.
    int GetActiveRow() const;
    // The detail text of a row (-1: the fixed "Not Homed").
    vekString GetDetail(int row) const;
    vekEdit& GetStateField() { return m_stateField; }

protected:
    bool OnCreated() override;

private:
    vekEdit m_stateField;
    vekFont m_boldFont;
    vekString m_details[ROW_COUNT];

    void UpdateDisplay(bool stateChanged, bool detailChanged);
};
