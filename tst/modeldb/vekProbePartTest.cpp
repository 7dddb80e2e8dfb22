// Probe parts built from a parts catalogue: a part without a definition name or without a
// catalogue entry, the nodes a defined part builds (supplier, upper connector, geometry with
// one shape per element in the build system, keyword nodes, extra models), the keyword
// rules (Diameter over Radius, Colour over Color, materials, Internal, elevations), elements
// that make no shape, geometry whose first element is empty, the connectors and parameters
// a part answers, its written properties, a stylus filling the probe's tips, and a part
// dropped on an assembly's free connector.

#include "vekAssembly.h"
#include "vekAssemblyConnector.h"
#include "vekAssemblyList.h"
#include "vekAssemblyMGR.h"
#include "vekComponentPart.h"
#include "vekIntArray.h"
#include "vekConnectorCatalog.h"
#include "vekTreeIT.h"
#include "vekCoordinate.h"
#include "vekDataPath.h"
#include "vekCallbackInfo.h"
#include "vekListener.h"
#include "vekPartCategory.h"
#include "vekStringArray.h"
#include "vekCoordinateSystem.h"
#include "vekDBAttributes.h"
#include "vekDBCone.h"
#include "vekDBCylinder.h"
#include "vekDBDisc.h"
#include "vekDBMeshCO.h"
#include "vekDBSphere.h"
#include "vekDBTypeTable.h"
#include "vekFileName.h"
#include "vekProbePart.h"
#include "vekSensorTip.h"
#include "vekSensorTipCO.h"
#include "vekStylusPart.h"
#include "vekTreeData.h"
#include "vekUTest.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekVPoint.h"
#include "vekVector.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLPartsCatalog.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Elevations are answered in radians, so the 90 degrees of a hemisphere are compared as PI / 2.
constexpr double PI = 3.14159265358979323846;

// An absolute tolerance of 1e-9 for values that have been computed, such as a radius halved from a
// diameter or an angle converted from degrees.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9;
}

// A missing node answers false, so a check that uses this fails for a node that was never built
// instead of reading through null.
bool NotSaved(const vekTree* node)
{
    return node != nullptr && (node->GetFlags() & vekDBSTATE_NOSAVE) != 0;
}

// The part, attached under the parent by its build (or by the caller beforehand), belongs to
// the parent from then on; one that was not attached goes with the pointer.
template <class Part>
Part* Attached(std::unique_ptr<Part>& part)
{
    // An attached part is deleted by its parent, so the unique_ptr has to give it up or it would
    // be deleted twice. An unattached part stays with the unique_ptr, and the returned pointer
    // lives only as long as that does.
    return part->GetParent() != nullptr ? part.release() : part.get();
}

// Text for failure messages only; %g keeps six significant digits, so small differences may not
// show.
vekString ProbePartShow(const vekCoordinate& c)
{
    vekString text;
    text.Format("(%g, %g, %g)", c.GetX(), c.GetY(), c.GetZ());
    return text;
}
// Collects the number of every notification but just the last text. TestConnectorCatalog can thus
// check that a failed load is reported exactly once.
class FailureListener : public vekListener
{
public:
    void OnNotify(vekCallbackInfo& info) override
    {
        m_ids.push_back(info.GetId());
        m_text = info.GetText();
    }
    std::vector<int> m_ids;
    vekString m_text;
};
// Keeps the text of the last warning (10014) assemblies send while it is installed.
class WarningRecorder
{
public:
    // Installing the callback returns the one that was active, which the destructor puts back. The
    // text is cleared so that a warning from an earlier recorder cannot be mistaken for a new one.
    WarningRecorder() : m_previous(vekTreeData::SetCallback(&Record, nullptr)) { s_text = vekString(); }
    // Not copyable, because each copy's destructor would put the earlier callback back, the first
    // of them while another recorder is still in use.
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;
    ~WarningRecorder() { vekTreeData::SetCallback(m_previous, nullptr); }

    // Static because Record has no object to write to. All recorders share it, so a test that
    // expects silence must clear it first.
    static vekString s_text;

private:
    vekTreeEventCallback m_previous;

    // A static member can be passed as a plain function pointer. Events other than the warning are
    // ignored, so they cannot overwrite its text, and 0 is answered for every event.
    static int32_t Record(vekCallbackInfo& info)
    {
        if (info.GetId() == vekASSEMBLYEVENT_WARNING)
            s_text = info.GetText();
        return 0;
    }
};
vekString WarningRecorder::s_text;
} // namespace

// Most tests follow one pattern: create the part in a unique_ptr, call Build with a parent, then
// pass the pointer through Attached so that ownership follows the tree. The parents are local, so
// part and node pointers are valid only within their test.
class vekProbePartTest : public vekUTest
{
public:
    bool Run() override
    {
        // The parts of the tests are looked up here, so the catalogue must be added before the
        // first of them runs. It takes index 0, which TestConnectors and TestProperties expect.
        m_catalogues.Add(new vekXMLPartsCatalog(GetDataFilePath("catalogs/ProbePartsRef.xml"),
                                                GetDataFilePath("catalogs/ProbePartsCatalog.xsd"), true));
        TestWithoutDefinition();
        TestHeadNodes();
        TestKeywords();
        TestConnectors();
        TestOddAndEmptyElements();
        TestProperties();
        TestFreeFunctions();
        TestStylus();
        TestConnectorCatalog();
        TestCategories();
        TestConnectorDrop();
        return HasPassed();
    }

private:
    // The parts get this collection by address, so it has to outlive them; they are all local to
    // test methods.
    vekXMLCatalogCO m_catalogues;

    // Compares two ways of having no definition. Without a definition name the part is not even
    // attached; with a name but no catalogue entry it is attached and carries a note, although
    // Build answers null in both cases.
    void TestWithoutDefinition()
    {
        vekTree parent(vekString("Parent"), vekDBTYPE_UNKNOWN, 0);
        const vekCoordinateSystem system;
        // TestHead is a part the catalogue holds, so it is the empty definition name alone that
        // stops the build.
        auto nameless = std::make_unique<vekProbePart>(vekString(""), vekString("TestHead"), &m_catalogues, 0,
                                                       vekDBTYPE_PROBEPART);
        Assert(1, nameless->Build(&parent, system) == nullptr, "A part without definition name should build nothing");
        Assert(2, nameless->GetChildren().GetCount() == 0 && parent.GetChildren().GetCount() == 0,
               "A part without definition name should make no node and stay unattached");
        // -1 means that there is no list of lower connectors, as distinct from 0 for a list that
        // is empty; TestConnectors checks both.
        Assert(3, nameless->GetLowerConnectorCount() == -1,
               "A part without definition name has no lower connectors, whatever its definition holds");

        auto unknown = std::make_unique<vekProbePart>(vekString("Probe"), vekString("NoSuchPart"), &m_catalogues, 0,
                                                      vekDBTYPE_PROBEPART);
        Assert(4, unknown->Build(&parent, system) == nullptr, "A part no catalogue holds should build nothing");
        // Build has attached the part although it answered null, so ownership must pass to the
        // parent here; otherwise the pointer would delete a node that is still in the tree.
        vekProbePart* part = Attached(unknown);
        Assert(5, part->GetParent() == &parent, "A part no catalogue holds is still attached under its parent");
        AssertText(6, part->GetChildString("Part not found in catalog"), "NoSuchPart",
                   "The note should name the part that was not found");
        // The questions stay usable without a definition, so callers need no check of their own:
        // they get -1, empty texts or the unit system.
        Assert(7,
               part->GetCatalogIndex() == -1 && part->GetUpperConnectorType().IsEmpty() &&
                   part->GetLowerConnectorSystem(0).GetOrigin() == vekCoordinate(0, 0, 0),
               "A part without definition answers -1, empty texts and the unit system");
        AssertText(8, part->GetPartNumber(), "Unspecified", "Part number without definition");
    }

    void TestHeadNodes()
    {
        vekTree parent(vekString("Parent"), vekDBTYPE_UNKNOWN, 0);
        vekCoordinateSystem system;
        // The system is only shifted by 100 along X, with its axes unturned, so that a position
        // given in it differs from the result by exactly that shift.
        system.SetFromAxes(vekCoordinate(100, 0, 0), vekVector(1, 0, 0), vekVector(0, 1, 0), vekVector(0, 0, 1));
        auto owned = std::make_unique<vekProbePart>(vekString("Head"), vekString("TestHead"), &m_catalogues, 0,
                                                    vekDBTYPE_PROBEPART);
        vekTree* geometry = owned->Build(&parent, system);
        vekProbePart* head = Attached(owned);
        Assert(10, geometry != nullptr && head->GetParent() == &parent,
               "A catalogued part should answer its Geometry node and be attached");
        if (geometry == nullptr)
            return;
        AssertText(11, head->GetChildString("Supplier"), "Brantel", "Supplier node");
        AssertText(12, head->GetChildString("Upper Connector"), "Mount", "Upper connector node");
        Assert(13,
               NotSaved(head->FindByPath("Supplier")) && NotSaved(geometry) &&
                   NotSaved(head->FindByPath("Upper Connector")),
               "The built nodes are not saved with the tree");
        // The three are found below as Element1, Knob and Element3.
        Assert(14, geometry->GetChildren().GetCount() == 3, "One shape node per element");
        Assert(15, head->IsDefined() && head->FindByPath("No definition for part") == nullptr,
               "A part with geometry is defined");

        // An element without a name is labelled by its place, counted from 1. Named elements count
        // as well, which is why the one after Knob is Element3 and not Element2.
        auto* cylinder = dynamic_cast<vekDBCylinder*>(geometry->FindByPath("Element1"));
        Assert(16, cylinder != nullptr, "The first element should be a cylinder named Element1");
        if (cylinder != nullptr)
        {
            // The diameter of 4 is halved to a radius of 2. The cylinder runs from its position,
            // distance 0, up to its height of 20.
            Assert(17,
                   Near(cylinder->GetRadius(), 2) && Near(cylinder->GetDistanceToTop(), 20) &&
                       Near(cylinder->GetDistanceToBottom(), 0) && Near(cylinder->GetStartAngle(), 0) &&
                       Near(cylinder->GetEndAngle(), 0),
                   "Cylinder of height 20 and diameter 4 at azimuth 0");
            // The element's position (1, 2, 3) is shifted by the system's origin (100, 0, 0).
            Assert(18, cylinder->GetCenter() == vekCoordinate(101, 2, 3),
                   "The position should be turned into the parent frame, was " + ProbePartShow(cylinder->GetCenter()));
            // The material ends up as an integer in the shape's attributes: 8 for ruby, while a
            // name that is not known gives 1, as the sphere below shows.
            Assert(19,
                   cylinder->GetAttributes() != nullptr && cylinder->GetAttributes()->GetInteger() == 8 &&
                       cylinder->IsCatalogueGeometry(),
                   "Material \"ruby\" gives code 8 on catalogue geometry");
            AssertText(20, cylinder->GetChildString("Diameter"), "4", "The keyword nodes go under the shape");
            Assert(21, cylinder->GetChildren().GetCount() == 5, "One keyword node per keyword with a value");
        }
        auto* knob = dynamic_cast<vekDBSphere*>(geometry->FindByPath("Knob"));
        Assert(22, knob != nullptr, "An element with a Name child is named by it");
        if (knob != nullptr)
        {
            // The element has both keywords, and the radius of 5 must come from the diameter,
            // whatever their order.
            Assert(23, Near(knob->GetRadius(), 5), "Diameter should win over Radius");
            Assert(24, Near(knob->GetMinElevation(), 0) && Near(knob->GetMaxElevation(), PI / 2),
                   "Elevations 0 to 90 degrees make a hemisphere");
            // Surface type 0 is internal and 1 external. TRUE is recognised, while the third
            // element's yes is not and leaves the surface external.
            Assert(25, knob->GetSurfaceType() == 0, "Internal TRUE makes the surface internal");
            Assert(26, knob->GetAttributes() != nullptr && knob->GetAttributes()->GetInteger() == 1,
                   "An unknown material leaves code 1");
        }
        auto* third = dynamic_cast<vekDBSphere*>(geometry->FindByPath("Element3"));
        Assert(27, third != nullptr && third->GetSurfaceType() == 1, "Internal \"yes\" leaves the surface external");
        // A colour reference holds red in its lowest byte, so 200 is a medium red without green or
        // blue. As each sphere sets the part's colour in turn, the last one remains.
        Assert(28, head->GetColor().GetColorRef() == 200u,
               "The part takes the colour of its last sphere, Colour winning over Color");
        // The slash leads one level down, from the ExtraModels node to the model's own node, whose
        // value is the file name.
        AssertText(29, head->GetChildString("ExtraModels/KDX-Probe"), "probeinsert.wrl", "Extra model node");
    }

    void TestKeywords()
    {
        vekTree parent(vekString("Parent"), vekDBTYPE_UNKNOWN, 0);
        auto owned = std::make_unique<vekProbePart>(vekString("Extension"), vekString("Extension50"), &m_catalogues,
                                                    0, vekDBTYPE_PROBEPART);
        vekTree* geometry = owned->Build(&parent, vekCoordinateSystem());
        // Called only for its effect: the part goes over to the parent, and the geometry pointer
        // stays valid because the nodes belong to the part.
        Attached(owned);
        auto* cone = geometry != nullptr ? dynamic_cast<vekDBCone*>(geometry->FindByPath("Element1")) : nullptr;
        Assert(30, cone != nullptr, "A Cone element makes a cone");
        // A cone's centre is not the position of its element: it is moved by half the height along
        // the axis, which here points down and leads to z = -25.
        if (cone != nullptr)
            Assert(31, cone->GetCenter() == vekCoordinate(0, 0, -25),
                   "The cone's centre lies half its height along its axis, was " + ProbePartShow(cone->GetCenter()));
    }

    // Until the head is built near the end, all questions go to parts that are neither built nor
    // attached. Connector data is thus available from the catalogue alone, while the parameters
    // are read by Build.
    void TestConnectors()
    {
        auto head = std::make_unique<vekProbePart>(vekString("Head"), vekString("TestHead"), &m_catalogues, 0,
                                                   vekDBTYPE_PROBEPART);
        Assert(40, head->GetLowerConnectorCount() == 2, "The head has two lower connectors");
        AssertText(41, head->GetLowerConnectorType(1), "M8Side", "Type of lower connector 1");
        // Valid indexes are 0 and 1 for this head. Index 5 gives an empty type here and the unit
        // system below, not an error.
        AssertText(42, head->GetLowerConnectorType(5), "", "Type of a connector that is not there");
        const vekCoordinateSystem side = head->GetLowerConnectorSystem(1);
        vekVector x, y, z;
        side.GetAxes(x, y, z);
        // The Y axis is computed from the other two: Z x X = (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
        // The origin (10, 0, -20) is the one TestAzimuth in vekProbeBuilderTest turns by 90
        // degrees.
        Assert(43,
               side.GetOrigin() == vekCoordinate(10, 0, -20) && x == vekVector(0, 1, 0) && z == vekVector(1, 0, 0) &&
                   y == vekVector(0, 0, 1),
               "Lower connector 1's system: origin Position, axes X, Z x X, Z");
        vekVector x5, y5, z5;
        head->GetLowerConnectorSystem(5).GetAxes(x5, y5, z5);
        Assert(44, x5 == vekVector(1, 0, 0) && z5 == vekVector(0, 0, 1), "A missing connector gives the unit system");
        AssertText(45, head->GetUpperConnectorType(), "Mount", "Upper connector type");
        AssertText(46, head->GetDockingPortType(), "Rack", "Docking port type");
        AssertText(47, head->GetPartNumber(), "TH-2", "Part number");
        Assert(48, head->GetCatalogIndex() == 0, "The head lies in catalogue 0");

        auto empty = std::make_unique<vekProbePart>(vekString("Probe"), vekString("EmptyConnectors"), &m_catalogues,
                                                    0, vekDBTYPE_PROBEPART);
        // An empty list answers 0 and a missing one -1, so code that loops over the connectors
        // must cope with a negative count.
        Assert(49, empty->GetLowerConnectorCount() == 0, "An empty LowerConnectors gives 0");
        auto plain = std::make_unique<vekProbePart>(vekString("Stylus"), vekString("PlainStylus"), &m_catalogues, 0,
                                                    vekDBTYPE_PROBEPART);
        Assert(50, plain->GetLowerConnectorCount() == -1, "No LowerConnectors gives -1");

        vekTree parent(vekString("Parent"), vekDBTYPE_UNKNOWN, 0);
        head->Build(&parent, vekCoordinateSystem());
        vekProbePart* built = Attached(head);
        Assert(51, built->GetParameters().GetCount() == 1, "The definition's parameters are read when building");
    }

    // Elements that make no shape are treated in two ways: an unknown type is skipped and reading
    // goes on, but an empty first element ends the reading with no shape at all.
    void TestOddAndEmptyElements()
    {
        vekTree parent(vekString("Parent"), vekDBTYPE_UNKNOWN, 0);
        auto owned = std::make_unique<vekProbePart>(vekString("Probe"), vekString("OddShapes"), &m_catalogues, 0,
                                                    vekDBTYPE_PROBEPART);
        // The raw pointer is taken before the move, because owned is empty afterwards.
        vekProbePart* odd = owned.get();
        parent.AddChild(std::move(owned));
        // Tells Build that the part already hangs under its parent. This is the one test that
        // attaches the part itself, so Attached is not needed for it.
        odd->SetPreAdded(true);
        vekTree* geometry = odd->Build(&parent, vekCoordinateSystem());
        // The two shapes are found as Element2 and Element3, so the numbers follow the catalogue's
        // elements and not the shapes that were made.
        Assert(60, geometry != nullptr && geometry->GetChildren().GetCount() == 2,
               "An unknown type makes no shape, and the elements after it are still read");
        if (geometry != nullptr)
        {
            auto* disc = dynamic_cast<vekDBDisc*>(geometry->FindByPath("Element2"));
            Assert(61,
                   disc != nullptr && Near(disc->GetRadius(), 6) && Near(disc->GetInnerRadius(), 2) &&
                       disc->GetMaterialSide() == 0,
                   "An internal disc of radius 6 and inner radius 2");
            // The mesh node is made even when its file is not found; only the file name stays
            // empty, so users of the node have to test for that.
            auto* model = dynamic_cast<vekDBMeshCO*>(geometry->FindByPath("Element3"));
            Assert(62, model != nullptr && model->GetModelFile().IsEmpty(),
                   "A model file that cannot be found leaves the mesh collection without one");
        }

        auto emptyOwned = std::make_unique<vekProbePart>(vekString("Probe"), vekString("EmptyFirst"), &m_catalogues,
                                                         0, vekDBTYPE_PROBEPART);
        geometry = emptyOwned->Build(&parent, vekCoordinateSystem());
        vekProbePart* empty = Attached(emptyOwned);
        // The Geometry node exists without children. A non-null answer from Build therefore does
        // not prove that the part has a shape; IsDefined tells that.
        Assert(63, geometry != nullptr && geometry->GetChildren().GetCount() == 0,
               "An empty first element ends the geometry");
        Assert(64, !empty->IsDefined() && empty->FindByPath("No definition for part") != nullptr,
               "A part without geometry values is not defined and says so");
    }

    // The properties mix two sources: connector and part number are set on the part, while part
    // number text, supplier and catalogue come from the definition. The different numbers 1 and 4
    // would reveal a swap.
    void TestProperties()
    {
        vekTree parent(vekString("Parent"), vekDBTYPE_UNKNOWN, 0);
        auto owned = std::make_unique<vekProbePart>(vekString("Head"), vekString("TestHead"), &m_catalogues, 30,
                                                    vekDBTYPE_PROBEPART);
        owned->SetConnectorNo(1);
        owned->SetPartNo(4);
        owned->Build(&parent, vekCoordinateSystem());
        vekProbePart* head = Attached(owned);
        vekUTestDataSaver saver("ProbePart");
        head->WriteProperties(saver);
        // WriteProperties puts its values directly under the root, without an element of its own,
        // so they are searched for there. The reference lives as long as the saver.
        const vekUTestDataNode& root = saver.GetRoot();
        struct Row
        {
            const char* name;
            const char* text;
        };
        const Row rows[] = {{"DefineName", "Head"}, {"ConnectorNo", "1"}, {"PartNo", "4"},
                            {"PartNumber", "TH-2"}, {"Supplier", "Brantel"}};
        // The five rows take the check numbers 70 to 74 and the catalogue check takes 75; a new
        // row moves the numbers after it.
        int check = 70;
        for (const Row& row : rows)
        {
            const vekUTestDataNode* node = root.FindChild(row.name);
            // A property that was not written is compared as the text (missing), so the failure
            // names the problem and the loop goes on to the other rows.
            AssertText(check++, node != nullptr ? node->GetText() : vekString("(missing)"), row.text,
                       "A written property");
        }
        const vekUTestDataNode* catalogue = root.FindChild("PartsCatalog");
        Assert(check++, catalogue != nullptr && catalogue->GetText() == m_catalogues.GetAt(0)->GetFileName(),
               "PartsCatalog names the catalogue that holds the part");
    }

    void TestFreeFunctions()
    {
        struct Row
        {
            const char* name;
            bool head;
        };
        // Case does not matter, since head is accepted, but the whole name has to match: Head2 is
        // no head. The empty name is none either.
        const Row rows[] = {{"head", true}, {"kv47d", true}, {"Head2", false}, {"", false}};
        int check = 80;
        for (const Row& row : rows)
            Assert(check++, IsProbeHead(vekString(row.name)) == row.head, "IsProbeHead of " + vekString(row.name));
        Assert(check++, ResolveModelFile(vekFileName("")).IsEmpty(), "A blank model file resolves to nothing");
        AssertText(check++, vekString(GetComponentFileSuffix()), ".cfg", "Component file suffix");
    }

    void TestStylus()
    {
        vekTree parent(vekString("Parent"), vekDBTYPE_UNKNOWN, 0);
        vekSensorTipCO tips;
        vekSensorTip first;
        // The direction is preset to the opposite of the expected one, so the check below passes
        // only if the build really sets it.
        first.SetDirection(vekVector(0, 0, 1));
        tips.Add(first);
        auto stylus = std::make_unique<vekStylusPart>(vekString("Stylus"), vekString("RubyBall"), 0, &m_catalogues);
        // The stylus fills the tip it is given and appends its extra tips to the collection that
        // holds that tip, so the first tip must be in the collection beforehand.
        Assert(90, stylus->BuildStylus(tips.GetAt(0), &parent, vekCoordinateSystem(), tips) != nullptr,
               "A catalogued stylus builds");
        Attached(stylus);
        // Read from the collection after the build, when the extra tips have been appended.
        const vekSensorTip& tip = tips.GetAt(0);
        // The catalogue's TipVector is turned round when it becomes the tip's direction, so (0, 0,
        // 1) gives (0, 0, -1). The secondary vector is taken over as it stands.
        Assert(91, tip.GetDirection() == vekVector(0, 0, -1) && tip.GetSecondaryVector() == vekVector(1, 0, 0),
               "TipVector is reversed, TipSecondaryVector is not");
        Assert(92, Near(tip.GetTipRadius(), 1.5) && tip.GetPosition() == vekCoordinate(0, 0, -20) && !tip.IsDisc(),
               "Tip radius, centre and DiscStylus \"no\"");
        Assert(93, tip.GetColour().GetColorRef() == 255u, "The tip takes the stylus's sphere colour");
        // One tip plus two extra ones make 3. The values 1 and no of DiscStylus show both
        // outcomes, and the count is checked first so that indexes 1 and 2 exist.
        Assert(94, tips.GetCount() == 3 && tips.GetAt(1).IsDisc() && !tips.GetAt(2).IsDisc(),
               "Two extra tips appended, the first a disc (DiscStylus \"1\")");
        Assert(95, tips.GetCount() == 3 && tips.GetAt(2).GetDirection() == vekVector(0, 0, 1),
               "An extra tip without TipVector points along the system's Z axis");

        vekSensorTipCO missingTips;
        missingTips.Add(vekSensorTip());
        vekCoordinateSystem moved;
        // An origin away from zero, so that the position of the failed tip shows whether it comes
        // from the system or was simply left at its default.
        moved.SetFromAxes(vekCoordinate(7, 8, 9), vekVector(1, 0, 0), vekVector(0, 1, 0), vekVector(0, 0, 1));
        auto missing =
            std::make_unique<vekStylusPart>(vekString("Stylus"), vekString("NoSuchStylus"), 0, &m_catalogues);
        Assert(96, missing->BuildStylus(missingTips.GetAt(0), &parent, moved, missingTips) == nullptr,
               "A stylus no catalogue holds builds nothing");
        Attached(missing);
        const vekSensorTip& missingTip = missingTips.GetAt(0);
        // The failed build still writes the tip: a caller gets a defined position, radius and
        // colour and not the values of an earlier stylus. No extra tips are added, so the count
        // stays 1.
        Assert(97,
               missingTip.GetPosition() == vekCoordinate(7, 8, 9) && missingTip.GetTipRadius() == 0 &&
                   missingTip.GetColour().GetColorRef() == 0xFFFFFFu && missingTips.GetCount() == 1,
               "Its tip gets the defaults: the system's origin, radius 0, white, no extra tips");
    }

    // Loads a good, a broken and a missing catalogue as separate objects, then uses the
    // process-wide one through the free functions. Check numbers run on from 101, so their order
    // matters when a row is added.
    void TestConnectorCatalog()
    {
        const vekString schema = vekDataPath("Data/Catalogs/ConnectorCatalog.xsd", vekDATAPATH_INSTALL);
        vekConnectorCatalog catalogue;
        Assert(100, catalogue.Load(GetDataFilePath("catalogs/ConnectorCatalogTest.mxc"), schema),
               "The test connector catalogue should load against the shipped schema");
        struct Row
        {
            const char* type;
            bool autoJoin;
        };
        // QUICK is found although the catalogue spells it Quick, so case does not matter. The
        // empty name and a type that is not listed both answer false.
        const Row rows[] = {{"", false}, {"M2", false}, {"twice", true}, {"QUICK", true}, {"Unlisted", false}};
        int check = 101;
        for (const Row& row : rows)
            Assert(check++, catalogue.IsAutomaticJoint(vekString(row.type)) == row.autoJoin,
                   "IsAutomaticJoint of \"" + vekString(row.type) + "\"");
        vekStringArray all, automatic;
        // The flag narrows the list: false gives all named connectors, 4 here, and true only the 2
        // that join automatically.
        catalogue.GetConnectorNames(false, all);
        catalogue.GetConnectorNames(true, automatic);
        Assert(check++, all.GetCount() == 4 && automatic.GetCount() == 2 && SameText(automatic.GetString(1), "Quick"),
               "Four named connectors, two auto-joining whatever CanAutoJoin holds (a Connector without Name is "
               "ignored)");

        // Declared before the catalogue that holds its address, so it is destroyed after it. The
        // handler has to be set before Load, which is when the failure is reported.
        FailureListener listener;
        vekConnectorCatalog broken;
        broken.SetHandler(&listener);
        Assert(check++, !broken.Load(GetDataFilePath("catalogs/ConnectorCatalogBroken.mxc"), schema),
               "A catalogue that breaks its schema is not loaded");
        Assert(check++,
               listener.m_ids.size() == 1 && listener.m_ids[0] == vekConnectorCatalog::LOAD_FAILED &&
                   SameText(listener.m_text, "Load Connector Catalog Failed"),
               "The failure is reported to the handler");
        // A catalogue that failed to load still answers questions, with false for every type, so
        // callers need not ask first whether the load went well.
        Assert(check++, !broken.IsAutomaticJoint(vekString("M2")), "A failed catalogue lets nothing join");
        vekConnectorCatalog missing;
        // A load that failed still counts as tried. No handler is set here, so the failure must
        // pass without one.
        Assert(check++, !missing.Load(GetDataFilePath("catalogs/NoSuchCatalog.mxc"), schema) && missing.IsLoadTried(),
               "A missing catalogue fails without a handler");

        // Has to stand before the next check, whose IsAutomaticJoint is the first use of the
        // shared catalogue in this test. Asking for the names does not load it, so the list is
        // empty until then; code run earlier in the same process must not have used it either.
        Assert(check++, ::GetConnectorNames(false).GetCount() == 0, "The process-wide list is empty before it is used");
        Assert(check++, IsAutomaticJoint(vekString("KinMount")) && !IsAutomaticJoint(vekString("M2")),
               "The shipped catalogue lets KinMount join automatically and M2 not");
        Assert(check++, ::GetConnectorNames(true).GetCount() == 2, "The shipped catalogue has two auto-joining types");
    }

    // Drops three nodes on the connectors of an assembly that has only a head: one of the wrong
    // type, a probe part that does not fit, and the same part where it fits.
    void TestConnectorDrop()
    {
        vekAssemblyMGR manager;
        manager.SetCatalogs(&m_catalogues);
        vekAssembly probe("Probe", &manager, true, true);
        probe.AddComponent(vekComponentPart(0, "Head", "TestHead", vekIntArray(32), 0.0), -1, -1);
        // Searches the tree by label at each call, so a connector is looked up afresh after a drop
        // instead of relying on a pointer found before it. Null means that no connector node has
        // that label.
        const auto findConnector = [&probe](const char* label) -> vekAssemblyConnector* {
            vekTreeIT connectors(&probe, vekDBTYPE_PROBECONNECTOR, 4);
            while (connectors.Next())
                if (SameText(connectors.GetCurrent()->GetLabel(), label))
                    return dynamic_cast<vekAssemblyConnector*>(connectors.GetCurrent());
            return nullptr;
        };
        vekAssemblyConnector* side = findConnector("0.1.M8Side");
        Assert(130, side != nullptr, "The head's side connector is shown as a connector node");
        if (side == nullptr)
            return;
        // It bears the label of a real catalogue part, so it is its node type alone that leads to
        // the refusal.
        vekTree plain("Extension50", vekDBTYPE_UNKNOWN, 1);
        vekTree* made = nullptr;
        const int shown = side->GetChildren().GetCount();
        // The answer 3 stands for a refused drop and 0 for one that was taken. The count of
        // children from before the call shows that no copy was left behind.
        Assert(131, side->AcceptDrop(&plain, &made) == 3 && made == nullptr && side->GetChildren().GetCount() == shown &&
                        probe.GetComponentCount() == 1,
               "A node that is no probe part is refused and not copied below the connector");

        // The drop takes the part's type from the label of the parent node, so the offered node
        // needs a parent named after a category. Its own label gives the part name, with the
        // suffix .cfg cut off.
        vekTree category("Extension", vekDBTYPE_UNKNOWN, 1);
        vekTree* offered = category.AddPath("/Extension50.cfg", 0, vekDBTYPE_PROBEPART);
        // Installed before the drops and active until the method ends, so it covers both the
        // refused part and the accepted one.
        WarningRecorder warnings;
        // The answer 0 says only that the connector dealt with the node, not that the part was
        // added. The component count and the warning in the next two checks tell what became of
        // it.
        Assert(132, side->AcceptDrop(offered, &made) == 0 && made == nullptr, "A dropped probe part is taken");
        Assert(133, probe.GetComponentCount() == 1, "A part whose connector does not fit the side connector is refused");
        AssertText(138, WarningRecorder::s_text, "Connectors do not match", "The user is told why the part was refused");
        vekAssemblyConnector* bottom = findConnector("0.0.M8");
        Assert(135, bottom != nullptr, "The head's bottom connector is shown as a connector node");
        if (bottom == nullptr)
            return;
        // Clears the first drop's warning; the check after the second drop requires that no new
        // one was sent.
        WarningRecorder::s_text = vekString();
        Assert(136, bottom->AcceptDrop(offered, &made) == 0 && made == nullptr, "A dropped probe part is taken");
        // The newest component is the last in the list. The reference is read before anything else
        // is added to the assembly.
        const vekComponentPart& added = probe.GetComponents().GetAt(probe.GetComponentCount() - 1);
        // The new part gets number 1, the next after the head's 0, and the head's connection 0
        // must now hold that number. This is the same link that MakeComponents writes as {1, -1}.
        Assert(137,
               probe.GetComponentCount() == 2 && added.GetNumber() == 1 && SameText(added.GetType(), "Extension") &&
                   SameText(added.GetPart(), "Extension50") &&
                   *probe.GetComponents().GetAt(0).GetConnections().GetAt(0) == 1 && WarningRecorder::s_text.IsEmpty(),
               "The part joins the assembly at that connector, typed by its category, without \".cfg\"");
        // The drop only reads the offered node. It stays with its category and can be dropped
        // again, as the two drops above have done.
        Assert(134, category.GetChildren().GetCount() == 1 && offered->GetParent() == &category,
               "The dropped node stays where it was");
    }

    // Categories are rows of a table. Names are found whatever their case, a name that is not
    // listed gives -1, and row 9, the first past the end, gives an empty name.
    void TestCategories()
    {
        Assert(120, FindPartCategoryByName(vekString("stylus")) == 8, "Category \"stylus\" is 8");
        Assert(121, FindPartCategoryByName(vekString("Probe")) == -1, "There is no category \"Probe\"");
        AssertText(122, GetPartCategoryName(5), "Head", "Name of category 5");
        AssertText(123, GetPartCategoryDisplayName(0), "All", "Display name of category 0");
        AssertText(124, GetPartCategoryName(9), "", "A row outside the table has no name");
        // Must run before the search below, which goes by the display names and not by the fixed
        // names used above.
        TranslatePartCategoryNames();
        Assert(125, FindPartCategoryByDisplayName(vekString("Module")) == 7,
               "Display names are found after translation");
    }
};

VEK_REGISTER_UTEST(vekProbePartTest);
