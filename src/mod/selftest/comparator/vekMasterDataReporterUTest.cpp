// Writing master-data files, without and with a master location: a written master exists,
// has the suffix "mst" and reads back equal; the file holds the location (order, angles,
// translation) only when the master has one, then the measurements with each point's
// nominal and measured point; measurements without items are written and read back; the
// same master written again after Clear holds only its new content.

#include "vekCMPMasterData.h"
#include "vekCMPUTestData.h"
#include "vekDataPath.h"
#include "vekXMLErrorRep.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekMasterDataLoader.h"
#include "vekMasterDataReporter.h"
#include "vekMatrix.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasurement.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestFifoRace.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXMLTextWriter.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// While it lives, files of this process cannot grow past the size given (a write past it fails
// with EFBIG, as a full disk fails one with ENOSPC, and raises no signal).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_set; }

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};
} // namespace

class vekMasterDataReporterUTest : public vekUTest
{
public:
    bool Run() override
    {
        RunCase(nullptr, "NoCsy");
        const vekCoordinateSystem system = vekCMPUTestData::MasterLocation();
        RunCase(&system, "Csy");
        TaggedRoundTrip();
        PointText();
        RoundTrips();
        Refusals();
        RefusedWrite();
        PlantedNames();
        SwappedFifo();
        return HasPassed();
    }

private:
    vekCMPMasterData m_master;

    static void AddItem(vekMeasurement& measurement, const vekVPoint& nominal, const vekMeasuredPoint& point)
    {
        measurement.GetNominals().Add(nominal);
        vekMeasSurfPt800 item;
        item.SetMeasuredPoint(point);
        item.SetNominal(nominal);
        measurement.GetAtNominal().AddClone(item);
    }

    void RunCase(const vekCoordinateSystem* system, const char* name)
    {
        TenPoints(system, name);
        Structure(system, name);
        PointsWithoutItems(system, name);
        Published(name);
    }

    // Without a stylesheet, or with one that does not exist, Publish saves the document.
    void Published(const char* name)
    {
        const char* const stylesheets[] = {"", "NoSuchStylesheet.xsl"};
        for (const char* stylesheet : stylesheets)
        {
            vekTmpUTestFile file(this, (vekString(name) + "Published.mst").GetString());
            vekMasterDataReporter reporter;
            reporter.SetStylesheet(stylesheet);
            reporter.SetOutputFile(file);
            const vekString where = vekString(name) + " published with stylesheet \"" + stylesheet + "\"";
            Assert(50, reporter.Publish(), where + ": Publish should save the document");
            vekXMLDoc document;
            Assert(51, document.Load(file) && document.GetRootElement()->GetName().CompareWithCase("Master"),
                   where + ": the saved document should have the root Master");
        }
    }

    // Writes the master to the file and reads it back into loaded.
    void WriteAndRead(const vekCoordinateSystem* system, const vekTmpUTestFile& file, vekCMPMasterData& loaded,
                      const vekString& where)
    {
        if (system != nullptr)
            m_master.SetLocation(*system);
        vekMasterDataReporter reporter;
        reporter.SetOutputFile(file);
        Assert(1, reporter.ReportMaster(m_master), where + ": Failed to save master data: " + reporter.GetLastXMLError());
        AssertText(2, reporter.GetSuffix(), "mst", where + ": Expected mst file type");
        vekMasterDataLoader loader;
        AssertText(3, loader.Load(file, loaded).GetHint(), "", where + ": Could not load master file");
        Assert(4, loaded.HasLocation() == (system != nullptr), where + ": Location error");
        if (system != nullptr && loaded.HasLocation())
            Assert(5, *loaded.GetLocation() == *system, where + ": Csy saved incorrectly");
    }

    void TenPoints(const vekCoordinateSystem* system, const char* name)
    {
        const vekString where = vekString(name) + " ten points";
        vekTmpUTestFile file(this, (vekString(name) + "SavedMaster.mst").GetString());
        vekMeasurement& measurement = *m_master.GetMeasurements().AddNew();
        for (int i = 0; i < 10; ++i)
        {
            vekMeasuredPoint point;
            point.SetTouchPoint(vekCoordinate(10, 20, 30));
            point.SetSurfaceNormal(vekVector(0, 0, 1));
            point.SetTipRadius(2.0);
            AddItem(measurement, vekVPoint(vekCoordinate(i, i + 1, i + 2), vekVector(0, 0, 1)), point);
        }
        vekCMPMasterData loaded;
        WriteAndRead(system, file, loaded, where);
        Assert(10, FileExists(file), where + ": Master doesnt exist");
        Assert(11, loaded.GetMeasurements().IsEqual(m_master.GetMeasurements()),
               where + ": Expected DataCO's to be identical");
        m_master.Clear();
    }

    // Follows the path of child names from the element; false when one is missing.
    static bool Enter(vekXMLElement& element, std::initializer_list<const char*> path)
    {
        for (const char* child : path)
        {
            vekXMLElement next;
            if (element.FindChild(child, next) != 0)
                return false;
            element = next;
        }
        return true;
    }

    void Structure(const vekCoordinateSystem* system, const char* name)
    {
        const vekString where = vekString(name) + " structure";
        vekTmpUTestFile file(this, (vekString(name) + "SavedMaster2.mst").GetString());
        vekMeasurement& measurement = *m_master.GetMeasurements().AddNew();
        AddItem(measurement, vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)),
                vekMeasuredPoint(vekCoordinate(1, 2, 6), vekVector(0, 0, 1), 1.0, 0.0));
        vekCMPMasterData loaded;
        WriteAndRead(system, file, loaded, where);

        vekXMLDoc document;
        if (!Assert(20, document.Load(file), where + ": the written file should parse"))
            return;
        vekXMLElement root = *document.GetRootElement();
        AssertText(21, root.GetName(), "Master", where + ": Expected to find Master element");
        vekXMLElement csy = root;
        const bool hasCsy = Enter(csy, {"CoordinateSystem"});
        Assert(22, hasCsy == (system != nullptr), where + ": the location should be written exactly when there is one");
        if (hasCsy && system != nullptr)
        {
            AssertText(23, csy.GetChildText("Order"), "ZXZr", where + ": Expected ZXZr");
            vekXMLElement rotation = csy;
            Enter(rotation, {"Rotation"});
            AssertText(24, rotation.GetChildText("Alpha"), "40", where + ": Expected Alpha 40");
            AssertText(25, rotation.GetChildText("Beta"), "50", where + ": Expected Beta 50");
            AssertText(26, rotation.GetChildText("Gamma"), "60", where + ": Expected Gamma 60");
            vekXMLElement translation = csy;
            Assert(27, Enter(translation, {"Translation"}) && translation.GetCoordinate() == system->GetOrigin(),
                   where + ": Wrong Translation coordinate");
            vekXMLElement matrix = csy;
            Enter(matrix, {"Matrix"});
            AssertText(40, matrix.GetChildText("Name"), "TransformMatrix", where + ": Wrong matrix name");
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                {
                    vekString item;
                    item.Format("Item%d%d", row, column);
                    AssertText(41, matrix.GetChildText(item),
                               vekXMLTextWriter::NumberText(system->GetMatrix().Get(row, column), 7).c_str(),
                               where + ": Wrong matrix " + item);
                }
        }
        vekXMLElement point = root;
        if (!Assert(28, Enter(point, {"Measurements", "Measurement", "MeasuredData", "Point"}),
                    where + ": Expected Measurements, Measurement, MeasuredData and Point"))
            return;
        vekXMLElement nominal = point;
        vekXMLElement nominalVector = point;
        Assert(29, Enter(nominal, {"VectorPoint", "Coordinate"}) && nominal.GetCoordinate() == vekCoordinate(1, 2, 3),
               where + ": Wrong nominal coordinate");
        Assert(30, Enter(nominalVector, {"VectorPoint", "Vector"}) && nominalVector.GetVector() == vekVector(0, 0, 1),
               where + ": Wrong nominal vector");
        vekXMLElement touch = point;
        vekXMLElement normal = point;
        Assert(31, Enter(touch, {"Measured", "Coordinate"}) && touch.GetCoordinate() == vekCoordinate(1, 2, 6),
               where + ": Wrong touch point");
        Assert(32, Enter(normal, {"Measured", "Vector"}) && normal.GetVector() == vekVector(0, 0, 1),
               where + ": Wrong surface normal");
        vekXMLElement measured = point;
        Enter(measured, {"Measured"});
        AssertText(33, measured.GetChildText("ER"), "1", where + ": Incorrect TipRadius");
        m_master.Clear();
    }

    void PointsWithoutItems(const vekCoordinateSystem* system, const char* name)
    {
        const vekString where = vekString(name) + " points without items";
        vekTmpUTestFile file(this, (vekString(name) + "SavedMaster4.mst").GetString());
        int l = 0;
        for (int m = 0; m < 10; ++m)
        {
            vekMeasurement& measurement = *m_master.GetMeasurements().AddNew();
            vekMeasuredPoint point;
            for (int k = 0; k < 100; ++k, ++l)
            {
                measurement.GetNominals().Add(vekVPoint(vekCoordinate(l, l + 1, l + 2), vekVector(0, 0, 1)));
                point.SetTouchPoint(vekCoordinate(l, l + 1, l + 10));
                point.SetSurfaceNormal(vekVector(0, 0, 1));
                point.SetTipRadius(2.0);
                measurement.GetMeasured().AddCopy(point);
            }
        }
        vekCMPMasterData loaded;
        WriteAndRead(system, file, loaded, where);
        bool empty = loaded.GetMeasurements().GetCount() == 10;
        for (int m = 0; m < loaded.GetMeasurements().GetCount(); ++m)
            empty = empty && loaded.GetMeasurements().GetAt(m)->GetAtNominal().GetCount() == 0;
        Assert(42, empty, where + ": ten measurements without items should read back");
        m_master.Clear();
    }

    static vekString ReadText(const char* path)
    {
        vekFile file(path, 'r');
        vekString text;
        if (file.IsOpen())
            file.ReadAll(text);
        return text;
    }

    // A master as a master run leaves it: measurements tagged by their commands (their data
    // not named), a location named by the client, and values that computed to a negative
    // zero. Written, read, written again: both files are equal, the tags and the location's
    // name are read back, and no value is written as a negative zero.
    void TaggedRoundTrip()
    {
        const char* const tags[] = {"00006", "00007"};
        vekCMPMasterData master;
        vekCoordinateSystem location;
        location.SetName("Calibrate");
        master.SetLocation(location);
        for (const char* tag : tags)
        {
            vekMeasurement& measurement = *master.GetMeasurements().AddNew();
            measurement.GetTag().SetTag(tag);
            AddItem(measurement, vekVPoint(vekCoordinate(-0.0, -1e-12, 0), vekVector(0, 0, 1)),
                    vekMeasuredPoint(vekCoordinate(-1e-12, 2, 1), vekVector(-0.0, 0, 1), 1.0, 0.0));
        }
        vekTmpUTestFile first(this, "TaggedMaster1.mst");
        vekTmpUTestFile second(this, "TaggedMaster2.mst");
        vekMasterDataReporter writer;
        writer.SetOutputFile(first);
        Assert(60, writer.ReportMaster(master), "the tagged master should be written: " + writer.GetLastXMLError());
        vekCMPMasterData loaded;
        AssertText(61, vekMasterDataLoader().Load(first, loaded).GetHint(), "", "the tagged master should read back");
        vekMasterDataReporter again;
        again.SetOutputFile(second);
        Assert(62, again.ReportMaster(loaded), "the master read back should be written again: " + again.GetLastXMLError());
        const vekString text = ReadText(first);
        AssertText(63, ReadText(second), text, "the master written again should be the same file");
        for (int i = 0; i < 2; ++i)
        {
            const vekMeasurement* measurement = loaded.GetMeasurements().GetAt(i);
            AssertText(64, measurement != nullptr ? measurement->GetTag().GetTag() : vekString("no measurement"), tags[i],
                       "a measurement's tag should be written and read back");
        }
        AssertText(65, loaded.HasLocation() ? loaded.GetLocation()->GetName() : vekString("no location"), "Calibrate",
                   "the location's name should be written and read back");
        Assert(66, text.Find("-0.0") < 0, "no value should be written as a negative zero:\n" + text);

        // A master that cannot be saved says why once, without a leading blank.
        vekMasterDataReporter failing;
        failing.SetOutputFile("/no-such-folder-of-masters/Part.mst");
        Assert(67, !failing.ReportMaster(master), "a master in a folder that does not exist is not saved");
        const vekString error = failing.GetLastXMLError();
        vekString start = error;
        start.Truncate(16);
        Assert(68, !error.IsEmpty() && error.GetAt(0) != ' ' && error.Find(start.GetString(), 1) < 0,
               "the save error should be told once, without a leading blank: \"" + error + "\"");
    }

    // The text of a master: one point a line, no indentation, numbers without the zeros
    // that end them, and markup in a tag written as references.
    void PointText()
    {
        vekCMPMasterData master;
        vekMeasurement& measurement = *master.GetMeasurements().AddNew();
        measurement.GetTag().SetTag("A&<\"");
        AddItem(measurement, vekVPoint(vekCoordinate(12.5, -0.0, 100), vekVector(0, 0, 1)),
                vekMeasuredPoint(vekCoordinate(12.50001, -1e-12, 99.987654321), vekVector(0, 0, 1), 1.5, 0.0));
        vekTmpUTestFile file(this, "PointText.mst");
        vekMasterDataReporter writer;
        writer.SetOutputFile(file);
        Assert(70, writer.ReportMaster(master), "the one-point master should be written: " + writer.GetLastXMLError());
        AssertText(71, ReadText(file),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Master>\n<Measurements>\n"
                   "<Measurement tag=\"A&amp;&lt;&quot;\"><MeasuredData>\n"
                   "<Point><VectorPoint num=\"1\"><Coordinate><X>12.5</X><Y>0</Y><Z>100</Z></Coordinate>"
                   "<Vector><I>0</I><J>0</J><K>1</K></Vector></VectorPoint><Measured><Coordinate><X>12.50001</X>"
                   "<Y>0</Y><Z>99.98765432</Z></Coordinate><Vector><I>0</I><J>0</J><K>1</K></Vector><ER>1.5</ER>"
                   "</Measured></Point>\n</MeasuredData></Measurement>\n</Measurements>\n</Master>\n",
                   "the master's text");
    }

    // A master of the case: `measurements` measurements of `points` points whose values come
    // from the value list in turn; every seventh item unmatched.
    struct RoundTripCase
    {
        const char* name;
        int measurements;
        int points;
        std::initializer_list<double> values;
        const char* tag;          // the tags, each followed by its number
        const char* locationName; // null: no location
    };

    static void MakeMaster(const RoundTripCase& round, vekCMPMasterData& master)
    {
        const std::vector<double> values(round.values);
        size_t next = 0;
        auto value = [&] { return values[next++ % values.size()]; };
        for (int m = 0; m < round.measurements; ++m)
        {
            vekMeasurement& measurement = *master.GetMeasurements().AddNew();
            measurement.GetTag().SetTag((vekString(round.tag) + vekString(m)).GetString());
            for (int k = 0; k < round.points; ++k)
            {
                const vekVPoint nominal(vekCoordinate(value(), value(), value()), vekVector(value(), value(), value()));
                vekMeasuredPoint measured(vekCoordinate(value(), value(), value()), vekVector(0, 0, 1), std::fabs(value()), 0.0);
                AddItem(measurement, nominal, measured);
                if (k % 7 == 6)
                    measurement.GetAtNominal().GetAt(k)->SetValid(false);
            }
        }
        if (round.locationName != nullptr)
        {
            vekCoordinateSystem location = vekCMPUTestData::MasterLocation();
            location.SetName(round.locationName);
            master.SetLocation(location);
        }
    }

    // Every value of the measurements as a text of 17 significant digits, in order; with
    // `asWritten` each value as the file holds it (rounded to eight decimals).
    static std::string ValuesOf(const vekCMPMasterData& master, bool asWritten)
    {
        std::string text;
        auto add = [&text, asWritten](double value) {
            if (asWritten)
                value = std::strtod(vekXMLTextWriter::NumberText(value, vekXMLDataReporter::DECIMALS).c_str(), nullptr);
            char number[40];
            std::snprintf(number, sizeof number, "%.17g ", value);
            text += number;
        };
        const vekMeasurementCO& all = master.GetMeasurements();
        for (int m = 0; m < all.GetCount(); ++m)
        {
            text += all.GetAt(m)->GetTag().GetTag().GetString();
            text += ":";
            const vekMeasuredDataCO& data = all.GetAt(m)->GetAtNominal();
            for (int k = 0; k < data.GetCount(); ++k)
            {
                const vekMeasSinglePt& item = *data.GetAt(k)->AsSinglePoint();
                const vekVPoint& nominal = item.GetNominal();
                for (int i = 0; i < 3; ++i)
                    add(nominal.GetPoint().GetComponent(i));
                for (int i = 0; i < 3; ++i)
                    add(nominal.GetVector().GetComponent(i));
                if (!item.IsValid())
                {
                    text += "unmatched ";
                    continue;
                }
                for (int i = 0; i < 3; ++i)
                    add(item.GetMeasuredPoint().GetTouchPointConst().GetComponent(i));
                add(item.GetMeasuredPoint().GetTipRadius());
            }
            text += "\n";
        }
        return text;
    }

    // Written, read back, written again: the two files are the same and valid against the
    // schema, and the values read are the values the first file holds (each value rounded to
    // eight decimals as written: the master made from the file's values reads back the same).
    void RoundTrips()
    {
        const double many = 123456789.123456789;
        const RoundTripCase cases[] = {
            {"large master", 20, 1000, {0.1, 0.2, 0.30000000000000004, -12.34567, 0.0, 1.0, 250.00001, -1e-12, 7.5}, "",
             "Part"},
            {"edge values", 2, 30,
             {-0.0, -1e-12, many, -many, 1e-9, 5e-9, -5e-9, 0.999999995, 1e15, -3.000000004, 1.0 / 3.0}, "7",
             nullptr},
            {"names with markup", 3, 4, {1.5, -2.25, 0.0}, "<&>\"' \t\r\n\xc3\xa9&#38;", "a&b<c>\"d' \te\nf\r&amp;"},
        };
        for (const RoundTripCase& round : cases)
        {
            const vekString where = vekString(round.name) + ": ";
            vekCMPMasterData master;
            MakeMaster(round, master);
            vekTmpUTestFile first(this, "RoundTrip1.mst");
            vekTmpUTestFile second(this, "RoundTrip2.mst");
            vekMasterDataReporter writer;
            writer.SetOutputFile(first);
            if (!Assert(80, writer.ReportMaster(master), where + "should be written: " + writer.GetLastXMLError()))
                continue;
            vekXMLDoc document;
            Assert(81, document.Load(first) && document.Validate(vekDataPath(vekMasterDataReporter::SCHEMA_PATH,
                                                                             vekDATAPATH_INSTALL)),
                   where + "the file should be valid against the schema: " + vekXMLErrorRep::TakeMessages());
            vekCMPMasterData loaded;
            AssertText(82, vekMasterDataLoader().Load(first, loaded).GetHint(), "", where + "should read back");
            vekMasterDataReporter again;
            again.SetOutputFile(second);
            Assert(83, again.ReportMaster(loaded), where + "should be written again: " + again.GetLastXMLError());
            AssertText(84, ReadText(second), ReadText(first), where + "the second file should be the first");
            AssertText(85, ValuesOf(loaded, false).c_str(), ValuesOf(master, true).c_str(),
                       where + "the values read should be those written");
            AssertText(86, loaded.HasLocation() ? loaded.GetLocation()->GetName() : vekString("none"),
                       round.locationName != nullptr ? round.locationName : "none", where + "the location's name");
        }
    }

    // What a master file cannot hold is refused, and the file that was there stays.
    void Refusals()
    {
        struct Refusal
        {
            const char* what;
            double value;
            const char* tag;
        };
        const Refusal refusals[] = {
            {"a value that is not a number", std::numeric_limits<double>::quiet_NaN(), "1"},
            {"an infinite value", std::numeric_limits<double>::infinity(), "1"},
            {"a tag with a control character", 1.0, "a\x01"},
            {"a tag that is not UTF-8", 1.0, "a\xff"},
        };
        for (const Refusal& refusal : refusals)
        {
            vekTmpUTestFile file(this, "Refused.mst");
            file.WriteText("before");
            vekCMPMasterData master;
            vekMeasurement& measurement = *master.GetMeasurements().AddNew();
            measurement.GetTag().SetTag(refusal.tag);
            AddItem(measurement, vekVPoint(vekCoordinate(refusal.value, 0, 0), vekVector(0, 0, 1)),
                    vekMeasuredPoint(vekCoordinate(0, 0, 0), vekVector(0, 0, 1), 1.0, 0.0));
            vekMasterDataReporter writer;
            writer.SetOutputFile(file);
            Assert(90, !writer.ReportMaster(master), vekString(refusal.what) + " should refuse the save");
            Assert(91, !writer.GetLastXMLError().IsEmpty(), vekString(refusal.what) + ": the refusal should say why");
            AssertText(92, ReadText(file), "before", vekString(refusal.what) + ": the file should stay as it was");
        }
    }

    // A save whose writes the system refuses (here past a limit on the size of files, as a
    // full disk refuses them) says the system's reason, and the file stays as it was.
    void RefusedWrite()
    {
        vekTmpUTestFile file(this, "RefusedWrite.mst");
        file.WriteText("before");
        vekCMPMasterData master;
        OnePoint(master);
        vekMasterDataReporter writer;
        writer.SetOutputFile(file);
        bool limitSet = false;
        bool saved = false;
        {
            const FileSizeLimit limit(64);
            limitSet = limit.IsSet();
            saved = writer.ReportMaster(master);
        }
        if (!limitSet)
        {
            AddNote("the limit on the size of files could not be set; the refused write was not tried");
            return;
        }
        Assert(95, !saved, "a master whose writes are refused is not saved");
        const vekString error = writer.GetLastXMLError();
        Assert(96, error.ContainsSubString(std::strerror(EFBIG)),
               vekString("the refusal should give the system's reason \"") + std::strerror(EFBIG) + "\": " + error);
        AssertText(97, ReadText(file), "before", "a master whose writes are refused leaves the file as it was");
    }

    static void OnePoint(vekCMPMasterData& master)
    {
        vekMeasurement& measurement = *master.GetMeasurements().AddNew();
        measurement.GetTag().SetTag("1");
        AddItem(measurement, vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)),
                vekMeasuredPoint(vekCoordinate(1, 2, 3.5), vekVector(0, 0, 1), 1.0, 0.0));
    }

    // Loads the master file: true when the load ended within a generous deadline (a load
    // caught on a FIFO is let go by opening its other end).
    static bool LoadsWithin(const std::string& path, vekError* result = nullptr)
    {
        return vekUTestFifoRace::LoadsWithin(
            [&] {
                vekCMPMasterData loaded;
                vekMasterDataLoader loader;
                const vekError error = loader.Load(path.c_str(), loaded);
                if (result != nullptr)
                    *result = error;
            },
            path);
    }

    // What another user planted under a master's name in the master folder: a link is replaced
    // on save and never followed on load, a planted file is replaced and never written into,
    // a FIFO is refused at once.
    void PlantedNames()
    {
        vekUTestScratchFolder scratch("vekMasterDataReporterUTestPlanted");
        scratch.MakeFolder("masters");
        scratch.MakeFolder("outside");
        scratch.WriteFile("outside/secret.mst", "<Secret/>");
        const vekString link = scratch / "masters/link.mst";
        ::symlink(scratch / "outside/secret.mst", link);
        vekCMPMasterData master;
        OnePoint(master);
        vekMasterDataReporter writer;
        writer.SetOutputFile(link);
        Assert(100, writer.ReportMaster(master), "Saving over a link should succeed: " + writer.GetLastXMLError());
        AssertText(101, scratch.ReadFile("outside/secret.mst"), "<Secret/>", "The file a link points to should stay as it was");
        struct stat st{};
        Assert(102, ::lstat(link, &st) == 0 && S_ISREG(st.st_mode), "Saving over a link should replace the link");

        const vekString planted = scratch / "masters/planted.mst";
        scratch.WriteFile("masters/planted.mst", "<Theirs/>");
        ::chmod(planted, 0666);
        // Another user's where the test may give a file away (as root).
        const bool foreign = ::chown(planted, 65534, 65534) == 0;
        ::link(planted, scratch / "masters/kept");
        writer.SetOutputFile(planted);
        Assert(103, writer.ReportMaster(master), "Saving over a planted file should succeed: " + writer.GetLastXMLError());
        AssertText(104, scratch.ReadFile("masters/kept"), "<Theirs/>", "The planted file should not have been written into");
        Assert(105, ::lstat(planted, &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 022) == 0,
               foreign ? "The saved master should be this user's and writable by nobody else"
                       : "The saved master should not keep the planted file's permissions");

        ::symlink(planted, scratch / "masters/loadlink.mst");
        vekError loaded;
        Assert(106, LoadsWithin((scratch / "masters/loadlink.mst").GetString(), &loaded) && loaded.IsError() &&
                        loaded.GetHint().ContainsSubString("Not a regular file"),
               "A link under a master's name should not be followed on load, got: " + loaded.GetHint());
        const vekString fifo = scratch / "masters/fifo.mst";
        ::mkfifo(fifo, 0600);
        Assert(107, LoadsWithin(fifo.GetString(), &loaded) && loaded.IsError(), "A FIFO under a master's name should be refused at once");
        vekXMLErrorRep::Clear();
    }

    // A FIFO swapped in under a master's name while it is loaded, again and again (another user
    // who can write in the folder renames one in between): no load ever blocks.
    void SwappedFifo()
    {
        vekUTestScratchFolder scratch("vekMasterDataReporterUTestRace");
        vekCMPMasterData master;
        OnePoint(master);
        vekMasterDataReporter writer;
        writer.SetOutputFile(scratch / "good.mst");
        Assert(110, writer.ReportMaster(master), "The master to swap in should be written: " + writer.GetLastXMLError());
        const vekUTestFifoRace race(scratch.GetPath().GetString(), "race.mst", "good.mst");
        const bool blocked = !race.NeverBlocks([](const std::string& path) {
            vekCMPMasterData loaded;
            vekMasterDataLoader loader;
            loader.Load(path.c_str(), loaded);
        });
        Assert(111, !blocked, "A master load blocked on a FIFO swapped in under the name");
        vekXMLErrorRep::Clear();
    }
};

VEK_REGISTER_UTEST(vekMasterDataReporterUTest);
