/*
 * Keeps the settings of a rack and derives its coordinate system from the location and the front
 * and up directions. ReadConfig and the setters of these three values finish in UpdateRackCsy, so
 * the system follows each such change. SpaceRackLocations turns the port spacing into one delta
 * per port. The named constructors share InitNamed, while copying and assignment share Assign.
 */
#include "vekHolder.h"

#include "vekClassInfo.h"
#include "vekRackLocation.h"
#include "vekRackLocationIT.h"

const vekClassInfo vekHolder::s_classInfo("vekHolder", &vekHolder::CreateDefault, &vekEquipment::s_classInfo);

vekClassBase* vekHolder::CreateDefault()
{
    return new vekHolder();
}

const vekMemberTableEntry* vekHolder::GetMemberTable() const
{
    return vekEquipment::s_memberTable;
}

const vekClassInfo* vekHolder::GetClassInfo() const
{
    return &s_classInfo;
}

// The configuration is only stored here; no value is taken from it until ReadConfig is called.
vekHolder::vekHolder(const vekString& name, const vekConfig& config)
    : m_config(config), m_configFileName(config.GetFileName())
{
    InitNamed(name);
}

vekHolder::vekHolder(const vekString& name)
{
    InitNamed(name);
}

vekHolder::vekHolder() = default;

// Naming vekEquipment() default-constructs the base instead of copying it, which is why the copy
// does not share the source's identifier.
vekHolder::vekHolder(const vekHolder& other) : vekEquipment()
{
    Assign(other);
}

vekHolder& vekHolder::operator=(const vekHolder& other)
{
    Assign(other);
    return *this;
}

vekHolder::~vekHolder() = default;

// The rack coordinate system gets only its name here. Its axes and origin are computed by the
// first ReadConfig or by a setter that calls UpdateRackCsy.
void vekHolder::InitNamed(const vekString& name)
{
    m_type = "Unknown";
    m_name = name;
    m_frontDirection = vekVector(0, -1, 0);
    m_upDirection = vekVector(0, 0, 1);
    m_rackCsy.SetName(vekString("RackCsy"));
    m_lastLocated = "Never";
}

// Copies field by field, so a new member must be added here by hand. The configuration file name
// is taken over but m_config is not, so a later ReadConfig still reads this holder's own
// configuration.
void vekHolder::Assign(const vekHolder& other)
{
    if (this == &other)
        return;
    m_type = other.m_type;
    m_name = other.m_name;
    m_configFileName = other.m_configFileName;
    m_orientation = other.m_orientation;
    m_dockingSpeed = other.m_dockingSpeed;
    m_dockingAccel = other.m_dockingAccel;
    m_couplingSpeed = other.m_couplingSpeed;
    m_joinClearance = other.m_joinClearance;
    m_checkInDistance = other.m_checkInDistance;
    m_checkOutDistance = other.m_checkOutDistance;
    m_location = other.m_location;
    m_safePosition = other.m_safePosition;
    m_safePositionType = other.m_safePositionType;
    m_frontDirection = other.m_frontDirection;
    m_upDirection = other.m_upDirection;
    // The system can be copied without a rebuild because the location and both directions it
    // depends on are copied too.
    m_rackCsy = other.m_rackCsy;
    m_rackType = other.m_rackType;
    m_openOffset = other.m_openOffset;
    m_numberOfPorts = other.m_numberOfPorts;
    // Deletes the locations held so far, so pointers obtained from GetRackLocations before the
    // call become invalid.
    m_rackLocations.Assign(other.m_rackLocations);
    m_portSpacing = other.m_portSpacing;
    m_unlocked = other.m_unlocked;
    m_sliding = other.m_sliding;
    m_thirdFlag = other.m_thirdFlag;
    m_fourthFlag = other.m_fourthFlag;
    m_spareValue = other.m_spareValue;
    m_located = other.m_located;
    m_locationModeType = other.m_locationModeType;
    m_lastLocated = other.m_lastLocated;
}

void vekHolder::ReadConfig()
{
    // The section must be chosen before the reads, which name only their keys.
    m_config.SetSection("General");
    m_type = m_config.ReadString("Type", "Rack");
    m_location = m_config.ReadCoordinate("Location", vekCoordinate(0, 0, 0));
    m_safePosition = m_config.ReadCoordinate("SafePosition", vekCoordinate(0, 0, 0));
    m_safePositionType = ParseSafePositionType(m_config.ReadString("SafePositionType", "Not Set"));
    m_joinClearance = m_config.ReadDouble("JoinClearance", 5.0);
    m_checkInDistance = m_config.ReadDouble("CheckInDistance", 50.0);
    m_checkOutDistance = m_config.ReadDouble("CheckOutDistance", 50.0);
    m_dockingSpeed = m_config.ReadDouble("DockingSpeed", 1.0);
    m_dockingAccel = m_config.ReadDouble("DockingAccel", 50.0);
    m_couplingSpeed = m_config.ReadDouble("CouplingSpeed", 1.0);
    m_frontDirection = m_config.ReadVector("FrontDirection", vekVector(0, -1, 0));
    m_upDirection = m_config.ReadVector("UpDirection", vekVector(0, 0, 1));
    m_rackType = m_config.ReadString("RackType", "Unknown");
    m_located = m_config.ReadBool("Located", false);
    m_locationModeType = m_config.ReadInt("LocationModeType", 1);
    // Only the fact of having been located is read, not the time, so a located rack gets
    // "Unknown".
    m_lastLocated = m_located ? "Unknown" : "Never";
    // The values above are written straight to the fields, past the setters, so the system has to
    // be rebuilt once they are all in.
    UpdateRackCsy();
}

void vekHolder::SetLocation(const vekCoordinate& location)
{
    m_location = location;
    UpdateRackCsy();
}

void vekHolder::SetFrontDirection(const vekVector& direction)
{
    m_frontDirection = direction;
    UpdateRackCsy();
}

void vekHolder::SetUpDirection(const vekVector& direction)
{
    m_upDirection = direction;
    UpdateRackCsy();
}

const char* vekHolder::SafePositionTypeText(int type)
{
    switch (type)
    {
    case SAFE_POSITION_POINT:
        return "Point";
    case SAFE_POSITION_LINE:
        return "Line";
    default:
        return "Not Set";
    }
}

int vekHolder::ParseSafePositionType(const vekString& text)
{
    if (text == "Point")
        return SAFE_POSITION_POINT;
    if (text == "Line")
        return SAFE_POSITION_LINE;
    return SAFE_POSITION_NOT_SET;
}

// Overwrites deltas set earlier. With a spacing of (30, 0, 0), locations 0, 1 and 2 get X deltas
// of 0, 30 and 60. A null entry still uses up its index, so the ports after it keep their
// distance.
void vekHolder::SpaceRackLocations()
{
    if (m_portSpacing.GetX() == 0.0)
        return;
    vekRackLocationIT it(&m_rackLocations);
    it.Reset();
    while (it.Next())
    {
        vekRackLocation* location = it.GetCurrent();
        if (location == nullptr)
            continue;
        const double i = it.GetPosition();
        location->SetPortDelta(
            vekCoordinate(m_portSpacing.GetX() * i, m_portSpacing.GetY() * i, m_portSpacing.GetZ() * i));
    }
}

// The default front (0, -1, 0) is reversed to Y = (0, 1, 0); with Z = (0, 0, 1) the cross product
// gives X = (1, 0, 0), so the rack axes match the machine axes. Front and up must not be zero or
// parallel, since no Y axis could then be derived.
void vekHolder::UpdateRackCsy()
{
    vekVector front(-m_frontDirection.GetI(), -m_frontDirection.GetJ(), -m_frontDirection.GetK());
    front.Normalise();
    vekVector up(m_upDirection);
    up.Normalise();
    // Up is kept as given and front gives way, so a front direction that is slightly off is
    // corrected against up.
    front.MakeOrthogonalTo(up);
    vekVector x;
    // The order of the factors matters: up x front would reverse X and make the system
    // left-handed.
    front.CrossProduct(up, x);
    x.Normalise();
    m_rackCsy.SetFromAxes(m_location, x, front, up);
}
