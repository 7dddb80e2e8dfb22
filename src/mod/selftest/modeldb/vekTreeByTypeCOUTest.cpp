// The type-to-node table, filled with calibration-plate and calibration-sphere nodes: finding
// by type, replacing a type's node, removing, order of entries and growth. The nodes are
// plain tree nodes carrying the calibration parts' type masks (their own type together with
// CalibrationPart and Equipment), which is all the table looks at.

#include "vekDBTypeTable.h"
#include "vekTree.h"
#include "vekTreeByTypeCO.h"
#include "vekTreeData.h"
#include "vekUTest.h"

#include <memory>

namespace
{
// The caller owns the node; the table is given a bare pointer. The mask holds three types at once,
// so an entry can be found by its own type alone.
std::unique_ptr<vekTree> MakePart(const char* label, const vekMask& own)
{
    return std::make_unique<vekTree>(label, own | vekDBTYPE_CALIBRATIONPART | vekDBTYPE_EQUIPMENT, 1);
}

// A null node answers false, so a failed lookup fails the check instead of being dereferenced.
bool LabelIs(const vekTree* node, const char* label)
{
    return node != nullptr && node->GetTreeDataConst()->GetLabel() == label;
}
} // namespace

class vekTreeByTypeCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekMask plate(vekDBTYPE_CALIBRATIONPLATE);
        const vekMask sphere(vekDBTYPE_CALIBRATIONSPHERE);
        vekTreeByTypeCO table;
        Assert(1, table.FindNode(sphere) == nullptr, "no calibration spheres should exist");
        Assert(2, table.GetCount() == 0, "tree by type CO should be empty");
        auto testPlate = MakePart("testPlate", plate);
        table.Set(testPlate->GetMask(), testPlate.get());
        // The plate's entry shares the CalibrationPart and Equipment types with a sphere but lacks
        // the sphere type itself, so it must not answer for one.
        Assert(3, table.FindNode(sphere) == nullptr, "no calibration spheres should exist");
        Assert(4, table.FindNode(plate) != nullptr, "calibration plate should exist");
        Assert(5, table.GetCount() == 1, "tree by type CO should have one item");
        // Remove goes by node, not by type. Taking out the last entry is also expected to bring
        // the capacity back to 0.
        table.Remove(testPlate.get());
        Assert(6, table.FindNode(plate) == nullptr, "calibration plate should not exist");
        Assert(7, table.GetCount() == 0 && table.GetMaxSize() == 0, "tree by type CO should be empty");
        auto newPlate = MakePart("newPlate", plate);
        table.Set(newPlate->GetMask(), newPlate.get());
        const vekTree* found = table.FindNode(plate);
        // Sets the same node under the same mask again, which must not make a second entry.
        table.Set(newPlate->GetMask(), newPlate.get());
        Assert(8, table.GetCount() == 1, "tree by type CO should have one item");
        Assert(9, found != nullptr, "calibration plate should exist");
        auto testSphere = MakePart("testSphere", sphere);
        table.Set(testSphere->GetMask(), testSphere.get());
        Assert(10, table.GetCount() == 2, "tree by type CO should have two items");
        Assert(11, LabelIs(table.FindNode(sphere), "testSphere"), "Sphere should have been added");
        auto newSphere = MakePart("newSphere", sphere);
        // Both spheres carry the same mask, so the new one takes over the existing entry and the
        // count stays at 2. From here no entry holds the first sphere, which the last check relies
        // on.
        table.Set(newSphere->GetMask(), newSphere.get());
        Assert(12, table.GetCount() == 2, "tree by type CO should have two items");
        Assert(13, LabelIs(table.FindNode(sphere), "newSphere"), "Sphere should have been updated");
        // FindEntry answers the table's entry and FindNode the node in it; both must lead to the
        // same sphere.
        const vekTreeByType* sphereEntry = table.FindEntry(sphere);
        Assert(14, sphereEntry != nullptr && LabelIs(sphereEntry->GetNode(), "newSphere"), "Unable to access sphere by type");
        const vekTreeByType* plateEntry = table.FindEntry(plate);
        Assert(15, plateEntry != nullptr && LabelIs(plateEntry->GetNode(), "newPlate"), "Unable to access plate by type");
        Assert(16, table.FindEntry(vekDBTYPE_CHANGEPOSITIONPEG) == nullptr, "Type should not be found in CO");
        Assert(17, LabelIs(table.GetEntry(0)->GetNode(), "newPlate"), "Should have directly accessed plate");
        Assert(18, LabelIs(table.GetEntry(1)->GetNode(), "newSphere"), "Should have directly accessed sphere");
        // Two entries make 0 and 1 the valid indexes, so asking for index 2 is expected to raise
        // one assert as well as answer null.
        SetExpectedAsserts(1);
        Assert(21, table.GetEntry(2) == nullptr, "An index past the last entry should answer null");
        CheckExpectedAsserts(19);
        // Entries may hold a null node and still count: the two parts and these ten make 12. More
        // than ten entries are needed to show the capacity of 20.
        for (int bit = 1; bit <= 10; ++bit)
            table.Set(vekMask(bit), nullptr);
        Assert(20, table.GetCount() == 12 && table.GetMaxSize() == 20, "CO should now have grown and have 12 items");
        // The parts keep indexes 0 and 1, and masks 1 to 10 follow at indexes 2 to 11, so the last
        // one added sits at 11.
        Assert(22, LabelIs(table.GetEntry(0)->GetNode(), "newPlate") && LabelIs(table.GetEntry(1)->GetNode(), "newSphere") &&
                       table.GetEntry(11)->GetMask() == vekMask(10),
               "Entries keep the order of their adding");
        // The new sphere's mask holds both bits of the first request. For the second, the plate
        // bit and the sphere bit each occur in the table but in different entries, so nothing is
        // found.
        Assert(23, table.FindNode(vekDBTYPE_CALIBRATIONPART | vekDBTYPE_CALIBRATIONSPHERE) == newSphere.get() &&
                       table.FindNode(vekDBTYPE_CALIBRATIONPLATE | vekDBTYPE_CALIBRATIONSPHERE) == nullptr,
               "An entry covers a mask only when it holds all of its bits");
        // This sphere was replaced earlier. Its mask equals that of the new sphere's entry, so
        // removing by mask instead of by node would wrongly bring the count down to 11.
        table.Remove(testSphere.get());
        Assert(24, table.GetCount() == 12, "Removing a node no entry holds changes nothing");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekTreeByTypeCOUTest);
