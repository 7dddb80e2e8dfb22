// Writing comparator state-data files: a full report is saved as StateData.cdf in a new
// time-named folder below the report folder, which stays a folder, and reads back with
// every point of the master, calibration and component data (an unmatched point as
// unmatched); empty data gives five empty states; a report folder that does not exist
// gives 2017 with a reason; the uncalibrated and raw component states take the
// calibration and master corrections back; a file once written reads back to the values
// it holds, so that writing what was read gives the same text (nominal vectors given at any
// length included).

#include "vekCMPMeasData.h"
#include "vekCMPStateDataLoader.h"
#include "vekCMPStateDataReporter.h"
#include "vekCMPUTestData.h"
#include "vekComparatorData.h"
#include "vekFileUtils.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasurement.h"
#include "vekTmpUTestDir.h"
#include "vekUTest.h"
#include "vekXMLChildElementIT.h"
#include "vekXMLElement.h"

#include <fstream>
#include <sstream>
#include <string>

namespace
{
const char* const kStateTypes[] = {"Master", "Calibrate", "Component", "Component_UnCal", "Component_Raw"};

// Point by point: nominal, touch point, tip radius and whether it is valid.
bool SameItems(const vekMeasuredDataCO& read, const vekMeasuredDataCO& written)
{
    if (read.GetCount() != written.GetCount())
        return false;
    for (int i = 0; i < read.GetCount(); ++i)
    {
        const auto* a = dynamic_cast<const vekMeasSinglePt*>(read.GetAt(i));
        const auto* b = dynamic_cast<const vekMeasSinglePt*>(written.GetAt(i));
        if (a == nullptr || b == nullptr || a->IsValid() != b->IsValid() || !(a->GetNominal() == b->GetNominal()))
            return false;
        if (b->IsValid() && (!(a->GetMeasuredPoint().GetTouchPointConst() == b->GetMeasuredPoint().GetTouchPointConst()) ||
                             a->GetMeasuredPoint().GetTipRadius() != b->GetMeasuredPoint().GetTipRadius()))
            return false;
    }
    return true;
}

// Touch point, surface normal and tip radius of each point (the file keeps no approach
// distance).
bool SamePoints(const vekMeasuredPointCO& read, const vekMeasuredPointCO& written)
{
    if (read.GetCount() != written.GetCount())
        return false;
    for (int i = 0; i < read.GetCount(); ++i)
    {
        const vekMeasuredPoint& a = *read.GetPointAt(i);
        const vekMeasuredPoint& b = *written.GetPointAt(i);
        if (!(a.GetTouchPointConst() == b.GetTouchPointConst()) || !(a.GetSurfaceNormal() == b.GetSurfaceNormal()) ||
            a.GetTipRadius() != b.GetTipRadius())
            return false;
    }
    return true;
}

// One measurement: the item's touch point and the raw point given, nominal (10, 0, 0) up,
// approach (10, 0, 10), tip radius 1, errors calculated.
void AddSmall(vekCMPStateData& data, double itemZ, double rawZ)
{
    vekMeasurement& measurement = *data.GetMeasurements().AddNew();
    const vekVPoint nominal(vekCoordinate(10, 0, 0), vekVector(0, 0, 1));
    const vekMeasuredPoint item(vekCoordinate(10, 0, itemZ), vekCoordinate(10, 0, 10), 1.0);
    measurement.GetAtNominal().AddClone(vekMeasSurfPt800(item, nominal));
    measurement.GetMeasured().AddCopy(vekMeasuredPoint(vekCoordinate(10, 0, rawZ), vekCoordinate(10, 0, 10), 1.0));
    measurement.GetAtNominal().CalculateErrors(vekCoordinateSystem());
}
// Nominal vectors a client or a file may give at any length, with a touch point off the
// nominal in every axis.
struct VectorRow
{
    double i, j, k;
};
const VectorRow kNominalVectors[] = {{5, 0, 1}, {0, 0, 1}, {1, 1, 1}, {-0.3, 0.4, 2.5}, {0.1, -7, 0.2}};

std::string TextOf(const vekString& name)
{
    std::ifstream in(name.GetString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

class vekCMPStateDataReporterUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekString folder = vekDataReporter::GetReportFolder();
        TestFullReport();
        TestEmptyReport();
        TestMissingFolder();
        TestTakenBack(false, "Component_UnCal", 1.0, "0.00000000");
        TestTakenBack(true, "Component_Raw", 2.0, "1.00000000");
        for (const VectorRow& row : kNominalVectors)
            TestWrittenReadsBack(row);
        vekDataReporter::SetReportFolder(folder);
        return HasPassed();
    }

private:
    void TestFullReport()
    {
        vekComparatorData data;
        vekCMPUTestData::AddTenPoints(data.GetMasterData(), 3.5);
        vekCMPUTestData::AddTenPoints(data.GetCalibrateData(), 3.25);
        vekMeasurement& component = vekCMPUTestData::AddTenPoints(data.GetComponentData(), 3.0);
        component.GetAtNominal().AddClone(vekCMPMeasData(vekVPoint(vekCoordinate(20, 0, 0), vekVector(0, 0, 1))));

        vekTmpUTestDir reports(this, "Reports");
        vekDataReporter::SetReportFolder(reports.GetPath());
        const vekString folder = vekDataReporter::GetReportFolder();
        vekCMPStateDataReporter reporter("cdf");
        AssertText(1, reporter.WriteAll(data).GetHint(), "", "Expected no error");
        AssertText(2, vekDataReporter::GetReportFolder(), folder, "The report folder should stay a folder");
        const std::string name = reporter.GetOutputFileName().GetString();
        const std::string prefix = std::string(folder.GetString()) + "/";
        const std::string stamp = name.size() > prefix.size() + 14 ? name.substr(prefix.size(), 14) : "";
        AssertText(3, name.substr(prefix.size() + 14).c_str(), "/StateData.cdf", "The file should be StateData.cdf");
        Assert(4, name.compare(0, prefix.size(), prefix) == 0 && stamp.size() == 14 &&
                      stamp.find_first_not_of("0123456789") == std::string::npos,
               vekString("The file should lie in a time-named folder below the report folder: ") + name.c_str());
        Assert(5, FileExists(name.c_str()), "The state-data file should exist");

        vekComparatorData loaded;
        vekCMPStateDataLoader loader;
        AssertText(6, loader.Load(name.c_str(), loaded).GetHint(), "", "The written file should load");
        const vekCMPStateData* written[] = {&data.GetMasterData(), &data.GetCalibrateData(), &data.GetComponentData()};
        const vekCMPStateData* read[] = {&loaded.GetMasterData(), &loaded.GetCalibrateData(), &loaded.GetComponentData()};
        for (int s = 0; s < 3; ++s)
        {
            const bool one = read[s]->GetMeasurements().GetCount() == 1;
            Assert(7, one && SameItems(read[s]->GetMeasurements().GetAt(0)->GetAtNominal(),
                                       written[s]->GetMeasurements().GetAt(0)->GetAtNominal()),
                   vekString(kStateTypes[s]) + ": the points should read back as written");
            Assert(8, one && SamePoints(read[s]->GetMeasurements().GetAt(0)->GetMeasured(),
                                        written[s]->GetMeasurements().GetAt(0)->GetMeasured()),
                   vekString(kStateTypes[s]) + ": the raw points should read back as written");
        }
    }

    void TestEmptyReport()
    {
        vekComparatorData data;
        vekTmpUTestDir reports(this, "Reports");
        vekDataReporter::SetReportFolder(reports.GetPath());
        vekCMPStateDataReporter reporter("cdf");
        AssertText(10, reporter.WriteAll(data).GetHint(), "", "Expected no error");
        vekXMLElement& root = *reporter.GetDocument().GetRootElement();
        int index = 0;
        for (vekXMLChildElementIT states(root); states.Next(); ++index)
        {
            vekString type;
            states.GetElement().GetAttribute("type", type);
            AssertText(11, type, index < 5 ? kStateTypes[index] : "", "Wrong state, or state out of order");
            vekXMLElement measurements;
            states.GetElement().GetFirstChild(measurements);
            Assert(12, measurements.GetChildCount() == 0, "An empty state should hold no measurement");
        }
        Assert(13, index == 5, "Expected five states");
    }

    void TestMissingFolder()
    {
        vekComparatorData data;
        vekDataReporter::SetReportFolder("PathToNowhere");
        vekCMPStateDataReporter reporter("cdf");
        const vekError result = reporter.WriteAll(data);
        Assert(20, result.GetCode() == vekCMPStateDataReporter::ERROR_STATE_FILE, "Expected File save error 2017");
        Assert(21, !result.GetHint().IsBlank(), "The error should say why");
    }

    // Master item touch (10, 0, 2): error 1; calibration (10, 0, 0): error -1; component
    // (10, 0, 0) with raw point (10, 0, 2).
    void TestTakenBack(bool raw, const char* type, double z, const char* error)
    {
        vekComparatorData data;
        AddSmall(data.GetMasterData(), 2, 2);
        AddSmall(data.GetCalibrateData(), 0, 0);
        AddSmall(data.GetComponentData(), 0, 2);
        vekCMPStateDataReporter reporter("cdf");
        Assert(30, raw ? reporter.WriteRawComponent(data) : reporter.WriteUncalibratedComponent(data),
               "Expected Success");
        vekXMLElement& root = *reporter.GetDocument().GetRootElement();
        Assert(31, root.GetChildCount() == 1, vekString(type) + ": expected one state");
        vekXMLElement state;
        root.GetFirstChild(state);
        vekString text;
        state.GetAttribute("type", text);
        AssertText(32, text, type, "Wrong state type");
        vekXMLElement measurement;
        state.GetFirstChild(measurement);
        measurement.GetFirstChild(measurement);
        vekXMLElement statistics;
        vekXMLElement comparison;
        vekXMLElement point;
        measurement.GetFirstChild(statistics);
        statistics.GetNextSibling(comparison);
        comparison.GetFirstChild(point);
        AssertText(33, statistics.GetChildText("Mean"), error, vekString(type) + ": wrong mean");
        AssertText(34, statistics.GetChildText("Range"), "0.00000000", vekString(type) + ": wrong range");
        AssertText(35, statistics.GetChildText("NumPoints"), "1", vekString(type) + ": wrong point count");
        vekXMLElement nominal;
        vekXMLElement measured;
        point.GetFirstChild(nominal);
        nominal.GetNextSibling(measured);
        vekXMLElement coordinate;
        nominal.GetFirstChild(coordinate);
        Assert(36, coordinate.GetCoordinate() == vekCoordinate(10, 0, 0), vekString(type) + ": Wrong nominal");
        AssertText(37, measured.GetName(), "Measured", vekString(type) + ": the point should be matched");
        measured.GetFirstChild(coordinate);
        Assert(38, coordinate.GetCoordinate() == vekCoordinate(10, 0, z), vekString(type) + ": Wrong Coordinate");
        AssertText(39, point.GetChildText("Error"), error, vekString(type) + ": Wrong error");
    }

    // Writes the data and reads the file back into read; the file's text, empty on failure.
    std::string WriteAndRead(const vekComparatorData& data, vekComparatorData& read)
    {
        vekCMPStateDataReporter reporter("cdf");
        if (!reporter.WriteAll(data).IsOk())
            return "";
        vekCMPStateDataLoader loader;
        if (!loader.Load(reporter.GetOutputFileName().GetString(), read).IsOk())
            return "";
        return TextOf(reporter.GetOutputFileName());
    }

    // Master and component measurements of one point with the nominal vector of the row:
    // written, read, written again and read again, the second and third files are the same
    // text and the data read from them the same values.
    void TestWrittenReadsBack(const VectorRow& row)
    {
        vekComparatorData data;
        const vekVPoint nominal(vekCoordinate(10, 20, 0), vekVector(row.i, row.j, row.k));
        vekCMPStateData* sets[] = {&data.GetMasterData(), &data.GetComponentData()};
        for (vekCMPStateData* set : sets)
        {
            vekMeasurement& measurement = *set->GetMeasurements().AddNew();
            const vekMeasuredPoint touch(vekCoordinate(5.125, 20.3, 1.25), vekCoordinate(5.125, 20.3, 2.25), 1.0);
            measurement.GetAtNominal().AddClone(vekCMPMeasData(touch, nominal));
            measurement.GetMeasured().AddCopy(touch);
        }
        vekString what;
        what.Format("Nominal vector (%g, %g, %g)", row.i, row.j, row.k);
        vekTmpUTestDir reports(this, "RoundTrip");
        vekDataReporter::SetReportFolder(reports.GetPath());
        vekComparatorData once;
        vekComparatorData twice;
        vekComparatorData thrice;
        const std::string first = WriteAndRead(data, once);
        // Each write makes a folder named by the second; the reports may share one.
        const std::string second = WriteAndRead(once, twice);
        const std::string third = WriteAndRead(twice, thrice);
        if (!Assert(40, !first.empty() && !second.empty() && !third.empty(), what + ": every write should read back"))
            return;
        AssertText(41, third.c_str(), second.c_str(), what + ": the file read and written again should be the same");
        const bool same =
            twice.GetMasterData().GetMeasurements().IsEqual(thrice.GetMasterData().GetMeasurements()) &&
            twice.GetComponentData().GetMeasurements().IsEqual(thrice.GetComponentData().GetMeasurements());
        Assert(42, same, what + ": the file read and written again should read to the same values");
    }
};

VEK_REGISTER_UTEST(vekCMPStateDataReporterUTest);
