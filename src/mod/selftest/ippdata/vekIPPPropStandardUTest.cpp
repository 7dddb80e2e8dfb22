// The standard I++ property: values that hold nothing, the configuration file (no Act key,
// Act from Def, values held within the limits), the settings tree before and after reading
// it back, SetAct/SetMin/SetMax/SetDef with their tree nodes (a dotted name too), parameter
// lists, value kinds, EnumProp, and XML (kinds kept, loaded values held within the limits).

#include "vekConfig.h"
#include "vekDBTypeTable.h"
#include "vekIPPPropCO.h"
#include "vekIPPPropStandard.h"
#include "vekParameterList.h"
#include "vekProperty.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekTmpUTestFile.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <fstream>

namespace
{
// Takes one property with a dotted name through configuration file, tree, setters and XML, and
// smaller properties through parameter lists, value kinds and listing. This array fixes the order
// Act, Min, Max, Def: SetValues, CheckValues and CheckTree take their numbers in that order and
// use the index to pick the value. Run's stages depend on each other, since each expected result
// starts from what the step before left in the property, the file or the tree.
const char* const VALUES[4] = {"Act", "Min", "Max", "Def"};
}

// CheckXML receives the standard property as the stages in Run left it; the other checks called at
// the end of Run build their own properties and share only the two temporary files. A change to an
// early step in Run therefore shifts the expected numbers of the later ones.
class vekIPPPropStandardUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekTmpUTestFile configFile(this, "IPPPropStandardTest.cfg");
        const vekTmpUTestFile xmlFile(this, "StandardPropSaver.xml");

        // The three limits have names but no values, so all four values, Act included, must report
        // the empty type.
        vekIPPPropStandard standard("TestProp.Standard", vekProperty("Min"), vekProperty("Max"), vekProperty("Def"), 16);
        Assert(2, standard.GetName().CompareWithCase("TestProp.Standard"), "Prop name incorrect");
        Assert(3, standard.GetPropType() == 0, "Prop type incorrect");
        for (int i = 0; i < 4; ++i)
        {
            vekString message;
            message.Format("%s should not be set", VALUES[i]);
            Assert(4 + i, standard.GetValues().Find(VALUES[i])->GetType() == vekProperty::TYPE_EMPTY, message);
        }

        SetValues(standard, 15.0, 10.0, 50.0, 20.0);
        standard.SaveToConfig(configFile);
        {
            // The section name is the property's name without its dot.
            vekConfig config(configFile, "TestPropStandard");
            Assert(8, !config.HasKey("Act") && config.HasKey("Min") && config.HasKey("Max") && config.HasKey("Def"),
                   "Min, Max and Def are written, Act is not");
        }
        // Built without limits, so all its numbers come from the file. Act was 15 when the file
        // was saved but is not in it, so the expected 20 can only come from Def.
        vekIPPPropStandard fromFile("TestProp.Standard", 16);
        fromFile.LoadFromConfig(configFile);
        CheckValues(fromFile, 20.0, 10.0, 50.0, 20.0, 9, "read from the configuration file");
        {
            // The scope ends the writing object before the file is loaded again.
            vekConfig config(configFile, "TestPropStandard", vekCONFIG_WRITE);
            config.WriteString("Def", "75.5");
        }
        fromFile.LoadFromConfig(configFile);
        // Def 75.5 is above Max 50 and is lowered to 50; Act follows the lowered Def, not the
        // number in the file.
        CheckValues(fromFile, 50.0, 10.0, 50.0, 50.0, 13, "read from a file whose Def lies above Max");

        vekTree root(std::make_unique<vekTreeData>("IPPPropStandard", vekDBTYPE_UNKNOWN), 1);
        vekTreeHelper helper(&root);
        helper.AddBranch("TestProp", 0, 0x800);
        standard.AddToTree(&root);
        CheckTree(helper, 15.0, 10.0, 50.0, 20.0, 17, "after AddToTree");
        // Def 0.5 lies below Min 1.5, and the check after UpdateFromTree still expects 0.5: values
        // read from the tree are taken as they stand, unlike those that come from the file or the
        // setters.
        const double written[4] = {6.5, 1.5, 8.0, 0.5};
        for (int i = 0; i < 4; ++i)
            helper.SetDouble(VALUES[i], written[i], "Standard");
        standard.UpdateFromTree(&root);
        CheckValues(standard, 6.5, 1.5, 8.0, 0.5, 21, "read back from the tree");

        struct SetRow
        {
            double given;
            double act;
        };
        // With the limits 1.5 and 8 from the tree, 10 is lowered to 8 and 0.1 is raised to 1.5.
        // The last two rows give the limits themselves, which must pass unchanged.
        const SetRow acts[] = {{2.0, 2.0}, {10.0, 8.0}, {0.1, 1.5}, {1.5, 1.5}, {8.0, 8.0}};
        int check = 25;
        for (const SetRow& row : acts)
        {
            standard.SetAct(&root, vekProperty("Act", row.given));
            const double act = standard.GetValues().Find("Act")->GetDouble();
            vekString message;
            message.Format("SetAct with %g in [1.5, 8] should store %g; stored %g, tree %g", row.given, row.act, act,
                           helper.GetDouble("Act", -1, "Standard"));
            // Property and node are both compared, since SetAct has to change the two together.
            // The fallback -1 is none of the expected values, so a missing node fails.
            Assert(check++, act == row.act && helper.GetDouble("Act", -1, "Standard") == row.act, message);
        }
        standard.SetDef(&root, vekProperty("Def", 3.0));
        Assert(30, helper.GetDouble("Def", -1, "Standard") == 3.0, "SetDef should update the Def node of a dotted name");
        standard.SetDef(&root, vekProperty("Def", 99.0));
        // Act is still 8 from the last row of the loop above; Def 99 is held to Max 8.
        CheckValues(standard, 8.0, 1.5, 8.0, 8.0, 31, "after SetDef above Max");
        // Act and Def both stand at 8 here, so the new Max 5 must pull both down.
        standard.SetMax(&root, vekProperty("Max", 5.0));
        CheckValues(standard, 5.0, 1.5, 5.0, 5.0, 35, "after SetMax below Act and Def");
        CheckTree(helper, 5.0, 1.5, 5.0, 5.0, 39, "after SetMax");
        // Min 4 moves nothing, as Act and Def are both 5. Act is then set to 4.5, so that Min 4.8
        // has to raise Act alone to 4.8 while Def stays at 5.
        standard.SetMin(&root, vekProperty("Min", 4.0));
        standard.SetAct(&root, vekProperty("Act", 4.5));
        standard.SetMin(&root, vekProperty("Min", 4.8));
        CheckValues(standard, 4.8, 4.8, 5.0, 5.0, 43, "after SetMin above Act");
        CheckTree(helper, 4.8, 4.8, 5.0, 5.0, 47, "after SetMin");

        vekParameterList parameters;
        const struct
        {
            const char* name;
            // Each key is the property's name followed by Act, Min, Max or Def. Act and Def are
            // 1.0, below Min 1.5, and are expected back unchanged: this way in does not apply the
            // limits.
            double value;
        } given[] = {{"TestPropAct", 1.0}, {"TestPropMin", 1.5}, {"TestPropMax", 100.0}, {"TestPropDef", 1.0}};
        for (const auto& row : given)
            parameters.SetProperty(vekProperty(row.name, row.value));
        vekIPPPropStandard fromList("TestProp", 16);
        fromList.UpdateFromParameterList(parameters);
        CheckValues(fromList, 1.0, 1.5, 100.0, 1.0, 51, "from the parameter list");
        vekIPPPropStandard notInList("TestValue", 16);
        notInList.UpdateFromParameterList(parameters);
        // CheckValues also wants the double type, so without matching keys the four values must
        // become doubles holding 0 and not stay empty.
        CheckValues(notInList, 0.0, 0.0, 0.0, 0.0, 55, "when the list names none of its keys");

        CheckUpdateFromParameters();
        CheckValueSection(xmlFile, configFile);
        CheckKinds();
        CheckEnumProp();
        // By now the property holds Act 4.8, Min 4.8, Max 5 and Def 5, all doubles; CheckXML
        // relies on that type.
        CheckXML(standard, xmlFile);
        return HasPassed();
    }

private:
    // Writes straight into the collection and bypasses SetAct, SetMin, SetMax and SetDef, so no
    // limit is applied and no tree is changed.
    static void SetValues(vekIPPPropStandard& property, double act, double min, double max, double def)
    {
        const double values[4] = {act, min, max, def};
        for (int i = 0; i < 4; ++i)
            property.GetValues().GetByName(VALUES[i])->SetDouble(values[i]);
    }

    // Uses four check numbers, from check to check + 3, so the next call must start at least four
    // higher. The numbers are compared exactly because they are passed through or replaced by a
    // limit, not calculated. The type is tested too, so an integer or an empty value fails even if
    // it would read as the same number.
    void CheckValues(const vekIPPPropStandard& property, double act, double min, double max, double def, int check,
                     const char* when)
    {
        const double expected[4] = {act, min, max, def};
        for (int i = 0; i < 4; ++i)
        {
            const vekProperty* value = property.GetValues().Find(VALUES[i]);
            vekString message;
            message.Format("%s of %s %s should be %g, is %s", VALUES[i], property.GetName().GetString(), when, expected[i],
                           value->GetValueText().GetString());
            Assert(check + i, value->GetType() == vekProperty::TYPE_DOUBLE && value->GetDouble() == expected[i], message);
        }
    }

    // Looks for the nodes under "Standard", the last part of the dotted name, so it only suits a
    // tree holding that property. A missing node gives -1.0, which no caller expects. Like
    // CheckValues it uses four check numbers.
    void CheckTree(vekTreeHelper& helper, double act, double min, double max, double def, int check, const char* when)
    {
        const double expected[4] = {act, min, max, def};
        for (int i = 0; i < 4; ++i)
        {
            const double node = helper.GetDouble(VALUES[i], -1.0, "Standard");
            vekString message;
            message.Format("Node %s %s should hold %g, holds %g", VALUES[i], when, expected[i], node);
            Assert(check + i, node == expected[i], message);
        }
    }

    // Min, Max and Def from a parameter list go through SetMin, SetMax and SetDef (Act and
    // Def held within the new limits) into the property and its tree branch.
    void CheckUpdateFromParameters()
    {
        vekIPPPropStandard property("Speed", vekProperty("Min", 0.0), vekProperty("Max", 100.0), vekProperty("Def", 50.0), 1);
        vekTree root(std::make_unique<vekTreeData>("Root", vekDBTYPE_UNKNOWN), 1);
        property.AddToTree(&root);
        vekParameterList parameters;
        parameters.SetProperty(vekProperty("Min", 10.0));
        parameters.SetProperty(vekProperty("Max", 40.0));
        parameters.SetProperty(vekProperty("Def", 45.0));
        // Act starts at 50, taken from Def. Max 40 lowers Act and Def to 40, and the given Def 45
        // is then held to 40 as well. The keys here are plain Min, Max and Def, without the
        // property's name in front.
        property.UpdateFromParameters(parameters, &root);
        CheckValues(property, 40.0, 10.0, 40.0, 40.0, 110, "after UpdateFromParameters");
        Assert(114, root.GetChildDouble("Speed/Max", 0) == 40.0 && root.GetChildDouble("Speed/Def", 0) == 40.0 &&
                        root.GetChildDouble("Speed/Act", 0) == 40.0,
               "The branch should show the new values");
        vekTree* branch = root.FindByPath("Speed");
        // The helper starts at the branch itself, so the value names need no parent. The three
        // calls change nodes only; the property keeps Min 10.
        vekTreeHelper helper(branch);
        helper.SetDouble("Min", 20.0);
        helper.SetDouble("Act", 90.0);
        helper.SetDouble("Def", 5.0);
        property.ClampBranchValues(branch);
        // Def 5 must become 20, the Min just written to the node, and not 10, the Min in the
        // property: the limits come from the branch. Act 90 is lowered to the branch's Max 40.
        Assert(115, root.GetChildDouble("Speed/Act", 0) == 40.0 && root.GetChildDouble("Speed/Def", 0) == 20.0 &&
                        root.GetChildDouble("Speed/Min", 0) == 20.0,
               "ClampBranchValues should hold Act and Def of the branch within its Min and Max");
    }

    // The value section (named after the configuration section) and the named-section keys.
    void CheckValueSection(const char* xmlName, const char* configName)
    {
        vekIPPPropStandard property("TestProp.Limits", vekProperty("Min", 1.0), vekProperty("Max", 9.0), vekProperty("Def", 4.0), 1);
        {
            vekXMLDataSaver writer(xmlName, "vekXMLTree");
            property.SaveValue(writer);
        }
        vekIPPPropStandard loaded("TestProp.Limits", 1);
        vekXMLDataLoader reader(xmlName);
        // The good section is loaded first and the unknown one second. CheckValues then expects
        // the loaded numbers, so the failed call must leave the values alone.
        Assert(116, loaded.LoadValue(reader, "TestPropLimits") && !loaded.LoadValue(reader, "NoSuchSection"),
               "LoadValue should find the section named after the configuration section, and only that");
        CheckValues(loaded, 4.0, 1.0, 9.0, 4.0, 117, "from the value section");
        property.SaveToConfig(configName, "Tool");
        vekConfig config(configName, "Tool");
        // In a section named by the caller the key starts with the full name, dot included, while
        // the property's own section uses plain Min, Max and Def.
        Assert(121, config.ReadDouble("TestProp.LimitsMax", 0) == 9.0 && !config.HasKey("TestProp.LimitsAct"),
               "The named section holds the keys name + Min, Max, Def");
    }

    void CheckKinds()
    {
        struct Kind
        {
            const char* name;
            vekProperty min, max, def;
        };
        // The values must keep their kind (integer, bool, text) and must come back as given even
        // where they are not in ascending order: Prop3 has Min true and Max false, and Prop4 keeps
        // Def "Z" although Max is "Y".
        const Kind kinds[] = {
            {"Prop2", vekProperty("Min", 0), vekProperty("Max", 5), vekProperty("Def", 1)},
            {"Prop3", vekProperty("Min", true), vekProperty("Max", false), vekProperty("Def", true)},
            {"Prop4", vekProperty("Min", "X"), vekProperty("Max", "Y"), vekProperty("Def", "Z")},
        };
        int check = 60;
        for (const Kind& kind : kinds)
        {
            const vekIPPPropStandard property(kind.name, kind.min, kind.max, kind.def, 16);
            // In the order of VALUES; Def stands first because Act was not given and must equal it
            // in both type and text.
            const vekProperty* expected[4] = {&kind.def, &kind.min, &kind.max, &kind.def};
            for (int i = 0; i < 4; ++i)
            {
                const vekProperty* value = property.GetValues().Find(VALUES[i]);
                vekString message;
                message.Format("%s of %s should be %s of type %d; is %s of type %d", VALUES[i], kind.name,
                               expected[i]->GetValueText().GetString(), expected[i]->GetType(), value->GetValueText().GetString(),
                               value->GetType());
                Assert(check++, value->GetType() == expected[i]->GetType() &&
                                    value->GetValueText().CompareWithCase(expected[i]->GetValueText()),
                       message);
            }
        }
    }

    void CheckEnumProp()
    {
        vekIPPPropStandard property("ScanPar.SearchMoves", 16);
        vekIPPPropStandard topLevel("Speed", 16);
        struct Row
        {
            vekIPPPropStandard* property;
            const char* filter;
            bool all;
            const char* lines; // joined by "|"
        };
        // The filter must equal the part of the name before the dot: "Scan" is only a piece of it
        // and the full name is too long, so both list nothing. With a match, the lines carry the
        // rest of the name. An empty filter lists only names without a dot, unless all is set,
        // which lists the four values and the property under full names.
        const Row rows[] = {
            {&property, "ScanPar", false, "\"SearchMoves\",\"Property\"|\"SearchMoves\",\"Number\""},
            {&property, "", true,
             "\"ScanPar.SearchMoves.Min\",\"Number\"|\"ScanPar.SearchMoves.Max\",\"Number\"|"
             "\"ScanPar.SearchMoves.Act\",\"Number\"|\"ScanPar.SearchMoves.Def\",\"Number\"|"
             "\"ScanPar.SearchMoves\",\"Property\"|\"ScanPar.SearchMoves\",\"Number\""},
            {&property, "", false, ""},
            {&property, "Scan", false, ""},
            {&property, "ScanPar.SearchMoves", false, ""},
            {&topLevel, "", false, "\"Speed\",\"Property\"|\"Speed\",\"Number\""},
        };
        int check = 80;
        for (const Row& row : rows)
        {
            vekStringArray lines;
            row.property->EnumProp(row.filter, lines, row.all);
            const vekString joined = Joined(lines);
            vekString message;
            message.Format("%s with filter \"%s\"%s should list [%s], listed [%s]", row.property->GetName().GetString(),
                           row.filter, row.all ? " (all)" : "", row.lines, joined.GetString());
            Assert(check++, joined.CompareWithCase(row.lines), message);
        }
    }

    void CheckXML(const vekIPPPropStandard& standard, const char* fileName)
    {
        const vekIPPPropStandard prop2("Prop2", vekProperty("Min", 0), vekProperty("Max", 5), vekProperty("Def", 1), 16);
        const vekIPPPropStandard prop3("Prop3", vekProperty("Min", true), vekProperty("Max", false), vekProperty("Def", true), 16);
        const vekIPPPropStandard prop4("Prop4", vekProperty("Min", "X"), vekProperty("Max", "Y"), vekProperty("Def", "Z"), 16);
        {
            vekXMLDataSaver writer(fileName, "vekXMLTree");
            vekSessionSaver saver(&writer);
            // The four properties are saved inside one section so that the collection can load
            // them together; EndSection has to come before the saver and writer end.
            writer.BeginSection("vekIPPPropCO");
            for (const vekIPPPropStandard* property : {&standard, &prop2, &prop3, &prop4})
                property->Save(saver);
            writer.EndSection();
        }
        vekIPPPropCO loaded(false);
        {
            vekXMLDataLoader reader(fileName);
            vekSessionLoader loader(&reader);
            loaded.Load(loader);
        }
        // The type numbers follow from how each property was built: doubles give 4, integers 2,
        // bools 1 and texts 8.
        const struct
        {
            const char* name;
            int type;
        } kinds[] = {{"TestProp.Standard", 4}, {"Prop2", 2}, {"Prop3", 1}, {"Prop4", 8}};
        int check = 90;
        for (const auto& kind : kinds)
        {
            // The cast gives null both for a name that was not loaded and for a property of
            // another class; passed is then false and the loop over the values is skipped.
            const auto* property = dynamic_cast<const vekIPPPropStandard*>(loaded.Find(kind.name));
            bool passed = property != nullptr && property->GetCommandsMask() == 16;
            for (int i = 0; passed && i < 4; ++i)
                passed = property->GetValues().GetAt(i)->GetType() == kind.type;
            vekString message;
            message.Format("%s should load with four values of type %d and commands mask 16", kind.name, kind.type);
            Assert(check++, passed, message);
        }

        // A Def saved outside [Min, Max] is held to the limit when loaded.
        {
            // Opening the stream replaces the file with the four properties, and the end of the
            // scope closes it before the reader opens it.
            std::ofstream file(fileName);
            file << "<?xml version=\"1.0\"?>\n<vekXMLTree><IPPProp type=\"vekIPPPropStandard\" name=\"Out\" mask=\"3\">"
                    "<Min type=\"4\">1</Min><Max type=\"4\">5</Max><Def type=\"4\">9</Def></IPPProp></vekXMLTree>\n";
        }
        vekXMLDataLoader reader(fileName);
        reader.EnterSection("IPPProp");
        vekSessionLoader loader(&reader);
        vekIPPPropStandard out;
        out.Load(loader);
        // The XML text has no Act, so Act must come from Def after it was held to 5, not from the
        // 9 in the file.
        CheckValues(out, 5.0, 1.0, 5.0, 5.0, 94, "loaded from XML with Def 9 above Max");
        // The property was built without a name, so its configuration section can only follow from
        // the loaded name "Out".
        Assert(98, out.GetCommandsMask() == 3 && out.GetConfigSection().CompareWithCase("Out"),
               "The commands mask and the configuration section come with the name");
    }
};

VEK_REGISTER_UTEST(vekIPPPropStandardUTest);
