// The components of an assembly: adding, copying a connected branch from another
// collection, finding by part name, removing, and reading and writing the component file
// (breadth-first from "Part0", part names upper-cased, connections with ten decimals).
// Also what a damaged collection or file cannot do: index outside, follow a cycle or a
// number that names no component.

#include "vekComponentPartCO.h"
#include "vekConfig.h"
#include "vekIntArray.h"
#include "vekPathUtils.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

#include <cstring>
#include <initializer_list>

namespace
{
const char* const DATA_FILE = "Tools/AssemblyTest/Assemblies/MB63-1x25x2.cfg";
// The write-and-read-back check and each row of TestLoadCases use this same name. The
// vekTmpUTestFile objects made for it live in separate scopes, so two of them never exist at once.
const char* const TEMP_FILE = "Tools/AssemblyTest/Assemblies/TestComponent.cfg";

// Builds a record with azimuth 0, unlike the 999 of a default component. The place of a number in
// the list is its connector: {1, 2} puts component 1 on connector 0 and component 2 on connector
// 1.
vekComponentPart Part(int number, const char* type, const char* name, std::initializer_list<int> connections = {})
{
    vekIntArray numbers(32);
    for (int connected : connections)
        numbers.Add(connected);
    return vekComponentPart(number, type, name, numbers, 0.0);
}

// "number:part" of every record in order, joined by blanks.
vekString Numbers(const vekComponentPartCO& parts)
{
    vekString text;
    for (int i = 0; i < parts.GetCount(); ++i)
    {
        if (i > 0)
            text += " ";
        text.AppendInt(parts.GetAt(i).GetNumber());
        text += ":";
        text += parts.GetAt(i).GetPart();
    }
    return text;
}

// The connections of a record joined by commas.
vekString Joined(const vekIntArray& numbers)
{
    vekString text;
    for (int i = 0; i < numbers.GetCount(); ++i)
    {
        if (i > 0)
            text += ",";
        text.AppendInt(*numbers.GetAt(i));
    }
    return text;
}

// 0 -> 1, 2; 1 -> 3; 2; 3.
void FillTree(vekComponentPartCO& parts)
{
    // Each record is added at the index equal to its number, so GetAt(n) is component n until a
    // removal moves records. The collection must be empty beforehand, or numbers would occur
    // twice.
    parts.Add(Part(0, "Head", "H", {1, 2}));
    parts.Add(Part(1, "Module", "M", {3}));
    parts.Add(Part(2, "Stylus", "S2"));
    parts.Add(Part(3, "Stylus", "S3"));
}

struct LoadRow
{
    const char* file;
    bool loaded;
    // Expected result of Numbers, compared after a failed load too, because a load that stops
    // partway keeps the records it has read.
    const char* records;
    const char* what;
};
} // namespace

// Two kinds of test run here. TestCollection and TestComponentFile share m_parts and the running
// m_check, so they must stay in this order: the first leaves the collection empty for the second.
// The others build local collections and use fixed check numbers. The running counter ends at 31,
// below the first fixed number, 40; a check added to the shared pair must keep it there.
class vekComponentPartCOUTest : public vekUTest
{
public:
    // Puts the folder vekComponentPartUTest in front of the name. The folder is spelled out
    // because it is not named after this class.
    vekString GetDataFilePath(const char* name) override
    {
        vekString file("vekComponentPartUTest");
        file += GetPathSeparator();
        file += name;
        // The base class must be named here: an unqualified call would come back to this override
        // and prefix the folder without end.
        return vekUTest::GetDataFilePath(file);
    }

    bool Run() override
    {
        TestCollection();
        TestComponentFile();
        TestLoadCases();
        TestRemoving();
        TestDamagedConnections();
        return HasPassed();
    }

private:
    vekComponentPartCO m_parts;
    vekComponentPartCO m_heads;
    int m_check = 0;

    void TestCollection()
    {
        // The second argument of AppendBranch is a component number, not an index; here both are
        // 0.
        m_heads.Add(Part(0, "Head", "KV47D"));
        m_parts.AppendBranch(m_heads, 0);
        Assert(++m_check, m_parts.GetCount() == 1, "The head should be copied alone: it has no connections");
        m_parts.Add(Part(1, "Body", "MD71"));
        m_parts.Add(Part(2, "Module", "MB63-1"));
        m_parts.Add(Part(3, "Holder", "GX94-1"));
        m_parts.Add(Part(4, "Extension", "ADAPT M3-M2 L5"));
        m_parts.Add(Part(5, "Stylus", "PIN M2 B2 L20 SS"));
        Assert(++m_check, m_parts.GetCount() == 6, "The collection should hold the six parts added");
        const char* const types[] = {"Head", "Body", "Module", "Holder", "Extension", "Stylus"};
        for (int i = 0; i < 6; ++i)
            AssertText(++m_check, m_parts.GetAt(i).GetType(), types[i], "Wrong part type returned");

        Assert(++m_check, m_parts.ContainsPart("MD71"), "Expected MD71 to be found");
        // MD71M begins with the held name MD71, so a comparison that stops at the end of the held
        // name would wrongly find it. GX94-11 tests the same against GX94-1.
        Assert(++m_check, !m_parts.ContainsPart("MD71M"), "Expected MD71M not to be found");
        Assert(++m_check, m_parts.ContainsPart("GX94-1"), "Expected GX94-1 to be found");
        Assert(++m_check, !m_parts.ContainsPart("GX94-11"), "Expected GX94-11 not to be found");

        // Making room keeps what the collection holds: it grows the storage, never empties it.
        m_parts.Reserve(m_parts.GetMaxSize() + 40);
        bool kept = m_parts.GetCount() == 6;
        // Stops at the first type that differs, so kept stays false once a record is wrong.
        for (int i = 0; kept && i < 6; ++i)
            kept = std::strcmp(m_parts.GetAt(i).GetType().GetString(), types[i]) == 0;
        // Six parts were held, so the maximum size was at least 6 before the call, and 6 + 40
        // gives the 46 asked for here.
        Assert(97, kept && m_parts.GetMaxSize() >= 46, "Reserve should keep the six parts and make room for more");
        m_parts.Reserve(1);
        Assert(98, m_parts.GetCount() == 6 && std::strcmp(m_parts.GetAt(5).GetPart().GetString(), "PIN M2 B2 L20 SS") == 0,
               "Reserving less room than held should change nothing");

        m_parts.RemoveLast();
        Assert(++m_check, m_parts.GetCount() == 5, "Wrong part count after Remove()");
        AssertText(++m_check, m_parts.GetAt(m_parts.GetCount() - 1).GetPart(), "ADAPT M3-M2 L5",
                   "Expected extension to be last part");
        // RemoveBranch takes a component number. The five parts left have numbers 0 to 4 equal to
        // their indices and no connections, so each call removes exactly one record, from the end.
        for (int n = m_parts.GetCount() - 1; n >= 0; --n)
            m_parts.RemoveBranch(n);
        Assert(++m_check, m_parts.GetCount() == 0, "Expected size to be 0");
    }

    // Runs once on the data file and once on the written copy, using six check numbers each time.
    // It doesn't stop on a wrong count: GetAt outside the collection answers a blank record, so
    // the text checks fail instead.
    void CheckThreeParts()
    {
        const char* const expected[][2] = {
            {"Holder", "GX94-1"}, {"Connector", "ADAPT M3-M2 L5"}, {"Stylus", "PIN M2 B2 L20 SS"}};
        for (int i = 0; i < 3; ++i)
        {
            AssertText(++m_check, m_parts.GetAt(i).GetType(), expected[i][0], "Wrong type returned");
            AssertText(++m_check, m_parts.GetAt(i).GetPart(), expected[i][1], "Wrong name returned");
        }
    }

    void TestComponentFile()
    {
        const vekUTestDataFilename data(this, DATA_FILE);
        const vekTmpUTestFile temp(this, TEMP_FILE);
        vekConfig config(data, "DEFAULT", vekCONFIG_READ);
        Assert(++m_check, m_parts.LoadFromConfig(config), "Failed to load cfg");
        Assert(++m_check, m_parts.GetCount() == 3, "Expected size to be 3");
        CheckThreeParts();

        // The same config object is pointed at the temporary file before saving, so the data file
        // is read but not written.
        config.SetFile(temp);
        Assert(40, m_parts.SaveToConfig(config), "Writing the components should succeed");
        // Loads into the collection that still holds the three parts. The count of 3 checked next
        // shows that loading replaces the content; appending would give 6.
        Assert(++m_check, m_parts.LoadFromConfig(config), "Failed to load cfg back in");
        Assert(++m_check, m_parts.GetCount() == 3, "Expected size to be 3");
        CheckThreeParts();
        // The components are stored in sections of their own, such as [Part0], so both calls must
        // return to the section that was current before.
        AssertText(41, config.GetSectionName(), "DEFAULT", "Reading and writing should leave the current section");
        vekString written = temp.ReadText();
        // Find gives a negative result when the text is absent. It searches the whole file, so no
        // record may have an entry for connector 1.
        Assert(42, written.Find("Connection0=1.0000000000") >= 0 && written.Find("Connection1") < 0,
               "Connections should be written with ten decimals, free ones not at all");
    }

    void TestLoadCases()
    {
        // In the first row component 0 names 1 and 2, and 1 then names 3, so the order read is 0,
        // 1, 2, 3. Following each branch down first would give 0, 1, 3, 2.
        const LoadRow rows[] = {
            {"[Part0]\nPart=h\nConnection0=1\nConnection1=2\n[Part1]\nPart=m\nConnection0=3\n[Part2]\nPart=s2\n"
             "[Part3]\nPart=s3\n",
             true, "0:H 1:M 2:S2 3:S3", "breadth-first from component 0, part names upper-cased"},
            {"[Part1]\nPart=m\n", false, "", "a file without Part0 reads nothing"},
            {"[Part0]\nPart=h\nConnection0=1\nConnection1=5\n[Part1]\nPart=m\n", false, "0:H 1:M",
             "a missing section stops the reading and keeps what was read"},
            {"[Part0]\nPart=h\nConnection0=1\n[Part1]\nPart=m\nConnection0=0\n", true, "0:H 1:M",
             "a connection back to a component already read is not read twice"},
            {"[Part0]\nPart=h\n[Part7]\nPart=x\n", true, "0:H", "a section no connection reaches is not read"},
        };
        // Each row takes two numbers, so the five rows use 50 to 59. More than ten rows would run
        // into check 70.
        int check = 50;
        for (const LoadRow& row : rows)
        {
            const vekTmpUTestFile temp(this, TEMP_FILE);
            temp.WriteText(row.file);
            vekComponentPartCO parts;
            // This old record must be gone after each load, including the one that fails at once
            // and expects an empty text.
            parts.Add(Part(9, "Old", "OLD"));
            const bool loaded = parts.LoadFromConfig(vekConfig(temp, "DEFAULT", vekCONFIG_READ));
            Assert(check++, loaded == row.loaded, row.what);
            AssertText(check++, Numbers(parts), row.records, row.what);
        }

        const vekTmpUTestFile temp(this, TEMP_FILE);
        // Connectors 0 and 1 are left out on purpose: the 4 must be stored at index 2 and not move
        // up to the first free entry. Section Part4 exists, so the connection leads somewhere.
        temp.WriteText("[Part0]\nType=Holder\nPart=gx94-1\nConnection2=4.0000000000\n[Part4]\nType=Stylus\n");
        vekComponentPartCO parts;
        parts.LoadFromConfig(vekConfig(temp, "DEFAULT", vekCONFIG_READ));
        const vekComponentPart& root = parts.GetAt(0);
        AssertText(70, root.GetType() + "/" + root.GetPart(), "Holder/GX94-1", "Types keep their case, part names are upper-cased");
        AssertText(71, Joined(root.GetConnections()), "-1,-1,4,-1,-1,-1,-1,-1,-1,-1",
                   "Every record should have ten connection entries, -1 for free connectors");
        // The reader supplies 0 itself; a default component would show 999.
        Assert(72, root.GetAzimuth() == 0.0, "An absent azimuth should read as 0");
    }

    void TestRemoving()
    {
        vekComponentPartCO parts;
        parts.Add(Part(0, "Head", "H", {1}));
        parts.Add(Part(1, "Stylus", "S"));
        parts.RemoveLast();
        // The entry becomes -1 and stays in the array, so the connectors after it would keep their
        // indices.
        AssertText(80, Numbers(parts) + " " + Joined(parts.GetAt(0).GetConnections()), "0:H -1",
                   "RemoveLast should drop the last record and clear the connection to it");

        parts.Reset();
        FillTree(parts);
        // -7 is neither a component number used here nor the -1 of a free connector, so an output
        // that was not set would show.
        int parent = -7;
        int connector = -7;
        Assert(81, parts.FindParent(2, parent, connector) && parent == 0 && connector == 1,
               "Component 2 hangs on connector 1 of component 0");
        // Relies on the call before it: parent 0 and connector 1 are the values it left, and a
        // failed search must not overwrite them.
        Assert(82, !parts.FindParent(0, parent, connector) && parent == 0 && connector == 1,
               "The root has no parent and the outputs stay");
        Assert(83, parts.RemoveBranch(1), "Removing component 1 should succeed");
        // Components 1 and 3 go, and record 2 moves to index 1. From here on an index no longer
        // equals the component number.
        AssertText(84, Numbers(parts), "0:H 2:S2", "Component 1 goes with component 3 below it; the last record fills the place");
        AssertText(85, Joined(parts.GetAt(0).GetConnections()), "-1,2", "The root's connection to the removed branch is cleared");
        parts.RemoveBranch(0);
        Assert(86, parts.GetCount() == 0, "Removing the root should empty the collection");

        // No Reset is needed, since removing the root has just taken component 2 with it and
        // emptied the collection.
        FillTree(parts);
        vekComponentPartCO copy;
        // The copies keep their numbers 1 and 3; they are not renumbered from 0 in the new
        // collection.
        Assert(87, copy.AppendBranch(parts, 1) && SameText(Numbers(copy), "1:M 3:S3"),
               "AppendBranch should copy component 1 and what is below it");
        copy.Reset();
        copy.AppendBranch(parts, 0);
        // Connector 0 is followed down through 1 to 3 before connector 1 gives 2. LoadFromConfig
        // orders the same tree differently, as 0, 1, 2, 3.
        AssertText(88, Numbers(copy), "0:H 1:M 3:S3 2:S2", "A branch is copied depth-first in connector order");
        vekComponentPartCO assigned(copy);
        assigned.GetAt(0).SetPart("CHANGED");
        AssertText(89, Numbers(copy), "0:H 1:M 3:S3 2:S2", "A copied collection must not share its records");
    }

    void TestDamagedConnections()
    {
        vekComponentPartCO parts;
        FillTree(parts);
        // One past the last index, the nearest wrong value. The blank record answered has the
        // azimuth 999 of a default component.
        const vekComponentPart& outside = parts.GetAt(parts.GetCount());
        Assert(90, outside.GetNumber() == 0 && outside.GetPart().IsEmpty() && outside.GetAzimuth() == 999.0,
               "GetAt past the end should answer a blank record, not memory outside the collection");
        Assert(91, parts.GetAt(-1).GetPart().IsEmpty(), "GetAt(-1) should answer a blank record");

        vekComponentPartCO cyclic;
        cyclic.Add(Part(0, "Head", "H", {1}));
        cyclic.Add(Part(1, "Module", "M", {0}));
        // Shared by the three refusals below. Each expects it to be still empty, so a branch
        // copied partway before the error was noticed would show.
        vekComponentPartCO target;
        Assert(92, !target.AppendBranch(cyclic, 0) && target.GetCount() == 0,
               "A cycle of connections should be refused, nothing appended");
        Assert(93, !target.AppendBranch(parts, 12) && target.GetCount() == 0, "An unknown number should be refused");
        vekComponentPartCO dangling;
        // Component 0 itself exists and could be copied; only its connection to 4 leads nowhere.
        // The whole branch must be refused all the same.
        dangling.Add(Part(0, "Head", "H", {4}));
        Assert(94, !target.AppendBranch(dangling, 0) && target.GetCount() == 0,
               "A connection to a number the source lacks should be refused, nothing appended");

        Assert(95, !parts.RemoveBranch(12) && SameText(Numbers(parts), "0:H 1:M 2:S2 3:S3"),
               "Removing an unknown number should change nothing");
        // Unlike AppendBranch, RemoveBranch accepts a cycle. From 1 it reaches 0, whose connection
        // leads back to 1, and it must end there with both records gone.
        Assert(96, cyclic.RemoveBranch(1) && cyclic.GetCount() == 0,
               "Removing a branch of a cycle should end, with both components removed");
    }
};

VEK_REGISTER_UTEST(vekComponentPartCOUTest);
