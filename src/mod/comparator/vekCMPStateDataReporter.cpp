#include "vekCMPStateDataReporter.h"

#include "vekCMPStateData.h"
#include "vekCalMDataCorrector.h"
#include "vekComparatorData.h"
#include "vekDataPath.h"
#include "vekFileUtils.h"
#include "vekMeasSinglePt.h"
#include "vekMeasuredError.h"
#include "vekMeasurement.h"
#include "vekPathUtils.h"
#include "vekTimeStamp.h"
#include "vekXMLElement.h"
#include "vekXMLErrorRep.h"
#include "vekXMLStop.h"

namespace
{
// Error mode of the statistics: each error measured against its nominal point.
constexpr int16_t ERROR_MODE_NOMINAL = 1;
// Local date and time with minutes and seconds: "yyyymmddhhmmss".
constexpr int32_t DATE_TIME_WITH_SECONDS = 3;

// The errors of the correction of each measurement of data, taken back over the same
// measurement of target: a correction that moved by -e is undone by moving by +e, and the
// other way round. Measurements without a partner, or whose counts differ, stay as they are.
template <class Undo>
void TakeBack(const vekCMPStateData& corrections, vekCMPStateData& target)
{
    const vekMeasurementCO& by = corrections.GetMeasurements();
    vekMeasurementCO& measurements = target.GetMeasurements();
    for (int i = 0; i < measurements.GetCount() && i < by.GetCount(); ++i)
    {
        Undo undo(by.GetAt(i)->GetAtNominal().GetErrorsConst());
        undo.Correct(measurements.GetAt(i)->GetAtNominal());
    }
}
} // namespace

vekCMPStateDataReporter::vekCMPStateDataReporter(const char* suffix) : vekXMLDataReporter(suffix) {}

vekCMPStateDataReporter::~vekCMPStateDataReporter() = default;

vekError vekCMPStateDataReporter::WriteAll(const vekComparatorData& data)
{
    const bool written = WriteState("Master", data.GetMasterData()) &&
                         WriteState("Calibrate", data.GetCalibrateData()) &&
                         WriteState("Component", data.GetComponentData()) && WriteUncalibratedComponent(data) &&
                         WriteRawComponent(data) && Write();
    if (written)
        return vekError(0);
    vekString hint = vekXMLErrorRep::TakeMessages();
    if (vekXMLStop::IsThisThreadStopped())
        hint = "The diagnostic data was not saved: the program is ending";
    if (hint.IsEmpty())
        hint = "An error occurred when saving diagnostic data";
    return vekError(ERROR_STATE_FILE, hint);
}

bool vekCMPStateDataReporter::WriteState(const char* type, const vekCMPStateData& data)
{
    vekXMLElement state;
    AddElement("State", *GetDocument().GetRootElement(), state);
    state.SetAttribute("type", type);
    vekXMLElement measurements;
    AddElement("Measurements", state, measurements);
    const vekMeasurementCO& all = data.GetMeasurements();
    for (int i = 0; i < all.GetCount() && !vekXMLStop::IsThisThreadStopped(); ++i)
        WriteMeasurement(*all.GetAt(i), measurements);
    return !vekXMLStop::IsThisThreadStopped();
}

bool vekCMPStateDataReporter::WriteUncalibratedComponent(const vekComparatorData& data)
{
    vekCMPStateData uncalibrated;
    UndoCorrections(data, false, uncalibrated);
    return WriteState("Component_UnCal", uncalibrated);
}

bool vekCMPStateDataReporter::WriteRawComponent(const vekComparatorData& data)
{
    vekCMPStateData raw;
    UndoCorrections(data, true, raw);
    return WriteState("Component_Raw", raw);
}

void vekCMPStateDataReporter::UndoCorrections(const vekComparatorData& data, bool raw, vekCMPStateData& out)
{
    out.CopyFrom(data.GetComponentData());
    // The calibration correction moved each point by +error: the plain corrector moves it back.
    TakeBack<vekMeasuredDataCorrector>(data.GetCalibrateData(), out);
    if (!raw)
        return;
    // The master correction moved each point by -error: the calibration corrector moves it back.
    TakeBack<vekCalMDataCorrector>(data.GetMasterData(), out);
    const vekMeasurementCO& measurements = out.GetMeasurements();
    for (int i = 0; i < measurements.GetCount(); ++i)
        measurements.GetAt(i)->GetAtNominal().TransformFromCsy(data.GetMasterData().GetCoordinateSystem());
}

void vekCMPStateDataReporter::WriteMeasurement(const vekMeasurement& measurement, vekXMLElement& parent)
{
    vekXMLElement element;
    AddElement("Measurement", parent, element);
    vekMeasuredDataCO compared;
    compared.SetFrom(measurement.GetAtNominal());
    compared.SetErrorMode(ERROR_MODE_NOMINAL);
    compared.CalculateErrors(vekCoordinateSystem());
    WriteStatistics(compared.GetErrorsConst(), element);
    WriteComparison(compared, element);
    WriteMeasuredPoints("Raw", measurement.GetMeasured(), element);
}

void vekCMPStateDataReporter::WriteStatistics(const vekMeasuredErrorCO& errors, vekXMLElement& parent)
{
    double mean = 0.0;
    double range = 0.0;
    double stdDev = 0.0;
    double meanSquare = 0.0;
    errors.CalculateStatistics(mean, range, stdDev, meanSquare);

    vekXMLElement element;
    AddElement("Statistics", parent, element);
    WriteNumber("Range", range, element);
    WriteNumber("Mean", mean, element);
    WriteNumber("StdDev", stdDev, element);
    element.AddChild(vekXMLElement("NumPoints", vekString(errors.GetCount()), GetDocument()));
    element.AddChild(vekXMLElement("InvalidCount", vekString(errors.CountInvalid()), GetDocument()));
    element.AddChild(vekXMLElement("OutTolCount", vekString(errors.CountOutOfTolerance()), GetDocument()));
}

void vekCMPStateDataReporter::WriteComparison(const vekMeasuredDataCO& copy, vekXMLElement& parent)
{
    const vekMeasuredErrorCO& errors = copy.GetErrorsConst();

    vekXMLElement element;
    AddElement("Comparison", parent, element);
    for (int i = 0; i < copy.GetCount() && !vekXMLStop::IsThisThreadStopped(); ++i)
    {
        const auto* item = dynamic_cast<const vekMeasSinglePt*>(copy.GetAt(i));
        if (item == nullptr)
            continue;
        vekXMLElement point;
        AddElement("Point", element, point);
        point.SetAttribute("num", i + 1);
        vekXMLElement nominal;
        AddElement("Nominal", point, nominal);
        WriteCoordinate("Coordinate", item->GetNominal().GetPoint(), nominal);
        WriteVector("Vector", item->GetNominal().GetVector(), nominal);
        const vekMeasuredError* error = i < errors.GetCount() ? errors.GetAt(i) : nullptr;
        if (item->IsValid() && error != nullptr && error->IsValid())
        {
            WriteMeasuredPoint("Measured", item->GetMeasuredPoint(), point);
            WriteNumber("Error", error->GetError(), point);
        }
        else
        {
            AddElement("NoMatch", point, nominal);
            point.AddChild(vekXMLElement("Error", "--", GetDocument()));
        }
    }
}

bool vekCMPStateDataReporter::Write()
{
    if (vekXMLStop::IsThisThreadStopped() || !GetDocument().Validate(vekDataPath(SCHEMA_PATH, vekDATAPATH_INSTALL)) ||
        vekXMLStop::IsThisThreadStopped())
        return false;
    const vekString folder =
        (m_folder.IsEmpty() ? GetReportFolder() : m_folder) + "/" + GetCompactDateTime(DATE_TIME_WITH_SECONDS);
    const bool made = !DirectoryExists(folder);
    if (made && !MakeDir(folder))
    {
        vekXMLErrorRep::ReportGeneric(nullptr, "The folder %s could not be made", folder.GetString());
        return false;
    }
    SetOutputFile(folder + "/" + FILE_NAME + "." + GetSuffix());
    if (GetDocument().Save(GetOutputFileName()))
        return true;
    // A save that failed or was stopped put no file in: the folder made for it goes too, so
    // nothing but whole state files stands below the report folder. Only while it is empty: a
    // second writer of the same second (a report beside an export) may have put its whole file there.
    if (made)
        RemoveDirectory(folder.GetString());
    return false;
}
