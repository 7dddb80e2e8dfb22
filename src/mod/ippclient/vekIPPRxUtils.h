#pragma once
// Conversions between I++ command names and command masks.

#include "vekMask.h"
#include "vekString.h"

class vekIPPRxUtils
{
public:
    vekIPPRxUtils() = delete;

    // The name of the first command, in table order, whose bit the mask also has (a group
    // gives its first member); "Error" when it shares no bit with any named command.
    // Capitals with `upperCase`.
    static vekString GetCommandName(const vekMask& mask, bool upperCase = false);
    // The mask of the command of that name, compared without regard to case;
    // VEK_IPP_MASK_NONE for a name not in the table.
    static vekMask GetCommandMask(const char* name);
    // True when the mask holds a bit of some named command, so that a command line can be
    // written for it.
    static bool HasNamedCommand(const vekMask& mask);
};
