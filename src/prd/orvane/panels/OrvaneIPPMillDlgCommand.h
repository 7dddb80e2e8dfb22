#pragma once
// The command log of the Mill link: the link's rows in four columns through the common
// dialog's display filter, and the command box with its Send button, which starts at
// "StartSession". "Show Report View" and "Load Master Data" are shown but take no command.

#include "vekDlgCommand.h"

class OrvaneIPPMillDlgCommand : public vekDlgCommand
{
public:
    static constexpr int ID_SHOW_REPORT_VIEW = 40059;
    static constexpr int ID_LOAD_MASTER = 2440;

    OrvaneIPPMillDlgCommand(platform::Window* parent, const vekString& headerBitmap);
    ~OrvaneIPPMillDlgCommand() override;

    // The base fills the command box, then "StartSession" is selected.
    void SetCommandList(const vekStringArray& commands) override;

protected:
    bool OnInitDialog() override;
    // The Command column gives way in a narrow log, so that the time stamp stays in view.
    bool LayoutControls(platform::Rect& reference, const platform::Rect& newClient) override;
};
