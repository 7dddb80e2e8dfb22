/*
 * Adapts a stack of untyped pointers to texts: Push stores a heap copy, and OnPop casts the
 * pointer back to delete it.
 */
#include "vekStringStack.h"

#include "vekString.h"

vekStringStack::vekStringStack() = default;

vekStringStack::~vekStringStack()
{
    // Must happen here: once the base destructor runs, virtual calls no longer reach this OnPop.
    Clear();
}

void vekStringStack::OnPop(void* item)
{
    delete static_cast<vekString*>(item);
}

void vekStringStack::Push(const vekString& text)
{
    StackPush(new vekString(text));
}

vekString vekStringStack::Pop()
{
    const vekString* top = Top();
    if (!top)
        return vekString();
    // Copied first, because StackPop deletes the text that top points to.
    vekString text = *top;
    StackPop();
    return text;
}

vekString* vekStringStack::Top() const
{
    return static_cast<vekString*>(StackTop());
}
