/*
 * Empties the text of an open-file event and leaves other events as they are.
 */
#include "OrvaneIPPEventHDLR.h"

#include "vekCallbackInfo.h"

OrvaneIPPEventHDLR::OrvaneIPPEventHDLR() = default;

OrvaneIPPEventHDLR::~OrvaneIPPEventHDLR() = default;

int OrvaneIPPEventHDLR::HandleEvent(vekCallbackInfo& info)
{
    if (info.GetId() == CODE_OPEN_FILE)
        info.GetText().Clear();
    return 0;
}
