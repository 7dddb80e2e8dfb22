#include "vekCMPStateDataLoader.h"

#include "vekCMPMeasData.h"
#include "vekComparatorData.h"
#include "vekDataPath.h"
#include "vekMeasuredPoint.h"
#include "vekMeasurement.h"
#include "vekXMLChildElementIT.h"
#include "vekXMLElement.h"
#include "vekXMLDataReporter.h"
#include "vekXMLErrorRep.h"

#include <cmath>
#include <memory>

namespace
{
const char* const kNoMatch = "NoMatch";
// A unit vector written with eight decimals reads back within this of unit length.
constexpr double WRITTEN_UNIT_LENGTH = 1e-8;

// Whether the two vectors are certainly written with the same decimals: each component the
// same number of units of the last decimal, neither near a half unit where the written
// rounding could go either way. A cheap look for a point of a large master; false sends the
// vectors to be written and compared.
bool WrittenAlike(const vekVector& a, const vekVector& b)
{
    const double scale = std::pow(10.0, vekXMLDataReporter::DECIMALS);
    for (int i = 0; i < 3; ++i)
    {
        const double x = a[i] * scale;
        const double y = b[i] * scale;
        const double fraction = x - std::floor(x);
        if (std::nearbyint(x) != std::nearbyint(y) || std::fabs(fraction - 0.5) < 1e-3 ||
            std::fabs(y - std::floor(y) - 0.5) < 1e-3)
            return false;
    }
    return true;
}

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
            vekMeasuredPoint point;
            bool kept = ReadMeasuredData(comparison, measurement.GetAtNominal());
            for (vekXMLChildElementIT points(raw); kept && points.Next();)
                if ((kept = ReadMeasuredPoint(points.GetElement(), point)))
                    measurement.GetMeasured().AddCopy(point);
            if (!kept)
                return vekError(ERROR_STATE_FILE, TakeHint("A measured point does not keep its normal"));
        }
    }
    return vekError(0);
}

bool vekCMPStateDataLoader::ReadDocument(const char* fileName, const char* schemaPath)
{
    return m_document.Load(fileName) && m_document.Validate(vekDataPath(schemaPath, vekDATAPATH_INSTALL));
}

bool vekCMPStateDataLoader::ReadMeasuredData(const vekXMLElement& element, vekMeasuredDataCO& target)
{
    for (vekXMLChildElementIT points(element); points.Next();)
    {
        vekXMLElement nominal;
        points.GetElement().GetFirstChild(nominal);
        const vekVPoint nominalPoint = ReadNominal(nominal);
        vekXMLElement measured;
        const bool matched = nominal.GetNextSibling(measured) == 0 && !measured.GetName().CompareWithCase(kNoMatch);
        vekMeasuredPoint point;
        if (matched && !ReadMeasuredPoint(measured, point))
            return false;
        AddItem(nominalPoint, matched ? &point : nullptr, target);
    }
    return true;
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

bool vekCMPStateDataLoader::ReadMeasuredPoint(vekXMLElement& element, vekMeasuredPoint& point)
{
    vekXMLElement touch;
    vekXMLElement normal;
    vekXMLElement radius;
    element.GetFirstChild(touch);
    touch.GetNextSibling(normal);
    normal.GetNextSibling(radius);
    double tipRadius = 0.0;
    radius.GetText().GetAsDouble(tipRadius);
    const vekVector read = normal.GetVector();
    point = MakeMeasuredPoint(touch.GetCoordinate(), read, tipRadius);
    vekString why;
    if (KeepsNormal(point, read, why))
        return true;
    vekXMLErrorRep::ReportGeneric(nullptr, "%s\r\n", why.GetString());
    return false;
}

bool vekCMPStateDataLoader::KeepsNormal(const vekMeasuredPoint& point, const vekVector& normal, vekString& why)
{
    vekVector unit(normal);
    if (!unit.Normalise())
        return true; // no direction: the point holds none either
    const vekVector held = point.GetSurfaceNormal();
    if (WrittenAlike(unit, held))
        return true;
    vekString written[2];
    for (int i = 0; i < 3; ++i)
    {
        written[0] += (i > 0 ? ", " : "") + vekXMLDataReporter::WrittenNumber(unit[i]);
        written[1] += (i > 0 ? ", " : "") + vekXMLDataReporter::WrittenNumber(held[i]);
    }
    if (written[0] == written[1])
        return true;
    const vekCoordinate& touch = point.GetTouchPointConst();
    why.Format("The measured point (%s, %s, %s) lies too far out to keep its surface normal (%s): it would be "
               "written back as (%s)",
               vekXMLDataReporter::WrittenNumber(touch.GetX()).GetString(), vekXMLDataReporter::WrittenNumber(touch.GetY()).GetString(),
               vekXMLDataReporter::WrittenNumber(touch.GetZ()).GetString(), written[0].GetString(), written[1].GetString());
    return false;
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
