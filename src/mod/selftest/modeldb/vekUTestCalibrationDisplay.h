#pragma once
// The calibration tests' check of what a part shows: every value set is shown under its node
// below the type branch, members changed afterwards are set back by reading the nodes, and a
// copy shows every value it takes as soon as it has taken them (a value a copy does not take
// shows 0 there).

#include <string>
#include <vector>

class vekCalibrationPart;
class vekCalibrationPlate;
class vekUTest;

class vekUTestCalibrationDisplay
{
public:
    struct Row
    {
        std::string path; // below "Type specific parameters"
        double value;
        bool copied;
    };
    // Sets every value the part shows from k, each a value of its own, and answers the rows.
    using Fill = std::vector<Row> (*)(vekCalibrationPart& part, double k);

    // The values of a block (a plate or an RVP) from k to k + 16, each of its own: the
    // directions, the dimensions (sizes under "<sizeWord> Height" and so on), the safe
    // position (which a copy does not take) and the centre offset.
    static std::vector<Row> FillBlock(vekCalibrationPlate& block, double k, const char* sizeWord);

    // Original and copy are new parts of one kind; the checks are check (shown), check + 1
    // (read back) and check + 2 (the copy).
    static void Check(vekUTest& test, int check, vekCalibrationPart& original, vekCalibrationPart& copy, Fill fill);

private:
    static void CheckShown(vekUTest& test, int check, const vekCalibrationPart& part, const std::vector<Row>& rows,
                           const char* what, bool copy);
};
