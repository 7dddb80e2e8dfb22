// The assembly manager node: its label and type, the catalogues and head settings its owner
// gives it, finding a child by name, its single menu item and what the command does when
// the builder is busy, refused drops, XPath look-ups in an XML file, the parts lists and
// PartsBox of what it holds, reading stored assemblies back (also from a missing or broken
// document), assemblies of one catalogue part, the complete probes for a
// connector, and the time a repeated save of ten assemblies takes.

#include "vekAssembly.h"
#include "vekAssemblyBuilder.h"
#include "vekAssemblyMGR.h"
#include "vekAssemblyShortcut.h"
#include "vekComponentPartCO.h"
#include "vekSensorTip.h"
#include "vekUTestProcessorTimer.h"
#include "vekXMLPartsCatalog.h"
#include "vekFileName.h"
#include "vekListener.h"
#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekErrorMGR.h"
#include "vekTmpUTestFile.h"
#include "vekXMLDataLoader.h"
#include "vekDataLoader.h"
#include "vekXMLDoc.h"
#include "vekXMLErrorRep.h"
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
#include "vekUTestAssemblyBuilder.h"
#include "vekUTestCatalogGuard.h"
#include "vekUserContextEx.h"
#include "vekXMLCatalogCO.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <memory>
#include <utility>

namespace
{
// What the recorder below has seen, kept outside any object since the callback is a plain
// function. Code and text are those of the last event; earlier ones survive just in `count`.
// `answer` goes the other way: a test sets it to choose what the sender of the event gets back.
struct Events
{
    int count = 0;
    int lastCode = 0;
    vekString lastText;
    vekString switchTab;
    int answer = 0;
};
Events s_events;

int32_t AssemblyMGRRecord(vekCallbackInfo& info)
{
    // Counts each event whatever its code, so a check on `count` also rules out events that were
    // not expected.
    ++s_events.count;
    s_events.lastCode = info.GetId();
    s_events.lastText = info.GetText();
    return s_events.answer;
}

// Installs the recorder as the tree's event handler while it lives.
class EventScope
{
public:
    // Keeps the handler that was set before and starts from an empty record, so `answer` is 0
    // until the test sets it.
    EventScope() : m_previous(vekTreeData::SetCallback(&AssemblyMGRRecord, nullptr)) { s_events = Events(); }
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
        // Each event becomes its code and a blank, with "(null)" between them when it has no data.
        // An event 10006 with data and one without give "10006 10006(null) ".
        m_codes.AppendInt(info.GetId());
        m_codes += info.GetData() == nullptr ? "(null) " : " ";
    }
    vekString m_codes;
};

// A builder that shows each component's part as a probe-part node (its type as the node's
// value) and answers the first component's type as the upper connector; a part named
// "TIP..." gives a tip (so the assembly is complete), a part named "EXTRA..." comes from
// the second catalogue and a part named "GX..." has a catalogue part number.
class AssemblyMGRStandInBuilder : public vekUTestAssemblyBuilder
{
public:
    AssemblyMGRStandInBuilder(const vekComponentPartCO* components, vekSensorTipCO& tips) : vekUTestAssemblyBuilder(components, tips)
    {
    }
    // Adds one node below `parent` for each component; placement and the other numbers are
    // ignored. The label is the part name and the value is the component's type, which the
    // partIdentityOf service in StandInScope reads back as the define name.
    bool Build(vekTree* parent, int, const vekCoordinateSystem&, int) override
    {
        for (int i = 0; m_components != nullptr && i < m_components->GetCount(); ++i)
        {
            const vekString& part = m_components->GetAt(i).GetPart();
            parent->AddPathValue("/" + part, m_components->GetAt(i).GetType(), 0, vekDBTYPE_PROBEPART);
            // Find answers a position, so 0 means that the name begins with TIP; a TIP further on
            // does not count.
            if (part.Find("TIP") == 0)
                m_tips.Add(vekSensorTip());
        }
        // The first component's type becomes the connector that the whole assembly mounts with, M3
        // for Star in TestProbes.
        if (m_components != nullptr && m_components->GetCount() > 0)
            m_upper = m_components->GetAt(0).GetType();
        return true;
    }
    // The stored part's label as a probe-part node; a label "TIP..." gives a tip.
    bool BuildFromXML(vekTree* parent, const vekCoordinateSystem&, bool, vekDataLoader& loader) override
    {
        // Reads the label from the stored TreeData section and leaves the section again, so the
        // loader stands where it was. A missing section or a blank label leaves `part` blank and
        // nothing is built.
        vekString part;
        if (loader.EnterSection("TreeData"))
        {
            loader.ReadString("Label", part);
            loader.LeaveSection();
        }
        if (part.IsBlank())
            return false;
        // The type is not read here, so the node's value is empty, and no upper connector is set
        // either.
        parent->AddPathValue("/" + part, vekString(), 0, vekDBTYPE_PROBEPART);
        if (part.Find("TIP") == 0)
            m_tips.Add(vekSensorTip());
        return true;
    }
};

// The stand-in builder's services while it lives.
class StandInScope
{
public:
    // The services in force are saved before the replacement and put back by the destructor. An
    // instance has to exist before assemblies are built, or they go through the previous builder.
    StandInScope() : m_services(vekAssemblyBuilder::GetServices())
    {
        vekAssemblyBuilder::Services services{};
        // The connector collection and the catalogue are not passed on, so assemblies built this
        // way get no open connectors from the builder.
        services.create = [](const vekComponentPartCO* components, vekSensorTipCO& tips, vekCoordinateSystemCO&,
                             vekXMLCatalogCO*) -> std::unique_ptr<vekAssemblyBuilder> {
            return std::make_unique<AssemblyMGRStandInBuilder>(components, tips);
        };
        // Indexes count from 0: a label beginning with EXTRA answers 1, the second catalogue, and
        // other labels answer 0.
        services.catalogIndexOf = [](const vekTree* node) { return node->GetLabel().Find("EXTRA") == 0 ? 1 : 0; };
        // `partNumber` is left as the caller passed it for labels that do not begin with GX;
        // TestParts finds these reported as "Unspecified". GX94-1 gets PN-GX94-1.
        services.partIdentityOf = [](const vekTree* node, vekString& defineName, vekString& partNumber) {
            defineName = node->GetTreeDataConst()->GetValue();
            if (node->GetLabel().Find("GX") == 0)
                partNumber = "PN-" + node->GetLabel();
            return true;
        };
        vekAssemblyBuilder::SetServices(services);
    }
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;
    ~StandInScope() { vekAssemblyBuilder::SetServices(m_services); }

private:
    vekAssemblyBuilder::Services m_services;
};

// A new assembly of the manager with one component per (type, part), each below the last.
void AddAssembly(vekAssemblyMGR& manager, const char* name, std::initializer_list<std::pair<const char*, const char*>> parts)
{
    // The name must be new to the manager, because CreateComponent answers null for a taken one.
    vekAssembly* assembly = manager.CreateComponent(name, true);
    int number = 0;
    for (const auto& part : parts)
    {
        // All parts but the last get the number of the next part in place 0. With two parts, as in
        // Star, part 0 gets 1 and part 1 stays without a link.
        vekIntArray connections(32);
        if (number + 1 < static_cast<int>(parts.size()))
            connections.SetAt(0, number + 1);
        assembly->GetComponents().Add(vekComponentPart(number++, part.first, part.second, connections, 0.0));
    }
    // The components are just data until this call runs the installed builder over them.
    assembly->Rebuild();
}

vekString Labels(const vekTree& node)
{
    vekString labels;
    for (int i = 0; i < node.GetChildren().GetCount(); ++i)
    {
        // A blank follows each label, so the expected lists end in a blank and a node without
        // children gives an empty text.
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
        // The data lies in a folder of its own: the folder name, the separator and the file name
        // are joined and the base class resolves the result. The call below has to name vekUTest,
        // since an unqualified one would enter this override again without end.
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
        TestSaveXMLRoundTrip();
        TestLoadXML();
        TestParts();
        TestPartsBox();
        TestFromPart();
        TestProbes();
        TestTimedSave();
        return HasPassed();
    }

private:
    void TestNode()
    {
        vekAssemblyMGR manager;
        AssertText(20, manager.GetLabel(), "Components", "The manager's label");
        Assert(21, manager.GetMask() == (vekDBTYPE_ASSEMBLYMGR | vekDBTYPE_MGR),
               "The manager's type is AssemblyMGR and MGR");
        // Comparing with the whole mask asks for both bits; a test for non-zero would pass with
        // one of them.
        Assert(22, !manager.CanSelect(0) && (manager.GetFlags() & 0x300) == 0x300,
               "The manager is not selectable, accepts drops and can be dragged");
        Assert(23, manager.GetPartsCatalog() == nullptr, "A new manager has no catalogues");
        vekXMLCatalogCO catalogues;
        manager.SetCatalogs(&catalogues);
        Assert(24, manager.GetPartsCatalog() == &catalogues, "The catalogues given are the manager's");

        // A plain node is enough here, since FindComponent goes by the name and, as the next check
        // shows, ignores case.
        vekTree* child = manager.AddPath("/MB63-1", 0, vekDBTYPE_UNKNOWN);
        Assert(25, child != nullptr && manager.FindComponent("mb63-1") == child, "A child is found by its name, case ignored");
        // The whole name has to match: MB63 is merely the beginning of MB63-1.
        Assert(26, manager.FindComponent("MB63") == nullptr && manager.FindComponent("") == nullptr,
               "A name no child has finds nothing");
        Assert(27, manager.GetGrandParent() == nullptr, "A manager without parent has no grandparent");
        // The count of 1 is the child added above. The check after it takes the other way in,
        // through AcceptDrop, with the same result.
        Assert(28, manager.AddCopy(child) == 0 && manager.GetChildren().GetCount() == 1, "A dropped node is not taken");
        vekTree* made = nullptr;
        Assert(29, manager.AcceptDrop(child, &made) == 0 && made == nullptr && manager.GetChildren().GetCount() == 1,
               "A node dropped through the tree's drop handler is not copied below the manager");
    }

    void TestMenu()
    {
        vekAssemblyMGR manager;
        vekMenuDef menu;
        manager.BuildContextMenu(menu);
        Assert(30, menu.GetCount() == 1 && menu.GetCommandId(0) == vekASSEMBLYCMD_ADD_COMPONENT && !menu.IsEnabled(0),
               "The single item \"Add Component...\" is disabled while no user context holds the manager");
        {
            // The item depends on a context that holds the manager. The manager is taken out
            // before the block ends, so the context does not go away still holding it.
            vekUserContextEx context;
            context.GetContext().Add(&manager);
            vekMenuDef held;
            manager.BuildContextMenu(held);
            Assert(31, held.GetCount() == 1 && held.IsEnabled(0), "\"Add Component...\" is enabled while a user context holds the manager");
            context.GetContext().Remove(&manager);
        }
        // HandlesCommand is the narrow question. OnCommand, checked last in this test, answers
        // true even for a command that is not the manager's own.
        Assert(32, manager.HandlesCommand(vekASSEMBLYCMD_ADD_COMPONENT) && !manager.HandlesCommand(30181),
               "The manager handles its own command only");

        EventScope events;
        // The answer 1 tells the manager that the builder could be shown, so it sends nothing
        // more.
        s_events.answer = 1;
        Assert(33, manager.OnCommand(vekASSEMBLYCMD_ADD_COMPONENT) && s_events.count == 1 &&
                       s_events.lastCode == vekASSEMBLYEVENT_OPEN_BUILDER,
               "\"Add Component...\" asks the application to show the builder");
        // The fresh record also sets the answer back to 0. The manager then sends two events, the
        // request and the message, and the record keeps the text of the second.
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
    void TestSaveXMLRoundTrip();
    void TestLoadXML();
    void TestParts();
    void TestPartsBox();
    void TestFromPart();
    void TestProbes();
    void TestTimedSave();

    void TestResolveXPath()
    {
        vekString text;
        Assert(40, vekAssemblyMGR::ResolveXPath(GetDataFilePath("Resolve.xml"), "//Component[@name='MB63-1']/Part", text),
               "An XPath that matches answers true");
        // The texts are joined with nothing between them, so a caller cannot tell from the result
        // where one match ends.
        AssertText(41, text, "MD71MB63-1", "The texts of every match, in document order");
        vekString none;
        Assert(42, !vekAssemblyMGR::ResolveXPath(GetDataFilePath("Resolve.xml"), "//Component[@name='X']", none) && none.IsEmpty(),
               "An XPath without match answers false");
        Assert(43, !vekAssemblyMGR::ResolveXPath(GetDataFilePath("Missing.xml"), "//Part", none), "A missing file answers false");
    }
};

void vekAssemblyMGRUTest::TestLoadFolder()
{
    // No StandInScope here: the builder that was already installed makes the geometry.
    vekAssemblyMGR manager;
    const vekFileName folder(GetDataFilePath("Tools/AssemblyTest/Assemblies"));
    manager.LoadFolder(folder);
    AssertText(50, Labels(manager), "KV47D MB63-1 MB63-1x21x5 MB63-1x25x2 MB63-2 MB63-2x21x5 MD71M NY37-20 PH10M TP20 ", "One assembly per component file, in name order, named after it");
    auto* module = dynamic_cast<vekAssembly*>(manager.FindComponent("MB63-1"));
    Assert(51, module != nullptr && module->HasComponentFile() && module->GetComponents().GetCount() == 2 &&
                   module->GetManager() == &manager && module->GetGeometry() != nullptr,
           "A loaded assembly has read its components, knows its manager and is built");
    manager.LoadFolder(folder);
    // The names of all ten are taken by now, so the second pass makes no duplicates.
    Assert(52, manager.GetChildren().GetCount() == 10, "Loading the same folder again adds nothing");
    Assert(53, manager.LoadComponentFile("Missing.cfg", folder) == nullptr, "A component file that does not exist gives no assembly");
}

void vekAssemblyMGRUTest::TestCreateAndDelete()
{
    // Catches the failure message and the deletion question, so the recorder's answer decides how
    // they go on.
    EventScope events;
    vekAssemblyMGR manager;
    Heard heard;
    manager.Add(&heard);
    vekAssembly* made = manager.CreateComponent("Probe", false);
    Assert(60, made != nullptr && manager.FindComponent("Probe") == made && !made->HasComponentFile(),
           "A new name gives a new empty assembly below the manager");
    s_events = Events();
    // The name differs from the taken one just in case, and that already counts as the same name.
    Assert(61, manager.CreateComponent("probe", false) == nullptr && manager.GetChildren().GetCount() == 1,
           "A name the manager has gives no assembly");
    AssertText(62, s_events.lastText, "Failed to create item/file.", "A taken name is reported unless quiet");
    s_events = Events();
    Assert(63, manager.CreateComponent("", true) == nullptr && s_events.count == 0, "Quiet: an empty name is not reported");
    // Three creations were tried but two codes arrive, so one of the two refusals was not passed
    // on to the listeners.
    AssertText(64, heard.m_codes, "10006 10006(null) ", "The listeners hear each creation, with null when none was made");

    heard.m_codes = vekString();
    s_events = Events();
    // The recorder returns 6, which ConfirmDelete takes as consent.
    s_events.answer = 6;
    // The assembly leaves the manager here, so `made` must not be used after this call.
    Assert(65, made->ConfirmDelete() && manager.GetChildren().GetCount() == 0,
           "An assembly the user agrees to delete leaves the manager");
    AssertText(66, heard.m_codes, "20013 10026 10007 ", "The listeners hear the deletion");
}

// The components of every assembly as "name: number type part azimuth [connections]".
vekString Describe(const vekAssemblyMGR& manager)
{
    // Turning a manager into a text lets one check compare all its assemblies. Children that are
    // not assemblies are skipped.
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
            // The azimuth is given with one decimal, enough for the 45.0 set in TestSession; a
            // finer difference would not show.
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
    // Returns early on failure, since the rest of the test works on this assembly.
    if (!Assert(69, module != nullptr, "The assembly MB63-1 of the test data should be loaded"))
        return;
    // This azimuth is set in memory alone, so finding it in the loaded manager shows that it came
    // through the session and not from the component files.
    module->SetAzimuth(1, 45.0);
    vekUTestDataSaver saver("Session");
    {
        // The block ends the session saver before its output is read.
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

    // Built by hand to have an assembly and some text in the element but no GUID.
    vekUTestDataNode root("Session");
    vekUTestDataNode* element = root.AddChild("vekAssemblyMGR");
    element->SetText("some text of the element");
    element->AddChild("vekAssembly")->SetAttribute("name", "Loose");
    vekAssemblyMGR withoutGUID;
    // Taken before loading, to show that the missing GUID does not replace the manager's own with
    // an empty one.
    const vekString own = withoutGUID.GetGUID();
    vekErrorMGR::ClearErrors();
    vekUTestDataLoader reader(root);
    vekSessionLoader session(&reader);
    withoutGUID.Load(session);
    Assert(72, SameText(withoutGUID.GetGUID(), own) && vekErrorMGR::GetErrorMessages().Find("no GUID") >= 0,
           "A session without GUID is reported and the manager keeps its own GUID");
    Assert(73, withoutGUID.FindComponent("Loose") != nullptr, "The assemblies are still read");

    // Now the item itself is the root that the loader reads. It has a name and no components, so
    // building cannot make it complete.
    vekErrorMGR::ClearErrors();
    vekUTestDataNode item("vekAssembly");
    item.SetAttribute("name", "Unbuilt");
    vekUTestDataLoader itemReader(item);
    vekSessionLoader itemSession(&itemReader);
    vekAssemblyMGR target;
    Assert(74, target.CreateItemFromLoader(itemSession) == nullptr && target.GetChildren().GetCount() == 0 &&
                   vekErrorMGR::GetErrorMessages().Find("Unbuilt is not complete") >= 0,
           "An assembly that is not complete after building is reported and not kept");
    // The error list is shared, so it is emptied to keep these expected messages out of later
    // checks.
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
    // If the file cannot be read or has no root, `names` stays empty and the next check fails
    // without a null pointer being used.
    if (document.Load(file) && document.GetRootElement() != nullptr)
    {
        names = document.GetRootElement()->GetName() + ":";
        vekXMLElement components;
        vekXMLElement component;
        // FindChild answers 0 for success and n counts from 1; the first other answer ends the
        // loop.
        if (document.GetRootElement()->FindChild("Components", components) == 0)
            for (int n = 1; components.FindChild("Component", component, n) == 0; ++n)
            {
                vekString name;
                component.GetAttribute("name", name);
                names += " " + name;
            }
    }
    AssertText(81, names, "vekXMLTree: KV47D MB63-1 MB63-1x21x5 MB63-1x25x2 MB63-2 MB63-2x21x5 MD71M NY37-20 PH10M TP20", "One Component element per assembly, in iterator order");

    vekErrorMGR::ClearErrors();
    // The document just written is used as if it were a folder. A file cannot have another file
    // below it, so writing fails without depending on access rights.
    const vekString blocked = vekString(file) + GetPathSeparator() + "Assemblies.xml";
    Assert(82, !manager.SaveXML(blocked) && vekErrorMGR::GetErrorMessages().Find("cannot be written") >= 0,
           "A file that cannot be written is reported and answered false");
    vekErrorMGR::ClearErrors();
}

// The node labels of the subtree, depth first, children in braces.
vekString Subtree(const vekTree& node)
{
    // A node A with children B and C, where C has a child D, gives A{B C{D}}. The braces keep the
    // nesting visible, so moving D up beside C changes the text.
    vekString text = node.GetLabel();
    if (node.GetChildren().GetCount() > 0)
    {
        text += "{";
        for (int i = 0; i < node.GetChildren().GetCount(); ++i)
            text += (i > 0 ? " " : "") + Subtree(*node.GetChildren().GetAt(i));
        text += "}";
    }
    return text;
}

// Each assembly's name, connectors, tips and geometry, numbers with all their digits.
vekString DescribeBuilt(const vekAssemblyMGR& manager)
{
    vekString text;
    for (int i = 0; i < manager.GetChildren().GetCount(); ++i)
    {
        const auto* assembly = dynamic_cast<const vekAssembly*>(manager.GetChildren().GetAt(i));
        if (assembly == nullptr)
            continue;
        text += assembly->GetName() + " upper=" + assembly->GetUpperConnector() + " port=" +
                assembly->GetDockingPortType() + (assembly->IsComplete() ? " complete" : "");
        for (int c = 0; c < assembly->GetConnectors().GetCount(); ++c)
        {
            const vekCoordinateSystem& connector = *assembly->GetConnectors().GetAt(c);
            const vekCoordinate& at = connector.GetOrigin();
            // Seventeen significant digits tell any two different finite doubles apart, so equal
            // texts mean equal values and not merely close ones.
            text.Format("%s connector %s (%.17g %.17g %.17g)", text.GetString(), connector.GetName().GetString(),
                        at.GetX(), at.GetY(), at.GetZ());
        }
        for (int t = 0; t < assembly->GetTips().GetCount(); ++t)
        {
            const vekSensorTip& tip = assembly->GetTips().GetAt(t);
            const vekCoordinate& at = tip.GetPosition();
            text.Format("%s tip (%.17g %.17g %.17g) r=%.17g", text.GetString(), at.GetX(), at.GetY(), at.GetZ(),
                        tip.GetTipRadius());
        }
        // "(none)" sets an assembly without a geometry node apart from one whose node has no
        // children.
        text += " geometry=" + (assembly->GetGeometry() != nullptr ? Subtree(*assembly->GetGeometry()) : "(none)");
        text += "\n";
    }
    return text;
}

vekString FileText(const char* path)
{
    // Binary mode keeps the line ends as they are, so a comparison covers them too. A file that
    // cannot be opened gives an empty text, which is why the result of each SaveXML is checked on
    // its own.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return vekString(text.str().c_str());
}

// The assemblies of the test data, built by the program's own probe builder on a parts
// catalogue that holds all their parts, written by SaveXML and read back by LoadXMLFrom through the program's loader:
// every one comes back with its name and geometry, and writing them again gives the same file.
void vekAssemblyMGRUTest::TestSaveXMLRoundTrip()
{
    // Comes first so that it outlives the managers below, which are given its address.
    vekXMLCatalogCO catalogues;
    catalogues.Add(new vekXMLPartsCatalog(GetDataFilePath("RoundTripParts.xml"), GetDataFilePath("Parts.xsd"), true));
    vekAssemblyMGR manager;
    manager.SetCatalogs(&catalogues);
    manager.LoadFolder(vekFileName(GetDataFilePath("Tools/AssemblyTest/Assemblies")));
    // Two files, since the first has to survive as the reference for the second.
    const vekTmpUTestFile first(this, "RoundTrip1.xml");
    const vekTmpUTestFile second(this, "RoundTrip2.xml");
    Assert(150, manager.GetChildren().GetCount() == 10 && manager.SaveXML(first), "The ten assemblies are written");

    // Emptied here so that check 153 sees just what this load reports.
    vekErrorMGR::ClearErrors();
    vekAssemblyMGR loaded;
    loaded.SetCatalogs(&catalogues);
    {
        // The block destroys the reader as soon as the document has been read, before the results
        // are compared and written.
        const std::unique_ptr<vekDataLoader> reader(CreateDataLoader(first));
        if (Assert(151, reader != nullptr, "The program's loader reads the written file"))
            loaded.LoadXMLFrom(*reader);
    }
    AssertText(152, Labels(loaded), Labels(manager), "Every assembly written is read back, by name, in order");
    AssertText(153, vekErrorMGR::GetErrorMessages(), "", "Reading back what was written reports nothing");
    vekErrorMGR::ClearErrors();
    AssertText(154, DescribeBuilt(loaded), DescribeBuilt(manager), "Each assembly read back has the geometry written");
    Assert(155, loaded.SaveXML(second), "The assemblies read back are written again");
    // Goes further than the geometry check: the order and form of what SaveXML writes have to be
    // the same too.
    AssertText(156, FileText(second), FileText(first), "Writing what was read gives the file first written");

    // A stored file with a part that names no definition, text between its elements and
    // names that differ only in case: what it reads writes a file that reads back the same.
    vekAssemblyMGR stored;
    stored.SetCatalogs(&catalogues);
    {
        // A null reader needs no check of its own: nothing would be loaded or reported, and the
        // message expected next would be missing.
        const std::unique_ptr<vekDataLoader> reader(CreateDataLoader(GetDataFilePath("Mutated.xml")));
        if (reader != nullptr)
            stored.LoadXMLFrom(*reader);
    }
    // The whole text is compared, so a second message would fail the check as well.
    AssertText(157, vekErrorMGR::GetErrorMessages(),
               "The stored part MB63-1 names no definition and was not built",
               "Reading says which stored part was left out");
    vekErrorMGR::ClearErrors();
    const vekTmpUTestFile third(this, "RoundTrip3.xml");
    const vekTmpUTestFile fourth(this, "RoundTrip4.xml");
    vekAssemblyMGR again;
    again.SetCatalogs(&catalogues);
    // The comparison starts from `third` and not from Mutated.xml, since the part left out while
    // reading cannot come back.
    if (Assert(158, stored.SaveXML(third), "The assemblies of the stored file are written"))
    {
        const std::unique_ptr<vekDataLoader> reader(CreateDataLoader(third));
        if (reader != nullptr)
            again.LoadXMLFrom(*reader);
    }
    vekErrorMGR::ClearErrors();
    AssertText(159, DescribeBuilt(again), DescribeBuilt(stored), "The stored file's assemblies read back as written");
    Assert(160, again.SaveXML(fourth), "They are written again");
    AssertText(161, FileText(fourth), FileText(third), "Writing them again gives the same file");

    // A name with the separator of the manager's paths could not be found again, nor written.
    vekAssemblyMGR slashed;
    slashed.SetCatalogs(&catalogues);
    {
        const std::unique_ptr<vekDataLoader> reader(CreateDataLoader(GetDataFilePath("SlashName.xml")));
        if (reader != nullptr)
            slashed.LoadXMLFrom(*reader);
    }
    // Labels and messages are joined to check two things at once: a loaded assembly would put its
    // label in front of the message.
    AssertText(162, Labels(slashed) + vekErrorMGR::GetErrorMessages(),
               "The stored assembly Left/Right has a '/' in its name and was not loaded",
               "A stored assembly whose name holds '/' is refused, saying which");
    vekErrorMGR::ClearErrors();
}

// The labels of the nodes below the named assembly's Geometry, with "(complete)" when it is.
vekString Built(const vekAssemblyMGR& manager, const char* name)
{
    const auto* assembly = dynamic_cast<const vekAssembly*>(manager.FindComponent(name));
    // Three cases stay apart: "(none)" for an assembly that is missing or has no Geometry, an
    // empty text for an incomplete one whose Geometry has no children, and otherwise the labels.
    if (assembly == nullptr || assembly->GetGeometry() == nullptr)
        return "(none)";
    vekString text = Labels(*assembly->GetGeometry());
    if (assembly->IsComplete())
        text += "(complete)";
    return text;
}

void vekAssemblyMGRUTest::TestLoadXML()
{
    const StandInScope standIn;
    vekAssemblyMGR manager;
    // The tip makes Probe complete; Body has none and is not. The names are not in alphabetical
    // order, so the labels after loading show that the stored order is kept.
    AddAssembly(manager, "Probe", {{"M3", "TIP1"}});
    AddAssembly(manager, "Body", {{"M3", "BODY"}});
    vekUTestDataSaver saver("Root");
    manager.SaveXMLTo(saver);

    vekAssemblyMGR loaded;
    Heard heard;
    loaded.Add(&heard);
    vekUTestDataLoader reader(saver.GetRoot());
    loaded.LoadXMLFrom(reader);
    AssertText(130, Labels(loaded), "Probe Body ", "Each stored assembly is added, in the stored order");
    AssertText(131, Built(loaded, "Probe") + "|" + Built(loaded, "Body"), "TIP1 (complete)|BODY ",
               "Each is built from its stored geometry");
    vekString section;
    // Root is the section the reader started in, so LoadXMLFrom has left whatever sections it
    // entered. The empty text after the bar means that no listener event was sent, unlike with
    // CreateComponent.
    reader.GetSectionName(section);
    AssertText(132, section + "|" + heard.m_codes, "Root|", "The reader stands where it stood, and nobody is told");
    // The address is kept to tell an assembly that stayed from one replaced by another of the same
    // name.
    const vekTree* first = loaded.FindComponent("Probe");
    vekUTestDataLoader again(saver.GetRoot());
    loaded.LoadXMLFrom(again);
    Assert(133, loaded.GetChildren().GetCount() == 2 && loaded.FindComponent("Probe") == first,
           "Reading it again adds nothing and keeps the assemblies the manager has");

    // The rows run on the same manager, so the labels add up: the first two expect what was there
    // before, the third adds Stored and Plain. Moving Stored.xml up would change the labels
    // expected in the rows after it.
    const struct
    {
        const char* file;
        const char* labels;
        const char* report;
        const char* what;
    } rows[] = {
        {"Missing.xml", "Probe Body ", "Failed to locate file", "A missing document is reported and changes nothing"},
        {"Broken.xml", "Probe Body ", "File Invalid",
         "A document that is not well-formed is reported and changes nothing"},
        {"Stored.xml", "Probe Body Stored Plain ", "A stored assembly without name was not loaded",
         "A stored document adds its named assemblies; one without name is reported and skipped"},
    };
    // Each row takes two check numbers, 134 to 139 for three rows, which leaves 140 for the check
    // after the loop. A further row would need that one moved.
    int check = 134;
    for (const auto& row : rows)
    {
        // Reports come through two channels, the general errors and the XML errors. Both are
        // emptied for each row and joined below, so the check does not depend on which one a
        // failure uses.
        vekErrorMGR::ClearErrors();
        vekXMLErrorRep::Clear();
        vekXMLDataLoader file(GetDataFilePath(row.file));
        loaded.LoadXMLFrom(file);
        AssertText(check++, Labels(loaded), row.labels, row.what);
        const vekString reported = vekErrorMGR::GetErrorMessages() + vekXMLErrorRep::GetMessages();
        Assert(check++, reported.Find(row.report) >= 0, vekString(row.what) + "; reported: " + reported);
    }
    vekErrorMGR::ClearErrors();
    vekXMLErrorRep::Clear();
    // The part between the two bars belongs to Plain. It is empty and not "(none)", so Plain has a
    // Geometry node without children.
    AssertText(140, Built(loaded, "Stored") + "|" + Built(loaded, "Plain") + "|" + heard.m_codes, "TIP9 (complete)||",
               "A stored assembly is built from its geometry, one without geometry has none; nobody is told");
}

// Each list as "a,b,c".
vekString Joined(const vekStringArray& list)
{
    vekString text;
    list.Join(text, ",");
    return text;
}

void vekAssemblyMGRUTest::TestParts()
{
    const StandInScope standIn;
    vekAssemblyMGR manager;
    manager.LoadFolder(vekFileName(GetDataFilePath("Tools/AssemblyTest/Assemblies")));
    vekStringArray names;
    vekStringArray types;
    vekStringArray numbers;
    vekStringArray all;
    // The lists start with an entry so that a call that clears them, or lets them get out of step,
    // shows in the checks.
    names.Add("Kept");
    types.Add("Kept");
    numbers.Add("Kept");
    Assert(90, manager.CollectParts(names, types, numbers, &all), "The loaded assemblies have parts");
    AssertText(91, Joined(names), "Kept,KV47D,MB63-1,GX94-1,MB63-2,GX94-2,MD71,NY37-20,PH10M,TP20",
               "Each part name once, in the order met, appended to what the list held");
    AssertText(92, Joined(types), "Kept,Head,Module,Holder,Module,Holder,Body,Module,Head,Module",
               "Each part's define name, in step with the names");
    // Index 1 is KV47D, as Kept holds index 0. Its label does not begin with GX, so the
    // partIdentityOf service sets no number.
    Assert(93, numbers.GetCount() == names.GetCount() && SameText(numbers.GetString(1), "Unspecified"),
           "A part the catalogue does not number is \"Unspecified\"");
    // Nine different parts but 15 occurrences: 1+3+3+2+2+1+1+1+1, the quantities that check 97
    // finds. This list began empty, without Kept.
    Assert(94, all.GetCount() == 15, "All names holds every occurrence");
    vekAssemblyMGR empty;
    vekStringArray none;
    // One list serves for all three arguments, which works because nothing is added. The optional
    // fourth argument is left out.
    Assert(95, !empty.CollectParts(none, none, none) && none.GetCount() == 0, "A manager without parts finds none");

    vekComponentPartCO components;
    manager.BuildComponentList(components);
    // Without Kept the indexes start at the parts themselves: 0 is KV47D and 2 is GX94-1. Looking
    // up gx94-2 also shows that case is ignored.
    Assert(96, components.GetCount() == 9 && components.ContainsPart("gx94-2") &&
                   SameText(components.GetAt(2).GetType(), "Holder") && components.GetAt(2).GetNumber() == 0 &&
                   SameText(components.GetAt(2).GetPartId(), "PN-GX94-1") &&
                   SameText(components.GetAt(0).GetPartId(), "Unspecified"),
           "One component record per distinct part, with its type and part number");

    vekUTestDataSaver saver("Root");
    manager.WriteAssemblyList(saver);
    vekString quantities;
    const vekUTestDataNode* list = saver.GetRoot().FindChild("AssemblyList");
    // Counts from 1 up to the first missing Part. `list` is tested in the condition, so a missing
    // AssemblyList gives an empty text and a failed check.
    for (int n = 1; list != nullptr && list->FindChild("Part", n) != nullptr; ++n)
    {
        const vekUTestDataNode* part = list->FindChild("Part", n);
        const vekUTestDataNode* name = part->FindChild("Name");
        const vekUTestDataNode* quantity = part->FindChild("Quantity");
        if (name != nullptr && quantity != nullptr)
            quantities += name->GetText() + "=" + quantity->GetText() + " ";
    }
    AssertText(97, quantities, "KV47D=1 MB63-1=3 GX94-1=3 MB63-2=2 GX94-2=2 MD71=1 NY37-20=1 PH10M=1 TP20=1 ",
               "The parts list counts every occurrence of each part");

    vekUTestDataSaver whole("Root");
    manager.SaveXMLTo(whole);
    const vekUTestDataNode* saved = whole.GetRoot().FindChild("Components");
    Assert(98, saved != nullptr && saved->GetChildCount() == 10 && whole.GetRoot().FindChild("AssemblyList") != nullptr,
           "The manager's XML holds every assembly's node and the parts list");
    vekTree list2("List", vekDBTYPE_UNKNOWN, 1);
    // The shortcut refers to TP20, which stays with the manager. SaveComponentsOf has to follow it
    // to the assembly and leave the other nine out.
    list2.AddChild(std::make_unique<vekAssemblyShortcut>(dynamic_cast<vekAssembly*>(manager.FindComponent("TP20")), "TP20"));
    vekUTestDataSaver some("Root");
    manager.SaveComponentsOf(&list2, some);
    const vekUTestDataNode* one = some.GetRoot().FindChild("Components");
    Assert(99, one != nullptr && one->GetChildCount() == 1, "Below another node only the assemblies it refers to are written");
}

void vekAssemblyMGRUTest::TestPartsBox()
{
    const StandInScope standIn;
    vekAssemblyMGR manager;
    manager.LoadFolder(vekFileName(GetDataFilePath("Tools/AssemblyTest/Assemblies")));
    // The conditions are met one at a time: no catalogue, then a catalogue without a file, then
    // both. The order matters because the manager keeps each setting once it is made.
    Assert(100, !manager.WritePartsBox(), "Without catalogue there is no PartsBox");
    vekXMLCatalogCO catalogues;
    catalogues.Add(new vekXMLPartsCatalog(GetDataFilePath("Parts.xml"), "", true));
    manager.SetCatalogs(&catalogues);
    vekStringArray heads;
    // Given in another order than the assemblies and with a name that nothing holds. The result
    // has KV47D before PH10M and no Unknown, so this list marks heads but neither orders nor adds
    // them.
    heads.Add("PH10M");
    heads.Add("KV47D");
    heads.Add("Unknown");
    manager.SetHeadNames(heads);
    vekErrorMGR::ClearErrors();
    Assert(104, !manager.WritePartsBox() && vekErrorMGR::GetErrorMessages().IsEmpty(),
           "Without a PartsBox file nothing is written and nothing reported");
    const vekTmpUTestFile file(this, "PartsBox/PartsBox.xml");
    manager.SetPartsBoxFile(file);
    Assert(101, manager.WritePartsBox(), "The PartsBox is written, its folder made");
    vekXMLDoc document;
    vekString content;
    if (document.Load(file) && document.GetRootElement() != nullptr)
    {
        vekXMLElement* root = document.GetRootElement();
        content = root->GetName() + ":";
        vekXMLElement type;
        // GetChild answers 0 for success and counts from 1. The closing bracket is added outside
        // the inner loop, so a type without parts still shows.
        for (int t = 1; root->GetChild(t, type) == 0; ++t)
        {
            content += " " + type.GetName() + "(";
            vekXMLElement part;
            for (int p = 1; type.GetChild(p, part) == 0; ++p)
                content += part.GetChildText("Name") + ",";
            content += ")";
        }
    }
    // MD71 is of type Body but does not appear: a type gets its element even when no part is
    // written under it.
    AssertText(102, content, "PartsBox: Head(KV47D,PH10M,) Module(MB63-1,) Holder(GX94-1,) Body()",
               "Each catalogued part under its type once, head names under Head");
    // Once more a file is used as a folder, here the PartsBox just written.
    manager.SetPartsBoxFile(vekString(file) + GetPathSeparator() + "PartsBox.xml");
    vekErrorMGR::ClearErrors();
    Assert(103, !manager.WritePartsBox() && vekErrorMGR::GetErrorMessages().Find("cannot be written") >= 0,
           "A PartsBox that cannot be written is reported and answered false");
    vekErrorMGR::ClearErrors();
}

void vekAssemblyMGRUTest::TestFromPart()
{
    vekAssemblyMGR manager;
    // The same call succeeds below once the catalogues are set, so the missing catalogues are what
    // decides here.
    Assert(110, manager.CreateAssemblyFromPart("Plate_1", "ZUDAV-1 OV3", "CalibrationPart", true, true) == nullptr,
           "Without catalogues no part is known");
    vekXMLCatalogCO catalogues;
    catalogues.Add(new vekXMLPartsCatalog(GetDataFilePath("Parts.xml"), "", true));
    manager.SetCatalogs(&catalogues);
    std::unique_ptr<vekAssembly> plate = manager.CreateAssemblyFromPart("Plate_1", "ZUDAV-1 OV3", "CalibrationPart", true, true);
    Assert(111, plate != nullptr && SameText(plate->GetName(), "Plate_1") && plate->IsMenuAllowed() &&
                    plate->GetIgnoreJointRules(),
           "An assembly of a known part has the name and flags asked for");
    Assert(112, plate != nullptr && plate->ContainsPart("ZUDAV-1 OV3") && plate->GetComponentCount() == 1,
           "It holds exactly that part");
    // A null plate has already failed check 111; testing for it here keeps the parent look-up from
    // using a null pointer.
    Assert(113, manager.GetChildren().GetCount() == 0 && (plate == nullptr || plate->GetParent() == nullptr),
           "The new assembly is the caller's, not the manager's");
    Assert(114, manager.CreateAssemblyFromPart("Plane_1", "PLANE XXX", "CalibrationPart", true, true) == nullptr,
           "A part no catalogue knows gives no assembly");
}

void vekAssemblyMGRUTest::TestProbes()
{
    const StandInScope standIn;
    vekAssemblyMGR manager;
    // In Star the first part gives the upper connector M3 and the second the tip. Disc matches in
    // lower case, Open has no tip and so is not complete, and Other is complete but has another
    // connector.
    AddAssembly(manager, "Star", {{"M3", "BODY"}, {"M2", "TIP1"}});
    AddAssembly(manager, "Disc", {{"m3", "TIP2"}});
    AddAssembly(manager, "Open", {{"M3", "BODY"}});
    AddAssembly(manager, "Other", {{"KV", "TIP3"}});
    vekStringArray names;
    Assert(120, manager.ListCompleteProbes("M3", names), "Complete probes for a connector are found");
    AssertText(121, Joined(names), "Star,Disc", "Only complete ones whose upper connector matches, case ignored, in order");
    vekStringArray any;
    // One blank counts as no connector given. Open is left out even so, because completeness is
    // still asked for.
    manager.ListCompleteProbes(" ", any);
    AssertText(122, Joined(any), "Star,Disc,Other", "A blank connector takes every complete probe");
    vekStringArray none;
    Assert(123, !manager.ListCompleteProbes("M8", none), "No complete probe for that connector: false");

    // Each step changes one thing: no file name, then a name with parts of catalogue 0 alone, then
    // EXTRA1 with index 1. The name is merely set; this test does not make the file.
    Assert(124, !manager.UsesExtraCatalogues(), "Without a PartsBox file no extra catalogue counts");
    manager.SetPartsBoxFile("PartsBox.xml");
    Assert(125, !manager.UsesExtraCatalogues(), "Parts of the first catalogue only");
    AddAssembly(manager, "Extended", {{"M3", "EXTRA1"}});
    Assert(126, manager.UsesExtraCatalogues(), "A part of a later catalogue is seen");
}

void vekAssemblyMGRUTest::TestTimedSave()
{
    vekAssemblyMGR manager;
    manager.LoadFolder(vekFileName(GetDataFilePath("Tools/AssemblyTest/Assemblies")));
    const vekTmpUTestFile file(this, "TimedAssembly.xml");
    // Starts as the check that ten assemblies were loaded, because saving fewer would be quicker
    // and prove nothing. The loop stops at the first failed save.
    bool written = manager.GetChildren().GetCount() == 10;
    // Started after loading, so that reading the folder is not counted.
    const vekUTestProcessorTimer timer;
    for (int i = 0; i < 100 && written; ++i)
        written = manager.SaveXML(file);
    const double seconds = timer.GetElapsed();
    vekString text;
    text.Format("Wanted xml saving of ten assemblies 100 times done in 5.0 processor seconds, did it in %f", seconds);
    Assert(84, written && seconds < 5.0, text);
    // Added whether the check passes or not, so that a slow drift towards 5.0 can be seen before
    // it fails.
    AddNote(text);
}

VEK_REGISTER_UTEST(vekAssemblyMGRUTest);
