#pragma once
// The command log of the I++ proxy ("IPP", "I++"): the I++ traffic in four columns (status,
// tag, command, time) through the common dialog's display filter, with long lines on
// continued rows, and a "Show Report View" button that shows or hides the frame's report tab.
// At the end of the frame's creation it reloads the last saved master.
//
// Requests go to the event target (the frame's event router) as OrvanePanelEvent codes.

#include "vekDlgCommand.h"

class OrvaneIPPDlgCommand : public vekDlgCommand
{
public:
    static constexpr int ID_SHOW_REPORT_VIEW = 40059;

    OrvaneIPPDlgCommand(platform::Window* parent, const vekString& headerBitmap);
    ~OrvaneIPPDlgCommand() override;

    // OrvanePanelEvent::CODE_RELOAD_MASTER: reloads the last saved master, answers 1.
    // OrvanePanelEvent::CODE_SHOW_REPORT: "Show Report View" shows pressed exactly when the
    // bool the data points to is true (no data: released), answers 0. Any other code
    // answers 0.
    int OnEvent(int code, void* data) override;
    // Inverts "Show Report View" and tells the router (OrvanePanelEvent::CODE_SHOW_REPORT,
    // "true" when now pressed).
    void OnShowReportView();
    // The heading "Master: <name>", or "Master: Not Set" for an empty name.
    void ShowMaster(const vekString& name);
    // Asks the router to load the master named by MasterData's LastSaved
    // (OrvanePanelEvent::CODE_LOAD_MASTER); the header shows "Master: <name>" when it was
    // loaded, else "Master: Not Set".
    void ReloadMaster();
    bool IsReportViewPressed() const;

protected:
    bool OnInitDialog() override;
    // The Command column gives way in a narrow log, so that the time stamp stays in view.
    bool LayoutControls(platform::Rect& reference, const platform::Rect& newClient) override;
    void OnCommand(int id, int code) override;
    bool OnKeyDown(int key) override;
    // The button of the toolbar with the id, or null.
    vekButton* FindToolButton(int id) const;
};
