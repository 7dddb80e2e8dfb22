#pragma once
// Stack of owned iterators for nested walks: popping an iterator destroys it.

#include "vekStack.h"

class vekIterator;

class vekIteratorSTK : public vekStack
{
public:
    vekIteratorSTK();
    // Pops (and destroys) every iterator still held.
    ~vekIteratorSTK() override;

    // The stack takes ownership of the iterator.
    void Push(vekIterator* iterator);
    // Removes the top iterator and destroys it; nothing on an empty stack.
    void Pop();
    // The top iterator; null when empty.
    vekIterator* Top() const;

    void OnPop(void* item) override;
};
