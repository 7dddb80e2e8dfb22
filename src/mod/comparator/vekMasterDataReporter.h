#pragma once
// Writes master data as a master-data file (".mst", root "Master"): the master's location
// first when it has one, then one "Measurement" per master measurement (attribute "tag"
// from the name of its measured data) with its measured-data element. The file is written
// as text element by element (a master of any size costs no tree in memory), one point a
// line, without indentation; numbers keep their eight decimals (seven in the location's
// matrix) but not the zeros that end them. What it writes is valid against
// Data/xsd/MasterData.xsd by construction: a value the schema cannot hold (a number that
// is not finite, a name XML cannot carry) refuses the save.

#include "vekXMLDataReporter.h"

#include <iosfwd>

class vekCMPMasterData;
class vekXMLTextWriter;
namespace platform {
class ReplacingFile;
}

class vekMasterDataReporter : public vekXMLDataReporter
{
public:
    static constexpr const char* SCHEMA_PATH = "Data/xsd/MasterData.xsd";

    vekMasterDataReporter();
    ~vekMasterDataReporter() override;

    // Writes the master to the output file (replaced). False when a value cannot be
    // written or the file cannot (GetLastXMLError says why); a refused master leaves the
    // file as it was.
    bool ReportMaster(const vekCMPMasterData& master);
    // As ReportMaster, into the new file given (made beneath its folder by the caller); name
    // names the file in messages. A read-only file under the name is not replaced.
    bool ReportMaster(const vekCMPMasterData& master, platform::ReplacingFile& file, const char* name);
    // The master's document text to the stream (without one: only checked); false, with the
    // reason recorded for GetLastXMLError, when a value cannot be written or the stream fails.
    static bool WriteMaster(const vekCMPMasterData& master, std::ostream* stream);
    // Validates the document and, when valid, saves it to the output file (UTF-8).
    bool Save();

private:
    static void WriteLocation(const vekCoordinateSystem& system, vekXMLTextWriter& writer);
};
