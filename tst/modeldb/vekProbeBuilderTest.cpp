// The probe builder: a head carrying an extension carrying a stylus (parts, tips, free
// connector systems, the root's connectors, merged parameters), the azimuth turning a part
// and its free connectors, the refusals that keep a damaged component list from recursing
// (a loop, a missing number), a part whose connectors are all blank, a stylus missing from
// the catalogues, and probes read back from their saved tree (round trip, an element of
// another name, two children on one connector, a part that cannot be built), and an assembly
// put together part by part through the installed services, its shapes' boxes, and the same
// assembly built again from its stored geometry.

#include "vekAssembly.h"
#include "vekAssemblyAzimuth.h"
#include "vekAssemblyBuilder.h"
#include "vekAssemblyConnector.h"
#include "vekAssemblyMGR.h"
#include "vekBox.h"
#include "vekDBBox.h"
#include "vekDBBoxCO.h"
#include "vekFeatureCO.h"
#include "vekComponentPart.h"
#include "vekComponentPartCO.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekCoordinateSystemCO.h"
#include "vekDBTypeTable.h"
#include "vekIntArray.h"
#include "vekProbeBuilder.h"
#include "vekProbePart.h"
#include "vekSensorTipCO.h"
#include "vekStylusPart.h"
#include "vekTree.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLPartsCatalog.h"

#include <cmath>
#include <initializer_list>
#include <memory>

namespace
{
// One row of a component list as the tests write it. The initializer_list does not own its
// numbers, so a row is meant to be used up within the call that receives it; MakeComponents copies
// the numbers into an array.
struct Component
{
    // Connections refer to this number, not to the row's place in the list.
    int number;
    const char* type;
    const char* part;
    // One entry per lower connector, in connector order: the number of the component it carries,
    // or -1 for a free one. {1, -1} puts component 1 on connector 0 and leaves connector 1 open.
    std::initializer_list<int> connections;
    // Turn about the part's own Z axis in degrees; TestAzimuth shows 90 as a quarter turn.
    double azimuth;
};

// Turns the rows into the list a builder takes. Nothing is checked here, so loops, missing numbers
// and empty types reach the builder as written, which TestRefusals depends on.
vekComponentPartCO MakeComponents(std::initializer_list<Component> components)
{
    vekComponentPartCO list;
    for (const Component& c : components)
    {
        vekIntArray connections(4);
        for (int connection : c.connections)
            connections.Add(connection);
        list.Add(vekComponentPart(c.number, vekString(c.type), vekString(c.part), connections, c.azimuth));
    }
    return list;
}

// The probe-part child of the node with that label, or null.
vekProbePart* PartUnder(const vekTree* node, const char* label)
{
    // A null node gives null, and so does a child that is missing or no probe part. Calls can
    // therefore be nested, as in PartUnder(PartUnder(root, a), b), with one null check at the end.
    return node != nullptr ? dynamic_cast<vekProbePart*>(node->FindByPath(label)) : nullptr;
}

// Counts the probe parts below the node, without the node itself, which must not be null. It
// descends only through probe parts, so a part below some other kind of node is not counted. A
// head with an extension with a stylus gives 1 + (1 + (1 + 0)) = 3.
int CountParts(const vekTree* node)
{
    int count = 0;
    for (int i = 0; i < node->GetChildren().GetCount(); ++i)
    {
        const vekTree* child = node->GetChildren().GetAt(i);
        if (dynamic_cast<const vekProbePart*>(child) != nullptr)
            count += 1 + CountParts(child);
    }
    return count;
}

// The tolerance is absolute, which suits the box sizes compared in TestAssembly but would be
// meaningless for very large values.
bool ProbeBuilderNear(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// Used only in failure messages. %g prints six significant digits, so two points that differ
// slightly can show the same text.
vekString Show(const vekCoordinate& c)
{
    vekString text;
    text.Format("(%g, %g, %g)", c.GetX(), c.GetY(), c.GetZ());
    return text;
}
} // namespace

// Tests the builder directly first, then through the service table and finally through
// vekAssembly, which puts the same head, extension and stylus together. The tests share nothing
// but the catalogues; each makes its own parent node and collections, and its check numbers start
// at a new ten.
class vekProbeBuilderTest : public vekUTest
{
public:
    bool Run() override
    {
        // Has to come before the tests, because each build looks up its parts in these catalogues.
        // It is the only catalogue added, so its parts answer catalogue index 0.
        m_catalogues.Add(new vekXMLPartsCatalog(GetDataFilePath("catalogs/ProbePartsRef.xml"),
                                                GetDataFilePath("catalogs/ProbePartsCatalog.xsd"), true));
        TestChain();
        TestAzimuth();
        TestRefusals();
        TestBlankConnectors();
        TestMissingStylus();
        TestFromXML();
        TestConnectorNode();
        TestServices();
        TestAssembly();
        return HasPassed();
    }

private:
    // Builders and the assembly manager get this collection by address. As a member it outlives
    // all of them, since they are local to the test methods.
    vekXMLCatalogCO m_catalogues;

    // A build of the components under a fresh parent.
    struct Build
    {
        // Carries the nodes of the build, so the part pointers a test takes from it are valid only
        // as long as the Build object lives.
        vekTree parent{vekString("Geometry"), vekDBTYPE_UNKNOWN, 0};
        vekSensorTipCO tips;
        vekCoordinateSystemCO systems;
        bool result = false;
        vekString upper;
        vekString docking;
        int parameters = 0;

        // The builder exists only during this constructor, so its answers are copied into the
        // members after Build has run. Tips and systems need no copy, because the builder fills
        // the members through the addresses it is given.
        Build(const vekComponentPartCO& components, vekXMLCatalogCO& catalogues)
        {
            vekProbeBuilder builder(components, &tips, &systems, &catalogues);
            result = builder.Build(&parent, 0, vekCoordinateSystem(vekString("Local")), 0);
            upper = builder.GetUpperConnector();
            docking = builder.GetDockingPortType();
            parameters = builder.GetParameters().GetCount();
        }
    };

    void TestChain()
    {
        // The head's connector 0 carries component 1 and its connector 1 is free; the extension's
        // connector 0 carries component 2. The stylus has no connections and ends the chain.
        Build b(MakeComponents({{0, "Head", "TestHead", {1, -1}, 0},
                                {1, "Extension", "Extension50", {2}, 0},
                                {2, "Stylus", "RubyBall", {}, 0}}),
                m_catalogues);
        Assert(1, b.result, "A head, an extension and a stylus should all build");
        vekProbePart* head = PartUnder(&b.parent, "TestHead");
        vekProbePart* extension = PartUnder(head, "Extension50");
        auto* stylus = dynamic_cast<vekStylusPart*>(PartUnder(extension, "RubyBall"));
        Assert(2, head != nullptr && extension != nullptr && stylus != nullptr && CountParts(&b.parent) == 3,
               "Each part hangs under the part that carries it");
        // The checks below use extension and stylus without testing them. A stylus that was found
        // implies that the head and the extension were found too, because the searches are nested.
        if (stylus == nullptr)
            return;
        // The connector number is the place on the carrying part, here the head's connector 0,
        // while the part number is the component's own number, 1.
        Assert(3, extension->GetConnectorNo() == 0 && extension->GetPartNo() == 1 && stylus->GetTipIndex() == 0,
               "Connector and part numbers, and the stylus's tip index");
        Assert(4, b.systems.GetCount() == 1 && b.systems.GetAt(0)->GetName() == "0.1.M8Side",
               "One free connector system, named from part 0, connector 1 and its type");
        Assert(5, b.tips.GetCount() == 3, "One tip for the stylus and two extra tips");
        // The tip's own offset is 20, as TestStylus in vekProbePartTest gets it for a stylus at
        // the origin. The remaining 100 come from the parts above it, which shows that the systems
        // are chained from part to part.
        Assert(6, b.tips.GetAt(0).GetPosition() == vekCoordinate(0, 0, -120),
               "The stylus tip lies 50 + 50 + 20 below the head, was " + Show(b.tips.GetAt(0).GetPosition()));
        AssertText(7, b.upper, "Mount", "The root part's upper connector");
        AssertText(8, b.docking, "Rack", "The root part's docking port type");
        // The head alone has one parameter, so a count of 2 shows that the extension's parameters
        // were added to the root's and did not replace them.
        Assert(9, b.parameters == 2, "The parameters of head and extension are merged");
        auto* azimuth = dynamic_cast<vekAssemblyAzimuth*>(extension->FindByPath("Azimuth"));
        Assert(10, azimuth != nullptr && azimuth->GetComponentNumber() == 1 &&
                       (azimuth->GetFlags() & vekDBSTATE_NOSAVE) != 0,
               "Each part has an azimuth node of its component that is not saved");
    }

    // Unturned, connector 1 of this head has its origin at (10, 0, -20). A quarter turn about Z
    // takes (x, y) to (-y, x), so (10, 0) becomes (0, 10) while z stays at -20.
    void TestAzimuth()
    {
        Build b(MakeComponents({{0, "Head", "TestHead", {-1, -1}, 90}}), m_catalogues);
        Assert(20, b.result && b.systems.GetCount() == 2, "A head with both connectors free gives two systems");
        // The next check reads the system at index 1, which exists only if both connectors gave
        // one.
        if (b.systems.GetCount() != 2)
            return;
        Assert(21, b.systems.GetAt(1)->GetOrigin() == vekCoordinate(0, 10, -20),
               "Azimuth 90 turns the free connector about the part's Z axis, origin " +
                   Show(b.systems.GetAt(1)->GetOrigin()));
    }

    // Each case is a component list that cannot be built completely. The build must end, answer
    // false and leave a note where the fault lies, while the parts built before that point stay in
    // the tree.
    void TestRefusals()
    {
        // Component 1 names component 0, which carries it. Following that connection would lead
        // round the two parts without end, so the builder has to notice that 0 is already in use.
        Build loop(MakeComponents({{0, "Head", "TestHead", {1, -1}, 0}, {1, "Extension", "Extension50", {0}, 0}}),
                   m_catalogues);
        vekProbePart* second = PartUnder(PartUnder(&loop.parent, "TestHead"), "Extension50");
        Assert(30, !loop.result, "A loop in the connections fails the build");
        Assert(31,
               second != nullptr &&
                   second->FindByPath("Recursive part definition, part 0 previously specified") != nullptr,
               "The loop is noted under the part that points back");

        // Number 4 appears only as a connection and in no row of the list.
        Build missing(MakeComponents({{0, "Extension", "Extension50", {4}, 0}}), m_catalogues);
        vekProbePart* extension = PartUnder(&missing.parent, "Extension50");
        Assert(32, !missing.result, "A connection to a missing number fails the build");
        // The label is compared as a whole, including the two blanks after the number.
        Assert(33, extension != nullptr && extension->FindByPath("Part 4  not found") != nullptr,
               "The missing number is noted under the part that refers to it");

        vekTree parent(vekString("Geometry"), vekDBTYPE_UNKNOWN, 0);
        vekProbeBuilder withoutCollections(MakeComponents({{0, "Stylus", "RubyBall", {}, 0}}), nullptr, nullptr,
                                           &m_catalogues);
        // Both collections are optional: with null for each, the stylus is still built and only
        // its tips go nowhere.
        Assert(35, withoutCollections.Build(&parent, 0, vekCoordinateSystem(), 0) && CountParts(&parent) == 1,
               "A builder without tip and connector collections still builds");

        // An empty type is refused before any node is made, unlike the cases above, which keep the
        // parts already built.
        Build blank(MakeComponents({{0, "", "TestHead", {}, 0}}), m_catalogues);
        Assert(34, !blank.result && blank.parent.GetChildren().GetCount() == 0,
               "A component without type fails without a node");
    }

    // Blank connectors are no fault: they are passed over without a system, and the result stays
    // true because nothing that was asked for is missing.
    void TestBlankConnectors()
    {
        Build b(MakeComponents({{0, "Holder", "BlankConnectors", {}, 0}}), m_catalogues);
        Assert(40, CountParts(&b.parent) == 1 && b.systems.GetCount() == 0,
               "A part whose connectors have no type gives no connector system");
        Assert(41, b.result, "Every part was built, so the build succeeds");
    }

    // A stylus that is not in the catalogues leaves no node of its own. What remains is a note
    // under its carrier, with the missing name as the note's value.
    void TestMissingStylus()
    {
        Build b(MakeComponents({{0, "Extension", "Extension50", {1}, 0}, {1, "Stylus", "NoSuchStylus", {}, 0}}),
                m_catalogues);
        vekProbePart* extension = PartUnder(&b.parent, "Extension50");
        Assert(50, !b.result, "A stylus missing from the catalogues fails the build");
        Assert(51, extension != nullptr && PartUnder(extension, "NoSuchStylus") == nullptr,
               "The stylus that could not be built is removed");
        Assert(52,
               extension != nullptr &&
                   SameText(extension->GetChildString("Part not found in catalog"), "NoSuchStylus"),
               "The missing stylus is named under the part that should carry it");
    }

    // Saves a built probe and reads it back, then feeds two hand-made trees to the same builder.
    // The counts of tips and systems are checked before that reuse, since all three loads share
    // the builder and its collections.
    void TestFromXML()
    {
        Build original(MakeComponents({{0, "Head", "TestHead", {1, -1}, 30},
                                       {1, "Extension", "Extension50", {2}, 0},
                                       {2, "Stylus", "RubyBall", {}, 0}}),
                       m_catalogues);
        vekUTestDataSaver saver("Saved");
        // Writes the head, and with it the parts below it, as the one element under the saver's
        // root.
        PartUnder(&original.parent, "TestHead")->WriteXML(saver);

        vekTree parent(vekString("Geometry"), vekDBTYPE_UNKNOWN, 0);
        vekSensorTipCO tips;
        vekCoordinateSystemCO systems;
        // This builder gets no component list; the parts, their order and their connectors come
        // from the saved elements.
        vekProbeBuilder builder(&tips, &systems, &m_catalogues);
        vekUTestDataLoader loader(saver.GetRoot());
        // Children are counted from 1 here, and BuildFromXML expects the loader to stand on the
        // part's own element, not on its parent.
        loader.EnterChildAt(1);
        const bool loaded = builder.BuildFromXML(&parent, vekCoordinateSystem(vekString("Local")), true, loader);
        Assert(60, loaded && CountParts(&parent) == 3, "The saved probe is read back with its three parts");
        Assert(61, tips.GetCount() == 3 && systems.GetCount() == 1 && SameText(builder.GetUpperConnector(), "Mount"),
               "Tips, the free connector and the root's connector as built from the components");
        // Reading index 0 needs a tip in both collections; a wrong count has already been reported
        // by the check above or by TestChain.
        if (tips.GetCount() == 3 && original.tips.GetCount() == 3)
            Assert(62, tips.GetAt(0).GetPosition() == original.tips.GetAt(0).GetPosition(),
                   "The stylus tip stands where it stood when built, was " + Show(tips.GetAt(0).GetPosition()));

        // The element differs from a valid one by its name alone being Probe instead of ProbePart,
        // and that must suffice to refuse it before a node is made.
        vekUTestDataNode other("Saved");
        other.AddChild("Probe");
        vekUTestDataLoader otherLoader(other);
        otherLoader.EnterChildAt(1);
        vekTree empty(vekString("Geometry"), vekDBTYPE_UNKNOWN, 0);
        Assert(63, !builder.BuildFromXML(&empty, vekCoordinateSystem(), true, otherLoader) &&
                       empty.GetChildren().GetCount() == 0,
               "An element named Probe is refused and makes nothing");

        // The smallest tree that can be read: a definition name, the label under TreeData, and
        // nested parts under Children. Both children claim connector 0, and the second names a
        // part the catalogue does not hold.
        vekUTestDataNode twins("Saved");
        vekUTestDataNode* head = twins.AddChild("ProbePart");
        head->AddChild("DefineName")->SetText("Head");
        head->AddChild("TreeData")->AddChild("Label")->SetText("TestHead");
        vekUTestDataNode* children = head->AddChild("Children");
        for (int i = 0; i < 2; ++i)
        {
            vekUTestDataNode* child = children->AddChild("ProbePart");
            child->AddChild("DefineName")->SetText("Extension");
            child->AddChild("ConnectorNo")->SetText("0");
            child->AddChild("TreeData")->AddChild("Label")->SetText(i == 0 ? "Extension50" : "NoSuchPart");
        }
        vekUTestDataLoader twinLoader(twins);
        twinLoader.EnterChildAt(1);
        vekTree twinParent(vekString("Geometry"), vekDBTYPE_UNKNOWN, 0);
        // The result is kept and checked last, because the tree has to hold both children even
        // though the load as a whole fails.
        const bool twinLoaded = builder.BuildFromXML(&twinParent, vekCoordinateSystem(), true, twinLoader);
        vekProbePart* twinHead = PartUnder(&twinParent, "TestHead");
        // The part that could not be built keeps its node here, whereas a stylus missing from a
        // component list is removed, as TestMissingStylus shows.
        Assert(64, twinHead != nullptr && PartUnder(twinHead, "Extension50") != nullptr &&
                       PartUnder(twinHead, "NoSuchPart") != nullptr,
               "Both saved children on connector 0 are loaded under it");
        Assert(65, !twinLoaded, "A saved part that could not be built fails the load");
    }

    void TestConnectorNode()
    {
        vekTree assembly(vekString("Probe"), vekDBTYPE_UNKNOWN, 0);
        const vekAssemblyConnector connector(vekString("0.1.M8Side"), &assembly);
        Assert(70,
               SameText(connector.GetLabel(), "0.1.M8Side") && connector.GetAssembly() == &assembly &&
                   connector.GetMask() == vekDBTYPE_PROBECONNECTOR,
               "A connector node is labelled with its system's name and typed ProbeConnector");
        // The second mask joins two flags, and comparing with 0 requires that neither of them is
        // set.
        Assert(71,
               (connector.GetFlags() & vekDBSTATE_ACCEPTS_DROPS) != 0 &&
                   (connector.GetFlags() & (vekDBSTATE_SELECTABLE | vekDBSTATE_EXCLUSIVE)) == 0,
               "A connector node accepts drops and is not selectable");
    }

    // The services are a table of function pointers through which assemblies reach the probe-part
    // module. Each pointer is checked for null before it is called.
    void TestServices()
    {
        const vekAssemblyBuilder::Services& services = vekAssemblyBuilder::GetServices();
        Assert(80,
               services.create != nullptr && services.makeConnectorNode != nullptr &&
                   services.isAutomaticJoint != nullptr && services.catalogIndexOf != nullptr,
               "The probe-part module's services are installed when the program starts");
        if (services.create == nullptr || services.catalogIndexOf == nullptr)
            return;
        // Passed by address to create, so the list needs a name and must outlive the builder. The
        // builder is declared after it and is therefore destroyed first.
        const vekComponentPartCO components = MakeComponents({{0, "Head", "TestHead", {-1, -1}, 0}});
        vekSensorTipCO tips;
        vekCoordinateSystemCO systems;
        const std::unique_ptr<vekAssemblyBuilder> builder = services.create(&components, tips, systems, &m_catalogues);
        vekTree parent(vekString("Geometry"), vekDBTYPE_UNKNOWN, 0);
        Assert(81,
               builder != nullptr && builder->Build(&parent, 0, vekCoordinateSystem(), 0) && systems.GetCount() == 2,
               "An assembly's builder is the probe builder");
        Assert(82,
               services.catalogIndexOf(parent.FindByPath("TestHead")) == 0 && services.catalogIndexOf(&parent) == -1,
               "The catalogue index of a probe part, -1 for another node");
        Assert(83,
               services.upperConnectorOf != nullptr && services.lowerConnectorOf != nullptr &&
                   services.azimuthComponentOf != nullptr && services.shapeBoxOf != nullptr &&
                   services.appendBoxNode != nullptr,
               "The services assemblies use to add parts and hand out boxes are installed");
        if (services.upperConnectorOf == nullptr || services.lowerConnectorOf == nullptr ||
            services.azimuthComponentOf == nullptr)
            return;
        // Three answers are joined by bars so that one comparison covers them. The text ends with
        // a bar because the unknown part contributes an empty string.
        AssertText(84,
                   services.upperConnectorOf("Head", "TestHead", &m_catalogues) + "|" +
                       services.lowerConnectorOf("Head", "TestHead", 1, &m_catalogues) + "|" +
                       services.upperConnectorOf("Head", "NoSuchPart", &m_catalogues),
                   "Mount|M8Side|", "A catalogue part's connector types; none for an unknown part");
        const vekAssemblyAzimuth azimuth(4, 12.5);
        Assert(85, services.azimuthComponentOf(&azimuth) == 4 && services.azimuthComponentOf(&parent) == -1,
               "The component of an azimuth node, -1 for another node");
    }

    void TestAssembly()
    {
        // Both assemblies below hold the manager's address, so it is declared before them and
        // destroyed after them. It needs its catalogues before the first part is added.
        vekAssemblyMGR manager;
        manager.SetCatalogs(&m_catalogues);
        vekAssembly probe("Probe", &manager, true, true);
        probe.BuildTree();
        // The first part has no connector to join, so its connector name is empty.
        Assert(90, probe.AddPart("", "Head", "TestHead") && probe.GetConnectors().GetCount() == 2,
               "The head is the first part and offers its two connectors");
        // A connector name is made of part number, connector number and type. 1.0.M2 exists only
        // once the extension has become part 1, so the two AddPart calls must run in this order.
        // The assembly counts as complete although 0.1.M8Side is still open.
        Assert(91,
               probe.AddPart("0.0.M8", "Extension", "Extension50") && probe.AddPart("1.0.M2", "Stylus", "RubyBall") &&
                   probe.IsComplete() && probe.GetTips().GetCount() == 3 && probe.GetComponentCount() == 3,
               "An extension and a stylus are added at the open connectors and give the stylus's tips");
        // 0.1.M8Side is a real open connector, so the refusal comes from the stylus's connector
        // type. The unchanged count shows that nothing was left half added.
        Assert(92, !probe.AddPart("0.1.M8Side", "Stylus", "RubyBall") && probe.GetComponentCount() == 3,
               "A part that does not fit the connector is refused");

        vekFeatureCO features;
        vekDBBoxCO boxes;
        probe.GetFeatures(features, vekCoordinateSystem());
        probe.GetBoxes(boxes, vekCoordinateSystem());
        // Requiring at least one feature keeps two empty lists from passing as equal.
        Assert(93, features.GetCount() > 0 && boxes.GetCount() == features.GetCount(),
               "Every shape of the parts gives a feature box and a box node");
        const auto* first = dynamic_cast<const vekBox*>(features.GetAt(0));
        // The sizes are compared only after both boxes are known to exist. The height must also be
        // above 0, or two empty boxes would match.
        Assert(94,
               first != nullptr && boxes.GetAt(0) != nullptr && ProbeBuilderNear(first->GetWidth(), boxes.GetAt(0)->GetWidth()) &&
                   ProbeBuilderNear(first->GetHeight(), boxes.GetAt(0)->GetHeight()) && first->GetHeight() > 0,
               "A box node holds the same box as the feature");

        // The section gives the properties an element of their own below the root, which the
        // loader then enters as child 1.
        vekUTestDataSaver saver("Document");
        saver.BeginSection("vekAssembly");
        probe.WriteProperties(saver);
        saver.EndSection();
        vekUTestDataLoader loader(saver.GetRoot());
        loader.EnterChildAt(1);
        // A second assembly under the same manager, so its parts come from the same catalogues. It
        // gets no AddPart calls: all it knows about the probe is what the loader gives it.
        vekAssembly stored("Stored", &manager, true, false);
        stored.BuildTreeFromXML(loader);
        Assert(95,
               stored.IsComplete() && stored.GetTips().GetCount() == probe.GetTips().GetCount() &&
                   stored.GetConnectors().GetCount() == probe.GetConnectors().GetCount() &&
                   SameText(stored.GetUpperConnector(), "Mount"),
               "The assembly is built again from its stored geometry");
    }
};

VEK_REGISTER_UTEST(vekProbeBuilderTest);
