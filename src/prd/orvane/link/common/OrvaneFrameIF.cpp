/*
 * Supplies the defaults for frames without folder dialog or master heading.
 */
#include "OrvaneFrameIF.h"

#include "vekString.h"

vekString OrvaneFrameIF::AskFolder(const char* title, const char* initial)
{
    return vekString();
}

void OrvaneFrameIF::ShowMasterInUse(const vekString& /*name*/) {}
