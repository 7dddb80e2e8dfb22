/*
 * Records each event it is told of as one text in the array that the event carries, so the array's
 * order shows the order of the calls.
 */
#include "vekUTestEventHDLR.h"

#include "vekCallbackInfo.h"
#include "vekStringArray.h"

vekUTestEventHDLR::vekUTestEventHDLR(const char* name)
    : m_name(name)
{
}

vekUTestEventHDLR::~vekUTestEventHDLR() = default;

int vekUTestEventHDLR::HandleEvent(vekCallbackInfo& info)
{
    const int id = info.GetId();
    if (id < 1 || id > 5 || info.GetData() == nullptr)
        return 0;
    vekString entry;
    entry.AppendInt(id);
    entry += m_name;
    // The cast is unchecked: data sent with ids 1 to 5 must be a vekStringArray.
    static_cast<vekStringArray*>(info.GetData())->Add(entry);
    return 0;
}
