#pragma once
// The file name of a calibration file, which can turn itself into the name under which the
// file is archived: "<path>/PRB_Archive/<name>_<YYYYMMDDhhmmss>.<suffix>" with the local
// time. Saved and registered as a vekFileName.

#include "vekFileName.h"

class vekCalibrationFileName : public vekFileName
{
public:
    vekCalibrationFileName(const char* text);
    // The name inside the folder (see vekFileName).
    vekCalibrationFileName(const char* folder, const char* name);
    vekCalibrationFileName(const vekCalibrationFileName& other);
    vekCalibrationFileName& operator=(const vekCalibrationFileName& other) = default;
    ~vekCalibrationFileName() override;

    // The name gets "_" and the current local time (14 digits) appended, and the folder
    // "PRB_Archive" below the path; a name without a path goes to "/PRB_Archive".
    void MakeArchiveName();
    // As MakeArchiveName with "_FAILED" put after the name first.
    void MakeFailedArchiveName();
};
