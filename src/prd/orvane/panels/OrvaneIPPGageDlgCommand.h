#pragma once
// The command log of the comparator gauge ("Gage"): the I++ proxy's log with the gauge's
// modes on four more buttons: "Alignment Mode", "Master Mode" and "Compare Mode" (at most one
// pressed) and "Load Master Data".
//
// The pressed button shows the mode the machine interface is really in: a mode button is
// pressed when the router answers 1 (the interface took the request) and released on a
// second click; a request the interface refuses (it then is in no mode), or one with no
// router to take it, leaves no mode pressed. "Load Master Data" releases the modes when the
// master was loaded (the interface ends its mode then); after a refused load the page asks
// the interface which mode it is in (OrvanePanelEvent::CODE_GAUGE_MODE) and shows that.

#include "OrvaneIPPDlgCommand.h"
#include "vekFileName.h"

class OrvaneIPPGageDlgCommand : public OrvaneIPPDlgCommand
{
public:
    static constexpr int ID_ALIGNMENT_MODE = 40062;
    static constexpr int ID_MASTER_MODE = 40060;
    static constexpr int ID_COMPARE_MODE = 40061;
    static constexpr int ID_LOAD_MASTER = 2440;
    // The master-data dialog's header bitmap and the name a new master gets by default.
    static constexpr const char* MASTER_BITMAP = "BRANTELPROBEPARTS";
    static constexpr const char* DEFAULT_MASTER_NAME = "MasterData";

    OrvaneIPPGageDlgCommand(platform::Window* parent, const vekString& headerBitmap);
    ~OrvaneIPPGageDlgCommand() override;

    // A mode button (ID_ALIGNMENT_MODE, ID_MASTER_MODE, ID_COMPARE_MODE): asks the router to
    // switch the mode (OrvanePanelEvent::CODE_ALIGN_MODE, CODE_MASTER_MODE, CODE_COMPARE_MODE).
    // Switching master mode on first asks for the name the new master is saved under
    // (CODE_MASTER_MODE then carries it); a question left without a name (Escape) switches
    // nothing. Switching it off sends CODE_MASTER_MODE without data.
    void OnModeButton(int id);
    // Asks for a master and the router to load it (OrvanePanelEvent::CODE_LOAD_MASTER).
    void OnLoadMaster();

    bool IsModePressed(int id) const;
    bool IsLoadMasterEnabled() const;
    // The master chosen when master mode was last switched on.
    const vekFileName& GetMasterFile() const { return m_masterFile; }

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // Runs the master-data dialog in its mode (vekDlgMasterData::MODE_LOAD or MODE_SAVE)
    // with the title; the file it holds when it closes goes to chosen. Answers the dialog's
    // answer (vekDlgBase::IDOK or IDCANCEL).
    virtual int RunMasterDataDialog(int mode, const vekString& title, vekFileName& chosen);

private:
    vekFileName m_masterFile;

    // Presses the button with the id (none for 0) and releases the other two modes; "Load
    // Master Data" is enabled exactly when master mode is not pressed.
    void ShowMode(int pressedId);
    // Presses the button of the mode the gauge is in now, as the router answers.
    void ShowGaugeMode();
};
