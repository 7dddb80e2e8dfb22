#include "vekMasterDataLoader.h"

#include "vekCMPMasterData.h"
#include "vekCoordinateSystem.h"
#include "vekMeasurement.h"
#include "vekXMLChildElementIT.h"
#include "vekXMLElement.h"

namespace
{
// The location group: its name, then order, rotation (three angles) and translation, by
// position.
vekCoordinateSystem ReadLocation(vekXMLElement& element)
{
    vekXMLElement order;
    vekXMLElement rotation;
    vekXMLElement translation;
    element.GetFirstChild(order);
    order.GetNextSibling(rotation);
    rotation.GetNextSibling(translation);
    double angles[3] = {0.0, 0.0, 0.0};
    int index = 0;
    for (vekXMLChildElementIT each(rotation); each.Next() && index < 3; ++index)
        each.GetElement().GetText().GetAsDouble(angles[index]);

    vekCoordinateSystem location;
    vekString name;
    if (element.GetAttribute("name", name) == 0)
        location.SetName(name);
    const vekString orderText = order.GetText();
    location.SetDefaultOrder(orderText);
    location.SetEulerAngles(angles[0], angles[1], angles[2], orderText);
    location.SetOrigin(translation.GetCoordinate());
    return location;
}
} // namespace

vekMasterDataLoader::vekMasterDataLoader() = default;

vekMasterDataLoader::~vekMasterDataLoader() = default;

vekError vekMasterDataLoader::Load(const char* fileName, vekCMPMasterData& master)
{
    master.Clear();
    if (!ReadDocument(fileName, SCHEMA_PATH))
        return vekError(ERROR_MASTER_FILE, TakeHint("The master file could not be read"));

    vekXMLElement child;
    GetDocument().GetRootElement()->GetFirstChild(child);
    if (child.GetName() == "CoordinateSystem")
    {
        master.SetLocation(ReadLocation(child));
        vekXMLElement next;
        child.GetNextSibling(next);
        child = next;
    }
    for (vekXMLChildElementIT each(child); each.Next();)
    {
        vekMeasurement& measurement = *master.GetMeasurements().AddNew();
        vekString tag;
        each.GetElement().GetAttribute("tag", tag);
        measurement.GetTag().SetTag(tag);
        measurement.GetAtNominal().GetName().SetTag(tag);
        vekXMLElement measuredData;
        each.GetElement().GetFirstChild(measuredData);
        ReadMeasuredData(measuredData, measurement.GetAtNominal());
        measurement.GetAtNominal().GetVPoints(measurement.GetNominals(), true, 0);
    }
    return vekError(0);
}
