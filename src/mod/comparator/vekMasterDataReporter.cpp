#include "vekMasterDataReporter.h"

#include "vekCMPMasterData.h"
#include "vekDataPath.h"
#include "vekMeasurement.h"
#include "vekXMLElement.h"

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
        element.SetAttribute("tag", measurement.GetAtNominal().GetName().GetTag());
        WriteMeasuredData(measurement.GetAtNominal(), element);
    }
    return Save();
}

bool vekMasterDataReporter::Save()
{
    return GetDocument().Validate(vekDataPath(SCHEMA_PATH, vekDATAPATH_INSTALL)) &&
           GetDocument().Save(GetOutputFileName());
}
