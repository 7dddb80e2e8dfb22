#pragma once
// The command log of the machine types that report in columns ("Fanuc16i", "Siemens840d",
// "Serial", and no machine interface at all): eight columns, each entry one row as it comes,
// with no display filter, no long-line rows and no recording. The toolbar keeps Clear and
// Save; the command box and Send are hidden.

#include "vekDlgCommand.h"

class OrvaneDlgCommand : public vekDlgCommand
{
public:
    // The title is the product name of the current edition.
    OrvaneDlgCommand(platform::Window* parent, const vekString& headerBitmap);
    ~OrvaneDlgCommand() override;

    // The base fills the command box; the edition of index 6 then selects "ClearAllErrors".
    void SetCommandList(const vekStringArray& commands) override;
    // The entry's columns as one row, whatever their number and length, each column widened
    // to show its text whole (the Descriptor no further than the value columns after it stay
    // in view); echoed as one line when the list echoes (offscreen).
    void AddEntry(const vekCommandWindowEntry& entry, int flag) override;
    // The Send button: answers the command box's text, empty when it is blank. Sending a
    // command is not part of this dialog; the command goes nowhere.
    vekString OnSend();

protected:
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    bool OnKeyDown(int key) override;

private:
    // The widest the Descriptor may grow: what the list leaves beside No., X/I, Y/J and Z/K,
    // and never less than its designed width.
    int DescriptorRoom();
};
