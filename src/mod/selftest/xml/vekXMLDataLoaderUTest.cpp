// The XML data loader on files written by the XML data saver: a tree of objects read back
// from a file and from a stream, values written twice give identical files, properties of
// every type, and the cursor's moves and typed reads on a hand-written file.

#include "vekProperty.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekSmartPTR.h"
#include "vekUTest.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"
#include "vekXMLErrorRep.h"
#include "vekXMLUTestNode.h"
#include "vekXMLUTestTools.h"

#include <fstream>
#include <memory>

using vekXMLUTestTools::ScratchFile;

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
        branch->AddChild("Test Branch2")->m_link = branch;
        root.m_link = branch;
        TestTree(root);
        int id = 6;
        TestRepeatableValues(id);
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
            vekXMLDataLoader reader(tree.GetPath());
            Assert(1, reader.EnterSection("vekXMLUTestNode"), "Failed to find node");
            vekSessionLoader loader(&reader);
            loader.LoadMembers(&second);
        }
        Assert(2, second.m_label == "Test Root", "Failed to build root node");
        Assert(2, second.IsSameTree(root), "The tree should come back with its values, three levels and its links");
        Assert(2, second.m_link != nullptr && second.m_link == second.m_child &&
                      second.m_child->m_child->m_link == second.m_child,
               "Shared links should come back as one shared node");
        SaveTree(second, tree2);
        Assert(3, vekXMLUTestTools::SameLines(tree, tree2), "Files should be identical");

        std::ifstream stream(tree.GetPath(), std::ios::binary);
        vekXMLUTestNode third("Temp Name");
        {
            vekXMLDataLoader reader(stream);
            Assert(4, reader.EnterSection("vekXMLUTestNode"), "Failed to find node");
            vekSessionLoader loader(&reader);
            loader.LoadMembers(&third);
        }
        Assert(5, third.m_label == "Test Root" && third.IsSameTree(root), "Failed to build root node");

        vekXMLDataLoader reader(tree.GetPath());
        vekSessionLoader loader(&reader);
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        const auto* node = dynamic_cast<const vekXMLUTestNode*>(object.get());
        Assert(5, node != nullptr && node->IsSameTree(root), "LoadObject should make the saved node");
        std::unique_ptr<vekClassBase> none(loader.LoadObject(1));
        Assert(5, none == nullptr, "An index past the last object should give nothing");
    }

    // The saver's output depends only on the calls made.
    void TestRepeatableValues(int& id)
    {
        ScratchFile first(*this, "CoordFile1.xml");
        ScratchFile second(*this, "CoordFile2.xml");
        for (const char* file : {first.GetPath(), second.GetPath()})
        {
            vekXMLDataSaver saver(file, "vekXMLTree");
            saver.BeginSection("Coord2");
            for (const auto& value : {std::pair<const char*, double>{"X", 1.2}, {"Y", 56.8}, {"Z", 90.0}})
                saver.WriteDouble(value.first, value.second);
            saver.EndSection();
        }
        Assert(id++, vekXMLUTestTools::SameLines(first, second), "Files should be identical");
        std::ifstream stream(first.GetPath(), std::ios::binary);
        vekXMLDataLoader loader(stream);
        Assert(id++, loader.EnterSection("Coord2"), "Failed to find Coordinate 2");
        double values[3] = {-1.0, -1.0, -1.0};
        const double saved[3] = {1.2, 56.8, 90.0};
        const char* names[3] = {"X", "Y", "Z"};
        for (int i = 0; i < 3; ++i)
        {
            loader.ReadDouble(names[i], values[i]);
            Assert(id++, values[i] - saved[i] >= -1e-9 && values[i] - saved[i] <= 1e-9,
                   "Saved Coord 2 different to Loaded Coord 2");
        }
    }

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
            SetExpectedAsserts(1);
            saver.WriteProperty(vekProperty(vekString(" ")));
            CheckExpectedAsserts(56);
            saver.WriteProperty(vekProperty(vekString("PropTest"), vekString("abcdefg")));
            saver.WriteProperty(vekProperty(vekString("PropTest"), 50.0));
            saver.WriteProperty(vekProperty(vekString("PropSmart"), vekSmartPTR()));
        }
        vekXMLDataLoader loader(file.GetPath());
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
        const Expected types[] = {{"Prop1", 8}, {"Prop2", 8}, {"Prop3", 1}, {"Prop4", 1}, {"Prop5", 2},
                                  {"Prop6", 4}, {"Prop7", 0}, {"Prop8", 16}, {" ", 0}};
        int id = 69;
        for (size_t i = 0; i < sizeof types / sizeof types[0]; ++i)
        {
            Assert(id++, properties[i].GetName() == types[i].name, "Incorrect property name");
            Assert(id++, properties[i].GetType() == types[i].type, "Incorrect property type");
        }
        Assert(id++, properties[0].GetString() == "hello world", "Incorrect property value");
        Assert(id++, properties[1].GetString() == "prop test", "Incorrect property value");
        Assert(id++, !properties[2].GetBool(), "Incorrect property value");
        Assert(id++, properties[3].GetBool(), "Incorrect property value");
        Assert(id++, properties[4].GetInt() == 5, "Incorrect property value");
        Assert(id++, properties[5].GetDouble() == 100.0, "Incorrect property value");
        Assert(id++, properties[7].GetObject() == nullptr, "Incorrect property value");
        Assert(id++, properties[9].GetType() == 8 && properties[10].GetType() == 8 && properties[10].GetString() == "abcdefg",
               "Incorrect property type");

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
        Assert(100, text == "Root", "The cursor should start on the root");
        Assert(101, loader.EnterChild("x", 2), "The second child named x in any case should be found");
        vekString attribute;
        Assert(102, loader.GetAttribute("a", attribute) && attribute == "third", "EnterChild should reach the third child");
        Assert(103, !loader.EnterChild("x", 1) && !loader.EnterChildAt(1), "A leaf has no children");
        Assert(104, loader.LeaveSection(), "Leaving a child should work");
        Assert(105, !loader.EnterChild("x", 3), "There is no third x");
        Assert(106, loader.GetChildAttribute("x", "a", attribute) == false, "The first x has no attribute a");
        Assert(107, loader.GetChildAttribute("X", "a", attribute) == false && attribute == "third",
               "A failed read should leave the output alone");
        loader.GetSectionText(text);
        Assert(108, text.ContainsSubString("lead in tail") && text.ContainsSubString("\n  "),
               "The text of an element should join all its descendants, white space included");
        Assert(109, loader.LeaveSection(), "Leaving the root should reach the document");
        loader.GetSectionName(text);
        Assert(110, text.IsEmpty(), "The document node has no name");
        Assert(111, !loader.LeaveSection(), "There is nothing above the document");
        Assert(112, loader.EnterChildAt(1), "The root should be entered again by position");
        loader.GetSectionName(text);
        Assert(113, text == "Root", "EnterChildAt 1 from the document should reach the root");
        Assert(114, loader.LeaveSection() && loader.EnterSection("root"), "The root should be entered again by name");
        Assert(115, loader.EnterChildAt(4) && loader.EnterChildAt(1), "Positions should count elements only");
        loader.GetSectionName(text);
        Assert(116, text == "Inner", "The fourth element's first child is Inner");
        Assert(117, !loader.EnterChildAt(0) && !loader.EnterChildAt(-1), "Positions start at 1");

        // Walking the children in order and back keeps each position.
        vekXMLDataLoader walker(file.GetPath());
        const char* order[] = {"X", "Y", "x", "Mixed"};
        bool inOrder = true;
        for (int i = 1; i <= 4 && inOrder; ++i)
        {
            inOrder = walker.EnterChildAt(i);
            walker.GetSectionName(text);
            inOrder = inOrder && text.CompareWithCase(order[i - 1]) && walker.LeaveSection();
        }
        Assert(118, inOrder && !walker.EnterChildAt(5), "Children should be entered in document order");
    }

    void TestReads()
    {
        ScratchFile file(*this, "vekXMLDataLoaderReads.xml");
        {
            std::ofstream out(file.GetPath(), std::ios::binary);
            out << "<R><I1>12.5</I1><I2>abc</I2><I3>99999999999</I3><I4> 42</I4><B1>Yes</B1><B2>2</B2><B3>0</B3>"
                   "<B4>no</B4><B5>7x</B5><D1>2.5e3</D1><D2>none</D2><S> spaced \xc3\xa9 </S></R>";
        }
        vekXMLDataLoader loader(file.GetPath());
        int32_t number = -7;
        Assert(120, loader.ReadInt("I1", number) && number == 12, "\"12.5\" should read as 12");
        number = -7;
        Assert(121, !loader.ReadInt("I2", number) && number == -7, "\"abc\" is no integer");
        Assert(122, !loader.ReadInt("I3", number) && number == -7, "A value beyond the int range should fail");
        Assert(123, loader.ReadInt("I4", number) && number == 42, "Leading blanks should be skipped");
        Assert(124, !loader.ReadInt("missing", number) && number == 42, "A missing element should fail");
        struct BoolCase
        {
            const char* name;
            bool start;
            bool expected;
        };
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
        Assert(128, !loader.ReadDouble("D2", real) && real == 0.0, "A text that is no number should read as 0 and fail");
        real = -1.0;
        Assert(129, !loader.ReadDouble("missing", real) && real == -1.0, "A missing double should leave the output alone");
        vekString text;
        Assert(130, loader.ReadString("s", text) && text.CompareWithCase(" spaced \xc3\xa9 "),
               "Texts should come back unchanged, in UTF-8, with their blanks");
    }

    void TestMissingFile()
    {
        vekXMLDataLoader loader(GetDataFilePath("vekXMLDataLoaderMissing.xml").GetString());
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
        Assert(150, loader.Open(file.GetPath()).GetCode() == 0 && loader.EnterSection("Y"), "Open should load the file");
        Assert(151, loader.Open(GetDataFilePath("vekXMLDocUTestInvalid.xml")).GetCode() == 1, "A broken file should give code 1");
        Assert(152, !loader.IsLoaded() && !loader.EnterSection("Y") && !loader.LeaveSection(),
               "After a failed open the loader holds nothing");
        Assert(153, loader.Open(file.GetPath()).GetCode() == 0 && loader.EnterChildAt(2), "Open again should work");
        vekXMLErrorRep::Clear();
    }
};

VEK_REGISTER_UTEST(vekXMLDataLoaderUTest);
