// The head-angle selector's cell mapping on a grid that is not filled: head angles to cells
// (truncating, the limits on the border cells), cells back to head angles, and the picture
// of every calibration flag word of the table (a word outside it gives no picture).

#include "vekApp.h"
#include "vekFrame.h"
#include "vekHeadAngle.h"
#include "vekHeadAngleSelector.h"
#include "vekUTest.h"

namespace {

struct AngleToCell
{
    double a;
    double b;
    int column;
    int row;
};

const AngleToCell ANGLE_TO_CELL[] = {
    {22.5, -165, 3, 2}, {0, -180, 0, 0}, {105, -180, 14, 0}, {0, 180, 0, 48}, {105, 180, 14, 48}, {15, 180, 2, 48},
};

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
    int check;
    int32_t flags;
    int image;
};

const FlagsToImage FLAGS_TO_IMAGE[] = {
    {23, 4, 0},  {24, 132, 0}, {25, 20, 0},  {26, 36, 0},  {27, 164, 0}, {28, 2, 1},  {29, 64, 1},
    {30, 68, 1}, {31, 66, 1},  {32, 194, 1}, {33, 100, 1}, {34, 196, 1}, {35, 130, 5}, {37, 10, 2},
    {38, 0, 4},  {39, 1, 3},   {40, 5, 3},   {41, 3, 3},
};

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
            if (row.flags == 10)
                SetExpectedAsserts(1);
            angle.GetCalibration().SetFlags(row.flags, vekCalibration::FLAGS_REPLACE);
            const int image = vekHeadAngleSelector::GetCalibrationImage(angle.GetCalibration().GetFlags());
            if (row.flags == 10)
                CheckExpectedAsserts(36);
            Assert(row.check, image == row.image, "Image returned incorrect for CalMask passed");
        }
        SetExpectedAsserts(1);
        angle.GetCalibration().SetFlags(6, vekCalibration::FLAGS_REPLACE);
        vekHeadAngleSelector::GetCalibrationImage(angle.GetCalibration().GetFlags());
        CheckExpectedAsserts(42);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekHeadAngleSelectorUTest);
