// Walking a collection of points with direction while it grows, the speed of adding and
// walking 15000 points, and the counting walk of coordinate iterators.

#include "vekBenchmark.h"
#include "vekCoordinate.h"
#include "vekCoordinateIT.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include "vekVPointIT.h"
#include "vekVector.h"

namespace {

// Coordinates (n, 2n, 3n) for n below the limit, as the measured-data iterators give them.
class vekCountingCoordinateIT : public vekCoordinateIT
{
public:
    explicit vekCountingCoordinateIT(int limit) : m_limit(limit) {}

    // Answers the number of coordinates to come and goes back before the first one.
    int Reset() override
    {
        m_next = 0;
        return m_limit;
    }
    bool Next() override
    {
        // At the end the last coordinate stays in place and the result is false.
        if (m_next >= m_limit)
            return false;
        SetCoordinate(vekCoordinate(m_next, 2 * m_next, 3 * m_next));
        ++m_next;
        return true;
    }

private:
    int m_limit;
    int m_next = 0;
};

} // namespace

// Shows that an iterator keeps up with a collection that grows during the walk, and times adding
// and walking together. Run fills a collection with 10000 points, whose coordinates and vector
// components equal their index, and adds 5000 more halfway. A small coordinate iterator then
// checks how counting affects a walk in progress.
class vekVPointITUTest : public vekUTest
{
public:
    vekVPointITUTest() { SetBenchmark(new vekBenchmark()); }

    bool Run() override
    {
        int check = 1;
        vekUTestProcessorTimer timer;
        vekVPointCO c;
        AddVPoints(c, 0, 10000);
        Assert(check++, c.GetCount() == 10000, "Not enough vpoints");

        vekVPointIT it(c);
        int visited = 0;
        while (it.Next())
        {
            ++visited;
            const int p = it.GetPosition();
            const vekVPoint& v = it.GetVPoint();
            const double expected = p;
            Assert(check++, v.GetPoint().GetX() == expected, "incorrect value");
            Assert(check++, v.GetPoint().GetY() == expected, "incorrect value");
            Assert(check++, v.GetPoint().GetZ() == expected, "incorrect value");
            // The vector must keep its components as given. Normalised, i, i, i would turn into
            // three values of about 0.577.
            Assert(check++, v.GetVector().GetI() == expected, "incorrect value");
            Assert(check++, v.GetVector().GetJ() == expected, "incorrect value");
            Assert(check++, v.GetVector().GetK() == expected, "incorrect value");
            // The iterator has to look up the count afresh at each step: with the count from the
            // start it would stop at 10000. The reference v is not used after this call, since
            // growing may move the stored points.
            if (p == 5000)
                AddVPoints(c, 10000, 15000);
        }
        Assert(check++, c.GetCount() == 15000, "Not enough vpoints added");
        Assert(check++, visited == 15000, "Not enough vpoints iterated");
        // During the walk the position is the index of the current point; after the end it equals
        // the count.
        Assert(check++, it.GetPosition() == 15000, "Not enough vpoints iterated");
        AssertFactoredTime(check, timer.GetElapsed(), 0.2, "Add and Iterate 15k Points");

        vekCountingCoordinateIT coordinates(3);
        // Two steps take the iterator away from its start, so the check can tell whether GetCount
        // went back: Next must then give the first coordinate, 0, 0, 0.
        coordinates.Next();
        coordinates.Next();
        Assert(1001, coordinates.GetCount() == 3 && coordinates.Next() &&
                         coordinates.GetCoordinate() == vekCoordinate(0, 0, 0),
               "GetCount over three coordinates should be 3 and leave the iterator reset");
        vekCountingCoordinateIT none(0);
        Assert(1002, none.GetCount() == 0 && none.GetCoordinate() == vekCoordinate(), "An empty walk counts 0");
        return HasPassed();
    }

    // Points (i, i, i) with vectors (i, i, i), not normalised, for first <= i < end.
    static void AddVPoints(vekVPointCO& c, int first, int end)
    {
        for (int i = first; i < end; ++i)
            c.Add(vekVPoint(vekCoordinate(i, i, i), vekVector(i, i, i, false)));
    }
};

VEK_REGISTER_UTEST(vekVPointITUTest);
