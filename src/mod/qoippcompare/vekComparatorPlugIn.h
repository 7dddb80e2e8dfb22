#pragma once
// The comparator plug-in's layer over the current comparator: Init reads the program's
// configuration file (the one of the program that loaded the plug-in, in its folder, found
// whatever the letter case of its name) and makes a gauge comparator (GageMode of section
// Comparator) or a plain one; the other entry points forward to the current comparator and
// translate its answers into the plug-in contract's codes: here, and only here, an answer
// becomes an int.
//
// Master names come from clients over the network, so they are confined to the master
// folder: a name with ".." that leaves it, or an absolute path elsewhere, is refused.
//
// ReportTo may come from another thread while the other entry points go on: the entry points
// take one lock, and ReportTo holds it only to note the data's size, to copy the data's values
// into memory made for them outside it, and to tell the outcome; the file is written from the
// copy outside it, so a large state file holds nobody up. Destroy stops a state file still
// being written (none is put in) and waits for ReportTo to end before it deletes anything.

#include "vekCMPAnswer.h"

class vekComparatorPlugIn
{
public:
    // Settings, the XML layer's error receiver, the comparator (kept when one exists) and
    // its own settings.
    static void Init();
    // Stops a state file being written and waits for its ReportTo to end (a ReportTo from then
    // on writes nothing and answers false), deletes the current comparator, hands the XML
    // libraries' error functions and stylesheet loader back, and deletes the plug-in's error
    // handler.
    static void Destroy();
    // The comparator's answer translated (TranslateCommandResult); passes without one.
    static int Command(int tag, const char* text);
    // The comparator's answer translated (TranslateResponseResult); passes without one.
    static int Response(int tag, const char* text);
    // Null when there is nothing or no comparator.
    static const char* GetResponse(int tag);
    static const char* GetUserMessage();
    // False without a comparator. The state is the comparator's at the call, written from a
    // copy outside the lock.
    static bool ReportTo(const char* folder);
    // A notice of the program (vekzolPluginNotice): commands it ended itself end in the
    // comparator too; with the session, a run in progress ends (its client is gone). Other
    // values are ignored.
    static void Notice(int value);

    // A command: Answered and Error answered, Captured replaced, anything else passes.
    static int TranslateCommandResult(vekCMPAnswer answer);
    // A server reply: Followed answered (which lets the line pass), Answered, Error and
    // Compared replaced, Captured swallowed, anything else passes.
    static int TranslateResponseResult(vekCMPAnswer answer);
};
