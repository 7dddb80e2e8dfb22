// Managers (identity, saving, passing hooks to their items, finding items by equipment, user
// contexts), shortcuts (menu and commands of their target, and a target that goes away) and
// lists of database objects.

#include "vekDBMenuDef.h"
#include "vekDBObjectCO.h"
#include "vekDBTypeTable.h"
#include "vekMGR.h"
#include "vekParameterList.h"
#include "vekTreeData.h"
#include "vekTreeShortcut.h"
#include "vekTreeTestKit.h"
#include "vekUTest.h"
#include "vekUserContextCO.h"

#include <memory>
#include <vector>

namespace
{
// An item that records the hooks and commands it receives.
class Item : public vekTree
{
public:
    // The equipment pointer is only stored and handed back by GetEquipment, so the address itself
    // serves as the key by which FindChildOf finds the item.
    Item(const char* label, void* equipment) : vekTree(label, vekDBTYPE_COMPONENT, 1), m_equipment(equipment) {}
    void* GetEquipment() const override { return m_equipment; }
    void ManagerHook50(int value) override { m_hook = value; }
    void Rebuild() override { ++m_rebuilt; }
    // Records each command before answering, so a test can tell a command that never arrived from
    // one that arrived and was refused: 2200 is recorded although the answer is false.
    bool OnCommand(int command) override
    {
        m_commands.push_back(command);
        return command == 2100;
    }
    void BuildMenu(vekDBMenuDef& menu) override { menu.AddItem("Item command", 2100, true, false, 0); }
    void* m_equipment;
    int m_hook = 0;
    int m_rebuilt = 0;
    std::vector<int> m_commands;
};

// Number of CountedObject instances alive at the moment. ObjectLists reads it to see whether a
// list deleted its objects, so it must be back at 0 before the next object is counted.
int s_objects = 0;
class CountedObject : public vekDBObject
{
public:
    explicit CountedObject(const vekMask& type) : vekDBObject(type) { ++s_objects; }
    ~CountedObject() override { --s_objects; }
};
} // namespace

// Runs three independent groups of checks, numbered from 1, 10 and 20. Each group builds its own
// objects, and what it changes outside them (the global user context, the auto-expand setting) is
// set again before the group ends.
class vekManagerTest : public vekUTest
{
public:
    bool Run() override
    {
        Managers();
        Shortcuts();
        ObjectLists();
        return HasPassed();
    }

private:
    void Managers()
    {
        vekMGR first;
        vekMGR second;
        Assert(1, first.GetGUID().Length() == 36 && !first.GetGUID().CompareWithCase(second.GetGUID()),
               "Two managers have different identities");
        Assert(2, first.GetMask() == vekDBTYPE_MGR && first.GetLabel().IsEmpty(), "A default manager is an MGR node");
        first.SetHasUI(true);
        std::unique_ptr<vekClassBase> loaded = vekTreeTestKit::SaveAndLoad(first);
        auto* manager = dynamic_cast<vekMGR*>(loaded.get());
        Assert(3, manager != nullptr && manager->GetHasUI() && manager->GetGUID().CompareWithCase(first.GetGUID()),
               "A saved manager loads back with its identity and setting");

        int equipmentA = 0;
        int equipmentB = 0;
        // The raw pointers are kept only to inspect the items later; the items hang under the
        // manager and are not deleted here.
        auto* a = static_cast<Item*>(first.AddChild(new Item("a", &equipmentA)));
        auto* b = static_cast<Item*>(first.AddChild(new Item("b", &equipmentB)));
        first.ManagerHook50(7);
        first.Rebuild();
        Assert(4, a->m_hook == 7 && b->m_hook == 7 && a->m_rebuilt == 1 && b->m_rebuilt == 1,
               "A manager passes its hooks to every item");
        // The second search uses an address that no item holds as equipment, which must give null
        // and not some default item.
        Assert(5, first.FindChildOf(&equipmentB) == b && first.FindChildOf(&first) == nullptr,
               "Items are found by their equipment");
        vekParameterList parameters;
        Assert(6, first.CreateItem(parameters) == nullptr && first.EditItem(a, parameters) == 0,
               "The base manager makes and edits nothing");
        Assert(7, !first.IsInUserContext(), "A new manager is in no user context");
        vekUserContextCO::GetGlobal().AddToDefault(&first);
        Assert(8, first.IsInUserContext(), "A manager registered in the default context is found there");
        // The manager is a local variable, so it has to leave the global context before this
        // method returns; otherwise the context would keep the address of a destroyed object.
        vekUserContextCO::GetGlobal().RemoveObject(&first);
    }

    void Shortcuts()
    {
        vekTree root("root", vekDBTYPE_UNKNOWN, 1);
        auto* target = static_cast<Item*>(root.AddChild(new Item("target", nullptr)));
        vekTree* shortcut = root.AddChild(new vekTreeShortcut("link", target));
        vekDBMenuDef menu;
        shortcut->BuildMenu(menu);
        Assert(10, menu.GetCount() == 2 && menu.GetString(0).CompareWithCase("Show Original") &&
                       menu.GetCommandId(0) == 30191 && menu.GetCommandId(1) == 2100,
               "A shortcut's menu is Show Original, then its target's");
        // Auto-expand is a static setting of vekTree, not of this tree, so it is switched off
        // again right after the one check that needs it.
        vekTree::SetAutoExpand(true);
        Assert(11, shortcut->OnCommand(30191) && (target->GetFlags() & vekDBSTATE_EXPANDED) != 0,
               "Show Original shows the target");
        vekTree::SetAutoExpand(false);
        // The operands run from left to right, so both commands have been sent when the recorded
        // list is compared. 2100 is answered true and 2200 false, yet both must be in the list, in
        // that order.
        Assert(12, shortcut->OnCommand(2100) && !shortcut->OnCommand(2200) &&
                       target->m_commands == std::vector<int>{2100, 2200},
               "Other commands reach the target with its answer");
        // This second shortcut is outside the tree and owned by the pointer, so the check below
        // covers two shortcuts on one target, one of them without a parent.
        auto second = std::make_unique<vekTreeShortcut>("second link", target);
        delete target;
        auto* link = static_cast<vekTreeShortcut*>(shortcut);
        Assert(13, link->GetTarget() == nullptr && second->GetTarget() == nullptr,
               "Shortcuts forget a target that has gone");
        vekDBMenuDef after;
        link->BuildMenu(after);
        // Without a target the menu keeps a single entry, which is disabled, and even the
        // shortcut's own command 30191 answers false.
        Assert(14, !link->OnCommand(30191) && !link->OnCommand(2100) && after.GetCount() == 1 && !after.IsEnabled(0),
               "A shortcut without target offers nothing and does nothing");
        Assert(15, link->GetMask() == vekDBTYPE_SHORTCUT, "A shortcut is a Shortcut node");
    }

    void ObjectLists()
    {
        {
            // The flag tells whether the list merely refers to its objects: with false it deletes
            // them, with true, as for refs below, it leaves them alone.
            vekDBObjectCO owned(false);
            owned.Add(new CountedObject(vekDBTYPE_ARC));
            Assert(20, owned.GetMaxSize() == 32, "The first growth makes room for 32");
            // One object is already in the list, so 32 more make 33, one above the room of 32. The
            // even i give 16 plain arcs, 17 with the first object; the 16 combined types must not
            // be counted.
            for (int i = 0; i < 32; ++i)
                owned.Add(new CountedObject(i % 2 == 0 ? vekDBTYPE_ARC : vekDBTYPE_ARC | vekDBTYPE_LINE));
            Assert(21, owned.GetMaxSize() == 64 && owned.GetCount() == 33, "Then the room doubles");
            Assert(22, owned.CountOfType(vekDBTYPE_ARC) == 17, "CountOfType counts exact types only");
            // The null takes index 33 and raises the count to 34, so index 34 is the first one
            // past the end.
            owned.Add(nullptr);
            Assert(23, !owned.IsSetAt(33) && owned.IsSetAt(0) && owned.GetAt(34) == nullptr && owned.GetAt(-1) == nullptr,
                   "Null entries and indexes outside the list");
            vekDBObject* first = owned.GetAt(0);
            // The first call takes the count from 34 to 33. The second finds nothing to remove and
            // must leave 33.
            Assert(24, owned.Remove(first) == 33 && owned.Remove(first) == 33, "Remove answers the new count");
            // Remove only takes the object out of the list, so the caller has to delete it;
            // without this line the count checked below would stay at 1.
            delete first;
        }
        Assert(25, s_objects == 0, "An owning list deletes its objects");
        // An object on the stack must never be deleted by a list. It keeps s_objects at 1, which
        // both checks below expect.
        CountedObject kept(vekDBTYPE_BOX);
        {
            vekDBObjectCO refs(true);
            refs.Add(&kept);
            refs.Reset();
            Assert(26, refs.GetCount() == 0 && s_objects == 1, "A list of references deletes nothing");
            refs.Add(&kept);
        }
        Assert(27, s_objects == 1, "Not even when it goes");
    }
};

VEK_REGISTER_UTEST(vekManagerTest);
