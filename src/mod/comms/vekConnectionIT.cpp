/*
 * Adds nothing of its own to the walk: constructors hand everything to vekTypedIT, and
 * GetConnection answers what ItemAtPosition finds.
 */
#include "vekConnectionIT.h"

#include "vekConnectionManager.h"

vekConnectionIT::vekConnectionIT(vekConnectionManager* connections, int mode)
    : vekTypedIT(connections, mode)
{
}

vekConnectionIT::vekConnectionIT(const vekConnectionManager* connections)
    : vekTypedIT(connections)
{
}

vekConnectionIT::~vekConnectionIT() = default;

vekConnection* vekConnectionIT::GetConnection() const
{
    return ItemAtPosition();
}
