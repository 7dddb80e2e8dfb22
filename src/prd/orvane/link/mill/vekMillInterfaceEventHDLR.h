#pragma once
// The Mill machine interface's own handler of the link's callback records:
// vekMillServerEvents::CODE_STOP stops the machine (a running program, and the G-code
// clients' lines going to it),
// CODE_DISCONNECTED (the server is gone) stops polling and any run.

#include "vekEventHDLR.h"

class OrvaneMillInterface;

class vekMillInterfaceEventHDLR : public vekEventHDLR
{
public:
    vekMillInterfaceEventHDLR();
    ~vekMillInterfaceEventHDLR() override;

    // Not owned; set after construction. Without one nothing is handled.
    void SetInterface(OrvaneMillInterface* millInterface) { m_interface = millInterface; }
    // 1 when the code was handled (CODE_STOP, CODE_DISCONNECTED), else 0.
    int HandleEvent(vekCallbackInfo& info) override;

private:
    OrvaneMillInterface* m_interface = nullptr;
};
