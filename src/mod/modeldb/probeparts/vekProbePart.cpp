/*
 * Creates the content of one probe part node from its catalogue definition: supplier and connector
 * notes, parameters, extra models and the shapes of its geometry. The constructor looks the
 * definition up; Build needs it and leads through BuildGeometry to BuildElement, which reads one
 * element's keywords into ElementValues and lets the SHAPES table choose the maker. Shapes are
 * placed in the system handed to Build, not relative to the part. The connector getters read the
 * same definition and work without a build, while IsDefined and the saved supplier depend on one.
 * Free functions at the end resolve part names and model files.
 */
#include "vekProbePart.h"

#include "vekBox.h"
#include "vekConfig.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekDBAttributes.h"
#include "vekDBBox.h"
#include "vekDBCone.h"
#include "vekDBCylinder.h"
#include "vekDBDisc.h"
#include "vekDBMenuDef.h"
#include "vekDBMeshCO.h"
#include "vekDBSphere.h"
#include "vekDBTypeTable.h"
#include "vekDataPath.h"
#include "vekDataSaver.h"
#include "vekFileName.h"
#include "vekPathList.h"
#include "vekPathListModifierVRML.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekVector.h"
#include "vekXMLCatalog.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLPartsCatalog.h"

#include <array>
#include <cstdio>
#include <memory>

namespace
{
constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;
constexpr double PI = 3.14159265358979323846;

// Image codes of the nodes the build makes.
constexpr int NOTE_IMAGE = 28;
constexpr int VALUE_IMAGE = 40;
constexpr int SUPPLIER_IMAGE = 48;
constexpr int GEOMETRY_IMAGE = 72;
constexpr int BRANCH_IMAGE = 24;

// The keywords of a geometry element, in the order they are applied: a later one wins over
// an earlier one that sets the same value (Diameter over Radius, Colour over Color).
enum Keyword
{
    KW_TYPE,
    KW_HEIGHT,
    KW_WIDTH,
    KW_DEPTH,
    KW_RADIUS,
    KW_TOP_RADIUS,
    KW_BOTTOM_RADIUS,
    KW_DIAMETER,
    KW_TOP_DIAMETER,
    KW_BOTTOM_DIAMETER,
    KW_MATERIAL,
    KW_COLOR,
    KW_COLOUR,
    KW_TEXTURE,
    KW_POSITION,
    KW_AXIS,
    KW_MINOR_AXIS,
    KW_FILE,
    KW_START_ANGLE,
    KW_END_ANGLE,
    KW_START_ELEVATION,
    KW_END_ELEVATION,
    KW_INNER_RADIUS,
    KW_INTERNAL,
    KW_COUNT
};

// The names stand in the order of Keyword, since the enum value is the index. The size is fixed by
// KW_COUNT, so a forgotten name would not stop the compiler but leave a null at the end.
constexpr std::array<const char*, KW_COUNT> KEYWORDS = {
    "Type",         "Height",     "Width",          "Depth",       "Radius",   "TopRadius",
    "BottomRadius", "Diameter",   "TopDiameter",    "BottomDiameter", "Material", "Color",
    "Colour",       "Texture",    "Position",       "Axis",        "MinorAxis", "File",
    "StartAngle",   "EndAngle",   "StartElevation", "EndElevation", "InnerRadius", "Internal"};

struct Material
{
    const char* name;
    int code;
};

// A Material text that is not listed here leaves the default code 1, that of Aluminium.
constexpr Material MATERIALS[] = {{"Aluminium", 1}, {"Stainless", 2},  {"Bakeolite", 4},
                                  {"Ruby", 8},      {"Ceramic", 16},   {"BlackAnodised", 32}};

// "%lf" of the text; 0 when it does not read as a number.
double ReadNumber(const vekString& text)
{
    double value = 0.0;
    if (std::sscanf(text.GetString(), "%lf", &value) != 1)
        return 0.0;
    return value;
}

// The values of one geometry element, starting from the defaults.
struct ElementValues
{
    vekString type{"Unknown"};
    double height = 0.0;
    double width = 0.0;
    double depth = 0.0;
    double radius = 5.0;
    double topRadius = 5.0;
    double bottomRadius = 10.0;
    int material = 1;
    int colour = 0;
    vekString texture;
    bool hasTexture = false;
    vekCoordinate position;
    vekVector axis{0, 0, 1};
    vekVector minorAxis{1, 0, 0};
    vekString file;
    // Angles are held in radians here, though the catalogue gives them in degrees. The defaults
    // span the full circle and, with elevations from -PI/2 to PI/2, the whole sphere.
    double startAngle = 0.0;
    double endAngle = 2.0 * PI;
    double startElevation = -PI / 2.0;
    double endElevation = PI / 2.0;
    double innerRadius = 0.0;
    bool internal = false;
};

vekColor ColourOf(int value)
{
    return vekColor::ConstructRGB(static_cast<uint32_t>(value));
}

// The axis is used at its own length: distance 5 along (0, 0, 1) moves 5 in Z, along (0, 0, 2) it
// moves 10.
vekCoordinate Along(const vekCoordinate& point, const vekVector& axis, double distance)
{
    return vekCoordinate(point.GetX() + axis.GetI() * distance, point.GetY() + axis.GetJ() * distance,
                         point.GetZ() + axis.GetK() * distance);
}

using ShapeMaker = std::unique_ptr<vekDBMeasuredItem> (*)(const ElementValues& v, const vekString& name,
                                                             vekProbePart* part, vekColor& partColour);

std::unique_ptr<vekDBMeasuredItem> MakeCylinder(const ElementValues& v, const vekString& name, vekProbePart* part,
                                                vekColor&)
{
    auto cylinder = std::make_unique<vekDBCylinder>(name, part);
    cylinder->SetAxis(v.axis);
    // The body runs from the position along the axis: the position is the foot of the cylinder,
    // not its middle.
    cylinder->SetDistanceToTop(v.height);
    cylinder->SetDistanceToBottom(0.0);
    cylinder->SetRadius(v.radius);
    cylinder->SetCenter(v.position);
    cylinder->SetCircle(true);
    cylinder->SetMaterialSide(1);
    cylinder->SetAngles(0.0, part->GetAzimuth() * DEGREES_TO_RADIANS);
    return cylinder;
}

std::unique_ptr<vekDBMeasuredItem> MakeCone(const ElementValues& v, const vekString& name, vekProbePart* part,
                                            vekColor&)
{
    auto cone = std::make_unique<vekDBCone>(name, part);
    // The element gives the foot, the node is set up from the middle. Position (0, 0, 0), axis Z
    // and height 10 put the centre at Z 5, with the ends 5 to either side.
    cone->SetNormalised(Along(v.position, v.axis, v.height / 2.0), v.axis, v.bottomRadius, v.height / 2.0,
                        v.topRadius, -v.height / 2.0, 0.0, 2.0 * PI, false);
    cone->SetCircle(true);
    cone->SetMaterialSide(1);
    return cone;
}

std::unique_ptr<vekDBMeasuredItem> MakeBox(const ElementValues& v, const vekString& name, vekProbePart* part,
                                           vekColor&)
{
    auto box = std::make_unique<vekDBBox>(name, part);
    // Half the height up the axis, so that the position means the foot here as it does for the
    // cylinder and the cone.
    box->SetPosition(Along(v.position, v.axis, v.height / 2.0));
    box->SetHeight(v.height);
    box->SetWidth(v.width);
    box->SetDepth(v.depth);
    box->SetZAxis(v.axis);
    box->SetXAxis(v.minorAxis);
    return box;
}

std::unique_ptr<vekDBMeasuredItem> MakeSphere(const ElementValues& v, const vekString& name, vekProbePart* part,
                                              vekColor& partColour)
{
    auto sphere = std::make_unique<vekDBSphere>(name, part);
    sphere->SetAxis(v.axis);
    sphere->SetRadius(v.radius);
    sphere->SetCenter(v.position);
    sphere->SetAngles(v.startAngle, v.endAngle);
    sphere->SetElevations(v.startElevation, v.endElevation);
    sphere->SetSurfaceType(v.internal ? 0 : 1);
    // Only the sphere changes the part's own colour; the other makers leave the reference alone.
    // With several spheres the last one decides.
    partColour = ColourOf(v.colour);
    return sphere;
}

std::unique_ptr<vekDBMeasuredItem> MakeModel(const ElementValues& v, const vekString& name, vekProbePart* part,
                                             vekColor&)
{
    auto meshes = std::make_unique<vekDBMeshCO>(name, part);
    vekVector y;
    // Only two axes come from the element, the third is their cross product: Z (0, 0, 1) with X
    // (1, 0, 0) gives Y (0, 1, 0). Normalising brings it to length 1 when the two are not exactly
    // perpendicular.
    v.axis.CrossProduct(v.minorAxis, y);
    y.Normalise();
    meshes->GetPlacement().SetFromAxes(v.position, v.minorAxis, y, v.axis);
    if (!v.file.IsBlank())
        meshes->SetModelFile(ResolveModelFile(vekFileName(v.file)));
    return meshes;
}

std::unique_ptr<vekDBMeasuredItem> MakeDisc(const ElementValues& v, const vekString& name, vekProbePart* part,
                                            vekColor&)
{
    auto disc = std::make_unique<vekDBDisc>(name, part);
    disc->SetCenter(v.position);
    disc->SetAxis(v.axis);
    disc->SetRadius(v.radius);
    disc->SetInnerRadius(v.innerRadius);
    disc->SetAngles(v.startAngle, v.endAngle);
    disc->SetMaterialSide(v.internal ? 0 : 1);
    return disc;
}

struct ShapeType
{
    const char* name;
    ShapeMaker make;
};

constexpr ShapeType SHAPES[] = {{"Cylinder", MakeCylinder}, {"Cone", MakeCone},   {"Box", MakeBox},
                                {"Sphere", MakeSphere},     {"Model", MakeModel}, {"Disc", MakeDisc}};

// The shape node of the element's type (case ignored), or null for a type outside the six.
std::unique_ptr<vekDBMeasuredItem> MakeShape(const ElementValues& v, const vekString& name, vekProbePart* part,
                                             vekColor& partColour)
{
    for (const ShapeType& shape : SHAPES)
    {
        if (v.type == shape.name)
            return shape.make(v, name, part, partColour);
    }
    return nullptr;
}
} // namespace

// The definition is found by the part name; the definition name plays no part in the lookup. With
// no catalogues, or no such part in them, it stays unset and Build makes a note instead of shapes.
vekProbePart::vekProbePart(const vekString& defineName, const vekString& partName, vekXMLCatalogCO* catalogues,
                           double azimuth, const vekMask& type)
    : vekTree(partName, type, 1), m_defineName(defineName), m_azimuth(azimuth), m_colour(ColourOf(0xFFFFFF)),
      m_catalogues(catalogues)
{
    SetFlags(vekDBSTATE_SELECTABLE, true);
    if (m_catalogues != nullptr)
        m_catalogues->FindById(partName.GetString(), m_definition);
}

vekProbePart::~vekProbePart() = default;

void vekProbePart::BuildMenu(vekDBMenuDef&)
{
}

bool vekProbePart::OnCommand(int)
{
    return true;
}

// Returns the geometry node, or null. The two null cases differ: without a definition name nothing
// is attached, while a part missing from the catalogue is hung under the parent with a note, and
// the caller decides whether it stays.
vekTree* vekProbePart::Build(vekTree* parent, const vekCoordinateSystem& system)
{
    if (m_defineName.IsEmpty())
        return nullptr;
    if (!m_definition.IsSet())
    {
        AddPathValue("/Part not found in catalog", GetLabel(), NOTE_IMAGE, vekDBTYPE_UNKNOWN);
        // From here on the part belongs to the tree as well. A caller that holds it in a smart
        // pointer has to release it to keep it, as BuildFromXML does, or let the pointer delete
        // it, as Build in vekProbeBuilder does.
        if (parent != nullptr)
            parent->AddChild(this);
        return nullptr;
    }
    return BuildGeometry(m_definition, parent, system);
}

// A returned node means that the definition was found, not that a shape was made: a part without
// usable elements gets a note yet counts as built.
vekTree* vekProbePart::BuildGeometry(const vekXMLCatalogElement& definition, vekTree* parent,
                                     const vekCoordinateSystem& system)
{
    const vekString supplierText = definition.GetChildText("Supplier");
    vekTree* supplier = AddPathValue("/Supplier", supplierText.IsEmpty() ? vekString("Unknown") : supplierText, 0,
                                     vekDBTYPE_UNKNOWN);
    supplier->GetTreeData()->SetImageIndex(SUPPLIER_IMAGE);
    // Supplier, connector and geometry nodes are not saved, as each build makes them again from
    // the catalogue. The supplier's text is written as a property by WriteProperties.
    supplier->SetFlags(vekDBSTATE_NOSAVE, true);

    const vekString upperText = definition.GetChildText("UpperConnector");
    vekTree* upper = AddPathValue("/Upper Connector", upperText.IsEmpty() ? vekString("Unknown") : upperText,
                                  VALUE_IMAGE, vekDBTYPE_UNKNOWN);
    upper->SetFlags(vekDBSTATE_NOSAVE, true);

    definition.GetParameterList(m_parameters, "Parameters");

    vekTree* geometry = AddPath("/Geometry", 0, vekDBTYPE_UNKNOWN);
    geometry->GetTreeData()->SetImageIndex(GEOMETRY_IMAGE);
    geometry->SetFlags(vekDBSTATE_NOSAVE, true);

    vekXMLCatalogElement geometryElement;
    if (definition.FindChild("Geometry", geometryElement))
    {
        AddExtraModels(geometryElement);
        vekXMLCatalogElement element;
        // Elements count from 1. The loop ends at the first missing one and also at the first that
        // holds no keyword, so elements after an empty one are not read.
        for (int n = 1; geometryElement.FindChild("Element", element, n); ++n)
        {
            if (!BuildElement(element, n, geometry, system))
                break;
        }
    }

    // Has to follow the elements, because m_defined is set while they are read.
    if (!IsDefined())
        AddPath("/No definition for part", 0, vekDBTYPE_UNKNOWN)->GetTreeData()->SetImageIndex(NOTE_IMAGE);
    if (!m_preAdded && parent != nullptr)
        parent->AddChild(this);
    return geometry;
}

// Fills the values keyword by keyword, then makes the shape. Returns whether a keyword was found,
// not whether a shape came of it, so an element of unknown type does not end the loop in
// BuildGeometry.
bool vekProbePart::BuildElement(const vekXMLCatalogElement& element, int number, vekTree* geometry,
                                const vekCoordinateSystem& system)
{
    vekString name;
    if (element.HasChild("Name"))
        name = element.GetChildText("Name");
    else
        name.Format("Element%d", number);

    ElementValues v;
    // The defaults are in the part's own coordinates and must be converted too, in case Position,
    // Axis or MinorAxis is missing. With the system's origin at Z 20 the default position becomes
    // (0, 0, 20).
    system.PointFromCsy(v.position);
    system.VectorFromCsy(v.axis);
    system.VectorFromCsy(v.minorAxis);

    // The keyword nodes wait in a holder of their own until the shape exists.
    vekTree holder(vekString("Parameters"), vekDBTYPE_UNKNOWN, 0);
    bool hadKeyword = false;
    // Goes through the keywords, not through the element's children, so the order in which the
    // catalogue writes them does not matter.
    for (int k = 0; k < KW_COUNT; ++k)
    {
        const char* keyword = KEYWORDS[static_cast<size_t>(k)];
        const vekString text = element.GetChildText(keyword);
        if (text.IsEmpty())
            continue;
        auto data = std::make_unique<vekTreeData>(vekString(keyword), vekDBTYPE_UNKNOWN);
        data->SetValue(text);
        data->SetImageIndex(VALUE_IMAGE);
        holder.AddChild(std::make_unique<vekTree>(std::move(data), 1));
        m_defined = true;
        hadKeyword = true;
        const double number = ReadNumber(text);
        switch (k)
        {
        case KW_TYPE:
            v.type = text;
            break;
        case KW_HEIGHT:
            v.height = number;
            break;
        case KW_WIDTH:
            v.width = number;
            break;
        case KW_DEPTH:
            v.depth = number;
            break;
        case KW_RADIUS:
            v.radius = number;
            break;
        case KW_TOP_RADIUS:
            v.topRadius = number;
            break;
        case KW_BOTTOM_RADIUS:
            v.bottomRadius = number;
            break;
        // Handled after KW_RADIUS, so with Radius 4 and Diameter 6 the radius ends as 3.
        case KW_DIAMETER:
            v.radius = number / 2.0;
            break;
        case KW_TOP_DIAMETER:
            v.topRadius = number / 2.0;
            break;
        case KW_BOTTOM_DIAMETER:
            v.bottomRadius = number / 2.0;
            break;
        case KW_MATERIAL:
            for (const Material& material : MATERIALS)
            {
                if (text == material.name)
                    v.material = material.code;
            }
            break;
        case KW_COLOR:
        case KW_COLOUR:
            v.colour = element.GetChildColour(keyword);
            break;
        case KW_TEXTURE:
            v.texture = text;
            v.hasTexture = true;
            break;
        case KW_POSITION:
            // Replaces the converted default by a value in part coordinates, which therefore needs
            // its own conversion. In an unturned system at Z 20, (0, 0, 5) becomes (0, 0, 25).
            v.position = element.GetChildCoordinate(keyword);
            system.PointFromCsy(v.position);
            break;
        case KW_AXIS:
            v.axis = element.GetChildVector(keyword);
            system.VectorFromCsy(v.axis);
            break;
        case KW_MINOR_AXIS:
            v.minorAxis = element.GetChildVector(keyword);
            system.VectorFromCsy(v.minorAxis);
            break;
        case KW_FILE:
            v.file = text;
            break;
        case KW_START_ANGLE:
            v.startAngle = number * DEGREES_TO_RADIANS;
            break;
        case KW_END_ANGLE:
            v.endAngle = number * DEGREES_TO_RADIANS;
            break;
        case KW_START_ELEVATION:
            v.startElevation = number * DEGREES_TO_RADIANS;
            break;
        case KW_END_ELEVATION:
            v.endElevation = number * DEGREES_TO_RADIANS;
            break;
        case KW_INNER_RADIUS:
            v.innerRadius = number;
            break;
        case KW_INTERNAL:
            // Other texts count as false, including "1" and "yes".
            v.internal = text == "true";
            break;
        default:
            break;
        }
    }

    std::unique_ptr<vekDBMeasuredItem> shape = MakeShape(v, name, this, m_colour);
    if (shape != nullptr)
    {
        vekDBAttributes attributes(ColourOf(v.colour));
        attributes.SetInteger(v.material);
        if (v.hasTexture)
            attributes.SetText(v.texture);
        shape->CopyAttributes(attributes);
        shape->MarkCatalogueGeometry();
        // The loop relies on AddChild taking each node out of the holder, so that the next one
        // becomes number 0; an index counting up would skip every second node. Without a shape the
        // nodes go with the holder.
        while (holder.GetChildren().GetCount() > 0)
            shape->AddChild(holder.GetChildren().GetAt(0));
        geometry->AddChild(std::move(shape));
    }
    return hadKeyword;
}

void vekProbePart::AddExtraModels(const vekXMLCatalogElement& geometry)
{
    vekXMLCatalogElement extra;
    if (!geometry.FindChild("ExtraModels", extra))
        return;
    vekTreeHelper helper(this);
    helper.AddBranch("ExtraModels", BRANCH_IMAGE, vekDBSTATE_NOSAVE);
    vekXMLCatalogElement model;
    // Takes each child of ExtraModels whatever its element name, counting from 1.
    for (int n = 1; extra.GetChild(n, model); ++n)
        helper.AddString(model.GetChildText("Name").GetString(), model.GetChildText("File"), "ExtraModels");
}

// "Undefined" is the name ReadPartName falls back to when none is configured; a part with that
// label does not count as defined, even with geometry.
bool vekProbePart::IsDefined() const
{
    return m_defined && !(GetLabel() == "Undefined");
}

vekString vekProbePart::GetUpperConnectorType() const
{
    return m_definition.GetChildText("UpperConnector");
}

vekString vekProbePart::GetDockingPortType() const
{
    vekString type;
    m_definition.GetDockingType(type);
    return type;
}

// Gives -1 without a definition name. A loop up to the count then does nothing, but the value must
// not be used as a size.
int vekProbePart::GetLowerConnectorCount() const
{
    if (m_defineName.IsEmpty())
        return -1;
    return m_definition.GetLowerConnectorCount();
}

vekString vekProbePart::GetLowerConnectorType(int index) const
{
    vekString type;
    m_definition.GetLowerConnectorName(index, type);
    return type;
}

// Relative to the part; for its place in the assembly it has to be composed with the system the
// part stands in.
vekCoordinateSystem vekProbePart::GetLowerConnectorSystem(int index) const
{
    vekCoordinateSystem system{vekString("Local")};
    m_definition.GetLowerConnectorSystem(index, system);
    return system;
}

vekString vekProbePart::GetPartNumber() const
{
    const vekString number = m_definition.GetChildText("PartNumber");
    return number.IsEmpty() ? vekString("Unspecified") : number;
}

int vekProbePart::GetCatalogIndex() const
{
    if (m_catalogues == nullptr || !m_definition.IsSet())
        return -1;
    for (int i = 0; i < m_catalogues->GetCount(); ++i)
    {
        // Compares the catalogue objects themselves, not their file names, so the index holds only
        // while the collection keeps its order.
        if (m_catalogues->GetAt(i) == m_definition.GetCatalogue())
            return i;
    }
    return -1;
}

// BuildFromXML in vekProbeBuilder reads DefineName, ConnectorNo, PartNo and Azimuth back under
// these keys, so both sides have to change together. The other entries are not read there.
void vekProbePart::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("PartsCatalog", m_definition.GetCatalogue() != nullptr && m_definition.IsSet()
                                          ? m_definition.GetCatalogue()->GetFileName()
                                          : vekString());
    saver.WriteBool("Defined", m_defined);
    saver.WriteString("DefineName", m_defineName);
    saver.WriteBool("PreAdded", m_preAdded);
    saver.WriteDouble("Azimuth", m_azimuth);
    saver.WriteInt("ConnectorNo", m_connectorNo);
    saver.WriteInt("PartNo", m_partNo);
    saver.WriteString("PartNumber", GetPartNumber());
    if (FindByPath("Supplier") != nullptr)
        saver.WriteString("Supplier", GetChildString("Supplier"));
}

// The given key goes first, then the general "Part" entry, so the answer is not empty even for a
// configuration that names no part.
vekString vekProbePart::ReadPartName(const vekConfig& config, const char* key)
{
    vekString name = config.ReadString(key, "");
    if (name.IsEmpty())
        name = config.ReadString("Part", "");
    if (name.IsEmpty())
        name = "Undefined";
    return name;
}

const char* GetComponentFileSuffix()
{
    return ".cfg";
}

bool IsProbeHead(const vekString& partName)
{
    return partName == "Head" || partName == "KV47D";
}

// For "tips/ball.wrl" the search looks for "ball.wrl" in Data/Models/tips of the installation. The
// answer is blank when no file is named or none is found, so callers can test it with IsBlank.
vekFileName ResolveModelFile(const vekFileName& file)
{
    if (file.IsBlank())
        return vekFileName();
    const vekFileName whole(vekDataPath("Data/Models/", vekDATAPATH_INSTALL) + file.GetFullName());
    vekPathList folders(whole.GetPath().GetString());
    vekString name = whole.GetName();
    if (!whole.GetSuffix().IsEmpty())
        name += "." + whole.GetSuffix();
    vekPathListModifierVRML modifier;
    const vekString found = folders.FindFile(name.GetString(), modifier);
    if (found.IsEmpty())
        return vekFileName();
    return vekFileName(found);
}
