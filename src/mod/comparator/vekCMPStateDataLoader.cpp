#include "vekCMPStateDataLoader.h"

#include "vekCMPMeasData.h"
#include "vekComparatorData.h"
#include "vekDataPath.h"
#include "vekMeasuredPoint.h"
#include "vekMeasurement.h"
#include "vekXMLChildElementIT.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"

#include <cmath>
#include <memory>

namespace
{
const char* const kNoMatch = "NoMatch";
// A unit vector written with eight decimals reads back within this of unit length.
constexpr double WRITTEN_UNIT_LENGTH = 1e-8;

// The state data a "State" element's type chooses; null for the types not read back.
vekCMPStateData* TargetOf(const vekString& type, vekComparatorData& data)
{
    if (type.CompareWithCase("Master"))
        return &data.GetMasterData();
    if (type.CompareWithCase("Calibrate"))
        return &data.GetCalibrateData();
    if (type.CompareWithCase("Component"))
        return &data.GetComponentData();
    return nullptr;
}

// A nominal-point group: its first child is the coordinate, the next the vector.
vekVPoint ReadNominal(vekXMLElement& element)
{
    vekXMLElement coordinate;
    vekXMLElement vector;
    element.GetFirstChild(coordinate);
    coordinate.GetNextSibling(vector);
    return vekVPoint(coordinate.GetCoordinate(), vector.GetVector());
}
} // namespace

vekCMPStateDataLoader::vekCMPStateDataLoader() = default;

vekCMPStateDataLoader::~vekCMPStateDataLoader() = default;

vekError vekCMPStateDataLoader::Load(const char* fileName, vekComparatorData& data)
{
    if (!ReadDocument(fileName, SCHEMA_PATH))
        return vekError(ERROR_STATE_FILE, TakeHint("An error occurred when loading diagnostic data"));

    for (vekXMLChildElementIT states(*m_document.GetRootElement()); states.Next();)
    {
        vekXMLElement& state = states.GetElement();
        vekString type;
        state.GetAttribute("type", type);
        vekCMPStateData* target = TargetOf(type, data);
        if (target == nullptr)
            continue;
        vekXMLElement measurements;
        state.GetFirstChild(measurements);
        for (vekXMLChildElementIT each(measurements); each.Next();)
        {
            vekMeasurement& measurement = *target->GetMeasurements().AddNew();
            vekXMLElement statistics;
            vekXMLElement comparison;
            vekXMLElement raw;
            each.GetElement().GetFirstChild(statistics);
            statistics.GetNextSibling(comparison);
            comparison.GetNextSibling(raw);
            ReadMeasuredData(comparison, measurement.GetAtNominal());
            for (vekXMLChildElementIT points(raw); points.Next();)
                measurement.GetMeasured().AddCopy(ReadMeasuredPoint(points.GetElement()));
        }
    }
    return vekError(0);
}

bool vekCMPStateDataLoader::ReadDocument(const char* fileName, const char* schemaPath)
{
    return m_document.Load(fileName) && m_document.Validate(vekDataPath(schemaPath, vekDATAPATH_INSTALL));
}

void vekCMPStateDataLoader::ReadMeasuredData(const vekXMLElement& element, vekMeasuredDataCO& target)
{
    for (vekXMLChildElementIT points(element); points.Next();)
    {
        vekXMLElement nominal;
        points.GetElement().GetFirstChild(nominal);
        const vekVPoint nominalPoint = ReadNominal(nominal);
        vekXMLElement measured;
        const bool matched = nominal.GetNextSibling(measured) == 0 && !measured.GetName().CompareWithCase(kNoMatch);
        if (matched)
        {
            const vekMeasuredPoint point = ReadMeasuredPoint(measured);
            AddItem(nominalPoint, &point, target);
        }
        else
            AddItem(nominalPoint, nullptr, target);
    }
}

void vekCMPStateDataLoader::AddItem(const vekVPoint& nominal, const vekMeasuredPoint* measured,
                                    vekMeasuredDataCO& target)
{
    // Made in place rather than copied in: a large master is many items.
    std::unique_ptr<vekCMPMeasData> item = measured != nullptr ? std::make_unique<vekCMPMeasData>(*measured, nominal)
                                                               : std::make_unique<vekCMPMeasData>(nominal);
    // A vector the file holds as unit length is taken as written, so that errors come from
    // the values in the file and the file written again is the same.
    if (std::fabs(nominal.GetVector().GetLength() - 1.0) <= WRITTEN_UNIT_LENGTH)
        item->KeepNominalVector();
    if (target.Append(item.get()))
        item.release(); // the data owns it now
}

vekMeasuredPoint vekCMPStateDataLoader::ReadMeasuredPoint(vekXMLElement& element)
{
    vekXMLElement touch;
    vekXMLElement normal;
    vekXMLElement radius;
    element.GetFirstChild(touch);
    touch.GetNextSibling(normal);
    normal.GetNextSibling(radius);
    double tipRadius = 0.0;
    radius.GetText().GetAsDouble(tipRadius);
    return MakeMeasuredPoint(touch.GetCoordinate(), normal.GetVector(), tipRadius);
}

vekMeasuredPoint vekCMPStateDataLoader::MakeMeasuredPoint(const vekCoordinate& touch, const vekVector& normal,
                                                          double tipRadius)
{
    vekMeasuredPoint point;
    point.SetTouchPoint(touch);
    point.SetSurfaceNormal(normal);
    point.SetTipRadius(tipRadius);
    return point;
}

vekString vekCMPStateDataLoader::TakeHint(const char* fallback)
{
    vekString hint = vekXMLErrorRep::TakeMessages();
    if (hint.IsEmpty())
        hint = fallback;
    return hint;
}
