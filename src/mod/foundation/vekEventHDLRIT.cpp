#include "vekEventHDLRIT.h"

#include "vekEventHDLRCO.h"

vekEventHDLRIT::vekEventHDLRIT(vekEventHDLRCO* handlers, int mode)
    : vekIterator(handlers, mode)
{
}

vekEventHDLRIT::vekEventHDLRIT(const vekEventHDLRCO* handlers)
    : vekIterator(handlers)
{
}

vekEventHDLR* vekEventHDLRIT::GetHandler() const
{
    const auto* handlers = static_cast<const vekEventHDLRCO*>(GetConstContainer());
    return handlers ? handlers->GetAt(GetPosition()) : nullptr;
}
