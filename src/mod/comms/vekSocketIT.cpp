/*
 * Turns the walk's position into a socket, answering null when there is no collection or the
 * position lies outside it.
 */
#include "vekSocketIT.h"

#include "vekSocketCO.h"

vekSocketIT::vekSocketIT(vekSocketCO* sockets, int mode)
    : vekTypedIT(sockets, mode)
{
}

vekSocketIT::vekSocketIT(const vekSocketCO* sockets)
    : vekTypedIT(sockets)
{
}

vekSocketIT::~vekSocketIT() = default;

vekSocket* vekSocketIT::GetClientSocket() const
{
    const vekSocketCO* sockets = GetWalkedCollection();
    return sockets != nullptr ? sockets->GetSocket(GetPosition()) : nullptr;
}
