/*
 * Reads handlers of the walked registry by position or index, answering null also when there is no
 * registry at all.
 */
#include "vekIPPRxHandlerIT.h"

#include "vekIPPRxHandlerCO.h"

vekIPPRxHandlerIT::vekIPPRxHandlerIT(vekIPPRxHandlerCO* handlers)
    : vekTypedIT(handlers)
{
}

vekIPPRxHandler* vekIPPRxHandlerIT::Get() const
{
    return Get(GetPosition());
}

vekIPPRxHandler* vekIPPRxHandlerIT::Get(int index) const
{
    const vekIPPRxHandlerCO* handlers = GetWalkedCollection();
    return handlers != nullptr ? handlers->GetAt(index) : nullptr;
}
