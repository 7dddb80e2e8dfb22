#pragma once
// What a plug-in decided about a line, on the program's side of the C contract (whose entry
// points answer the int codes of vekzolPluginAPI.h): pass it unchanged, answered by the
// plug-in, replaced by the plug-in's lines, swallowed (a server line only), or pending (a
// command line the plug-in still works on; it is offered again once the plug-in is ready).

#include "vekzolPluginAPI.h"

enum class vekzolVerdict
{
    Pass,
    Answered,
    Replaced,
    Swallowed,
    Pending,
};

// The verdict of an entry point's code; a code the contract does not name lets the line pass.
inline vekzolVerdict vekzolVerdictOf(int code)
{
    switch (code)
    {
    case vekzolPLUGIN_ANSWERED: return vekzolVerdict::Answered;
    case vekzolPLUGIN_REPLACED: return vekzolVerdict::Replaced;
    case vekzolPLUGIN_SWALLOWED: return vekzolVerdict::Swallowed;
    case vekzolPLUGIN_PENDING: return vekzolVerdict::Pending;
    default: return vekzolVerdict::Pass;
    }
}
