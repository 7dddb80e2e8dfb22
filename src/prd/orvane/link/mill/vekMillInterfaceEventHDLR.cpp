/*
 * Passes two link events on to the Mill interface: a stop request, with the reason G-code clients
 * are told, and the loss of the server. Other codes return 0 and stay unhandled.
 */
#include "vekMillInterfaceEventHDLR.h"

#include "OrvaneMillInterface.h"
#include "vekCallbackInfo.h"
#include "vekMillServerEvents.h"

vekMillInterfaceEventHDLR::vekMillInterfaceEventHDLR() = default;

vekMillInterfaceEventHDLR::~vekMillInterfaceEventHDLR() = default;

int vekMillInterfaceEventHDLR::HandleEvent(vekCallbackInfo& info)
{
    if (m_interface == nullptr)
        return 0;
    switch (info.GetId())
    {
    case vekMillServerEvents::CODE_STOP: m_interface->StopMachine("the machine asked the link to stop"); return 1;
    case vekMillServerEvents::CODE_DISCONNECTED:
        m_interface->OnServerLost();
        return 1;
    default:
        return 0;
    }
}
