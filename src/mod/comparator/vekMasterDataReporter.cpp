#include "vekMasterDataReporter.h"

#include "vekCMPMasterData.h"
#include "vekDataPath.h"
#include "vekMeasurement.h"
#include "vekXMLElement.h"

namespace
{
// A measured measurement carries its command's tag; a loaded one carries it on its measured
// data's name too.
const vekString& TagOf(const vekMeasurement& measurement)
{
    if (measurement.GetTag().IsValid())
        return measurement.GetTag().GetTag();
    return measurement.GetAtNominal().GetName().GetTag();
}
} // namespace

vekMasterDataReporter::vekMasterDataReporter() : vekXMLDataReporter("mst")
{
    GetDocument().GetRootElement()->SetName("Master");
}

vekMasterDataReporter::~vekMasterDataReporter() = default;

bool vekMasterDataReporter::ReportMaster(const vekCMPMasterData& master)
{
    vekXMLElement& root = *GetDocument().GetRootElement();
    if (master.HasLocation())
        WriteCoordinateSystem("", *master.GetLocation(), root);
    vekXMLElement measurements;
    AddElement("Measurements", root, measurements);
    const vekMeasurementCO& all = master.GetMeasurements();
    for (int i = 0; i < all.GetCount(); ++i)
    {
        const vekMeasurement& measurement = *all.GetAt(i);
        vekXMLElement element;
        AddElement("Measurement", measurements, element);
        element.SetAttribute("tag", TagOf(measurement));
        WriteMeasuredData(measurement.GetAtNominal(), element);
    }
    return Save();
}

bool vekMasterDataReporter::Save()
{
    return GetDocument().Validate(vekDataPath(SCHEMA_PATH, vekDATAPATH_INSTALL)) &&
           GetDocument().Save(GetOutputFileName());
}
