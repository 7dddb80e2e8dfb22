#pragma once
// The comparator plug-in's layer over the current comparator: Init reads the program's
// configuration file (the one of the program that loaded the plug-in, in its folder, found
// whatever the letter case of its name) and makes a gauge comparator (GageMode of section
// Comparator) or a plain one; the other entry points forward to the current comparator and
// translate its results into the plug-in contract's codes.
//
// Master names come from clients over the network, so they are confined to the master
// folder: a name with ".." that leaves it, or an absolute path elsewhere, is refused.

class vekComparatorPlugIn
{
public:
    // Settings, the XML layer's error receiver, the comparator (kept when one exists) and
    // its own settings.
    static void Init();
    // Deletes the current comparator, hands the XML libraries' error functions and
    // stylesheet loader back, and deletes the plug-in's error handler.
    static void Destroy();
    // The comparator's result translated: 2 and 3 answered, 4 replaced, anything else passes.
    static int Command(int tag, const char* text);
    // The comparator's result translated: 1 passes (2), 2, 3 and 5 replaced, 4 swallowed,
    // anything else passes.
    static int Response(int tag, const char* text);
    // Null when there is nothing or no comparator.
    static const char* GetResponse(int tag);
    static const char* GetUserMessage();
    // False without a comparator.
    static bool ReportTo(const char* folder);

    static int TranslateCommandResult(int result);
    static int TranslateResponseResult(int result);
};
