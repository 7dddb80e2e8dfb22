#pragma once
// What a machine interface asks of the main frame: the frame's window timers (the frame
// routes their ticks to the interface's OnTimer), the report view, and the open-file and
// folder dialogs. The frame implements it; tests use a small double.

class vekString;

class OrvaneFrameIF
{
public:
    virtual ~OrvaneFrameIF() = default;
    // Starts, or restarts with the new period, the frame window's timer `id`.
    virtual void SetTimer(int id, int milliseconds) = 0;
    virtual void KillTimer(int id) = 0;
    // Shows an HTML report in the report view with the named tab in front.
    virtual void ShowReport(const vekString& file, const char* tab) = 0;
    // The master the comparator gauge uses now, by name (empty: none), for the page's heading.
    // The base shows it nowhere.
    virtual void ShowMasterInUse(const vekString& name);
    // The open-file dialog: the chosen file's full name, empty when cancelled. The filter
    // is "Name (*.x) | *.x||" or empty; `mustExist` adds read-only and file-must-exist.
    virtual vekString AskOpenFile(const char* title, const char* defaultExtension, const char* initial,
                                  const char* filter, bool mustExist) = 0;
    // The folder dialog opened at `initial`: the chosen folder, empty when cancelled (also
    // when the frame cannot ask).
    virtual vekString AskFolder(const char* title, const char* initial);
};
