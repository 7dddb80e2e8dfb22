// Bounding boxes: the empty box, growing axis by axis, copying, inflating and deflating,
// also through the box and out again.

#include "vekBBox.h"
#include "vekCoordinate.h"
#include "vekUTest.h"

// Grows one box point by point and compares both corners after every step, then tests inflating,
// resetting and copying on boxes of their own. An empty box has its minimum at 1e9 and its maximum
// at -1e9 on every axis, so the first point added becomes both corners. The tables are cumulative:
// each row starts from the box that the row before it left, so their order matters.
class vekBBoxUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        vekBBox b1;
        CheckEmpty(b1, check, "Min point should be uninitialised", "Max point should be uninitialised",
                   "Initial box size should be invalid");

        // One point sets both corners. A box without any volume already counts as valid.
        vekCoordinate j(10, 10, 10);
        b1.AddPoint(j);
        Assert(check++, b1.GetMin() == vekCoordinate(10, 10, 10), "Min point should be same as Point");
        Assert(check++, b1.GetMax() == vekCoordinate(10, 10, 10), "Max point should be same as Point");
        Assert(check++, b1.IsValid(), "Box size should be valid");

        // A point to add and the corners the box must have afterwards.
        struct Growth
        {
            vekCoordinate point;
            vekCoordinate min;
            vekCoordinate max;
            const char* minMessage;
            const char* maxMessage;
        };
        // The box starts at (10, 10, 10). Adding (5, 5, 10) lowers the minimum in X and Y only,
        // and (5, 50, 5) then lowers Z and raises the maximum in Y. Later rows include points
        // inside the box or on its surface, which must move nothing.
        const Growth growth[] = {
            {{5, 5, 10}, {5, 5, 10}, {10, 10, 10}, "Min point should be same as Point", "Max point should not of moved"},
            {{5, 50, 5}, {5, 5, 5}, {10, 50, 10}, "Min Z point should of moved", "Max Y point should of moved"},
            {{100, 20, 12}, {5, 5, 5}, {100, 50, 12}, "Min point should not of moved", "Max X point should of moved"},
            {{0, 0, 0}, {0, 0, 0}, {100, 50, 12}, "Min point should of moved", "Max point should not of moved"},
            {{200, 300, 100}, {0, 0, 0}, {200, 300, 100}, "Min point should not of moved", "Max point should of moved"},
            {{20, 20, 9}, {0, 0, 0}, {200, 300, 100}, "Min point should not of moved", "Max point should not of moved"},
            {{100, 50, 12}, {0, 0, 0}, {200, 300, 100}, "Min point should not of moved", "Max point should not of moved"},
            {{199, 0, 99}, {0, 0, 0}, {200, 300, 100}, "Min point should not of moved", "Max point should not of moved"},
            {{0, 0, 0}, {0, 0, 0}, {200, 300, 100}, "Min point should not of moved", "Max point should not of moved"},
        };
        for (const Growth& g : growth)
        {
            j.Set(g.point.GetX(), g.point.GetY(), g.point.GetZ());
            b1.AddPoint(j);
            Assert(check++, b1.GetMin() == g.min, g.minMessage);
            Assert(check++, b1.GetMax() == g.max, g.maxMessage);
        }

        // Below the minimum on all three axes, so the minimum moves and the maximum stays. The
        // copy then has corners unlike those of a new box.
        j.Set(-10, -20, -30);
        b1.AddPoint(j);
        vekBBox b2;
        b2.Assign(b1);
        Assert(check++, b2.GetMin() == vekCoordinate(-10, -20, -30), "Min point not copied");
        Assert(check++, b2.GetMax() == vekCoordinate(200, 300, 100), "Max point not copied");

        TestInflate(check);
        TestReset();
        return HasPassed();
    }

private:
    // The empty state is both corners at their starting values and a box that is not valid. Uses
    // three check numbers.
    void CheckEmpty(const vekBBox& box, int& check, const char* minMessage, const char* maxMessage,
                    const char* validMessage)
    {
        Assert(check++, box.GetMin() == vekCoordinate(1e9, 1e9, 1e9), minMessage);
        Assert(check++, box.GetMax() == vekCoordinate(-1e9, -1e9, -1e9), maxMessage);
        Assert(check++, !box.IsValid(), validMessage);
    }

    // Starts with an empty box inflated by zero, which must stay empty, and then uses the same box
    // for the steps below.
    void TestInflate(int& check)
    {
        vekBBox b3;
        vekCoordinate j(0, 0, 0);
        b3.Inflate(j);
        CheckEmpty(b3, check, "Min point should still be uninitialised after inflate",
                   "Max point should still be uninitialised after inflate",
                   "Initial box size should still be invalid after inflate");

        // Each step adds a point with the same value on all axes, inflates by an amount, and
        // expects corners at minus and plus the third number.
        struct Step
        {
            double inside;
            double amount;
            double corner;
            const char* minMessage;
            const char* maxMessage;
            const char* validMessage;
        };
        // The first step turns the origin into a box from -10 to 10, and the second shrinks it to
        // -9 and 9. In the third, -19 takes the minimum to -9 + 19 = 10 and the maximum to 9 - 19
        // = -10. The corners have crossed and are swapped, so the box is valid again from -10 to
        // 10.
        const Step steps[] = {
            {0, 10, 10, "Min point should have moved from origin by 10 units on every axis",
             "Max point should have moved from origin by 10 units on every axis", "Box should still be valid after inflate"},
            {10, -1, 9, "Min point should have moved back towards origin by 1 unit on every axis",
             "Max point should have moved back towards origin by 1 unit on every axis",
             "Box should still be valid after deflate"},
            {-1, -19, 10, "Min point should have moved through origin and out again by 10 units on every axis",
             "Max point should have moved through origin and out again by 10 units on every axis",
             "Box should still be valid after deflate through origin"},
        };
        for (const Step& s : steps)
        {
            // From the second step on, the added point lies within the box and must not change it,
            // so the expected corners come from the inflation alone.
            j.Set(s.inside, s.inside, s.inside);
            b3.AddPoint(j);
            j.Set(s.amount, s.amount, s.amount);
            b3.Inflate(j);
            Assert(check++, b3.GetMin() == vekCoordinate(-s.corner, -s.corner, -s.corner), s.minMessage);
            Assert(check++, b3.GetMax() == vekCoordinate(s.corner, s.corner, s.corner), s.maxMessage);
            Assert(check++, b3.IsValid(), s.validMessage);
        }

        // Each axis on its own: only the axis whose corners cross over is swapped.
        vekBBox flat;
        flat.AddPoint(vekCoordinate(0, 0, 0));
        flat.AddPoint(vekCoordinate(10, 2, 4));
        // X grows from 0..10 to -1..11. Y goes from 0..2 to 3 and -1, which are swapped to -1..3.
        // Z shrinks from 0..4 to 1..3 without crossing.
        flat.Inflate(vekCoordinate(1, -3, -1));
        Assert(1000, flat.GetMin() == vekCoordinate(-1, -1, 1) && flat.GetMax() == vekCoordinate(11, 3, 3),
               "Only the Y axis, whose corners crossed, should have been swapped");
    }

    void TestReset()
    {
        vekBBox box;
        box.AddPoint(vekCoordinate(1, 2, 3));
        // Copied before the reset, so that the checks can show that the copy does not follow its
        // source.
        const vekBBox copy(box);
        box.Reset();
        Assert(1001, !box.IsValid() && box.GetMin() == vekCoordinate(1e9, 1e9, 1e9), "Reset should empty the box");
        Assert(1002, copy.IsValid() && copy.GetMax() == vekCoordinate(1, 2, 3), "A copy should keep the corners");
        // Had the old corners survived, the minimum would be (-5, 2, -7) and the maximum (1, 6,
        // 3).
        box.AddPoint(vekCoordinate(-5, 6, -7));
        Assert(1003, box.GetMin() == vekCoordinate(-5, 6, -7) && box.GetMax() == vekCoordinate(-5, 6, -7),
               "The first point after Reset should become both corners");
    }
};

VEK_REGISTER_UTEST(vekBBoxUTest);
