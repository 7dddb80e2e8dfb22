#pragma once
// Reads a calibration file: one "Sequence" (attribute "name") of "Record" elements
// (attributes "type" and "label"), one per measuring command of the master, each a list of
// "Point" elements whose children are X, Y, Z (the point in the master location's system),
// ER (the tip radius) and optionally Q (the quality, 0 when absent). Records, points and
// the point's children are read by position. Each point becomes a measured point whose
// touch and approach points are the given point taken out of the location system into
// machine coordinates.
//
// The file is validated against Data/xsd/CalibrationData.xsd below the program's data
// folder. Every failure is ERROR_CALIBRATION_FILE and leaves no records: a file that is
// missing, unreadable or not valid (the XML layer's messages as the hint), and a point that
// the reader cannot take (fewer than four values, a value that is no finite number, a Q that
// is no 16-bit integer), named by its record and point number.

#include "vekCMPCalibRecordCO.h"
#include "vekError.h"
#include "vekString.h"

class vekCoordinateSystem;
namespace platform {
class ReadOnlyFile;
}

class vekCMPCalibLoader
{
public:
    static constexpr int ERROR_CALIBRATION_FILE = 2012;
    static constexpr const char* SCHEMA_PATH = "Data/xsd/CalibrationData.xsd";

    vekCMPCalibLoader();
    vekCMPCalibLoader(const vekCMPCalibLoader&) = delete;
    vekCMPCalibLoader& operator=(const vekCMPCalibLoader&) = delete;
    virtual ~vekCMPCalibLoader();

    // Replaces the records by those of the file; the result is also kept as the last
    // error. On failure the name is left as it was.
    vekError Load(const char* fileName, const vekCoordinateSystem& location);
    // As Load, from a file opened already; fileName names it in messages.
    vekError Load(const platform::ReadOnlyFile& file, const char* fileName, const vekCoordinateSystem& location);

    const vekString& GetName() const { return m_name; }
    const vekCMPCalibRecordCO& GetRecords() const { return m_records; }
    const vekError& GetLastError() const { return m_lastError; }

private:
    vekString m_name;
    vekCMPCalibRecordCO m_records;
    vekError m_lastError;

    // The load of the open file, or of the named one when file is null.
    vekError Loaded(const platform::ReadOnlyFile* file, const char* fileName, const vekCoordinateSystem& location);
    vekError Read(const platform::ReadOnlyFile* file, const char* fileName, const vekCoordinateSystem& location);
};
