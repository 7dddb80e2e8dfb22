#pragma once
// The configuration-file checks every kind of calibration part passes: a file of the kind
// gives its values, a file without a type or with the type word in other letters keeps
// the kind's type word, and a file that names another kind (the sphere) or holds a height
// that is no number is reported by name and changes nothing. A kind's test adds its own
// rows.

#include <memory>

class vekCalibrationPart;
class vekUTest;

class vekUTestCalibrationConfig
{
public:
    // One file: its type word (none: no "Type" line) and the rest of section "General";
    // whether it is read and, when it is, the approach distance it gives (height off bed
    // 80 in every file read).
    struct Row
    {
        const char* type;
        const char* values;
        bool read;
        double approach;
        const char* message;
    };
    // A new part of the kind, with its defaults.
    using MakePart = std::unique_ptr<vekCalibrationPart> (*)();

    // The common rows, then the kind's own, each on a new part; a file read is checked
    // with the first id, a file refused with the second.
    static void Check(vekUTest& test, MakePart make, const Row rows[], int count, int readId, int refusedId);

private:
    static void CheckRow(vekUTest& test, MakePart make, const Row& row, int readId, int refusedId);
};
