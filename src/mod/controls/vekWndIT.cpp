#include "vekWndIT.h"

vekWndIT::vekWndIT(const vekWndCO& collection)
    : vekIterator(&collection), m_collection(collection)
{
}

vekWndIT::~vekWndIT() = default;

vekWndItem vekWndIT::GetCurrent() const
{
    return m_collection.GetItem(GetPosition());
}
