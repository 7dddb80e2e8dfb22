#include "vekConnectionIT.h"

#include "vekConnectionManager.h"

vekConnectionIT::vekConnectionIT(vekConnectionManager* connections, int mode)
    : vekIterator(connections, mode)
{
}

vekConnectionIT::vekConnectionIT(const vekConnectionManager* connections)
    : vekIterator(connections)
{
}

vekConnectionIT::~vekConnectionIT() = default;

vekConnection* vekConnectionIT::GetConnection() const
{
    const auto* connections = static_cast<const vekConnectionManager*>(GetConstContainer());
    return connections != nullptr ? connections->GetAt(GetPosition()) : nullptr;
}
