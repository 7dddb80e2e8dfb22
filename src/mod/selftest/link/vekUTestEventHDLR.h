#pragma once
// An event handler with a name, for tests of event managers: for the ids 1 to 5 it appends
// the id's decimal text followed by its name to the vekStringArray the record carries as
// its data; other ids are ignored.

#include "vekEventHDLR.h"
#include "vekString.h"

class vekUTestEventHDLR : public vekEventHDLR
{
public:
    explicit vekUTestEventHDLR(const char* name);
    ~vekUTestEventHDLR() override;
    // Always 0.
    int HandleEvent(vekCallbackInfo& info) override;

private:
    vekString m_name;
};
