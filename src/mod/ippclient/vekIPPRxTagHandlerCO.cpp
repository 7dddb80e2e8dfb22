/*
 * A first-in, first-out queue over the owning base: Add puts lines at the back, and the removals
 * discard the owner that Take hands out, which deletes the item.
 */
#include "vekIPPRxTagHandlerCO.h"

vekIPPRxTagHandlerCO::vekIPPRxTagHandlerCO() = default;

vekIPPRxTagHandlerCO::~vekIPPRxTagHandlerCO() = default;

int vekIPPRxTagHandlerCO::Add(std::unique_ptr<vekIPPRxTagHandler> response)
{
    return Append(std::move(response));
}

void vekIPPRxTagHandlerCO::RemoveAt(int index)
{
    Take(index);
}

void vekIPPRxTagHandlerCO::RemoveFirst()
{
    Take(0);
}

bool vekIPPRxTagHandlerCO::GetFirst(vekIPPRxTagHandler*& response) const
{
    response = At(0);
    return response != nullptr;
}

void vekIPPRxTagHandlerCO::CopyFrom(const vekIPPRxTagHandlerCO& other)
{
    // Items already present stay in front, so a caller wanting an exact copy resets this queue
    // first.
    for (int i = 0; i < other.GetCount(); ++i)
        Add(std::make_unique<vekIPPRxTagHandler>(other.At(i)->GetLine()));
}
