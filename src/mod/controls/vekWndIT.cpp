/*
 * Answers the pair at the walk's current position from its collection.
 */
#include "vekWndIT.h"

vekWndIT::vekWndIT(const vekWndCO& collection)
    : vekTypedIT(&collection)
{
}

vekWndIT::~vekWndIT() = default;

vekWndItem vekWndIT::GetCurrent() const
{
    return GetWalkedCollection()->GetItem(GetPosition());
}
