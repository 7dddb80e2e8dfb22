// The master-data file as a user's or another program's file reaches the comparator: read by
// the master reader. Invariants: what reads without error writes back (the writer validates
// it against the master schema) and what was written reads again; once written (values then
// hold the written decimals), writing what was read again gives the same text and reading it
// the same values (measurements with their tags, location and its name).

#include "vekCMPMasterData.h"
#include "vekCoordinateSystem.h"
#include "vekFuzzComparatorFiles.h"
#include "vekMasterDataLoader.h"
#include "vekMasterDataReporter.h"
#include "vekMeasurement.h"
#include "vekMeasurementCO.h"
#include "vekXMLErrorRep.h"

namespace
{
// Writes the master and reads it back; false when either step fails.
bool WriteAndRead(const vekCMPMasterData& master, const std::string& file, std::string& text, vekCMPMasterData& read)
{
    vekMasterDataReporter reporter;
    reporter.SetOutputFile(file.c_str());
    if (!reporter.ReportMaster(master))
        return false;
    text = FuzzReadText(file);
    return vekMasterDataLoader().Load(file.c_str(), read).IsOk();
}

bool SameLocation(const vekCMPMasterData& a, const vekCMPMasterData& b)
{
    if (a.HasLocation() != b.HasLocation())
        return false;
    return !a.HasLocation() ||
           (*a.GetLocation() == *b.GetLocation() && a.GetLocation()->GetName().CompareWithCase(b.GetLocation()->GetName().GetString()));
}
bool SameTags(const vekCMPMasterData& a, const vekCMPMasterData& b)
{
    const vekMeasurementCO& left = a.GetMeasurements();
    const vekMeasurementCO& right = b.GetMeasurements();
    if (left.GetCount() != right.GetCount())
        return false;
    for (int i = 0; i < left.GetCount(); ++i)
        if (!left.GetAt(i)->GetTag().GetTag().CompareWithCase(right.GetAt(i)->GetTag().GetTag().GetString()))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = FuzzWriteScratch("master-in.mst", data, size);
    const std::string output = FuzzScratchName("master-out.mst");
    vekCMPMasterData master;
    const bool read = vekMasterDataLoader().Load(input.c_str(), master).IsOk();
    vekXMLErrorRep::Clear();
    std::remove(input.c_str());
    if (!read)
        return 0;
    std::string first;
    vekCMPMasterData once;
    FuzzCheck(WriteAndRead(master, output, first, once), "a master that reads writes back and reads again");
    FuzzCheck(SameTags(master, once) && master.HasLocation() == once.HasLocation(),
              "a master written and read again keeps its tags and whether it has a location");
    std::string second;
    vekCMPMasterData twice;
    FuzzCheck(WriteAndRead(once, output, second, twice), "a written master writes again and reads again");
    std::string third;
    vekCMPMasterData thrice;
    FuzzCheck(WriteAndRead(twice, output, third, thrice), "a written master writes again and reads again");
    FuzzCheck(second == third, "a written master read and written again gives the same text");
    FuzzCheck(twice.GetMeasurements().IsEqual(thrice.GetMeasurements()) && SameTags(twice, thrice),
              "a written master reads to the same measurements and tags");
    FuzzCheck(SameLocation(twice, thrice), "a written master reads to the same location and its name");
    std::remove(output.c_str());
    vekXMLErrorRep::Clear();
    return 0;
}
