// Walking a move list forwards with the iterator's accessors and backwards to its first
// item.

#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekMoveIT.h"
#include "vekUTest.h"

// Two lists are read back through iterators: a short one of four hand-placed moves, and one of
// 1000 whose coordinates follow from the index. A new iterator stands outside the list, so Next()
// or Prev() has to be called before a move is read.
class vekMoveITUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 0;
        vekVPoint q(vekCoordinate(1, 2, 3));
        q.GetVectorRef().Set(0, 1, 0);
        vekMoveCO a;
        a.Add(vekMove(vekMove::USER_INTERMEDIATE, q.GetPoint()));
        // Slide() shifts the point along its vector (0, 1, 0), so Y goes 2, 4, 6 while X and Z
        // stay. The moves already added must keep their own position.
        q.Slide(2);
        a.Add(vekMove(vekMove::AUTO_INTERMEDIATE, q.GetPoint()));
        q.Slide(2);
        a.Add(vekMove(vekMove::TOUCH_TRIGGER_POINT, q.GetPoint()));
        a.Add(vekMove(vekMove::AUTO_INTERMEDIATE, vekCoordinate(1, 2, 3)));
        Assert(++n, a.GetCount() == 4, "Wrong number of moves");
        const double expected[4][3] = {{1, 2, 3}, {1, 4, 3}, {1, 6, 3}, {1, 2, 3}};
        vekMoveIT it(a, vekIterator::PLAIN);
        for (const auto& e : expected)
        {
            it.Next();
            const vekMove* move = it.GetCurrent();
            Assert(++n, move && move->GetPosition().GetX() == e[0], "Wrong X position");
            Assert(++n, move && move->GetPosition().GetY() == e[1], "Wrong Y position");
            Assert(++n, move && move->GetPosition().GetZ() == e[2], "Wrong Z position");
        }
        // Four calls of Next() leave the iterator on the fourth move, which has the zero-based
        // position 3.
        Assert(++n, it.Describe().CompareWithCase("3 : Auto Intermediate"), ("Describe: " + it.Describe()).GetString());

        vekMoveCO b;
        for (int i = 0; i < 1000; ++i)
            b.Add(vekMove(vekMove::AUTO_INTERMEDIATE, vekCoordinate(i, i + 2, 3 * i)));
        vekMoveIT forward(b, vekIterator::PLAIN);
        int i = 0;
        bool inOrder = true;
        while (forward.Next())
        {
            const vekMove* move = forward.Get();
            inOrder = inOrder && move && move->GetPosition() == vekCoordinate(i, i + 2, 3 * i);
            ++i;
        }
        Assert(++n, inOrder && i == 1000, "Wrong move returned using Get()");
        Assert(++n, forward.Get() == nullptr, "Past the end there is no move");
        vekMoveIT backward(b, vekIterator::PLAIN);
        // The first Prev() lands on item 999, and 1000 steps bring i to -1. Walking backwards,
        // IsLast() has to mean position 0. Because lastAtZero starts false, the check also fails
        // if IsLast() never answers true.
        i = 999;
        bool reversed = true;
        bool lastAtZero = false;
        while (backward.Prev())
        {
            const vekMove* move = backward.Access();
            reversed = reversed && move && move->GetPosition() == vekCoordinate(i, i + 2, 3 * i);
            if (backward.IsLast())
                lastAtZero = backward.GetPosition() == 0 && i == 0;
            --i;
        }
        Assert(++n, reversed && i == -1, "Wrong move returned using Access()");
        Assert(++n, lastAtZero, "Last item counter not correct");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMoveITUTest);
