// Reading capture files: a clean file read twice appends; files that stop at a fault keep
// the items before it and name the code, the line and the message; every field of a point;
// points written as capture statements and read back; comments; capture coordinate
// systems; spheres and circles with their fitted features and nominals. Faults that must
// not pass quietly: fields out of their order, unreadable numbers, a file that ends inside
// a circle or after a nominal statement, a circle opened inside another, a line too long
// for the line buffer, and a read error. A code, sequence number or capture mode that is
// not a whole number in range stops the read at its line.

#include "vekArc.h"
#include "vekErrorMGR.h"
#include "vekMSRDataReader.h"
#include "vekMTILDataReporter.h"
#include "vekMeasCircle850.h"
#include "vekMeasLine840.h"
#include "vekMeasPt830.h"
#include "vekMeasSphere860.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekSphereNew.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <cmath>
#include <string>

namespace
{
// Reads capture files, some stored with the tests and others written into a scratch folder, and
// checks what lands in the data collection and what is reported. The cases follow one path: a
// reader is built on a file and a collection, Read runs to the end or to a fault, and the outcome
// is judged by return value, error code, line, item count and message. The message comes from
// vekErrorMGR, whose state is shared, so it is cleared ahead of the cases that assert on it. A
// reader adds to the collection it is given, so some checks count differences or reset it.
bool Near(double actual, double expected)
{
    return std::fabs(actual - expected) <= 1e-9;
}

// Used for messages: std::to_string writes six decimals, so two points that differ by less can
// look the same in a failure text.
std::string Text(const vekCoordinate& p)
{
    return "(" + std::to_string(p.GetX()) + ", " + std::to_string(p.GetY()) + ", " + std::to_string(p.GetZ()) + ")";
}

// Gives null when the item is null or is not a single-point item, as dynamic_cast passes a null
// pointer through. Callers test for it before they read fields.
const vekMeasSinglePt* PointAt(const vekMeasuredDataCO& data, int index)
{
    return dynamic_cast<const vekMeasSinglePt*>(data.GetAt(index));
}
} // namespace

class vekMSRDataReaderUTest : public vekUTest
{
public:
    bool Run() override
    {
        // CheckCleanFile expects a blank error text, so errors left by tests that ran earlier are
        // dropped first. The clearing at the end keeps the faults provoked here from the next
        // test.
        vekErrorMGR::ClearErrors();
        CheckCleanFile();
        CheckFaultFiles();
        CheckEveryField();
        CheckWrittenAndRead();
        CheckComments();
        CheckTransforms();
        CheckFeatures();
        CheckUnsoundFiles();
        CheckWholeNumbers();
        CheckEmptyComment();
        vekErrorMGR::ClearErrors();
        return HasPassed();
    }

private:
    void CheckCleanFile()
    {
        vekMeasuredDataCO data;
        {
            vekMSRDataReader reader(GetDataFilePath("vekDataSet.msr"), data);
            Assert(1, reader.Read(), "Test msr file not been read");
            Assert(2, reader.GetErrorCode() == 0 && reader.GetErrorLine() == 0, "Error code should have been none");
            Assert(3, data.GetCount() == 1, "Expected a point");
            Assert(4, vekErrorMGR::GetLastErrorText().IsBlank(), "Should be no error");
            const vekMeasuredData* item = data.GetAt(0);
            Assert(5, item != nullptr && item->GetKindNumber() == 800, "The point should be a surface point");
            if (item != nullptr)
                AssertText(6, item->GetTagConst().GetTag(), "1", "The tag should be the sequence number");
        }
        // The collection still holds the point of the first read, so 1 + 1 = 2 items show that
        // Read does not empty it.
        vekMSRDataReader again(GetDataFilePath("vekDataSet.msr"), data);
        Assert(7, again.Read() && data.GetCount() == 2, "A second read should append: expected two points");
    }

    void CheckFaultFiles()
    {
        struct Row
        {
            const char* file;
            int code;
            int added;
            int line;
            const char* text;
        };
        const Row rows[] = {
            {"vekDataSet2.msr", 1010, 0, 5, "Missing G800 data"},
            {"vekDataSet3.msr", 1006, 17, 38, "Invalid sequence of statements"},
            {"vekDataSet4.msr", 1006, 1, 7, "Invalid sequence of statements"},
            {"vekDataSet5.msr", 1011, 0, 5, "Missing G801 data"},
            {"vekDataSet6.msr", 1008, 0, 5, "Missing GXXX statement"},
            {"vekDataSet7.msr", 1007, 1, 7, "Unexpected sequence number"},
            {"G860error1.msr", 1007, 1, 22, "Unexpected sequence number"},
            {"G860error2.msr", 1006, 1, 19, "Invalid sequence of statements"},
        };
        vekMeasuredDataCO data;
        for (const Row& row : rows)
        {
            vekErrorMGR::ClearErrors();
            // The collection is not reset between files: what a failed read kept stays there, and
            // the next reader works on a list that may already be filled.
            const int before = data.GetCount();
            vekMSRDataReader reader(GetDataFilePath(row.file), data);
            const bool read = reader.Read();
            const vekString text = vekErrorMGR::GetLastErrorText();
            const std::string got = std::string(row.file) + ": read " + (read ? "passed" : "failed") + ", code " +
                                    std::to_string(reader.GetErrorCode()) + ", line " +
                                    std::to_string(reader.GetErrorLine()) + ", " +
                                    std::to_string(data.GetCount() - before) + " new items, message \"" +
                                    text.GetString() + "\"";
            // A Find result of 0 or more means that the text is there. The five conditions stand
            // in one assert, since a read with the right code but one item too many is as wrong as
            // one with another code.
            Assert(10, !read && reader.GetErrorCode() == row.code && reader.GetErrorLine() == row.line &&
                           data.GetCount() - before == row.added && text.Find(row.text) >= 0,
                   (got + "; expected code " + std::to_string(row.code) + " on line " + std::to_string(row.line) +
                    " after " + std::to_string(row.added) + " items with \"" + row.text + "\"")
                       .c_str());
            // Faults at a line name the file and the line before the message.
            if (row.code != 1008)
                Assert(11, text.Find(row.text) > 10 && text.Find(row.file) >= 0,
                       (got + "; the message should follow the file and the line").c_str());
        }
        vekErrorMGR::ClearErrors();
        Assert(12, vekErrorMGR::GetLastErrorText().IsBlank(), "Should be no error after clearing");
    }

    // Nominal, vector and offset carry digits of their own, from 111.1 to 777.7, so a field stored
    // under the wrong letter shows. Offset and radius are compared exactly: the value read must be
    // the same double as the literal.
    void CheckEveryField()
    {
        vekMeasuredDataCO data;
        vekMSRDataReader reader(GetDataFilePath("vekDataSet8.msr"), data);
        Assert(20, reader.Read() && reader.GetErrorCode() == 0 && data.GetCount() == 1, "Expected Read to pass");
        const vekMeasSinglePt* point = PointAt(data, 0);
        if (!Assert(21, point != nullptr, "Expected one point"))
            return;
        const vekCoordinate& nominal = point->GetNominalPoint();
        const vekMeasuredPoint& measured = point->GetMeasuredPoint();
        // The reader is expected to scale the vector to length 1. (444.4, 555.5, 666.6) has the
        // length 111.1 * sqrt(77), about 974.9, so its first part becomes about 0.456; a reader
        // that kept 444.4 would fail.
        vekVector unit(444.4, 555.5, 666.6);
        unit.Normalise();
        Assert(22, nominal == vekCoordinate(111.1, 222.2, 333.3), ("Point read error: " + Text(nominal)).c_str());
        Assert(23, point->GetNominalVector() == unit, "Vector read error");
        Assert(24, measured.GetTipRadius() == 888.8, "Radius read error");
        Assert(25, measured.GetTouchPointConst() == vekCoordinate(888.8, 999.9, 101010.1),
               ("touch read error: " + Text(measured.GetTouchPointConst())).c_str());
        Assert(26, point->GetSurfaceOffset() == 777.7, "Offset read error");
    }

    // Sends three kinds of point with the same values through the reporter and back through the
    // reader, so a disagreement between the two shows, whichever side caused it.
    void CheckWrittenAndRead()
    {
        vekUTestScratchFolder folder("vekMSRDataReaderUTest");
        vekMeasuredDataCO data;
        const vekCoordinate surface(20, 30, 40);
        // The squares 0.4096 + 0.2304 + 0.36 already add up to 1, so Normalise changes no more
        // than the last bits.
        vekVector normal(0.64, 0.48, 0.6);
        normal.Normalise();
        const vekCoordinate touch(21, 32, 43);
        vekMeasSurfPt800 surfacePoint;
        vekMeasPt830 point;
        vekMeasLine840 linePoint;
        // The array kinds below follows this order; a new item needs its number at the same index
        // there, and the counts of 3 raised.
        vekMeasSinglePt* const items[] = {&surfacePoint, &point, &linePoint};
        for (vekMeasSinglePt* item : items)
        {
            item->Set(surface, normal, 8.9, touch, 3.2);
            data.AddClone(*item);
        }
        const vekString path = folder / "written.msr";
        {
            // The reporter is gone before the reader opens the file, so nothing it might still
            // hold back can be missing from what is read.
            vekMTILDataReporter reporter("msr");
            reporter.Open(path);
            Assert(30, reporter.ReportData(&data), "The capture statements should be written");
        }
        vekMeasuredDataCO read;
        vekMSRDataReader reader(path, read);
        Assert(31, reader.Read() && read.GetCount() == 3, "Not all points have been read in");
        const int kinds[] = {800, 830, 840};
        for (int i = 0; i < read.GetCount() && i < 3; ++i)
        {
            const vekMeasSinglePt* item = PointAt(read, i);
            const std::string which = "point " + std::to_string(i) + ": ";
            Assert(32, item != nullptr && item->GetKindNumber() == kinds[i], (which + "Invalid Point Type").c_str());
            if (item == nullptr)
                continue;
            Assert(33, item->GetNominalPoint() == surface, (which + "Surface point not written or read correctly").c_str());
            // The 830 statement has no vector: it reads back as (0, 0, 1).
            Assert(34, item->GetNominalVector() == (kinds[i] == 830 ? vekVector(0, 0, 1) : normal),
                   (which + "Surface normal not written or read correctly").c_str());
            Assert(35, item->GetMeasuredPoint().GetTouchPointConst() == touch,
                   (which + "Touch point not written or read correctly").c_str());
            Assert(36, item->GetSurfaceOffset() == 8.9, (which + "Surface Offset not written or read correctly").c_str());
            Assert(37, item->GetMeasuredPoint().GetTipRadius() == 3.2,
                   (which + "Tip Radius not written or read correctly").c_str());
        }
    }

    // Comments belong to one point, and a point without its own must not take over those of the
    // point before: the third and fourth expect none after two that have some.
    void CheckComments()
    {
        vekMeasuredDataCO data;
        vekMSRDataReader reader(GetDataFilePath("vekDataSet10.msr"), data);
        const bool read = reader.Read();
        Assert(40, read && data.GetCount() == 4,
               ("Expected 4 points, but got " + std::to_string(data.GetCount())).c_str());
        struct Row
        {
            int item;
            const char* comments[3];
            int count;
        };
        const Row rows[] = {{0, {"comments", "yet more", "after g800"}, 3},
                            {1, {"Second point, first comment", "point 2", nullptr}, 2},
                            {2, {nullptr, nullptr, nullptr}, 0},
                            {3, {nullptr, nullptr, nullptr}, 0}};
        for (const Row& row : rows)
        {
            const vekMeasuredData* item = data.GetAt(row.item);
            if (!Assert(41, item != nullptr, "A point is missing"))
                continue;
            const vekStringArray* comments = item->GetComments();
            const std::string which = "point " + std::to_string(row.item + 1) + ": ";
            // A null list counts as 0 comments, the same as an empty one, so a point without
            // comments may give either.
            Assert(42, (comments != nullptr ? comments->GetCount() : 0) == row.count,
                   (which + "wrong number of comments").c_str());
            for (int i = 0; comments != nullptr && i < row.count && i < comments->GetCount(); ++i)
                AssertText(43, comments->GetString(i), row.comments[i], (which + "Wrong comments").c_str());
        }
    }

    // The file ends in a refused statement, so Read has to fail, while the points ahead of that
    // statement stay in the collection and are checked one by one.
    void CheckTransforms()
    {
        vekMeasuredDataCO data;
        vekErrorMGR::ClearErrors();
        vekMSRDataReader reader(GetDataFilePath("vekDataSet11.msr"), data);
        Assert(50, !reader.Read() && reader.GetErrorCode() == 1009 && reader.GetErrorLine() == 22 &&
                       vekErrorMGR::GetLastErrorText().Find("Missing or incorrect G330 data") > 10,
               "The last G330 statement, with a letter Q, should be refused with 1009 on line 22");
        struct Row
        {
            vekCoordinate nominal;
            vekVector vector;
            vekCoordinate touch;
            const char* what;
        };
        // The rows work out from a point (1, 2, 3) with its touch at z 4.5. Moved by (10, -20, 30)
        // it is at (11, -18, 33), and a further -10 in x gives (1, -18, 33). A quarter turn about
        // Z takes (1, 2) to (-2, 1); 10 along the turned X, which then points along Y, gives (-2,
        // 11). In mode 1 the nominal moves by 5 in x while the touch point stays. The vector
        // remains (0, 0, 1), as the turn is about Z.
        const Row rows[] = {
            {{11, -18, 33}, {0, 0, 1}, {11, -18, 34.5}, "translated"},
            {{1, -18, 33}, {0, 0, 1}, {1, -18, 34.5}, "incremental translation"},
            {{1, 2, 3}, {0, 0, 1}, {1, 2, 4.5}, "reset"},
            {{-2, 1, 3}, {0, 0, 1}, {-2, 1, 4.5}, "turned 90 degrees about Z"},
            {{6, 2, 3}, {0, 0, 1}, {1, 2, 4.5}, "mode 1: nominals only"},
            {{1, 2, 3}, {0, 0, 1}, {1, 2, 4.5}, "mode 0: nothing"},
            {{-2, 11, 3}, {0, 0, 1}, {-2, 11, 4.5}, "relative: turned, then moved along its own X"},
        };
        Assert(51, data.GetCount() == 7, ("Expected 7 points, but got " + std::to_string(data.GetCount())).c_str());
        for (int i = 0; i < 7 && i < data.GetCount(); ++i)
        {
            const vekMeasSinglePt* item = PointAt(data, i);
            if (item == nullptr)
                continue;
            const std::string which = std::string("Wrong xform, ") + rows[i].what + ": nominal " +
                                      Text(item->GetNominalPoint()) + ", touch " +
                                      Text(item->GetMeasuredPoint().GetTouchPointConst());
            Assert(52, item->GetNominalPoint() == rows[i].nominal && item->GetNominalVector() == rows[i].vector &&
                           item->GetMeasuredPoint().GetTouchPointConst() == rows[i].touch,
                   which.c_str());
        }
    }

    // Spheres and circles hold their points and carry two shapes, the nominal one and one fitted
    // to the measured points. The two differ in size, 14.9 against 15 for the sphere and 4.3
    // against 4.5 for the circle, so one taken for the other fails.
    void CheckFeatures()
    {
        vekMeasuredDataCO data;
        {
            vekMSRDataReader reader(GetDataFilePath("G860.msr"), data);
            Assert(60, reader.Read() && data.GetCount() == 1, "Expected one sphere");
            const auto* sphere = dynamic_cast<const vekMeasSphere860*>(data.GetAt(0));
            if (Assert(61, sphere != nullptr, "Not 860 type"))
            {
                // Values read straight from the statement are compared within 1e-9. The fitted
                // radii are allowed 1e-6, as they are worked out from many points and carry the
                // rounding of that calculation.
                Assert(62, Near(sphere->GetToleranceConst().GetUpper(), 0.11), "Wrong UTOL");
                Assert(63, Near(sphere->GetToleranceConst().GetLower(), -0.22), "Wrong LTOL");
                Assert(64, Near(sphere->GetWeight(), 2), "Wrong W");
                Assert(65, sphere->GetPointsConst().GetCount() == 25, "The sphere should hold 25 points");
                const vekSphereNew& measured = sphere->GetMeasuredSphere();
                Assert(66, std::fabs(measured.GetRadius() - 14.9) < 1e-6 &&
                               measured.GetCenter() == vekCoordinate(1.5, 2.5, 3.5),
                       ("Wrong measured sphere: centre " + Text(measured.GetCenter()) + ", radius " +
                        std::to_string(measured.GetRadius()))
                           .c_str());
                Assert(67, Near(sphere->GetNominalSphere().GetRadius(), 15), "The nominal radius should be kept");
                AssertText(68, sphere->GetTagConst().GetTag(), "5", "The sphere's tag should be its number");
            }
        }
        // Without the reset, GetAt(0) would still give the sphere of the file before.
        data.Reset();
        {
            vekMSRDataReader reader(GetDataFilePath("G860_NoNominal.msr"), data);
            // A failed read gives null here, so the assert below covers a read fault and a wrong
            // kind of item alike.
            const auto* sphere = reader.Read() ? dynamic_cast<const vekMeasSphere860*>(data.GetAt(0)) : nullptr;
            if (Assert(70, sphere != nullptr, "A sphere without nominal should read"))
            {
                const vekSphereNew& nominal = sphere->GetNominalSphere();
                Assert(71, nominal.GetCenter() == vekCoordinate(560, 0, 0) && std::fabs(nominal.GetDiameter() - 30) < 1e-6,
                       ("The nominal should be fitted to the nominal points: centre " + Text(nominal.GetCenter()) +
                        ", diameter " + std::to_string(nominal.GetDiameter()))
                           .c_str());
            }
        }
        data.Reset();
        {
            vekMSRDataReader reader(GetDataFilePath("G860_inside.msr"), data);
            const auto* sphere = reader.Read() ? dynamic_cast<const vekMeasSphere860*>(data.GetAt(0)) : nullptr;
            Assert(72, sphere != nullptr && sphere->GetNominalSphere().GetSurfaceType() == 0, "Nominal not internal");
        }
        data.Reset();
        {
            vekMSRDataReader reader(GetDataFilePath("G850.msr"), data);
            const auto* circle = reader.Read() ? dynamic_cast<const vekMeasCircle850*>(data.GetAt(0)) : nullptr;
            if (Assert(73, data.GetCount() == 1 && circle != nullptr, "Not 850 type"))
            {
                Assert(74, Near(circle->GetToleranceConst().GetUpper(), 0.11) &&
                               Near(circle->GetToleranceConst().GetLower(), -0.22) && Near(circle->GetWeight(), 3),
                       "Wrong tolerance or weight of the circle");
                Assert(75, Near(circle->GetNominalCircle().GetRadius(), 4.5), "The diameter 9 should give radius 4.5");
                const vekArc& measured = circle->GetMeasuredCircle();
                Assert(76, std::fabs(measured.GetRadius() - 4.3) < 1e-6 &&
                               measured.GetCenter() == vekCoordinate(100.2, -108.1, -38),
                       ("Wrong measured circle: centre " + Text(measured.GetCenter()) + ", radius " +
                        std::to_string(measured.GetRadius()))
                           .c_str());
                Assert(77, circle->GetPointsConst().GetCount() == 6, "The circle should hold 6 points");
            }
        }
    }

    // Lines that a reader taking fields by position, keeping old values or stopping quietly
    // at the end of the file would accept.
    void CheckUnsoundFiles()
    {
        vekUTestScratchFolder folder("vekMSRDataReaderUTest");
        // A nominal statement used as a whole file: without the G801 that belongs to it there is
        // no complete point.
        const char* const nominal = "G800 N1 X1 Y2 Z3 I0 J0 K1 O0\n";
        struct Row
        {
            const char* lines;
            int code;
            int line;
            int items;
            const char* what;
        };
        const Row rows[] = {
            {"G800 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 Y2 X1 Z3 R1\n", 1011, 2, 0, "fields out of their order"},
            {"G800 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 X1 Y2 Z3 R\n", 1011, 2, 0, "a letter without its number"},
            {"G800 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 X1.2.3 Y2 Z3 R1\n", 1011, 2, 0, "a number that does not read"},
            {"G800 N1 X1 Y2 Z3 I0 J0 K1 Oabc\nG801 N1 X1 Y2 Z3 R1\n", 1010, 1, 0, "an offset of letters"},
            {"G800 N1 X1 Y2 Z3 I0 J0 K1 O0 U0.1\nG801 N1 X1 Y2 Z3 R1\n", 1010, 1, 0, "an upper tolerance without lower"},
            {"G850 N4 X0 Y0 Z0 I0 J0 K1 D10\nG800 N1 X5 Y0 Z0 I1 J0 K0 O0\nG801 N1 X5 Y0 Z0 R1\n", 1021, 3, 1,
             "a file that ends inside a circle"},
            {nominal, 1021, 1, 0, "a file that ends after a nominal statement"},
            {"G850 N4 X0 Y0 Z0 I0 J0 K1 D10\nG800 N1 X5 Y0 Z0 I1 J0 K0 O0\nG801 N1 X5 Y0 Z0 R1\n"
             "G850 N5 X0 Y0 Z0 I0 J0 K1 D10\n",
             1006, 4, 1, "a circle opened inside a circle"},
            {"G330 N1 X\n", 1009, 1, 0, "a G330 letter without its number"},
            {"g800n1x1y2z3i0j0k1o0\ng801 n1 x 1 y 2 z 3 r 1\n", 0, 0, 1, "lower case and blanks inside numbers (sound)"},
        };
        for (const Row& row : rows)
        {
            vekErrorMGR::ClearErrors();
            // The same name is written again for each row, so WriteFile has to replace the old
            // text, not add to it; otherwise the expected line numbers would be off.
            folder.WriteFile("unsound.msr", row.lines);
            vekMeasuredDataCO data;
            vekMSRDataReader reader(folder / "unsound.msr", data);
            const bool read = reader.Read();
            const std::string got = std::string(row.what) + ": read " + (read ? "passed" : "failed") + ", code " +
                                    std::to_string(reader.GetErrorCode()) + " on line " +
                                    std::to_string(reader.GetErrorLine()) + ", " + std::to_string(data.GetCount()) +
                                    " items";
            Assert(80, read == (row.code == 0) && reader.GetErrorCode() == row.code &&
                           reader.GetErrorLine() == row.line && data.GetCount() == row.items,
                   (got + "; expected code " + std::to_string(row.code) + " on line " + std::to_string(row.line)).c_str());
            if (row.code != 0)
                Assert(81, vekErrorMGR::GetLastErrorText().Find("unsound.msr") >= 0,
                       (got + ": the fault should be reported with the file name").c_str());
        }

        // A comment too long for the line buffer whose tail reads like a statement: refused
        // whole, never read as a point of its own.
        vekErrorMGR::ClearErrors();
        const std::string longLine = "G310 " + std::string(2050, 'a') + "G800 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 X1 Y2 Z3 R1\n";
        folder.WriteFile("long.msr", longLine.c_str());
        {
            vekMeasuredDataCO data;
            vekMSRDataReader reader(folder / "long.msr", data);
            const bool read = reader.Read();
            Assert(83, !read && reader.GetErrorCode() == 1023 && reader.GetErrorLine() == 1 &&
                           data.GetCount() == 0 && vekErrorMGR::GetLastErrorText().Find("Line too long") >= 0,
                   ("A line too long should stop the read with 1023 on its line, got code " +
                    std::to_string(reader.GetErrorCode()) + " on line " + std::to_string(reader.GetErrorLine()) +
                    " with " + std::to_string(data.GetCount()) + " items")
                       .c_str());
        }

        // A file whose reading fails: the fault is reported, never taken for the end.
        vekErrorMGR::ClearErrors();
        vekMeasuredDataCO data;
        // On Linux this file opens, but reading it from the start fails, because address 0 is not
        // mapped in the process. IsOpen is asserted first, so that a failure to open is not taken
        // for the read error.
        vekMSRDataReader failing("/proc/self/mem", data);
        Assert(82, failing.IsOpen() && !failing.Read() && failing.GetErrorCode() == 1020 &&
                       vekErrorMGR::GetLastErrorText().Find("Failed to read the file") >= 0,
               "A read error should end the read with 1020 and a message");
        vekErrorMGR::ClearErrors();
    }

    // Codes, sequence numbers and the capture mode are whole numbers written in digits,
    // within 32 bits: "800.7", "8E2" and "1E12" are faults of their line, never rounded,
    // wrapped or taken for another statement.
    // A comment statement without text, as the writer writes an empty comment, reads as an
    // empty comment of the next item; a text that starts like a number stays a comment.
    void CheckEmptyComment()
    {
        vekUTestScratchFolder folder("vekMSRDataReaderUTest");
        // Six comment statements stand before one point. The first ends in a carriage return,
        // which must not become its text; the second is in lower case with nothing after the code.
        // "e-mail 5", "5 mm" and ".5" begin with characters that could belong to a number.
        folder.WriteFile("empty.msr", "G310 \r\ng310\nG310 x\nG310 e-mail 5\nG310 5 mm\nG310 .5\n"
                                      "G800 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 X1 Y2 Z3 R1\n");
        vekMeasuredDataCO data;
        vekMSRDataReader reader(folder / "empty.msr", data);
        const bool read = reader.Read();
        // With any count other than one item the list stays null, got stays empty, and the assert
        // below fails and shows the reader's message.
        const vekStringArray* comments = data.GetCount() == 1 ? data.GetAt(0)->GetComments() : nullptr;
        vekString got;
        // The brackets make empty comments visible: two of them give "[][]", where the bare texts
        // joined together would show nothing.
        for (int i = 0; comments != nullptr && i < comments->GetCount(); ++i)
            got += "[" + comments->GetString(i) + "]";
        AssertText(120, got, "[][][x][e-mail 5][5 mm][.5]",
                   (std::string("Empty comments and comments that start like a number should read as written; read ") + (read ? "passed" : "failed") + " with " +
                    vekErrorMGR::GetLastErrorText().GetString())
                       .c_str());
    }

    // Tries fractions, exponents and values beyond 32 bits after the letters G, N and M. The read
    // has to stop at the faulty line and leave the collection empty.
    void CheckWholeNumbers()
    {
        vekUTestScratchFolder folder("vekMSRDataReaderUTest");
        struct Row
        {
            const char* lines;
            int code;
            int line;
            const char* text;
        };
        // A bad statement code gives 1005, while a bad sequence number takes the code of its
        // statement: 1010 for G800, 1011 for G801, 1016 for G850. The statement code is judged
        // first, so G801.2 with N1.9 gives 1005. 4294967297 is 2^32 + 1 and would wrap to 1,
        // matching the N1 of the G801 after it; 2147483648 is 2^31, one past the largest signed
        // 32-bit number.
        const Row rows[] = {
            {"G1E20 N1 X1\n", 1005, 1, "not a whole number"},
            {"G800.7 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 X1 Y2 Z3 R1\n", 1005, 1, "not a whole number"},
            {"G8E2 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 X1 Y2 Z3 R1\n", 1005, 1, "not a whole number"},
            {"G800 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801.2 N1.9 X1 Y2 Z3 R1\n", 1005, 2, "not a whole number"},
            {"G800 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1.9 X1 Y2 Z3 R1\n", 1011, 2, "sequence number is not a whole"},
            {"G800 N1E12 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1E12 X1 Y2 Z3 R1\n", 1010, 1, "sequence number is not a whole"},
            {"G800 N4294967297 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 X1 Y2 Z3 R1\n", 1010, 1, "sequence number is not a whole"},
            {"G850 N2147483648 X0 Y0 Z0 I0 J0 K1 D10\n", 1016, 1, "sequence number is not a whole"},
            {"G330 M1E12\n", 1009, 1, "Missing or incorrect G330 data"},
            {"G330 N1 M17.5 X5\n", 1009, 1, "Missing or incorrect G330 data"},
        };
        for (const Row& row : rows)
        {
            vekErrorMGR::ClearErrors();
            folder.WriteFile("numbers.msr", row.lines);
            vekMeasuredDataCO data;
            vekMSRDataReader reader(folder / "numbers.msr", data);
            const bool read = reader.Read();
            const vekString text = vekErrorMGR::GetLastErrorText();
            const std::string got = std::string("\"") + row.lines + "\": read " + (read ? "passed" : "failed") +
                                    ", code " + std::to_string(reader.GetErrorCode()) + " on line " +
                                    std::to_string(reader.GetErrorLine()) + ", " + std::to_string(data.GetCount()) +
                                    " items, message \"" + text.GetString() + "\"";
            Assert(90, !read && reader.GetErrorCode() == row.code && reader.GetErrorLine() == row.line &&
                           data.GetCount() == 0 && text.Find(row.text) >= 0 && text.Find("numbers.msr") >= 0,
                   (got + "; expected code " + std::to_string(row.code) + " on line " + std::to_string(row.line) +
                    " with no items and \"" + row.text + "\" after the file name")
                       .c_str());
        }
        // The largest sequence number in range still reads.
        vekErrorMGR::ClearErrors();
        // 2147483647 is 2^31 - 1, one below the number refused in the G850 row above. The G801
        // carries the same number as its G800, as in the sound pairs of the other checks.
        folder.WriteFile("numbers.msr", "G800 N2147483647 X1 Y2 Z3 I0 J0 K1 O0\nG801 N2147483647 X1 Y2 Z3 R1\n");
        vekMeasuredDataCO data;
        vekMSRDataReader reader(folder / "numbers.msr", data);
        const bool read = reader.Read();
        Assert(91, read && data.GetCount() == 1 && data.GetAt(0)->GetTagConst().GetTag() == "2147483647",
               (std::string("N2147483647 should read as one point tagged with it, got read ") +
                (read ? "passed" : "failed") + " with " + std::to_string(data.GetCount()) + " items")
                   .c_str());
        vekErrorMGR::ClearErrors();
    }
};

VEK_REGISTER_UTEST(vekMSRDataReaderUTest);
