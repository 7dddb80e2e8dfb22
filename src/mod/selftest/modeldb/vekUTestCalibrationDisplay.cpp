/*
 * Takes a part through showing, reading back and copying, and compares its display nodes with
 * expected rows each time. The caller's fill function sets the members and answers the node path
 * and value of each; CheckShown then looks up every path in the part. FillBlock does that filling
 * for parts built on a calibration plate. The nodes are created before anything is shown or
 * copied.
 */
#include "vekUTestCalibrationDisplay.h"

#include "vekCalibrationPlate.h"
#include "vekUTest.h"

void vekUTestCalibrationDisplay::Check(vekUTest& test, int check, vekCalibrationPart& original,
                                       vekCalibrationPart& copy, Fill fill)
{
    original.CreateDisplayProperties();
    const std::vector<Row> rows = fill(original, 1);
    original.UpdateDisplay();
    CheckShown(test, check, original, rows, "after UpdateDisplay", false);
    // The members now differ from the nodes, which still hold the first fill. The read must bring
    // the first values back, so the rows of that fill stay the expected ones; if it did nothing,
    // the update would show the values from 100 upwards.
    fill(original, 100);
    original.ReadDisplayProperties();
    original.UpdateDisplay();
    CheckShown(test, check + 1, original, rows, "read back from the nodes", false);

    copy.CreateDisplayProperties();
    // No UpdateDisplay follows, because CopyFrom itself must refresh the nodes of the copy.
    copy.CopyFrom(original);
    CheckShown(test, check + 2, copy, rows, "a copy", true);
}

void vekUTestCalibrationDisplay::CheckShown(vekUTest& test, int check, const vekCalibrationPart& part,
                                            const std::vector<Row>& rows, const char* what, bool copy)
{
    for (const Row& row : rows)
    {
        const std::string path = "Type specific parameters/" + row.path;
        // With k = 1, "Safe Position/X" is expected to show 12 on the original and 0 on the copy.
        const double expected = copy && !row.copied ? 0 : row.value;
        const double shown = part.GetChildDouble(path.c_str(), -1);
        vekString message;
        message.Format("%s: %s shows %g, expected %g", what, row.path.c_str(), shown, expected);
        test.Assert(check, shown == expected, message.GetString());
    }
}

std::vector<vekUTestCalibrationDisplay::Row> vekUTestCalibrationDisplay::FillBlock(vekCalibrationPlate& block, double k,
                                                                                   const char* sizeWord)
{
    // Each value is used once, so a node tied to the wrong member shows a wrong number: k = 1
    // gives 1 to 17. The setters here and the rows below must be changed together.
    block.SetUpDirection(vekVector(k, k + 1, k + 2));
    block.SetFrontDirection(vekVector(k + 3, k + 4, k + 5));
    block.SetWorkingLength(k + 6);
    block.SetWorkingWidth(k + 7);
    block.SetHeight(k + 8);
    block.SetWidth(k + 9);
    block.SetDepth(k + 10);
    block.SetSafePosition(vekCoordinate(k + 11, k + 12, k + 13));
    block.SetCentreOffset(vekCoordinate(k + 14, k + 15, k + 16));
    const std::string sizes = std::string("Dimensions/") + sizeWord;
    return {{"Up Direction/I", k, true},
            {"Up Direction/J", k + 1, true},
            {"Up Direction/K", k + 2, true},
            {"Front Direction/I", k + 3, true},
            {"Front Direction/J", k + 4, true},
            {"Front Direction/K", k + 5, true},
            {"Dimensions/Calibration Surface Length", k + 6, true},
            {"Dimensions/Calibration Surface Width", k + 7, true},
            {sizes + " Height", k + 8, true},
            {sizes + " Width", k + 9, true},
            {sizes + " Depth", k + 10, true},
            {"Safe Position/X", k + 11, false},
            {"Safe Position/Y", k + 12, false},
            {"Safe Position/Z", k + 13, false},
            {"Centre Offset/X", k + 14, true},
            {"Centre Offset/Y", k + 15, true},
            {"Centre Offset/Z", k + 16, true}};
}
