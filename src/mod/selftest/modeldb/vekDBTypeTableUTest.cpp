// The node-type table: names from masks, default actions, masks from names and name lists,
// and the bits and composites every other part of the tree relies on.

#include "vekDBTypeTable.h"
#include "vekUTest.h"

// Checks the type table against fixed values in both directions, mask to name and name to mask,
// together with default actions and composite masks. Run() makes the first six checks itself, then
// hands over to CheckEdges() for unusual input and CheckBits() for a walk over the table's rows.
// Results gather in the base class through numbered asserts, and HasPassed() reports them at the
// end. The checks pin concrete bits, action numbers and a type count, so a change to the table can
// need a matching change here.
class vekDBTypeTableUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekString name = vekDBTypeTable::Get(vekDBTYPE_COMPONENT, false);
        AssertText(1, name, "Component", "Get() failed");
        Assert(2, vekDBTypeTable::GetDefaultAction(vekDBTYPE_COMPONENT) == 30194, "GetDefaultAction() failed");
        const vekMask component = vekDBTypeTable::GetTypeOfString("Component");
        Assert(3, component == vekDBTYPE_COMPONENT, "GetTypeOfString() failed");
        // A name list puts an underscore after each name, the last included, which is the form
        // Get() builds for a union. Check 4 passes if either bit is set; check 9 asks for the
        // exact union.
        const vekMask pair = vekDBTypeTable::GetTypeOfString("ChangePosition_ChangePositionGLW36_");
        Assert(4, (pair & (vekDBTYPE_CHANGEPOSITION | vekDBTYPE_CHANGEPOSITIONGLW36)).IsAnySet(),
               "GetTypeOfString() failed");
        Assert(5, vekDBTypeTable::GetDefaultAction(pair) != -1, "GetDefaultAction() failed");
        // The lookup of a name the table lacks is expected to raise one assertion, so the count is
        // announced before it and compared after it.
        SetExpectedAsserts(1);
        const vekMask misspelt = vekDBTypeTable::GetTypeOfString("ChangePositiot");
        Assert(6, misspelt != (vekDBTYPE_EQUIPMENT | vekDBTYPE_CHANGEPOSITION | vekDBTYPE_CHANGEPOSITIONGLW36),
               "GetTypeOfString() failed");
        CheckExpectedAsserts(6);

        CheckEdges();
        CheckBits();
        return HasPassed();
    }

private:
    void CheckEdges()
    {
        Assert(7, vekDBTypeTable::Get(vekDBTYPE_COMPONENT, false).CompareWithCase("Component"),
               "Get() should give the name as the table spells it");
        Assert(8, !vekDBTypeTable::GetTypeOfString("ChangePositiot").IsAnySet(),
               "A misspelt name should give the empty mask");
        const vekMask pair = vekDBTypeTable::GetTypeOfString("ChangePosition_ChangePositionGLW36_");
        Assert(9, pair == (vekDBTYPE_CHANGEPOSITION | vekDBTYPE_CHANGEPOSITIONGLW36),
               "A name list should give exactly the union of its types");
        // The pair holds two types but gets one action. Component has 30194 as well (check 2), so
        // the number alone does not identify a type.
        Assert(10, vekDBTypeTable::GetDefaultAction(pair) == 30194,
               "A union takes the action of its first type in table order");
        // A union's name ends in an underscore, while a single type's name, such as "Component",
        // has none.
        const vekString both = vekDBTypeTable::Get(vekDBTYPE_ARC | vekDBTYPE_PROBE, false);
        Assert(11, both.CompareWithCase("Arc_Probe_"), vekString("Arc|Probe should be Arc_Probe_, was ") + both);
        const vekString upper = vekDBTypeTable::Get(vekDBTYPE_ARC | vekDBTYPE_PROBE, true);
        Assert(12, upper.CompareWithCase("ARC_PROBE_"), vekString("Upper case should be ARC_PROBE_, was ") + upper);
        // -1 stands for "no action", both for a real type without one and for the empty mask in
        // check 15.
        Assert(13, vekDBTypeTable::GetDefaultAction(vekDBTYPE_UNKNOWN) == -1, "Unknown has no default action");
        Assert(14, vekDBTypeTable::Get(vekMask(), false).IsEmpty(), "The empty mask should have no name");
        Assert(15, vekDBTypeTable::GetDefaultAction(vekMask()) == -1, "The empty mask should have no action");
        Assert(16, vekDBTypeTable::GetTypeOfString("component") == vekDBTYPE_COMPONENT,
               "Names should be found ignoring case");
        // Splitting at the underscores gives "Arc", an empty piece and "Box". The list also works
        // without a closing underscore.
        Assert(17, vekDBTypeTable::GetTypeOfString("Arc__Box") == (vekDBTYPE_ARC | vekDBTYPE_BOX),
               "Empty pieces of a name list should be skipped");
        Assert(18,
               vekDBTypeTable::GetDefaultAction(vekDBTYPE_PROBE) == 30024 &&
                   vekDBTypeTable::GetDefaultAction(vekDBTYPE_ENVIRONMENT) == 30185,
               "Probe and Environment have their own actions");
        // vekMask(92) sets bit number 92; it is not the value 92. The bit lies in the gap between
        // 91 and 93 in the rows of CheckBits().
        Assert(19, vekDBTypeTable::Get(vekMask(92), false).IsEmpty(), "Bit 92 belongs to no type");
    }

    // Every row's name gives back its own mask, the masks are single distinct bits and the
    // composite masks hold what they are made of.
    void CheckBits()
    {
        struct BitRow
        {
            const vekMask* mask;
            int bit;
        };
        // A sample of types with their bit numbers written out, so that moving one of them to
        // another bit shows up here even if the table stays consistent in itself.
        const BitRow bits[] = {
            {&vekDBTYPE_ILLEGAL, 1},
            {&vekDBTYPE_UNKNOWN, 2},
            {&vekDBTYPE_CALIBRATIONPART, 27},
            {&vekDBTYPE_COMPONENT, 45},
            {&vekDBTYPE_MESH, 56},
            {&vekDBTYPE_TOOLCOLLECTION, 58},
            {&vekDBTYPE_CHANGEPOSITION, 61},
            {&vekDBTYPE_CHANGEPOSITIONGLW36, 63},
            {&vekDBTYPE_EQUIPMENT, 81},
            {&vekDBTYPE_MGRLINK, 85},
            {&vekDBTYPE_MGR, 86},
            {&vekDBTYPE_CHANGEPOSITIONPEG, 87},
            {&vekDBTYPE_CALIBRATIONSPHERE, 89},
            {&vekDBTYPE_CALIBRATIONPLATE, 90},
            {&vekDBTYPE_CALIBRATIONPLANE, 91},
            {&vekDBTYPE_CALIBRATIONRVP, 93},
            {&vekDBTYPE_LOCATIONINFO, 94},
            {&vekDBTYPE_CALQUALITYVALUE, 95},
        };
        bool ok = true;
        // Equality asks for this bit and no other, so a mask with an extra bit fails too.
        for (const BitRow& row : bits)
            ok = ok && *row.mask == vekMask(row.bit);
        Assert(20, ok, "A type mask does not hold its own bit");

        vekMask seen;
        bool distinct = true;
        bool names = true;
        int inAll = 0;
        for (int i = 0; i < vekDBTypeTable::ROW_COUNT; ++i)
        {
            const vekDBTypeTable::Row* row = vekDBTypeTable::GetRow(i);
            // The row is compared with the bits of the rows before it and added afterwards; in the
            // opposite order it would collide with itself.
            distinct = distinct && !seen.HasAny(*row->mask);
            seen |= *row->mask;
            names = names && vekDBTypeTable::GetTypeOfString(row->name) == *row->mask &&
                    vekDBTypeTable::Get(*row->mask, false).CompareWithCase(row->name);
            // Counts the rows that vekDBTYPE_ALL covers. A new type added to both the table and
            // that composite raises the count, and the 89 below must follow.
            if (row->mask->HasAny(vekDBTYPE_ALL))
                ++inAll;
        }
        Assert(21, distinct, "Two types share a bit");
        Assert(22, names, "A type's name and mask do not convert into each other");
        Assert(23,
               inAll == 89 &&
                   !vekDBTYPE_ALL.HasAny(vekDBTYPE_ILLEGAL | vekDBTYPE_ERRORINFORMATION | vekDBTYPE_MACHINEERROR |
                                         vekDBTYPE_SCENETRANSFORM | vekDBTYPE_LOCATIONINFO),
               "The walked types should be all but five");
        // HasAll() is used for what must be wholly inside the composite, HasAny() for what must
        // not touch it with a single bit.
        Assert(24,
               vekDBTYPE_SELECTABLE.HasAll(vekDBTYPE_GEOMETRY | vekDBTYPE_PROBEPARTS) &&
                   vekDBTYPE_SELECTABLE.HasAll(vekDBTYPE_MACHINE) && !vekDBTYPE_SELECTABLE.HasAny(vekDBTYPE_UNKNOWN),
               "The selectable types are wrong");
        // Valid rows run from 0 to ROW_COUNT - 1, so these are the nearest indexes outside at
        // either end.
        Assert(25,
               vekDBTypeTable::GetRow(-1) == nullptr && vekDBTypeTable::GetRow(vekDBTypeTable::ROW_COUNT) == nullptr,
               "Rows outside the table should be null");
    }
};

VEK_REGISTER_UTEST(vekDBTypeTableUTest);
