// The boolean I++ property: its constructors, its value through a configuration file, the
// settings tree and XML (both values survive a save and a load, also for a property made by
// the class registry), its GetProp answer and its EnumProp lines.

#include "vekDBTypeTable.h"
#include "vekClassInfo.h"
#include "vekIPPPropBool.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekTmpUTestFile.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <memory>

// Sends a boolean value out and back through the configuration file, the settings tree and XML,
// and checks the texts derived from it on the way. The loading object mostly starts with the
// opposite value, so a load that did nothing would fail. From the tree part on, one property is
// reused, and its GetProp answer depends on the value the tree step left in it. The two temporary
// files are shared by the steps of Run.
class vekIPPPropBoolUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekTmpUTestFile configFile(this, "IPPPropBoolTest.cfg");
        const vekTmpUTestFile xmlFile(this, "BoolPropSaver.xml");

        const vekIPPPropBool named("TestProp", 16);
        Assert(1, named.GetPropType() == 9, "PropType returned differs to that expected");
        Assert(2, named.GetName().CompareWithCase("TestProp"), "Name returned differs to that expected");
        Assert(3, named.GetCommandsMask() == 16, "Commands mask returned differs to that expected");
        Assert(4, named.GetConfigSection().CompareWithCase("TestProp"), "Config name should be set to name passed into ctor");
        Assert(5, named.GetDBType() == vekDBTYPE_IPPTOOLVALUE, "DBType returned differs to that expected");
        Assert(6, !named.GetValue(), "Property value should be false");
        Assert(7, vekIPPPropBool("TestProp", true, 16).GetValue(), "Value returned differs to that set");
        const vekIPPPropBool byDefault;
        Assert(8, byDefault.GetPropType() == 9, "PropType returned differs to that expected");
        Assert(9, byDefault.GetName().CompareWithCase("PropBool"), "Name returned differs to that expected");
        Assert(10, byDefault.GetCommandsMask() == 1, "Commands mask returned differs to that expected");

        // Both values survive the configuration file.
        int check = 11;
        // The passes take checks 11 and 12; the missing key below has the fixed number 13, so a
        // third value here would need that number moved.
        for (const bool value : {true, false})
        {
            vekIPPPropBool saved("TestProp", value, 16);
            saved.SaveToConfig(configFile);
            // Starting from !value means the comparison can succeed only if LoadFromConfig really
            // replaced the value.
            vekIPPPropBool loaded("TestProp", !value, 16);
            loaded.LoadFromConfig(configFile);
            vekString message;
            message.Format("%s saved to the configuration file came back as %s", value ? "true" : "false",
                           loaded.GetValue() ? "true" : "false");
            Assert(check++, loaded.GetValue() == value, message);
        }
        // The property starts as true, so the false seen afterwards comes from the load: a missing
        // key overwrites the value and does not leave it alone.
        vekIPPPropBool missing("NotInFile", true, 16);
        missing.LoadFromConfig(configFile);
        Assert(13, !missing.GetValue(), "A key missing from the file gives false");

        vekIPPPropBool property("TestProp", true, 16);
        vekTree root(std::make_unique<vekTreeData>("IPPPropBool", vekDBTYPE_UNKNOWN), 1);
        vekTreeHelper helper(&root);
        property.AddToTree(&root);
        // The repeated call is deliberate. AddToTree must notice that the property already has its
        // node; otherwise the root would hold two children.
        property.AddToTree(&root);
        Assert(14, root.GetChildren().GetCount() == 1, "Adding twice should add one node");
        Assert(15, helper.GetBool(property.GetName(), false), "Value returned from tree should be true");
        // The node is changed through the helper and not through the property, so the false
        // checked next has to be read back by UpdateFromTree.
        helper.SetBool(property.GetName(), false);
        property.UpdateFromTree(&root);
        Assert(16, !property.GetValue(), "The value should come back from the tree as false");

        // The 0 is the false just taken from the tree; this check therefore has to stay after the
        // update.
        Assert(17, property.GetPropResponse().CompareWithCase("TestProp(0)"), "PropResponse returned does not match expected response");
        struct EnumRow
        {
            const char* filter;
            const char* line; // null: nothing listed
        };
        // The filter is a case-sensitive prefix that is cut off the name: "Test" leaves "Prop",
        // while "test" matches nothing. The full name leaves no rest to list, and "TestProps" is
        // longer than the name, so both give no line.
        const EnumRow rows[] = {{"", "\"TestProp\",\"Number\""}, {"TestProp", nullptr}, {"Test", "\"Prop\",\"Number\""},
                                {"test", nullptr}, {"TestProps", nullptr}};
        check = 18;
        for (const EnumRow& row : rows)
        {
            vekStringArray lines;
            property.EnumProp(row.filter, lines, false);
            const bool passed = row.line == nullptr ? lines.GetCount() == 0
                                                    : lines.GetCount() == 1 && lines.GetString(0).CompareWithCase(row.line);
            vekString message;
            // The message asks for string 0 even when the list is empty, as three of the five rows
            // expect, so GetString has to accept that index.
            message.Format("Filter \"%s\" should list %s; listed %d line(s), first \"%s\"", row.filter,
                           row.line != nullptr ? row.line : "nothing", lines.GetCount(), lines.GetString(0).GetString());
            Assert(check++, passed, message);
        }

        // The value survives XML both ways, for a named property and for one the registry made.
        check = 23;
        // Two passes of three checks use the numbers 23 to 28.
        for (const bool value : {false, true})
        {
            property.SetValue(value);
            {
                // The inner block destroys the saver and the writer before the loader opens the
                // same file, which could otherwise still be incomplete.
                vekXMLDataSaver writer(xmlFile, "vekXMLTree");
                vekSessionSaver saver(&writer);
                property.Save(saver);
            }
            vekXMLDataLoader reader(xmlFile);
            // Both objects below load through this one reader inside the same section, so the
            // first Load must leave the reader where the second can find the values again.
            reader.EnterSection("IPPProp");
            vekSessionLoader loader(&reader);
            // Name and value both differ from what was saved, so the name, the section and the
            // value checked below must all come from the file.
            vekIPPPropBool loaded("NewProp", !value, 16);
            loaded.Load(loader);
            // The registry hands back a base class pointer that the caller owns. The unique_ptr
            // deletes the object at the end of the pass; fromRegistry only borrows it to reach the
            // boolean interface.
            std::unique_ptr<vekClassBase> made(vekIPPPropBool::s_classInfo.CreateObject());
            auto* fromRegistry = dynamic_cast<vekIPPPropBool*>(made.get());
            fromRegistry->SetValue(!value);
            fromRegistry->Load(loader);
            vekString message;
            message.Format("Saved %s; loaded %s, by the registry %s", value ? "true" : "false",
                           loaded.GetValue() ? "true" : "false", fromRegistry->GetValue() ? "true" : "false");
            Assert(check++, loaded.GetValue() == value && fromRegistry->GetValue() == value, message);
            Assert(check++, loaded.GetPropType() == 9, "Type loaded differs to that saved");
            Assert(check++, loaded.GetName().CompareWithCase("TestProp") && loaded.GetConfigSection().CompareWithCase("TestProp"),
                   "Name loaded differs to that saved");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPPropBoolUTest);
