// The enumerated property: commands mask and database type, its display texts, its value
// nodes (choice lists, Min and Max locked by the mask), an integer turned into the name of
// the clamped choice, the integer text of a value, and XML into a default-constructed one.

#include "vekDBTypeTable.h"
#include "vekIPPPropEnum.h"
#include "vekIPPPropTree.h"
#include "vekProperty.h"
#include "vekPropertyCO.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTmpUTestFile.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"
#include "vekValueFormat.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

// Takes one property with the choices FixedHead, FixedQuill and AllAxes, numbered 0 to 2, through
// its mask, tree nodes, validation, number texts and XML. The same property object serves all the
// stages, so its four values are set again before the number texts are read and the XML is saved.
// Those values then serve as the expected ones for a second property, which is built without
// arguments and knows its choices only from the file.
class vekIPPPropEnumUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekTmpUTestFile xmlFile(this, "EnumProp.xml");
        vekPropertyCO choices;
        choices.Add(vekProperty("FixedHead", 0));
        choices.Add(vekProperty("FixedQuill", 1));
        choices.Add(vekProperty("AllAxes", 2));
        // The limits and the default are given as choice names and stand for the numbers 0, 2 and
        // 1. Act is not given; the checks below expect it to start as FixedQuill, like Def.
        vekIPPPropEnum property("ScanPar.SearchMoves", vekProperty("Min", "FixedHead"), vekProperty("Max", "AllAxes"),
                                vekProperty("Def", "FixedQuill"), choices, 193);
        // 193 is 128 + 64 + 1 and lacks the bit 0x800 (2048), so the expected mask is 2241.
        Assert(1, property.GetCommandsMask() == (193 | 0x800), "The commands mask should gain 0x800");
        Assert(2, property.GetDBType() == vekDBTYPE_IPPTOOLVALUE, "DBType should have be vekDBTYPE_IPPTOOLVALUE");
        const vekStringArray& names = property.GetValueNames();
        // The count is tested first, so a list of another length fails without GetString being
        // called for a missing index.
        bool inOrder = names.GetCount() == 3;
        for (int i = 0; inOrder && i < 3; ++i)
            inOrder = names.GetString(i).CompareWithCase(choices.GetAt(i)->GetName());
        Assert(3, inOrder, "The display texts should be the choice names in order");

        {
            vekTree root(std::make_unique<vekTreeData>("Tool", vekDBTYPE_UNKNOWN), 1);
            vekTreeHelper helper(&root);
            // The property's name is dotted: ScanPar gets its branch before AddToTree runs, and
            // the nodes are then looked up under SearchMoves alone.
            helper.AddBranch("ScanPar", 0, 0x800);
            property.AddToTree(&root);
            struct Node
            {
                const char* name;
                const char* text;
                bool editable;
            };
            // 193 holds the lock bits of Min and Max (LOCK_MIN, LOCK_MAX): both are locked.
            const Node nodes[] = {{"Act", "FixedQuill", true}, {"Min", "FixedHead", false}, {"Max", "AllAxes", false},
                                  {"Def", "FixedQuill", true}};
            // The four nodes take the numbers 4 to 7 in the order of the table.
            int check = 4;
            for (const Node& node : nodes)
            {
                const vekTree* child = helper.FindChild(node.name, "SearchMoves");
                const bool editable =
                    child != nullptr && (child->GetTreeDataConst()->GetDataMask() & vekTREEDATA_VALUE_EDIT) != 0;
                // The null test comes first, so a missing node fails the check before its mode and
                // text are asked for.
                const bool passed = child != nullptr &&
                                    helper.GetChildEditMode(node.name, "SearchMoves") == vekIPPPropTree::EDIT_CHOICE_LIST &&
                                    helper.GetString(node.name, "SearchMoves").CompareWithCase(node.text) &&
                                    editable == node.editable;
                vekString message;
                message.Format("%s should be a %s choice list holding %s; holds \"%s\"", node.name,
                               node.editable ? "editable" : "locked", node.text,
                               helper.GetString(node.name, "SearchMoves").GetString());
                Assert(check++, passed, message);
            }
        }

        struct Validation
        {
            int given;
            bool inside;
            const char* name;
        };
        // A number beyond either end becomes the nearest choice and is reported as outside: 3 is
        // above the last number 2 and gives AllAxes, -1 gives FixedHead. The numbers 0 to 2 are
        // inside and only change into their names.
        const Validation validations[] = {{2, true, "AllAxes"}, {1, true, "FixedQuill"}, {0, true, "FixedHead"},
                                          {3, false, "AllAxes"}, {-1, false, "FixedHead"}, {1000000, false, "AllAxes"}};
        int check = 8;
        for (const Validation& row : validations)
        {
            // ValidateValue changes the property it is given: act goes in as an integer and is
            // read back as a choice name, so the message takes the original number from the row.
            vekProperty act("Act", row.given);
            const bool inside = property.ValidateValue(act);
            vekString message;
            message.Format("%d should give %s (%s); gave %s (%s)", row.given, row.name, row.inside ? "inside" : "outside",
                           act.GetString().GetString(), inside ? "inside" : "outside");
            Assert(check++, inside == row.inside && act.GetString().CompareWithCase(row.name), message);
        }
        vekProperty unknown("Act", "NoSuchChoice");
        // An unknown name has no number to hold within the limits, so Def replaces it.
        // ValidateValue must run before the text is read, which the order of && ensures. This is
        // check 14, after the six rows numbered from 8.
        Assert(check++, !property.ValidateValue(unknown) && unknown.GetString().CompareWithCase("FixedQuill"),
               "A name that is no choice should be refused and become Def");

        // This is a reference to the property's own values, so the four calls below change the
        // property itself, and the comparison after loading reads its expected values from here.
        vekPropertyCO& values = property.GetProperties();
        values.GetByName("Act")->SetString("FixedQuill");
        values.GetByName("Def")->SetString("FixedQuill");
        values.GetByName("Min")->SetString("FixedHead");
        values.GetByName("Max")->SetString("AllAxes");
        // The expected text is the number of the choice: FixedQuill was added with 1, so Act and
        // Def read "1", while Min and Max read "0" and "2".
        const struct
        {
            const char* value;
            const char* text;
        } texts[] = {{"Act", "1"}, {"Def", "1"}, {"Min", "0"}, {"Max", "2"}};
        const vekValueFormat format;
        check = 20;
        for (const auto& row : texts)
        {
            vekString text;
            property.GetValueText(text, row.value, format);
            vekString message;
            message.Format("%s should read \"%s\", reads \"%s\"", row.value, row.text, text.GetString());
            Assert(check++, text.CompareWithCase(row.text), message);
        }

        {
            // The saver and the writer end with this scope, before the reader opens the same file.
            vekXMLDataSaver writer(xmlFile, "vekXMLTree");
            vekSessionSaver saver(&writer);
            property.Save(saver);
        }
        vekXMLDataLoader reader(xmlFile);
        reader.EnterSection("IPPProp");
        vekSessionLoader loader(&reader);
        vekIPPPropEnum loaded;
        loaded.Load(loader);
        Assert(30, loaded.GetName().CompareWithCase(property.GetName()), "Expected prop name to return SearchMoves");
        Assert(31, loaded.GetCommandsMask() == property.GetCommandsMask(), "The commands mask should survive");
        check = 32;
        for (const char* name : {"Act", "Min", "Max", "Def"})
        {
            const vekProperty* value = loaded.GetValues().Find(name);
            vekString message;
            message.Format("%s should load as \"%s\"", name, values.Find(name)->GetString().GetString());
            Assert(check++, value != nullptr && value->IsEqual(*values.Find(name)), message);
        }
        // The loaded property was given no choices in code, so both the choices and the display
        // names made from them must come from the XML.
        Assert(36, loaded.GetValueNames().IsEqual(property.GetValueNames()) && loaded.GetChoices().IsEqual(choices),
               "Combo value strings not updated after loading");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPPropEnumUTest);
