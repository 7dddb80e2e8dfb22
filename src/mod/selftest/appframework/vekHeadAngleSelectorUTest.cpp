// The head-angle selector's cell mapping on a grid that is not filled: head angles to cells
// (truncating, the limits on the border cells), cells back to head angles, and the picture
// of every calibration flag word of the table (a word outside it gives no picture). Then a
// filled selector: its layout and headings, pictures and marks put in and read back in cell
// order, the picture searches, and clearing.

#include "vekApp.h"
#include "vekFrame.h"
#include "vekHeadAngle.h"
#include "vekHeadAngleSelector.h"
#include "vekGridCtrlIT.h"
#include "vekHeadAngleCO.h"
#include "vekIntArray.h"
#include "vekUTest.h"

#include <string>

namespace {

// Tests the selector twice: unfilled, for the arithmetic between angles and cells and the choice
// of pictures, and filled in CheckFilled, where the grid is read back after each change. The
// tables of this namespace pair an input with its expected answer, and Run loops over them. Both
// axes step by 7.5 degrees, so A 22.5 is column 22.5 / 7.5 = 3 and B -165 is row (-165 + 180) /
// 7.5 = 2. In the filled grid a heading row and column move both numbers up by one.
struct AngleToCell
{
    double a;
    double b;
    int column;
    int row;
};

// The corners give the size without headings: 105 / 7.5 = 14 and 360 / 7.5 = 48, so columns run
// from 0 to 14 and rows from 0 to 48. Two checks for each of the six entries take the numbers 1 to
// 12.
const AngleToCell ANGLE_TO_CELL[] = {
    {22.5, -165, 3, 2}, {0, -180, 0, 0}, {105, -180, 14, 0}, {0, 180, 0, 48}, {105, 180, 14, 48}, {15, 180, 2, 48},
};

// The row comes first here, as in vekCellID, while AngleToCell has the column first; mixing up the
// two orders would still compile.
struct CellToAngle
{
    int row;
    int column;
    double a;
    double b;
};

const CellToAngle CELL_TO_ANGLE[] = {
    {0, 0, 0, -180}, {0, 14, 105, -180}, {48, 0, 0, 180}, {48, 14, 105, 180}, {48, 3, 22.5, 180},
};

struct FlagsToImage
{
    // The number is kept in the table because the sequence has a gap: 36 belongs to the expected
    // assertion of flag word 10.
    int check;
    int32_t flags;
    int image;
};

// The picture depends on the combination of bits and not on a single one: 2 gives picture 1, 128 +
// 2 = 130 gives 5, and 128 + 64 + 2 = 194 gives 1 again.
const FlagsToImage FLAGS_TO_IMAGE[] = {
    {23, 4, 0},  {24, 132, 0}, {25, 20, 0},  {26, 36, 0},  {27, 164, 0}, {28, 2, 1},  {29, 64, 1},
    {30, 68, 1}, {31, 66, 1},  {32, 194, 1}, {33, 100, 1}, {34, 196, 1}, {35, 130, 5}, {37, 10, 2},
    {38, 0, 4},  {39, 1, 3},   {40, 5, 3},   {41, 3, 3},
};

// The limits themselves count as near, and a NaN fails both comparisons, so it is never near.
bool Near(double actual, double expected)
{
    return actual >= expected - 1e-9 && actual <= expected + 1e-9;
}

} // namespace

class vekHeadAngleSelectorUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekApp* application = vekApp::GetApp();
        // Initialise is not called on this selector, so its cells are counted without headings. A
        // missing application gives a null parent.
        vekHeadAngleSelector selector(application != nullptr ? application->GetMainFrame() : nullptr);
        vekHeadAngle angle(0, 0, vekCalibration(0));

        int check = 1;
        for (const AngleToCell& row : ANGLE_TO_CELL) {
            angle.SetAB(row.a, row.b);
            const vekCellID cell = selector.GetCell(angle);
            Assert(check++, cell.GetColumn() == row.column, "col wrong");
            Assert(check++, cell.GetRow() == row.row, "row wrong");
        }
        for (const CellToAngle& row : CELL_TO_ANGLE) {
            const vekHeadAngle found = selector.GetHeadAngle(vekCellID(row.row, row.column));
            Assert(check++, Near(found.GetA(), row.a), "col wrong");
            Assert(check++, Near(found.GetB(), row.b), "row wrong");
        }
        for (const FlagsToImage& row : FLAGS_TO_IMAGE) {
            // Word 10 is expected to raise one assertion and still give picture 2. The expectation
            // is set before SetFlags, so that it covers both calls up to CheckExpectedAsserts.
            if (row.flags == 10)
                SetExpectedAsserts(1);
            angle.GetCalibration().SetFlags(row.flags, vekCalibration::FLAGS_REPLACE);
            const int image = vekHeadAngleSelector::GetCalibrationImage(angle.GetCalibration().GetFlags());
            if (row.flags == 10)
                CheckExpectedAsserts(36);
            Assert(row.check, image == row.image, "Image returned incorrect for CalMask passed");
        }
        SetExpectedAsserts(1);
        // Word 6 is not in the table. The one expected assertion is the whole check, so the
        // returned value is dropped.
        angle.GetCalibration().SetFlags(6, vekCalibration::FLAGS_REPLACE);
        vekHeadAngleSelector::GetCalibrationImage(angle.GetCalibration().GetFlags());
        CheckExpectedAsserts(42);
        CheckFilled(application != nullptr ? application->GetMainFrame() : nullptr);
        return HasPassed();
    }

private:
    // The length comes from the string object, so a null character inside the text would show as a
    // difference instead of ending the comparison early.
    static std::string Text(const vekString& text) { return std::string(text.GetString(), static_cast<size_t>(text.Length())); }

    void CheckFilled(platform::Window* parent)
    {
        vekHeadAngleSelector selector(parent);
        Assert(43, selector.Initialise() == 1, "Initialise did not answer 1");
        // The 15 angles of A and 49 of B, with one heading each, make 16 columns and 50 rows.
        Assert(44, selector.GetColumnCount() == 16 && selector.GetRowCount() == 50 && selector.GetFixedRowCount() == 1
                   && selector.GetFixedColumnCount() == 1,
               "the filled grid is not 16 columns by 50 rows with one heading row and column");
        Assert(45, Text(selector.GetItemText(vekCellID(0, 0))) == "B \\ A" && Text(selector.GetItemText(vekCellID(0, 1))) == "0.0"
                   && Text(selector.GetItemText(vekCellID(0, 15))) == "105.0"
                   && Text(selector.GetItemText(vekCellID(1, 0))) == "-180.0"
                   && Text(selector.GetItemText(vekCellID(49, 0))) == "180.0",
               "the headings are not the axis names and the angles with one decimal");
        Assert(46, selector.GetColumnWidth(0) == 50 && selector.GetColumnWidth(1) == 45 && selector.GetRowHeight(1) == 15
                   && !selector.GetRowResize() && !selector.GetColumnResize() && !selector.IsEditable(),
               "the sizes or the settings of the filled grid are wrong");

        vekHeadAngle first(22.5, -165, vekCalibration(vekCalibration::CALIBRATED));
        vekHeadAngle second(90, 0, vekCalibration(0));
        // The same orientation was column 3, row 2 in the unfilled grid; with the headings it is
        // column 4, row 3, and vekCellID takes the row first.
        Assert(47, selector.GetCell(first) == vekCellID(3, 4), "the filled grid did not put A22.5 B-165 at (3, 4)");
        Assert(48, Text(selector.GetHeadAngleText(vekCellID(3, 4))) == "A22.5-B-165.0"
                   && Text(selector.GetCellText(vekCellID(0, 4))) == "22.5",
               "the tip of a cell is not its orientation's name, or a heading's not its own text");
        vekHeadAngleCO angles;
        angles.Add(first);
        angles.Add(second);
        // The second argument names the head angle that gets the focus. The pictures checked next
        // follow the calibration flags: CALIBRATED gives 1, and flag word 0 gives 4, as in
        // FLAGS_TO_IMAGE.
        selector.SetHeadAngles(angles, second);
        Assert(49, selector.GetImageCount() == 2 && selector.GetItemImage(selector.GetCell(first)) == 1
                   && selector.GetItemImage(selector.GetCell(second)) == 4 && selector.GetFocusCell() == selector.GetCell(second),
               "the head angles did not get the pictures of their calibration states, or the focus");
        selector.MarkHeadAngle(second, vekHeadAngleSelector::MARK_SECOND, false);
        vekHeadAngleCO found;
        vekIntArray keys(4);
        // A mark counts as a background of the cell's own, so this walk finds the one marked cell
        // and passes over the other, although both have pictures.
        selector.GetHeadAngles(found, keys, vekGridCtrlIT::ALL | vekGridCtrlIT::WITH_OWN_BACKGROUND);
        Assert(50, selector.HasMarks() && found.GetCount() == 1 && found.GetAt(0) == second && keys.GetCount() == 1
                   && *keys.GetAt(0) == vekHeadAngleSelector::MARK_SECOND,
               "the marked head angle was not read back with its mark");
        // The containers still hold one entry each from the walk above; a count of 2 and not 3
        // shows that GetHeadAngles replaces their content.
        selector.GetHeadAngles(found, keys, vekGridCtrlIT::ALL | vekGridCtrlIT::WITH_IMAGE);
        Assert(51, found.GetCount() == 2 && keys.GetCount() == 2 && *keys.GetAt(0) == vekHeadAngleSelector::UNMARKED
                   && *keys.GetAt(1) == vekHeadAngleSelector::MARK_SECOND,
               "the head angles with pictures were not read back with their marks");
        vekHeadAngle taken;
        // FIND_CELL answers for the given cell itself, while the other two leave it out:
        // FIND_FIRST from the first picture takes the second, and FIND_LAST from the second takes
        // the first. Each search overwrites taken, so it is compared before the next one runs.
        Assert(52, selector.FindImageCell(vekHeadAngleSelector::FIND_CELL, first, taken) && taken == first
                   && selector.FindImageCell(vekHeadAngleSelector::FIND_FIRST, found.GetAt(0), taken) && taken == found.GetAt(1)
                   && selector.FindImageCell(vekHeadAngleSelector::FIND_LAST, found.GetAt(1), taken) && taken == found.GetAt(0),
               "the picture searches did not take the cells they should");
        selector.ClearHeadAngle(second);
        Assert(53, selector.GetImageCount() == 1 && !selector.HasMarks()
                   && !selector.FindImageCell(vekHeadAngleSelector::FIND_CELL, second, taken),
               "clearing a head angle left its picture or mark");
        // A default-made cell id stands for the whole grid here, not for one cell.
        selector.ClearImage(vekCellID());
        Assert(54, selector.GetImageCount() == 0, "clearing every picture left one");
        // Values outside the table fall back to UNMARKED in both directions: mark 7 gets the
        // colour of no mark, and an unknown colour gives no mark.
        Assert(55, vekHeadAngleSelector::MarkOfColour(vekHeadAngleSelector::ColourOfMark(vekHeadAngleSelector::MARK_FIRST))
                       == vekHeadAngleSelector::MARK_FIRST
                   && vekHeadAngleSelector::ColourOfMark(7) == vekHeadAngleSelector::ColourOfMark(vekHeadAngleSelector::UNMARKED)
                   && vekHeadAngleSelector::MarkOfColour(0x123456) == vekHeadAngleSelector::UNMARKED,
               "the mark colour table does not answer both ways");
    }
};

VEK_REGISTER_UTEST(vekHeadAngleSelectorUTest);
