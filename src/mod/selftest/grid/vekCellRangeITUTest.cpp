// The range iterator visits every cell of a range exactly once, row by row from the minimum
// row, each row from the minimum to the maximum column, whether the range is wider than high or
// higher than wide; a range that covers no cell is not walked at all.

#include "vekCellRange.h"
#include "vekCellRangeIT.h"
#include "vekUTest.h"

class vekCellRangeITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCellRange range(10, 10, 19, 19);
        const int bounds[][4] = {{12, 5, 23, 40}, {5, 12, 40, 23}};
        for (int pass = 0; pass < 3; ++pass) {
            if (pass > 0)
                range.Set(bounds[pass - 1][0], bounds[pass - 1][1], bounds[pass - 1][2], bounds[pass - 1][3]);
            vekCellRangeIT it(range);
            SetExpectedAsserts(1);
            Assert(1, !it().IsValid(), "Expected non iterated () operator to be invalid");
            CheckExpectedAsserts(2);
            vekCellID previous;
            int steps = 0;
            while (it.Next()) {
                ++steps;
                const vekCellID& cell = it();
                Assert(3, cell.IsValid(), "Expected valid iterated operator()");
                Assert(4, cell.GetRow() >= range.GetMinRow(), "row >=min sequence error");
                Assert(5, cell.GetRow() <= range.GetMaxRow(), "row <=max sequence error");
                Assert(6, cell.GetColumn() >= range.GetMinColumn(), "col >=min sequence error");
                Assert(7, cell.GetColumn() <= range.GetMaxColumn(), "col <=max sequence error");
                if (previous.IsValid()) {
                    Assert(8,
                           cell.GetColumn() == previous.GetColumn() + 1 || cell.GetColumn() == range.GetMinColumn(),
                           "last col sequence error");
                    Assert(9,
                           cell.GetRow() == previous.GetRow()
                               || (previous.GetColumn() == range.GetMaxColumn()
                                   && cell.GetRow() == previous.GetRow() + 1),
                           "last row sequence error");
                }
                previous = cell;
            }
            Assert(10, range.GetCount() == steps, "Expected to iterate all cells");
        }

        // Ranges that cover no cell: inverted in one or in both directions.
        const int empty[][4] = {{5, 5, 4, 9}, {5, 5, 9, 4}, {5, 5, 0, 0}};
        for (const auto& b : empty) {
            vekCellRange inverted(b[0], b[1], b[2], b[3]);
            vekCellRangeIT it(inverted);
            vekString message;
            message.Format("range (%d, %d, %d, %d) covers no cell, yet its walk found one", b[0], b[1], b[2], b[3]);
            Assert(11, !it.Next(), message);
        }
        // The walk over an intersection of disjoint ranges is empty, too.
        vekCellRange a(0, 0, 4, 4);
        vekCellRange b(10, 10, 20, 20);
        vekCellRange overlap(-1, -1, -1, -1);
        a.Intersect(b, overlap);
        vekCellRangeIT overlapIT(overlap);
        Assert(12, !overlapIT.Next(), "the overlap of two disjoint ranges was walked");
        Assert(13, !vekCellRangeIT(range).Prev(), "Prev of a range iterator answered true");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCellRangeITUTest);
