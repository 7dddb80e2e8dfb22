// Reading master-data files, without and with a master location: the items and nominals
// of a stored file; a master written by the master-data writer reads back with every
// measurement, the validity of every item (invalid items come back unmatched) and an equal
// location; an empty, truncated, damaged or invalid file and a missing file are refused
// with 2015, leave the master empty, without location, and say why in the parser's own
// words, naming the file and line of a fault in the file's content.

#include "vekCMPMasterData.h"
#include "vekCMPUTestData.h"
#include "vekCMPMeasData.h"
#include "vekMasterDataLoader.h"
#include "vekMasterDataReporter.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasurement.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekXMLElement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// StoredMaster writes this many items and check 13 expects them back. The break between the two
// measurements is set apart from it, before item 4.
constexpr int STORED_ITEMS = 9;

// Eight decimals, so 100 becomes 100.00000000. Several helpers search the stored text for exactly
// that spelling; with another number of decimals their find would fail and the replace after it
// would throw std::out_of_range.
std::string Number(double value)
{
    return vekString(value, 8).GetString();
}

// Written without blanks or line breaks, so that FarOut can build the same text again and find it
// in the stored master.
std::string Coordinate(double x, double y, double z)
{
    return "<Coordinate><X>" + Number(x) + "</X><Y>" + Number(y) + "</Y><Z>" + Number(z) + "</Z></Coordinate>";
}

const char* const kUpVector = "<Vector><I>0</I><J>0</J><K>1</K></Vector>";

// Nine items over two measurements (four and five): nominal (100, 100 + 10i, 110 - i),
// touch point (100, 100 + 10i, 101), normal (0, 0, 1), tip radius 1.
std::string StoredMaster(bool withLocation)
{
    // The declaration and the Master start tag are also the places where the helpers below insert
    // an encoding or a document type.
    std::string text = "<?xml version=\"1.0\"?>\n<Master>\n";
    // These values have to match vekCMPUTestData::MasterLocation(), because ReadStored compares
    // the two after giving the expected system the name Part.
    if (withLocation)
        text += "<CoordinateSystem name=\"Part\"><Order>ZXZr</Order><Rotation><Alpha>40</Alpha><Beta>50</Beta>"
                "<Gamma>60</Gamma></Rotation>" +
                std::string("<Translation><X>10</X><Y>20</Y><Z>30</Z></Translation>") +
                "<PrimaryAxis><I>0</I><J>0</J><K>1</K></PrimaryAxis><SecondaryAxis><I>1</I><J>0</J><K>0</K>"
                "</SecondaryAxis><Matrix><Name>TransformMatrix</Name><Item00>1</Item00><Item01>0</Item01>"
                "<Item02>0</Item02><Item10>0</Item10><Item11>1</Item11><Item12>0</Item12><Item20>0</Item20>"
                "<Item21>0</Item21><Item22>1</Item22></Matrix></CoordinateSystem>\n";
    text += "<Measurements>\n<Measurement tag=\"M1\"><MeasuredData>\n";
    for (int i = 0; i < STORED_ITEMS; ++i)
    {
        // Closes M1 and opens M2 before item 4, so M1 holds items 0 to 3 and M2 items 4 to 8.
        if (i == 4)
            text += "</MeasuredData></Measurement>\n<Measurement tag=\"M2\"><MeasuredData>\n";
        // Item 4, for example, has its nominal at (100, 140, 106) and its touch point at (100,
        // 140, 101). X is 100 throughout, which lets a test recognise a changed X anywhere in the
        // master.
        text += "<Point><VectorPoint num=\"1\">" + Coordinate(100, 100 + 10 * i, 110 - i) + kUpVector +
                "</VectorPoint><Measured>" + Coordinate(100, 100 + 10 * i, 101) + kUpVector +
                "<ER>1.00000000</ER></Measured></Point>\n";
    }
    return text + "</MeasuredData></Measurement>\n</Measurements>\n</Master>\n";
}

const char* const kWrongStructure =
    "<MeasuredData>\n<Master>\n<Point>\n<Nominal/>\n<Measured/>\n</Point>\n</Master>\n</MeasuredData>\n";

// The stored master declared in the encoding, with one byte the encoding does not map in a
// comment between its two measurements.
std::string Damaged(const char* encoding, const char* badByte)
{
    std::string text = StoredMaster(false);
    // The first "?>" ends the XML declaration, which then reads, for EUC-JP, version="1.0"
    // encoding="EUC-JP"?>.
    text.replace(text.find("?>"), 2, std::string(" encoding=\"") + encoding + "\"?>");
    const std::string second = "<Measurement tag=\"M2\">";
    // Inside a comment the byte touches no tag and no value, so a loader that looked at the items
    // alone would accept the file. The refusal must come from decoding the text.
    text.insert(text.find(second), std::string("<!-- ") + badByte + " -->");
    return text;
}

// The stored master whose document type gives the first measurement's missing tag a default.
std::string DefaultedTag()
{
    std::string text = StoredMaster(false);
    // A document type has to stand after the XML declaration and before the root element, hence
    // the insertion right before Master.
    text.insert(text.find("<Master>"), "<!DOCTYPE Master [<!ATTLIST Measurement tag CDATA \"D\">]>\n");
    const std::string tag = " tag=\"M1\"";
    // Takes the attribute from M1 alone; M2 keeps its own tag. A parser that applied the default
    // would see the tag D here, and the file must still be refused.
    return text.replace(text.find(tag), tag.size(), "");
}

// The stored master with a value given by an entity its document type declares: entities of a
// document type are never taken (nor their declarations kept).
std::string DeclaredEntity(const char* declaration = "<!ENTITY e \"100.5\">")
{
    // With the default declaration &e; stands for 100.5, which ReadDeclaredEntity expects to load.
    // RunCase passes a declaration that names an external file instead, and expects a refusal.
    std::string text = StoredMaster(false);
    text.insert(text.find("<Master>"), std::string("<!DOCTYPE Master [") + declaration + "]>\n");
    const std::string plain = "<X>100.00000000</X>";
    // Changes the first match, the nominal X of item 0, since each point has its nominal before
    // its measured part. The other X values stay at 100.
    return text.replace(text.find(plain), plain.size(), "<X>&e;</X>");
}

// The stored master with its first measured point a million kilometres out along an oblique
// normal: held as touch and approach points, that normal would be written back otherwise.
std::string FarOut()
{
    std::string text = StoredMaster(false);
    // Item 0 is the one item with Y 100, so this text matches its measured part and no other.
    const std::string measured = "<Measured>" + Coordinate(100, 100, 101) + kUpVector;
    // The normal (0.6, 0.8, 0) has length 1 (0.36 + 0.64), so the distance is the reason for
    // refusal. Near 1e9 neighbouring doubles lie about 1.2e-7 apart, too coarse to get the normal
    // back exactly from the difference of two points.
    text.replace(text.find(measured), measured.size(),
                 "<Measured>" + Coordinate(1e9, 1e9, 1e9) + "<Vector><I>0.6</I><J>0.8</J><K>0</K></Vector>");
    return text;
}

// A file refused: its content (null: no file at all) and a text the refusal must hold (the
// scratch file's path stands for "@").
struct Refusal
{
    // Appended to the case name, as in NoCsyEmptyMaster.mst, so the two cases use different
    // scratch files.
    const char* fileName;
    std::string text;
    // When false, Refuse writes nothing and the text is left unused.
    bool exists;
    const char* reason;
    const char* what;
};
} // namespace

// Run goes through all the readings twice, without and with a master location. Each method builds
// a file text or writes a master to a scratch file, loads it into a fresh vekCMPMasterData and
// compares the result. The check numbers are grouped by method: 1 to 15 for the stored file, 20s
// for writing and reading back, 30s for refusals, 40s for the indented form, 50s for marked-up
// values, 60s for spellings and 70s for entities.
class vekMasterDataLoaderUTest : public vekUTest
{
public:
    bool Run() override
    {
        // A null system means no location. The check numbers repeat in the second case, and the
        // name passed along tells the two apart in most messages and in the file names.
        RunCase(nullptr, "NoCsy");
        const vekCoordinateSystem system = vekCMPUTestData::MasterLocation();
        RunCase(&system, "Csy");
        return HasPassed();
    }

private:
    // The methods that take no system read the same content in both cases; what differs for them
    // is the case name.
    void RunCase(const vekCoordinateSystem* system, const char* name)
    {
        ReadStored(system, name);
        ReadDeclaredEntity(name);
        WriteAndRead(system, name);
        ReadIndented(system, name);
        ReadMarkedUp(name);
        ReadSpellings(name);
        const std::string stored = StoredMaster(false);
        // The rows fail at different stages: the first three are not complete XML, the next ones
        // break the structure or the encoding, and later ones are well-formed but hold something
        // the loader must not take. The truncated text stops before the first Measured, leaving
        // several elements open.
        const Refusal refusals[] = {
            {"EmptyMaster.mst", "", true, "Document is empty", "an empty file"},
            {"XMaster.mst", "x", true, "Start tag expected", "the text x"},
            {"CutMaster.mst", stored.substr(0, stored.find("<Measured>")), true, "Premature end of data",
             "a truncated file"},
            {"WrongMaster.mst", kWrongStructure, true, "@:1: ", "a file of the wrong structure"},
            {"UntaggedMaster.mst", DefaultedTag(), true, "tag", "a measurement given its tag by the document type"},
            {"Cp1252Master.mst", Damaged("windows-1252", "\x81"), true,
             "bytes its declared encoding windows-1252 does not map",
             "a windows-1252 file with a byte it does not map"},
            {"SJISMaster.mst", Damaged("Shift_JIS", "\xff"), true, "bytes its declared encoding Shift_JIS does not map",
             "a Shift_JIS file with a byte it does not map"},
            {"EUCMaster.mst", Damaged("EUC-JP", "\xff"), true, "bytes its declared encoding EUC-JP does not map",
             "an EUC-JP file with a byte it does not map"},
            {"UTF7Master.mst", Damaged("UTF-7", "\x80"), true, "bytes its declared encoding UTF-7 does not map",
             "a UTF-7 file with a byte it does not map"},
            {"EntityMaster.mst", DeclaredEntity("<!ENTITY e SYSTEM \"/etc/hostname\">"), true, "Entity 'e'",
             "a value given by an entity that names a file"},
            {"FarOutMaster.mst", FarOut(), true, "too far out to keep its surface normal",
             "a measured point too far out for its normal"},
            {"MissingMaster.mst", "", false, "Failed to locate file", "a missing file"},
        };
        for (const Refusal& refusal : refusals)
            Refuse(name, refusal);
    }

    // A number given by an internal entity of the file's own document type reads as its text.
    void ReadDeclaredEntity(const char* name)
    {
        vekTmpUTestFile file(this, (vekString(name) + "Entity.mst").GetString());
        file.WriteText(DeclaredEntity().c_str());
        vekCMPMasterData master;
        const vekError result = vekMasterDataLoader().Load(file, master);
        // An empty hint stands for success throughout these tests. Comparing the text rather than
        // a code puts the parser's words into the log when a load fails.
        AssertText(70, result.GetHint(), "", vekString(name) + ": a value given by a declared entity should load");
        // Searches nominals and touch points alike, so the check does not depend on which X the
        // entity replaced. Every other X is 100, so a hit can come from the entity alone.
        bool found = false;
        for (int m = 0; m < master.GetMeasurements().GetCount(); ++m)
        {
            const vekMeasurement& measurement = *master.GetMeasurements().GetAt(m);
            // An exact comparison is right here, as 100.5 has an exact binary form.
            for (int k = 0; k < measurement.GetNominals().GetCount(); ++k)
                found = found || measurement.GetNominals().Get(k).GetPoint().GetX() == 100.5;
            const vekMeasuredDataCO& items = measurement.GetAtNominal();
            for (int k = 0; k < items.GetCount(); ++k)
            {
                const auto* item = dynamic_cast<const vekCMPMeasData*>(items.GetAt(k));
                found = found || (item != nullptr && item->GetMeasuredPoint().GetTouchPointConst().GetX() == 100.5);
            }
        }
        Assert(71, found, vekString(name) + ": the entity's value 100.5 should be read");
    }

    void ReadStored(const vekCoordinateSystem* system, const char* name)
    {
        vekTmpUTestFile file(this, (vekString(name) + "MyPart.mst").GetString());
        file.WriteText(StoredMaster(system != nullptr).c_str());
        vekCMPMasterData master;
        vekMasterDataLoader loader;
        const vekError result = loader.Load(file, master);
        AssertText(1, result.GetHint(), "", vekString(name) + ": Failed to load Master file");
        int count = 0;
        for (int m = 0; m < master.GetMeasurements().GetCount(); ++m)
        {
            const vekMeasurement& measurement = *master.GetMeasurements().GetAt(m);
            // A master file's points come back as items at nominal, each with its nominal point;
            // the list of plain measured points stays empty.
            Assert(2, measurement.GetMeasured().GetCount() == 0, "Expected 0 Points");
            AssertText(3, measurement.GetTag().GetTag(), m == 0 ? "M1" : "M2", "Wrong measurement tag");
            const vekMeasuredDataCO& items = measurement.GetAtNominal();
            Assert(4, measurement.GetNominals().GetCount() == items.GetCount(),
                   "Every item should give a nominal point");
            // count runs on over both measurements while k starts again, so the first item of M2
            // has k 0 and count 4 and is compared with item 4 of StoredMaster. The second bound
            // keeps Get(k) within the nominals if check 4 has failed.
            for (int k = 0; k < items.GetCount() && k < measurement.GetNominals().GetCount(); ++k, ++count)
            {
                const auto* item = dynamic_cast<const vekCMPMeasData*>(items.GetAt(k));
                vekString where;
                where.Format("%s item %d", name, count);
                // Skips the checks that would dereference the null pointer; the loop still
                // advances count, so later items are compared with the right values.
                if (!Assert(5, item != nullptr, where + ": not a comparator item"))
                    continue;
                const vekVPoint& nominal = measurement.GetNominals().Get(k);
                const vekMeasuredPoint& measured = item->GetMeasuredPoint();
                Assert(6, nominal.GetVector() == vekVector(0, 0, 1), where + ": Wrong nominal vector value");
                Assert(7, nominal.GetPoint() == vekCoordinate(100, 100 + 10 * count, 110 - count),
                       where + ": Wrong nominal coord value");
                Assert(8, measured.GetTipRadius() == 1.0, where + ": Wrong tip radius value");
                Assert(9, measured.GetTouchPointConst() == vekCoordinate(100, 100 + 10 * count, 101),
                       where + ": Wrong touch point value");
                Assert(10, measured.GetSurfaceNormal() == vekVector(0, 0, 1), where + ": Wrong surface normal value");
                Assert(11, item->IsValid() && item->IsMatched(), where + ": MeasuredData should be valid");
                // The nominal is held twice, in the measurement's list and in the item, and the
                // two must agree.
                Assert(12, item->GetNominal() == nominal, where + ": Wrong Nominal Point");
            }
        }
        // Also catches a master that loaded with no measurements, where the checks inside the
        // loops would not have run at all.
        Assert(13, count == STORED_ITEMS, vekString(name) + ": Expected 9 points in Master");
        Assert(14, master.HasLocation() == (system != nullptr), vekString(name) + ": location read wrongly");
        if (system != nullptr && master.HasLocation())
        {
            // Works on a copy because the case's system is const and the name in the file, Part,
            // has to be set on the expected value.
            vekCoordinateSystem named(*system);
            named.SetName("Part");
            Assert(15, *master.GetLocation() == named,
                   "The stored location should read as the case's system, with the name the file gives it");
        }
    }

    void WriteAndRead(const vekCoordinateSystem* system, const char* name)
    {
        vekTmpUTestFile file(this, (vekString(name) + "TmpMaster.mst").GetString());
        vekCMPMasterData written;
        // Runs on over all ten measurements, from 0 to 999, so every point has coordinates of its
        // own. It is also the number of items check 24 expects.
        int l = 0;
        for (int m = 0; m < 10; ++m)
        {
            vekMeasurement& measurement = *written.GetMeasurements().AddNew();
            // One point serves the whole measurement; its touch point, normal and radius are set
            // anew in each round before it is copied.
            vekMeasuredPoint point;
            for (int k = 0; k < 100; ++k, ++l)
            {
                const vekVPoint nominal(vekCoordinate(l, l + 1, l + 2), vekVector(0, 0, 1));
                measurement.GetNominals().Add(nominal);
                point.SetTouchPoint(vekCoordinate(l, l + 1, l + 10));
                point.SetSurfaceNormal(vekVector(0, 0, 1));
                point.SetTipRadius(2.0);
                measurement.GetMeasured().AddCopy(point);
                vekMeasSurfPt800 item;
                item.SetMeasuredPoint(point);
                item.SetNominal(nominal);
                // Items 51 to 99 become invalid, 49 in each measurement, matching the k <= 50 that
                // the reading loop below expects.
                if (k > 50)
                    item.SetValid(false);
                measurement.GetAtNominal().AddClone(item);
            }
        }
        if (system != nullptr)
            written.SetLocation(*system);

        vekMasterDataReporter reporter;
        // The output file has to be set before ReportMaster, which writes the master to it.
        reporter.SetOutputFile(file);
        Assert(20, reporter.ReportMaster(written), "Failed to save master data: " + reporter.GetLastXMLError());

        vekCMPMasterData loaded;
        vekMasterDataLoader loader;
        AssertText(21, loader.Load(file, loaded).GetHint(), "", "Failed to load in saved data");
        Assert(22, loaded.GetMeasurements().GetCount() == written.GetMeasurements().GetCount(),
               "No of points loaded should be same as no of commands");
        int count = 0;
        // Gathers the validity of a thousand items into one check, so a fault gives one message
        // rather than hundreds.
        bool validity = true;
        for (int m = 0; m < loaded.GetMeasurements().GetCount(); ++m)
        {
            const vekMeasuredDataCO& items = loaded.GetMeasurements().GetAt(m)->GetAtNominal();
            for (int k = 0; k < items.GetCount(); ++k, ++count)
                validity = validity && items.GetAt(k)->IsValid() == (k <= 50);
        }
        Assert(23, validity, "Items 0 to 50 of each measurement should be valid, the others not");
        // Together with check 22 this shows that no item was lost, the invalid ones included.
        Assert(24, count == l, "Written Count != loaded count");
        Assert(25, loaded.HasLocation() == (system != nullptr), "Csy Existance mismatch");
        if (system != nullptr && loaded.HasLocation())
            Assert(26, *loaded.GetLocation() == *system, "Expected Csys to be the same");
    }

    // A file as masters were written before (a document tree saved indented, numbers with
    // all their eight decimals) reads as the same master as the file written now.
    void ReadIndented(const vekCoordinateSystem* system, const char* name)
    {
        vekCMPMasterData written;
        for (int m = 0; m < 3; ++m)
        {
            vekMeasurement& measurement = *written.GetMeasurements().AddNew();
            measurement.GetTag().SetTag(vekString(m + 5).GetString());
            for (int k = 0; k < 5; ++k)
            {
                // The values need rounding: 3.123456789 has nine decimals and multiples of 0.1
                // have no exact binary form. Both ways of writing must therefore round alike for
                // the two masters to be equal.
                const vekVPoint nominal(vekCoordinate(k * 0.1, -m * 1.25, 3.123456789), vekVector(0, 0.6, 0.8));
                vekMeasSurfPt800 item;
                item.SetMeasuredPoint(vekMeasuredPoint(vekCoordinate(k * 0.1 + 1e-5, -m * 1.25, 3.1), vekVector(0, 0.6, 0.8), 1.5, 0.0));
                item.SetNominal(nominal);
                // One invalid item in each measurement, so that the validity is compared as well.
                item.SetValid(k != 3);
                measurement.GetAtNominal().AddClone(item);
            }
        }
        if (system != nullptr)
            written.SetLocation(*system);
        vekTmpUTestFile indented(this, (vekString(name) + "IndentedMaster.mst").GetString());
        vekTmpUTestFile compact(this, (vekString(name) + "CompactMaster.mst").GetString());
        // This reporter serves for building the document tree piece by piece; the compact file
        // comes from a second reporter through ReportMaster.
        vekMasterDataReporter tree;
        vekXMLElement& root = *tree.GetDocument().GetRootElement();
        // The location goes in before the measurements, the same order as in StoredMaster.
        if (system != nullptr)
            tree.WriteCoordinateSystem("", *system, root);
        vekXMLElement measurements;
        tree.AddElement("Measurements", root, measurements);
        for (int m = 0; m < written.GetMeasurements().GetCount(); ++m)
        {
            vekXMLElement element;
            tree.AddElement("Measurement", measurements, element);
            // WriteMeasuredData is given the items alone, so the tag is set here by hand.
            element.SetAttribute("tag", written.GetMeasurements().GetAt(m)->GetTag().GetTag());
            tree.WriteMeasuredData(written.GetMeasurements().GetAt(m)->GetAtNominal(), element);
        }
        const vekString where = vekString(name) + ", a master written indented: ";
        Assert(40, tree.GetDocument().Save(indented), where + "the test's file should be written");
        vekMasterDataReporter reporter;
        reporter.SetOutputFile(compact);
        Assert(41, reporter.ReportMaster(written), where + "the master should be written: " + reporter.GetLastXMLError());
        vekCMPMasterData fromIndented;
        vekCMPMasterData fromCompact;
        AssertText(42, vekMasterDataLoader().Load(indented, fromIndented).GetHint(), "", where + "should load");
        AssertText(43, vekMasterDataLoader().Load(compact, fromCompact).GetHint(), "", where + "the new file should load");
        // The count is checked as well because two masters that both came back empty would also be
        // equal.
        Assert(44, fromIndented.GetMeasurements().GetCount() == 3 &&
                       fromIndented.GetMeasurements().IsEqual(fromCompact.GetMeasurements()),
               where + "should read as the master written now");
        Assert(45, fromIndented.HasLocation() == (system != nullptr) &&
                       (system == nullptr || *fromIndented.GetLocation() == *fromCompact.GetLocation()),
               where + "the location should read as the one written now");
    }

    // Values written with a comment, a CDATA section, references and blanks around them read
    // as the plain values: the text of an element is all of its text.
    void ReadMarkedUp(const char* name)
    {
        std::string text = StoredMaster(false);
        const std::string plain = "<X>100.00000000</X>";
        // The pieces are " 1", "0", "0.5", the reference &#48; for "0", and a blank. Joined they
        // give " 100.50 ", so a reader that stopped at the comment or skipped the CDATA section
        // would get another number.
        text.replace(text.find(plain), plain.size(), "<X> 1<!-- a comment -->0<![CDATA[0.5]]>&#48; </X>");
        const std::string tag = "tag=\"M1\"";
        // Should read as M&1, a tab and a less-than sign. The tab is written as a reference
        // because XML turns a plain tab in an attribute value into a blank.
        text.replace(text.find(tag), tag.size(), "tag=\"M&amp;1&#x9;&lt;\"");
        vekTmpUTestFile file(this, (vekString(name) + "MarkedUpMaster.mst").GetString());
        file.WriteText(text.c_str());
        vekCMPMasterData master;
        const vekError result = vekMasterDataLoader().Load(file, master);
        const vekString where = vekString(name) + ", a master with marked-up values: ";
        // Stops here when there is no first measurement to look at, since the lines below take
        // GetAt(0).
        if (!AssertText(50, result.GetHint(), "", where + "should load") || master.GetMeasurements().GetCount() == 0)
            return;
        const vekMeasurement& first = *master.GetMeasurements().GetAt(0);
        AssertText(51, first.GetTag().GetTag(), "M&1\t<", where + "the tag");
        Assert(52, first.GetNominals().GetCount() > 0 && first.GetNominals().Get(0).GetPoint().GetX() == 100.50,
               where + "the first nominal's X should read 100.5");
    }

    // A value in each spelling a number may take reads as strtod reads it, to the bit: the
    // short decimals a master is written in, and the signs, blanks, exponents, long digit
    // strings and extremes the schema lets through.
    void ReadSpellings(const char* name)
    {
        // Some are chosen for rounding or range: 9007199254740993 is 2^53 + 1 and lies halfway
        // between two doubles, 4.9e-324 gives the smallest double above zero, and
        // 1.7976931348623157e308 is the largest finite one.
        static const char* const spellings[] = {
            "100.5",
            "-0.00895",
            "0.1",
            "-0",
            "+100.5",
            " 100.5 ",
            "1.005E2",
            "1005e-1",
            ".5",
            "7.",
            "-.25",
            "0.30000000000000004",
            "123456789012.345678",
            "9007199254740993",
            "0.000000000000000000000001",
            "4.9e-324",
            "-2.2250738585072011e-308",
            "1.7976931348623157e308",
            "0.12345678901234567890123",
        };
        for (const char* spelling : spellings)
        {
            // Starts from a new text each time, because the plain value searched for is gone once
            // a spelling has replaced it.
            std::string text = StoredMaster(false);
            const std::string plain = "<X>100.00000000</X>";
            text.replace(text.find(plain), plain.size(), std::string("<X>") + spelling + "</X>");
            vekTmpUTestFile file(this, (vekString(name) + "SpeltMaster.mst").GetString());
            file.WriteText(text.c_str());
            vekCMPMasterData master;
            const vekError result = vekMasterDataLoader().Load(file, master);
            const vekString where = vekString(name) + ", the first nominal's X spelt \"" + spelling + "\": ";
            // A spelling that does not load is reported and skipped, and the remaining ones are
            // still tried.
            if (!AssertText(60, result.GetHint(), "", where + "should load") ||
                master.GetMeasurements().GetCount() == 0 ||
                master.GetMeasurements().GetAt(0)->GetNominals().GetCount() == 0)
                continue;
            const double read = master.GetMeasurements().GetAt(0)->GetNominals().Get(0).GetPoint().GetX();
            const double expected = std::strtod(spelling, nullptr);
            char said[96];
            // %a prints the doubles in hexadecimal, so a difference in the last bit shows in the
            // message.
            std::snprintf(said, sizeof said, "should read as strtod reads it, %a, not %a", expected, read);
            // Compares bytes because == would take -0 and 0 as equal, and the spelling "-0" has to
            // keep its sign.
            Assert(61, std::memcmp(&read, &expected, sizeof read) == 0, where + said);
        }
    }

    void Refuse(const char* name, const Refusal& refusal)
    {
        vekTmpUTestFile file(this, (vekString(name) + refusal.fileName).GetString());
        if (refusal.exists)
            file.WriteText(refusal.text.c_str());
        vekCMPMasterData master;
        // Puts a measurement and a location into the master beforehand, so checks 32 and 33 show
        // that a refused load clears what was there.
        master.GetMeasurements().AddNew();
        master.SetLocation(vekCoordinateSystem());
        vekMasterDataLoader loader;
        const vekError result = loader.Load(file, master);
        vekString where;
        where.Format("%s, %s", name, refusal.what);
        Assert(30, result.GetCode() == vekMasterDataLoader::ERROR_MASTER_FILE,
               where + ": Should not of loaded master file");
        std::string reason = refusal.reason;
        if (reason.find('@') != std::string::npos)
            reason.replace(reason.find('@'), 1, file.GetString());
        std::string said = result.GetHint().GetString();
        // Decided on the hint as it came, before its line breaks are replaced for the log.
        const bool says = said.find(reason) != std::string::npos;
        // The refusal's lines on one line of the test's log.
        for (size_t end = said.find("\r\n"); end != std::string::npos; end = said.find("\r\n", end))
            said.replace(end, 2, " | ");
        Assert(31, says, where + ": the refusal should say \"" + reason.c_str() + "\", it says: " + said.c_str());
        Assert(32, master.GetMeasurements().GetCount() == 0, where + ": Expected 0 points in DataCO");
        Assert(33, !master.HasLocation(), where + ": Should not have location");
    }
};

VEK_REGISTER_UTEST(vekMasterDataLoaderUTest);
