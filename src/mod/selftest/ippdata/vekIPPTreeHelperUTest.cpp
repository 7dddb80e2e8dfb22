// The machine parameters travel between their property collection and the settings tree:
// five parameter blocks and 39 parameters write themselves into a tree; each parameter's Act
// node is written through the tree helper and read back, then put back to Def by the I++
// tree helper.

#include "vekDBTypeTable.h"
#include "vekIPPPropCO.h"
#include "vekIPPPropEnum.h"
#include "vekIPPPropParBlock.h"
#include "vekIPPPropStandard.h"
#include "vekIPPTreeHelper.h"
#include "vekProperty.h"
#include "vekPropertyCO.h"
#include "vekString.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"

#include <cmath>
#include <memory>

namespace
{
// Selects in BuildProperties which property class is made and to which type the limits and the
// default of a table row are converted.
enum Kind
{
    BLOCK,
    REAL,
    INTEGER,
    BOOLEAN,
    CHOICE
};

// One row describes a block or a parameter of any kind. Limits and default are held as doubles,
// which keep the small whole numbers and the 0 or 1 of the other kinds exactly. The mask is handed
// on to the property unchanged.
struct Parameter
{
    Kind kind;
    // The full dotted name; the part before the dot is the name of the block, which has a row of
    // its own above its parameters.
    const char* name;
    double min;
    double max;
    double def;
    int mask;
};

// Booleans give their limits as 0 and 1; the enumerated one names its limits by choice.
const Parameter PARAMETERS[] = {
    {BLOCK, "GoToPar", 0, 0, 0, 1},
    {REAL, "GoToPar.Speed", 2.0, 200.0, 50.0, 17},
    {REAL, "GoToPar.Accel", 2.0, 150.0, 50.0, 1},
    {REAL, "GoToPar.RSpeed", 0.01, 100.0, 15.0, 4},
    {REAL, "GoToPar.BlendDistance", 0.0, 100.0, 4.0, 4},
    {REAL, "GoToPar.HeadSpeed", 0.01, 500.0, 100.0, 276},
    {REAL, "GoToPar.HeadAccel", 0.01, 3600.0, 1000.0, 260},
    {BOOLEAN, "GoToPar.TipMoves", 0, 1, 1, 260},
    {BLOCK, "PtMeasPar", 0, 0, 0, 1},
    {REAL, "PtMeasPar.Speed", 2.0, 20.0, 10.0, 17},
    {REAL, "PtMeasPar.Accel", 2.0, 50.0, 25.0, 257},
    {REAL, "PtMeasPar.Approach", 0.0, 100.0, 8.0, 17},
    {REAL, "PtMeasPar.Search", 0.0, 100.0, 10.0, 17},
    {REAL, "PtMeasPar.Retract", -1.0, 100.0, -1.0, 17},
    {REAL, "PtMeasPar.HeadSpeed", 0.01, 100.0, 50.0, 20},
    {REAL, "PtMeasPar.HeadAccel", 0.01, 3600.0, 100.0, 260},
    {INTEGER, "PtMeasPar.HeadTouch", 0, 3, 0, 4},
    {BLOCK, "ScanPar", 0, 0, 0, 1},
    {REAL, "ScanPar.Speed", 0.01, 20.0, 10.0, 17},
    {REAL, "ScanPar.KSpeed", 0.01, 50.0, 25.0, 20},
    {REAL, "ScanPar.Accel", 0.01, 50.0, 25.0, 1},
    {REAL, "ScanPar.KAccel", 0.01, 50.0, 25.0, 4},
    {REAL, "ScanPar.ChordalTol", 0.0, 10.0, 0.0, 260},
    {REAL, "ScanPar.Filter", 0.0, 100.0, 0.0, 260},
    {REAL, "ScanPar.PointPitch", 0.001, 100.0, 2.0, 260},
    {REAL, "ScanPar.Revolutions", 0.0, 100.0, 1.0, 260},
    {REAL, "ScanPar.Deflection", 0.0, 1.0, 0.3, 260},
    {REAL, "ScanPar.Wavelength", 0.0, 200.0, 5.0, 260},
    {REAL, "ScanPar.DeadZone", 0.01, 1.0, 0.15, 260},
    {REAL, "ScanPar.BlendDistance", 0.0, 100.0, 4.0, 4},
    {REAL, "ScanPar.Retract", -1.0, 100.0, 2.0, 17},
    {REAL, "ScanPar.HeadSpeed", 0.01, 1000.0, 100.0, 276},
    {REAL, "ScanPar.HeadAccel", 0.01, 1000.0, 1000.0, 260},
    {INTEGER, "ScanPar.MeasMethod", 0, 2, 1, 4},
    {REAL, "ScanPar.Tilt", -90.0, 90.0, 0.0, 4},
    {CHOICE, "ScanPar.SearchMethod", 0, 0, 0, 4},
    {BOOLEAN, "ScanPar.SearchSurfaceNormal", 0, 1, 0, 4},
    {BOOLEAN, "ScanPar.SearchSFAContactAdjustment", 0, 1, 0, 4},
    {BLOCK, "CalibrationTolerancePar", 0, 0, 0, 4},
    {REAL, "CalibrationTolerancePar.A", 0.0, 360.0, 0.0, 20},
    {REAL, "CalibrationTolerancePar.B", 0.0, 360.0, 0.0, 20},
    {BLOCK, "TipCorrectPar", 0, 0, 0, 1},
    {INTEGER, "TipCorrectPar.NPoints", 1, 10, 4, 193},
    {BOOLEAN, "TipCorrectPar.Enabled", 0, 1, 0, 17},
};

// What is written to one parameter and what it must return to. Both values are texts, so a single
// table serves all value types; they are converted by the type found in the tree.
struct Row
{
    const char* block;
    const char* leaf;
    const char* newText;
    const char* defaultText;
};

// Each default text must agree with the default of the same parameter in PARAMETERS, and each new
// text must differ from it, or the reset would prove nothing. The limits do not hold back a write
// to the tree: ScanPar.HeadAccel is given 1001.0 with a maximum of 1000 and must read back as
// 1001.0.
const Row ROWS[] = {
    {"GoToPar", "Speed", "49.0", "50.0"},
    {"GoToPar", "Accel", "48.0", "50.0"},
    {"GoToPar", "RSpeed", "14.0", "15.0"},
    {"GoToPar", "BlendDistance", "3.0", "4.0"},
    {"GoToPar", "HeadSpeed", "99.0", "100.0"},
    {"GoToPar", "HeadAccel", "999.0", "1000.0"},
    {"GoToPar", "TipMoves", "false", "true"},
    {"PtMeasPar", "Speed", "9.0", "10.0"},
    {"PtMeasPar", "Accel", "24.0", "25.0"},
    {"PtMeasPar", "Approach", "7.0", "8.0"},
    {"PtMeasPar", "Search", "9.0", "10.0"},
    {"PtMeasPar", "Retract", "0.5", "-1.0"},
    {"PtMeasPar", "HeadSpeed", "49.0", "50.0"},
    {"PtMeasPar", "HeadAccel", "99.0", "100.0"},
    {"PtMeasPar", "HeadTouch", "1", "0"},
    {"ScanPar", "Speed", "9.0", "10.0"},
    {"ScanPar", "KSpeed", "24.0", "25.0"},
    {"ScanPar", "Accel", "23.0", "25.0"},
    {"ScanPar", "KAccel", "22.0", "25.0"},
    {"ScanPar", "ChordalTol", "0.5", "0.0"},
    {"ScanPar", "Filter", "0.6", "0.0"},
    {"ScanPar", "PointPitch", "1.9", "2.0"},
    {"ScanPar", "Revolutions", "0.9", "1.0"},
    {"ScanPar", "Deflection", "0.4", "0.3"},
    {"ScanPar", "Wavelength", "4.9", "5.0"},
    {"ScanPar", "DeadZone", "0.2", "0.15"},
    {"ScanPar", "BlendDistance", "5.0", "4.0"},
    {"ScanPar", "Retract", "1.0", "2.0"},
    {"ScanPar", "HeadSpeed", "101.0", "100.0"},
    {"ScanPar", "HeadAccel", "1001.0", "1000.0"},
    {"ScanPar", "MeasMethod", "2", "1"},
    {"ScanPar", "Tilt", "0.5", "0.0"},
    {"ScanPar", "SearchMethod", "AllAxes", "FixedHead"},
    {"ScanPar", "SearchSurfaceNormal", "true", "false"},
    {"ScanPar", "SearchSFAContactAdjustment", "true", "false"},
    {"CalibrationTolerancePar", "A", "1.0", "0.0"},
    {"CalibrationTolerancePar", "B", "2.0", "0.0"},
    {"TipCorrectPar", "NPoints", "5", "4"},
    {"TipCorrectPar", "Enabled", "true", "false"},
};
} // namespace

// Run builds the properties from PARAMETERS, hangs them into a tree and then works on the tree
// alone, row by row. A wrong type or default in a property therefore shows up as a wrong Act value
// in its node.
class vekIPPTreeHelperUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Declared outside the inner block so that the root is still there to be inspected once
        // the collection is gone.
        vekTree root(std::make_unique<vekTreeData>("PropsTree", vekDBTYPE_UNKNOWN), 1);
        {
            vekIPPPropCO properties(false);
            BuildProperties(&root, properties);
            // CheckSetAndReset raises the number before each of its two checks, so the 39 rows
            // take 2 to 79. One more row would run into the fixed number 80 below.
            int check = 1;
            for (const Row& row : ROWS)
                CheckSetAndReset(check, &root, row);
            // The branches of the blocks go with the collection, before the root.
        }
        // Counts the children after the collection has been destroyed; a block that left its
        // branch behind would still be counted.
        Assert(80, root.GetChildren().GetCount() == 0, "The parameter blocks should take their branches with them");
        return HasPassed();
    }

private:
    static void BuildProperties(vekTree* root, vekIPPPropCO& properties)
    {
        // The texts that the enumerated parameter can take, each with its number. Its limits and
        // default, and the values in ROWS, are given by text.
        vekPropertyCO choices;
        choices.Add(vekProperty("FixedHead", 0));
        choices.Add(vekProperty("FixedQuill", 1));
        choices.Add(vekProperty("AllAxes", 2));
        for (const Parameter& p : PARAMETERS)
        {
            // The conversions decide the type of each property: without them, the whole numbers
            // and booleans would be passed as doubles. The default 4 of TipCorrectPar.NPoints goes
            // in as an int, the default 1 of GoToPar.TipMoves as true.
            switch (p.kind)
            {
            case BLOCK:
                properties.Add(new vekIPPPropParBlock(p.name, p.mask));
                break;
            case REAL:
                properties.Add(new vekIPPPropStandard(p.name, vekProperty("Min", p.min), vekProperty("Max", p.max),
                                                      vekProperty("Def", p.def), p.mask));
                break;
            case INTEGER:
                properties.Add(new vekIPPPropStandard(p.name, vekProperty("Min", static_cast<int>(p.min)),
                                                      vekProperty("Max", static_cast<int>(p.max)),
                                                      vekProperty("Def", static_cast<int>(p.def)), p.mask));
                break;
            case BOOLEAN:
                properties.Add(new vekIPPPropStandard(p.name, vekProperty("Min", p.min != 0), vekProperty("Max", p.max != 0),
                                                      vekProperty("Def", p.def != 0), p.mask));
                break;
            // The zeros in the table row are not used for this kind; the limits and the default
            // are written here, so a second enumerated parameter with other choices would need its
            // own values.
            case CHOICE:
                properties.Add(new vekIPPPropEnum(p.name, vekProperty("Min", "FixedHead"), vekProperty("Max", "AllAxes"),
                                                  vekProperty("Def", "FixedHead"), choices, p.mask));
                break;
            }
        }
        // Comes after the loop so that all blocks and parameters are in the collection when it is
        // written to the tree. The lookups of the checks depend on it.
        properties.AddToTree(root);
    }

    // Looks for the block first and for the parameter below it, because leaf names repeat: Speed
    // exists in GoToPar, PtMeasPar and ScanPar. Gives null if either of the two is not found.
    static vekTree* FindParameter(vekTree* root, const char* block, const char* leaf)
    {
        vekTree* blockNode = root->FindByPath(block);
        return blockNode != nullptr ? blockNode->FindByPath(leaf) : nullptr;
    }

    // Writes the text into the Act node with the setter that fits the type already stored there,
    // so the type is kept: "49.0" goes in as a double, "1" for PtMeasPar.HeadTouch as an int.
    static void SetActValue(vekTree* root, const Row& row, const char* text)
    {
        vekTree* node = FindParameter(root, row.block, row.leaf);
        // Nothing is reported here, because the CheckActValue call that follows fails for the same
        // missing node.
        if (node == nullptr)
            return;
        vekTreeHelper helper(node);
        vekProperty act("Act");
        // Read only to learn the type of the value. If no known type comes back, the switch writes
        // nothing and the next check reports it.
        helper.GetProperty(act);
        const vekString value(text);
        switch (act.GetType())
        {
        case vekProperty::TYPE_BOOL:
        {
            bool flag = false;
            value.GetAsBool(flag);
            helper.SetBool("Act", flag);
            break;
        }
        case vekProperty::TYPE_INT:
        {
            int number = 0;
            value.GetAsInteger(number);
            helper.SetInt("Act", number);
            break;
        }
        case vekProperty::TYPE_DOUBLE:
        {
            double number = 0.0;
            value.GetAsDouble(number);
            helper.SetDouble("Act", number);
            break;
        }
        case vekProperty::TYPE_STRING:
            helper.SetString("Act", value);
            break;
        default:
            break;
        }
    }

    // Converts the expected text to the type of the stored value and compares the two as values,
    // not as texts, so the way a number is written out does not matter. A missing node or an
    // unknown type counts as a failure.
    void CheckActValue(int check, vekTree* root, const Row& row, const char* expected)
    {
        vekTree* node = FindParameter(root, row.block, row.leaf);
        if (node == nullptr)
        {
            vekString message;
            message.Format("No node for %s.%s", row.block, row.leaf);
            Assert(check, false, message);
            return;
        }
        vekTreeHelper helper(node);
        vekProperty act("Act");
        helper.GetProperty(act);
        const vekString text(expected);
        // Stays false unless a known type is found and its comparison succeeds.
        bool passed = false;
        vekString actual = act.GetValueText();
        switch (act.GetType())
        {
        case vekProperty::TYPE_BOOL:
        {
            bool flag = false;
            text.GetAsBool(flag);
            passed = act.GetBool() == flag;
            break;
        }
        case vekProperty::TYPE_INT:
        {
            int number = 0;
            text.GetAsInteger(number);
            passed = act.GetInt() == number;
            break;
        }
        case vekProperty::TYPE_DOUBLE:
        {
            double number = 0.0;
            text.GetAsDouble(number);
            // The tolerance absorbs rounding in the conversion from and to text, yet is far below
            // the smallest step between a new value and its default, 0.05 for ScanPar.DeadZone
            // (0.2 and 0.15).
            passed = std::fabs(number - act.GetDouble()) <= 1e-9;
            break;
        }
        case vekProperty::TYPE_STRING:
            // The enumerated parameter is compared by the text of its choice, upper and lower case
            // included.
            passed = act.GetString().CompareWithCase(expected);
            break;
        default:
            actual = "no value";
            break;
        }
        vekString message;
        message.Format("%s.%s: Act was %s, expected %s", row.block, row.leaf, actual.GetString(), expected);
        Assert(check, passed, message);
    }

    // For GoToPar.Speed the value goes from 50 to 49 and back to 50. The number is passed by
    // reference, so it runs on from row to row.
    void CheckSetAndReset(int& check, vekTree* root, const Row& row)
    {
        SetActValue(root, row, row.newText);
        // Needed before the reset: had the write been lost, the value would still be the default
        // and the second check would pass without a reset.
        CheckActValue(++check, root, row, row.newText);
        // This helper sits on the root and is given block and leaf by name, whereas vekTreeHelper
        // above is placed on the parameter's own node.
        vekIPPTreeHelper helper(root);
        helper.ResetToDefault(row.block, row.leaf);
        CheckActValue(++check, root, row, row.defaultText);
    }
};

VEK_REGISTER_UTEST(vekIPPTreeHelperUTest);
