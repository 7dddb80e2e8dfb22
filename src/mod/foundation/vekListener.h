#pragma once
// Interface of whatever wants to be told about events through a vekListenerCO.
// Windows, dialogs and controls mix it in as a second base.

class vekCallbackInfo;

class vekListener
{
public:
    vekListener();
    virtual void OnNotify(vekCallbackInfo& info); // nothing in the base
    virtual ~vekListener();
};
