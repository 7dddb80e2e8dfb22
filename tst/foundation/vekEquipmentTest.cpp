// Equipment: a fresh identifier for each new item, copies that carry the same one, the
// member table, the registry, and saving and loading both members.

#include "vekClassInfo.h"
#include "vekEquipment.h"
#include "vekMemberTableEntry.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataSaver.h"

#include <memory>

// Follows an item's identifier through its life: fresh in a new item, carried along by copying and
// assignment, fresh again in an item made by the registry, and restored by loading. The member
// table is checked before saving and loading, which must bring back the same two members. The item
// named copy is the reference for both the assignment and the loading checks.
class vekEquipmentTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekEquipment first;
        const vekEquipment second;
        // 36 characters with a dash at index 8 fit the usual GUID layout of 8-4-4-4-12.
        Assert(1, first.GetSerialNumber().IsEmpty() && first.GetGUID().Length() == 36 && first.GetGUID().GetAt(8) == '-',
               "New equipment should have no serial number and an identifier text");
        Assert(2, first.GetGUID() != second.GetGUID(), "Two new items should carry different identifiers");

        vekEquipment copy;
        copy.SetSerialNumber("SN-1");
        // One check covers both ways of copying: copy goes to source by the constructor, then to
        // assigned by the operator.
        const vekEquipment source(copy);
        vekEquipment assigned;
        assigned = source;
        Assert(10, SameText(assigned.GetGUID(), copy.GetGUID()) && SameText(assigned.GetSerialNumber(), "SN-1"),
               "Assignment should copy the serial number and the identifier");
        assigned.SetGUID("guid");
        Assert(11, SameText(assigned.GetGUID(), "guid") && copy.GetGUID() != "guid", "SetGUID should change only that item");

        const vekMemberTableEntry* table = first.GetMemberTable();
        // The rows are checked in order, and the end row must come third, so an added member fails
        // here.
        Assert(20, table && table[0].m_type == vekMEMBER_STRING && vekString("SerialNumber").CompareWithCase(table[0].m_name) &&
                       table[1].m_type == vekMEMBER_STRING && vekString("GUID").CompareWithCase(table[1].m_name) &&
                       table[2].m_type == vekMEMBER_END,
               "The member table should hold exactly the string rows SerialNumber and GUID");

        const vekClassInfo* info = vekClassInfo::Find("vekEquipment");
        // An unregistered class leaves made null, so check 30 fails without a null being used. The
        // pointer owns the new object.
        const std::unique_ptr<vekClassBase> made(info ? info->CreateObject() : nullptr);
        const auto* equipment = dynamic_cast<const vekEquipment*>(made.get());
        Assert(30, equipment && equipment->GetGUID().Length() == 36 && equipment->GetGUID() != first.GetGUID() &&
                       equipment->GetClassInfo() == info,
               "The registry should make equipment with a fresh identifier");

        vekUTestDataSaver writer("vekXMLTree");
        {
            // The inner block ends the saver's life before the reader takes the finished tree from
            // writer.
            vekSessionSaver saver(&writer);
            saver.SetSaveAll(true);
            saver.SaveObject(&copy, "Equipment");
        }
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        const std::unique_ptr<vekClassBase> loaded(loader.LoadObject(0));
        const auto* back = dynamic_cast<const vekEquipment*>(loaded.get());
        // A new item starts with an identifier of its own, so equality with copy shows that
        // loading replaced it.
        Assert(40, back && SameText(back->GetSerialNumber(), "SN-1") && SameText(back->GetGUID(), copy.GetGUID()),
               "Saved equipment should load back with its serial number and identifier");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekEquipmentTest);
