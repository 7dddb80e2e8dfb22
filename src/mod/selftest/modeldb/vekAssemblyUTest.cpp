// One assembly node: building its subtree from what the probe-part module answers (here a
// stand-in builder), its completeness and emptiness, the lower connector types, its box in
// the parent frame under a turned placement, its menu, copying, and deleting with the
// user's consent only.

#include "vekAssembly.h"
#include "vekAssemblyBuilder.h"
#include "vekAssemblyAzimuth.h"
#include "vekAssemblyCO.h"
#include "vekAssemblyList.h"
#include "vekAssemblyMGR.h"
#include "vekDBBox.h"
#include "vekDBBoxCO.h"
#include "vekDBCylinder.h"
#include "vekDBPlane.h"
#include "vekDBSphere.h"
#include "vekFeatureCO.h"
#include "vekProbeBuilder.h"
#include "vekRenderDB.h"
#include "vekPathUtils.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLPartsCatalog.h"
#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDBTypeTable.h"
#include "vekFileUtils.h"
#include "vekMenuDef.h"
#include "vekParameterList.h"
#include "vekSensorTip.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTmpUTestFile.h"
#include "vekTreeData.h"
#include "vekUTest.h"
#include "vekUTestAssemblyBuilder.h"
#include "vekUTestCatalogGuard.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekVector.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>

namespace
{
// What the stand-in builder finds for the next build.
struct Plan
{
    // Found() returns this at the end of either build. False plays a build that still adds its
    // tips and connectors and then reports failure.
    bool ok = true;
    int tips = 0;
    // Null adds no connector. Found() adds this name first and extra second, so with both set they
    // take index 0 and 1, behind those made by perComponent.
    const char* connector = nullptr;
    const char* extra = nullptr;
    // An open connector "<n>.0.<type>" for every component whose part offers a connector
    // at index 0 that is still free.
    bool perComponent = false;
    // A part node holding three cylinders, two spheres and a plane.
    bool shapes = false;
    // Copied into the base builder's m_upper and m_port at the end of a build, even when ok is
    // false.
    const char* upper = "";
    const char* port = "";
};
Plan s_plan;

// Declared ahead because Build() asks it for connector types. The definition follows below with
// the other answers about parts.
vekString LowerOf(const vekString&, const vekString& part, int index, vekXMLCatalogCO*);

// A geometry node whose own box runs from (0,0,0) to (10,10,0).
class SquareNode : public vekTree
{
public:
    SquareNode() : vekTree("Square", vekDBTYPE_UNKNOWN, 0) {}
    // One corner lies on the origin, so a placement's move can be read straight off the box, and a
    // turn changes its extents in a way TestBox can work out by hand.
    void ComputeBounds() override { SetBounds(vekCoordinate(0, 0, 0), vekCoordinate(10, 10, 0)); }
};

// Takes its results from s_plan instead of working out real parts. They leave it by three ways:
// nodes below the parent passed in, tips and connectors in the caller's collections, and the upper
// connector and port in members of the base class.
class AssemblyStandInBuilder : public vekUTestAssemblyBuilder
{
public:
    // The connector collection is kept by reference, so it must outlive the builder. Components
    // and tips go to the base class.
    AssemblyStandInBuilder(const vekComponentPartCO* components, vekSensorTipCO& tips, vekCoordinateSystemCO& connectors)
        : vekUTestAssemblyBuilder(components, tips), m_connectors(connectors)
    {
    }

    // Number, placement and index are ignored. The nodes are made first, then the per-component
    // connectors, and Found() adds the planned results last.
    bool Build(vekTree* parent, int, const vekCoordinateSystem&, int) override
    {
        // Added whatever the plan says, so the geometry has a box even when the build finds no
        // tips or connectors. TestBox measures this node.
        parent->AddChild(std::make_unique<SquareNode>());
        if (s_plan.shapes)
        {
            // The tree owns the new node, and AddChild hands back a plain pointer to hang further
            // nodes on. The shapes lie two levels below the parent, so collecting them has to
            // descend through the part node.
            vekTree* part = parent->AddChild(std::make_unique<vekTree>(vekString("Part"), vekDBTYPE_PROBEPART, 0));
            vekTree* shapes = part->AddChild(std::make_unique<vekTree>(vekString("Geometry"), vekDBTYPE_UNKNOWN, 0));
            // Order matters here: TestShapes expects the first box to be labelled "Shank BBox".
            for (const char* name : {"Shank", "Collar", "Stem"})
                shapes->AddChild(std::make_unique<vekDBCylinder>(vekString(name), shapes));
            for (const char* name : {"Ball", "Knob"})
                shapes->AddChild(std::make_unique<vekDBSphere>(vekString(name), shapes));
            // A shape that yields no box. With three cylinders and two spheres the shapes number
            // six, yet TestShapes expects five features and five boxes.
            shapes->AddChild(std::make_unique<vekDBPlane>(vekString("Face"), shapes));
        }
        // The component collection comes in as a pointer and may be null, in which case there is
        // nothing to offer connectors for.
        if (s_plan.perComponent && m_components != nullptr)
            for (int i = 0; i < m_components->GetCount(); ++i)
            {
                const vekComponentPart& component = m_components->GetAt(i);
                const vekString type = LowerOf(component.GetType(), component.GetPart(), 0, nullptr);
                // Skips a part without a lower connector, such as STYLUS, and one whose first
                // connection is taken. A connection of -1 is free, and so is an empty list: BODY
                // with {} or {-1} offers M3, BODY with {1} offers nothing.
                if (type.IsEmpty() || (component.GetConnections().GetCount() > 0 &&
                                       *component.GetConnections().GetAt(0) != -1))
                    continue;
                vekString name;
                // The number is the component's own, not its position in the list. An EXT with
                // number 5 and a free first connection gives "5.0.M2".
                name.Format("%d.0.%s", component.GetNumber(), type.GetString());
                AddConnector(name);
            }
        return Found();
    }
    // Reads the label of the stored part and finds what the plan says.
    bool BuildFromXML(vekTree* parent, const vekCoordinateSystem&, bool, vekDataLoader& loader) override
    {
        vekString label;
        loader.ReadString("Label", label);
        // The label becomes the node's name. TestFromXML looks for "HEAD" below Geometry, which
        // shows that the loader stood on the stored part's element when this was called.
        parent->AddChild(std::make_unique<vekTree>(label, vekDBTYPE_UNKNOWN, 0));
        return Found();
    }

private:
    vekCoordinateSystemCO& m_connectors;

    void AddConnector(const vekString& name)
    {
        auto system = std::make_unique<vekCoordinateSystem>(name);
        system->SetOrigin(vekCoordinate(0, 0, -40));
        // The collection takes the system over only when Add() answers true, so only then is it
        // released here. After a refusal the unique_ptr still owns it and deletes it.
        if (m_connectors.Add(system.get()))
            system.release();
    }

    // Shared end of both builds, so a tree built from components and one built from stored data
    // report the same tips and connectors for the same plan.
    bool Found()
    {
        for (int i = 0; i < s_plan.tips; ++i)
        {
            vekSensorTip tip;
            // Each tip lies one unit lower than the one before, so they can be told apart: for i =
            // 1 the z value is -31, which TestBuild expects under "Tip 2".
            tip.SetPosition(vekCoordinate(1, 2, -30.0 - i));
            // The tree shows this reversed. Negating the two zeros gives minus zero, which is why
            // TestBuild expects "-0.000 -0.000 -1.000".
            tip.SetDirection(vekVector(0, 0, 1));
            tip.SetLength(30);
            tip.SetTipRadius(1.5);
            m_tips.Add(tip);
        }
        // Only null means no connector. A name such as "2.0." is added too, as a connector with an
        // empty type.
        for (const char* name : {s_plan.connector, s_plan.extra})
            if (name != nullptr)
                AddConnector(name);
        m_upper = s_plan.upper;
        m_port = s_plan.port;
        return s_plan.ok;
    }
};

// Has the signature the create service asks for. The catalogue argument is not used, since the
// plan replaces looking parts up.
std::unique_ptr<vekAssemblyBuilder> AssemblyCreateStandIn(const vekComponentPartCO* components, vekSensorTipCO& tips,
                                                  vekCoordinateSystemCO& connectors, vekXMLCatalogCO*)
{
    return std::make_unique<AssemblyStandInBuilder>(components, tips, connectors);
}

// Decides whether a part may come first and whether an open connector completes an assembly. M2,
// M8 and the empty type answer false, which is what the refused and incomplete cases of the tests
// rest on.
bool JoinsAutomatically(const vekString& type)
{
    return type == "M3" || type == "Kin";
}

// Connectors of the parts of the test catalogue: BODY offers M3, EXT offers M2.
vekString UpperOf(const vekString&, const vekString& part, vekXMLCatalogCO*)
{
    // BODY's Kin joins automatically, so BODY can start an assembly. WRONG's M8 neither joins
    // automatically nor equals a type that LowerOf offers. Other names get M3, even ones the
    // catalogue lacks, so UNKNOWN and NOPE are not refused for their connector type.
    if (part == "BODY")
        return "Kin";
    return part == "WRONG" ? "M8" : "M3";
}

vekString LowerOf(const vekString&, const vekString& part, int index, vekXMLCatalogCO*)
{
    // Parts have at most one typed lower connector here. Connectors at later indexes, such as
    // "0.5.M3", have to come from the plan.
    if (index != 0)
        return vekString();
    if (part == "BODY")
        return "M3";
    // The empty type marks the end of a chain: nothing can be hung below a STYLUS.
    return part == "EXT" ? "M2" : "";
}

// Installs the stand-in services and records the tree's events, answering by code.
class Fixture
{
public:
    // The services in force are copied before the body replaces them, and SetCallback hands back
    // the callback it displaces. Both are kept for the destructor.
    Fixture()
        : m_services(vekAssemblyBuilder::GetServices()), m_previous(vekTreeData::SetCallback(&Record, nullptr))
    {
        // Value-initialised, so an entry that is not filled in below does not hold a random
        // pointer.
        vekAssemblyBuilder::Services services{};
        services.create = &AssemblyCreateStandIn;
        services.isAutomaticJoint = &JoinsAutomatically;
        services.upperConnectorOf = &UpperOf;
        services.lowerConnectorOf = &LowerOf;
        // Azimuth nodes, shapes and box nodes are the probe-part module's own.
        const vekAssemblyBuilder::Services real = vekProbeBuilder::GetProbePartServices();
        services.azimuthComponentOf = real.azimuthComponentOf;
        services.shapeBoxOf = real.shapeBoxOf;
        services.appendBoxNode = real.appendBoxNode;
        vekAssemblyBuilder::SetServices(services);
        // The plan and the records are static and would otherwise carry over from the test before.
        s_plan = Plan();
        s_answers.clear();
        s_codes.clear();
        s_warning = vekString();
    }
    // A copy would put the saved callback and services back a second time, possibly while another
    // test still needs its own.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    // Runs at the end of each test that has a Fixture, so the next one starts from the callback
    // and services that were in force before.
    ~Fixture()
    {
        vekTreeData::SetCallback(m_previous, nullptr);
        vekAssemblyBuilder::SetServices(m_services);
    }

    // Maps an event code to the answer Record() gives for it. A code without an entry is answered
    // 0.
    static std::map<int, int> s_answers;
    // How often each event code was sent. Tests clear it just before the step they look at, so
    // that count(code) == 0 means the step did not send that event.
    static std::map<int, int> s_codes;
    // The text of the last warning (vekASSEMBLYEVENT_WARNING).
    static vekString s_warning;

private:
    vekAssemblyBuilder::Services m_services;
    vekTreeEventCallback m_previous;

    // Static because it is handed over as a plain callback, and for the same reason what it
    // records is static as well.
    static int32_t Record(vekCallbackInfo& info)
    {
        ++s_codes[info.GetId()];
        if (info.GetId() == vekASSEMBLYEVENT_WARNING)
            s_warning = info.GetText();
        // Looks the code up with find, since operator[] would add an entry for each code that is
        // merely asked about.
        const auto answer = s_answers.find(info.GetId());
        return answer != s_answers.end() ? answer->second : 0;
    }
};
std::map<int, int> Fixture::s_answers;
std::map<int, int> Fixture::s_codes;
vekString Fixture::s_warning;

// Records the child events its assemblies send.
class Parent : public vekTree
{
public:
    Parent() : vekTree("Parent", vekDBTYPE_UNKNOWN, 0) {}
    // Notes the code and does nothing more. An assembly that announces its going is therefore not
    // deleted by this parent, and the test can go on using its pointer.
    int OnChildEvent(int code, vekTree*, void*) override
    {
        m_lastCode = code;
        return 0;
    }
    // Zero stands for no event yet, which TestDelete uses to show that a refused deletion told the
    // parent nothing.
    int m_lastCode = 0;
};

// The tolerance is absolute, which suits the lengths and angles here. A value that is not a number
// fails the comparison and so fails the check.
bool AssemblyNear(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}
} // namespace

// Each test uses its own range of check numbers, such as 40 and 41 in TestBox or 120 to 128 in
// TestAddPart, so a failing number points at its test. Two tests count their numbers up from a
// table, so a longer table may run into the numbers that follow.
class vekAssemblyUTest : public vekUTest
{
public:
    bool Run() override
    {
        // A named object, so that it lasts until Run() returns and covers all the tests, not just
        // this statement.
        const vekUTestCatalogGuard catalogue;
        TestEmpty();
        TestBuild();
        TestBox();
        TestMenuAndCopy();
        TestDelete();
        TestCollection();
        TestCombine();
        TestAddPart();
        TestDrop();
        TestAzimuthNode();
        TestSelection();
        TestRender();
        TestShapes();
        TestFromXML();
        return HasPassed();
    }

private:
    void TestEmpty()
    {
        const vekAssemblyBuilder::Services saved = vekAssemblyBuilder::GetServices();
        // Works without a Fixture because it needs a set with no builder at all. The assembly then
        // has nothing to create a builder with and must cope with that.
        vekAssemblyBuilder::SetServices(vekAssemblyBuilder::Services{});
        vekAssembly assembly("Bare", nullptr, true, false);
        assembly.BuildTree();
        Assert(1, assembly.GetChildren().GetCount() == 1 && assembly.GetGeometry() == assembly.GetChildren().GetAt(0),
               "Without parts only the Geometry branch is made");
        Assert(2, assembly.IsEmpty() && !assembly.IsComplete() && assembly.GetTreeDataConst()->GetDataMask() == 28,
               "An assembly without anything built stays empty and incomplete (data mask 28)");
        // Values unlike zero or an inverted box, so that any write by GetBoundingBox would show.
        vekCoordinate min(1, 2, 3);
        vekCoordinate max(4, 5, 6);
        Assert(3, assembly.GetBoundingBox(min, max) && min == vekCoordinate(1, 2, 3) && max == vekCoordinate(4, 5, 6),
               "An empty assembly leaves the caller's box alone");
        // Must happen before the next test: the Fixture in TestBuild saves whatever is installed
        // when it starts and would put the empty set back at its end.
        vekAssemblyBuilder::SetServices(saved);
    }

    void TestBuild()
    {
        Fixture fixture;
        s_plan.tips = 2;
        s_plan.upper = "KV47D";
        s_plan.port = "Rack";
        vekAssembly probe("Probe", nullptr, true, false);
        probe.BuildTree();
        Assert(10, probe.IsComplete() && !probe.IsEmpty() && probe.GetTreeDataConst()->GetDataMask() == 104,
               "Tips make the assembly complete (data mask 104)");
        AssertText(11, probe.GetChildString("Upper Connector") + "|" + probe.GetChildString("Docking/Port Type"), "KV47D|Rack",
                   "The upper connector and the docking port are shown");
        AssertText(12, probe.GetChildString("Tips/Tip 2/Offset") + "|" + probe.GetChildString("Tips/Tip 2/Vector"),
                   "1.000 2.000 -31.000|-0.000 -0.000 -1.000", "A tip shows its offset and reversed direction");
        Assert(13, AssemblyNear(probe.GetChildDouble("Tips/Tip 1/Diameter", 0), 3.0), "A tip shows twice its radius as diameter");
        Assert(14, (probe.FindByPath("Tips")->GetFlags() & vekDBSTATE_NOSAVE) != 0, "Generated branches are not saved");

        // The geometry pointer and the tips must go together with the nodes, because a pointer
        // left behind would refer to a deleted branch.
        probe.ClearTree();
        Assert(15, probe.GetChildren().GetCount() == 0 && probe.GetGeometry() == nullptr && probe.IsEmpty() &&
                       !probe.IsComplete() && probe.GetTips().GetCount() == 0,
               "Clearing removes the subtree and what the build found");

        // Connector names read "<component>.<index>.<type>". In the last row the connector is
        // still found, so its type is M3, but the failed build may not set the assembly complete.
        const struct
        {
            const char* connector;
            bool ok;
            bool complete;
            const char* type;
            const char* what;
        } rows[] = {
            {"2.0.M3", true, true, "M3", "an open connector that joins automatically completes the assembly"},
            {"2.0.M2", true, false, "M2", "an open connector that does not join automatically leaves it incomplete"},
            {"2.0.", true, false, "", "a connector without type gets an empty type and never completes"},
            {"2.0.M3", false, false, "M3", "a failed build keeps Complete as it was (false after the clear)"},
        };
        // Each row uses three numbers, so four rows fill 20 to 31. A seventh row would reach 40,
        // the first number of TestBox.
        int check = 20;
        for (const auto& row : rows)
        {
            // Drops the two tips planned above. Tips alone complete an assembly, so the rows
            // expected to be incomplete would fail if they stayed.
            s_plan = Plan();
            s_plan.connector = row.connector;
            s_plan.ok = row.ok;
            vekAssembly fragment("Fragment", nullptr, true, false);
            fragment.BuildTree();
            // Not being empty is expected of each row, the failed build included, so emptiness
            // does not depend on the build's success.
            Assert(check++, fragment.IsComplete() == row.complete && !fragment.IsEmpty(), row.what);
            AssertText(check++, fragment.GetLowerConnector(0), row.type, row.what);
            Assert(check++, fragment.GetLowerConnectorCount() == 1 && fragment.GetLowerConnector(1).IsEmpty() &&
                                fragment.GetLowerConnector(-1).IsEmpty(),
                   "An index outside the open connectors gives an empty type");
        }
    }

    void TestBox()
    {
        Fixture fixture;
        s_plan.tips = 1;
        vekAssembly assembly("Turned", nullptr, true, false);
        assembly.SetPosition(vekCoordinate(100, 0, 0));
        assembly.BuildTree();
        // The minimum starts above and the maximum below any expected value. A call that extends
        // the box it is given then ends with the assembly's own extents alone.
        vekCoordinate min(1e9, 1e9, 1e9);
        vekCoordinate max(-1e9, -1e9, -1e9);
        assembly.GetBoundingBox(min, max);
        Assert(40, AssemblyNear(min.GetX(), 100) && AssemblyNear(max.GetX(), 110) && AssemblyNear(max.GetY(), 10),
               "A placement that only moves moves the box");

        // Both the cosine and the sine of 45 degrees, about 0.7071. The axes (c, c, 0) and (-c, c,
        // 0) are unit vectors at right angles, so the system turns without stretching.
        const double c = std::sqrt(0.5);
        vekCoordinateSystem turned;
        turned.SetFromAxes(vekCoordinate(0, 0, 0), vekVector(c, c, 0), vekVector(-c, c, 0), vekVector(0, 0, 1));
        // Replaces the whole placement, so the earlier move by 100 is gone and the expected box
        // lies around x = 0.
        assembly.SetCoordinateSystem(turned);
        // Without this reset the extents of 100 to 110 from the first check would stay in the box.
        min.Set(1e9, 1e9, 1e9);
        max.Set(-1e9, -1e9, -1e9);
        assembly.GetBoundingBox(min, max);
        vekString box;
        box.Format("(%.3f %.3f) to (%.3f %.3f)", min.GetX(), min.GetY(), max.GetX(), max.GetY());
        // The corner (10,0) goes to (7.071, 7.071), (0,10) to (-7.071, 7.071) and (10,10) to (0,
        // 14.142). Turning just the lowest and highest corner would give x from 0 to 0 and lose
        // the square's width, so all the corners must be taken.
        AssertText(41, box, "(-7.071 0.000) to (7.071 14.142)",
                   "Under a turn of 45 degrees the box must hold the whole turned square");
    }

    void TestMenuAndCopy()
    {
        Fixture fixture;
        // The plan stays in force, so the copy made further down finds this tip as well and can be
        // complete.
        s_plan.tips = 1;
        vekAssembly assembly("Menu", nullptr, true, true);
        assembly.BuildTree();
        vekMenuDef menu;
        assembly.BuildContextMenu(menu);
        Assert(50, menu.GetCommandId(0) == vekASSEMBLYCMD_EDIT && menu.IsEnabled(0), "\"Edit...\" is enabled by default");
        Assert(51, menu.GetCommandId(2) == vekASSEMBLYCMD_CLONE && !menu.IsEnabled(2), "\"Clone...\" is never enabled");
        Fixture::s_answers[vekASSEMBLYEVENT_BUSY] = 1;
        // The first menu was built while the busy question was answered 0 and may have asked about
        // editing. Clearing makes the count cover the second menu alone.
        Fixture::s_codes.clear();
        vekMenuDef busy;
        assembly.BuildContextMenu(busy);
        Assert(52, !busy.IsEnabled(0) && Fixture::s_codes.count(vekASSEMBLYEVENT_EDITING) == 0,
               "A busy builder disables \"Edit...\" without asking further");
        assembly.SetMenuAllowed(false);
        vekMenuDef none;
        assembly.BuildContextMenu(none);
        Assert(53, none.GetCount() == 0, "No menu when the menu is not allowed");

        // Moves the original off the origin, since otherwise the check could not tell an identity
        // placement from a copied one.
        assembly.SetPosition(vekCoordinate(5, 5, 5));
        const vekAssembly copy(assembly);
        // The two copied flags differ from each other: joint rules are ignored since construction,
        // and the menu was switched off just above. A copy that fell back on one fixed value for
        // both would be noticed.
        Assert(54, copy.GetFlags() == vekDBSTATE_VISIBLE && !copy.HasComponentFile() &&
                       copy.GetPosition() == vekCoordinate(0, 0, 0) && copy.GetIgnoreJointRules() && !copy.IsMenuAllowed(),
               "A copy has the base flags, no file, the identity placement and the copied flags");
        // Differing geometry pointers show that the copy has a branch of its own and does not
        // share the original's, which goes with the original.
        Assert(55, copy.IsComplete() && copy.GetGeometry() != nullptr && copy.GetGeometry() != assembly.GetGeometry(),
               "A copy is rebuilt at once");
    }

    void TestDelete()
    {
        Fixture fixture;
        const vekTmpUTestFile file(this, "vekAssemblyUTestDelete.cfg");
        // One section gives one component, as check 60 expects.
        file.WriteText("[Part0]\nType=Head\nPart=KV47D\n");
        Parent parent;
        // Handed to the parent by plain pointer and not deleted here. The pointer stays usable
        // after the deletion is confirmed because Parent merely notes the event.
        vekAssembly* assembly = new vekAssembly("KV47D", vekConfig(file), nullptr, true);
        parent.AddChild(assembly);
        Assert(60, assembly->HasComponentFile() && assembly->GetComponents().GetCount() == 1,
               "An assembly made from a file reads its components");

        // The question reaches the user through the same callback as the other events, so the
        // answer is planned here. The checks take 7 as a refusal and 6 as consent.
        Fixture::s_answers[vekASSEMBLYEVENT_QUESTION] = 7;
        Assert(61, !assembly->ConfirmDelete() && FileExists(file) && parent.m_lastCode == 0,
               "Without the user's yes nothing is deleted, the component file least of all");
        Fixture::s_answers[vekASSEMBLYEVENT_QUESTION] = 6;
        // The && runs ConfirmDelete() first, so the file and the parent's code are looked at after
        // the deletion.
        Assert(62, assembly->ConfirmDelete() && !FileExists(file) && parent.m_lastCode == vekASSEMBLYEVENT_GOING,
               "With the user's yes the file goes and the parent is told to delete the assembly");
    }

    // Puts the test's own folder in front, so "Parts.xml" is looked for as "Parts.xml" inside
    // "vekAssemblyUTest", below wherever the base class keeps its data.
    vekString GetDataFilePath(const char* name) override
    {
        vekString file("vekAssemblyUTest");
        file += GetPathSeparator();
        file += name;
        return vekUTest::GetDataFilePath(file);
    }

    // A piece of one or two components (the second hanging below the first).
    static std::unique_ptr<vekAssembly> Piece(vekAssemblyMGR& manager, int number, const char* part,
                                              const char* below = nullptr)
    {
        // Components are put in the list directly, without AddComponent and its joint rules. That
        // way a piece can hold a pair that does not fit, such as WRONG below EXT, for Combine() to
        // refuse.
        auto piece = std::make_unique<vekAssembly>("Piece", &manager, true, true);
        // The array starts empty despite the 32: the connection texts in TestAddPart show just the
        // entries that were added.
        vekIntArray connections(32);
        if (below != nullptr)
            connections.Add(number + 1);
        piece->GetComponents().Add(vekComponentPart(number, "Part", part, connections, 0.0));
        if (below != nullptr)
            piece->GetComponents().Add(vekComponentPart(number + 1, "Part", below, vekIntArray(32), 0.0));
        return piece;
    }

    void TestCombine()
    {
        Fixture fixture;
        // Made before the assemblies and so destroyed after them, which keeps the manager they
        // were given alive for as long as they are.
        Catalogue catalogue(*this);
        vekAssemblyMGR& manager = catalogue.manager;
        // This plan does not follow the components. The same connector is offered at each rebuild
        // until the plan is changed.
        s_plan.connector = "0.0.M3";
        vekAssembly probe("Probe", &manager, true, false);
        probe.BuildTree();
        // The order counts: WRONG must be tried while the assembly is still empty, as the rule for
        // the first part applies just then. The two -1 say that there is no component and no
        // connector above.
        Assert(80, !probe.AddComponent(vekComponentPart(0, "Part", "WRONG", vekIntArray(32), 0.0), -1, -1) &&
                       probe.AddComponent(vekComponentPart(0, "Part", "BODY", vekIntArray(32), 0.0), -1, -1),
               "The first part must join automatically");
        // UpperOf gives M3 for UNKNOWN, which would fit the connector, so the refusal has to come
        // from the catalogue.
        Assert(81, !probe.AddComponent(vekComponentPart(5, "Part", "UNKNOWN", vekIntArray(32), 0.0), 0, 0),
               "A part the catalogues do not know is refused");

        Assert(82, probe.Combine(*Piece(manager, 1, "STYLUS")) && probe.GetComponentCount() == 2 &&
                       *probe.GetComponents().GetAt(0).GetConnections().GetAt(0) == 1,
               "A fitting piece is added below the only open connector");
        // EXT would fit an M3 connector, but WRONG's M8 does not fit EXT's M2. The fault lies in
        // the second part, so a piece added part by part would leave EXT behind.
        Assert(83, !probe.Combine(*Piece(manager, 3, "EXT", "WRONG")) && probe.GetComponentCount() == 2,
               "A piece that does not fit whole is refused and the assembly stays as it was");
        AssertText(84, probe.GetComponents().GetAt(1).GetPart(), "STYLUS", "The components before the combine stay");

        s_plan.connector = nullptr;
        // Connectors are found during a build, so the changed plan has no effect on the probe
        // until it is rebuilt.
        probe.Rebuild();
        Assert(85, probe.GetConnectors().GetCount() == 0 && !probe.Combine(*Piece(manager, 7, "STYLUS")) &&
                       probe.GetComponentCount() == 2,
               "Without an open connector there is nowhere to combine: false, nothing added");
        probe.RemoveComponent(1);
        Assert(86, probe.GetComponentCount() == 1 && *probe.GetComponents().GetAt(0).GetConnections().GetAt(0) == -1,
               "Removing a component clears the connection to it");

        // BODY 0 -> EXT 1 -> STYLUS 2 and 3 on EXT's second and third connectors; BODY's
        // connector joins automatically, EXT's first does not.
        vekAssembly whole("Whole", &manager, true, false);
        // The list is filled directly and the tree is not built, so Split() has to work from the
        // components and their connections alone.
        whole.GetComponents().Add(Component(0, "BODY", {1}));
        // The position in the list is the connector index: index 0 is free, index 1 leads to
        // component 2 and index 2 to component 3.
        whole.GetComponents().Add(Component(1, "EXT", {-1, 2, 3}));
        whole.GetComponents().Add(Component(2, "STYLUS", {}));
        whole.GetComponents().Add(Component(3, "STYLUS", {}));
        vekAssemblyCO pieces;
        Assert(87, whole.Split(pieces) && pieces.GetCount() == 2 && whole.GetComponentCount() == 4,
               "The assembly splits into two pieces and stays as it was");
        vekString made;
        for (int i = 0; i < pieces.GetCount(); ++i)
        {
            made += pieces.GetAt(i)->GetName();
            made.Format("%s(%d) ", made.GetString(), pieces.GetAt(i)->GetComponentCount());
        }
        AssertText(88, made, "BODY(1) Component1(3) ", "A one-part piece is named after its part, a branched rest Component<k>");

        vekAssembly branched("Branched", &manager, true, false);
        // Components 1 and 2 are named but not present. The two connections at the root are enough
        // for the answer.
        branched.GetComponents().Add(Component(0, "BODY", {1, 2}));
        vekAssemblyCO none;
        Assert(89, !branched.Split(none) && none.GetCount() == 0, "A root with several connections gives no piece");
        vekAssembly cyclic("Cyclic", &manager, true, false);
        // Each component has a single connection and leads to the other, so a walk that just
        // follows them would go round without end.
        cyclic.GetComponents().Add(Component(0, "EXT", {1}));
        cyclic.GetComponents().Add(Component(1, "EXT", {0}));
        Assert(90, !cyclic.Split(none) && none.GetCount() == 0, "A cycle of single connections ends the walk");
    }

    // The connection list as "-1 -1 5".
    static vekString Connections(const vekComponentPart& component)
    {
        vekString text;
        // The text so far is also an argument of its own Format, so Format must finish the new
        // text before it gives up the old.
        for (int i = 0; i < component.GetConnections().GetCount(); ++i)
            text.Format("%s%s%d", text.GetString(), i > 0 ? " " : "", *component.GetConnections().GetAt(i));
        return text;
    }

    // Passes the connections in connector order, with -1 for a free one. {-1, 2, 3} leaves
    // connector 0 open.
    static vekComponentPart Component(int number, const char* part, std::initializer_list<int> connections)
    {
        vekIntArray numbers(32);
        for (int connected : connections)
            numbers.Add(connected);
        return vekComponentPart(number, "Part", part, numbers, 0.0);
    }

    // The catalogue of this row's parts and a manager on it.
    struct Catalogue
    {
        vekXMLCatalogCO catalogues;
        // Declared after the catalogues and so destroyed before them, since it is given their
        // address. For the same reason this struct must not be copied: the copy's manager would
        // still point into the first one.
        vekAssemblyMGR manager;
        explicit Catalogue(vekAssemblyUTest& test)
        {
            catalogues.Add(new vekXMLPartsCatalog(test.GetDataFilePath("Parts.xml"), "", true));
            manager.SetCatalogs(&catalogues);
        }
    };

    void TestAddPart()
    {
        Fixture fixture;
        Catalogue catalogue(*this);
        // The open connectors now follow the components, so each added part changes what the next
        // one can join.
        s_plan.perComponent = true;
        const struct
        {
            bool ignoreRules;
            bool body;
            const char* extra;
            const char* connector;
            const char* part;
            bool added;
            const char* warning;
            const char* what;
        } rows[] = {
            {false, false, nullptr, "", "WRONG", false, "First part must be an automatic joint",
             "The first part of an empty assembly must join automatically"},
            {true, false, nullptr, "", "WRONG", true, "", "With joint rules ignored any part may come first"},
            {false, false, nullptr, "", "NOPE", false, "Unable to find \"NOPE\" in the parts catalog",
             "A part the catalogue does not know is named in the warning"},
            {false, true, nullptr, "", "STYLUS", false, "No name/value given.",
             "With open connectors a connector must be named"},
            {false, true, nullptr, "9.0.M3", "STYLUS", false, "Connector not found",
             "A name no open connector has is refused"},
            {false, true, nullptr, "0.0.m3", "STYLUS", true, "", "A connector name in other letter case is found"},
            {false, true, nullptr, "0.0.M3", "WRONG", false, "Connectors do not match",
             "A part must fit the connector's type"},
            {false, true, "2.0.", "2.0.", "STYLUS", false, "Name incorrect", "A connector without type is refused"},
            {false, true, "x.0.M3", "X.0.M3", "STYLUS", false, "Name incorrect",
             "A connector name without component number is refused"},
        };
        // Two numbers a row, so nine rows use 100 to 117. An eleventh row would reach 120, which
        // is used below.
        int check = 100;
        for (const auto& row : rows)
        {
            // Set before the tree is built, since that is when the extra connector is found.
            s_plan.extra = row.extra;
            vekAssembly assembly("Adding", &catalogue.manager, true, row.ignoreRules);
            assembly.BuildTree();
            // Becomes component 0, whose free M3 is then open as "0.0.M3". The rows that try a
            // second part build on it.
            if (row.body)
                assembly.AddPart("", "Part", "BODY");
            // Counted after the body went in, so the check measures the tried part alone.
            const int before = assembly.GetComponentCount();
            // Forgets what adding the body may have warned about. An expected empty text then
            // means that the tried part gave no warning.
            Fixture::s_warning = vekString();
            const bool added = assembly.AddPart(row.connector, "Part", row.part);
            Assert(check++, added == row.added && assembly.GetComponentCount() == before + (row.added ? 1 : 0),
                   row.what);
            AssertText(check++, Fixture::s_warning, row.warning, row.what);
        }
        // The last row leaves "x.0.M3" behind, which would appear as an open connector in the
        // assemblies below.
        s_plan.extra = nullptr;

        vekAssembly probe("Probe", &catalogue.manager, true, false);
        probe.BuildTree();
        Assert(120, probe.AddPart("", "Part", "BODY") && probe.AddPart("0.0.M3", "Stylus", "STYLUS"),
               "A body and a stylus at its open connector are added");
        AssertText(121, Connections(probe.GetComponents().GetAt(0)) + "|" + probe.GetComponents().GetAt(1).GetType(),
                   "1|Stylus", "The stylus gets the next number and is linked at the connector");
        // BODY's connector is taken and STYLUS has none, so the assembly has components but
        // nowhere to add to. That case differs from the empty assembly, where a first part may
        // come in without a connector.
        Fixture::s_codes.clear();
        Assert(122, !probe.AddPart("0.0.M3", "Part", "STYLUS") && Fixture::s_codes.count(vekASSEMBLYEVENT_WARNING) == 0 &&
                        probe.GetComponentCount() == 2,
               "Components without an open connector take no part, without a warning");

        vekAssembly gaps("Gaps", &catalogue.manager, true, false);
        gaps.GetComponents().Add(Component(0, "BODY", {1, 2}));
        gaps.GetComponents().Add(Component(1, "STYLUS", {}));
        gaps.GetComponents().Add(Component(2, "STYLUS", {}));
        // Leaves the numbers 0 and 2 with BODY's first connection free. Number 1 is then the
        // smallest free one, and "0.0.M3" is open again.
        gaps.RemoveComponent(1);
        // The last component number is that of the last entry in the list, not the highest:
        // component 2 is still there when 1 is reported.
        Assert(123, gaps.AddPart("0.0.M3", "Part", "STYLUS") && gaps.GetLastComponentNumber() == 1,
               "A new part takes the smallest free number");
        AssertText(124, Connections(gaps.GetComponents().GetAt(0)), "1 2", "The freed connection holds the new part");

        vekAssembly padded("Padded", &catalogue.manager, true, false);
        padded.GetComponents().Add(Component(0, "BODY", {-1}));
        // The connection list has one entry and the new link belongs at index 3, so indexes 1 and
        // 2 have to be filled in between.
        Assert(125, padded.AddComponent(Component(5, "STYLUS", {}), 0, 3), "A component below a later connection is added");
        AssertText(126, Connections(padded.GetComponents().GetAt(0)), "-1 -1 -1 5",
                   "The connections before the new one are padded as free, not as links to component 0");
        // Connector 5 lies beyond the four connections made so far: index 4 is padded with -1 and
        // index 5 gets the new part. Its number is 1, because 0 and 5 are in use.
        s_plan.extra = "0.5.M3";
        padded.Rebuild();
        Assert(127, padded.AddPart("0.5.M3", "Part", "STYLUS"), "A part at a later connector is added");
        AssertText(128, Connections(padded.GetComponents().GetAt(0)), "-1 -1 -1 5 -1 1",
                   "Adding a part pads the connections as free as well");
    }

    void TestDrop()
    {
        Fixture fixture;
        Catalogue catalogue(*this);
        s_plan.perComponent = true;
        const vekTmpUTestFile file(this, "vekAssemblyUTestDrop.cfg");
        file.WriteText("[Part0]\nType=Head\nPart=BODY\n");
        vekAssembly assembly("Dropped", vekConfig(file), &catalogue.manager, true);
        assembly.BuildTree();

        vekTree types(vekString("Stylus"), vekDBTYPE_UNKNOWN, 0);
        // Has the same label as the other nodes, so the refusal can only rest on the node's type,
        // not on its text.
        vekTree* plain = types.AddChild(std::make_unique<vekTree>(vekString("STYLUS"), vekDBTYPE_UNKNOWN, 0));
        vekTree* stylus = types.AddChild(std::make_unique<vekTree>(vekString("STYLUS"), vekDBTYPE_PROBESTYLUS, 0));
        // Hangs below "Stylus" because the drop takes the part type from the parent's label. A
        // probe part without a parent would lack it.
        vekTree* part = types.AddChild(std::make_unique<vekTree>(vekString("STYLUS.cfg"), vekDBTYPE_PROBEPART, 0));
        vekTree* out = nullptr;
        Assert(130, assembly.AcceptDrop(plain, &out) == 3 && assembly.AcceptDrop(stylus, &out) == 3 &&
                        assembly.GetComponentCount() == 1 && out == nullptr,
               "A node that is no probe part is refused and changes nothing");
        Assert(131, assembly.AcceptDrop(part, &out) == 0 && out == nullptr && assembly.GetComponentCount() == 2,
               "A dropped probe part is added at the first open connector; no node is handed out");
        AssertText(132, assembly.GetComponents().GetAt(1).GetType() + "|" + assembly.GetComponents().GetAt(1).GetPart(),
                   "Stylus|STYLUS", "The part type is the parent's label, the part the label without \".cfg\"");
        // Read afresh from the file, so the check sees what was written and not what the assembly
        // holds in memory.
        vekComponentPartCO saved;
        saved.LoadFromConfig(vekConfig(file));
        Assert(133, saved.GetCount() == 2, "The dropped part is written to the component file");
        // The answer 0 is the same as for an added part, so only the component count tells the two
        // cases apart.
        Assert(134, assembly.AcceptDrop(part, &out) == 0 && assembly.GetComponentCount() == 2,
               "A part with nowhere to go is answered 0 and not added");
    }

    void TestAzimuthNode()
    {
        Fixture fixture;
        Catalogue catalogue(*this);
        const vekTmpUTestFile file(this, "vekAssemblyUTestAzimuth.cfg");
        file.WriteText("[Part0]\nType=Head\nPart=BODY\n");
        vekAssembly assembly("Turned", vekConfig(file), &catalogue.manager, true);
        assembly.BuildTree();
        // The rows run on one assembly and build on each other: the second must bring 45 back to
        // 0, and the last expects the 30 set by the third.
        const struct
        {
            const char* value;
            int component;
            double expected;
            const char* what;
        } rows[] = {
            {"45", 0, 45.0, "The node's value becomes its component's azimuth"},
            {"turned", 0, 0.0, "A value that is no number sets 0"},
            {"30", 0, 30.0, "The node's value becomes its component's azimuth"},
            {"90", 7, 30.0, "A node of a component the assembly lacks changes nothing"},
        };
        int check = 140;
        for (const auto& row : rows)
        {
            vekAssemblyAzimuth azimuth(row.component, 0.0);
            // The value is set as text, so turning it into a number is part of what is tested.
            azimuth.GetTreeData()->SetValue(row.value);
            assembly.SetAzimuthFromNode(azimuth);
            Assert(check++, AssemblyNear(assembly.GetAzimuth(0), row.expected), row.what);
        }
        vekComponentPartCO saved;
        saved.LoadFromConfig(vekConfig(file));
        Assert(check++, saved.GetCount() == 1 && AssemblyNear(saved.GetAt(0).GetAzimuth(), 30.0),
               "The azimuth is written to the component file");
        // Carries the label "Azimuth" but is a plain tree node, so a check that went by the label
        // would wrongly take its 60.
        vekTree other(vekString("Azimuth"), vekDBTYPE_UNKNOWN, 0);
        other.GetTreeData()->SetValue("60");
        assembly.SetAzimuthFromNode(other);
        Assert(check++, AssemblyNear(assembly.GetAzimuth(0), 30.0), "A node that is no azimuth node changes nothing");
    }

    void TestSelection()
    {
        Fixture fixture;
        s_plan.connector = "0.0.M3";
        s_plan.extra = "0.1.M3";
        vekAssembly assembly("Select", nullptr, true, false);
        assembly.GetComponents().Add(Component(0, "BODY", {-1, -1}));
        // Number 3 at list position 1 keeps the two apart, so a current component given as a
        // position would be noticed.
        assembly.GetComponents().Add(Component(3, "STYLUS", {}));
        assembly.BuildTree();
        assembly.SelectConnector(1, true);
        const vekTree* second = assembly.FindByPath("Connectors/0.1.M3");
        Assert(150, assembly.GetSelectedConnectorIndex() == 1 && second != nullptr && second->IsSelected(),
               "Selecting a connector remembers it and selects its node");
        AssertText(151, assembly.GetSelectedConnectorName(), "0.1.M3", "The selected connector's name");
        // There are two connectors, so 5 is beyond the end and -1 before the start. The remembered
        // index must stay 1 after both.
        assembly.SelectConnector(5, true);
        assembly.SelectConnector(-1, true);
        Assert(152, assembly.GetSelectedConnectorIndex() == 1, "An index outside the connectors changes nothing");
        // Moves the remembered index to 0 but leaves the node of "0.1.M3" selected from before.
        // The next check needs this difference.
        assembly.SelectConnector(0, false);
        const vekTree* first = assembly.FindByPath("Connectors/0.0.M3");
        Assert(153, assembly.GetSelectedConnectorIndex() == 0 && first != nullptr && !first->IsSelected(),
               "Without select only the remembered connector changes");
        // Remembered index and selected node disagree at this point, and the node wins: the answer
        // goes back from "0.0.M3" to "0.1.M3".
        AssertText(154, assembly.UpdateSelectedConnector(), "0.1.M3",
                   "The selected connector follows the first selected node");

        Assert(155, !assembly.HasCurrentComponent() && assembly.GetCurrentComponent(false) == -1 &&
                        assembly.GetCurrentComponent(true) == 3,
               "Without a current component the last one stands in when asked");
        assembly.SetCurrentComponent(0);
        Assert(156, assembly.HasCurrentComponent() && assembly.GetCurrentComponent(true) == 0, "The current component");
        assembly.SelectLastComponent();
        Assert(157, assembly.GetCurrentComponent(false) == 3, "Selecting the last component makes it current");
        assembly.RemoveAllComponents();
        // With the list empty this must not keep the component 3 that was current before.
        assembly.SelectLastComponent();
        Assert(158, assembly.GetCurrentComponent(true) == -1, "Without components there is no current one");
    }

    void TestRender()
    {
        Fixture fixture;
        // A database already registered under this number is taken out for the test and registered
        // again at the end, so the test's own one can take its place.
        vekRenderDB* previous = GetRenderDB(1);
        if (previous != nullptr)
            UnregisterRenderDB(previous);
        vekAssembly assembly("Shown", nullptr, true, false);
        assembly.OnCommand(vekASSEMBLYCMD_RENDER);
        vekRenderDB shown(1);
        // Registers the database as part of the condition, after the first half has seen it empty.
        // Without this call the render commands below would find no database.
        Assert(160, !shown.Contains(&assembly) && RegisterRenderDB(&shown), "Without render database 1 nothing is shown");
        assembly.OnCommand(vekASSEMBLYCMD_RENDER);
        Assert(161, shown.Contains(&assembly), "The render command shows the assembly");
        assembly.OnCommand(vekASSEMBLYCMD_RENDER);
        Assert(162, !shown.Contains(&assembly), "The render command again takes it out");
        {
            // Destroyed at the end of this block while the database is still registered, so it has
            // to take itself out. Otherwise the database would keep a pointer to a deleted
            // assembly.
            vekAssembly gone("Gone", nullptr, true, false);
            gone.OnCommand(vekASSEMBLYCMD_RENDER);
        }
        Assert(163, shown.GetCount() == 0, "An assembly that goes leaves the render database");
        // Needed before the function ends, because the registered object is a local variable.
        UnregisterRenderDB(&shown);
        if (previous != nullptr)
            RegisterRenderDB(previous);
    }

    void TestShapes()
    {
        Fixture fixture;
        const vekCoordinateSystem system;
        vekAssembly bare("Bare", nullptr, true, false);
        // The two collections are used for all checks of this test, so counts add up: 0 for the
        // bare assembly, 5 after the probe and 10 features after the second call.
        vekFeatureCO features;
        vekDBBoxCO boxes;
        bare.GetFeatures(features, system);
        bare.GetBoxes(boxes, system);
        Assert(170, features.GetCount() == 0 && boxes.GetCount() == 0, "An assembly never built has no shapes");

        s_plan.shapes = true;
        vekAssembly probe("Shapes", nullptr, true, false);
        probe.BuildTree();
        probe.GetFeatures(features, system);
        probe.GetBoxes(boxes, system);
        Assert(171, features.GetCount() == 5 && boxes.GetCount() == 5,
               "Three cylinders and two spheres give five boxes; the plane none");
        AssertText(172, boxes.GetAt(0) != nullptr ? boxes.GetAt(0)->GetLabel() : vekString(), "Shank BBox",
                   "A box node is labelled after its shape");
        Assert(173, boxes.GetAt(4) != nullptr && boxes.GetAt(4)->GetParent() == nullptr, "A box node has no parent");
        probe.GetFeatures(features, system);
        Assert(174, features.GetCount() == 10, "The collection is not emptied first");
    }

    void TestFromXML()
    {
        Fixture fixture;
        s_plan.tips = 2;
        s_plan.connector = "0.0.M3";
        vekUTestDataNode root("Document");
        vekUTestDataNode* element = root.AddChild("vekAssembly");
        element->AddChild("Name")->SetText("Stored");
        element->AddChild("Geometry")->AddChild("ProbePart")->AddChild("Label")->SetText("HEAD");
        vekUTestDataLoader loader(root);
        // Moves the loader from the document onto the assembly's element, where BuildTreeFromXML
        // expects it. The children are counted from 1.
        loader.EnterChildAt(1);
        vekAssembly stored("Stored", nullptr, true, false);
        stored.BuildTreeFromXML(loader);
        Assert(180, stored.GetGeometry() != nullptr && stored.GetGeometry()->FindByPath("HEAD") != nullptr &&
                        stored.IsComplete() && stored.GetTips().GetCount() == 2,
               "The stored definition is built below Geometry");
        Assert(181, stored.FindByPath("Tips/Tip 2") != nullptr && stored.FindByPath("Connectors/0.0.M3") != nullptr,
               "Tips and connectors are shown as after a build from components");
        vekString name;
        // The build has to go down into Geometry and the part and come back up as many levels.
        // "Name" lies directly below the assembly, so it can be read here only if that was done.
        Assert(182, loader.ReadString("Name", name) && name == "Stored", "The loader stands on the assembly's element again");

        vekUTestDataNode bare("Document");
        bare.AddChild("vekAssembly")->AddChild("Name")->SetText("Bare");
        vekUTestDataLoader bareLoader(bare);
        bareLoader.EnterChildAt(1);
        // The plan still holds two tips and a connector. Finding no tips and no completeness
        // therefore shows that no builder ran.
        vekAssembly nothing("Bare", nullptr, true, false);
        nothing.BuildTreeFromXML(bareLoader);
        Assert(183, nothing.GetGeometry() != nullptr && nothing.GetGeometry()->GetChildren().GetCount() == 0 &&
                        !nothing.IsComplete() && nothing.GetTips().GetCount() == 0,
               "Without a stored Geometry nothing is built");
    }

    void TestCollection()
    {
        Fixture fixture;
        s_plan.tips = 1;
        vekAssemblyCO pieces;
        pieces.Add(new vekAssembly("First", nullptr, true, false));
        pieces.Add(new vekAssembly("Second", nullptr, true, false));
        // Set on the second assembly only, so the "true" found in the second saved element belongs
        // to that assembly.
        pieces.GetAt(1)->SetRotatesWithA(true);
        const vekAssemblyCO copy(pieces);
        // The pointers must differ because each collection deletes its own assemblies; shared ones
        // would be deleted twice.
        Assert(70, copy.GetCount() == 2 && copy.GetAt(1) != pieces.GetAt(1) && copy.GetAt(1)->GetName() == "Second",
               "A copied collection holds its own copies of the assemblies");
        Assert(71, pieces.GetAt(2) == nullptr && !pieces.HasItem(-1) && !pieces.Add(nullptr),
               "An index outside answers no assembly; null is not taken");

        vekUTestDataSaver saver("Session");
        vekSessionSaver session(&saver);
        pieces.Save(session);
        const vekUTestDataNode* saved = saver.GetRoot().FindChild("AssemblyCO");
        vekString second;
        // The element is found by counting from 1, while the written number starts at 0, so the
        // second one carries "1". No open section may be left, or later elements would end up
        // inside this one.
        Assert(72, saved != nullptr && saved->CountSections("Assembly") == 2 && saver.GetOpenSectionCount() == 0 &&
                       saved->FindChild("Assembly", 2)->GetAttribute("num", second) && second == "1",
               "Each assembly is written in an element of its own beside the others, numbered from 0");
        AssertText(73, saved != nullptr ? saved->FindChild("Assembly", 2)->FindChild("RotatesWithA")->GetText() : vekString(),
                   "true", "The rotation flags are written");

        vekUTestDataLoader reader(saver.GetRoot());
        vekSessionLoader loader(&reader);
        vekAssemblyCO loaded;
        // Put in beforehand so that loading has something to remove. With an empty collection the
        // check would show nothing.
        loaded.Add(new vekAssembly("Stale", nullptr, true, false));
        loaded.Load(loader);
        Assert(74, loaded.GetCount() == 0, "Loading a collection leaves no assembly that was there before");

        pieces.RemoveAt(0);
        Assert(75, pieces.GetCount() == 1 && pieces.GetAt(0)->GetName() == "Second", "The later assemblies move down");
        pieces.RemoveAt(0);
        Assert(76, pieces.GetCount() == 0 && pieces.GetMaxSize() == 0, "Removing the only assembly frees the storage");
    }
};

VEK_REGISTER_UTEST(vekAssemblyUTest);
