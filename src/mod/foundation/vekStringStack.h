#pragma once
// Stack of texts, each held as a heap copy that the stack deletes when it is popped.

#include "vekStack.h"

class vekString;

class vekStringStack : public vekStack
{
public:
    vekStringStack();
    // Pops and deletes every text.
    ~vekStringStack() override;

    // Deletes the text being popped.
    void OnPop(void* item) override;

    void Push(const vekString& text);
    // The top text, removed from the stack; empty when the stack is empty.
    vekString Pop();
    // The top text; null when the stack is empty.
    vekString* Top() const;
};
