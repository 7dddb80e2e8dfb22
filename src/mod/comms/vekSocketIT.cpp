#include "vekSocketIT.h"

#include "vekSocketCO.h"

vekSocketIT::vekSocketIT(vekSocketCO* sockets, int mode)
    : vekIterator(sockets, mode)
{
}

vekSocketIT::vekSocketIT(const vekSocketCO* sockets)
    : vekIterator(sockets)
{
}

vekSocketIT::~vekSocketIT() = default;

vekSocket* vekSocketIT::GetClientSocket() const
{
    const auto* sockets = static_cast<const vekSocketCO*>(GetConstContainer());
    return sockets != nullptr ? sockets->GetSocket(GetPosition()) : nullptr;
}
