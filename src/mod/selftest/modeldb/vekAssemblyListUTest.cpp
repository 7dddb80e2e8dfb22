// Assemblies stacked into one probe: which assemblies fit below which (head connector,
// previous lower connector, free lists), the warning for a misfit, clearing and refilling,
// the docking offsets of a head-attached list, the names kept in a configuration section
// and a rebuild that follows the entries as they are.

#include "vekAssembly.h"
#include "vekAssemblyBuilder.h"
#include "vekAssemblyList.h"
#include "vekAssemblyMGR.h"
#include "vekAssemblyShortcut.h"
#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekTmpUTestFile.h"
#include "vekTreeData.h"
#include "vekUTest.h"

#include <map>
#include <memory>

namespace
{
// Upper connector and first open connector (type and origin Z) of each stand-in assembly.
struct Shape
{
    const char* upper;
    const char* lower;
    double length;
};
const std::map<std::string, Shape> SHAPES = {
    {"MD71M", {"KV47D", "MD71Module", -20}},
    {"MB63-1", {"MD71Module", "M3", -30}},
    {"MB63-2", {"MD71Module", "M2", -40}},
    {"Bare", {"", "", 0}},
    {"Pin", {"M3", "", 0}},
};

class StandInBuilder : public vekAssemblyBuilder
{
public:
    StandInBuilder(const vekComponentPartCO* components, vekCoordinateSystemCO& connectors)
        : m_components(components), m_connectors(connectors)
    {
    }
    bool Build(vekTree*, int, const vekCoordinateSystem&, int) override
    {
        if (m_components == nullptr || m_components->GetCount() == 0)
            return false;
        const auto shape = SHAPES.find(m_components->GetAt(0).GetPart().GetString());
        if (shape == SHAPES.end())
            return false;
        m_upper = shape->second.upper;
        if (*shape->second.lower != 0)
        {
            auto system = std::make_unique<vekCoordinateSystem>(vekString("1.0.") + shape->second.lower);
            system->SetOrigin(vekCoordinate(0, 0, shape->second.length));
            if (m_connectors.Add(system.get()))
                system.release();
        }
        return true;
    }
    bool BuildFromXML(vekTree*, const vekCoordinateSystem&, bool, vekDataLoader&) override { return false; }
    const vekString& GetUpperConnector() const override { return m_upper; }
    const vekString& GetDockingPortType() const override { return m_port; }
    const vekParameterList& GetParameters() const override { return m_parameters; }

private:
    const vekComponentPartCO* m_components;
    vekCoordinateSystemCO& m_connectors;
    vekString m_upper;
    vekString m_port;
    vekParameterList m_parameters;
};

std::unique_ptr<vekAssemblyBuilder> CreateStandIn(const vekComponentPartCO* components, vekSensorTipCO&,
                                                  vekCoordinateSystemCO& connectors, vekXMLCatalogCO*)
{
    return std::make_unique<StandInBuilder>(components, connectors);
}

struct Warnings
{
    int count = 0;
    vekString text;
};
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
class Fixture
{
public:
    Fixture() : m_services(vekAssemblyBuilder::GetServices()), m_previous(vekTreeData::SetCallback(&Record, nullptr))
    {
        vekAssemblyBuilder::Services services{};
        services.create = &CreateStandIn;
        vekAssemblyBuilder::SetServices(services);
        s_warnings = Warnings();
        for (const auto& shape : SHAPES)
        {
            vekAssembly* assembly = m_manager.CreateComponent(shape.first.c_str(), true);
            vekIntArray none(32);
            assembly->GetComponents().Add(vekComponentPart(0, "Part", shape.first.c_str(), none, 0.0));
            assembly->Rebuild();
        }
        m_manager.SetHeadConnector("KV47D");
        m_manager.SetDockingOffset(vekCoordinate(0, 0, -5));
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    ~Fixture()
    {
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
        return HasPassed();
    }

private:
    void TestStacking()
    {
        Fixture fixture;
        vekAssemblyList head("Probe", &fixture.m_manager, true);
        Assert(1, head.AddComponent("MB63-1", true) == nullptr && s_warnings.count == 0,
               "A head list refuses a first assembly that does not mount on the head, quietly when asked");
        Assert(2, head.AddComponent("MD71M", true) != nullptr && head.AddComponent("MB63-1", true) != nullptr &&
                      head.AddComponent("Pin", true) != nullptr,
               "Each assembly that mounts on the one before is stacked");
        AssertText(3, Names(head), "MD71M MB63-1 Pin ", "The entries in stacking order");
        Assert(4, head.AddComponent("MB63-2", false) == nullptr && s_warnings.count == 1,
               "An assembly below one without open connectors does not fit a head list");
        AssertText(5, s_warnings.text, "Connectors do not match.", "With a blank connector only the short message");
        head.RemoveLastComponent();
        s_warnings = Warnings();
        Assert(6, head.AddComponent("MB63-2", false) == nullptr && s_warnings.count == 1,
               "An assembly whose upper connector differs is refused");
        AssertText(7, s_warnings.text,
                   "Connectors do not match.\r\nPrevious component's connector: M3\r\n          This component's connector: MD71Module",
                   "The message names both connectors");
        vekAssemblyShortcut* third = head.AddComponent("Pin", true);
        vekString offset;
        offset.Format("%.1f %.1f %.1f", third->GetPosition().GetX(), third->GetPosition().GetY(), third->GetPosition().GetZ());
        AssertText(8, offset, "0.0 0.0 -55.0", "The docking offset adds the head offset and the open connectors above");
        Assert(9, third->FindByPath("Docking offset from head centre") != nullptr, "The offset is shown below the entry");

        head.Clear();
        Assert(10, head.GetComponentCount() == 0 && head.GetSensorTips().GetCount() == 0, "Clearing removes every entry");
        vekAssemblyList free("Free", &fixture.m_manager, false);
        s_warnings = Warnings();
        Assert(11, free.AddComponent("Bare", true) != nullptr && free.AddComponent("MB63-2", true) != nullptr &&
                       free.AddComponent("Pin", true) == nullptr,
               "A free list takes any first assembly and anything below one without open connectors");
        Assert(12, free.AddComponent("Unknown", false) == nullptr && s_warnings.count == 0,
               "A name the manager does not know is refused silently");
    }

    void TestConfiguration()
    {
        Fixture fixture;
        const vekTmpUTestFile file(this, "vekAssemblyListUTest.cfg");
        vekConfig config(file, "DEFAULT", vekCONFIG_WRITE);
        vekAssemblyList list("Probe", &fixture.m_manager, true);
        list.SetConfig(&config, "Port1");
        list.AddComponent("MD71M", true);
        list.AddComponent("MB63-1", true);
        list.AddComponent("Pin", true);
        list.WriteToConfig();
        AssertText(20, config.ReadSectionString("Port1", "Assembly2", "<none>"), "Pin", "Every entry's name is written");
        Assert(21, config.ReadSectionInt("Port1", "Count", 0) == 3, "The count is written");

        list.RemoveLastComponent();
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

VEK_REGISTER_UTEST(vekAssemblyListUTest);
