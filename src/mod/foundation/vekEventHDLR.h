#pragma once
// Interface of the handlers an event manager calls, in order, with one record.

class vekCallbackInfo;

class vekEventHDLR
{
public:
    vekEventHDLR();
    virtual int HandleEvent(vekCallbackInfo& info) = 0;
    virtual ~vekEventHDLR();
};
