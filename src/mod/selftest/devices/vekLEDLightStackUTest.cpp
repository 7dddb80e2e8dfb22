// Saved light sets come back last in, first out, and the stack is empty after the last.

#include "vekLEDLightBox.h"
#include "vekLEDLightStack.h"
#include "vekUTest.h"

namespace
{
// Builds boxes whose three lights share one state, so that the state alone tells which box is on
// top of the stack. Run pushes and pops these boxes in a mixed order, and CheckTop compares the
// top box with the state expected after each step.
vekLEDLightBox LEDLightStackBoxOfState(int state)
{
    vekLEDLightBox box(3);
    for (int i = 0; i < 3; ++i)
        box.GetLight(i).SetState(state);
    return box;
}
} // namespace

class vekLEDLightStackUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekLEDLightStack stack;
        const vekLEDLightBox a = LEDLightStackBoxOfState(1);
        const vekLEDLightBox b = LEDLightStackBoxOfState(2);
        const vekLEDLightBox c(3);
        vekLEDLightBox popped(3);
        Assert(1, stack.IsEmpty(), "Should be empty");
        stack.Push(a);
        Assert(2, !stack.IsEmpty(), "Shouldn't be empty");
        CheckTop(3, stack, 1);
        stack.Push(b);
        CheckTop(6, stack, 2);
        stack.Push(c);
        CheckTop(9, stack, 0);
        stack.Pop(popped);
        CheckTop(12, stack, 2);
        // From bottom to top the states are now 1, 2, 1, 2 once both pushes are done, so the pops
        // below must uncover 1, 2 and 1 before the stack is empty.
        stack.Push(a);
        stack.Push(b);
        CheckTop(15, stack, 2);
        stack.Pop(popped);
        Assert(18, !stack.IsEmpty(), "Shouldn't be empty");
        CheckTop(19, stack, 1);
        stack.Pop(popped);
        CheckTop(22, stack, 2);
        stack.Pop(popped);
        Assert(25, !stack.IsEmpty(), "Shouldn't be empty");
        CheckTop(26, stack, 1);
        stack.Pop(popped);
        Assert(29, stack.IsEmpty(), "Should be empty");
        // The pop before the last left state 2 in popped, so reading 1 here proves that the last
        // pop overwrote it.
        Assert(30, popped.GetLight(0).GetState() == 1, "Pop hands back the box it removes");
        return HasPassed();
    }

private:
    void CheckTop(int first, const vekLEDLightStack& stack, int state)
    {
        const vekLEDLightBox* top = stack.Top();
        // Top is tested for null first, so an empty stack fails the check instead of being
        // dereferenced.
        for (int i = 0; i < 3; ++i)
            Assert(first + i, top != nullptr && top->GetLight(i).GetState() == state, "Wrong state");
    }
};

VEK_REGISTER_UTEST(vekLEDLightStackUTest);
