/*
 * Keeps handlers in the order they were added, so the earlier registration wins where masks
 * overlap. Lookup and removal can pick different handlers for one mask: with {1,2} added before
 * {1}, FindHandler({1}) gives the first, while Remove({1}) deletes the second.
 */
#include "vekIPPRxHandlerCO.h"

#include "vekIPPRxHandler.h"

vekIPPRxHandlerCO::vekIPPRxHandlerCO() = default;

vekIPPRxHandlerCO::~vekIPPRxHandlerCO() = default;

vekIPPRxHandler* vekIPPRxHandlerCO::Add(std::unique_ptr<vekIPPRxHandler> handler)
{
    // Read before the move, which leaves the unique_ptr null.
    vekIPPRxHandler* added = handler.get();
    if (added != nullptr)
        Append(std::move(handler));
    return added;
}

bool vekIPPRxHandlerCO::Find(const vekMask& mask, vekIPPRxHandler*& handler) const
{
    handler = FindHandler(mask);
    return handler != nullptr;
}

vekIPPRxHandler* vekIPPRxHandlerCO::FindHandler(const vekMask& mask) const
{
    for (int i = 0; i < m_count; ++i)
    {
        vekIPPRxHandler* handler = At(i);
        if (handler->GetMask().HasAny(mask))
            return handler;
    }
    return nullptr;
}

bool vekIPPRxHandlerCO::Remove(const vekMask& mask)
{
    for (int i = 0; i < m_count; ++i)
    {
        if (At(i)->GetMask() == mask)
        {
            // Dropping the returned unique_ptr deletes the handler.
            Take(i);
            return true;
        }
    }
    return false;
}

void vekIPPRxHandlerCO::RemoveAt(int index)
{
    Take(index);
}

bool vekIPPRxHandlerCO::GetFirst(vekIPPRxHandler*& handler) const
{
    handler = At(0);
    return handler != nullptr;
}
