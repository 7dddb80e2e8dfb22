/*
 * Keeps a rotary table's values and the property nodes that show them in step. The constructor
 * builds the nodes from the base table's values; after that, each setter with a node changes the
 * base first and then rewrites the node from the getter, so the node shows what the base really
 * stored. One path constant both finds the row in s_shown and addresses the node.
 * LoadFromConfigFile and ReadDisplayProperties go through these setters, while SetDefaults writes
 * the calibration directly and rewrites the display once at the end. The render database number
 * and the table frame have no node.
 */
#include "vekDBRotaryTable.h"

#include "vekColor.h"
#include "vekConfig.h"
#include "vekDBAttributes.h"
#include "vekDBTypeTable.h"
#include "vekDataPath.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekRenderDB.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"

namespace
{
// Each path is the chain of node labels below the table, joined by "/", and must match the labels
// given in BuildDisplayProperties: "Location Information/Double Height" is the node "Double
// Height" under INFO. A label changed in one place only would part the setter from its node.
const char* const REVERSED = "Rotation Reversed";
const char* const ENABLED = "Enabled";
const char* const DIAMETER = "Table Diameter";
const char* const LOCATION = "Location";
const char* const AXIS = "Axis";
const char* const INFO = "Location Information";
const char* const DETERMINED = "Location Information/Location Determined";
const char* const LAST_LOCATED = "Location Information/Last Located";
const char* const DOUBLE_HEIGHT = "Location Information/Double Height";
const char* const POINTS = "Location Information/Points on sphere";
const char* const TIMES = "Location Information/Times to measure sphere";
const char* const SPHERE_RADIUS = "Location Information/Sphere Radius";
const char* const MAX_ROTATION = "Location Information/Maximum Rotation";
const char* const FORM = "Location Information/TableForm";
const char* const DISTANCES = "Location Information/Distances";
const char* const APPROACH = "Location Information/Distances/Approach Distance";
const char* const SEARCH = "Location Information/Distances/Search Distance";
const char* const NEVER = "Never";
constexpr int SHOWN = 0x40;

// A property node that shows one value of the table, and how: every setter and the whole
// display show it from this one row.
struct Shown
{
    // Has to be one of the constants above, because rows are found by address.
    const char* path;
    void (*show)(vekDBRotaryTable& table, const char* path);
};

// In the display's order (the location and axis nodes are shown together by ShowAxis).
const Shown s_shown[] = {
    {REVERSED, [](vekDBRotaryTable& t, const char* path) { t.SetChildBool(path, t.IsReversed()); }},
    {ENABLED, [](vekDBRotaryTable& t, const char* path) { t.SetChildBool(path, t.IsEnabled()); }},
    {DIAMETER, [](vekDBRotaryTable& t, const char* path) { t.SetChildDouble(path, t.GetNominalDiameter()); }},
    {DETERMINED, [](vekDBRotaryTable& t, const char* path) { t.SetChildBool(path, t.IsCalibrated()); }},
    {LAST_LOCATED, [](vekDBRotaryTable& t, const char* path) { t.SetChildString(path, t.GetLastCalibrated()); }},
    {DOUBLE_HEIGHT,
     [](vekDBRotaryTable& t, const char* path) { t.SetChildBool(path, t.GetDoubleHeightCalibration()); }},
    {POINTS, [](vekDBRotaryTable& t, const char* path) { t.SetChildInt(path, t.GetPointsOnSphere()); }},
    {TIMES, [](vekDBRotaryTable& t, const char* path) { t.SetChildInt(path, t.GetTimesToMeasureSphere()); }},
    {SPHERE_RADIUS, [](vekDBRotaryTable& t, const char* path) { t.SetChildDouble(path, t.GetSphereRadius()); }},
    {MAX_ROTATION, [](vekDBRotaryTable& t, const char* path) { t.SetChildDouble(path, t.GetMaxRotation()); }},
    {FORM, [](vekDBRotaryTable& t, const char* path) { t.SetChildDouble(path, t.GetForm()); }},
    {APPROACH, [](vekDBRotaryTable& t, const char* path) { t.SetChildDouble(path, t.GetApproachDistance()); }},
    {SEARCH, [](vekDBRotaryTable& t, const char* path) { t.SetChildDouble(path, t.GetSearchDistance()); }},
};

// Shows the table's current value in the property node of that path (one of the names above).
void ShowProperty(vekDBRotaryTable& table, const char* path)
{
    // Pointers are compared, not texts: rows and callers use the same constants, so the addresses
    // are equal. The same text from another place would match no row, and nothing would be shown.
    for (const Shown& row : s_shown)
        if (row.path == path)
            row.show(table, path);
}
} // namespace

vekDBRotaryTable::vekDBRotaryTable(const vekString& name)
    : vekTree(std::make_unique<vekTreeData>(name, vekDBTYPE_ROTARYTABLE | vekDBTYPE_EQUIPMENT), 1)
{
    SetFlags(vekDBSTATE_EXCLUSIVE, true);
    // During construction this virtual call runs this class's version, even when a derived object
    // is being made. The vekRotaryTable base is already built by then, so its getters supply the
    // first values.
    BuildDisplayProperties();
    vekDBAttributes& attributes = EnsureAttributes();
    attributes.SetColour(vekColor::ConstructRGB(0x909090));
    // The texture is named only when its file is there; otherwise the table has just the colour.
    if (FileExists(vekDataPath("Data/Textures/stripe.png", vekDATAPATH_INSTALL)))
        attributes.SetText("stripe.png");
}

vekDBRotaryTable::~vekDBRotaryTable() = default;

void vekDBRotaryTable::BuildDisplayProperties()
{
    vekTreeHelper helper(this);
    helper.SetTypeMask(vekDBTYPE_ROTARYTABLEVALUE);
    helper.SetDataMaskBits(vekTREEDATA_VALUE_EDIT);
    // The flags hold for the nodes added after them, up to the next SetNodeFlags, so the order of
    // the calls decides which nodes carry SHOWN: REVERSED does, ENABLED does not. Branches are
    // given their flags directly.
    helper.SetNodeFlags(vekDBSTATE_VISIBLE | vekDBSTATE_NOSAVE | SHOWN);
    helper.AddBool(REVERSED, IsReversed());
    helper.SetNodeFlags(vekDBSTATE_VISIBLE | vekDBSTATE_NOSAVE);
    helper.AddBool(ENABLED, IsEnabled());
    helper.SetNodeFlags(vekDBSTATE_VISIBLE | vekDBSTATE_NOSAVE | SHOWN);
    helper.AddDouble(DIAMETER, GetNominalDiameter());
    helper.SetNodeFlags(vekDBSTATE_VISIBLE | vekDBSTATE_NOSAVE);
    helper.AddCoordinate(LOCATION, GetAxis().GetPoint());
    helper.AddVector(AXIS, GetAxis().GetVector());
    // Added before the nodes that name it as their parent; keep it ahead of them.
    helper.AddBranch(INFO, -1, vekDBSTATE_NOSAVE);
    helper.AddBool("Location Determined", IsCalibrated(), INFO);
    helper.AddString("Last Located", GetLastCalibrated(), INFO);
    helper.SetNodeFlags(vekDBSTATE_VISIBLE | vekDBSTATE_NOSAVE | SHOWN);
    helper.AddBool("Double Height", GetDoubleHeightCalibration(), INFO);
    helper.AddInt("Points on sphere", GetPointsOnSphere(), INFO);
    helper.AddInt("Times to measure sphere", GetTimesToMeasureSphere(), INFO);
    helper.AddDouble("Sphere Radius", GetSphereRadius(), INFO);
    helper.AddDouble("Maximum Rotation", GetMaxRotation(), INFO);
    helper.SetNodeFlags(vekDBSTATE_VISIBLE | vekDBSTATE_NOSAVE);
    helper.AddDouble("TableForm", GetForm(), INFO);
    helper.AddBranch("Distances", INFO, -1, vekDBSTATE_NOSAVE | SHOWN);
    helper.SetNodeFlags(vekDBSTATE_VISIBLE | vekDBSTATE_NOSAVE | SHOWN);
    helper.AddDouble("Approach Distance", GetApproachDistance(), DISTANCES);
    helper.AddDouble("Search Distance", GetSearchDistance(), DISTANCES);
}

void vekDBRotaryTable::ShowLocation()
{
    SetChildCoordinate(LOCATION, GetAxis().GetPoint());
}

void vekDBRotaryTable::ShowAxis()
{
    // Point and direction are separate nodes, so a change of the axis has to rewrite both.
    ShowLocation();
    SetChildVector(AXIS, GetAxis().GetVector());
}

void vekDBRotaryTable::SetAxis(const vekVPoint& axis)
{
    vekRotaryTable::SetAxis(axis);
    ShowAxis();
}

void vekDBRotaryTable::SetCalibrated(bool calibrated)
{
    vekRotaryTable::SetCalibrated(calibrated);
    // Both nodes are rewritten, so that a change the base setter makes to the last located text
    // would show as well.
    ShowProperty(*this, DETERMINED);
    ShowProperty(*this, LAST_LOCATED);
}

void vekDBRotaryTable::SetDoubleHeightCalibration(bool on)
{
    vekRotaryTable::SetDoubleHeightCalibration(on);
    ShowProperty(*this, DOUBLE_HEIGHT);
}

void vekDBRotaryTable::SetPointsOnSphere(int32_t points)
{
    vekRotaryTable::SetPointsOnSphere(points);
    ShowProperty(*this, POINTS);
}

void vekDBRotaryTable::SetTimesToMeasureSphere(int32_t times)
{
    vekRotaryTable::SetTimesToMeasureSphere(times);
    ShowProperty(*this, TIMES);
}

void vekDBRotaryTable::SetSearchDistance(double distance)
{
    vekRotaryTable::SetSearchDistance(distance);
    ShowProperty(*this, SEARCH);
}

void vekDBRotaryTable::SetSphereRadius(double radius)
{
    vekRotaryTable::SetSphereRadius(radius);
    ShowProperty(*this, SPHERE_RADIUS);
}

void vekDBRotaryTable::SetApproachDistance(double distance)
{
    vekRotaryTable::SetApproachDistance(distance);
    ShowProperty(*this, APPROACH);
}

void vekDBRotaryTable::SetForm(double form)
{
    vekRotaryTable::SetForm(form);
    ShowProperty(*this, FORM);
}

void vekDBRotaryTable::SetEnabled(bool enabled)
{
    vekRotaryTable::SetEnabled(enabled);
    ShowProperty(*this, ENABLED);
}

const vekString& vekDBRotaryTable::SetLastCalibrated(const vekString& when)
{
    const vekString& stored = vekRotaryTable::SetLastCalibrated(when);
    ShowProperty(*this, LAST_LOCATED);
    return stored;
}

void vekDBRotaryTable::SetMaxRotation(double degrees)
{
    vekRotaryTable::SetMaxRotation(degrees);
    ShowProperty(*this, MAX_ROTATION);
}

void vekDBRotaryTable::SetReversed(bool reversed)
{
    vekRotaryTable::SetReversed(reversed);
    ShowProperty(*this, REVERSED);
}

void vekDBRotaryTable::SetRenderDB(int renderDB)
{
    if (IsCalibrated())
    {
        // Done while m_renderDB still names the former database and before the table is taken out
        // of it.
        Invalidate();
        // The leading :: picks the global lookup, which the class's own GetRenderDB without
        // arguments would otherwise hide. Where the lookup gives null, that step is skipped, but
        // the new number is stored all the same.
        if (vekRenderDB* former = ::GetRenderDB(m_renderDB))
            former->Remove(this);
        m_renderDB = renderDB;
        if (vekRenderDB* database = ::GetRenderDB(m_renderDB))
            database->Add(this);
        return;
    }
    // Without calibration only the number is stored, and neither database is touched.
    m_renderDB = renderDB;
}

void vekDBRotaryTable::SetTableDiameter(double diameter)
{
    SetNominalDiameter(diameter);
    ShowProperty(*this, DIAMETER);
    // Comes after the new size is stored, so whatever is built next starts from the new diameter.
    Invalidate();
}

bool vekDBRotaryTable::IsLocated() const
{
    // The extended flag is enough by itself: a table carrying it counts as located even when it is
    // neither selected nor calibrated.
    return (IsSelected() && IsCalibrated()) || (GetFlags() & vekDBSTATE_EXTENDED) != 0;
}

void vekDBRotaryTable::SetDefaults()
{
    // The values go straight into the calibration, so the overriding setters do not run and their
    // nodes keep the old values until UpdateDisplay.
    vekRotaryCalibration& calibration = GetCalibration();
    calibration.SetAxis(vekVPoint(vekCoordinate(0.0, 0.0, 0.0), vekVector(0.0, 0.0, 1.0)));
    calibration.SetCalibrated(false);
    calibration.SetEnabled(true);
    calibration.SetDoubleHeightCalibration(false);
    calibration.SetPointsOnSphere(5);
    calibration.SetTimesToMeasureSphere(4);
    calibration.SetSphereRadius(12.5);
    calibration.SetMaxRotation(360.0);
    calibration.SetApproachDistance(DEFAULT_APPROACH_DISTANCE);
    calibration.SetSearchDistance(DEFAULT_SEARCH_DISTANCE);
    calibration.SetLastCalibrated(NEVER);
    calibration.SetForm(0.0);
    // Shows as a diameter of 100, the same value LoadFromConfigFile takes when "TableDiameter" is
    // missing.
    SetNominalRadius(50.0);
    // Qualified to reach the base version; the override would rewrite its node here already.
    vekRotaryTable::SetReversed(false);
    RecalculateBounds();
    // Has to stay last: it copies the members into the nodes, and a value set directly after it
    // would not show.
    UpdateDisplay();
}

void vekDBRotaryTable::UpdateDisplay()
{
    for (const Shown& row : s_shown)
    {
        row.show(*this, row.path);
        // Location and axis have no row in s_shown, so they are rewritten here, right after the
        // diameter, where BuildDisplayProperties placed them.
        if (row.path == DIAMETER)
            ShowAxis();
    }
}

void vekDBRotaryTable::ReadDisplayProperties()
{
    SetReversed(GetChildBool(REVERSED, false));
    SetTableDiameter(GetChildDouble(DIAMETER, 0.0));
    SetEnabled(GetChildBool(ENABLED, false));
    // Both nodes are read before SetAxis starts, which matters because it rewrites both of them
    // from the new axis.
    SetAxis(vekVPoint(GetChildCoordinate(LOCATION), GetChildVector(AXIS)));
    SetCalibrated(GetChildBool(DETERMINED, false));
    SetLastCalibrated(GetChildString(LAST_LOCATED));
    SetDoubleHeightCalibration(GetChildBool(DOUBLE_HEIGHT, false));
    SetTimesToMeasureSphere(GetChildInt(TIMES, 0));
    SetPointsOnSphere(GetChildInt(POINTS, 0));
    SetSphereRadius(GetChildDouble(SPHERE_RADIUS, 0.0));
    SetMaxRotation(GetChildDouble(MAX_ROTATION, 0.0));
    SetForm(GetChildDouble(FORM, 0.0));
    SetApproachDistance(GetChildDouble(APPROACH, 0.0));
    SetSearchDistance(GetChildDouble(SEARCH, 0.0));
}

bool vekDBRotaryTable::LoadFromConfigFile(const vekFileName& fileName)
{
    vekConfig config(fileName.GetFullName(), "DEFAULT");
    // Tested before the first setter runs, so a false answer leaves the table with its former
    // values.
    if (!config.CheckValid())
        return false;
    config.SetSection("General");
    SetTableDiameter(config.ReadDouble("TableDiameter", 100.0));
    // The reads answer one shared result: copy each at once.
    const vekCoordinate location = config.ReadCoordinate("Location", vekCoordinate(0.0, 0.0, 0.0));
    vekVector direction = config.ReadVector("Axis", vekVector(0.0, 0.0, 1.0));
    // Only the length changes: (0, 0, 2) in the file becomes (0, 0, 1), and the location stays as
    // read.
    direction.Normalise();
    SetAxis(vekVPoint(location, direction));

    config.SetSection("Calibration");
    // Kept in a local because it also decides below which last located text is stored.
    const bool calibrated = config.ReadBool("Calibrated", false);
    SetCalibrated(calibrated);
    SetEnabled(config.ReadBool("Enabled", true));
    SetDoubleHeightCalibration(config.ReadBool("DoubleHeight", false));
    SetReversed(config.ReadBool("Reversed", false));
    const int points = config.ReadInt("PointsOnSphere", 5);
    // Fewer than 4 points are raised to 4, the least that determine a sphere: 2 in the file gives
    // 4, 7 stays 7, and a missing key gives 5.
    SetPointsOnSphere(points < 4 ? 4 : points);
    const int times = config.ReadInt("TimesToMeasureSphere", 4);
    // The lower limit here is 3: 1 in the file becomes 3, and a missing key gives 4.
    SetTimesToMeasureSphere(times < 3 ? 3 : times);
    SetSphereRadius(config.ReadDouble("SphereRadius", 12.5));
    SetMaxRotation(config.ReadDouble("MaxRotation", 360.0));
    SetApproachDistance(config.ReadDouble("Approach", DEFAULT_APPROACH_DISTANCE));
    SetSearchDistance(config.ReadDouble("Search", DEFAULT_SEARCH_DISTANCE));
    const vekString lastCalibrated = config.ReadString("LastCalibrated", NEVER);
    // A table that is not calibrated gets "Never" even when the file holds another text. This runs
    // after SetCalibrated, so the text set here is the one that stands.
    SetLastCalibrated(calibrated ? lastCalibrated : vekString(NEVER));
    SetForm(config.ReadDouble("Form", 0.0));
    RecalculateBounds();
    return true;
}

void vekDBRotaryTable::UpdateTableCsy(double degrees)
{
    // The frame is built afresh on each call, so the angle is absolute: 30 followed by 45 leaves
    // the table at 45 degrees, not 75.
    m_tableCsy.Reset();
    vekVector z = GetAxis().GetVector();
    // Works on a copy, so the stored axis keeps its length.
    z.Normalise();
    vekVector x;
    vekVector y;
    z.GetOrthogonalAxes(x, y);
    m_tableCsy.SetFromAxes(GetAxis().GetPoint(), x, y, z);
    // The frame's origin lies on this line, so the turn moves only X and Y; origin and Z stay.
    m_tableCsy.RotateAboutLine(GetAxis(), degrees);
}

void* vekDBRotaryTable::GetEquipment() const
{
    // The cast to vekRotaryTable comes before the pointer loses its type, because the vekTree part
    // of the object has another address. A caller must therefore cast the result back to
    // vekRotaryTable and to no other class.
    return const_cast<vekRotaryTable*>(static_cast<const vekRotaryTable*>(this));
}
