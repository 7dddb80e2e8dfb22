/*
 * Stores heap copies of light boxes as untyped pointers in vekStack and deletes them in OnPop.
 */
#include "vekLEDLightStack.h"

#include "vekLEDLightBox.h"

#include <memory>

vekLEDLightStack::vekLEDLightStack() = default;

vekLEDLightStack::~vekLEDLightStack()
{
    // Cleared here because the base destructor can no longer reach this class's OnPop.
    Clear();
}

void vekLEDLightStack::OnPop(void* item)
{
    delete static_cast<vekLEDLightBox*>(item);
}

void vekLEDLightStack::Push(const vekLEDLightBox& box)
{
    auto copy = std::make_unique<vekLEDLightBox>(box);
    StackPush(copy.get());
    copy.release();
}

vekLEDLightBox& vekLEDLightStack::Pop(vekLEDLightBox& box)
{
    // Copied before StackPop, since removal deletes the top box.
    if (const vekLEDLightBox* top = Top())
        box.Assign(*top);
    StackPop();
    return box;
}

vekLEDLightBox* vekLEDLightStack::Top() const
{
    return static_cast<vekLEDLightBox*>(StackTop());
}
