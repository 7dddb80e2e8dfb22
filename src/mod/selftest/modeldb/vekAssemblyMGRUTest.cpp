// The assembly manager node: its label and type, the catalogues and head settings its owner
// gives it, finding a child by name, its single menu item and what the command does when
// the builder is busy, refused drops, and XPath look-ups in an XML file.

#include "vekAssembly.h"
#include "vekAssemblyMGR.h"
#include "vekFileName.h"
#include "vekListener.h"
#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekErrorMGR.h"
#include "vekTmpUTestFile.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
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
// The codes the manager's listeners hear, in order, with whether the data was null.
class Heard : public vekListener
{
public:
    void OnNotify(vekCallbackInfo& info) override
    {
        m_codes.AppendInt(info.GetId());
        m_codes += info.GetData() == nullptr ? "(null) " : " ";
    }
    vekString m_codes;
};

vekString Labels(const vekTree& node)
{
    vekString labels;
    for (int i = 0; i < node.GetChildren().GetCount(); ++i)
    {
        labels += node.GetChildren().GetAt(i)->GetLabel();
        labels += " ";
    }
    return labels;
}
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
        TestLoadFolder();
        TestCreateAndDelete();
        TestSession();
        TestSaveXML();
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

    void TestLoadFolder();
    void TestCreateAndDelete();
    void TestSession();
    void TestSaveXML();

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

void vekAssemblyMGRUTest::TestLoadFolder()
{
    vekAssemblyMGR manager;
    const vekFileName folder(GetDataFilePath("Tools/AssemblyTest/Assemblies"));
    manager.LoadFolder(folder);
    AssertText(50, Labels(manager), "KV47D MB63-1 MD71M ", "One assembly per component file, in name order, named after it");
    auto* module = dynamic_cast<vekAssembly*>(manager.FindComponent("MB63-1"));
    Assert(51, module != nullptr && module->HasComponentFile() && module->GetComponents().GetCount() == 2 &&
                   module->GetManager() == &manager && module->GetGeometry() != nullptr,
           "A loaded assembly has read its components, knows its manager and is built");
    manager.LoadFolder(folder);
    Assert(52, manager.GetChildren().GetCount() == 3, "Loading the same folder again adds nothing");
    Assert(53, manager.LoadComponentFile("Missing.cfg", folder) == nullptr, "A component file that does not exist gives no assembly");
}

void vekAssemblyMGRUTest::TestCreateAndDelete()
{
    EventScope events;
    vekAssemblyMGR manager;
    Heard heard;
    manager.Add(&heard);
    vekAssembly* made = manager.CreateComponent("Probe", false);
    Assert(60, made != nullptr && manager.FindComponent("Probe") == made && !made->HasComponentFile(),
           "A new name gives a new empty assembly below the manager");
    s_events = Events();
    Assert(61, manager.CreateComponent("probe", false) == nullptr && manager.GetChildren().GetCount() == 1,
           "A name the manager has gives no assembly");
    AssertText(62, s_events.lastText, "Failed to create item/file.", "A taken name is reported unless quiet");
    s_events = Events();
    Assert(63, manager.CreateComponent("", true) == nullptr && s_events.count == 0, "Quiet: an empty name is not reported");
    AssertText(64, heard.m_codes, "10006 10006(null) ", "The listeners hear each creation, with null when none was made");

    heard.m_codes = vekString();
    s_events = Events();
    s_events.answer = 6;
    Assert(65, made->ConfirmDelete() && manager.GetChildren().GetCount() == 0,
           "An assembly the user agrees to delete leaves the manager");
    AssertText(66, heard.m_codes, "20013 10026 10007 ", "The listeners hear the deletion");
}

// The components of every assembly as "name: number type part azimuth [connections]".
vekString Describe(const vekAssemblyMGR& manager)
{
    vekString text;
    for (int i = 0; i < manager.GetChildren().GetCount(); ++i)
    {
        const auto* assembly = dynamic_cast<const vekAssembly*>(manager.GetChildren().GetAt(i));
        if (assembly == nullptr)
            continue;
        text += assembly->GetName() + ":";
        for (int c = 0; c < assembly->GetComponents().GetCount(); ++c)
        {
            const vekComponentPart& part = assembly->GetComponents().GetAt(c);
            vekString one;
            one.Format(" %d %s %s %.1f [", part.GetNumber(), part.GetType().GetString(), part.GetPart().GetString(),
                       part.GetAzimuth());
            for (int k = 0; k < part.GetConnections().GetCount(); ++k)
                one.AppendInt(*part.GetConnections().GetAt(k));
            text += one + "]";
        }
        text += " ";
    }
    return text;
}

void vekAssemblyMGRUTest::TestSession()
{
    vekAssemblyMGR manager;
    manager.LoadFolder(vekFileName(GetDataFilePath("Tools/AssemblyTest/Assemblies")));
    vekAssembly* module = dynamic_cast<vekAssembly*>(manager.FindComponent("MB63-1"));
    module->SetAzimuth(1, 45.0);
    vekUTestDataSaver saver("Session");
    {
        vekSessionSaver session(&saver);
        manager.Save(session);
    }
    vekAssemblyMGR loaded;
    {
        vekUTestDataLoader reader(saver.GetRoot());
        vekSessionLoader session(&reader);
        loaded.Load(session);
    }
    AssertText(70, Describe(loaded), Describe(manager), "A manager loaded from a session has the same assemblies and components");
    AssertText(71, loaded.GetGUID(), manager.GetGUID(), "The GUID comes back");

    vekUTestDataNode root("Session");
    vekUTestDataNode* element = root.AddChild("vekAssemblyMGR");
    element->SetText("some text of the element");
    element->AddChild("vekAssembly")->SetAttribute("name", "Loose");
    vekAssemblyMGR withoutGUID;
    const vekString own = withoutGUID.GetGUID();
    vekErrorMGR::ClearErrors();
    vekUTestDataLoader reader(root);
    vekSessionLoader session(&reader);
    withoutGUID.Load(session);
    Assert(72, SameText(withoutGUID.GetGUID(), own) && vekErrorMGR::GetErrorMessages().Find("no GUID") >= 0,
           "A session without GUID is reported and the manager keeps its own GUID");
    Assert(73, withoutGUID.FindComponent("Loose") != nullptr, "The assemblies are still read");

    vekErrorMGR::ClearErrors();
    vekUTestDataNode item("vekAssembly");
    item.SetAttribute("name", "Unbuilt");
    vekUTestDataLoader itemReader(item);
    vekSessionLoader itemSession(&itemReader);
    vekAssemblyMGR target;
    Assert(74, target.CreateItemFromLoader(itemSession) == nullptr && target.GetChildren().GetCount() == 0 &&
                   vekErrorMGR::GetErrorMessages().Find("Unbuilt is not complete") >= 0,
           "An assembly that is not complete after building is reported and not kept");
    vekErrorMGR::ClearErrors();
}

void vekAssemblyMGRUTest::TestSaveXML()
{
    vekAssemblyMGR manager;
    manager.LoadFolder(vekFileName(GetDataFilePath("Tools/AssemblyTest/Assemblies")));
    const vekTmpUTestFile file(this, "Assemblies.xml");
    Assert(80, manager.SaveXML(file), "Writing the assemblies document should succeed");
    vekXMLDoc document;
    vekString names;
    if (document.Load(file) && document.GetRootElement() != nullptr)
    {
        names = document.GetRootElement()->GetName() + ":";
        vekXMLElement components;
        vekXMLElement component;
        if (document.GetRootElement()->FindChild("Components", components) == 0)
            for (int n = 1; components.FindChild("Component", component, n) == 0; ++n)
            {
                vekString name;
                component.GetAttribute("name", name);
                names += " " + name;
            }
    }
    AssertText(81, names, "vekXMLTree: KV47D MB63-1 MD71M", "One Component element per assembly, in iterator order");

    vekErrorMGR::ClearErrors();
    const vekString blocked = vekString(file) + GetPathSeparator() + "Assemblies.xml";
    Assert(82, !manager.SaveXML(blocked) && vekErrorMGR::GetErrorMessages().Find("cannot be written") >= 0,
           "A file that cannot be written is reported and answered false");
    vekErrorMGR::ClearErrors();
}

VEK_REGISTER_UTEST(vekAssemblyMGRUTest);
