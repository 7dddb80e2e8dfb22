/*
 * Gives an untyped pointer stack typed access and a pop hook that deletes the iterator leaving the
 * stack.
 */
#include "vekIteratorSTK.h"

#include "vekIterator.h"

vekIteratorSTK::vekIteratorSTK() = default;

vekIteratorSTK::~vekIteratorSTK()
{
    // Must run here: once the base destructor starts, virtual calls no longer reach this OnPop.
    Clear();
}

void vekIteratorSTK::Push(vekIterator* iterator)
{
    StackPush(iterator);
}

void vekIteratorSTK::Pop()
{
    StackPop();
}

vekIterator* vekIteratorSTK::Top() const
{
    return static_cast<vekIterator*>(StackTop());
}

void vekIteratorSTK::OnPop(void* item)
{
    delete static_cast<vekIterator*>(item);
}
