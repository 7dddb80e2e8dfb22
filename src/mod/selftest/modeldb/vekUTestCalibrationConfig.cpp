/*
 * Writes small configuration files, loads each into a fresh calibration part and asserts that the
 * values were taken, or that the load was refused with an error naming the file. Check sends the
 * common rows and then the caller's through CheckRow. Both work on the error list of vekErrorMGR,
 * which is emptied before each load and once more at the end.
 */
#include "vekUTestCalibrationConfig.h"

#include "vekCalibrationPart.h"
#include "vekErrorMGR.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

void vekUTestCalibrationConfig::Check(vekUTest& test, MakePart make, const Row rows[], int count, int readId,
                                      int refusedId)
{
    // Copied, because the part made here dies with this statement. The rows below point into kind
    // and capitals, so neither string may change until the loops are done.
    const vekString kind = make()->GetType();
    vekString capitals(kind);
    capitals.Capitalise();
    const Row common[] = {
        {kind.GetString(), "Approach=4\nHeightOffBed=80\n", true, 4, "A file of the kind gives its values"},
        {nullptr, "Approach=5\nHeightOffBed=80\n", true, 5, "A file without a type keeps the kind's type"},
        {capitals.GetString(), "Approach=6\nHeightOffBed=80\n", true, 6, "The type word is compared without regard to case"},
        {"Sphere", "Approach=7\nHeightOffBed=80\n", false, 0, "A file that names another kind is reported and changes nothing"},
        {kind.GetString(), "Approach=8\nHeightOffBed=eighty\n", false, 0,
         "A height that is no number is reported and changes nothing"},
    };
    for (const Row& row : common)
        CheckRow(test, make, row, readId, refusedId);
    for (int i = 0; i < count; ++i)
        CheckRow(test, make, rows[i], readId, refusedId);
    vekErrorMGR::ClearErrors();
}

void vekUTestCalibrationConfig::CheckRow(vekUTest& test, MakePart make, const Row& row, int readId, int refusedId)
{
    vekString text("[General]\n");
    if (row.type != nullptr)
    {
        text += "Type=";
        text += row.type;
        text += "\n";
    }
    text += row.values;
    const char* const name = "CalibrationPartKind.cfg";
    const vekTmpUTestFile file(&test, name);
    file.WriteText(text);
    const std::unique_ptr<vekCalibrationPart> part = make();
    const vekString kind = part->GetType();
    const double approach = part->GetApproachDistance();
    // Emptied just before the load, so that an error found afterwards comes from this file.
    vekErrorMGR::ClearErrors();
    const bool read = part->LoadFromConfigFile(file);
    const bool sameType = part->GetType().CompareWithCase(kind);
    vekString message(row.message);
    message += " (";
    message += kind;
    message += ")";
    // A refused file must leave the approach as it was before the load and the height at 170. The
    // row with height "eighty" also holds a valid Approach=8, so it shows that no value is taken
    // before the whole file is accepted.
    if (row.read)
        test.Assert(readId, read && sameType && part->GetApproachDistance() == row.approach && part->GetHeightOffBed() == 80,
                    message);
    else
        test.Assert(refusedId, !read && sameType && part->GetApproachDistance() == approach && part->GetHeightOffBed() == 170 &&
                                   vekErrorMGR::GetErrorMessages().Find(name) >= 0,
                    message);
}
