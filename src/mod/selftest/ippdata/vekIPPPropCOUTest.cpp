// The collection of I++ properties: order, kinds and names of added properties, their tree
// nodes, lookup by whole name, XML save and load of every kind (a standard property's
// values held within its limits when loaded), a type that is not registered reported,
// update from a tree, insertion, and ownership (a shared property has exactly one owner).

#include "vekCoordinate.h"
#include "vekDBTypeTable.h"
#include "vekIPPPropCO.h"
#include "vekIPPPropCoordinate.h"
#include "vekIPPPropDouble.h"
#include "vekIPPPropIT.h"
#include "vekIPPPropInt.h"
#include "vekIPPPropParBlock.h"
#include "vekIPPPropStandard.h"
#include "vekIPPPropString.h"
#include "vekProperty.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTmpUTestFile.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <fstream>
#include <memory>

namespace
{
// Counts the properties of this kind alive, to see who deletes them.
class CountedProp : public vekIPPPropParBlock
{
public:
    // Construction and destruction balance, so s_alive is the number of objects not yet deleted.
    // Objects have to be made through this constructor: an implicit copy would lower the count at
    // its end without having raised it.
    explicit CountedProp(const char* name) : vekIPPPropParBlock(name, 1) { ++s_alive; }
    ~CountedProp() override { --s_alive; }
    static int s_alive;
};
int CountedProp::s_alive = 0;
} // namespace

// Runs a mixed collection through its life: fill, attach to a tree, look up, change, save, Reset,
// and load again from XML. Run does this on one collection, where the order matters because the
// saved values are the ones set just before and the load must start from an empty collection. The
// private checks then build collections of their own for tree updates, insertion, ownership and
// the single kinds. CheckUnknownType and CheckLoadValues rewrite the temporary XML file, so they
// have to follow the load of what Run saved.
class vekIPPPropCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekTmpUTestFile xmlFile(this, "PropSaver.xml");
        const vekMask& tool = vekDBTYPE_IPPTOOLVALUE;
        // With false the collection owns what it is given and deletes it, which is why the
        // pointers made with new below are never deleted here; true would make it only share them.
        vekIPPPropCO properties(false);
        Assert(1, properties.GetCount() == 0, "Initial PropCO should be empty");
        properties.Add(new vekIPPPropInt("TestProp.Int", 5, tool, 16));
        properties.Add(new vekIPPPropDouble("TestProp.Double", 10.0, tool, 16));
        properties.Add(new vekIPPPropString("TestProp.String", "TestVal", tool, 16));
        properties.Add(new vekIPPPropCoordinate("TestProp.Coordinate", vekCoordinate(2.0, 16.0, 45.0), tool, 16));
        Assert(2, properties.GetCount() == 4, "IPPProps not added to container");
        // The rows stand in the order of the Add calls above, because the loop compares row i with
        // GetAt(i). The four rows use checks 3 to 6.
        const struct
        {
            int type;
            const char* name;
        } added[] = {{5, "TestProp.Int"}, {3, "TestProp.Double"}, {1, "TestProp.String"}, {4, "TestProp.Coordinate"}};
        for (int i = 0; i < 4; ++i)
        {
            const vekIPPPropBase* property = properties.GetAt(i);
            vekString message;
            message.Format("Item %d should be \"%s\" of type %d; is \"%s\" of type %d", i, added[i].name, added[i].type,
                           property->GetName().GetString(), property->GetPropType());
            Assert(3 + i, property->GetPropType() == added[i].type && property->GetName().CompareWithCase(added[i].name), message);
        }

        vekTree tree(std::make_unique<vekTreeData>("PropCOTree", vekDBTYPE_UNKNOWN), 1);
        properties.AddToTree(&tree);
        // The iterator starts before the first property, so Next has to succeed before GetProperty
        // is used. GetPosition counts from 0 and matches the index GetAt takes, which gives the
        // checks 11 to 14.
        vekIPPPropIT walk(&properties);
        while (walk.Next())
        {
            const vekIPPPropBase* property = walk.GetProperty();
            const bool named = property->HasTree() &&
                               property->GetTree()->GetTreeDataConst()->GetLabel().CompareWithCase(
                                   properties.GetAt(walk.GetPosition())->GetName());
            vekString message;
            message.Format("Property %d should have its own node labelled with its name", walk.GetPosition());
            Assert(11 + walk.GetPosition(), named, message);
        }

        // These two join after AddToTree has run, so the node checks above do not cover them; they
        // are here for the lookup and the XML round trip.
        properties.Add(new vekIPPPropParBlock("TestProp.ParBlock", 16));
        // Def lies outside the range from Min to Max on purpose, as the check after loading
        // depends on it.
        properties.Add(new vekIPPPropStandard("TestProp.Standard", vekProperty("Min", 0.1), vekProperty("Max", 10.0),
                                              vekProperty("Def", 0.0), 16));
        Assert(19, properties.GetCount() == 6, "PropCO count not increased after Add()");
        struct Lookup
        {
            const char* name;
            int index;
        };
        // "testprop.parblock" is found at 4, so the lookup ignores case, unlike the EnumProp
        // filter. "TestProp" and "String" are only parts of names and must not match, and neither
        // must an empty name.
        const Lookup lookups[] = {{"TestProp.Int", 0}, {"TestProp.String", 2}, {"testprop.parblock", 4},
                                  {"TestProp.Standard", 5}, {"TestProp", -1}, {"String", -1}, {"", -1}};
        int check = 20;
        for (const Lookup& row : lookups)
        {
            // IndexOf, Contains and Find have to agree on each row. For a miss the index is -1, so
            // Find is compared with GetAt(-1): GetAt must accept that index and give the same
            // pointer as a failed Find.
            const bool passed = properties.IndexOf(row.name) == row.index && properties.Contains(row.name) == (row.index >= 0) &&
                                properties.Find(row.name) == properties.GetAt(row.index);
            vekString message;
            message.Format("\"%s\" should be at %d; IndexOf gives %d", row.name, row.index, properties.IndexOf(row.name));
            Assert(check++, passed, message);
        }

        // static_cast checks nothing, so the kinds named here must match those added under these
        // names. The new values differ from the constructor arguments, which lets the checks after
        // loading tell a saved value from an initial one.
        static_cast<vekIPPPropInt*>(properties.Find("TestProp.Int"))->SetValue(50);
        static_cast<vekIPPPropDouble*>(properties.Find("TestProp.Double"))->SetValue(0.1);
        static_cast<vekIPPPropString*>(properties.Find("TestProp.String"))->SetValue("NewTestValue");
        static_cast<vekIPPPropCoordinate*>(properties.Find("TestProp.Coordinate"))->SetValue(vekCoordinate(4.0, 5.1, 26.6));
        // The node was made while the value was 5. Reading 50 shows that SetValue passes the
        // change on without another AddToTree.
        Assert(30, tree.GetChildInt("TestProp.Int", 0) == 50, "SetValue should write the value into the node");
        {
            vekXMLDataSaver writer(xmlFile, "vekXMLTree");
            vekSessionSaver saver(&writer);
            // Save writes no enclosing section of its own here, so the caller opens and closes it.
            // Load is later called without an EnterSection, so it has to find this section itself.
            writer.BeginSection("vekIPPPropCO");
            properties.Save(saver);
            writer.EndSection();
        }
        // The tree is still alive at this point, so deleting a property must also take its node
        // out of the tree. Emptying the collection also ensures that what is found after Load was
        // made by Load.
        properties.Reset();
        Assert(31, properties.GetCount() == 0 && tree.GetChildren().GetCount() == 0,
               "Reset should delete the properties and the nodes they own");
        {
            vekXMLDataLoader reader(xmlFile);
            vekSessionLoader loader(&reader);
            properties.Load(loader);
        }
        // dynamic_cast gives null both for a name that was not found and for a property of another
        // kind, so one test covers both, and && keeps GetValue from being called on null.
        const auto* loadedInt = dynamic_cast<const vekIPPPropInt*>(properties.Find("TestProp.Int"));
        Assert(33, loadedInt != nullptr && loadedInt->GetValue() == 50, "Wrong int value set");
        const auto* loadedDouble = dynamic_cast<const vekIPPPropDouble*>(properties.Find("TestProp.Double"));
        // The comparison is exact, so the text in the file must carry enough digits to give back
        // the same double. The shortened form used in the GetProp answer would not do for values
        // in general.
        Assert(35, loadedDouble != nullptr && loadedDouble->GetValue() == 0.1, "Wrong double value set");
        const auto* loadedString = dynamic_cast<const vekIPPPropString*>(properties.Find("TestProp.String"));
        Assert(37, loadedString != nullptr && loadedString->GetValue().CompareWithCase("NewTestValue"), "Wrong string value set");
        const auto* loadedCoordinate = dynamic_cast<const vekIPPPropCoordinate*>(properties.Find("TestProp.Coordinate"));
        Assert(39, loadedCoordinate != nullptr && loadedCoordinate->GetValue() == vekCoordinate(4.0, 5.1, 26.6),
               "Wrong coordinate value set");
        Assert(41, dynamic_cast<const vekIPPPropParBlock*>(properties.Find("TestProp.ParBlock")) != nullptr,
               "Expected parblock prop to be set");
        auto* loadedStandard = dynamic_cast<vekIPPPropStandard*>(properties.Find("TestProp.Standard"));
        Assert(42, loadedStandard != nullptr, "Expected standard prop to be set");
        if (loadedStandard != nullptr)
        {
            // Def 0.0 was saved below Min 0.1: loading holds it (and Act, its copy) to the limit.
            CheckStandardValues(loadedStandard, 0.1, 0.1, 10.0, 0.1, 43);
            Assert(47, loadedStandard->GetDBType() == tool, "A loaded property is of the tool value type");
        }
        Assert(48, properties.GetUnknownTypes().GetCount() == 0, "Nothing should have been skipped");

        // This overwrites the file saved above, so it must not move ahead of the Load that reads
        // it.
        CheckUnknownType(xmlFile);

        properties.Reset();
        Assert(51, properties.GetCount() == 0, "PropCO count not 0 after Reset()");
        CheckUpdateFromTree();
        CheckInsertion();
        CheckOwnership();
        CheckSimpleKinds();
        CheckLoadValues(xmlFile);
        return HasPassed();
    }

private:
    // The GetProp answer, the EnumProp line and the tree node of each simple kind, seen
    // and not seen in the tree.
    void CheckSimpleKinds()
    {
        const vekMask& tool = vekDBTYPE_IPPTOOLVALUE;
        vekIPPPropCO kinds(false);
        kinds.Add(new vekIPPPropInt("Count", -3, tool, 1));
        kinds.Add(new vekIPPPropDouble("Pitch", 0.123456, tool, 1));
        kinds.Add(new vekIPPPropString("Label", "Probe 1", tool, 1));
        kinds.Add(new vekIPPPropCoordinate("Offset", vekCoordinate(1, 2, 3), tool, 1));
        kinds.Add(new vekIPPPropParBlock("Block", 1));
        struct Row
        {
            const char* response;
            const char* line;
        };
        // The rows run parallel to the Add calls, so a new kind needs its row at the same
        // position. The double is rounded for the answer, 0.123456 to 0.12346, and the text gets
        // quotes. The coordinate and the block answer with an empty text but still list a line.
        const Row rows[] = {{"Count(-3)", "\"Count\",\"Number\""},
                            {"Pitch(0.12346)", "\"Pitch\",\"Number\""},
                            {"Label(\"Probe 1\")", "\"Label\",\"String\""},
                            {"", "\"Offset\",\"Number\""},
                            {"", "\"Block\",\"Property\""}};
        int check = 100;
        for (int i = 0; i < kinds.GetCount(); ++i)
        {
            vekIPPPropBase* property = kinds.GetAt(i);
            vekStringArray lines;
            property->EnumProp("", lines, false);
            vekString message;
            message.Format("%s should answer \"%s\" and list %s; answers \"%s\", lists %s", property->GetName().GetString(),
                           rows[i].response, rows[i].line, property->GetPropResponse().GetString(), lines.GetString(0).GetString());
            Assert(check++, property->GetPropResponse().CompareWithCase(rows[i].response) && lines.GetCount() == 1 &&
                                lines.GetString(0).CompareWithCase(rows[i].line),
                   message);
        }
        auto* offset = static_cast<vekIPPPropCoordinate*>(kinds.Find("Offset"));
        // The filter "Off" is cut from "Offset", which leaves "set"; the component letters are
        // then appended, giving "setX" first and "setZ" last.
        offset->SetListingMode(1);
        vekStringArray lines;
        offset->EnumProp("Off", lines, false);
        Assert(check++, lines.GetCount() == 3 && lines.GetString(0).CompareWithCase("\"setX\",\"Number\"") &&
                            lines.GetString(2).CompareWithCase("\"setZ\",\"Number\""),
               "Listing mode 1 lists the three components of the rest of the name");

        // Hidden from the tree: the text and the coordinate add nothing, the integer adds its node.
        for (int i = 0; i < kinds.GetCount(); ++i)
            kinds.GetAt(i)->SetVisibleInTree(false);
        // The tree is held by a pointer so that it can be destroyed ahead of the properties
        // further down; as a plain local it would live until the end of the method.
        auto tree = std::make_unique<vekTree>(std::make_unique<vekTreeData>("Kinds", vekDBTYPE_UNKNOWN), 1);
        for (int i = 0; i < kinds.GetCount(); ++i)
            kinds.GetAt(i)->AddToTree(tree.get());
        Assert(check++, kinds.Find("Count")->HasTree() && kinds.Find("Pitch")->HasTree() && !kinds.Find("Label")->HasTree() &&
                            !offset->HasTree(),
               "Only the integer and double kinds add their node when hidden from the tree");
        offset->SetVisibleInTree(true);
        offset->AddToTree(tree.get());
        offset->AddToTree(tree.get());
        offset->SetValue(vekCoordinate(7, 8, 9));
        // The four children are Count, Pitch, Block and a single Offset, although Offset was added
        // twice after being shown again; Label stays out. "Offset/Y" is the path to a component
        // below the branch, and 8.0 is the middle value just set.
        Assert(check++, tree->GetChildren().GetCount() == 4 && tree->GetChildDouble("Offset/Y", 0) == 8.0,
               "The coordinate adds one branch and writes new values into it");
        // The tree goes first: the properties forget their nodes instead of deleting them again.
        tree.reset();
        Assert(check++, !kinds.Find("Count")->HasTree() && !offset->HasTree() && !kinds.Find("Block")->HasTree(),
               "Properties should forget nodes that their tree deleted");
        // No check follows because the call itself is the test: a property that still held its old
        // node would write into deleted memory here.
        static_cast<vekIPPPropInt*>(kinds.Find("Count"))->SetValue(4);
    }

    // LoadValues fills the properties it knows from the elements and makes none.
    void CheckLoadValues(const char* fileName)
    {
        {
            // The inner block closes the stream, which flushes the text to disk before the loader
            // opens the file. The elements sit directly below the root, without the section that
            // Load is given.
            std::ofstream file(fileName);
            file << "<?xml version=\"1.0\"?>\n<vekXMLTree>"
                    "<IPPProp name=\"Count\" type=\"vekIPPPropInt\"><Value>12</Value></IPPProp>"
                    "<IPPProp name=\"Unknown\" type=\"vekIPPPropInt\"><Value>5</Value></IPPProp>"
                    "</vekXMLTree>\n";
        }
        vekIPPPropCO properties(false);
        // Count starts at 1, so 12 can only come from the file. The element named Unknown has a
        // valid type and is passed over purely because no property here bears its name.
        properties.Add(new vekIPPPropInt("Count", 1, vekDBTYPE_IPPTOOLVALUE, 1));
        vekXMLDataLoader reader(fileName);
        vekSessionLoader loader(&reader);
        properties.LoadValues(loader);
        Assert(120, properties.GetCount() == 1 && static_cast<vekIPPPropInt*>(properties.GetAt(0))->GetValue() == 12,
               "LoadValues should fill Count from its element and make nothing for Unknown");
    }

    void CheckStandardValues(vekIPPPropStandard* property, double act, double min, double max, double def, int check)
    {
        // The order Act, Min, Max, Def is that of GetProperties, and the loop relies on it. A call
        // uses four check numbers, from check to check + 3, so callers must step by four. The
        // values are compared exactly.
        const double expected[4] = {act, min, max, def};
        for (int i = 0; i < 4; ++i)
        {
            const vekProperty* value = property->GetProperties().GetAt(i);
            vekString message;
            message.Format("%s of %s should be %g, is %g", value->GetName().GetString(), property->GetName().GetString(),
                           expected[i], value->GetDouble());
            Assert(check + i, value->GetDouble() == expected[i], message);
        }
    }

    void CheckUnknownType(const char* fileName)
    {
        {
            std::ofstream file(fileName);
            // The two bad elements stand between two good ones, so the load has to carry on after
            // a failure. D is the fourth element but lands at index 1: skipped elements leave no
            // gap, and their type names are kept in file order.
            file << "<?xml version=\"1.0\"?>\n<vekXMLTree><vekIPPPropCO>"
                    "<IPPProp name=\"A\" type=\"vekIPPPropInt\"><Value>7</Value></IPPProp>"
                    "<IPPProp name=\"B\" type=\"vekIPPPropNoSuchKind\"/>"
                    "<IPPProp name=\"C\" type=\"vekPropertyCO\"/>"
                    "<IPPProp name=\"D\" type=\"vekIPPPropDouble\"><Value>2.5</Value></IPPProp>"
                    "</vekIPPPropCO></vekXMLTree>\n";
        }
        vekIPPPropCO loaded(false);
        vekXMLDataLoader reader(fileName);
        vekSessionLoader loader(&reader);
        loaded.Load(loader);
        const vekStringArray& unknown = loaded.GetUnknownTypes();
        Assert(49, loaded.GetCount() == 2 && loaded.IndexOf("A") == 0 && loaded.IndexOf("D") == 1,
               "The two known properties should load around the unknown ones");
        Assert(50, unknown.GetCount() == 2 && unknown.GetString(0).CompareWithCase("vekIPPPropNoSuchKind") &&
                       unknown.GetString(1).CompareWithCase("vekPropertyCO"),
               "A type that is no registered property class should be reported");
    }

    void CheckUpdateFromTree()
    {
        vekTree tree(std::make_unique<vekTreeData>("ToolProps", vekDBTYPE_UNKNOWN), 1);
        vekTreeHelper helper(&tree);
        // The branches are built by hand and the properties never call AddToTree, so
        // UpdateFromTree has to match them to the branches by name alone.
        const struct
        {
            const char* name;
            double values[4]; // Act, Min, Max, Def
        } branches[] = {{"MyProp1", {5.5, 1.0, 8.0, 5.5}}, {"MyProp2", {1.5, 1.0, 25.0, 2.2}}, {"MyProp3", {7.5, 5.0, 10.0, 7.5}}};
        const char* const names[4] = {"Act", "Min", "Max", "Def"};
        for (const auto& branch : branches)
        {
            helper.AddBranch(branch.name, 0, 0x800);
            for (int i = 0; i < 4; ++i)
                helper.AddProperty(vekProperty(names[i], branch.values[i]), branch.name);
        }
        vekIPPPropCO properties(false);
        // The first three rows differ from their branches, so the values expected later must come
        // from the tree. For MyProp2 the new Act of 1.5 lies below the old Min of 2.0 but above
        // the new Min of 1.0; it has to arrive as 1.5 and not be held to the old limit.
        const struct
        {
            const char* name;
            double min, max, def;
        } standards[] = {{"MyProp1", 1.0, 10.0, 9.1}, {"MyProp2", 2.0, 20.0, 2.2}, {"MyProp3", 3.0, 30.0, 3.3}, {"UndefinedProp", 4.0, 40.0, 4.4}};
        for (const auto& row : standards)
            properties.Add(new vekIPPPropStandard(row.name, vekProperty("Min", row.min), vekProperty("Max", row.max),
                                                  vekProperty("Def", row.def), 1));
        properties.UpdateFromTree(&tree);
        Assert(52, properties.GetCount() == 4 && tree.GetChildren().GetCount() == 3,
               "Updating from the tree adds or removes nothing");
        // The three updated properties take checks 53 to 64, and the last one takes 65 to 68.
        int check = 53;
        for (int i = 0; i < 3; ++i)
        {
            const double* v = branches[i].values;
            CheckStandardValues(static_cast<vekIPPPropStandard*>(properties.GetAt(i)), v[0], v[1], v[2], v[3], check);
            check += 4;
        }
        // UndefinedProp has no branch, so it keeps its constructor values; its Act is 4.4 because
        // Act starts as a copy of Def.
        CheckStandardValues(static_cast<vekIPPPropStandard*>(properties.GetAt(3)), 4.4, 4.0, 40.0, 4.4, check);
    }

    void CheckInsertion()
    {
        vekIPPPropCO properties(false);
        properties.Add(new vekIPPPropInt("IntProp", 5, vekDBTYPE_IPPTOOLVALUE, 16));
        properties.Add(new vekIPPPropDouble("DoubleProp", 10.0, vekDBTYPE_IPPTOOLVALUE, 16));
        properties.Add(new vekIPPPropString("StringProp", "TestVal", vekDBTYPE_IPPTOOLVALUE, 16));
        properties.Add(new vekIPPPropParBlock("ParBlockProp", 1));
        struct Insert
        {
            const char* name;
            int index;
        };
        // The first three inserts push DoubleProp from index 1 to 4 and bring the count to 7.
        // Index 7 then equals the count and appends, and 15 lies far past the end of 8 items, so
        // it also appends, at index 8, without leaving a gap.
        const Insert inserts[] = {{"NewProp", 1}, {"NewProp2", 2}, {"NewProp3", 3}, {"NewProp4", 7}, {"NewProp5", 15}};
        for (const Insert& row : inserts)
            properties.InsertAt(row.index, new vekIPPPropParBlock(row.name, 1));
        const char* const order[] = {"IntProp", "NewProp", "NewProp2", "NewProp3", "DoubleProp", "StringProp",
                                     "ParBlockProp", "NewProp4", "NewProp5"};
        int check = 70;
        for (int i = 0; i < 9; ++i)
        {
            vekString message;
            message.Format("Expected %s to be at index %d, is at %d", order[i], i, properties.IndexOf(order[i]));
            Assert(check++, properties.IndexOf(order[i]) == i, message);
        }
        // The nine order checks end at 78, so this one is 79. Removing IntProp moves the others
        // down by one, which puts NewProp at 0.
        properties.RemoveAt(0);
        Assert(check++, properties.GetCount() == 8 && properties.IndexOf("NewProp") == 0, "RemoveAt should close the gap");
    }

    void CheckOwnership()
    {
        // The counter is static and outlives any one run, so it is set to zero before the first
        // property is made.
        CountedProp::s_alive = 0;
        {
            vekIPPPropCO owner(false);
            owner.Add(new CountedProp("One"));
            owner.Add(new CountedProp("Two"));
            {
                // The sharing collection lives in an inner block so that it ends before the owner
                // does. Check 92 then looks at the count in between: it must still be 2.
                vekIPPPropCO shared(true);
                Assert(90, shared.AddAll(owner) && shared.GetCount() == 2 && shared.GetAt(1) == owner.GetAt(1),
                       "A not-owning collection shares the properties");
                vekIPPPropIT walk(&owner);
                walk.AddCollection(&shared);
                int seen = 0;
                while (walk.Next())
                    ++seen;
                // Two properties seen through two collections make four steps. FindInAll works
                // after the walk has run to its end and ignores case, as "two" finds "Two"; both
                // collections hold the same pointer, so either match is right.
                Assert(91, seen == 4 && walk.FindInAll("two") == owner.GetAt(1), "The iterator walks both collections");
            }
            Assert(92, CountedProp::s_alive == 2, "A not-owning collection leaves the properties alive");
            vekIPPPropCO second(false);
            // The refusal must be complete: AddAll returns false and takes nothing. Had second
            // kept the pointers, both collections would delete the same objects at the end of this
            // block.
            Assert(93, !second.AddAll(owner) && second.GetCount() == 0,
                   "An owning collection refuses shared properties (they would have two owners)");
        }
        // This has to stand outside the block, after the owner is destroyed. A property left
        // undeleted would keep the count above zero.
        Assert(94, CountedProp::s_alive == 0, "The owner deletes its properties once");
    }
};

VEK_REGISTER_UTEST(vekIPPPropCOUTest);
