/*
 * Builds the archive name of a calibration file from its current path, name and suffix, then
 * replaces the object's own value with the result.
 */
#include "vekCalibrationFileName.h"

#include "vekTimeStamp.h"

namespace
{
constexpr const char* ARCHIVE_FOLDER = "PRB_Archive";
constexpr char SEPARATOR = '/';
// Date and time with hours, minutes and seconds.
constexpr int32_t STAMP_WITH_SECONDS = 3;
} // namespace

vekCalibrationFileName::vekCalibrationFileName(const char* text)
    : vekFileName(text)
{
}

vekCalibrationFileName::vekCalibrationFileName(const char* folder, const char* name)
    : vekFileName(folder, name)
{
}

vekCalibrationFileName::vekCalibrationFileName(const vekCalibrationFileName& other) = default;

vekCalibrationFileName::~vekCalibrationFileName() = default;

void vekCalibrationFileName::MakeArchiveName()
{
    vekString path = GetPath();
    // The root is already a separator of its own.
    if (path.IsEmpty() || path.GetAt(path.Length() - 1) != SEPARATOR)
        path.AppendChar(SEPARATOR);
    path += ARCHIVE_FOLDER;

    vekString full = path;
    full.AppendChar(SEPARATOR);
    full += GetName();
    full += "_";
    full += FormatCompactDateTime(GetTimeNow(), STAMP_WITH_SECONDS);
    // A name without a suffix gets no trailing dot.
    if (!GetSuffix().IsEmpty())
    {
        full += ".";
        full += GetSuffix();
    }
    // Assigning through the base class replaces the whole file name at once, after all its old
    // parts have been read.
    vekFileName::operator=(vekFileName(full));
}

void vekCalibrationFileName::MakeFailedArchiveName()
{
    // The mark goes on before the stamp, so "head" becomes "head_FAILED_" followed by the 14
    // digits.
    SetName(GetName() + "_FAILED");
    MakeArchiveName();
}
