/*
 * Builds a walk over a handler collection and reads the handler at the walk's current position.
 */
#include "vekEventHDLRIT.h"

#include "vekEventHDLRCO.h"

vekEventHDLRIT::vekEventHDLRIT(vekEventHDLRCO* handlers, int mode)
    : vekTypedIT(handlers, mode)
{
}

vekEventHDLRIT::vekEventHDLRIT(const vekEventHDLRCO* handlers)
    : vekTypedIT(handlers)
{
}

vekEventHDLR* vekEventHDLRIT::GetHandler() const
{
    return ItemAtPosition();
}
