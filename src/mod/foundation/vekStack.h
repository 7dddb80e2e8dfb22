#pragma once
// Stack of untyped pointers, not owned. A derived stack that owns its items releases
// them in OnPop.

#include "vekDListVoidPtr.h"

class vekStack
{
public:
    vekStack();
    vekStack(const vekStack&) = delete;
    vekStack& operator=(const vekStack&) = delete;
    // Frees the list, not the items.
    virtual ~vekStack();

    // Pops until empty, so OnPop sees every item, top first.
    virtual void Clear();
    // Hooks called by StackPush and StackPop; nothing in the base.
    virtual void OnPush(void* item);
    virtual void OnPop(void* item);

    bool IsEmpty() const { return m_list.GetCount() == 0; }
    int GetCount() const { return m_list.GetCount(); }
    // True when exactly one item is held.
    bool IsLastElement() const { return m_list.GetCount() == 1; }
    void StackPush(void* item);
    // Removes and answers the top item; null (and nothing done) on an empty stack.
    void* StackPop();
    // The top item; null when empty.
    void* StackTop() const;
    // True when the item is held anywhere in the stack; the top is unchanged.
    bool IsPresent(const void* item);

private:
    vekDListVoidPtr m_list;
};
