// Assemblies stacked into one probe: which assemblies fit below which (head connector,
// previous lower connector, free lists), the warning for a misfit, clearing and refilling,
// the docking offsets of a head-attached list, the names kept in a configuration section
// and a rebuild that follows the entries as they are; the stack's box under a turned
// placement, the entries in the node XML, copies, dropped assemblies, the list's answers to
// the tree's broadcasts, and the entries' own menus and commands.

#include "vekAssembly.h"
#include "vekAssemblyBuilder.h"
#include "vekAssemblyList.h"
#include "vekAssemblyMGR.h"
#include "vekAssemblyShortcut.h"
#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"
#include "vekMenuDef.h"
#include "vekSensorTip.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekVector.h"
#include "vekTmpUTestFile.h"
#include "vekTreeData.h"
#include "vekUTest.h"
#include "vekUTestAssemblyBuilder.h"

#include <cmath>
#include <map>
#include <memory>

namespace
{
// Upper connector and first open connector (type and origin Z) of each stand-in assembly.
struct Shape
{
    // An empty string means that the assembly has no connector at that end. `length` is the Z at
    // which Build puts the open connector, negative because a stack grows downwards.
    const char* upper;
    const char* lower;
    double length;
};
// The keys serve as assembly name and as part name, so Build can find its row from the component
// alone. MD71M hangs on the KV47D head, both MB63 shapes take its MD71Module, and Pin fits the M3
// of MB63-1 but not the M2 of MB63-2. Bare has nothing at either end.
const std::map<std::string, Shape> SHAPES = {
    {"MD71M", {"KV47D", "MD71Module", -20}},
    {"MB63-1", {"MD71Module", "M3", -30}},
    {"MB63-2", {"MD71Module", "M2", -40}},
    {"Bare", {"", "", 0}},
    {"Pin", {"M3", "", 0}},
};

// Builds an assembly from its row in SHAPES. The upper connector goes to the inherited m_upper,
// the tip and the open connector into collections that belong to the caller; the lists under test
// then compare those connectors.
class StandInBuilder : public vekUTestAssemblyBuilder
{
public:
    StandInBuilder(const vekComponentPartCO* components, vekSensorTipCO& tips, vekCoordinateSystemCO& connectors)
        : vekUTestAssemblyBuilder(components, tips), m_connectors(connectors)
    {
    }
    bool Build(vekTree*, int, const vekCoordinateSystem&, int) override
    {
        // The fixture gives each assembly one component, so just the first is looked at. Without
        // components, or with a part outside SHAPES, nothing is built and the answer is false.
        if (m_components == nullptr || m_components->GetCount() == 0)
            return false;
        const auto shape = SHAPES.find(m_components->GetAt(0).GetPart().GetString());
        if (shape == SHAPES.end())
            return false;
        m_upper = shape->second.upper;
        if (shape->first == "Pin")
        {
            // Pin is the single shape with a tip, so the tip count of a list tells whether Pin is
            // stacked: 1 with it, 0 without.
            vekSensorTip tip;
            tip.SetPosition(vekCoordinate(0, 0, -10));
            tip.SetDirection(vekVector(0, 0, 1));
            m_tips.Add(tip);
        }
        if (*shape->second.lower != 0)
        {
            // The connector type stands behind the prefix "1.0." in the system's name: for MB63-1
            // the name is 1.0.M3, and the misfit message checked in TestStacking shows just M3.
            auto system = std::make_unique<vekCoordinateSystem>(vekString("1.0.") + shape->second.lower);
            system->SetOrigin(vekCoordinate(0, 0, shape->second.length));
            // Add answers whether the collection took the pointer. Ownership is let go after that
            // and not before, since a refused system would otherwise leak.
            if (m_connectors.Add(system.get()))
                system.release();
        }
        return true;
    }
    bool BuildFromXML(vekTree*, const vekCoordinateSystem&, bool, vekDataLoader&) override { return false; }

private:
    // Refers to the caller's collection, so the builder must not be used after that collection is
    // gone.
    vekCoordinateSystemCO& m_connectors;
};

std::unique_ptr<vekAssemblyBuilder> CreateStandIn(const vekComponentPartCO* components, vekSensorTipCO& tips,
                                                  vekCoordinateSystemCO& connectors, vekXMLCatalogCO*)
{
    return std::make_unique<StandInBuilder>(components, tips, connectors);
}

// A node that answers the in-use question (20007) about one node of the tree.
class Claimer : public vekTree
{
public:
    explicit Claimer(const vekTree* claimed) : vekTree("Claimer", vekDBTYPE_UNKNOWN, 1), m_claimed(claimed) {}
    int Broadcast(vekCallbackInfo& info) override
    {
        // The question carries a pointer to a bool. A claim sets it to true and anything else
        // leaves it alone, so one claimer cannot cancel the answer of another.
        if (info.GetId() == vekASSEMBLYEVENT_ENTRY_IN_USE && info.GetObject() == m_claimed && info.GetData() != nullptr)
            *static_cast<bool*>(info.GetData()) = true;
        return vekTree::Broadcast(info);
    }
    // Compared by address and not owned. TestEntries sets it to null to withdraw the claim.
    const vekTree* m_claimed;
};

struct Warnings
{
    int count = 0;
    vekString text;
};
// Shared by the tests because the callback is a plain function. The fixture empties it, and a test
// resets it again before it counts the warnings of a single step.
Warnings s_warnings;

int32_t Record(vekCallbackInfo& info)
{
    if (info.GetId() == vekASSEMBLYEVENT_WARNING)
    {
        ++s_warnings.count;
        s_warnings.text = info.GetText();
    }
    return 0;
}

// The manager with one assembly per shape (each of one component named after it), the
// stand-in builder and the warning recorder installed while it lives.
class AssemblyListFixture
{
public:
    // Members are built in the order of their declaration, so the manager exists before the
    // recorder is installed. Both previous settings are kept for the destructor.
    AssemblyListFixture() : m_services(vekAssemblyBuilder::GetServices()), m_previous(vekTreeData::SetCallback(&Record, nullptr))
    {
        vekAssemblyBuilder::Services services{};
        services.create = &CreateStandIn;
        vekAssemblyBuilder::SetServices(services);
        s_warnings = Warnings();
        for (const auto& shape : SHAPES)
        {
            // The builder has to be installed by now, since Rebuild goes through it to give the
            // assembly its connectors and tip.
            vekAssembly* assembly = m_manager.CreateComponent(shape.first.c_str(), true);
            vekIntArray none(32);
            assembly->GetComponents().Add(vekComponentPart(0, "Part", shape.first.c_str(), none, 0.0));
            assembly->Rebuild();
        }
        // KV47D is the upper connector of MD71M alone, which makes it the one shape that can come
        // first below the head. The offset of -5 is the first term of the docking offsets checked
        // below.
        m_manager.SetHeadConnector("KV47D");
        m_manager.SetDockingOffset(vekCoordinate(0, 0, -5));
    }
    AssemblyListFixture(const AssemblyListFixture&) = delete;
    AssemblyListFixture& operator=(const AssemblyListFixture&) = delete;
    ~AssemblyListFixture()
    {
        // The body runs before the members are destroyed, so the manager goes away with the
        // previous callback and services back in place.
        vekTreeData::SetCallback(m_previous, nullptr);
        vekAssemblyBuilder::SetServices(m_services);
    }
    vekAssemblyMGR m_manager;

private:
    vekAssemblyBuilder::Services m_services;
    vekTreeEventCallback m_previous;
};

vekString Names(const vekAssemblyList& list)
{
    vekString names;
    // A blank follows each name, the last one too, which is why the expected texts end in a blank.
    for (int i = 0; i < list.GetComponentCount(); ++i)
        names += list.GetComponentName(i) + " ";
    return names;
}
} // namespace

class vekAssemblyListUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestStacking();
        TestConfiguration();
        TestBox();
        TestPersistence();
        TestDrops();
        TestEntries();
        return HasPassed();
    }

private:
    void TestStacking()
    {
        // Declared before the lists, hence destroyed after them: they are given a pointer to its
        // manager.
        AssemblyListFixture fixture;
        vekAssemblyList head("Probe", &fixture.m_manager, true);
        Assert(1, head.AddComponent("MB63-1", true) == nullptr && s_warnings.count == 0,
               "A head list refuses a first assembly that does not mount on the head, quietly when asked");
        // The && chain stacks from left to right: KV47D takes MD71M, its MD71Module takes MB63-1,
        // whose M3 takes Pin. In another order entries would be refused.
        Assert(2, head.AddComponent("MD71M", true) != nullptr && head.AddComponent("MB63-1", true) != nullptr &&
                      head.AddComponent("Pin", true) != nullptr,
               "Each assembly that mounts on the one before is stacked");
        AssertText(3, Names(head), "MD71M MB63-1 Pin ", "The entries in stacking order");
        // Pin has no open connector, so the message has none to name. The second argument is false
        // here, which lets the warning through.
        Assert(4, head.AddComponent("MB63-2", false) == nullptr && s_warnings.count == 1,
               "An assembly below one without open connectors does not fit a head list");
        AssertText(5, s_warnings.text, "Connectors do not match.", "With a blank connector only the short message");
        // With Pin gone the M3 of MB63-1 is open again, so the next misfit has a connector on both
        // sides to report.
        head.RemoveLastComponent();
        s_warnings = Warnings();
        Assert(6, head.AddComponent("MB63-2", false) == nullptr && s_warnings.count == 1,
               "An assembly whose upper connector differs is refused");
        AssertText(7, s_warnings.text,
                   "Connectors do not match.\r\nPrevious component's connector: M3\r\n          This component's connector: MD71Module",
                   "The message names both connectors");
        // Pin is the third entry: -5 for the head, -20 for MD71M and -30 for MB63-1 give -55. An
        // offset counts what lies above the entry, not the entry itself.
        vekAssemblyShortcut* third = head.AddComponent("Pin", true);
        vekString offset;
        offset.Format("%.1f %.1f %.1f", third->GetPosition().GetX(), third->GetPosition().GetY(), third->GetPosition().GetZ());
        AssertText(8, offset, "0.0 0.0 -55.0", "The docking offset adds the head offset and the open connectors above");
        Assert(9, third->FindByPath("Docking offset from head centre") != nullptr, "The offset is shown below the entry");

        head.Clear();
        Assert(10, head.GetComponentCount() == 0 && head.GetSensorTips().GetCount() == 0, "Clearing removes every entry");
        vekAssemblyList free("Free", &fixture.m_manager, false);
        s_warnings = Warnings();
        // Bare stands first although it has no upper connector, and MB63-2 follows because Bare
        // leaves nothing to compare with. Then the comparison applies again: MB63-2 offers M2 and
        // Pin wants M3.
        Assert(11, free.AddComponent("Bare", true) != nullptr && free.AddComponent("MB63-2", true) != nullptr &&
                       free.AddComponent("Pin", true) == nullptr,
               "A free list takes any first assembly and anything below one without open connectors");
        // The second argument asks for warnings here, so the silence comes from the unknown name
        // and not from a quiet call.
        Assert(12, free.AddComponent("Unknown", false) == nullptr && s_warnings.count == 0,
               "A name the manager does not know is refused silently");
    }

    void TestBox();
    void TestPersistence();
    void TestDrops();
    void TestEntries();

    void TestConfiguration()
    {
        AssemblyListFixture fixture;
        const vekTmpUTestFile file(this, "vekAssemblyListUTest.cfg");
        // Declared before the lists, which keep using it through the pointer given to SetConfig.
        vekConfig config(file, "DEFAULT", vekCONFIG_WRITE);
        vekAssemblyList list("Probe", &fixture.m_manager, true);
        list.SetConfig(&config, "Port1");
        list.AddComponent("MD71M", true);
        list.AddComponent("MB63-1", true);
        list.AddComponent("Pin", true);
        list.WriteToConfig();
        // Keys count from 0, so the third of three entries is Assembly2 while Count is 3.
        AssertText(20, config.ReadSectionString("Port1", "Assembly2", "<none>"), "Pin", "Every entry's name is written");
        Assert(21, config.ReadSectionInt("Port1", "Count", 0) == 3, "The count is written");

        list.RemoveLastComponent();
        // The section was written with Pin in it. Were the rebuild to start from those names
        // instead of the current entries, Pin would come back.
        list.Rebuild();
        AssertText(22, Names(list), "MD71M MB63-1 ", "A rebuild keeps a dropped entry dropped");
        Assert(23, config.ReadSectionInt("Port1", "Count", 0) == 2 &&
                       SameText(config.ReadSectionString("Port1", "Assembly2", "<none>"), "<none>"),
               "The key of the dropped entry leaves the file");

        vekAssemblyList reread("Probe", &fixture.m_manager, true);
        reread.SetConfig(&config, "Port1");
        reread.ReadFromConfig();
        reread.AddComponentsFromNames();
        AssertText(24, Names(reread), "MD71M MB63-1 ", "The names read back make the same entries");
    }
};


void vekAssemblyListUTest::TestBox()
{
    AssemblyListFixture fixture;
    vekAssemblyList list("Probe", &fixture.m_manager, true);
    // The box starts inside out, minimum above maximum, so that the first real box merged into it
    // replaces both corners. Unchanged values therefore mean that nothing was merged.
    vekCoordinate low(1e9, 1e9, 1e9);
    vekCoordinate high(-1e9, -1e9, -1e9);
    Assert(30, list.GetBoundingBox(low, high) && low.GetX() == 1e9 && high.GetX() == -1e9,
           "A list without entries leaves the caller's box as it was");
    list.AddComponent("MD71M", true);
    list.AddComponent("MB63-1", true);
    list.AddComponent("Pin", true);
    list.RecalculateBox();
    vekString box;
    box.Format("%.1f %.1f %.1f / %.1f %.1f %.1f", list.GetStackBox().GetMin().GetX(), list.GetStackBox().GetMin().GetY(),
               list.GetStackBox().GetMin().GetZ(), list.GetStackBox().GetMax().GetX(), list.GetStackBox().GetMax().GetY(),
               list.GetStackBox().GetMax().GetZ());
    AssertText(31, box, "-1.0 -1.0 -55.0 / 1.0 1.0 1.0", "The stack's box reaches down through the docking offsets");

    // The axes are turned by 45 degrees about Z and the origin is moved 100 along X. The corner
    // (1, -1) goes to x = 100 + 2c, about 101.414, and y = 0; the corner (1, 1) goes to x = 100
    // and y = 2c, about 1.414. Turning just the minimum and maximum corners would miss the X
    // extent.
    const double c = std::sqrt(0.5);
    list.SetPlacementFromAxes(vekCoordinate(100, 0, 0), vekVector(c, c, 0), vekVector(-c, c, 0), vekVector(0, 0, 1));
    vekCoordinate min(1e9, 1e9, 1e9);
    vekCoordinate max(-1e9, -1e9, -1e9);
    list.GetBoundingBox(min, max);
    Assert(32, std::fabs(min.GetX() - (100 - 2 * c)) < 1e-9 && std::fabs(max.GetX() - (100 + 2 * c)) < 1e-9 &&
                   std::fabs(min.GetY() + 2 * c) < 1e-9 && std::fabs(max.GetY() - 2 * c) < 1e-9,
           "A turned placement gives the box that holds the whole turned stack");
    Assert(33, std::fabs(min.GetZ() + 55) < 1e-9 && std::fabs(max.GetZ() - 1) < 1e-9, "Z keeps the stack's extent");

    list.SelectSensorTip(0, vekCoordinate(0, 0, -55));
    Assert(34, list.GetSensorTips().GetCurrentIndex() == 0 && list.GetTipOffset().GetZ() == -55,
           "A valid tip becomes the current one and the offset is kept");
    list.UpdateBounds();
    vekCoordinate lifted(1e9, 1e9, 1e9);
    vekCoordinate liftedMax(-1e9, -1e9, -1e9);
    list.GetBoundingBox(lifted, liftedMax);
    // Both ends shift by the tip offset of -55: -55 + 55 = 0 and 1 + 55 = 56.
    Assert(35, std::fabs(lifted.GetZ()) < 1e-9 && std::fabs(liftedMax.GetZ() - 56) < 1e-9,
           "The box is taken relative to the selected tip");
    // Pin gives the list its one tip, so 0 is the single valid index.
    list.SelectSensorTip(7, vekCoordinate());
    Assert(36, !list.GetSensorTips().HasCurrent() && list.GetTipOffset().GetZ() == 0,
           "An index outside the tips leaves no current tip");

    list.SetFlags(vekDBSTATE_VISIBLE, false);
    vekCoordinate hiddenLow(1e9, 1e9, 1e9);
    vekCoordinate hiddenHigh(-1e9, -1e9, -1e9);
    list.GetBoundingBox(hiddenLow, hiddenHigh);
    Assert(37, hiddenLow.GetX() == 1e9 && hiddenHigh.GetX() == -1e9, "An invisible list adds nothing to the box");
}

void vekAssemblyListUTest::TestPersistence()
{
    AssemblyListFixture fixture;
    vekAssemblyList list("Probe", &fixture.m_manager, true);
    list.AddComponent("MD71M", true);
    list.AddComponent("MB63-1", true);
    list.AddComponent("Pin", true);
    vekUTestDataSaver saver("Root");
    list.WriteXML(saver);
    const vekUTestDataNode* node = saver.GetRoot().GetChildAt(1);
    const vekUTestDataNode* shortcuts = node != nullptr ? node->FindChild("Shortcuts") : nullptr;
    vekString written;
    // Children are counted from 1 and the first gap ends the loop. An entry lacking Name or Num
    // adds nothing, so it shows up as a difference in the text.
    for (int n = 1; shortcuts != nullptr && shortcuts->FindChild("Shortcut", n) != nullptr; ++n)
    {
        const vekUTestDataNode* entry = shortcuts->FindChild("Shortcut", n);
        if (entry->FindChild("Name") != nullptr && entry->FindChild("Num") != nullptr)
            written += entry->FindChild("Num")->GetText() + ":" + entry->FindChild("Name")->GetText() + " ";
    }
    AssertText(40, written, "1:MD71M 2:MB63-1 3:Pin ", "The node XML lists the entries with their numbers");
    Assert(41, node != nullptr && node->FindChild("Children") == nullptr, "The entries are not written as child nodes");

    vekAssemblyList loaded("Loaded", &fixture.m_manager, true);
    vekUTestDataLoader reader(*node);
    loaded.ReadProperties(reader);
    AssertText(42, Names(loaded), "MD71M MB63-1 Pin ", "Reading the element back stacks the entries in document order");
    // Pin alone brings a tip. A list that gathered tips while stacking and once more after reading
    // would hold two.
    Assert(43, loaded.GetSensorTips().GetCount() == 1, "Their tips are added once");

    list.SetOwnerValue(7);
    list.SelectSensorTip(0, vekCoordinate(0, 0, 3));
    vekAssemblyList copy(list);
    AssertText(44, Names(copy), "MD71M MB63-1 Pin ", "A copy stacks the same entries");
    Assert(45, copy.IsAttachedToHead() && copy.GetManager() == &fixture.m_manager && copy.GetOwnerValue() == 7 &&
                   copy.GetTipOffset().GetZ() == 3 && copy.GetSensorTips().GetCount() == 1 &&
                   copy.GetComponentNames().GetCount() == 3 && (copy.GetFlags() & vekDBSTATE_ACCEPTS_DROPS) == 0,
           "A copy takes the head flag, manager, owner value, tips and names, and accepts no drops");
    vekAssemblyList free("Free", &fixture.m_manager, false);
    free.AddComponent("MB63-2", true);
    // MB63-2 does not mount on a KV47D head, so this also shows the entries and the head flag
    // being taken over together.
    copy.CopyFrom(free);
    AssertText(46, Names(copy), "MB63-2 ", "Copying another list replaces the entries");
    Assert(47, !copy.IsAttachedToHead(), "and takes its head flag");
}

void vekAssemblyListUTest::TestDrops()
{
    AssemblyListFixture fixture;
    vekAssemblyList list("Probe", &fixture.m_manager, true);
    vekTree* made = nullptr;
    // AcceptDrop answers 0 when the assembly is stacked, 1 when it is already listed and 3 when it
    // is refused, as the checks here show. No node is handed back through `made`.
    Assert(50, list.AcceptDrop(fixture.m_manager.FindComponent("MD71M"), &made) == 0 && list.GetComponentCount() == 1 &&
                   made == nullptr,
           "A dropped assembly that fits is stacked");
    Assert(51, list.AcceptDrop(fixture.m_manager.FindComponent("md71m"), &made) == 1, "An assembly already listed answers 1");
    // It carries a name that would fit below MD71M, so the refusal rests on the node's type and
    // not on a misfit.
    vekTree plain("MB63-1", vekDBTYPE_UNKNOWN, 1);
    Assert(52, list.AcceptDrop(&plain, &made) == 3 && list.GetComponentCount() == 1, "A node that is no assembly is refused");
    vekAssemblyMGR other;
    vekAssembly* foreign = other.CreateComponent("MB63-1", true);
    Assert(53, list.AcceptDrop(foreign, &made) == 3 && list.GetComponentCount() == 1,
           "An assembly of another manager is refused");
    s_warnings = Warnings();
    // Pin wants M3 while MD71M offers MD71Module. A drop is not quiet, hence one warning.
    Assert(54, list.AcceptDrop(fixture.m_manager.FindComponent("Pin"), &made) == 3 && s_warnings.count == 1,
           "An assembly that does not fit is refused with the warning");

    const vekTmpUTestFile file(this, "vekAssemblyListUTestDrops.cfg");
    vekConfig config(file, "DEFAULT", vekCONFIG_WRITE);
    list.SetConfig(&config, "Port1");
    auto* module = dynamic_cast<vekAssembly*>(fixture.m_manager.FindComponent("MB63-1"));
    vekCallbackInfo unrelated(static_cast<vekTree*>(module), vekASSEMBLYEVENT_REBUILT, static_cast<vekTree*>(module));
    list.Broadcast(unrelated);
    // The section has not been written since SetConfig, so the default -1 shows that the broadcast
    // caused no rebuild. A rebuild writes the count, as the next check finds.
    Assert(55, config.ReadSectionInt("Port1", "Count", -1) == -1, "A rebuilt assembly the list does not hold changes nothing");
    auto* top = dynamic_cast<vekAssembly*>(fixture.m_manager.FindComponent("MD71M"));
    vekCallbackInfo rebuilt(static_cast<vekTree*>(top), vekASSEMBLYEVENT_REBUILT, static_cast<vekTree*>(top));
    list.Broadcast(rebuilt);
    Assert(56, config.ReadSectionInt("Port1", "Count", -1) == 1 && list.GetComponentCount() == 1,
           "A rebuilt assembly of an entry rebuilds the list");
}

void vekAssemblyListUTest::TestEntries()
{
    AssemblyListFixture fixture;
    vekTree rack("Rack", vekDBTYPE_UNKNOWN, 1);
    // The rack owns the list, and the cast is valid because the node was just made with that type.
    // The rack comes after the fixture so that the list is destroyed before its manager. The
    // shared parent lets the claimer added later hear the list's in-use question.
    auto* list = static_cast<vekAssemblyList*>(
        rack.AddChild(std::make_unique<vekAssemblyList>("Probe", &fixture.m_manager, true)));
    list->AddComponent("MD71M", true);
    list->AddComponent("MB63-1", true);
    vekAssemblyShortcut* last = list->AddComponent("Pin", true);
    vekAssemblyShortcut* first = list->GetShortcut(0);

    vekDBMenuDef menu;
    last->BuildMenu(menu);
    Assert(60, menu.GetCount() == 1 && menu.GetCommandId(0) == vekDBCMD_SHOW_ORIGINAL && menu.IsEnabled(0),
           "An entry's menu offers only \"Show Original\"");
    vekMenuDef lastMenu;
    last->BuildContextMenu(lastMenu);
    Assert(61, lastMenu.GetCount() == 2 && lastMenu.IsSeparator(0) && lastMenu.GetCommandId(1) == vekASSEMBLYCMD_DELETE &&
                   lastMenu.IsEnabled(1),
           "The last entry can be deleted");
    vekMenuDef firstMenu;
    first->BuildContextMenu(firstMenu);
    Assert(62, firstMenu.GetCount() == 2 && !firstMenu.IsEnabled(1), "An entry above others cannot be deleted");
    // The command decides for itself and does not lean on the disabled menu item: it answers false
    // and all three entries stay.
    Assert(63, !first->OnCommand(vekASSEMBLYCMD_DELETE) && list->GetComponentCount() == 3,
           "Deleting an entry above others changes nothing");
    // Fetched again by position, so the following steps use the entry that the list holds now.
    last = list->GetShortcut(2);
    if (last == nullptr)
        return;

    auto* claimer = static_cast<Claimer*>(rack.AddChild(std::make_unique<Claimer>(list)));
    vekMenuDef claimedMenu;
    last->BuildContextMenu(claimedMenu);
    Assert(64, claimedMenu.GetCount() == 2 && !claimedMenu.IsEnabled(1), "An entry of a list in use cannot be deleted");
    // Without this the list would still count as in use when the delete command is tried below.
    claimer->m_claimed = nullptr;

    Assert(65, last->OnCommand(vekDBCMD_SHOW_ORIGINAL), "\"Show Original\" is answered");
    // This takes Pin out of the list, so `last` must not be used after the call.
    Assert(66, last->OnCommand(vekASSEMBLYCMD_DELETE), "Deleting the last entry of a list answers true");
    AssertText(67, Names(*list), "MD71M MB63-1 ", "The list is rebuilt without the deleted entry");
    Assert(68, list->GetSensorTips().GetCount() == 0, "The deleted entry's tips are gone");
}

VEK_REGISTER_UTEST(vekAssemblyListUTest);
