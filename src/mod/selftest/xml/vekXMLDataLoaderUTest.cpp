// The XML data loader on files written by the XML data saver: a tree of objects read back
// from a file and from a stream, maths values written twice give identical files and come
// back through the maths reader, properties of every type, and the cursor's moves and
// typed reads on a hand-written file.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekEulerAngles.h"
#include "vekFile.h"
#include "vekFileDiff.h"
#include "vekMathsXMLReader.h"
#include "vekMathsXMLWriter.h"
#include "vekMatrix.h"
#include "vekProperty.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekSmartPTR.h"
#include "vekUTest.h"
#include "vekVPoint.h"
#include "vekVector.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"
#include "vekXMLErrorRep.h"
#include "vekXMLUTestNode.h"
#include "vekXMLUTestTools.h"

#include <cmath>
#include <fstream>
#include <memory>

using vekXMLUTestTools::ScratchFile;

// Writes small XML files with the saver or by hand and reads them back through vekXMLDataLoader,
// comparing values, types, names and cursor positions. Run builds one tree of nodes that the tree
// test saves and the property test uses as an object to point at. Scratch files carry the data
// between the two sides, and a saver goes out of scope before its file is read. The maths checks
// draw their numbers from a counter passed by reference, while the cursor, reading and opening
// tests use fixed numbers from 100 up.
class vekXMLDataLoaderUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLUTestTools::ReporterGuard reporter;
        vekXMLUTestNode root("Test Root");
        root.m_kind = 3;
        root.m_weight = 0.1;
        root.m_open = true;
        vekXMLUTestNode* branch = root.AddChild("Test Branch");
        // The grandchild links back up to the branch and the root links down to it, so the saved
        // data holds one node reached by three routes, one of them a cycle. A loader that followed
        // links as if they were children would not get the same tree back.
        branch->AddChild("Test Branch2")->m_link = branch;
        root.m_link = branch;
        TestTree(root);
        // The tree checks use numbers 1 to 5. The maths checks take 6 to 55, and the property test
        // carries on with 56, so adding a maths check means renumbering what follows.
        int id = 6;
        TestMaths(id);
        TestProperties(root);
        TestCursor();
        TestReads();
        TestMissingFile();
        TestOpen();
        vekXMLErrorRep::Clear();
        return HasPassed();
    }

private:
    static void SaveTree(const vekXMLUTestNode& node, const char* file)
    {
        // Both objects are local, so the session saver is destroyed before the writer it points
        // to, and both are gone when the caller opens the file.
        vekXMLDataSaver writer(file, "vekXMLTree");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&node, "");
    }

    void TestTree(const vekXMLUTestNode& root)
    {
        ScratchFile tree(*this, "minitree.xml");
        ScratchFile tree2(*this, "minitree2.xml");
        SaveTree(root, tree);
        vekXMLUTestNode second("Temporary Name");
        {
            // LoadMembers fills an object that already exists, so the cursor has to be moved into
            // the node's section first. The temporary name given to the object shows that the
            // label really came from the file.
            vekXMLDataLoader reader(tree.GetPath());
            Assert(1, reader.EnterSection("vekXMLUTestNode"), "Failed to find node");
            vekSessionLoader loader(&reader);
            loader.LoadMembers(&second);
        }
        AssertText(2, second.m_label, "Test Root", "Failed to build root node");
        Assert(2, second.IsSameTree(root), "The tree should come back with its values, three levels and its links");
        // Pointers are compared here, not values: the root's link, the root's child and the
        // grandchild's link have to be the same object. Two equal copies of the branch would fail.
        Assert(2, second.m_link != nullptr && second.m_link == second.m_child &&
                      second.m_child->m_child->m_link == second.m_child,
               "Shared links should come back as one shared node");
        // Saving the loaded tree once more and comparing the files line by line also covers what
        // the saver writes but the comparison of the trees might not look at.
        SaveTree(second, tree2);
        Assert(3, vekXMLUTestTools::SameLines(tree, tree2), "Files should be identical");

        // The same file is read through a stream this time. The stream is declared before the
        // loader that reads from it and so outlives it.
        std::ifstream stream(tree.GetPath(), std::ios::binary);
        vekXMLUTestNode third("Temp Name");
        {
            vekXMLDataLoader reader(stream);
            Assert(4, reader.EnterSection("vekXMLUTestNode"), "Failed to find node");
            vekSessionLoader loader(&reader);
            loader.LoadMembers(&third);
        }
        Assert(5, SameText(third.m_label, "Test Root") && third.IsSameTree(root), "Failed to build root node");

        vekXMLDataLoader reader(tree.GetPath());
        vekSessionLoader loader(&reader);
        // Here no section is entered first: LoadObject starts from the root, picks the object by
        // an index counted from 0 and makes it itself. The test owns the result, hence the
        // unique_ptr. One top-level object was saved, so index 1 is already past the end.
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        const auto* node = dynamic_cast<const vekXMLUTestNode*>(object.get());
        Assert(5, node != nullptr && node->IsSameTree(root), "LoadObject should make the saved node");
        std::unique_ptr<vekClassBase> none(loader.LoadObject(1));
        Assert(5, none == nullptr, "An index past the last object should give nothing");
    }

    // Writes the same values into both files, each with a saver and maths writer of its own;
    // the files must be identical.
    template <typename Write> void CheckPair(int check, const ScratchFile& first, const ScratchFile& second, Write write)
    {
        // The saver and the maths writer are made anew for each file and destroyed at the end of
        // each pass. The second file therefore can't depend on state left by the first, and both
        // are finished before they are compared.
        for (const char* file : {first.GetPath(), second.GetPath()})
        {
            vekXMLDataSaver saver(file, "vekXMLTree");
            vekMathsXMLWriter writer(&saver);
            write(writer);
        }
        vekFile a(first, 'r');
        vekFile b(second, 'r');
        vekFileDiff diff(a, b);
        Assert(check, diff.IsSame(), "Files should be identical");
    }

    // Reads the first file of a pair from a stream through a maths reader.
    template <typename Read> static void ReadStream(const ScratchFile& file, Read read)
    {
        // The three objects are destroyed in reverse order, so the reader goes before the loader
        // it points to, and the loader before its stream. Values have to be copied out inside the
        // callback, as nothing else survives the call.
        std::ifstream stream(file.GetPath(), std::ios::binary);
        vekXMLDataLoader loader(stream);
        vekMathsXMLReader reader(&loader);
        read(reader);
    }

    // Two values of one kind written as "<kind>1" and "<kind>2" into "<kind>File1.xml" and
    // "<kind>File2.xml", read back by name and compared exactly: checks id to id + 4.
    template <typename T, typename Write, typename Read>
    void CheckTwoValues(int& id, const char* kind, const char* shortKind, const T (&values)[2], Write write, Read read)
    {
        // The kind "Vector" gives the value names Vector1 and Vector2 and the files
        // VectorFile1.xml and VectorFile2.xml. The same names are used for writing and reading,
        // which is what ties the two sides together.
        const vekString names[2] = {vekString(kind) + "1", vekString(kind) + "2"};
        ScratchFile first(*this, vekString(kind) + "File1.xml");
        ScratchFile second(*this, vekString(kind) + "File2.xml");
        // The counter moves on by five in each call. With 15 on entry, 15 compares the files, 16
        // and 17 check that the values were found, and 18 and 19 that they are equal.
        CheckPair(id++, first, second, [&](vekMathsXMLWriter& writer) {
            for (int n = 0; n < 2; ++n)
                write(writer, names[n], values[n]);
        });
        T loaded[2];
        bool found[2] = {false, false};
        ReadStream(first, [&](vekMathsXMLReader& reader) {
            for (int n = 0; n < 2; ++n)
                found[n] = read(reader, names[n], loaded[n]);
        });
        vekString message;
        for (int n = 0; n < 2; ++n)
        {
            message.Format("Failed to find %s %d", kind, n + 1);
            Assert(id++, found[n], message);
        }
        // For the matrices the first saved value is a default one, just like the loaded one before
        // reading, so equality alone would not show that anything was read. The found flags above
        // and the second value cover that.
        for (int n = 0; n < 2; ++n)
        {
            message.Format("Saved %s %d different to Loaded %s %d", shortKind, n + 1, shortKind, n + 1);
            Assert(id++, loaded[n] == values[n], message);
        }
    }

    // The three angles of both records agree to 8 decimal places.
    void CheckAngles(int& id, const vekEulerAngles& loaded, const vekEulerAngles& saved, const char* const messages[3])
    {
        // The counter moves on by three, one per angle. The plain difference is taken, so two
        // angles a full turn apart count as different even though they describe the same rotation.
        const double a[3] = {loaded.GetFirstAngle(), loaded.GetSecondAngle(), loaded.GetThirdAngle()};
        const double b[3] = {saved.GetFirstAngle(), saved.GetSecondAngle(), saved.GetThirdAngle()};
        for (int n = 0; n < 3; ++n)
            Assert(id++, std::fabs(a[n] - b[n]) < 1e-8, messages[n]);
    }

    // Turns a matrix into angles, so that rotations written or held as matrices can be compared by
    // CheckAngles with its tolerance.
    static vekEulerAngles AnglesOf(const vekMatrix& matrix)
    {
        vekEulerAngles angles;
        matrix.GetEulerAngles(angles);
        return angles;
    }

    // Maths values written through the maths writer and read back through the maths reader
    // from a stream: checks id to id + 49.
    void TestMaths(int& id)
    {
        // The first coordinate is all zeros and the second has three different values, so
        // components that were swapped or dropped show up in the second.
        const vekCoordinate coords[2] = {vekCoordinate(0, 0, 0), vekCoordinate(1.2, 56.8, 90.0)};
        {
            ScratchFile first(*this, "CoordFile1.xml");
            ScratchFile second(*this, "CoordFile2.xml");
            CheckPair(id++, first, second, [&](vekMathsXMLWriter& writer) {
                writer.WriteCoordinate("Coord1", coords[0]);
                writer.WriteCoordinate("Coord2", coords[1]);
            });
            vekCoordinate loaded[2];
            bool read[2] = {false, false};
            ReadStream(first, [&](vekMathsXMLReader& reader) {
                read[0] = reader.ReadCoordinate("Coord1", loaded[0]);
                read[1] = reader.ReadCoordinate("Coord2", loaded[1]);
            });
            Assert(id++, read[0], "Failed to find Coordinate 1");
            Assert(id++, read[1], "Failed to find Coordinate 2");
            // Six checks, one per component, numbered 9 to 14. For c = 1 and n = 2 the message
            // speaks of Coord 2 Z. A component that is not a number fails too, since both
            // comparisons are then false.
            for (int c = 0; c < 2; ++c)
            {
                const double got[3] = {loaded[c].GetX(), loaded[c].GetY(), loaded[c].GetZ()};
                const double want[3] = {coords[c].GetX(), coords[c].GetY(), coords[c].GetZ()};
                for (int n = 0; n < 3; ++n)
                {
                    vekString message;
                    message.Format("Saved Coord %d %c different to Loaded Coord %d %c", c + 1, "XYZ"[n], c + 1, "XYZ"[n]);
                    Assert(id++, got[n] - want[n] >= -1e-9 && got[n] - want[n] <= 1e-9, message);
                }
            }
        }
        const vekVector vectors[2] = {vekVector(0, 0, 0), vekVector(14.2, 85.2, 9.4)};
        CheckTwoValues(id, "Vector", "Vec", vectors, [](vekMathsXMLWriter& w, const vekString& n, const vekVector& v) { w.WriteVector(n, v); },
                       [](vekMathsXMLReader& r, const vekString& n, vekVector& v) { return r.ReadVector(n, v); });
        const vekVPoint points[2] = {vekVPoint(vekCoordinate(0, 0, 0), vekVector(1, 0, 0)),
                                     vekVPoint(vekCoordinate(600, 200, 300), vekVector(0, 0, 1))};
        CheckTwoValues(id, "VPoint", "VPt", points, [](vekMathsXMLWriter& w, const vekString& n, const vekVPoint& p) { w.WriteVPoint(n, p); },
                       [](vekMathsXMLReader& r, const vekString& n, vekVPoint& p) { return r.ReadVPoint(n, p); });
        // The first matrix keeps its default value. The second gets sixteen different numbers, so
        // an element stored in the wrong place would be noticed. Both are used again in the Euler
        // block below.
        vekMatrix matrices[2];
        const double values[16] = {0.9, 7.8, 3.4, 8.7, 7.2, 48.5, 10.3, 16.2, 98.2, 13.5, 0.4, 0.6, 15.3, 41.8, 21.0, 74.3};
        matrices[1].SetFromArray16(values);
        CheckTwoValues(id, "Matrix", "Mtx", matrices,
                       [](vekMathsXMLWriter& w, const vekString& n, const vekMatrix& m) { w.WriteMatrix(n, m, 0); },
                       [](vekMathsXMLReader& r, const vekString& n, vekMatrix& m) { return r.ReadMatrix(n, m); });
        {
            vekEulerAngles angles[2];
            angles[1].SetFirstAngle(15.2);
            angles[1].SetSecondAngle(13.3);
            angles[1].SetThirdAngle(89.3);
            ScratchFile first(*this, "EulerFile1.xml");
            ScratchFile second(*this, "EulerFile2.xml");
            // Two entries are written as angles and two as matrices with 1 as the last argument,
            // where the matrix test passed 0. All four are read back as angles, so the 1 has to
            // give a form that ReadEulerAngles understands.
            CheckPair(id++, first, second, [&](vekMathsXMLWriter& writer) {
                writer.WriteEulerAngles("Euler1", angles[0], "XYZr");
                writer.WriteEulerAngles("Euler2", angles[1], "XYZr");
                writer.WriteMatrix("Euler3", matrices[0], 1);
                writer.WriteMatrix("Euler4", matrices[1], 1);
            });
            vekEulerAngles loaded[4];
            bool read[4] = {false, false, false, false};
            ReadStream(first, [&](vekMathsXMLReader& reader) {
                for (int n = 0; n < 4; ++n)
                    read[n] = reader.ReadEulerAngles(vekString("Euler") + vekString(n + 1), loaded[n]);
            });
            for (int n = 0; n < 4; ++n)
            {
                vekString message;
                message.Format("Failed to find Euler %d", n + 1);
                Assert(id++, read[n], message);
            }
            // The last two were never angles before they were written, so their expected values
            // are worked out from the matrices here, in the same order as the names Euler1 to
            // Euler4.
            const vekEulerAngles expected[4] = {angles[0], angles[1], AnglesOf(matrices[0]), AnglesOf(matrices[1])};
            for (int n = 0; n < 4; ++n)
            {
                // The messages array holds pointers into these strings. The strings have to live,
                // unchanged, until CheckAngles returns, which is why both arrays belong to the
                // same pass of the loop.
                vekString texts[3];
                const char* messages[3];
                const char* const which[3] = {"First Angle", "Second Angle", "Third Angle"};
                for (int a = 0; a < 3; ++a)
                {
                    texts[a].Format("Saved Euler %d %s different to Loaded Euler %d %s%s", n + 1, which[a], n + 1, which[a],
                                    a == 0 ? " " : "");
                    messages[a] = texts[a];
                }
                CheckAngles(id, loaded[n], expected[n], messages);
            }
        }
        {
            vekCoordinateSystem systems[2] = {vekCoordinateSystem(vekString("CoordinateSystem1")),
                                              vekCoordinateSystem(vekString("CoordinateSystem2"))};
            // The first system stays as it was constructed, while the second is both moved and
            // turned, so that its origin and its rotation each have something to lose on the way.
            systems[1].Translate(vekCoordinate(600.5, 523.1, 782.1));
            systems[1].RotateAbout(vekVector(0.3, 0.4, 0.1), 45.0);
            ScratchFile first(*this, "CSysFile1.xml");
            ScratchFile second(*this, "CSysFile2.xml");
            CheckPair(id++, first, second, [&](vekMathsXMLWriter& writer) {
                writer.WriteCoordinateSystem("CSys1", systems[0]);
                writer.WriteCoordinateSystem("CSys2", systems[1]);
            });
            vekCoordinateSystem loaded[2];
            bool read[2] = {false, false};
            ReadStream(first, [&](vekMathsXMLReader& reader) {
                read[0] = reader.ReadCoordinateSystem("CSys1", loaded[0]);
                read[1] = reader.ReadCoordinateSystem("CSys2", loaded[1]);
            });
            Assert(id++, read[0], "Failed to find CSys 1");
            Assert(id++, read[1], "Failed to find CSys 2");
            const char* const first3[3] = {"Saved CSys EA 1 different to Loaded CSys EA 2", "Saved CSys EA 1 different to Loaded CSys EA 2",
                                           "Saved CSys EA 1 different to Loaded CSys EA 2"};
            const char* const second3[3] = {"Saved CSys EA 3 different to Loaded CSys EA 4", "Saved CSys EA 3 different to Loaded CSys EA 4",
                                            "Saved CSys EA 3 different to Loaded CSys EA 4"};
            // The rotations are compared as angles with a tolerance and not matrix by matrix. The
            // two calls take the numbers 50 to 55.
            CheckAngles(id, AnglesOf(loaded[0].GetMatrix()), AnglesOf(systems[0].GetMatrix()), first3);
            CheckAngles(id, AnglesOf(loaded[1].GetMatrix()), AnglesOf(systems[1].GetMatrix()), second3);
            // The angles say nothing about the position, so the origin gets a check of its own.
            // The counter already stands at 56 here, and id - 1 shares number 55 with the last
            // angle so that the property test can still start at 56.
            Assert(id - 1, SameOrigin(loaded[1], systems[1]), "The origin of CSys 2 should come back");
        }
    }

    static bool SameOrigin(const vekCoordinateSystem& a, const vekCoordinateSystem& b)
    {
        return a.GetOrigin() == b.GetOrigin();
    }

    // The root is taken by non-const reference because its address is stored in a property as a
    // plain void pointer. It serves as an object to point at and is not itself saved here.
    void TestProperties(vekXMLUTestNode& root)
    {
        ScratchFile file(*this, "PropertyLoader.xml");
        {
            vekXMLDataSaver saver(file.GetPath(), "vekXMLTree");
            saver.WriteProperty(vekProperty(vekString("Prop1"), vekString("hello world")));
            saver.WriteProperty(vekProperty(vekString("Prop2"), vekString("prop test")));
            saver.WriteProperty(vekProperty(vekString("Prop3"), false));
            saver.WriteProperty(vekProperty(vekString("Prop4"), true));
            saver.WriteProperty(vekProperty(vekString("Prop5"), 5));
            saver.WriteProperty(vekProperty(vekString("Prop6"), 100.0));
            saver.WriteProperty(vekProperty(vekString("Prop7")));
            saver.WriteProperty(vekProperty(vekString("Prop8"), static_cast<void*>(&root)));
            // A blank name is expected to raise one assert. The number has to be announced before
            // the call and is checked right after it, as number 56, so no other call belongs
            // between the two.
            SetExpectedAsserts(1);
            saver.WriteProperty(vekProperty(vekString(" ")));
            CheckExpectedAsserts(56);
            // Two properties share one name but differ in type, a text first and a number second.
            // Reading the name twice further down shows which of them is found.
            saver.WriteProperty(vekProperty(vekString("PropTest"), vekString("abcdefg")));
            saver.WriteProperty(vekProperty(vekString("PropTest"), 50.0));
            saver.WriteProperty(vekProperty(vekString("PropSmart"), vekSmartPTR()));
        }
        vekXMLDataLoader loader(file.GetPath());
        // The order matters, because the checks below pick properties by index: 8 is the blank
        // name, and 9 and 10 both ask for PropTest. Each property starts with a name and no value,
        // so its type has to come from the file.
        const char* names[] = {"Prop1", "Prop2", "Prop3", "Prop4", "Prop5", "Prop6", "Prop7", "Prop8", " ", "PropTest", "PropTest"};
        std::vector<vekProperty> properties;
        for (const char* name : names)
            properties.emplace_back(vekString(name));
        for (int i = 0; i < 8; ++i)
            Assert(57 + i, loader.ReadProperty(properties[static_cast<size_t>(i)]), "Failed to load property");
        SetExpectedAsserts(1);
        Assert(65, !loader.ReadProperty(properties[8]), "Should be invalid property");
        CheckExpectedAsserts(66);
        Assert(67, loader.ReadProperty(properties[9]), "Failed to load property");
        Assert(68, loader.ReadProperty(properties[10]), "Failed to load property");

        struct Expected
        {
            const char* name;
            int type;
        };
        // The expected types follow from the values saved above: texts give 8, booleans 1, the
        // integer 2, the double 4, the object pointer 16, and a property without value 0. Prop6
        // was saved as 100.0 and has to stay a double although it is a whole number. The blank
        // name was not loaded and keeps 0.
        const Expected types[] = {{"Prop1", 8}, {"Prop2", 8}, {"Prop3", 1}, {"Prop4", 1}, {"Prop5", 2},
                                  {"Prop6", 4}, {"Prop7", 0}, {"Prop8", 16}, {" ", 0}};
        // Nine entries with two checks each take 69 to 86, and the value checks go on from 87 to
        // 97.
        int id = 69;
        for (size_t i = 0; i < sizeof types / sizeof types[0]; ++i)
        {
            AssertText(id++, properties[i].GetName(), types[i].name, "Incorrect property name");
            Assert(id++, properties[i].GetType() == types[i].type, "Incorrect property type");
        }
        AssertText(id++, properties[0].GetString(), "hello world", "Incorrect property value");
        AssertText(id++, properties[1].GetString(), "prop test", "Incorrect property value");
        Assert(id++, !properties[2].GetBool(), "Incorrect property value");
        Assert(id++, properties[3].GetBool(), "Incorrect property value");
        Assert(id++, properties[4].GetInt() == 5, "Incorrect property value");
        Assert(id++, properties[5].GetDouble() == 100.0, "Incorrect property value");
        // A plain object pointer comes back with its type but without its address, so a caller has
        // to expect null from a property of type 16.
        Assert(id++, properties[7].GetObject() == nullptr, "Incorrect property value");
        // Both reads of PropTest give the text, so the first property of a name wins, and reading
        // it again does not move on to the next one.
        Assert(id++, properties[9].GetType() == 8 && properties[10].GetType() == 8 && SameText(properties[10].GetString(), "abcdefg"),
               "Incorrect property type");

        // The property holds 11 before the read, so the check can tell that a failed look-up
        // leaves both its type and its value as they were.
        vekProperty absentX{vekString("PropX")};
        absentX.SetInt(11);
        vekProperty absentY{vekString("PropY")};
        Assert(id++, !loader.ReadProperty(absentX) && absentX.GetType() == 2 && absentX.GetInt() == 11,
               "Should be invalid property");
        Assert(id++, !loader.ReadProperty(absentY), "Should be invalid property");
        vekProperty smart{vekString("PropSmart")};
        Assert(id++, loader.ReadProperty(smart) && smart.GetType() == 32, "An owned object should come back empty");
    }

    // A hand-written file for the cursor's moves.
    void WriteCursorFile(const char* file)
    {
        // X and x differ in case alone, one of them carries an attribute, and line breaks, loose
        // text and a comment lie between and inside the elements. The cursor checks depend on this
        // order: X, Y, x, Mixed.
        std::ofstream out(file, std::ios::binary);
        out << "<?xml version=\"1.0\"?>\n"
               "<Root kind=\"test\">\n"
               "  <X>1</X>\n  <Y>2</Y>\n  <x a=\"third\">3</x>\n"
               "  <Mixed>lead <Inner>in</Inner> tail</Mixed>\n"
               "  <!-- not an element -->\n"
               "</Root>\n";
    }

    void TestCursor()
    {
        ScratchFile file(*this, "vekXMLDataLoaderCursor.xml");
        WriteCursorFile(file);
        vekXMLDataLoader loader(file.GetPath());
        vekString text;
        loader.GetSectionName(text);
        AssertText(100, text, "Root", "The cursor should start on the root");
        // Names are matched in any case and the number counts the matches: X is the first, x the
        // second. That makes it the third child, which the attribute read next confirms.
        Assert(101, loader.EnterChild("x", 2), "The second child named x in any case should be found");
        vekString attribute;
        Assert(102, loader.GetAttribute("a", attribute) && SameText(attribute, "third"), "EnterChild should reach the third child");
        // A move that fails leaves the cursor where it is. It still stands on x afterwards, so one
        // LeaveSection brings it back to the root.
        Assert(103, !loader.EnterChild("x", 1) && !loader.EnterChildAt(1), "A leaf has no children");
        Assert(104, loader.LeaveSection(), "Leaving a child should work");
        Assert(105, !loader.EnterChild("x", 3), "There is no third x");
        // The look-up takes the first child that matches in any case, which is X for both
        // spellings, and does not go on to the later x that has the attribute. The text "third" is
        // left from the earlier read and has to survive both failures.
        Assert(106, loader.GetChildAttribute("x", "a", attribute) == false, "The first x has no attribute a");
        Assert(107, loader.GetChildAttribute("X", "a", attribute) == false && SameText(attribute, "third"),
               "A failed read should leave the output alone");
        // Read from the root, the pieces "lead ", "in" and " tail" join to "lead in tail", and the
        // line breaks and indents between the children are kept as well.
        loader.GetSectionText(text);
        Assert(108, text.ContainsSubString("lead in tail") && text.ContainsSubString("\n  "),
               "The text of an element should join all its descendants, white space included");
        // One more level lies above the root, the document node, which has no name. Leaving works
        // once from the root and then fails, and from the document the root is entered like any
        // other child, by position or by name.
        Assert(109, loader.LeaveSection(), "Leaving the root should reach the document");
        loader.GetSectionName(text);
        Assert(110, text.IsEmpty(), "The document node has no name");
        Assert(111, !loader.LeaveSection(), "There is nothing above the document");
        Assert(112, loader.EnterChildAt(1), "The root should be entered again by position");
        loader.GetSectionName(text);
        AssertText(113, text, "Root", "EnterChildAt 1 from the document should reach the root");
        Assert(114, loader.LeaveSection() && loader.EnterSection("root"), "The root should be entered again by name");
        // The fourth child is Mixed, as the white space between the elements has no position.
        // Inside it the text "lead " comes first, yet position 1 is Inner.
        Assert(115, loader.EnterChildAt(4) && loader.EnterChildAt(1), "Positions should count elements only");
        loader.GetSectionName(text);
        AssertText(116, text, "Inner", "The fourth element's first child is Inner");
        Assert(117, !loader.EnterChildAt(0) && !loader.EnterChildAt(-1), "Positions start at 1");

        // Walking the children in order and back keeps each position.
        vekXMLDataLoader walker(file.GetPath());
        const char* order[] = {"X", "Y", "x", "Mixed"};
        bool inOrder = true;
        for (int i = 1; i <= 4 && inOrder; ++i)
        {
            inOrder = walker.EnterChildAt(i);
            walker.GetSectionName(text);
            // The comparison minds case, so X and x can't stand in for each other. The cursor has
            // to be back on the root before the next position is tried, and the first failure ends
            // the loop.
            inOrder = inOrder && text.CompareWithCase(order[i - 1]) && walker.LeaveSection();
        }
        // Position 5 does not exist, since the comment that follows Mixed is not counted.
        Assert(118, inOrder && !walker.EnterChildAt(5), "Children should be entered in document order");
    }

    void TestReads()
    {
        ScratchFile file(*this, "vekXMLDataLoaderReads.xml");
        {
            // The inner block closes the stream, so the whole text is in the file before the
            // loader opens it.
            std::ofstream out(file.GetPath(), std::ios::binary);
            out << "<R><I1>12.5</I1><I2>abc</I2><I3>99999999999</I3><I4> 42</I4><B1>Yes</B1><B2>2</B2><B3>0</B3>"
                   "<B4>no</B4><B5>7x</B5><D1>2.5e3</D1><D2>none</D2><S> spaced \xc3\xa9 </S></R>";
        }
        vekXMLDataLoader loader(file.GetPath());
        // The start value of -7 occurs nowhere in the file, so it shows whether a read has written
        // to its output. It is set again before the failing reads, which have to leave it alone.
        int32_t number = -7;
        Assert(120, loader.ReadInt("I1", number) && number == 12, "\"12.5\" should read as 12");
        number = -7;
        Assert(121, !loader.ReadInt("I2", number) && number == -7, "\"abc\" is no integer");
        // 99999999999 is far above 2147483647, the largest 32-bit integer. The read has to fail as
        // a whole and not hand back a cut-off number.
        Assert(122, !loader.ReadInt("I3", number) && number == -7, "A value beyond the int range should fail");
        Assert(123, loader.ReadInt("I4", number) && number == 42, "Leading blanks should be skipped");
        Assert(124, !loader.ReadInt("missing", number) && number == 42, "A missing element should fail");
        struct BoolCase
        {
            const char* name;
            bool start;
            bool expected;
        };
        // Each case starts from the opposite of the expected result, so a read that reports
        // success without writing anything is caught. Apart from yes and no, numbers count: 0 is
        // false, 2 is true, and 7x is true by its leading 7.
        const BoolCase bools[] = {{"B1", false, true}, {"B2", false, true}, {"B3", true, false}, {"B4", true, false}, {"B5", false, true}};
        for (const BoolCase& c : bools)
        {
            bool value = c.start;
            const bool found = loader.ReadBool(c.name, value);
            Assert(125, found && value == c.expected, "Wrong boolean reading");
        }
        bool flag = true;
        Assert(126, !loader.ReadBool("missing", flag) && flag, "A missing boolean should fail");
        double real = -1.0;
        Assert(127, loader.ReadDouble("D1", real) && real == 2500.0, "Wrong double reading");
        real = -1.0;
        // This differs from the integer read: a text that is no number sets the output to 0 as
        // well as failing, while a missing element leaves it alone. A caller that wants to keep a
        // default has to look at the return value.
        Assert(128, !loader.ReadDouble("D2", real) && real == 0.0, "A text that is no number should read as 0 and fail");
        real = -1.0;
        Assert(129, !loader.ReadDouble("missing", real) && real == -1.0, "A missing double should leave the output alone");
        vekString text;
        // The element is called S and is found as s, so names are matched in any case here too.
        // The text itself is compared with case, blanks included, and the two escaped bytes are
        // one accented letter in UTF-8.
        Assert(130, loader.ReadString("s", text) && text.CompareWithCase(" spaced \xc3\xa9 "),
               "Texts should come back unchanged, in UTF-8, with their blanks");
    }

    void TestMissingFile()
    {
        vekXMLDataLoader loader(GetDataFilePath("vekXMLDataLoaderMissing.xml").GetString());
        // The name is filled beforehand because GetSectionName empties its output when there is no
        // document, unlike the integer read below, which leaves the 3 in place.
        vekString name("unchanged");
        int32_t number = 3;
        Assert(140, !loader.IsLoaded() && !loader.EnterSection("Root") && !loader.EnterChildAt(1) && !loader.LeaveSection(),
               "A loader on a missing file should not move");
        loader.GetSectionName(name);
        Assert(141, name.IsEmpty(), "A loader on a missing file has no name");
        Assert(142, !loader.ReadInt("I", number) && number == 3, "A loader on a missing file reads nothing");
        vekXMLDataLoader empty;
        Assert(143, !empty.IsLoaded() && !empty.EnterChildAt(1), "A default loader holds no document");
        vekXMLErrorRep::Clear();
    }

    void TestOpen()
    {
        ScratchFile file(*this, "vekXMLDataLoaderOpen.xml");
        WriteCursorFile(file);
        vekXMLDataLoader loader;
        // Code 0 means the file was loaded. Entering Y moves the cursor off the root, so the later
        // checks start from a loader that has been used.
        Assert(150, loader.Open(file.GetPath()).GetCode() == 0 && loader.EnterSection("Y"), "Open should load the file");
        Assert(151, loader.Open(GetDataFilePath("vekXMLDocUTestInvalid.xml")).GetCode() == 1, "A broken file should give code 1");
        // The failed open also drops the document loaded before it: Y could be entered a moment
        // ago and can't be any more, so a caller can't fall back on the old content.
        Assert(152, !loader.IsLoaded() && !loader.EnterSection("Y") && !loader.LeaveSection(),
               "After a failed open the loader holds nothing");
        // The same loader can be opened again after a failure, and its cursor starts afresh on the
        // root. Child 2 exists there, but neither below the leaf Y nor below the document node.
        Assert(153, loader.Open(file.GetPath()).GetCode() == 0 && loader.EnterChildAt(2), "Open again should work");
        // The broken file was opened on purpose, so the shared error reporter is cleared before
        // anything else runs.
        vekXMLErrorRep::Clear();
    }
};

VEK_REGISTER_UTEST(vekXMLDataLoaderUTest);
