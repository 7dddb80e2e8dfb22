// The diagnostic state-data file as it comes back for diagnosis: read by the state-data
// reader into comparator data. Invariants: what reads without error writes back as a
// state-data file (validated against its schema) that reads again; once written (values
// then hold the written decimals), writing what was read again gives the same text and
// reading it the same measurements.

#include "vekCMPStateData.h"
#include "vekCMPStateDataLoader.h"
#include "vekCMPStateDataReporter.h"
#include "vekComparatorData.h"
#include "vekDataReporter.h"
#include "vekFileUtils.h"
#include "vekFuzzComparatorFiles.h"
#include "vekMeasurementCO.h"
#include "vekXMLErrorRep.h"

#include <cstdio>
#include <filesystem>

namespace
{
// Writes the data as a state-data file below the folder and reads it back; false when
// either step fails.
bool WriteAndRead(const vekComparatorData& data, const std::string& folder, std::string& text, vekComparatorData& read)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    vekDataReporter::SetReportFolder(folder.c_str());
    vekCMPStateDataReporter reporter("cdf");
    const bool written = reporter.WriteAll(data).IsOk();
    vekDataReporter::SetReportFolder("");
    if (!written)
        return false;
    const std::string file = reporter.GetOutputFileName().GetString();
    text = FuzzReadText(file);
    return vekCMPStateDataLoader().Load(file.c_str(), read).IsOk();
}

bool SameData(vekComparatorData& a, vekComparatorData& b)
{
    return a.GetMasterData().GetMeasurements().IsEqual(b.GetMasterData().GetMeasurements()) &&
           a.GetCalibrateData().GetMeasurements().IsEqual(b.GetCalibrateData().GetMeasurements()) &&
           a.GetComponentData().GetMeasurements().IsEqual(b.GetComponentData().GetMeasurements());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = FuzzWriteScratch("state-in.cdf", data, size);
    const std::string folder = FuzzScratchName("state-out");
    vekComparatorData state;
    const bool read = vekCMPStateDataLoader().Load(input.c_str(), state).IsOk();
    vekXMLErrorRep::Clear();
    std::remove(input.c_str());
    if (!read)
        return 0;
    std::string first;
    vekComparatorData once;
    FuzzCheck(WriteAndRead(state, folder, first, once), "state data that reads writes back and reads again");
    std::string second;
    vekComparatorData twice;
    FuzzCheck(WriteAndRead(once, folder, second, twice), "written state data writes again and reads again");
    std::string third;
    vekComparatorData thrice;
    FuzzCheck(WriteAndRead(twice, folder, third, thrice), "written state data writes again and reads again");
    FuzzCheck(second == third, "written state data read and written again gives the same text");
    FuzzCheck(SameData(twice, thrice), "written state data reads to the same measurements");
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    vekXMLErrorRep::Clear();
    return 0;
}
