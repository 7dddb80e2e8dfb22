#pragma once
// Writes everything the comparator holds as a diagnostic state-data file: one "State" per
// data set ("Master", "Calibrate", "Component", then the component data with the
// calibration correction taken back, "Component_UnCal", and with the master correction
// taken back too and moved out of the master's fitted system, "Component_Raw"), each
// measurement with its statistics (errors against the nominal points), its point-by-point
// comparison and its raw measured points. The file is validated against
// Data/xsd/CMPData.xsd and saved as "StateData.cdf" in a new folder named by the local time
// ("yyyymmddhhmmss") below the process-wide report folder, which stays as it was, or below
// a folder of the reporter's own (SetFolder), which another thread's report may not change.
// Once the writing thread's XML stop is called (vekXMLStop), building the document and saving
// it end at the next element or write: nothing is put in, and the folder made for it goes.

#include "vekError.h"
#include "vekXMLDataReporter.h"

class vekCMPStateData;
class vekComparatorData;
class vekMeasuredDataCO;
class vekMeasuredErrorCO;
class vekMeasurement;

class vekCMPStateDataReporter : public vekXMLDataReporter
{
public:
    static constexpr int ERROR_STATE_FILE = 2017;
    static constexpr const char* SCHEMA_PATH = "Data/xsd/CMPData.xsd";
    static constexpr const char* FILE_NAME = "StateData";

    explicit vekCMPStateDataReporter(const char* suffix);
    ~vekCMPStateDataReporter() override;

    // The five states in order, stopping at the first failure, then Write. 2017 when the
    // file is not written, with the XML layer's messages or "An error occurred when saving
    // diagnostic data".
    vekError WriteAll(const vekComparatorData& data);
    // The file's own WriteAll of a text stays callable beside the report's.
    using vekXMLDataReporter::WriteAll;
    // The folder Write makes its time-named folder in, instead of the process-wide report folder.
    void SetFolder(const vekString& folder) { m_folder = folder; }
    // Appends one "State" element of that type with the measurements of the data.
    bool WriteState(const char* type, const vekCMPStateData& data);
    // The "Component_UnCal" state: a copy of the component data, calibration taken back.
    bool WriteUncalibratedComponent(const vekComparatorData& data);
    // The "Component_Raw" state: as uncalibrated, master correction taken back too and the
    // points moved out of the master's fitted system.
    bool WriteRawComponent(const vekComparatorData& data);
    // Validates the document and saves it in a new time-named folder below the report
    // folder; the full name is then the output file name. False when either fails.
    bool Write();

private:
    void WriteMeasurement(const vekMeasurement& measurement, vekXMLElement& parent);
    // Range, mean, standard deviation and counts of the errors.
    void WriteStatistics(const vekMeasuredErrorCO& errors, vekXMLElement& parent);
    // One "Point" per single-point item of the data, with its error.
    void WriteComparison(const vekMeasuredDataCO& data, vekXMLElement& parent);
    // The component data with the calibration correction taken back, and with the master
    // correction taken back too when raw is set.
    void UndoCorrections(const vekComparatorData& data, bool raw, vekCMPStateData& out);

    vekString m_folder; // empty: the process-wide report folder
};
