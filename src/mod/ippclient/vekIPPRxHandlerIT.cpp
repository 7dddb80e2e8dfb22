#include "vekIPPRxHandlerIT.h"

#include "vekIPPRxHandlerCO.h"

vekIPPRxHandlerIT::vekIPPRxHandlerIT(vekIPPRxHandlerCO* handlers)
    : vekIterator(handlers)
    , m_handlers(handlers)
{
}

vekIPPRxHandler* vekIPPRxHandlerIT::Get() const
{
    return Get(GetPosition());
}

vekIPPRxHandler* vekIPPRxHandlerIT::Get(int index) const
{
    return m_handlers != nullptr ? m_handlers->GetAt(index) : nullptr;
}
