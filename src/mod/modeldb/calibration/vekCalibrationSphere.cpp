/*
 * Keeps a reference sphere's radius and stalk values in step with their property nodes and
 * exchanges them with dialog lists, configuration files, sessions and written XML. A setter writes
 * the member and then its node, while loading from a session writes the members directly and
 * refreshes the nodes through UpdateTypeDisplay. UpdateGeometry turns location, radius and stalk
 * direction into a bounding box, which has real extents only while the part is located. Building,
 * refreshing and reading the nodes rely on one shared set of labels.
 */
#include "vekCalibrationSphere.h"

#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekMathsXMLWriter.h"
#include "vekMemberTableEntry.h"
#include "vekParameterList.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTreeData.h"
#include "vekUtils.h"

namespace
{
// The nodes under TYPE_BRANCH, in the order they are made.
const char* const RADIUS = "Sphere Radius";
const char* const CLEARANCE = "Stalk Clearance";
// Indexed like the vector's components, so one loop counter serves both label and value.
const char* const DIRECTION[3] = {"Stalk Direction I", "Stalk Direction J", "Stalk Direction K"};
const char* const STALK_RADIUS = "Stalk Radius";
const double STALK_LENGTH = 50.0;
} // namespace

// The rows include inherited members, and vekMemberEnd() must stay last. These names have no
// spaces, unlike the node labels: "StalkClearance" here, "Stalk Clearance" in the tree.
const vekMemberTableEntry vekCalibrationSphere::s_memberTable[] = {
    vekMemberDouble<&vekCalibrationSphere::m_sphereRadius>("SphereRadius"),
    vekMemberDouble<&vekCalibrationSphere::m_stalkClearance>("StalkClearance"),
    vekMemberObject<&vekCalibrationSphere::m_stalkDirection>("StalkDirection"),
    vekMemberDouble<&vekCalibrationSphere::m_stalkRadius>("StalkRadius"),
    vekMemberInt<&vekCalibrationSphere::m_numberOfTouchPoints>("NumberOfTouchPoints"),
    vekMemberString<&vekCalibrationSphere::m_type>("Type"),
    vekMemberString<&vekCalibrationSphere::m_name>("Name"),
    vekMemberDouble<&vekCalibrationSphere::m_searchDistance>("SearchDistance"),
    vekMemberDouble<&vekCalibrationSphere::m_approachDistance>("ApproachDistance"),
    vekMemberObject<&vekCalibrationSphere::m_location>("Location"),
    vekMemberString<&vekCalibrationSphere::m_lastLocated>("LastLocated"),
    vekMemberString<&vekCalibrationSphere::m_locatedWith>("LocatedWith"),
    vekMemberBool<&vekCalibrationSphere::m_located>("Located"),
    vekMemberDouble<&vekCalibrationSphere::m_heightOffBed>("HeightOffBed"),
    vekMemberBool<&vekCalibrationSphere::m_plusXPlusYClear>("PlusXPlusYClear"),
    vekMemberBool<&vekCalibrationSphere::m_plusXMinusYClear>("PlusXMinusYClear"),
    vekMemberBool<&vekCalibrationSphere::m_minusXMinusYClear>("MinusXMinusYClear"),
    vekMemberBool<&vekCalibrationSphere::m_minusXPlusYClear>("MinusXPlusYClear"),
    vekMemberEnd(),
};

vekCalibrationSphere::vekCalibrationSphere(const vekString& name, vekCalPartMGR* manager)
    : vekCalibrationPart(name, manager, vekDBTYPE_CALIBRATIONSPHERE), m_stalkDirection(0, 0, 0)
{
    // Replaces the zero direction of the initialiser list with (0, 0, 1). Called from a
    // constructor, it runs this class's version even when a derived object is being made.
    SetDefaults();
}

vekCalibrationSphere::~vekCalibrationSphere() = default;

const vekMemberTableEntry* vekCalibrationSphere::GetMemberTable() const
{
    return s_memberTable;
}

// The member is set whether or not the nodes exist; without a type branch just the node step is
// skipped. The bounding box is not worked out again here, which is UpdateGeometry's job.
void vekCalibrationSphere::SetSphereRadius(double radius)
{
    m_sphereRadius = radius;
    if (vekTree* branch = FindTypeBranch())
        branch->SetChildDouble(RADIUS, radius);
}

void vekCalibrationSphere::SetStalkRadius(double radius)
{
    m_stalkRadius = radius;
    if (vekTree* branch = FindTypeBranch())
        branch->SetChildDouble(STALK_RADIUS, radius);
}

void vekCalibrationSphere::SetStalkClearance(double clearance)
{
    m_stalkClearance = clearance;
    if (vekTree* branch = FindTypeBranch())
        branch->SetChildDouble(CLEARANCE, clearance);
}

void vekCalibrationSphere::SetStalkDirection(const vekVector& direction)
{
    m_stalkDirection = direction;
    // Components are shown unscaled: a direction of (0, 0, 2) gives a K node of 2.
    if (vekTree* branch = FindTypeBranch())
        for (int i = 0; i < 3; ++i)
            branch->SetChildDouble(DIRECTION[i], direction[i]);
}

// Radius 0 makes IsValid() false, so a new sphere is not valid until it is given a radius. The
// sphere's members are written directly, without their nodes, and the touch point count is not
// reset.
void vekCalibrationSphere::SetDefaults()
{
    vekCalibrationPart::SetDefaults();
    m_type = "Sphere";
    m_sphereRadius = 0;
    m_stalkClearance = 7.0;
    m_stalkDirection.Set(0, 0, 1);
    m_stalkRadius = 5.0;
}

void vekCalibrationSphere::CopyKindValues(const vekCalibrationPart& other)
{
    // A source of another kind gives null, and nothing is copied.
    if (const auto* sphere = dynamic_cast<const vekCalibrationSphere*>(&other))
    {
        m_sphereRadius = sphere->m_sphereRadius;
        m_stalkClearance = sphere->m_stalkClearance;
        m_stalkDirection = sphere->m_stalkDirection;
        m_stalkRadius = sphere->m_stalkRadius;
        m_numberOfTouchPoints = sphere->m_numberOfTouchPoints;
    }
}

void vekCalibrationSphere::UpdateGeometry()
{
    if (!GetLocated())
    {
        // A minimum above the maximum makes an empty box: joined to another by taking the lower
        // minimum and the higher maximum, it leaves the other's limits alone, for coordinates
        // within 1e9.
        SetBounds(vekCoordinate(1e9, 1e9, 1e9), vekCoordinate(-1e9, -1e9, -1e9));
    }
    else
    {
        const double r = m_sphereRadius;
        vekCoordinate minimum(m_location[0] - r, m_location[1] - r, m_location[2] - r);
        vekCoordinate maximum(m_location[0] + r, m_location[1] + r, m_location[2] + r);
        vekCoordinate stalk(m_location);
        // The distance is negative, so the stalk's end lies against the stored direction: (0, 0,
        // 1) puts the stalk below the sphere. From location (100, 200, 300) the end is (100, 200,
        // 250).
        stalk.MoveAlong(m_stalkDirection, -STALK_LENGTH);
        // Stretches the box to the stalk's end. With that location and radius 12.5, Z grows from
        // 287.5..312.5 to 250..312.5, while X stays 87.5..112.5. Both limits are tested because
        // the stalk may run either way along an axis.
        for (int i = 0; i < 3; ++i)
        {
            minimum[i] = std::min(minimum[i], stalk[i]);
            maximum[i] = std::max(maximum[i], stalk[i]);
        }
        SetBounds(minimum, maximum);
    }
    // Done in both cases, so that no display object made from earlier values stays set.
    SetDisplayObject(nullptr);
}

void vekCalibrationSphere::BuildDisplayProperties()
{
    vekCalibrationPart::BuildDisplayProperties();
    vekTree* branch = AddTypeBranch();
    // Labels and values run in parallel, so a new entry needs the same place in both arrays, and
    // the 6 changes in both sizes and in the loop.
    const char* const labels[6] = {RADIUS, CLEARANCE, DIRECTION[0], DIRECTION[1], DIRECTION[2], STALK_RADIUS};
    const double values[6] = {m_sphereRadius,      m_stalkClearance,      m_stalkDirection[0],
                              m_stalkDirection[1], m_stalkDirection[2], m_stalkRadius};
    for (int i = 0; i < 6; ++i)
    {
        vekString path("/");
        path += labels[i];
        vekTree* node = branch->AddPathDouble(path, values[i], 0, vekDBTYPE_CALIBRATIONVALUE);
        // The mask is set on the node's tree data, hence the test of both pointers first.
        if (node != nullptr && node->GetTreeData() != nullptr)
            node->GetTreeData()->SetDataMask(DISPLAY_VALUE_MASK);
    }
}

void vekCalibrationSphere::UpdateDisplay()
{
    vekCalibrationPart::UpdateDisplay();
    UpdateTypeDisplay();
}

// Covers the sphere's own nodes and not the base's, so UpdateFromLoader can call it without the
// full UpdateDisplay. Does nothing when the branch is absent.
void vekCalibrationSphere::UpdateTypeDisplay()
{
    vekTree* branch = FindTypeBranch();
    if (branch == nullptr)
        return;
    branch->SetChildDouble(RADIUS, m_sphereRadius);
    branch->SetChildDouble(CLEARANCE, m_stalkClearance);
    for (int i = 0; i < 3; ++i)
        branch->SetChildDouble(DIRECTION[i], m_stalkDirection[i]);
    branch->SetChildDouble(STALK_RADIUS, m_stalkRadius);
}

void vekCalibrationSphere::ReadDisplayProperties()
{
    vekCalibrationPart::ReadDisplayProperties();
    const vekTree* branch = FindTypeBranch();
    if (branch == nullptr)
        return;
    // A missing node reads as 0, not as the present value or the defaults of 7 and 5. A missing
    // radius node therefore leaves the sphere not valid.
    m_sphereRadius = branch->GetChildDouble(RADIUS, 0);
    m_stalkClearance = branch->GetChildDouble(CLEARANCE, 0);
    m_stalkRadius = branch->GetChildDouble(STALK_RADIUS, 0);
    m_stalkDirection.Set(branch->GetChildDouble(DIRECTION[0], 0), branch->GetChildDouble(DIRECTION[1], 0),
                         branch->GetChildDouble(DIRECTION[2], 0));
}

// The keys are those ApplyDialogParameters looks up, and they lack the spaces of the node labels.
void vekCalibrationSphere::FillDialogParameters(vekParameterList& list) const
{
    vekCalibrationPart::FillDialogParameters(list);
    list.SetDouble("SphereRadius", m_sphereRadius);
    list.SetDouble("StalkClearance", m_stalkClearance);
    list.SetDouble("StalkRadius", m_stalkRadius);
    list.SetDouble("StalkDirectionI", m_stalkDirection[0]);
    list.SetDouble("StalkDirectionJ", m_stalkDirection[1]);
    list.SetDouble("StalkDirectionK", m_stalkDirection[2]);
}

void vekCalibrationSphere::ApplyDialogParameters(const vekParameterList& list)
{
    vekCalibrationPart::ApplyDialogParameters(list);
    // An absent entry falls back to the current member, so the setter then writes back the same
    // value.
    SetSphereRadius(list.GetDouble("SphereRadius", m_sphereRadius));
    SetStalkClearance(list.GetDouble("StalkClearance", m_stalkClearance));
    SetStalkRadius(list.GetDouble("StalkRadius", m_stalkRadius));
    // The components are gathered in a copy, so the member changes in one step and never mixes old
    // and new ones.
    vekVector direction(m_stalkDirection);
    direction.SetVectorI(list.GetDouble("StalkDirectionI", m_stalkDirection[0]), false);
    direction.SetVectorJ(list.GetDouble("StalkDirectionJ", m_stalkDirection[1]), false);
    direction.SetVectorK(list.GetDouble("StalkDirectionK", m_stalkDirection[2]), false);
    SetStalkDirection(direction);
    UpdateDisplay();
}

bool vekCalibrationSphere::LoadFromConfigFile(const vekString& fileName)
{
    // A refusal by the base ends the load before the sphere's own values are touched.
    if (!vekCalibrationPart::LoadFromConfigFile(fileName))
        return false;
    vekConfig config(fileName, "DEFAULT", 1);
    config.SetSection("Custom");
    // The fallback is 12.5, not the 0 of SetDefaults, so a file without a radius still gives a
    // valid sphere. For the values read here, an absent key brings in the fallback rather than
    // keeping the present value.
    m_sphereRadius = config.ReadDouble("SphereRadius", 12.5);
    // The spaced name wins when both are present. A file with only StalkClearance=9 gives 9; with
    // neither key, the spaced name is read and falls back to 7.
    const char* clearanceKey = config.HasKey("Stalk Clearance") || !config.HasKey("StalkClearance")
                                   ? "Stalk Clearance"
                                   : "StalkClearance";
    m_stalkClearance = config.ReadDouble(clearanceKey, 7);
    m_stalkRadius = config.ReadDouble("StalkRadius", 5);
    m_stalkDirection = config.ReadVector("StalkDirection", vekVector(0, 0, 1));
    return true;
}

void vekCalibrationSphere::CheckConfigFile(vekConfig& config, vekString& faults) const
{
    vekCalibrationPart::CheckConfigFile(config, faults);
    // Both spellings of the clearance are listed, so a bad value is checked even under the one
    // that LoadFromConfigFile would pass over.
    static const ConfigKey keys[] = {
        {"SphereRadius", ConfigValue::Number}, {"Stalk Clearance", ConfigValue::Number},
        {"StalkClearance", ConfigValue::Number}, {"StalkRadius", ConfigValue::Number},
        {"StalkDirection", ConfigValue::Triple},
    };
    // The base's check works on "General", so the section is switched before the sphere's keys are
    // looked up.
    config.SetSection("Custom");
    // The count comes from the array itself, so a new key needs just a new row.
    CheckConfigKeys(config, keys, static_cast<int>(sizeof keys / sizeof keys[0]), faults);
}

void vekCalibrationSphere::UpdateFromLoader(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    TakeValue(*reader, "SphereRadius", m_sphereRadius);
    TakeValue(*reader, "StalkClearance", m_stalkClearance);
    // The first vekVector child is the stalk direction. LeaveSection must pair with a successful
    // EnterChild, or the reads that follow would look inside the child.
    if (reader->EnterChild("vekVector", 1))
    {
        m_stalkDirection.Load(loader);
        reader->LeaveSection();
    }
    TakeValue(*reader, "StalkRadius", m_stalkRadius);
    int32_t points = 0;
    // Read through a local, so the count stays as it was when the entry is absent.
    if (reader->ReadInt("NumberOfTouchPoints", points))
        m_numberOfTouchPoints = points;
    if (reader->EnterChild("vekCoordinate", 1))
    {
        m_location.Load(loader);
        reader->LeaveSection();
    }
    TakeBaseValues(*reader);
    // Last, so the nodes show the values just loaded.
    UpdateTypeDisplay();
}

// The radius goes out as "Radius" here, whereas the member table and the dialog call it
// "SphereRadius".
void vekCalibrationSphere::WriteProperties(vekDataSaver& saver) const
{
    vekCalibrationPart::WriteProperties(saver);
    saver.WriteDouble("StalkClearance", m_stalkClearance);
    saver.WriteDouble("Radius", m_sphereRadius);
    saver.WriteDouble("StalkRadius", m_stalkRadius);
    vekMathsXMLWriter(&saver).WriteVector("StalkDirection", m_stalkDirection);
}
