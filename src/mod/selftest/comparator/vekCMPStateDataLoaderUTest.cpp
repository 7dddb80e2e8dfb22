// Reading comparator state-data files: every point of the master, calibration and
// component states lands in its own set with touch point, surface normal, nominal and tip
// radius intact (the point number restarting in each measurement); a point marked
// "NoMatch" reads back as an unmatched item; raw points are kept; other states are skipped;
// a document without measurements leaves the sets empty; a document the schema refuses and
// a missing file give 2016 with the XML layer's message, ending with its line end. A
// measured point far out reads and is written back the same, written twice alike, or is
// refused with 2016 when it cannot keep its normal there.

#include "vekCMPMeasData.h"
#include "vekCMPStateDataLoader.h"
#include "vekCMPStateDataReporter.h"
#include "vekDataReporter.h"
#include "vekComparatorData.h"
#include "vekMeasurement.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// One state of the generated document: its type attribute and the tip radius given to all its
// measured points. Each state has a different radius, so a point that lands in the wrong set shows
// up in check 12.
struct StateRow
{
    const char* type;
    double tipRadius;
};

// Master, calibration and component radii, and a state the reader skips.
const StateRow kStates[] = {{"Master", 1.0}, {"Calibrate", 2.0}, {"Component", 3.0}, {"Component_Raw", 4.0}};
// With two measurements the point numbers 1 to 5 occur twice in each state, so a reader that took
// the number as unique within a state would lose points.
constexpr int MEASUREMENTS = 2;
constexpr int POINTS = 5; // the last point of each measurement is unmatched

// X and Z stay 0, so Y alone tells which point was read.
std::string Coordinate(int y)
{
    return "<Coordinate><X>0</X><Y>" + std::to_string(y) + "</Y><Z>0</Z></Coordinate>";
}

std::string Measured(int y, double tipRadius)
{
    // std::to_string writes six decimals, so 2.0 becomes 2.000000. Whole radii survive this
    // exactly, which lets check 12 compare with ==.
    return "<Measured>" + Coordinate(y) + "<Vector><I>0</I><J>0</J><K>1</K></Vector><ER>" +
           std::to_string(tipRadius) + "</ER></Measured>";
}

std::string StatePart(const StateRow& state)
{
    std::string text = std::string("<State type=\"") + state.type + "\"><Measurements>\n";
    for (int m = 0; m < MEASUREMENTS; ++m)
    {
        text += "<Measurement><Statistics><Range>0</Range><Mean>0</Mean><StdDev>0</StdDev><NumPoints>0</NumPoints>"
                "<InvalidCount>0</InvalidCount><OutTolCount>0</OutTolCount></Statistics>\n<Comparison>\n";
        for (int k = 0; k < POINTS; ++k)
        {
            // The number counts from 1 but the Y coordinate from 0: point 1 lies at Y 0 and point
            // 5 at Y 4.
            text += "<Point num=\"" + std::to_string(k + 1) + "\"><Nominal>" + Coordinate(k) +
                    "<Vector><I>0</I><J>0</J><K>1</K></Vector></Nominal>";
            // The condition takes in the whole sum before the colon. For k = 3 it writes a
            // measured point with error 0; for k = 4, the last, it writes the NoMatch marker with
            // dashes in place of the error.
            text += k + 1 < POINTS ? Measured(k, state.tipRadius) + "<Error>0</Error>" : "<NoMatch/><Error>--</Error>";
            text += "</Point>\n";
        }
        // Y 7 lies outside the 0 to 4 of the compared points, so a raw point cannot be mistaken
        // for one of them.
        text += "</Comparison>\n<Raw>" + Measured(7, state.tipRadius) + "</Raw></Measurement>\n";
    }
    return text + "</Measurements></State>\n";
}

std::string FullDocument()
{
    std::string text = "<?xml version=\"1.0\"?>\n<MeasuredData>\n";
    for (const StateRow& state : kStates)
        text += StatePart(state);
    return text + "</MeasuredData>\n";
}

// Each state keeps an empty Measurements element, because the schema demands that child; kInvalid
// shows the refusal when it is left out.
const char* const kNoData = "<?xml version=\"1.0\"?>\n<MeasuredData>\n"
                            "<State type=\"Master\"><Measurements/></State>\n"
                            "<State type=\"Calibrate\"><Measurements/></State>\n"
                            "<State type=\"Component\"><Measurements/></State>\n"
                            "</MeasuredData>\n";

// Line 7 opens a "State" without its "Measurements".
const char* const kInvalid = "<?xml version=\"1.0\"?>\n"
                             "<MeasuredData>\n"
                             "<State type=\"Master\">\n"
                             "<Measurements>\n"
                             "</Measurements>\n"
                             "</State>\n"
                             "<State type=\"Calibrate\">\n"
                             "</State>\n"
                             "</MeasuredData>\n";
} // namespace

// Writes small documents to scratch files, loads them and compares what arrives in the data. Each
// test starts with its own file name, data and loader, so none depends on another having run.
// Every test has its own range of check numbers: 1 to 13 for the full file, then from 20, 30, 40
// and 50 for no data, invalid, missing and far out.
class vekCMPStateDataLoaderUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestFullFile();
        TestNoData();
        TestInvalid();
        TestMissing();
        TestFarOut();
        return HasPassed();
    }

private:
    void TestFullFile()
    {
        vekTmpUTestFile file(this, "NoError.cdf");
        Assert(1, file.WriteText(FullDocument().c_str()), "The state-data file could not be written");
        vekComparatorData data;
        vekCMPStateDataLoader loader;
        const vekError result = loader.Load(file, data);
        // The hint is compared before the plain success check, so a failed load reports the
        // loader's own message.
        AssertText(2, result.GetHint(), "", "Expected No Error");
        Assert(3, result.IsOk(), "Expected No Error");

        // The order must match the first three rows of kStates, since s indexes both for the name
        // and the radius. The fourth row has no set here; its points would show as extra
        // measurements if the reader let them into one of these.
        const vekCMPStateData* sets[] = {&data.GetMasterData(), &data.GetCalibrateData(), &data.GetComponentData()};
        for (int s = 0; s < 3; ++s)
        {
            const vekMeasurementCO& measurements = sets[s]->GetMeasurements();
            vekString message;
            message.Format("%s: expected %d measurements, read %d", kStates[s].type, MEASUREMENTS,
                           measurements.GetCount());
            // A wrong count is reported once and the set is skipped, because the loop below relies
            // on every index up to MEASUREMENTS being there.
            if (!Assert(4, measurements.GetCount() == MEASUREMENTS, message))
                continue;
            for (int m = 0; m < MEASUREMENTS; ++m)
                CheckMeasurement(*measurements.GetAt(m), kStates[s], m);
        }
    }

    void CheckMeasurement(const vekMeasurement& measurement, const StateRow& state, int number)
    {
        const vekMeasuredDataCO& items = measurement.GetAtNominal();
        vekString where;
        where.Format("%s measurement %d", state.type, number);
        if (!Assert(5, items.GetCount() == POINTS, where + ": wrong number of points"))
            return;
        for (int k = 0; k < POINTS; ++k)
        {
            const vekCMPMeasData* item = dynamic_cast<const vekCMPMeasData*>(items.GetAt(k));
            vekString point;
            point.Format("%s point %d", where.GetString(), k);
            if (!Assert(6, item != nullptr, point + ": not a comparator item"))
                continue;
            const vekMeasuredPoint& measured = item->GetMeasuredPoint();
            // The same condition as in StatePart, so points 0 to 3 are expected matched and point
            // 4 unmatched.
            const bool matched = k + 1 < POINTS;
            Assert(7, item->IsMatched() == matched && item->IsValid() == matched,
                   point + (matched ? ": should be matched and valid" : ": \"NoMatch\" should read as unmatched"));
            // The nominal is checked before unmatched points are left out, because a NoMatch point
            // must still bring its nominal along. Only the measured values are missing there.
            Assert(8, item->GetNominal().GetPoint() == vekCoordinate(0, k, 0), point + ": Expected nominal (0, k, 0)");
            Assert(9, item->GetNominal().GetVector() == vekVector(0, 0, 1), point + ": Expected nominal vector (0,0,1)");
            if (!matched)
                continue;
            Assert(10, measured.GetTouchPointConst() == vekCoordinate(0, k, 0), point + ": Expected touch (0, k, 0)");
            Assert(11, measured.GetSurfaceNormal() == vekVector(0, 0, 1), point + ": Expected normal (0,0,1)");
            Assert(12, measured.GetTipRadius() == state.tipRadius, point + ": Wrong Tip Radius");
        }
        Assert(13, measurement.GetMeasured().GetCount() == 1 &&
                       measurement.GetMeasured().GetPointAt(0)->GetTouchPointConst() == vekCoordinate(0, 7, 0),
               where + ": the raw point (0, 7, 0) should be read");
    }

    void TestNoData()
    {
        vekTmpUTestFile file(this, "NoData.cdf");
        file.WriteText(kNoData);
        vekComparatorData data;
        vekCMPStateDataLoader loader;
        Assert(20, loader.Load(file, data).IsOk(), "Expected No Error");
        Assert(21, data.GetMasterData().GetMeasurements().GetCount() == 0, "Expected 0 master measurements");
        Assert(22, data.GetCalibrateData().GetMeasurements().GetCount() == 0, "Expected 0 calibrate measurements");
        Assert(23, data.GetComponentData().GetMeasurements().GetCount() == 0, "Expected 0 component measurements");
    }

    void TestInvalid()
    {
        vekTmpUTestFile file(this, "Invalid.cdf");
        file.WriteText(kInvalid);
        vekComparatorData data;
        vekCMPStateDataLoader loader;
        const vekError result = loader.Load(file, data);
        Assert(30, result.GetCode() == vekCMPStateDataLoader::ERROR_STATE_FILE, "An invalid file should give 2016");
        const std::string expected = std::string(file.GetString()) +
                                     ":7: element State: Schemas validity error : Element 'State': Missing child "
                                     "element(s). Expected is ( Measurements ).\r\n";
        const std::string hint = result.GetHint().GetString();
        // Only the end of the hint is compared, so other text may stand in front. A hint shorter
        // than expected is taken whole, since the unsigned subtraction would wrap around to a huge
        // start position.
        const std::string ending = hint.size() >= expected.size() ? hint.substr(hint.size() - expected.size()) : hint;
        AssertText(31, ending.c_str(), expected.c_str(), "Unexpected Error Hint");
    }

    // A master state of one point at the coordinate along the normal.
    static std::string FarOutDocument(double at, const char* normal)
    {
        // The six fixed decimals write 1e9 as 1000000000.000000, without an exponent. The same
        // text serves all three axes of both the nominal and the measured point.
        const std::string c = std::to_string(at);
        const std::string point = "<Coordinate><X>" + c + "</X><Y>" + c + "</Y><Z>" + c + "</Z></Coordinate>";
        return "<?xml version=\"1.0\"?>\n<MeasuredData><State type=\"Master\"><Measurements><Measurement>"
               "<Statistics><Range>0</Range><Mean>0</Mean><StdDev>0</StdDev><NumPoints>1</NumPoints>"
               "<InvalidCount>0</InvalidCount><OutTolCount>0</OutTolCount></Statistics><Comparison><Point num=\"1\">"
               "<Nominal>" + point + "<Vector><I>0</I><J>0</J><K>1</K></Vector></Nominal><Measured>" + point +
               "<Vector>" + normal + "</Vector><ER>1</ER></Measured><Error>0</Error></Point></Comparison><Raw/>"
               "</Measurement></Measurements></State></MeasuredData>\n";
    }

    // The data written as a state file of the scratch folder, its text; empty when not written.
    std::string WriteState(const vekComparatorData& data)
    {
        const vekString folder = GetScratchFilePath("FarOutReports");
        std::error_code ignored;
        std::filesystem::create_directories(folder.GetString(), ignored);
        // The report folder is set by a static call and so reaches beyond this reporter. It is set
        // before the reporter is built and cleared right after the write, on success and failure
        // alike, so that later tests do not inherit it.
        vekDataReporter::SetReportFolder(folder);
        vekCMPStateDataReporter reporter("cdf");
        const bool written = reporter.WriteAll(data).IsOk();
        vekDataReporter::SetReportFolder("");
        // Binary mode keeps the line ends as written, so the two texts are compared byte for byte.
        std::ifstream in(reporter.GetOutputFileName().GetString(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return written ? text.str() : std::string();
    }

    void TestFarOut()
    {
        struct FarOutCase
        {
            double at;
            const char* normal;
            bool kept;
        };
        // Neighbouring doubles lie about 1.2e-7 apart at 1e9 but only about 1.5e-11 apart at 1e5.
        // Slanted normals are therefore expected to be refused at the far distance and kept at the
        // near one, while the normal along Z is kept even at 1e9. Each normal has length 1, the
        // last one rounded to eight places.
        const FarOutCase cases[] = {
            {1e9, "<I>0</I><J>0</J><K>1</K>", true},
            {1e9, "<I>0.6</I><J>0.8</J><K>0</K>", false},
            {1e9, "<I>0.48</I><J>-0.6</J><K>0.64</K>", false},
            {1e5, "<I>0.6</I><J>0.8</J><K>0</K>", true},
            {-1e5, "<I>0.57735027</I><J>-0.57735027</J><K>0.57735027</K>", true},
        };
        for (const FarOutCase& c : cases)
        {
            vekString where;
            where.Format("A point at %g along %s", c.at, c.normal);
            vekTmpUTestFile file(this, "FarOut.cdf");
            file.WriteText(FarOutDocument(c.at, c.normal).c_str());
            vekComparatorData data;
            const vekError result = vekCMPStateDataLoader().Load(file, data);
            if (!c.kept)
            {
                // Both the code and the reason are required, since a schema error or a missing
                // file gives the same 2016. A refused point leaves nothing to write, so the round
                // trip is skipped.
                Assert(50, result.GetCode() == vekCMPStateDataLoader::ERROR_STATE_FILE &&
                               result.GetHint().ContainsSubString("too far out to keep its surface normal"),
                       where + ": should be refused as too far out for its normal, is answered: " + result.GetHint());
                continue;
            }
            if (!AssertText(51, result.GetHint(), "", where + ": should read"))
                continue;
            // The round trip goes from the loaded data to the first text, from that text to fresh
            // data, and from there to the second text. A value that changed in writing or reading
            // would make the texts differ.
            const std::string first = WriteState(data);
            vekTmpUTestFile written(this, "FarOutWritten.cdf");
            written.WriteText(first.c_str());
            vekComparatorData again;
            AssertText(52, vekCMPStateDataLoader().Load(written, again).GetHint(), "", where + ": written, should read again");
            const std::string second = WriteState(again);
            // WriteState returns an empty text when writing fails, and two failures would compare
            // equal, so the first text must also have content.
            Assert(53, !first.empty() && first == second, where + ": written, read and written again should give the same text");
        }
    }

    void TestMissing()
    {
        // The file is named but never written, so the loader gets a path at which nothing exists.
        vekTmpUTestFile file(this, "Missing.cdf");
        vekComparatorData data;
        vekCMPStateDataLoader loader;
        const vekError result = loader.Load(file, data);
        Assert(40, result.GetCode() == vekCMPStateDataLoader::ERROR_STATE_FILE, "A missing file should give 2016");
        Assert(41, result.GetHint().ContainsSubString("Failed to locate file"),
               "The hint should say that the file is missing: " + result.GetHint());
    }
};

VEK_REGISTER_UTEST(vekCMPStateDataLoaderUTest);
