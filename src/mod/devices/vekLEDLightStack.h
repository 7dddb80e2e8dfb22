#pragma once
// A stack of saved light states: each push keeps a copy of the box, each pop hands the
// top copy back.

#include "vekStack.h"

class vekLEDLightBox;

class vekLEDLightStack : public vekStack
{
public:
    vekLEDLightStack();
    ~vekLEDLightStack() override;

    // Deletes the light box being removed.
    void OnPop(void* item) override;

    // Pushes a copy of the box.
    void Push(const vekLEDLightBox& box);
    // Copies the top box into the caller's box, removes the top and answers the caller's box;
    // an empty stack leaves the box as it was.
    vekLEDLightBox& Pop(vekLEDLightBox& box);
    // The top box; null when empty.
    vekLEDLightBox* Top() const;
};
