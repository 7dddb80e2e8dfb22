/*
 * Turns component lists and saved probe trees into attached part nodes by two recursive walks,
 * Build and BuildFromXML. Both turn the incoming connector system by the part's azimuth, let the
 * part make its geometry, hand the part to the tree and then descend through its lower connectors.
 * Tips, connector systems, parameters and the root's connector types gather in the builder along
 * the way, so the getters are of use only after a build. The anonymous functions at the top go to
 * vekAssemblyBuilder as a table of function pointers, through which assemblies can work with probe
 * parts.
 */
#include "vekProbeBuilder.h"

#include "vekAssemblyAzimuth.h"
#include "vekAssemblyConnector.h"
#include "vekConnectorCatalog.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekCoordinateSystemCO.h"
#include "vekBox.h"
#include "vekDBBox.h"
#include "vekDBBoxCO.h"
#include "vekDBMeasuredItem.h"
#include "vekDBMeshCO.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekErrorMGR.h"
#include "vekProbePart.h"
#include "vekSensorTip.h"
#include "vekSensorTipCO.h"
#include "vekStylusPart.h"
#include "vekUtils.h"
#include "vekVector.h"

#include <memory>

namespace
{
constexpr int PROBE_BUILDER_NOTE_IMAGE = 28;

// The system turned about its own Z axis by the azimuth (degrees).
vekCoordinateSystem Turned(const vekCoordinateSystem& system, double azimuth)
{
    vekCoordinateSystem turned(system);
    turned.RotateZ(azimuth);
    return turned;
}

// The part's lower connector placed in the system.
vekCoordinateSystem ConnectorIn(const vekCoordinateSystem& system, const vekProbePart& part, int connector,
                                const vekString& name)
{
    vekCoordinateSystem placed(name);
    // The part gives its connector relative to itself; composing brings it into the system the
    // part stands in. With an unturned system at Z 20, a connector at Z 10 lands at Z 30.
    system.Compose(part.GetLowerConnectorSystem(connector), placed);
    return placed;
}

// A null list is allowed and picks the builder with no components, which can build from saved
// trees only: Build would find no number in it.
std::unique_ptr<vekAssemblyBuilder> CreateBuilder(const vekComponentPartCO* components, vekSensorTipCO& tips,
                                                  vekCoordinateSystemCO& connectors, vekXMLCatalogCO* catalogues)
{
    if (components == nullptr)
        return std::make_unique<vekProbeBuilder>(&tips, &connectors, catalogues);
    return std::make_unique<vekProbeBuilder>(*components, &tips, &connectors, catalogues);
}

std::unique_ptr<vekTree> MakeConnectorNode(const vekString& name, vekTree* assembly)
{
    return std::make_unique<vekAssemblyConnector>(name, assembly);
}

// Both texts are left untouched when the node is no probe part, so the caller has to look at the
// answer first.
bool PartIdentityOf(const vekTree* node, vekString& defineName, vekString& partNumber)
{
    const auto* part = dynamic_cast<const vekProbePart*>(node);
    if (part == nullptr)
        return false;
    defineName = part->GetDefineName();
    partNumber = part->GetPartNumber();
    return true;
}

int CatalogIndexOf(const vekTree* node)
{
    const auto* part = dynamic_cast<const vekProbePart*>(node);
    return part != nullptr ? part->GetCatalogIndex() : -1;
}

// The temporary part serves only for its constructor, which looks the part up in the catalogues;
// it is not built, so the azimuth of 0 has no effect. LowerConnectorOf works the same way.
vekString UpperConnectorOf(const vekString& partType, const vekString& part, vekXMLCatalogCO* catalogues)
{
    return vekProbePart(partType, part, catalogues, 0.0, vekDBTYPE_PROBEPART).GetUpperConnectorType();
}

vekString LowerConnectorOf(const vekString& partType, const vekString& part, int index, vekXMLCatalogCO* catalogues)
{
    return vekProbePart(partType, part, catalogues, 0.0, vekDBTYPE_PROBEPART).GetLowerConnectorType(index);
}

int AzimuthComponentOf(const vekTree* node)
{
    const auto* azimuth = dynamic_cast<const vekAssemblyAzimuth*>(node);
    return azimuth != nullptr ? azimuth->GetComponentNumber() : -1;
}

// Gives the box of a shape node in the system. False, with the box untouched, for a node that is
// neither a mesh nor a measured item with a feature.
bool ShapeBoxOf(vekTree* node, const vekCoordinateSystem& system, vekBox& box)
{
    // Meshes are measured items as well, so they have to be tested first, or they would take the
    // general path below.
    if (auto* models = dynamic_cast<vekDBMeshCO*>(node))
    {
        box = models->GetPlacedBox(system);
        return true;
    }
    const auto* item = dynamic_cast<const vekDBMeasuredItem*>(node);
    const vekFeature* shape = item != nullptr ? item->GetFeature() : nullptr;
    if (shape == nullptr)
        return false;
    shape->GetBoundingBox(box, system);
    return true;
}

void AppendBoxNode(vekDBBoxCO& boxes, const vekString& label, const vekBox& box)
{
    std::unique_ptr<vekDBBox> node = vekDBBox::ConstructFromBox(label, nullptr, box);
    boxes.Add(node.get());
    node.release();
}

// Assemblies find the builder from the start of the program on.
const bool s_servicesInstalled = []
{
    vekAssemblyBuilder::SetServices(vekProbeBuilder::GetProbePartServices());
    return true;
}();

// Attaches a built part for good; a part that is not attached anywhere stays with the
// caller's pointer and goes with it.
void KeepAttached(std::unique_ptr<vekProbePart>& part)
{
    if (part->GetParent() != nullptr)
        part.release();
}
} // namespace

// m_tips is not null in either constructor: without a collection it points at m_ownTips inside
// this same object. A copied builder would point into the one it came from, which is why copying
// has to stay ruled out.
vekProbeBuilder::vekProbeBuilder(const vekComponentPartCO& components, vekSensorTipCO* tips,
                                 vekCoordinateSystemCO* connectorSystems, vekXMLCatalogCO* catalogues)
    : m_components(components), m_tips(tips != nullptr ? tips : &m_ownTips), m_connectorSystems(connectorSystems),
      m_catalogues(catalogues)
{
}

vekProbeBuilder::vekProbeBuilder(vekSensorTipCO* tips, vekCoordinateSystemCO* connectorSystems,
                                 vekXMLCatalogCO* catalogues)
    : m_tips(tips != nullptr ? tips : &m_ownTips), m_connectorSystems(connectorSystems),
      m_catalogues(catalogues)
{
}

vekProbeBuilder::~vekProbeBuilder() = default;

vekAssemblyBuilder::Services vekProbeBuilder::GetProbePartServices()
{
    vekAssemblyBuilder::Services services{};
    services.partIdentityOf = &PartIdentityOf;
    services.create = &CreateBuilder;
    services.makeConnectorNode = &MakeConnectorNode;
    services.isAutomaticJoint = &IsAutomaticJoint;
    services.catalogIndexOf = &CatalogIndexOf;
    services.upperConnectorOf = &UpperConnectorOf;
    services.lowerConnectorOf = &LowerConnectorOf;
    services.azimuthComponentOf = &AzimuthComponentOf;
    services.shapeBoxOf = &ShapeBoxOf;
    services.appendBoxNode = &AppendBoxNode;
    return services;
}

void vekProbeBuilder::AddNote(vekTree* node, const vekString& path, const vekString& value)
{
    if (node != nullptr)
        node->AddPathValue(path.GetString(), value, PROBE_BUILDER_NOTE_IMAGE, vekDBTYPE_UNKNOWN);
}

void vekProbeBuilder::AddCurrentTip(const vekCoordinateSystem& system)
{
    vekSensorTip tip;
    tip.SetPosition(system.GetOrigin());
    vekVector direction(0, 0, 1);
    system.VectorFromCsy(direction);
    tip.SetDirection(direction);
    const int index = m_tips->Add(tip);
    m_tips->SetCurrent(index, 0);
}

void vekProbeBuilder::AddConnectorSystem(const vekProbePart& part, int number, int connector,
                                         const vekCoordinateSystem& system)
{
    vekString name;
    // Part 2 with a free connector 0 of type M2 gives "2.0.M2".
    name.Format("%d.%d.%s", number, connector, part.GetLowerConnectorType(connector).GetString());
    auto placed = std::make_unique<vekCoordinateSystem>(ConnectorIn(system, part, connector, name));
    // The collection takes the system over only when Add agrees; with no collection, or after a
    // refusal, the pointer still owns it and it is deleted here.
    if (m_connectorSystems != nullptr && m_connectorSystems->Add(placed.get()))
        placed.release();
}

// Answers false at the first failure and does not go on to the remaining connectors. Parts
// attached further up stay in the tree.
bool vekProbeBuilder::Build(vekTree* parent, int number, const vekCoordinateSystem& system, int connector)
{
    // m_visited is never cleared, so a number can be built once in the builder's life. If parts 1
    // and 2 both name part 3, the second request is refused, and so is a loop back to 0.
    if (m_visited.Find(number) >= 0)
    {
        vekString note;
        note.Format("/Recursive part definition, part %d previously specified", number);
        AddNote(parent, note, vekString());
        return false;
    }
    // Recorded before the recursion below, or a loop would not be noticed. A number missing from
    // the list is recorded too.
    m_visited.Add(number);
    const int index = m_components.IndexOfNumber(number);
    if (index < 0)
    {
        vekString note;
        note.Format("/Part %d  not found", number);
        AddNote(parent, note, vekString());
        return false;
    }
    const vekComponentPart& component = m_components.GetAt(index);
    if (component.GetType().IsBlank() || component.GetPart().IsBlank())
        return false;

    const double azimuth = component.GetAzimuth();
    const vekCoordinateSystem partSystem = Turned(system, azimuth);
    std::unique_ptr<vekProbePart> part;
    vekTree* geometry = nullptr;
    if (component.GetType() == "Stylus")
    {
        // BuildStylus and SetTipIndex both use the current tip, so it has to be made first.
        AddCurrentTip(partSystem);
        auto stylus = std::make_unique<vekStylusPart>(component.GetType(), component.GetPart(), azimuth, m_catalogues);
        stylus->SetConnectorNo(connector);
        stylus->SetPartNo(number);
        stylus->SetTipIndex(m_tips->GetCurrentIndex());
        vekStylusPart* built = stylus.get();
        part = std::move(stylus);
        geometry = built->BuildStylus(m_tips->GetCurrent(), parent, partSystem, *m_tips);
    }
    else
    {
        part = std::make_unique<vekProbePart>(component.GetType(), component.GetPart(), m_catalogues, azimuth,
                                              vekDBTYPE_PROBEPART);
        part->SetConnectorNo(connector);
        part->SetPartNo(number);
        geometry = part->Build(parent, partSystem);
    }
    if (geometry == nullptr)
    {
        // The part goes, and its own note with it: the parent keeps one that names it.
        if (!part->HasDefinition())
            AddNote(parent, vekString("/Part not found in catalog"), component.GetPart());
        return false;
    }
    m_parameters.Merge(part->GetParameters());
    vekProbePart* built = part.get();
    KeepAttached(part);

    if (number == 0)
    {
        m_upperConnector = built->GetUpperConnectorType();
        m_dockingPortType = built->GetDockingPortType();
    }
    auto azimuthNode = std::make_unique<vekAssemblyAzimuth>(number, azimuth);
    // The node is made afresh with every build, while the angle itself is saved as the part's
    // "Azimuth" property.
    azimuthNode->SetFlags(vekDBSTATE_NOSAVE, true);
    built->AddChild(std::move(azimuthNode));

    const int count = built->GetLowerConnectorCount();
    const vekIntArray& connections = component.GetConnections();
    for (int i = 0; i < count; ++i)
    {
        // The connection list may be shorter than the part's connector count; missing entries
        // count as free, like negative ones. With three connectors and the list {4}, connector 0
        // carries part 4, and 1 and 2 are free.
        const int child = i < connections.GetCount() ? *connections.GetAt(i) : -1;
        if (child >= 0)
        {
            if (!Build(built, child, ConnectorIn(partSystem, *built, i, vekString("New")), i))
                return false;
        }
        else if (!built->GetLowerConnectorType(i).IsEmpty())
            AddConnectorSystem(*built, number, i, partSystem);
    }
    return true;
}

// Unlike Build it keeps going after a failed child, so one damaged part does not cost its
// siblings. The loader has to stand on the part's element and is back on it at the end.
bool vekProbeBuilder::BuildFromXML(vekTree* parent, const vekCoordinateSystem& system, bool root,
                                   vekDataLoader& loader)
{
    int32_t connectorNo = 0;
    int32_t partNo = 0;
    double azimuth = 0.0;
    vekString label;
    loader.ReadInt("ConnectorNo", connectorNo);
    loader.ReadInt("PartNo", partNo);
    loader.ReadDouble("Azimuth", azimuth);
    if (loader.EnterSection("TreeData"))
    {
        loader.ReadString("Label", label);
        loader.LeaveSection();
    }
    vekString element;
    // Asked only after TreeData has been left, since it names the section the loader stands in.
    loader.GetSectionName(element);
    const vekCoordinateSystem partSystem = Turned(system, azimuth);

    std::unique_ptr<vekProbePart> part;
    vekTree* geometry = nullptr;
    if (element == "ProbePart")
    {
        vekString defineName;
        loader.ReadString("DefineName", defineName);
        // A part without its definition's name cannot be built: it is refused whole, and
        // the assembly takes nothing from it (neither connectors nor the part's catalogue entry).
        if (defineName.IsBlank())
        {
            vekString message;
            message.Format(Translate("The stored part %s names no definition and was not built").GetString(),
                           label.GetString());
            vekErrorMGR::Add(message);
            return false;
        }
        part = std::make_unique<vekProbePart>(defineName, label, m_catalogues, azimuth, vekDBTYPE_PROBEPART);
        geometry = part->Build(parent, partSystem);
    }
    else if (element == "ProbeStylus")
    {
        AddCurrentTip(partSystem);
        auto stylus = std::make_unique<vekStylusPart>(vekString("Stylus"), label, azimuth, m_catalogues);
        vekStylusPart* made = stylus.get();
        part = std::move(stylus);
        geometry = made->BuildStylus(m_tips->GetCurrent(), parent, partSystem, *m_tips);
    }
    else
        return false;

    part->SetConnectorNo(connectorNo);
    part->SetPartNo(partNo);
    vekProbePart* built = part.get();
    // A part without geometry can survive this too: vekProbePart::Build hangs one that is missing
    // from the catalogue, with its note, under the parent.
    KeepAttached(part);
    auto azimuthNode = std::make_unique<vekAssemblyAzimuth>(0, azimuth);
    azimuthNode->SetFlags(vekDBSTATE_NOSAVE, true);
    built->AddChild(std::move(azimuthNode));

    // A part that could not be built stays with its note, and the build answers false.
    bool complete = geometry != nullptr;
    if (element == "ProbePart")
    {
        if (root)
        {
            m_upperConnector = built->GetUpperConnectorType();
            m_dockingPortType = built->GetDockingPortType();
        }
        const int count = built->GetLowerConnectorCount();
        for (int i = 0; i < count; ++i)
        {
            bool found = false;
            // The call stands left of &&, so an earlier failure does not keep the children of this
            // connector from being loaded.
            complete = LoadChildAt(*built, i, system, loader, found) && complete;
            if (!found)
                AddConnectorSystem(*built, partNo, i, system);
        }
    }
    return complete;
}

// Walks all saved children once per connector and builds those whose ConnectorNo matches; more
// than one may match. With no Children section it answers true and found stays false, so the
// caller treats the connector as free.
bool vekProbeBuilder::LoadChildAt(vekProbePart& part, int connector, const vekCoordinateSystem& system,
                                  vekDataLoader& loader, bool& found)
{
    found = false;
    if (!loader.EnterSection("Children"))
        return true;
    bool complete = true;
    for (int n = 1; loader.EnterChildAt(n); ++n)
    {
        int32_t childConnector = -1;
        loader.ReadInt("ConnectorNo", childConnector);
        if (childConnector == connector)
        {
            found = true;
            complete = BuildFromXML(&part, ConnectorIn(system, part, connector, vekString("New")), false, loader) &&
                       complete;
        }
        // Every child entered is left again, matching or not, so the next EnterChildAt starts from
        // Children.
        loader.LeaveSection();
    }
    loader.LeaveSection();
    return complete;
}
