// The saved forms of maths values: Euler angles, matrices given as Euler angles and
// coordinate systems written and read back by vekMathsXMLWriter and vekMathsXMLReader,
// writing the same values twice giving the same document, and the further forms of
// coordinates, vectors, points with direction, matrices and named sections.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekEulerAngles.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekGeometryUTestTools.h"
#include "vekMathsXMLReader.h"
#include "vekMathsXMLWriter.h"
#include "vekMatrix.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUnits.h"
#include "vekVPoint.h"
#include "vekVector.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <cmath>
#include <cstring>
#include <fstream>

using namespace vekGeometryUTestTools;

namespace {

// A document of saved values: a tree under the root "vekXMLTree".
struct Document
{
    // The default initialiser lets an array of two documents be built without arguments. Both
    // trees get the same root name, so a difference between their dumps comes from what was
    // written into them.
    vekUTestDataSaver saver{"vekXMLTree"};
};

// The Euler angles of a matrix in the static order "XYZ".
vekEulerAngles AnglesOf(const vekMatrix& m)
{
    vekEulerAngles angles;
    m.GetEulerAngles(angles);
    return angles;
}

// Angles are compared to 8 decimals and not with ==, because a loaded angle has been through text,
// and the angles of a coordinate system have also been turned into a matrix and back.
bool SameAngle(double loaded, double saved)
{
    return vekUnits::AreEqualToDecimals(loaded, saved, 8);
}

// Compares the three angles and leaves the order out, so two sets with equal numbers but different
// orders count as the same. The order has its own checks, 1002 and 1004.
bool SameAngles(const vekEulerAngles& loaded, const vekEulerAngles& saved)
{
    return SameAngle(loaded.GetFirstAngle(), saved.GetFirstAngle()) &&
           SameAngle(loaded.GetSecondAngle(), saved.GetSecondAngle()) &&
           SameAngle(loaded.GetThirdAngle(), saved.GetThirdAngle());
}

// The saved Euler entries: zero angles, angles that are not whole numbers, a zero matrix
// and a matrix whose elements form no rotation, the last two in Euler form.
struct EulerEntries
{
    vekEulerAngles e0;
    vekEulerAngles e1;
    vekMatrix zero;
    vekMatrix m16;

    // The member zero is not set here: it stays as the default constructor of vekMatrix leaves it.
    // e0 is set explicitly, so the expected values do not depend on what a new vekEulerAngles
    // holds.
    EulerEntries()
    {
        e0.SetFirstAngle(0);
        e0.SetSecondAngle(0);
        e0.SetThirdAngle(0);
        e1.SetFirstAngle(15.2);
        e1.SetSecondAngle(13.3);
        e1.SetThirdAngle(89.3);
        // The squares of the first three elements add up to 0.81 + 60.84 + 11.56 = 73.21, where a
        // rotation would give 1. Three angles cannot bring such elements back, so the tests
        // compare the angles derived from the matrix and not its elements.
        const double elements[16] = {0.9, 7.8, 3.4, 8.7, 7.2, 48.5, 10.3, 16.2,
                                     98.2, 13.5, 0.4, 0.6, 15.3, 41.8, 21.0, 74.3};
        m16.SetFromArray16(elements);
    }

    // Takes the general vekDataSaver, so the same calls fill the tree in memory and the XML file.
    // Keep the order of the four calls: TestEulerAngles picks entries 2 and 4 by position. The
    // last argument of WriteMatrix selects the form: 1 gives an EulerAngles section, while
    // TestValueForms uses 0 for the elements and 2 for a form that writes nothing.
    void Write(vekDataSaver& saver) const
    {
        vekMathsXMLWriter writer(&saver);
        writer.WriteEulerAngles("Euler1", e0, "XYZr");
        writer.WriteEulerAngles("Euler2", e1, "XYZr");
        writer.WriteMatrix("Euler3", zero, 1);
        writer.WriteMatrix("Euler4", m16, 1);
    }
};

// The two saved coordinate systems: one untouched, one translated and turned about a
// direction that is not of unit length.
struct SystemEntries
{
    // These are the names of the objects. The sections in the document are called CSys1 and CSys2,
    // and a reader has to ask for those.
    vekCoordinateSystem c1{"CoordinateSystem1"};
    vekCoordinateSystem c2{"CoordinateSystem2"};

    SystemEntries()
    {
        // The tests compare with the origin and angles of this object, not with literals, so these
        // numbers can change without touching the checks. The direction below has length
        // sqrt(0.26), about 0.51.
        c2.Translate(vekCoordinate(600.5, 523.1, 782.1));
        c2.RotateAbout(vekVector(0.3, 0.4, 0.1), 45);
    }

    void Write(vekDataSaver& saver) const
    {
        vekMathsXMLWriter writer(&saver);
        writer.WriteCoordinateSystem("CSys1", c1);
        writer.WriteCoordinateSystem("CSys2", c2);
    }
};

// A file of the test data folder that does not exist before or after the test.
class TemporaryFile
{
public:
    // Removes a file left behind by a run that was cut short, so that text found by Read must come
    // from the present run.
    explicit TemporaryFile(const vekString& path) : m_path(path) { RemoveFile(m_path.GetString()); }
    // The object stands for the file on disk, not just for its path: the file goes when the object
    // leaves its scope. The tests declare their streams and loaders after it, so these are
    // destroyed, and the stream is closed, before the removal.
    ~TemporaryFile() { RemoveFile(m_path.GetString()); }
    const char* GetPath() const { return m_path.GetString(); }
    // The whole file; empty when it cannot be read.
    vekString Read() const
    {
        // A failed read shows only as an empty text, so callers test IsEmpty before they compare;
        // two unreadable files would otherwise count as identical.
        vekString text;
        vekFile file(m_path.GetString(), 'r');
        file.ReadAll(text);
        return text;
    }

private:
    vekString m_path;
};

// Byte for byte, not ignoring case as text equality does.
bool SameBytes(const vekString& a, const vekString& b)
{
    // The lengths are compared first, so memcmp runs only on texts of equal length and cannot read
    // past the end of the shorter one.
    return a.Length() == b.Length() && std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.Length())) == 0;
}

} // namespace

// Tests the writer and the reader as a pair. Three methods write values to a tree in memory, read
// them back and compare them with the originals; TestMissingParts and TestNamedSections read trees
// built by hand, and TestXMLFiles repeats the round trip through files on disk. The class has no
// fields of its own: each method builds its own documents, so none needs another to have run
// first. Check numbers are distinct across the methods, 1 to 26 for the basic round trips and from
// 1001 for the rest.
class vekEulerAnglesUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestEulerAngles();
        TestCoordinateSystems();
        TestValueForms();
        TestMissingParts();
        TestNamedSections();
        TestXMLFiles();
        return HasPassed();
    }

private:
    void TestEulerAngles()
    {
        const EulerEntries entries;
        const vekEulerAngles& e0 = entries.e0;
        const vekEulerAngles& e1 = entries.e1;
        // Two documents receive the same calls, so differing dumps would mean that the output
        // depends on more than the values. After check 1 the method works on the first document
        // alone.
        Document files[2];
        for (Document& file : files)
            entries.Write(file.saver);
        AssertText(1, files[0].saver.GetRoot().Dump(), files[1].saver.GetRoot().Dump(), "Files should be identical");

        vekUTestDataLoader loader(files[0].saver.GetRoot());
        vekMathsXMLReader reader(&loader);
        vekEulerAngles loaded[4];
        // Read out of document order: each entry is found by its name.
        Assert(5, reader.ReadEulerAngles("Euler4", loaded[3]), "Failed to find Euler 4");
        // The check number belongs to the entry and not to the order of reading: entry n has
        // number n + 1, and its angles go to loaded[n - 1], which the loop below relies on.
        Assert(2, reader.ReadEulerAngles("Euler1", loaded[0]), "Failed to find Euler 1");
        Assert(4, reader.ReadEulerAngles("Euler3", loaded[2]), "Failed to find Euler 3");
        // Asked for in capitals although it was written as Euler2, because names have to match
        // whatever their case.
        Assert(3, reader.ReadEulerAngles("EULER2", loaded[1]), "Failed to find Euler 2");

        // A matrix saved in Euler form comes back as angles, so entries 3 and 4 are compared with
        // the angles extracted from the original matrices, while e0 and e1 are compared as they
        // were set.
        const vekEulerAngles saved[4] = {e0, e1, AnglesOf(entries.zero), AnglesOf(entries.m16)};
        static const char* const messages[4][3] = {
            {"Saved Euler 1 First Angle different to Loaded Euler 1 First Angle ",
             "Saved Euler 1 Second Angle different to Loaded Euler 1 Second Angle",
             "Saved Euler 1 Third Angle different to Loaded Euler 1 Third Angle"},
            {"Saved Euler 2 First Angle different to Loaded Euler 2 First Angle ",
             "Saved Euler 2 Second Angle different to Loaded Euler 2 Second Angle",
             "Saved Euler 2 Third Angle different to Loaded Euler 2 Third Angle"},
            {"Saved Euler 3 First Angle different to Loaded Euler 3 First Angle ",
             "Saved Euler 3 Second Angle different to Loaded Euler 3 Second Angle",
             "Saved Euler 3 Third Angle different to Loaded Euler 3 Third Angle"},
            {"Saved Euler 4 First Angle different to Loaded Euler 4 First Angle ",
             "Saved Euler 4 Second Angle different to Loaded Euler 4 Second Angle",
             "Saved Euler 4 Third Angle different to Loaded Euler 4 Third Angle"},
        };
        // Numbers 1 to 5 are taken above. Four entries of three angles use 6 to 17, and
        // TestCoordinateSystems goes on from 18. The third angle of Euler 2, for example, is check
        // 6 + 3 + 2 = 11.
        int check = 6;
        for (int n = 0; n < 4; ++n)
        {
            Assert(check++, SameAngle(loaded[n].GetFirstAngle(), saved[n].GetFirstAngle()), messages[n][0]);
            Assert(check++, SameAngle(loaded[n].GetSecondAngle(), saved[n].GetSecondAngle()), messages[n][1]);
            Assert(check++, SameAngle(loaded[n].GetThirdAngle(), saved[n].GetThirdAngle()), messages[n][2]);
        }
        // A reader that stayed inside a section would make the next search by name start there
        // instead of at the root.
        Assert(1001, loader.GetCurrent() == &files[0].saver.GetRoot(), "Every read should leave the loader at the root");

        // The angles are written as held, with the order text given; a matrix in Euler form
        // carries the static order "XYZ".
        const vekUTestDataNode* second = files[0].saver.GetRoot().FindChild("EulerAngles", 2);
        // Positions count from 1, both among children of one name and in GetChildAt. The fourth
        // EulerAngles section is therefore Euler4, which was written from a matrix.
        const vekUTestDataNode* fourth = files[0].saver.GetRoot().FindChild("EulerAngles", 4);
        Assert(1002, second && second->GetChildCount() == 5 && SameText(second->GetChildAt(1)->GetName(), "Name") &&
                         SameText(second->GetChildAt(2)->GetText(), "XYZr") && SameText(second->GetChildAt(3)->GetName(), "EulerFirst") &&
                         SameText(second->GetChildAt(5)->GetName(), "EulerThird") && fourth &&
                         SameText(fourth->FindChild("EulerOrder")->GetText(), "XYZ"),
               "An Euler entry should hold Name, EulerOrder, EulerFirst, EulerSecond and EulerThird in that order");
        // The failed read of Euler5 uses the same object as the good read before it. Check 1004
        // therefore also depends on a failed read leaving the order of Euler2 in place.
        vekEulerAngles rotating;
        Assert(1003, reader.ReadEulerAngles("Euler2", rotating) && !reader.ReadEulerAngles("Euler5", rotating),
               "A name that was never written should read back false");
        // GetOrderParts fills six values at once; the check needs only frame, which is 1 for the
        // rotating order that the "r" in XYZr asks for.
        int i = 0, j = 0, k = 0, parity = 0, repetition = 0, frame = 0;
        rotating.GetOrderParts(i, j, k, parity, repetition, frame);
        Assert(1004, frame == 1, "The order read back should set the rotating frame of XYZr");
    }

    // Rotations are compared as angles taken from the matrices of both systems, and origins
    // directly. The last part saves a system with an order of its own and compares whole matrices
    // instead.
    void TestCoordinateSystems()
    {
        const SystemEntries entries;
        const vekCoordinateSystem& c1 = entries.c1;
        const vekCoordinateSystem& c2 = entries.c2;
        Document files[2];
        for (Document& file : files)
            entries.Write(file.saver);
        AssertText(18, files[0].saver.GetRoot().Dump(), files[1].saver.GetRoot().Dump(), "Files should be identical");

        vekUTestDataLoader loader(files[0].saver.GetRoot());
        vekMathsXMLReader reader(&loader);
        vekCoordinateSystem f1;
        vekCoordinateSystem f2;
        Assert(19, reader.ReadCoordinateSystem("CSys1", f1), "Failed to find CSys 1");
        Assert(20, reader.ReadCoordinateSystem("CSys2", f2), "Failed to find CSys 2");

        const vekEulerAngles loaded1 = AnglesOf(f1.GetMatrix());
        const vekEulerAngles saved1 = AnglesOf(c1.GetMatrix());
        const vekEulerAngles loaded2 = AnglesOf(f2.GetMatrix());
        const vekEulerAngles saved2 = AnglesOf(c2.GetMatrix());
        Assert(21, SameAngle(loaded1.GetFirstAngle(), saved1.GetFirstAngle()), "Saved CSys EA 1 different to Loaded CSys EA 2");
        Assert(22, SameAngle(loaded1.GetSecondAngle(), saved1.GetSecondAngle()), "Saved CSys EA 1 different to Loaded CSys EA 2");
        Assert(23, SameAngle(loaded1.GetThirdAngle(), saved1.GetThirdAngle()), "Saved CSys EA 1 different to Loaded CSys EA 2");
        Assert(24, SameAngle(loaded2.GetFirstAngle(), saved2.GetFirstAngle()), "Saved CSys EA 3 different to Loaded CSys EA 4");
        Assert(25, SameAngle(loaded2.GetSecondAngle(), saved2.GetSecondAngle()), "Saved CSys EA 3 different to Loaded CSys EA 4");
        Assert(26, SameAngle(loaded2.GetThirdAngle(), saved2.GetThirdAngle()), "Saved CSys EA 3 different to Loaded CSys EA 4");

        // For the untouched system the check is absolute, a unit matrix and a default origin, so a
        // fault that changed the saved and the loaded angles alike would still show.
        Assert(1010, f2.GetOrigin() == c2.GetOrigin() && f1.GetMatrix().IsUnit() && f1.GetOrigin() == vekCoordinate(),
               "Read systems should have the written origins; an untouched system reads back untouched");
        // The saved object is called CoordinateSystem1 and its section CSys1, yet f1 keeps the
        // name it had before the read.
        AssertText(1011, f1.GetName(), "NOTSET", "The system's name is the caller's: it is not read");

        // The angles are stored for the static order "XYZ" whatever the system's own order.
        vekCoordinateSystem zxz("Zxz");
        // The numbers 30, 60 and 90 in the order ZXZr describe another rotation than the same
        // numbers in XYZ. The writer has to convert them; copying them under the new order would
        // fail check 1013.
        zxz.SetDefaultOrder("ZXZr");
        zxz.SetEulerAngles(30, 60, 90, "ZXZr");
        Document file;
        vekMathsXMLWriter(&file.saver).WriteCoordinateSystem("Zxz", zxz);
        // A coordinate system is a section that bears the given name itself, whereas Euler angles
        // are sections called EulerAngles that are told apart by their Name entry.
        const vekUTestDataNode* section = file.saver.GetRoot().FindChild("Zxz");
        // euler can be set only if section was found, so testing euler first in check 1012 also
        // covers the uses of section there.
        const vekUTestDataNode* euler = section ? section->FindChild("EulerAngles") : nullptr;
        Assert(1012, euler && SameText(euler->FindChild("EulerOrder")->GetText(), "XYZ") &&
                         SameText(section->FindChild("Name")->GetText(), "Zxz") && !section->FindChild("DefaultOrder"),
               "A system's rotation should be written as static XYZ angles, its order not at all");
        vekUTestDataLoader zxzLoader(file.saver.GetRoot());
        vekCoordinateSystem back;
        // Starts from the result of the read, so a failed read fails the check whatever back
        // holds. The sixteen elements are compared because the angles cannot be: ZXZr angles were
        // set, but XYZ angles were stored.
        bool sameRotation = vekMathsXMLReader(&zxzLoader).ReadCoordinateSystem("Zxz", back);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                sameRotation = sameRotation && Near(back.GetMatrix().Get(r, c), zxz.GetMatrix().Get(r, c));
        Assert(1013, sameRotation, "A turned system should read back with its rotation within 1e-9");
    }

    // One round trip through real XML files: the same calls written twice give the same
    // bytes, and what is read back agrees with what was written.
    void TestXMLFiles()
    {
        const EulerEntries euler;
        const SystemEntries systems;
        {
            // The enclosing block ends the life of the Euler files, their stream and their loader
            // before the coordinate systems are handled, so the same variable names can be used
            // again below.
            const TemporaryFile eulerFiles[2] = {TemporaryFile(GetScratchFilePath("EulerFile1.xml")),
                                                 TemporaryFile(GetScratchFilePath("EulerFile2.xml"))};
            for (const TemporaryFile& file : eulerFiles)
            {
                // The saver lives for one pass of the loop, so it is gone before Read opens the
                // file. The document has to be complete on disk by then.
                vekXMLDataSaver saver(file.GetPath(), "vekXMLTree");
                euler.Write(saver);
            }
            const vekString first = eulerFiles[0].Read();
            // The order element lies inside the root element, so it cannot be at the very start of
            // the text and a position above 0 is enough to show that it was found.
            Assert(1050, !first.IsEmpty() && SameBytes(first, eulerFiles[1].Read()) &&
                             first.Find("<EulerOrder>XYZr</EulerOrder>") > 0,
                   "Euler files written with the same calls should be identical");
            // Opened in binary mode, so line ends reach the loader unchanged. The stream is
            // declared before the loader and therefore outlives it.
            std::ifstream stream(eulerFiles[0].GetPath(), std::ios::binary);
            vekXMLDataLoader loader(stream);
            vekMathsXMLReader reader(&loader);
            vekEulerAngles loaded[4];
            // The chain stops at the first entry that cannot be read, and check 1051 tests the
            // result before it looks at the angles.
            const bool read = reader.ReadEulerAngles("Euler3", loaded[2]) && reader.ReadEulerAngles("Euler1", loaded[0]) &&
                              reader.ReadEulerAngles("Euler4", loaded[3]) && reader.ReadEulerAngles("Euler2", loaded[1]);
            Assert(1051, read && SameAngles(loaded[0], euler.e0) && SameAngles(loaded[1], euler.e1) &&
                             SameAngles(loaded[2], AnglesOf(euler.zero)) && SameAngles(loaded[3], AnglesOf(euler.m16)),
                   "Euler angles read from the XML file should agree with the saved ones to 8 places");
        }
        // Unlike the Euler files, these stay until the method returns, because the stream and
        // loader below work on the first of them.
        const TemporaryFile systemFiles[2] = {TemporaryFile(GetScratchFilePath("CSysFile1.xml")),
                                              TemporaryFile(GetScratchFilePath("CSysFile2.xml"))};
        for (const TemporaryFile& file : systemFiles)
        {
            vekXMLDataSaver saver(file.GetPath(), "vekXMLTree");
            systems.Write(saver);
        }
        const vekString first = systemFiles[0].Read();
        Assert(1052, !first.IsEmpty() && SameBytes(first, systemFiles[1].Read()),
               "Coordinate-system files written with the same calls should be identical");
        std::ifstream stream(systemFiles[0].GetPath(), std::ios::binary);
        vekXMLDataLoader loader(stream);
        vekMathsXMLReader reader(&loader);
        vekCoordinateSystem f1;
        vekCoordinateSystem f2;
        // Reads in the reverse of the written order, so a loader that could only move forward
        // through the file would fail here.
        Assert(1053, reader.ReadCoordinateSystem("CSys2", f2) && reader.ReadCoordinateSystem("CSys1", f1) &&
                         SameAngles(AnglesOf(f1.GetMatrix()), AnglesOf(systems.c1.GetMatrix())) &&
                         SameAngles(AnglesOf(f2.GetMatrix()), AnglesOf(systems.c2.GetMatrix())) &&
                         f2.GetOrigin() == systems.c2.GetOrigin(),
               "Coordinate systems read from the XML file should have the saved origins and angles");
    }

    void TestValueForms()
    {
        // The first digit of 1e-7 stands in the seventh decimal place, so a text with fewer
        // decimals would lose it.
        const vekCoordinate coord1(1.25, -2.5, 1e-7);
        const vekCoordinate coord2(-7, 8.125, 9);
        const vekVector vector1(0.6, 0, 0.8);
        // Its length is sqrt(14) and not 1, so check 1022 would notice a writer or reader that
        // brought vectors to unit length.
        const vekVector vector2(-1, 2, -3);
        const vekVPoint vpoint1(coord1, vector1);
        const vekVPoint vpoint2(coord2, vector2);
        vekMatrix matrix1;
        matrix1.SetRotationAbout(vekVector(0, 0.6, 0.8), 33);
        matrix1.SetTranslation(4, 5, 6);
        vekMatrix matrix2;
        // No two of the sixteen elements are equal, so a swapped pair or a transposed matrix
        // cannot pass as a correct read.
        const double elements[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16.5};
        matrix2.SetFromArray16(elements);

        Document file;
        vekMathsXMLWriter writer(&file.saver);
        writer.WriteCoordinate("Coord1", coord1);
        writer.WriteCoordinate("Coord2", coord2);
        writer.WriteVector("Vector1", vector1);
        writer.WriteVector("Vector2", vector2);
        // An empty name leaves out the Name entry. Check 1025 shows that such a vector cannot be
        // found again by asking for an empty name.
        writer.WriteVector("", vector2);
        writer.WriteVPoint("VPoint1", vpoint1);
        writer.WriteVPoint("VPoint2", vpoint2);
        writer.WriteMatrix("Matrix1", matrix1, 0);
        writer.WriteMatrix("Matrix2", matrix2, 0);
        writer.WriteMatrix("Nothing", matrix2, 2);
        // The root should hold 2 coordinates, 3 vectors, 2 points with direction and 2 matrices, 9
        // in all; a tenth child would mean that form 2 had written something. The unnamed vector
        // is the third Vector section because it was written third.
        Assert(1020, file.saver.GetOpenSectionCount() == 0 && file.saver.GetRoot().GetChildCount() == 9 &&
                         !file.saver.GetRoot().FindChild("Vector", 3)->FindChild("Name"),
               "Every value should close its section, an unnamed vector has no Name and form 2 writes nothing");

        vekUTestDataLoader loader(file.saver.GetRoot());
        vekMathsXMLReader reader(&loader);
        vekCoordinate c1;
        vekCoordinate c2;
        vekVector v1;
        vekVector v2;
        vekVPoint p1;
        vekVPoint p2;
        vekMatrix m1;
        vekMatrix m2;
        Assert(1021, reader.ReadCoordinate("Coord2", c2) && reader.ReadCoordinate("Coord1", c1) && c1 == coord1 &&
                         c2 == coord2,
               "Coordinates should read back under their own names");
        Assert(1022, reader.ReadVector("Vector2", v2) && reader.ReadVector("vector1", v1) && v1 == vector1 &&
                         v2 == vector2,
               "Vectors should read back under their names, ignoring case");
        Assert(1023, reader.ReadVPoint("VPoint2", p2) && reader.ReadVPoint("VPoint1", p1) && p1 == vpoint1 &&
                         p2 == vpoint2,
               "Points with direction should read back");
        Assert(1024, reader.ReadMatrix("Matrix1", m1) && reader.ReadMatrix("Matrix2", m2) && m1 == matrix1 &&
                         m2 == matrix2,
               "Matrices should read back element for element");
        // Both start with values that were not written under any name, so an output filled by
        // mistake would show. p1 and m1 still hold what checks 1023 and 1024 read and serve the
        // same purpose.
        vekCoordinate untouched(3, 3, 3);
        vekVector unnamed(9, 9, 9);
        Assert(1025, !reader.ReadCoordinate("Coord3", untouched) && !reader.ReadVector("", unnamed) &&
                         !reader.ReadVPoint("VPoint3", p1) && !reader.ReadMatrix("Nothing", m1) &&
                         untouched == vekCoordinate(3, 3, 3) && unnamed == vekVector(9, 9, 9) && p1 == vpoint1 &&
                         m1 == matrix1,
               "Names never written should read back false and leave the outputs");
        Assert(1026, loader.GetCurrent() == &file.saver.GetRoot(), "Every read should leave the loader where it was");
    }

    // Parts missing from a section leave their part of the output as it was.
    void TestMissingParts()
    {
        // The tree is built by hand because these sections are incomplete, while the writer puts
        // out whole values. The coordinate is found by the name of its section, the matrices and
        // the angles by their Name entry.
        vekUTestDataNode root("vekXMLTree");
        vekUTestDataNode* onlyX = root.AddChild("OnlyX");
        onlyX->AddChild("X")->SetText("4.5");

        // Matrix "Short" lacks its last row; "Thin" has a row without its item 3.
        vekUTestDataNode* shortMatrix = root.AddChild("Matrix");
        shortMatrix->AddChild("Name")->SetText("Short");
        vekUTestDataNode* thin = root.AddChild("Matrix");
        thin->AddChild("Name")->SetText("Thin");
        // One text serves for row names and item names. Both rows have to be added before the
        // inner loop overwrites it with "Item0".
        vekString name;
        for (int row = 0; row < 4; ++row)
        {
            name.Format("MatrixRow%d", row);
            // For row 3 this is null, which leaves "Short" with three full rows; the inner loop
            // tests the pointer before adding items.
            vekUTestDataNode* shortRow = row < 3 ? shortMatrix->AddChild(name) : nullptr;
            vekUTestDataNode* thinRow = thin->AddChild(name);
            for (int column = 0; column < 4; ++column)
            {
                name.Format("Item%d", column);
                if (shortRow)
                    shortRow->AddChild(name)->SetText("1");
                // Leaves out a single item, row 2 column 3, so "Thin" has all four rows but 15
                // items instead of 16.
                if (row != 2 || column != 3)
                    thinRow->AddChild(name)->SetText("2");
            }
        }
        // Besides its name this section holds the first angle alone: the order and the second
        // angle are missing as well as the third.
        vekUTestDataNode* noThird = root.AddChild("EulerAngles");
        noThird->AddChild("Name")->SetText("NoThird");
        noThird->AddChild("EulerFirst")->SetText("0.5");

        vekUTestDataLoader loader(root);
        vekMathsXMLReader reader(&loader);
        // Starts with three different values, so that the result (4.5, 2, 3) shows exactly which
        // part was replaced.
        vekCoordinate c(1, 2, 3);
        Assert(1030, reader.ReadCoordinate("OnlyX", c) && c == vekCoordinate(4.5, 2, 3),
               "A coordinate section with only X should set X and leave Y and Z");
        vekMatrix m;
        // A matrix is read whole or not at all. Had the three rows of ones in "Short" been stored
        // before the missing row was noticed, IsUnit would fail.
        m.SetUnit();
        Assert(1031, !reader.ReadMatrix("Short", m) && m.IsUnit() && !reader.ReadMatrix("Thin", m) && m.IsUnit(),
               "A matrix missing a row or an item 3 should read back false and leave the output");
        // Euler angles behave differently from matrices: the read returns false, yet the first
        // angle changes from 0.1 to 0.5 while the third stays 0.3. A caller that gets false may
        // hold a mixture of old and new angles.
        vekEulerAngles e(0.1, 0.2, 0.3, "XYZ");
        Assert(1032, !reader.ReadEulerAngles("NoThird", e) && e.GetFirstAngle() == 0.5 && e.GetThirdAngle() == 0.3,
               "Euler angles without a third angle should read false, setting what is present");
        vekCoordinateSystem s;
        Assert(1033, !reader.ReadCoordinateSystem("Absent", s) && loader.GetCurrent() == &root,
               "A missing coordinate-system section should read false");

        // Reader and writer both have to accept a null pointer. OnlyX could be read with a loader
        // in check 1030, so false here comes from the missing loader. The writer returns nothing
        // to check; the call just has to come back.
        vekMathsXMLReader none(nullptr);
        vekMathsXMLWriter nowhere(nullptr);
        nowhere.WriteCoordinateSystem("Csy", s);
        Assert(1034, !none.ReadCoordinate("OnlyX", c) && !none.ReadEulerAngles("NoThird", e) &&
                         !none.ReadCoordinateSystem("Csy", s),
               "A reader without a loader reads nothing");
    }

    // Coordinates and vectors kept in sections that carry their name as an attribute.
    void TestNamedSections()
    {
        vekUTestDataNode root("vekXMLTree");
        const char* names[3] = {"First", "Second", "Third"};
        // Coordinates and vectors alternate under the root, so the second coordinate is the third
        // child. The counter used below therefore counts sections of one kind, not children.
        for (int n = 0; n < 3; ++n)
        {
            vekUTestDataNode* coordinate = root.AddChild("vekCoordinate");
            coordinate->SetAttribute("name", names[n]);
            // Coordinate n + 1 gets X = n + 1 and Z = 10 * (n + 1) and no Y, so Third reads as (3,
            // 7, 30) with the 7 kept from c.
            coordinate->AddChild("X")->SetText(vekString(n + 1));
            coordinate->AddChild("Z")->SetText(vekString(10 * (n + 1)));
            vekUTestDataNode* vector = root.AddChild("vekVector");
            vector->SetAttribute("name", names[n]);
            vector->AddChild("I")->SetText("0");
            vector->AddChild("J")->SetText("1");
            vector->AddChild("K")->SetText(vekString(n));
        }
        vekUTestDataLoader loader(root);
        vekMathsXMLReader reader(&loader);
        // The number of the next section to look at, from 1. It is passed by reference, and a
        // successful read moves it on by one.
        int counter = 1;
        vekCoordinate c(0, 7, 0);
        const bool first = reader.ReadNamedCoordinate(c, "first", counter);
        Assert(1040, first && counter == 2 && c == vekCoordinate(1, 7, 10),
               "The first named coordinate should be read and the counter move on");
        // The counter stands at 2, which is the section Second, so asking for Third fails although
        // that section exists. Keeping the counter lets the caller try another name at the same
        // place.
        Assert(1041, !reader.ReadNamedCoordinate(c, "Third", counter) && counter == 2,
               "A name out of document order should fail and keep the counter");
        // The operands of && run from left to right, so counter == 3 is tested between the two
        // reads and c holds the values of the last one.
        Assert(1042, reader.ReadNamedCoordinate(c, "Second", counter) && counter == 3 &&
                         reader.ReadNamedCoordinate(c, "Third", counter) && counter == 4 && c == vekCoordinate(3, 7, 30),
               "Named coordinates should be read in document order");
        // The coordinates left the counter at 4, past the last section. Vectors are counted
        // separately, so it has to go back to 1.
        counter = 1;
        vekVector v;
        Assert(1043, reader.ReadNamedVector(v, "First", counter) && reader.ReadNamedVector(v, "Second", counter) &&
                         v == vekVector(0, 1, 1) && counter == 3 && loader.GetCurrent() == &root,
               "Named vectors should be read in document order");
    }
};

VEK_REGISTER_UTEST(vekEulerAnglesUTest);
