// Stack of owned iterators for nested walks.

#include "vekIterator.h"
#include "vekIteratorSTK.h"
#include "vekPagedCO.h"
#include "vekUTest.h"

#include <vector>

namespace
{
// Points at the vector in Run while the tests run and is null otherwise, so a TracedIT destroyed
// outside Run records nothing.
std::vector<int>* s_destroyed = nullptr;

// An iterator that reports its destruction by id.
class TracedIT : public vekIterator
{
public:
    TracedIT(vekContainer* container, int id)
        : vekIterator(container, PLAIN)
        , m_id(id)
    {
    }
    // The base destructor is virtual, as override requires, so deleting through a vekIterator
    // pointer also records the id.
    ~TracedIT() override
    {
        if (s_destroyed)
            s_destroyed->push_back(m_id);
    }

    int m_id;
};
} // namespace

// Checks that the stack owns the iterators pushed on it and destroys them at Pop, Clear or its own
// end. Each test clears the shared list of ids, pushes TracedIT objects and compares the recorded
// ids, whose order is the order of destruction.
class vekIteratorSTKUTest : public vekUTest
{
public:
    bool Run() override
    {
        std::vector<int> destroyed;
        s_destroyed = &destroyed;
        TestPushPop(destroyed);
        TestNestedWalk(destroyed);
        TestDestructor(destroyed);
        // The vector is local to Run, so the pointer must not outlive it.
        s_destroyed = nullptr;
        return HasPassed();
    }

private:
    void TestPushPop(std::vector<int>& destroyed)
    {
        destroyed.clear();
        // Declared before the stack, so the container is destroyed after the iterators that refer
        // to it.
        vekPagedCO items(4);
        vekIteratorSTK stack;
        Assert(1, stack.Top() == nullptr && stack.IsEmpty(), "A new iterator stack should be empty with no top");
        stack.Pop();
        Assert(2, destroyed.empty() && stack.IsEmpty(), "Pop of an empty stack should do nothing");

        auto* first = new TracedIT(&items, 1);
        auto* second = new TracedIT(&items, 2);
        stack.Push(first);
        Assert(3, stack.Top() == first && stack.IsLastElement(), "The pushed iterator should be on top");
        stack.Push(second);
        Assert(4, stack.Top() == second && stack.GetCount() == 2, "The second iterator should be on top");
        Assert(5, stack.IsPresent(first) && stack.Top() == second, "The first iterator should be held below the top");
        stack.Pop();
        Assert(6, destroyed == std::vector<int>({2}), "Pop should destroy the top iterator");
        Assert(7, stack.Top() == first, "After Pop the earlier iterator should be on top again");
        stack.Pop();
        Assert(8, destroyed == std::vector<int>({2, 1}) && stack.IsEmpty(), "Popping the last iterator should destroy it");
    }

    void TestNestedWalk(std::vector<int>& destroyed)
    {
        destroyed.clear();
        vekPagedCO outer(4);
        vekPagedCO inner(4);
        for (int i = 0; i < 3; ++i)
            outer.AppendItem();
        for (int i = 0; i < 2; ++i)
            inner.AppendItem();

        vekIteratorSTK stack;
        stack.Push(new TracedIT(&outer, 10));
        int innerSteps = 0;
        int outerSteps = 0;
        // Top is read afresh at each call: it is the outer iterator here and the inner one after
        // the Push. Outer positions 0, 1 and 2 give the inner ids 20, 21 and 22, and two inner
        // items per round give 6 inner steps.
        while (stack.Top()->Next())
        {
            ++outerSteps;
            const int outerPosition = stack.Top()->GetPosition();
            stack.Push(new TracedIT(&inner, 20 + outerPosition));
            while (stack.Top()->Next())
                ++innerSteps;
            stack.Pop();
            if (stack.Top()->GetPosition() != outerPosition)
                break;
        }
        Assert(20, outerSteps == 3 && innerSteps == 6, "A nested walk should resume the outer iterator where it was");
        // Id 10 is absent because the outer iterator is still on the stack; it is destroyed when
        // the method returns.
        Assert(21, destroyed == std::vector<int>({20, 21, 22}), "Each inner iterator should be destroyed when popped");
    }

    void TestDestructor(std::vector<int>& destroyed)
    {
        destroyed.clear();
        vekPagedCO items(4);
        {
            vekIteratorSTK stack;
            for (int id = 1; id <= 3; ++id)
                stack.Push(new TracedIT(&items, id));
        }
        Assert(30, destroyed == std::vector<int>({3, 2, 1}), "Destroying the stack should destroy every iterator, top first");

        destroyed.clear();
        {
            vekIteratorSTK stack;
            stack.Push(new TracedIT(&items, 7));
            stack.Clear();
            Assert(31, destroyed == std::vector<int>({7}) && stack.IsEmpty(), "Clear should destroy every iterator");
        }
        // The stack's destructor has run after Clear by now; a second destruction of id 7 would
        // make the size 2.
        Assert(32, destroyed.size() == 1, "An iterator must be destroyed only once");
    }
};

VEK_REGISTER_UTEST(vekIteratorSTKUTest);
