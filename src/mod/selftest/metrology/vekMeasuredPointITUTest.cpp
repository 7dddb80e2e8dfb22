// Walks over measured points: forwards, from a set position forwards and backwards, and the
// current position.

#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasuredPointIT.h"
#include "vekUTest.h"

#include <cmath>

class vekMeasuredPointITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasuredPointCO collection;
        bool added = true;
        for (int i = 0; i < 100; ++i)
            added = collection.AddCopy(vekMeasuredPoint(vekCoordinate(i, i, i), vekCoordinate(i, i, i), i)) && added;
        Assert(1, added, "Additem failed");

        vekMeasuredPointIT it(collection, vekIterator::PLAIN);
        Assert(2, Walk(it, 0, 1, false) == 100, "A forward walk should visit the points 0 to 99 in order");
        it.SetPosition(49);
        Assert(3, Walk(it, 50, 1, false) == 50, "A walk set to 49 should visit 50 to 99 forwards");
        it.SetPosition(51);
        Assert(4, Walk(it, 50, -1, true) == 51, "A walk set to 51 should visit 50 down to 0 backwards");

        vekMeasuredPointIT second(collection, vekIterator::PLAIN);
        bool expected = true;
        int visited = 0;
        while (second.Next())
        {
            const int n = second.GetPosition();
            const vekMeasuredPoint point(vekCoordinate(n, n, n), vekCoordinate(n, n, n), n);
            expected = expected && second.GetPointConst() && second.GetPointConst()->IsEqual(point) && n == visited;
            ++visited;
        }
        Assert(5, expected && visited == 100, "Unexpected Point");
        Assert(6, second.GetPoint() == nullptr, "The point after the end should be null");
        return HasPassed();
    }

private:
    // Walks on with Next (or Prev), checking that the point at each step holds the expected
    // value in all seven fields; answers the steps made, or -1 at the first wrong point.
    int Walk(vekMeasuredPointIT& it, int first, int step, bool backwards)
    {
        int steps = 0;
        for (int e = first; backwards ? it.Prev() : it.Next(); e += step)
        {
            const vekMeasuredPoint* p = it.GetPoint();
            const vekCoordinate& touch = p->GetTouchPointConst();
            const vekCoordinate& approach = p->GetApproachPointConst();
            const double values[7] = {touch.GetX(), touch.GetY(), touch.GetZ(), approach.GetX(),
                                      approach.GetY(), approach.GetZ(), p->GetTipRadius()};
            for (double value : values)
                if (std::fabs(value - e) > 1e-9)
                    return -1;
            ++steps;
        }
        return steps;
    }
};

VEK_REGISTER_UTEST(vekMeasuredPointITUTest);
