// One client tool: properties stored as a tree and read back, copies that share nothing,
// offset and alignment read from their texts, long values saved in pieces and joined on
// loading, property states, and a save to XML and back.

#include "vekClientTool.h"
#include "vekCoordinate.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekVector.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

// Run works on the two data files and the temporary file first, then hands its check counter by
// reference to three helpers, so the ids keep running through the whole test. CheckLongValues
// writes the temporary file again, so it must come after v has been loaded from that file and
// compared.
class vekClientToolUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 0;
        vekClientTool s1;
        vekClientTool s2;
        LoadTool(s1, GetDataFilePath("SavingTest1.xml"));
        LoadTool(s2, GetDataFilePath("SavingTest2.xml"));
        // A new tool already has the property Name, so a load that brought nothing would leave a
        // count of 1. Asking for more also keeps the loop below from passing with next to nothing
        // compared.
        Assert(++check, s1.GetPropertyCount() > 1, "SavingTest1.xml should give a tool with several properties");
        for (int i = 0; i < s1.GetPropertyCount(); ++i)
        {
            const vekString name = s1.GetPropertyNames().GetName(i);
            // Case-blind on purpose: a boolean property comes back in the saver's spelling
            // ("true" for the file's "TRUE"); its value, not its spelling, must survive.
            Assert(++check, s1.GetProperty(name) == s2.GetProperty(name), "Tree Value Not stored correctly");
        }

        vekClientTool t;
        t.SetProperty("Name", "Hello World");
        Assert(++check, t.GetProperty("Name").CompareWithCase("Hello World"), "Name Not Stored Correctly");
        Assert(++check, t.GetName().CompareWithCase("Hello World"), "Name Not Stored Correctly");
        vekClientTool u;
        u.Assign(t);
        Assert(++check, u.GetProperty("Name").CompareWithCase("Hello World"), "Name Not Stored Correctly");
        Assert(++check, u.GetName().CompareWithCase("Hello World"), "Name Not Stored Correctly");
        // The source is changed after Assign. If u shared its properties with t, u would now read
        // Goodbye World too.
        t.SetProperty("Name", "Goodbye World");
        Assert(++check, t.GetName().CompareWithCase("Goodbye World"), "Name Not Stored Correctly");
        Assert(++check, u.GetName().CompareWithCase("Hello World"), "Name Not Stored Correctly");

        // The expected offset and vectors repeat what SavingTest1.xml contains, so a change to
        // that file has to be made here as well.
        Assert(++check, s1.GetOffset() == vekCoordinate(23.75, 0.0, -107.975), "Offset Not obtained correctly");
        vekVector primary;
        vekVector secondary;
        s1.GetAlignment(primary, secondary);
        Assert(++check, primary == vekVector(-1.0, 0.0, 0.0), "Vector 1 Not obtained correctly");
        Assert(++check, secondary == vekVector(0.0, -1.0, 0.0), "Vector 2 Not obtained correctly");

        vekTmpUTestFile tmpFile(this, "SavingTest_tmp.xml");
        {
            // The inner block ends the life of saver and writer before the file is opened again
            // for reading. The saver goes first, while the writer it was given still exists.
            vekXMLDataSaver writer(tmpFile, "vekXMLTree");
            vekSessionSaver saver(&writer);
            s1.Save(saver);
        }
        vekClientTool v;
        LoadTool(v, tmpFile);
        AssertText(++check, s1.GetName(), v.GetName(), "Tree Not Loaded//Decoded Correctly");
        Assert(++check, s1 == v, "Every property should come back from the file");

        CheckDefaultsAndTree(check);
        CheckLongValues(check, tmpFile);
        CheckStatesAndTexts(check);
        return HasPassed();
    }

private:
    static void LoadTool(vekClientTool& tool, const char* fileName)
    {
        vekXMLDataLoader reader(fileName);
        vekSessionLoader loader(&reader);
        tool.Load(loader);
    }

    void CheckDefaultsAndTree(int& check)
    {
        vekClientTool tool;
        Assert(++check, tool.GetName().CompareWithCase("NoTool") && tool.GetPropertyCount() == 1,
               "A new tool should have the one property Name = NoTool");
        tool.SetProperty("GoToPar.Speed.Act", "30");
        Assert(++check, tool.HasProperty("GoToPar.Speed.Act") && tool.GetProperty("GoToPar.Speed.Act").CompareWithCase("30"),
               "GoToPar.Speed.Act should be stored as a path of nodes");
        Assert(++check, !tool.HasProperty("GoToPar.Speed.Max"), "GoToPar.Speed.Max was never set");
        // An inner node counts as a property even when no value was set for it: ScanPar.Speed is
        // found, while the last component, Max, is not created by the declaration.
        tool.DeclareProperty("ScanPar.Speed.Max");
        Assert(++check, tool.HasProperty("ScanPar.Speed") && !tool.HasProperty("ScanPar.Speed.Max"),
               "DeclareProperty should make only the nodes before the last component");
        vekClientTool other;
        other.SetProperty("name", "hello world");
        vekClientTool same;
        same.SetProperty("Name", "Hello World");
        Assert(++check, other == same, "Tools should compare names and values ignoring case");
    }

    void CheckLongValues(int& check, const char* fileName)
    {
        vekString longX;
        // The 130 characters are split as 60, 60 and 10. The alphabet repeats after 26, which does
        // not divide 60, so the pieces begin with a, i and q, and joining them in the wrong order
        // would show.
        for (int i = 0; i < 130; ++i)
            longX.AppendChar(static_cast<char>('a' + i % 26));
        vekString longY = longX;
        // Y now differs from X from its first character on, so a mix-up of their first pieces is
        // noticed.
        longY.Replace("a", "Q");
        vekClientTool tool;
        tool.SetProperty("X", longX);
        tool.SetProperty("Y", longY);
        const vekParameterList saved = tool.GetProperties();
        struct Piece
        {
            const char* name;
            int length;
        };
        const Piece pieces[] = {{"XPart1", 60}, {"XPart2", 60}, {"XPart3", 10}, {"YPart3", 10}};
        for (const Piece& piece : pieces)
        {
            vekString message;
            message.Format("%s should hold %d characters, holds %d", piece.name, piece.length,
                           saved.GetValue(piece.name).Length());
            Assert(++check, saved.GetValue(piece.name).Length() == piece.length, message);
        }
        {
            vekXMLDataSaver writer(fileName, "vekXMLTree");
            vekSessionSaver saver(&writer);
            tool.Save(saver);
        }
        vekClientTool loaded;
        LoadTool(loaded, fileName);
        Assert(++check, loaded.GetProperty("X").CompareWithCase(longX), "The long X should be read back whole");
        Assert(++check, loaded.GetProperty("Y").CompareWithCase(longY), "The long Y should be read back whole");
        // Left unjoined, the file would give seven properties: Name and three pieces for each of X
        // and Y.
        Assert(++check, loaded.GetPropertyCount() == 3, "Name, X and Y should be read back as three properties");
    }

    void CheckStatesAndTexts(int& check)
    {
        vekClientTool tool;
        // Starting at true makes the first check depend on the call writing false. The return
        // value separates failed from not failed, and the flag tells whether there is a valid
        // value: a missing property gives true and false, an invalid one false and false, a
        // reported one true and true.
        bool valid = true;
        Assert(++check, tool.GetPropertyState("Missing", valid) && !valid, "A missing property should be void, not failed");
        Assert(++check, tool.GetProperty("Missing").CompareWithCase("VOIDVALUE"), "A missing property should read VOIDVALUE");
        tool.MarkInvalid("Missing");
        Assert(++check, !tool.GetPropertyState("Missing", valid) && !valid, "An invalid property should fail");
        tool.SetProperty("AvrRadius", "1.25");
        Assert(++check, tool.GetPropertyState("AvrRadius", valid) && valid, "A reported value should be valid");

        struct OffsetRow
        {
            const char* name;
            const char* text;
            vekCoordinate expected;
        };
        // Three numbers are read with or without blanks around the commas. Of four, the last three
        // count, so "9, 1,2,3" gives (1, 2, 3). With two numbers, or with x among them, the result
        // is (0, 0, 0).
        const OffsetRow offsets[] = {
            {"Offset", "23.75, 0, -107.975", vekCoordinate(23.75, 0.0, -107.975)},
            {"Offset", "1,2,3", vekCoordinate(1.0, 2.0, 3.0)},
            {"Offset", "9, 1,2,3", vekCoordinate(1.0, 2.0, 3.0)},
            {"Offset", "1, 2", vekCoordinate(0.0, 0.0, 0.0)},
            {"Offset", "1, x, 3", vekCoordinate(0.0, 0.0, 0.0)},
            {"CalibrationPart.Location", "10 , 20 , 30", vekCoordinate(10.0, 20.0, 30.0)},
        };
        for (const OffsetRow& row : offsets)
        {
            vekClientTool t;
            t.SetProperty(row.name, row.text);
            // The first letter of the row's name picks the getter, so a row for another property
            // needs a further case here.
            const vekCoordinate got = row.name[0] == 'O' ? t.GetOffset() : t.GetCalibrationPartLocation();
            vekString message;
            message.Format("%s \"%s\" should read (%g, %g, %g), reads (%g, %g, %g)", row.name, row.text,
                           row.expected.GetX(), row.expected.GetY(), row.expected.GetZ(), got.GetX(), got.GetY(), got.GetZ());
            Assert(++check, got == row.expected, message);
        }

        vekClientTool t;
        // 7 occurs in neither text below, so a vector still holding it was not written. The second
        // part relies on this as well: secondary must change from 7 to 0.
        vekVector primary(7.0, 7.0, 7.0);
        vekVector secondary(7.0, 7.0, 7.0);
        t.SetProperty("Alignment", "not numbers");
        t.GetAlignment(primary, secondary);
        Assert(++check, primary == vekVector(7.0, 7.0, 7.0) && secondary == vekVector(7.0, 7.0, 7.0),
               "An alignment that does not read should leave both vectors unchanged");
        t.SetProperty("Alignment", "0, 0, 1");
        t.GetAlignment(primary, secondary);
        Assert(++check, primary == vekVector(0.0, 0.0, 1.0) && secondary == vekVector(0.0, 0.0, 0.0),
               "Three numbers should give the primary vector and a zero secondary");
    }
};

VEK_REGISTER_UTEST(vekClientToolUTest);
