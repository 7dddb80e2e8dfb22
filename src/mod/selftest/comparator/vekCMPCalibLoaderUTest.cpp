// Reading calibration files: names, records and every point of a large file; a second load
// replaces the records; missing attributes read as empty texts; a missing file and a
// document the schema refuses give 2012 and no records; points are taken out of the given
// location system; Q is read when present. A point the reader cannot take (a value that is
// no number, NaN or infinite, fewer than four values, a Q beyond 16 bits) fails the whole
// load with 2012 naming its record and point, never reading as 0.

#include "vekCMPCalibLoader.h"
#include "vekCoordinateSystem.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

#include <string>

namespace
{
// These names go into the generated documents and are also the expected values, so both sides
// change together.
const char* const kSequence = "testcalwithdatum";
const char* const kType = "ScanOnCircle";
const char* const kLabel = "CYL003_circle_0";

// The replacement patterns further down search for exactly this text, including the order of the
// elements and the line break at the end. Changing the layout means changing those patterns.
std::string PointLine(int x, int y, int z, int er)
{
    return "<Point><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y><Z>" + std::to_string(z) +
           "</Z><ER>" + std::to_string(er) + "</ER></Point>\n";
}

// One record of ten points X = 10j, Y = Z = 0, ER = 3, each point line passed through the
// edit (j, line) first.
template <class Edit>
std::string TenPointDocument(Edit edit)
{
    // The edit receives the line with its line break, and what it returns is appended as it
    // stands.
    std::string text = std::string("<Sequence name=\"") + kSequence + "\">\n<Record type=\"" + kType +
                       "\" label=\"" + kLabel + "\">\n";
    for (int j = 0; j < 10; ++j)
        text += edit(j, PointLine(10 * j, 0, 0, 3));
    return text + "</Record>\n</Sequence>\n";
}

// The unedited document: the edit hands each line back unchanged.
std::string TenPointDocument()
{
    return TenPointDocument([](int, const std::string& line) { return line; });
}
} // namespace

// Each test owns a range of check numbers: 1 to 7, 15 to 20, 21 to 35, 100 to 111, 120 to 131, 200
// to 201 and 300 to 309. The ranges from 28 on are partly counted up in loops, so adding a row
// moves the end of its range.
class vekCMPCalibLoaderUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestLargeFile();
        TestBareDocument();
        TestMissingAndInvalid();
        // The location's origin lies at X = 10, so the point (30, 0, 0) in the file becomes (40,
        // 0, 0).
        TestLocation(100, "Translated", [](vekCoordinateSystem& s) { s.SetOrigin(vekCoordinate(10, 0, 0)); },
                     [](int l) { return vekCoordinate(10 * l + 10, 0, 0); });
        // A quarter turn about Z takes the file's X axis to Y, so (30, 0, 0) becomes (0, 30, 0).
        TestLocation(120, "Rotated", [](vekCoordinateSystem& s) { s.RotateZ(90.0); },
                     [](int l) { return vekCoordinate(0, 10 * l, 0); });
        TestQuality();
        TestUnreadablePoints();
        return HasPassed();
    }

private:
    void TestLargeFile()
    {
        // The next two tests use the same file name, and TestMissingAndInvalid expects no file at
        // first, so nothing may be left behind here.
        vekTmpUTestFile file(this, "Test_CalFile.cal");
        std::string text = std::string("<Sequence name=\"") + kSequence + "\">\n";
        for (int i = 0; i < 10; ++i)
        {
            text += std::string("<Record type=\"") + kType + "\" label=\"" + kLabel + "\">\n";
            // The four values of a point differ by one and each record starts one higher, so
            // swapped fields or misplaced records show up. Record 2, point 5 holds X 7, Y 8, Z 9
            // and ER 10.
            for (int j = 0; j < 1000; ++j)
                text += PointLine(i + j, i + j + 1, i + j + 2, i + j + 3);
            text += "</Record>\n";
        }
        text += "</Sequence>\n";
        Assert(1, file.WriteText(text.c_str()), "The calibration file could not be written");

        vekCMPCalibLoader loader;
        const vekError result = loader.Load(file, vekCoordinateSystem());
        Assert(2, result.GetCode() == 0, "Expected no errors");
        AssertText(3, loader.GetName(), kSequence, "Wrong name for sequence");
        Assert(4, loader.GetRecords().GetCount() == 10, "Wrong number of records in sequence");
        // Ten thousand points are gathered into two flags, so they make two checks. With no
        // records both flags would stay true, which is why the record count is checked on its own
        // before.
        bool records = true;
        bool points = true;
        for (int k = 0; k < loader.GetRecords().GetCount(); ++k)
        {
            const vekCMPCalibRecord& record = loader.GetRecords().GetAt(k);
            records = records && record.GetType().CompareWithCase(kType) && record.GetLabel().CompareWithCase(kLabel) &&
                      record.GetPoints().GetCount() == 1000;
            for (int u = 0; u < record.GetPoints().GetCount(); ++u)
            {
                const vekMeasuredPoint& point = *record.GetPoints().GetPointAt(u);
                // A default coordinate system leaves the coordinates as they are in the file, so
                // the expected point is built from the same sums as the text.
                const vekCoordinate expected(k + u, k + u + 1, k + u + 2);
                points = points && point.GetTouchPointConst() == expected && point.GetApproachPointConst() == expected &&
                         point.GetTipRadius() == k + u + 3 && point.GetQ() == 0;
            }
        }
        Assert(5, records, "Every record should have its type, label and 1000 points");
        Assert(6, points, "Every point should have touch = approach = (k+u, k+u+1, k+u+2), ER k+u+3 and Q 0");

        // The same loader is used on purpose: appending would give 20 records.
        const vekError again = loader.Load(file, vekCoordinateSystem());
        Assert(7, again.GetCode() == 0 && loader.GetRecords().GetCount() == 10,
               "Loading again should replace the records, not add to them");
    }

    void TestBareDocument()
    {
        vekTmpUTestFile file(this, "Test_CalFile.cal");
        // The attributes are left out, but the point keeps all four of its values, since a point
        // without ER is refused.
        file.WriteText("<Sequence>\n<Record>\n<Point><X>0</X><Y>0</Y><Z>0</Z><ER>0</ER></Point>\n</Record>\n</Sequence>\n");
        vekCMPCalibLoader loader;
        const vekError result = loader.Load(file, vekCoordinateSystem());
        Assert(15, result.GetCode() == 0, "A document without attributes should load");
        AssertText(16, loader.GetName(), "", "Wrong name for sequence");
        Assert(17, loader.GetRecords().GetCount() == 1, "Wrong number of records in sequence");
        // GetAt(0) needs a record; if there is none, check 17 has already failed.
        if (loader.GetRecords().GetCount() == 1)
        {
            const vekCMPCalibRecord& record = loader.GetRecords().GetAt(0);
            AssertText(18, record.GetType(), "", "Wrong type for record");
            AssertText(19, record.GetLabel(), "", "Wrong label for record");
            Assert(20, record.GetPoints().GetCount() == 1, "Wrong number of points in record");
        }
    }

    void TestMissingAndInvalid()
    {
        vekTmpUTestFile file(this, "Test_CalFile.cal");
        vekCMPCalibLoader missing;
        // Nothing has been written yet, so this load meets a missing file.
        const vekError notThere = missing.Load(file, vekCoordinateSystem());
        Assert(21, notThere.GetCode() == 2012, "Expected Invalid Calib File Error");
        AssertText(22, missing.GetName(), "", "Wrong name for sequence");
        Assert(23, missing.GetRecords().GetCount() == 0 && missing.GetLastError().GetCode() == 2012,
               "Shouldn't be any records in sequence");

        // The point itself is sound; the document is refused because its root is a Record without
        // a Sequence around it.
        file.WriteText("<Record>\n<Point><X>0</X><Y>0</Y><Z>0</Z><ER>0</ER></Point>\n</Record>\n");
        vekCMPCalibLoader invalid;
        Assert(24, invalid.Load(file, vekCoordinateSystem()).GetCode() == 2012, "Expected invalid file");
        AssertText(25, invalid.GetName(), "", "Wrong name for sequence");
        Assert(26, invalid.GetRecords().GetCount() == 0, "Wrong number of records in sequence");

        // Our own documents validate; tampered ones do not.
        struct Row
        {
            // The text to look for and what takes its place; the first match in the document is
            // the one replaced.
            const char* from;
            const char* to;
            const char* message;
        };
        const Row tampered[] = {
            {"<X>0</X><Y>0</Y>", "<Y>0</Y><X>0</X>", "Coordinates out of order should be refused"},
            {"<ER>3</ER>", "<ER>3</ER><W>1</W>", "An unknown point child should be refused"},
            {"<Record type", "<Rec type", "An unknown record element should be refused"},
            {"label=", "colour=\"red\" label=", "An unknown attribute should be refused"},
        };
        // One loader serves the good document and all the tampered ones. The first row therefore
        // shows that a failed load drops the record held before, and the name must still be the
        // one from the good load.
        vekCMPCalibLoader loader;
        file.WriteText(TenPointDocument().c_str());
        Assert(27, loader.Load(file, vekCoordinateSystem()).IsOk(), "The ten-point document should validate");
        int check = 28;
        for (const Row& row : tampered)
        {
            std::string text = TenPointDocument();
            // The pattern must occur in the document: otherwise find answers npos and replace
            // throws std::out_of_range, ending the run instead of failing a check.
            text.replace(text.find(row.from), std::string(row.from).size(), row.to);
            // Each write has to replace the whole file, as the same file object carries every
            // document of this test.
            file.WriteText(text.c_str());
            const vekError result = loader.Load(file, vekCoordinateSystem());
            // Two checks a row, so the four rows use 28 to 35.
            Assert(check++, result.GetCode() == 2012 && loader.GetRecords().GetCount() == 0, row.message);
            AssertText(check++, loader.GetName(), kSequence, "A failed load should leave the earlier name");
        }
    }

    template <class Place, class Expect>
    void TestLocation(int check, const char* what, Place place, Expect expect)
    {
        vekTmpUTestFile file(this, "Test_CoordTrans.cal");
        file.WriteText(TenPointDocument().c_str());
        vekCoordinateSystem location(vekString("Calibrate"));
        // Place turns the default system into the one under test, and expect gives the machine
        // position of point l in it.
        place(location);
        vekCMPCalibLoader loader;
        Assert(check, loader.Load(file, location).IsOk(), "The ten-point document should load");
        Assert(check + 1, loader.GetRecords().GetCount() == 1 && loader.GetRecords().GetAt(0).GetPoints().GetCount() == 10,
               "Wrong number of records or points");
        // The points below are read from record 0, so the test stops here when the count is wrong.
        if (loader.GetRecords().GetCount() != 1)
            return;
        const vekMeasuredPointCO& points = loader.GetRecords().GetAt(0).GetPoints();
        for (int l = 0; l < points.GetCount(); ++l)
        {
            const vekMeasuredPoint& point = *points.GetPointAt(l);
            vekString message;
            message.Format("%s location: point %d should be taken into machine coordinates", what, l);
            // Ten points take check + 2 to check + 11, so two calls need starting numbers at least
            // 12 apart. Touch and approach point both move with the location, while the tip radius
            // is a length and stays 3.
            Assert(check + 2 + l, point.GetTouchPointConst() == expect(l) && point.GetApproachPointConst() == expect(l) &&
                                      point.GetTipRadius() == 3.0,
                   message);
        }
    }

    void TestQuality()
    {
        vekTmpUTestFile file(this, "Test_InvalidPts.cal");
        // Q goes in after ER, just before the closing tag. The temporary string lives until the
        // WriteText call is done, so its c_str stays valid.
        file.WriteText(TenPointDocument([](int j, const std::string& line) {
                           std::string withQ = line;
                           withQ.insert(withQ.find("</Point>"), j % 2 == 1 ? "<Q>100</Q>" : "<Q>0</Q>");
                           return withQ;
                       }).c_str());
        vekCMPCalibLoader loader;
        Assert(200, loader.Load(file, vekCoordinateSystem(vekString("Calibrate"))).IsOk(), "Points with Q should load");
        // Starts false unless there is exactly one record, and the loop tests this flag first, so
        // GetAt(0) is not reached without a record. It also ends the loop at the first wrong Q.
        bool quality = loader.GetRecords().GetCount() == 1;
        for (int l = 0; quality && l < loader.GetRecords().GetAt(0).GetPoints().GetCount(); ++l)
            quality = loader.GetRecords().GetAt(0).GetPoints().GetPointAt(l)->GetQ() == (l % 2 == 1 ? 100 : 0);
        Assert(201, quality, "Wrong Valid value: Q should be 100 on odd points and 0 on even ones");
    }

    void TestUnreadablePoints()
    {
        struct Row
        {
            // ER is the same on all ten points, so some patterns reach into the next line to pick
            // one. ER followed by X 40 belongs to the point with X 30, the fourth; followed by X
            // 30, it belongs to the third.
            const char* from;
            const char* to;
            // A part the hint must contain, or empty when it is enough that there is a hint.
            const char* hintPart;
            const char* message;
        };
        // Hints count from 1: X = 30 is the point with j = 3, so it is named point 4. For Q, 16
        // bits end at 65535, so 70000 does not fit.
        const Row rows[] = {
            {"<X>30</X>", "<X>abc</X>", "", "A coordinate that is no number should fail the load"},
            {"<X>30</X>", "<X>NaN</X>", "record 1, point 4: X is not a number", "A NaN coordinate should fail the load"},
            {"<ER>3</ER></Point>\n<Point><X>40", "<ER>INF</ER></Point>\n<Point><X>40", "point 4: ER",
             "An infinite tip radius should fail the load"},
            {"<Z>0</Z><ER>3</ER></Point>\n<Point><X>30", "<Z>0</Z></Point>\n<Point><X>30", "",
             "A point without ER should fail the load"},
            {"<ER>3</ER></Point>\n<Point><X>30", "<ER>3</ER><Q>70000</Q></Point>\n<Point><X>30", "",
             "A Q beyond 16 bits should fail the load"},
        };
        vekTmpUTestFile file(this, "Test_InvalidPts.cal");
        int check = 300;
        for (const Row& row : rows)
        {
            std::string text = TenPointDocument();
            text.replace(text.find(row.from), std::string(row.from).size(), row.to);
            file.WriteText(text.c_str());
            // A new loader for each row, so finding no records means that the readable points
            // ahead of the bad one were not kept either.
            vekCMPCalibLoader loader;
            const vekError result = loader.Load(file, vekCoordinateSystem());
            Assert(check++, result.GetCode() == 2012 && loader.GetRecords().GetCount() == 0, row.message);
            vekString message;
            message.Format("The hint should name the point (\"%s\"): %s", row.hintPart, result.GetHint().GetString());
            // HasHint is asked first, so a missing hint fails the check even for rows that expect
            // no particular text.
            Assert(check++, result.HasHint() && (*row.hintPart == 0 || result.GetHint().ContainsSubString(row.hintPart, false, false)),
                   message);
        }
    }
};

VEK_REGISTER_UTEST(vekCMPCalibLoaderUTest);
