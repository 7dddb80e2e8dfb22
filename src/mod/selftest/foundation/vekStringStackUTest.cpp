// Stack of texts held as heap copies.

#include "vekString.h"
#include "vekStringStack.h"
#include "vekUTest.h"

class vekStringStackUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekStringStack stack;
        Assert(1, stack.IsEmpty() && stack.Top() == nullptr, "A new stack should be empty with no top");
        Assert(2, stack.Pop().IsEmpty() && stack.IsEmpty(), "Pop of an empty stack should answer the empty text");

        vekString text = "a";
        // The pushed variable is changed right after the push, so the "a" popped last can only
        // come from the stack's own copy.
        stack.Push(text);
        text = "changed";
        stack.Push("b");
        stack.Push("c");
        Assert(3, stack.GetCount() == 3 && stack.Top() && SameText(*stack.Top(), "c"), "The top should be the last text pushed");
        // The operands of && run from left to right, so the pops happen in the written order and
        // GetCount sees the stack after both: three texts less two leaves one.
        Assert(4, SameText(stack.Pop(), "c") && SameText(stack.Pop(), "b") && stack.GetCount() == 1, "Pop should answer the texts last in, first out");
        Assert(5, SameText(stack.Pop(), "a") && stack.IsEmpty(), "The stack should hold a copy of the pushed text");

        for (int i = 0; i < 100; ++i)
            stack.Push(vekString(i));
        stack.Clear();
        Assert(6, stack.IsEmpty(), "Clear should pop every text");
        // One text stays on the stack so that its destructor also runs with something left to
        // free.
        stack.Push("left for the destructor");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekStringStackUTest);
