// Cell ranges: spans, bounds, validity, membership, cell count and capacity kept equal by every
// setter, the inclusive index check, intersection; inverted ranges cover no cell.

#include "vekCellRange.h"
#include "vekUTest.h"

// Builds small ranges with known bounds and compares the figures they report with values worked
// out by hand. Run takes one range through construction, two setters and an intersection, then
// hands over to CheckCounts, which applies a table of setters to fresh ranges and ends with copies
// and a disjoint intersection. Bounds are given as minimum row, minimum column, maximum row,
// maximum column, and both ends belong to the range. Check numbers are fixed, and the whole table
// shares 35 and 36, so the message text is what tells its rows apart.
class vekCellRangeUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCellRange a(0, 0, 20, 20);
        // Both ends count, so columns 0 to 20 span 20 - 0 + 1 = 21, and 21 x 21 gives the 441
        // cells expected below.
        Assert(1, a.GetColumnSpan() == 21, "Expected 21 cols");
        Assert(2, a.GetRowSpan() == 21, "Expected 21 rows");
        Assert(3, a.GetMaxRow() == 20, "Max row wrong");
        Assert(4, a.GetMaxColumn() == 20, "Max col wrong");
        Assert(5, a.IsValid(), "Expected cell range to be valid");
        Assert(7, a.InRange(vekCellID(0, 0)), "Expected cell to be in range");
        Assert(6, a.InRange(vekCellID(10, 10)), "Expected cell to be in range");
        Assert(8, a.InRange(vekCellID(20, 20)), "Expected cell to be in range");
        Assert(9, a.GetCount() == 441, "Expected 441 cells");
        Assert(10, a.GetMinColumn() == 0, "Expected cell to be 0");
        Assert(11, a.GetMinRow() == 0, "Expected cell to be 0");
        Assert(12, a.GetMaxSize() == 441, "Expected 441 items");
        Assert(13, !a.IsEmpty(), "Expected the range not to be empty");
        Assert(14, a.IsValidIndex(440), "Expected valid");
        // The index check accepts the count itself: 441 passes although zero-based cell numbers
        // end at 440. A caller that needs a zero-based cell index has to exclude the count on its
        // own.
        Assert(15, a.IsValidIndex(441), "Expected valid");
        Assert(16, !a.IsValidIndex(442), "Expected not valid");

        a.SetMaxColumn(19);
        a.SetMaxRow(19);
        Assert(17, a.GetColumnSpan() == 20, "Expected 20 cols");
        Assert(18, a.GetRowSpan() == 20, "Expected 20 rows");
        Assert(19, a.GetMaxRow() == 19, "Max row wrong");
        Assert(20, a.GetMaxColumn() == 19, "Max col wrong");
        Assert(21, a.IsValid(), "Expected cell range to be valid");
        Assert(22, a.InRange(vekCellID(10, 10)), "Expected cell to be in range");
        Assert(23, a.GetCount() == 400, "Expected 400 cells");
        Assert(24, a.GetMinColumn() == 0, "Expected cell to be 0");
        Assert(25, a.GetMinRow() == 0, "Expected cell to be 0");
        Assert(26, a.GetMaxSize() == 400, "Expected 400 items");
        Assert(27, !a.IsEmpty(), "Expected the range not to be empty");
        Assert(28, a.IsValidIndex(399), "Expected valid");
        Assert(29, a.IsValidIndex(400), "Expected valid");
        Assert(30, !a.IsValidIndex(401), "Expected not valid");

        vekCellRange b(15, 15, 25, 25);
        // The target starts at -1 in all four bounds, so an Intersect that wrote nothing would
        // fail the next four checks.
        vekCellRange c(-1, -1, -1, -1);
        // The larger minimum and the smaller maximum win: 15 over 0, and 19 over 25. The maximum
        // is 19 and not 20 because the setters above have already shrunk a.
        a.Intersect(b, c);
        Assert(31, c.GetMinColumn() == 15, "Expected col 15");
        Assert(32, c.GetMinRow() == 15, "Expected row 15");
        Assert(33, c.GetMaxColumn() == 19, "Expected max col 19");
        Assert(34, c.GetMaxRow() == 19, "Expected max row 19");

        CheckCounts();
        return HasPassed();
    }

private:
    // Each row: the bounds set by one setter after (2, 3, 6, 8), the count and capacity
    // expected after it, and whether the range is still valid.
    void CheckCounts()
    {
        struct Row
        {
            const char* step;
            void (*apply)(vekCellRange&);
            int count;
            bool valid;
        };
        // The start range has 5 rows and 6 columns, hence 30 cells. With both directions inverted
        // the spans are -3 and -4, and their product 12 must not appear as a count. Counts too
        // large for an int stop at 2147483647. Validity is separate from the count: the range of
        // all -1 covers one cell and is still not valid.
        const Row rows[] = {
            {"nothing", [](vekCellRange&) {}, 30, true},
            {"SetMinRow(7)", [](vekCellRange& r) { r.SetMinRow(7); }, 0, false},
            {"SetMinColumn(9)", [](vekCellRange& r) { r.SetMinColumn(9); }, 0, false},
            {"SetMaxRow(1)", [](vekCellRange& r) { r.SetMaxRow(1); }, 0, false},
            {"SetMaxColumn(2)", [](vekCellRange& r) { r.SetMaxColumn(2); }, 0, false},
            {"Set(6, 8, 2, 3) (both inverted)", [](vekCellRange& r) { r.Set(6, 8, 2, 3); }, 0, false},
            {"SetMaxRow(2) (one row)", [](vekCellRange& r) { r.SetMaxRow(2); }, 6, true},
            {"Set(-1, -1, -1, -1)", [](vekCellRange& r) { r.Set(-1, -1, -1, -1); }, 1, false},
            {"Set(0, 0, 2147483646, 2147483646) (huge)", [](vekCellRange& r) { r.Set(0, 0, 2147483646, 2147483646); },
             2147483647, true},
            {"Set(-2147483647, 0, 2147483647, 0) (span beyond int)",
             [](vekCellRange& r) { r.Set(-2147483647, 0, 2147483647, 0); }, 2147483647, false},
        };
        for (const Row& row : rows) {
            // A fresh range for each row keeps one setter's effect out of the next row.
            vekCellRange r(2, 3, 6, 8);
            row.apply(r);
            vekString message;
            message.Format("after %s: count %d (capacity %d, empty %d, valid %d), expected count and capacity %d, "
                           "valid %d",
                           row.step, r.GetCount(), r.GetMaxSize(), r.IsEmpty() ? 1 : 0, r.IsValid() ? 1 : 0, row.count,
                           row.valid ? 1 : 0);
            // IsFull is expected for the empty rows too: capacity equals count even at 0, so a
            // range can be empty and full at once.
            Assert(35,
                   r.GetCount() == row.count && r.GetMaxSize() == row.count && r.IsEmpty() == (row.count == 0)
                       && r.IsFull() && r.IsValid() == row.valid,
                   message);
            // Index checks never accept a negative index, nor one beyond the count.
            Assert(36, !r.IsValidIndex(-1) && (row.count == 2147483647 || !r.IsValidIndex(row.count + 1)), message);
        }
        // Copies keep the capacity equal to the count too.
        vekCellRange inverted(5, 5, 1, 1);
        vekCellRange copy(inverted);
        // Starts with one cell, so an assignment that left the old count or capacity in place
        // would show 1 instead of 0.
        vekCellRange assigned(0, 0, 0, 0);
        assigned = inverted;
        Assert(37, copy.GetCount() == 0 && copy.GetMaxSize() == 0 && assigned.GetCount() == 0 && assigned.GetMaxSize() == 0,
               "a copy of an inverted range covers cells");
        // The overlap of disjoint ranges covers no cell; inverted in both directions it would
        // otherwise multiply two negative spans into a positive count.
        vekCellRange left(0, 0, 4, 4);
        vekCellRange right(10, 10, 20, 20);
        vekCellRange overlap(-1, -1, -1, -1);
        // The larger minimum 10 and the smaller maximum 4 give a span of 4 - 10 + 1 = -5 each way,
        // whose bare product would be 25.
        left.Intersect(right, overlap);
        vekString message;
        message.Format("overlap of disjoint ranges: count %d, valid %d", overlap.GetCount(), overlap.IsValid() ? 1 : 0);
        Assert(38, overlap.GetCount() == 0 && !overlap.IsValid() && overlap.IsEmpty(), message);
    }
};

VEK_REGISTER_UTEST(vekCellRangeUTest);
