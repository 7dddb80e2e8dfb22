#pragma once
// The registry of response handlers, in registration order. A command finds its handler
// by overlap (the first handler whose mask shares a bit with the command's), a handler is
// removed by equality of masks.
//
// Ownership has one rule: the registry owns every handler it holds. Whatever takes a
// handler out of it (Remove, RemoveAt, Reset, the destructor) deletes it; a caller that
// keeps a pointer to a registered handler must not delete it and must not use it after
// its removal.

#include "vekIPPRxOwnedPtrs.h"

#include <memory>

class vekIPPRxHandler;
class vekMask;

class vekIPPRxHandlerCO : public vekIPPRxOwnedPtrs<vekIPPRxHandler>
{
public:
    vekIPPRxHandlerCO();
    vekIPPRxHandlerCO(const vekIPPRxHandlerCO&) = delete;
    vekIPPRxHandlerCO& operator=(const vekIPPRxHandlerCO&) = delete;
    ~vekIPPRxHandlerCO() override;

    // Takes ownership and appends; answers the handler (null for none, which is not added).
    vekIPPRxHandler* Add(std::unique_ptr<vekIPPRxHandler> handler);
    // The first handler whose mask shares a bit with the mask; `handler` is null when none.
    bool Find(const vekMask& mask, vekIPPRxHandler*& handler) const;
    vekIPPRxHandler* FindHandler(const vekMask& mask) const;
    // Deletes the first handler whose mask equals the mask; false when none does.
    bool Remove(const vekMask& mask);
    // Deletes the handler at the index; later ones move down.
    void RemoveAt(int index);
    bool GetFirst(vekIPPRxHandler*& handler) const;
    // Null outside the registry.
    vekIPPRxHandler* GetAt(int index) const { return At(index); }
};
