// The assembly manager node: its label and type, the catalogues and head settings its owner
// gives it, finding a child by name, its single menu item and what the command does when
// the builder is busy, refused drops, and XPath look-ups in an XML file.

#include "vekAssemblyMGR.h"
#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekMenuDef.h"
#include "vekPathUtils.h"
#include "vekTreeData.h"
#include "vekUTest.h"
#include "vekUTestCatalogGuard.h"
#include "vekUserContextEx.h"
#include "vekXMLCatalogCO.h"

namespace
{
struct Events
{
    int count = 0;
    int lastCode = 0;
    vekString lastText;
    vekString switchTab;
    int answer = 0;
};
Events s_events;

int32_t Record(vekCallbackInfo& info)
{
    ++s_events.count;
    s_events.lastCode = info.GetId();
    s_events.lastText = info.GetText();
    return s_events.answer;
}

// Installs the recorder as the tree's event handler while it lives.
class EventScope
{
public:
    EventScope() : m_previous(vekTreeData::SetCallback(&Record, nullptr)) { s_events = Events(); }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
    ~EventScope() { vekTreeData::SetCallback(m_previous, nullptr); }

private:
    vekTreeEventCallback m_previous;
};
} // namespace

class vekAssemblyMGRUTest : public vekUTest
{
public:
    vekString GetDataFilePath(const char* name) override
    {
        vekString file("vekAssemblyMGRUTest");
        file += GetPathSeparator();
        file += name;
        return vekUTest::GetDataFilePath(file);
    }

    bool Run() override
    {
        const vekUTestCatalogGuard catalogue;
        TestNode();
        TestMenu();
        TestResolveXPath();
        return HasPassed();
    }

private:
    void TestNode()
    {
        vekAssemblyMGR manager;
        AssertText(20, manager.GetLabel(), "Components", "The manager's label");
        Assert(21, manager.GetMask() == (vekDBTYPE_ASSEMBLYMGR | vekDBTYPE_MGR),
               "The manager's type is AssemblyMGR and MGR");
        Assert(22, !manager.CanSelect(0) && (manager.GetFlags() & 0x300) == 0x300,
               "The manager is not selectable, accepts drops and can be dragged");
        Assert(23, manager.GetPartsCatalog() == nullptr, "A new manager has no catalogues");
        vekXMLCatalogCO catalogues;
        manager.SetCatalogs(&catalogues);
        Assert(24, manager.GetPartsCatalog() == &catalogues, "The catalogues given are the manager's");

        vekTree* child = manager.AddPath("/MB63-1", 0, vekDBTYPE_UNKNOWN);
        Assert(25, child != nullptr && manager.FindComponent("mb63-1") == child, "A child is found by its name, case ignored");
        Assert(26, manager.FindComponent("MB63") == nullptr && manager.FindComponent("") == nullptr,
               "A name no child has finds nothing");
        Assert(27, manager.GetGrandParent() == nullptr, "A manager without parent has no grandparent");
        Assert(28, manager.AddCopy(child) == 0 && manager.GetChildren().GetCount() == 1, "A dropped node is not taken");
    }

    void TestMenu()
    {
        vekAssemblyMGR manager;
        vekMenuDef menu;
        manager.BuildContextMenu(menu);
        Assert(30, menu.GetCount() == 1 && menu.GetCommandId(0) == vekASSEMBLYCMD_ADD_COMPONENT && !menu.IsEnabled(0),
               "The single item \"Add Component...\" is disabled while no user context holds the manager");
        {
            vekUserContextEx context;
            context.GetContext().Add(&manager);
            vekMenuDef held;
            manager.BuildContextMenu(held);
            Assert(31, held.GetCount() == 1 && held.IsEnabled(0), "\"Add Component...\" is enabled while a user context holds the manager");
            context.GetContext().Remove(&manager);
        }
        Assert(32, manager.HandlesCommand(vekASSEMBLYCMD_ADD_COMPONENT) && !manager.HandlesCommand(30181),
               "The manager handles its own command only");

        EventScope events;
        s_events.answer = 1;
        Assert(33, manager.OnCommand(vekASSEMBLYCMD_ADD_COMPONENT) && s_events.count == 1 &&
                       s_events.lastCode == vekASSEMBLYEVENT_OPEN_BUILDER,
               "\"Add Component...\" asks the application to show the builder");
        s_events = Events();
        manager.OnCommand(vekASSEMBLYCMD_ADD_COMPONENT);
        Assert(34, s_events.count == 2 && s_events.lastCode == vekASSEMBLYEVENT_INFORMATION,
               "A builder that cannot switch makes the manager tell the user");
        AssertText(35, s_events.lastText, "Finish current action in Builder first", "The message to the user");
        Assert(36, manager.OnCommand(12345), "Every command is answered true");
    }

    void TestResolveXPath()
    {
        vekString text;
        Assert(40, vekAssemblyMGR::ResolveXPath(GetDataFilePath("Resolve.xml"), "//Component[@name='MB63-1']/Part", text),
               "An XPath that matches answers true");
        AssertText(41, text, "MD71MB63-1", "The texts of every match, in document order");
        vekString none;
        Assert(42, !vekAssemblyMGR::ResolveXPath(GetDataFilePath("Resolve.xml"), "//Component[@name='X']", none) && none.IsEmpty(),
               "An XPath without match answers false");
        Assert(43, !vekAssemblyMGR::ResolveXPath(GetDataFilePath("Missing.xml"), "//Part", none), "A missing file answers false");
    }
};

VEK_REGISTER_UTEST(vekAssemblyMGRUTest);
