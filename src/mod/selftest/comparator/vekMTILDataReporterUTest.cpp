// Writing measured data as capture statements: each point's G800 and G801 lines with its
// own sequence number (1, 303), every value in its place; comments, circles and spheres
// survive a write and a read back; data read back and written again is written the same,
// its vectors as read to the decimals written; items that are not valid are named in the notes after
// the closing line instead of being dropped without a word, and so is an item whose values
// are too large for a statement the reader takes (a diameter beyond the largest number too,
// and a circle or sphere that too few of its points are written for); a sphere at the origin
// whose points lie on another sphere is written with a note, since the reader takes that
// sphere for its nominal; comments come back as they were read, signed zeros kept and a line
// end's CR not taken for text; a report on a file that did not open is reported and fails.

#include "vekArc.h"
#include "vekDataTag.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekGrep.h"
#include "vekMSRDataReader.h"
#include "vekMTILDataReporter.h"
#include "vekMeasCircle850.h"
#include "vekMeasMultiPt.h"
#include "vekMeasPt830.h"
#include "vekMeasSinglePt.h"
#include "vekMeasSphere860.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredTolerance.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <cmath>
#include <string>
#include <vector>

class vekMTILDataReporterUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("vekMTILDataReporterUTest");
        m_report = folder / "vekMTILDataReporterUTest_Report.msr";
        CheckPointLines();
        CheckComments();
        CheckRoundTrip();
        CheckSecondWrite(folder);
        CheckFeatures();
        CheckFeaturePointNumbers();
        CheckPointVector();
        CheckOmittedItems();
        CheckTooLargeForReader();
        CheckRoundTripFaults(folder);
        CheckFileNotOpen();
        return HasPassed();
    }

private:
    vekString m_report;

    // Reads the file into the data; false when the read failed.
    bool ReadInto(const char* path, vekMeasuredDataCO& data)
    {
        vekMSRDataReader reader(path, data);
        return reader.Read();
    }

    bool Write(vekMeasuredDataCO& data)
    {
        vekMTILDataReporter reporter("msr");
        reporter.Open(m_report);
        return reporter.ReportData(&data);
    }

    void CheckPointLines()
    {
        struct Row
        {
            const char* file;
            const char* lines[2];
        };
        const Row rows[] = {
            {"vekDataSet.msr",
             {"G800 N1 X10.0000 Y20.0000 Z30.0000 I0.000000 J0.000000 K1.000000 O0.0000 U0.1000 L-0.1000 W1.0000",
              "G801 N1 X10.0000 Y20.0000 Z30.0500 R2.0000"}},
            {"vekDataSet9.msr", {"G800 N303 X10.0000", "G801 N303 X10.0000"}},
        };
        for (const Row& row : rows)
        {
            vekMeasuredDataCO data;
            Assert(1, ReadInto(GetDataFilePath(row.file), data) && data.GetCount() == 1,
                   (std::string(row.file) + ": Test msr file not been read").c_str());
            Assert(2, Write(data), "Unable to generate report!");
            vekFile file(m_report, 'r');
            vekGrep grep(file);
            for (const char* line : row.lines)
            {
                const vekString pattern = vekString("^") + line;
                grep.Rewind();
                Assert(3, grep.FindNext(pattern) != 0, (std::string("No line ") + line).c_str());
                Assert(4, grep.FindNext(pattern) == 0, (std::string("Too many lines ") + line).c_str());
            }
        }
    }

    void CheckComments()
    {
        vekMeasuredDataCO data;
        Assert(10, ReadInto(GetDataFilePath("vekDataSet10.msr"), data), "vekDataSet10 file not been read");
        Assert(11, Write(data), "Unable to generate report!");
        data.Reset();
        const bool read = ReadInto(m_report, data);
        Assert(12, read && data.GetCount() == 4,
               ("The report should read back as 4 points, but got " + std::to_string(data.GetCount())).c_str());
        const int counts[] = {3, 2, 0, 0};
        for (int i = 0; i < 4 && i < data.GetCount(); ++i)
        {
            const vekStringArray* comments = data.GetAt(i)->GetComments();
            Assert(13, (comments != nullptr ? comments->GetCount() : 0) == counts[i],
                   ("Wrong number of comments on point " + std::to_string(i + 1)).c_str());
        }
        if (const vekStringArray* comments = data.GetAt(1) != nullptr ? data.GetAt(1)->GetComments() : nullptr)
        {
            AssertText(14, comments->GetString(0), "Second point, first comment", "Wrong comments");
            AssertText(15, comments->GetString(1), "point 2", "Wrong comments");
        }
    }

    // Points read, written and read again are the same items: numbers, nominals, measured
    // points, offsets, tolerances, weights (the files hold no more decimals than are written).
    void CheckRoundTrip()
    {
        const char* const files[] = {"vekDataSet.msr", "vekDataSet9.msr", "vekDataSet10.msr", "vekDataSet11.msr"};
        for (const char* name : files)
        {
            vekMeasuredDataCO data;
            ReadInto(GetDataFilePath(name), data);
            Assert(16, data.GetCount() > 0 && Write(data), (std::string(name) + ": Unable to generate report!").c_str());
            vekMeasuredDataCO read;
            const bool readBack = ReadInto(m_report, read);
            Assert(17, readBack && read.IsEqual(data),
                   (std::string(name) + ": the report read back differs from the data written").c_str());
        }
    }

    // The nominal vectors of the points, features' points included, in order.
    static void CollectVectors(const vekMeasuredDataCO& data, std::vector<vekVector>& vectors)
    {
        for (int i = 0; i < data.GetCount(); ++i)
        {
            if (const auto* point = dynamic_cast<const vekMeasSinglePt*>(data.GetAt(i)))
                vectors.push_back(point->GetNominalVector());
            if (const auto* feature = dynamic_cast<const vekMeasMultiPt*>(data.GetAt(i)))
                CollectVectors(feature->GetPointsConst(), vectors);
        }
    }

    // Files whose vectors hold more decimals than are written, or come out of a rotation or
    // a sphere fit: read, written, read back and written again, the second write is the
    // first, and every vector read back is the one read to the 6 decimals written.
    void CheckSecondWrite(const vekUTestScratchFolder& folder)
    {
        // Turned a quarter about Z: components that come out as -1e-16 are written as zeros.
        folder.WriteFile("mixed.msr", "G310 first comment\n"
                                      "G330 N1 M17 R1 C90 X10\n"
                                      "G800 N1 X1.25 Y-2 Z3e-5 I0 J0.6 K0.8 O0.5 U0.1 L-0.1 W2\n"
                                      "G801 N1 X1.5 Y2 Z3 R1\n"
                                      "G850 N2 X0 Y0 Z0 I0 J0 K1 D10\n"
                                      "G800 N1 X5 Y0 Z0 I1 J0 K0 O0\n"
                                      "G801 N1 X5 Y0 Z0 R1\n"
                                      "G800 N2 X0 Y5 Z0 I0 J1 K0 O0\n"
                                      "G801 N2 X0 Y5 Z0 R1\n"
                                      "G800 N3 X-5 Y0 Z0 I-1 J0 K0 O0\n"
                                      "G801 N3 X-5 Y0 Z0 R1\n"
                                      "G851 N2\n"
                                      "G800 N3 X1 Y2 Z3 I1 J1 K1 O0\n"
                                      "G801 N3 X1 Y2 Z3 R1\n"
                                      // Unit length within 1e-6, but not as 6 decimals keep it.
                                      "G800 N4 X1 Y2 Z3 I0.6000006 J0.8000006 K0 O0\n"
                                      "G801 N4 X1 Y2 Z3 R1\n");
        const vekString files[] = {GetDataFilePath("G850.msr"), GetDataFilePath("G860_NoNominal.msr"),
                                   GetDataFilePath("G860.msr"), folder / "mixed.msr"};
        for (const vekString& file : files)
        {
            const std::string name = file.GetString();
            vekMeasuredDataCO data;
            Assert(50, ReadInto(file, data) && Write(data), (name + ": should be read and written").c_str());
            const vekString first = folder.ReadFile("vekMTILDataReporterUTest_Report.msr");
            vekMeasuredDataCO read;
            Assert(51, ReadInto(m_report, read) && Write(read), (name + ": the report should read back").c_str());
            const vekString second = folder.ReadFile("vekMTILDataReporterUTest_Report.msr");
            AssertText(52, second, first, (name + ": the report read back and written again").c_str());
            std::vector<vekVector> vectors;
            std::vector<vekVector> vectorsRead;
            CollectVectors(data, vectors);
            CollectVectors(read, vectorsRead);
            Assert(53, vectors.size() == vectorsRead.size(), (name + ": the points read back").c_str());
            for (size_t i = 0; i < vectors.size() && i < vectorsRead.size(); ++i)
                for (int c = 0; c < 3; ++c)
                    Assert(54, std::fabs(vectors[i][c] - vectorsRead[i][c]) <= 0.5e-6 * (1 + 1e-9),
                           (name + ": vector " + std::to_string(i + 1) + " component " + std::to_string(c) + " read " +
                            std::to_string(vectors[i][c]) + ", read back " + std::to_string(vectorsRead[i][c]))
                               .c_str());
        }
    }

    void CheckFeatures()
    {
        const struct
        {
            const char* file;
            int points;
        } rows[] = {{"g850.msr", 6}, {"g860.msr", 25}};
        for (const auto& row : rows)
        {
            vekMeasuredDataCO data;
            Assert(20, ReadInto(GetDataFilePath(row.file), data), (std::string(row.file) + " failed to load").c_str());
            Assert(21, Write(data), "Unable to generate report!");
            vekMeasuredDataCO read;
            Assert(22, ReadInto(m_report, read) && read.GetCount() == 1,
                   (std::string(row.file) + ": the report should read back").c_str());
            const auto* feature = dynamic_cast<const vekMeasMultiPt*>(read.GetAt(0));
            Assert(23, feature != nullptr && feature->GetPointsConst().GetCount() == row.points,
                   (std::string(row.file) + ": expected " + std::to_string(row.points) + " points").c_str());
        }
    }

    // A circle or sphere whose points carry numbers other than 1, 2, ...: its first point is
    // written as 1, as the reader needs, and the whole reads back.
    void CheckFeaturePointNumbers()
    {
        for (const int firstTag : {5, -1})
        {
            vekMeasuredDataCO data;
            vekMeasSphere860 sphere;
            sphere.SetTag(vekDataTag(9));
            const double corners[][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
            for (int i = 0; i < 4; ++i)
            {
                vekMeasSurfPt800 point;
                const vekCoordinate at(corners[i][0], corners[i][1], corners[i][2]);
                point.Set(at, vekVector(corners[i][0], corners[i][1], corners[i][2]), 0, at, 1);
                point.SetTag(vekDataTag(firstTag + i));
                sphere.GetPoints().AddClone(point);
            }
            data.AddClone(sphere);
            const std::string what = "a sphere whose points are numbered from " + std::to_string(firstTag);
            Assert(60, Write(data), (what + ": the report should be written").c_str());
            vekErrorMGR::ClearErrors();
            vekMeasuredDataCO read;
            const bool readBack = ReadInto(m_report, read);
            const auto* feature = read.GetCount() == 1 ? dynamic_cast<const vekMeasMultiPt*>(read.GetAt(0)) : nullptr;
            Assert(61, readBack && feature != nullptr && feature->GetPointsConst().GetCount() == 4,
                   (what + ": the report should read back as the sphere with its 4 points; " +
                    vekErrorMGR::GetLastErrorText().GetString())
                       .c_str());
            vekErrorMGR::ClearErrors();
        }
    }

    // A point (G830) whose vector is not (0, 0, 1) is written with a note that its vector is
    // not kept, since the statement holds none; one with (0, 0, 1) gets no note.
    void CheckPointVector()
    {
        for (const bool upright : {true, false})
        {
            vekMeasuredDataCO data;
            vekMeasPt830 point;
            point.Set(vekCoordinate(1, 2, 3), upright ? vekVector(0, 0, 1) : vekVector(1, 0, 0), 0,
                      vekCoordinate(1, 2, 3), 1);
            point.SetTag(vekDataTag(7));
            data.AddClone(point);
            Assert(70, Write(data), "Unable to generate report!");
            vekFile file(m_report, 'r');
            vekGrep grep(file);
            const bool noted = grep.FindNext("^Note: item 1 .tag 7. written without its vector .1.000000, 0.000000, "
                                             "0.000000.") != 0;
            Assert(71, noted != upright,
                   upright ? "A point of vector (0, 0, 1) should be written without a note"
                           : "A point of vector (1, 0, 0) should be written with a note that its vector is not kept");
        }
    }

    void CheckOmittedItems()
    {
        vekMeasuredDataCO data;
        vekMeasSurfPt800 point;
        point.Set(vekCoordinate(1, 0, 0), vekVector(0, 0, 1), 0, vekCoordinate(1, 0, 0), 1);
        point.SetTag(vekDataTag(1));
        data.AddClone(point);
        point.SetValid(false);
        point.SetTag(vekDataTag(2));
        data.AddClone(point);
        point.SetValid(true);
        vekMeasCircle850 circle;
        circle.SetTag(vekDataTag(3));
        for (int i = 1; i <= 2; ++i)
        {
            point.SetTag(vekDataTag(i));
            circle.GetPoints().AddClone(point);
        }
        data.AddClone(circle);
        vekMeasSphere860 sphere;
        sphere.SetTag(vekDataTag(4));
        for (int i = 1; i <= 3; ++i)
        {
            point.SetTag(vekDataTag(i));
            sphere.GetPoints().AddClone(point);
        }
        data.AddClone(sphere);
        // Three points, two of them invalid: a circle of one written point, which the reader
        // would refuse.
        vekMeasCircle850 sparse;
        sparse.SetTag(vekDataTag(5));
        for (int i = 1; i <= 3; ++i)
        {
            point.SetValid(i == 1);
            point.SetTag(vekDataTag(i));
            sparse.GetPoints().AddClone(point);
        }
        point.SetValid(true);
        data.AddClone(sparse);
        Assert(30, Write(data), "Unable to generate report!");

        vekFile file(m_report, 'r');
        vekGrep grep(file);
        const char* const notes[] = {"^Note: item 2 .tag 2. not written: an invalid point",
                                     "^Note: item 3 .tag 3. not written: a circle of 2 points or fewer",
                                     "^Note: item 4 .tag 4. not written: a sphere of 3 points or fewer",
                                     "^Note: item 5 .tag 5. not written: a circle of 2 points or fewer"};
        for (const char* note : notes)
        {
            grep.Rewind();
            Assert(31, grep.FindNext(note) != 0, (std::string("The report should note the item left out: ") + note).c_str());
        }
        vekMeasuredDataCO read;
        Assert(32, ReadInto(m_report, read) && read.GetCount() == 1,
               "The report with its notes should read back as the one valid point");
    }

    // Values whose fixed decimals would make a statement longer than the reader's line: the
    // item is named in the notes and left out with its comment, and what is written reads
    // back whole.
    void CheckTooLargeForReader()
    {
        const double big = 1e300;
        for (const bool asCircle : {false, true})
        {
            vekMeasuredDataCO data;
            vekMeasSurfPt800 point;
            point.Set(vekCoordinate(1, 2, 3), vekVector(0, 0, 1), 0, vekCoordinate(1, 2, 3), 1);
            point.SetTag(vekDataTag(1));
            data.AddClone(point);
            vekStringArray comments;
            comments.Add("comment of the large item");
            if (asCircle)
            {
                vekMeasCircle850 circle;
                vekArc nominal;
                nominal.SetCenter(vekCoordinate(big, big, big));
                nominal.SetRadius(big);
                circle.SetNominalCircle(nominal);
                circle.SetTolerance(vekMeasuredTolerance(big, -big));
                circle.SetWeight(big);
                circle.SetTag(vekDataTag(2));
                circle.SetComments(comments);
                for (int i = 0; i < 3; ++i)
                {
                    point.Set(vekCoordinate(i, 1, 0), vekVector(0, 0, 1), 0, vekCoordinate(i, 1, 0), 1);
                    point.SetTag(vekDataTag(i + 1));
                    circle.GetPoints().AddClone(point);
                }
                data.AddClone(circle);
            }
            else
            {
                point.Set(vekCoordinate(big, big, big), vekVector(0, 0, 1), big, vekCoordinate(1, 2, 3), 1);
                point.SetTolerance(vekMeasuredTolerance(big, -big));
                point.SetWeight(big);
                point.SetTag(vekDataTag(2));
                point.SetComments(comments);
                data.AddClone(point);
            }
            const std::string what = asCircle ? "a circle of values of 1e300" : "a point of values of 1e300";
            Assert(33, Write(data), (what + ": the report should be written").c_str());
            vekErrorMGR::ClearErrors();
            vekMeasuredDataCO read;
            const bool readBack = ReadInto(m_report, read);
            Assert(34, readBack && read.GetCount() == 1 && read.GetAt(0)->GetComments() == nullptr,
                   (what + ": the report should read back as the one point that fits, without the large item's "
                           "comment; read " + (readBack ? "passed" : "failed") + " with " +
                    std::to_string(read.GetCount()) + " items, " + vekErrorMGR::GetLastErrorText().GetString())
                       .c_str());
            vekFile file(m_report, 'r');
            vekGrep grep(file);
            Assert(35, grep.FindNext("^Note: item 2 .tag 2. not written: a value too large for a capture statement") != 0,
                   (what + ": the report should note the item left out").c_str());
            vekErrorMGR::ClearErrors();
        }
    }

    // Data that once broke the round trip: comments with a signed zero or a line end's CR,
    // a circle and a sphere whose diameter passes the largest number, features whose points
    // left out as too large leave too few; and a sphere at the origin whose points lie on
    // another sphere, written with a note. Read (or made), written, read back and
    // written again: what reads back is what was written, the second write is the first,
    // and an item left out is noted.
    void CheckRoundTripFaults(const vekUTestScratchFolder& folder)
    {
        folder.WriteFile("comments.msr", "G310 offset -0.0 mm\nG310 x\r \nG310\r \nG310 a\rb\n"
                                         "G800 N1 X1 Y2 Z3 I0 J0 K1 O0\nG801 N1 X1 Y2 Z3 R1\n");
        vekMeasuredDataCO comments;
        Assert(80, ReadInto(folder / "comments.msr", comments), "The file of comments should read");

        const double huge = 1.5e308;  // twice it is beyond the largest double
        vekMeasuredDataCO features;
        vekMeasSurfPt800 point;
        point.Set(vekCoordinate(1, 2, 3), vekVector(0, 0, 1), 0, vekCoordinate(1, 2, 3), 1);
        point.SetTag(vekDataTag(1));
        features.AddClone(point);
        const double corners[][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
        const auto addPoints = [&](vekMeasMultiPt& feature, int count, int tooLarge) {
            for (int i = 0; i < count; ++i)
            {
                const vekCoordinate at(corners[i][0], corners[i][1], corners[i][2]);
                vekMeasSurfPt800 corner;
                corner.Set(at, vekVector(corners[i][0], corners[i][1], corners[i][2]), 0, at, 1);
                // Values whose fixed decimals make a statement longer than the reader's line.
                if (i == tooLarge)
                {
                    const double big = 1e300;
                    corner.Set(vekCoordinate(big, big, big), vekVector(0, 0, 1), big, at, 1);
                    corner.SetTolerance(vekMeasuredTolerance(big, -big));
                    corner.SetWeight(big);
                }
                corner.SetTag(vekDataTag(i + 1));
                feature.GetPoints().AddClone(corner);
            }
        };
        vekMeasCircle850 wideCircle;
        vekArc arc;
        arc.SetRadius(huge);
        wideCircle.SetNominalCircle(arc);
        wideCircle.SetTag(vekDataTag(2));
        addPoints(wideCircle, 3, -1);
        features.AddClone(wideCircle);
        vekMeasSphere860 wideSphere;
        vekSphereNew ball;
        ball.SetRadius(huge);
        wideSphere.SetNominalSphere(ball);
        wideSphere.SetTag(vekDataTag(3));
        addPoints(wideSphere, 4, -1);
        features.AddClone(wideSphere);
        vekMeasCircle850 thinCircle;
        thinCircle.SetTag(vekDataTag(4));
        addPoints(thinCircle, 3, 2);
        features.AddClone(thinCircle);
        vekMeasSphere860 thinSphere;
        thinSphere.SetTag(vekDataTag(5));
        addPoints(thinSphere, 4, 0);
        features.AddClone(thinSphere);
        // At the origin the reader takes the sphere the points lie on for the nominal: a unit
        // sphere whose points lie on it reads back whole; one whose points lie on a sphere about
        // (10, 0, 0) is written with a note and reads back with that sphere (below).
        const auto sphereAtOrigin = [&](double shift, int tag) {
            vekMeasSphere860 atOrigin;
            vekSphereNew unit;
            unit.SetRadius(1.0);
            atOrigin.SetNominalSphere(unit);
            atOrigin.SetTag(vekDataTag(tag));
            for (int i = 0; i < 4; ++i)
            {
                const vekCoordinate at(corners[i][0] + shift, corners[i][1], corners[i][2]);
                vekMeasSurfPt800 corner;
                corner.Set(at, vekVector(corners[i][0], corners[i][1], corners[i][2]), 0, at, 1);
                corner.SetTag(vekDataTag(i + 1));
                atOrigin.GetPoints().AddClone(corner);
            }
            return atOrigin;
        };
        features.AddClone(sphereAtOrigin(0.0, 6));

        struct Row
        {
            const char* what;
            vekMeasuredDataCO* data;
            const char* shown;  // comments read back, or the notes written
        };
        const Row rows[] = {
            {"comments", &comments, "[offset -0.0 mm][x][][a\rb]"},
            {"features that cannot be written whole", &features,
             "[Note: item 2 (tag 2) not written: a value too large for a capture statement]"
             "[Note: item 3 (tag 3) not written: a value too large for a capture statement]"
             "[Note: item 4 (tag 4) not written: a circle of 2 points or fewer]"
             "[Note: item 5 (tag 5) not written: a sphere of 3 points or fewer]"},
        };
        for (const Row& row : rows)
        {
            const std::string what = std::string(" (") + row.what + ")";
            Assert(81, Write(*row.data), ("Unable to generate report" + what).c_str());
            const vekString first = folder.ReadFile("vekMTILDataReporterUTest_Report.msr");
            vekErrorMGR::ClearErrors();
            vekMeasuredDataCO read;
            const bool readBack = ReadInto(m_report, read);
            Assert(82, readBack, ("The report should read back" + what + ": " + vekErrorMGR::GetLastErrorText().GetString()
                                  + "\n" + first.GetString()).c_str());
            vekErrorMGR::ClearErrors();
            Assert(83, Write(read), ("Unable to write the report read back" + what).c_str());
            // Items left out are not there to be noted again: the statements are compared.
            const auto statements = [](const vekString& text) {
                const std::string all = text.GetString();
                return vekString(all.substr(0, all.find("  ====")).c_str());
            };
            AssertText(84, statements(folder.ReadFile("vekMTILDataReporterUTest_Report.msr")), statements(first),
                       ("The report read back and written again" + what).c_str());
            std::string shown;
            if (read.GetCount() > 0 && read.GetAt(0)->GetComments() != nullptr)
            {
                const vekStringArray& texts = *read.GetAt(0)->GetComments();
                for (int i = 0; i < texts.GetCount(); ++i)
                    shown += "[" + std::string(texts.GetString(i).GetString()) + "]";
            }
            const std::string text = first.GetString();
            for (size_t at = text.find("Note: "); at != std::string::npos; at = text.find("Note: ", at + 1))
                shown += "[" + text.substr(at, text.find_first_of("\r\n", at) - at) + "]";
            AssertText(85, vekString(shown.c_str()), row.shown, ("Comments or notes" + what).c_str());
        }
        vekMeasuredDataCO offOrigin;
        offOrigin.AddClone(sphereAtOrigin(10.0, 1));
        Assert(86, Write(offOrigin), "Unable to write the sphere at the origin");
        vekFile file(m_report, 'r');
        vekGrep grep(file);
        Assert(87, grep.FindNext("^Note: item 1 .tag 1. written at the origin while its points lie on another sphere: the "
                                 "reader takes that sphere for its nominal") != 0,
               "A sphere at the origin whose points lie on another sphere should be written with a note");
        vekMeasuredDataCO read;
        const auto* sphere = ReadInto(m_report, read) && read.GetCount() == 1
                                 ? dynamic_cast<const vekMeasSphere860*>(read.GetAt(0)) : nullptr;
        Assert(88, sphere != nullptr && std::fabs(sphere->GetNominalSphere().GetCenter().GetX() - 10.0) < 1e-3,
               "The sphere at the origin should read back with the sphere its points lie on");
    }

    void CheckFileNotOpen()
    {
        vekErrorMGR::ClearErrors();
        vekMeasuredDataCO data;
        vekMTILDataReporter reporter("msr");
        Assert(40, !reporter.ReportData(&data), "A report without an open file should fail");
        Assert(41, vekErrorMGR::GetLastErrorText().Find("Report not written") >= 0,
               "A report without an open file should be reported");
        vekErrorMGR::ClearErrors();
    }
};

VEK_REGISTER_UTEST(vekMTILDataReporterUTest);
