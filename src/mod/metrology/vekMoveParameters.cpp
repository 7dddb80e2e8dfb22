/*
 * Holds the settings for machine moves and the checks derived from them, such as retract distance,
 * scan speeds and position limits. LoadConfiguration replaces the Z speed, soft limits and travels
 * from a file; the point pitch, the clamped value and the m_values group are not read there. The
 * soft limit and travel checks work on whatever was last loaded or copied, and they are
 * independent of each other.
 */
#include "vekMoveParameters.h"

#include "vekConfig.h"
#include "vekCoordinate.h"
#include "vekErrorMGR.h"
#include "vekFile.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double TOLERANCE = 1e-9;
} // namespace

vekMoveParameters::vekMoveParameters() = default;

vekMoveParameters::vekMoveParameters(const vekMoveParameters& other) : vekListenerCO()
{
    Assign(other);
}

vekMoveParameters& vekMoveParameters::operator=(const vekMoveParameters& other)
{
    Assign(other);
    return *this;
}

vekMoveParameters::~vekMoveParameters() = default;

// Serves both the copy constructor and the assignment operator, so a new field must be added here
// to be copied. The listener base is left out: the copied settings do not bring the other object's
// listeners along.
void vekMoveParameters::Assign(const vekMoveParameters& other)
{
    if (&other == this)
        return;
    m_configFileName = other.m_configFileName;
    m_maximumZspeed = other.m_maximumZspeed;
    m_pointPitch = other.m_pointPitch;
    m_clampedValue = other.m_clampedValue;
    m_values = other.m_values;
    m_helicalTouchInfo = other.m_helicalTouchInfo;
    m_xNegOuterSoftLimit = other.m_xNegOuterSoftLimit;
    m_xPosOuterSoftLimit = other.m_xPosOuterSoftLimit;
    m_yNegOuterSoftLimit = other.m_yNegOuterSoftLimit;
    m_yPosOuterSoftLimit = other.m_yPosOuterSoftLimit;
    m_zNegOuterSoftLimit = other.m_zNegOuterSoftLimit;
    m_zPosOuterSoftLimit = other.m_zPosOuterSoftLimit;
    m_softLimitsEnabled = other.m_softLimitsEnabled;
    m_xTravel = other.m_xTravel;
    m_yTravel = other.m_yTravel;
    m_zTravel = other.m_zTravel;
}

bool vekMoveParameters::SetPointPitch(double value)
{
    // Written as a negated comparison so that a NaN is refused as well as zero and negative
    // values. The old pitch then stays in force.
    if (!(value > 0.0))
        return false;
    m_pointPitch = value;
    return true;
}

// The result tells whether the value had to be changed, not whether it was stored: 1.5 is stored
// as 1.0 and gives true, 0.4 is stored as it is and gives false.
bool vekMoveParameters::SetClampedValue(double value)
{
    const double clamped = std::clamp(value, 0.0, 1.0);
    m_clampedValue = clamped;
    return clamped != value;
}

// A retract distance of zero or below is replaced by the approach distance: retract -1 with
// approach 5 gives 5, retract 2 gives 2.
double vekMoveParameters::GetEffectiveRetract() const
{
    return m_values.retractDistance > TOLERANCE ? m_values.retractDistance : m_values.approachDistance;
}

// Negative distances count as a retract move too; RetractsToApproach tells them apart by their
// sign. Only values within the tolerance around zero mean no retract.
bool vekMoveParameters::HasRetractMove() const
{
    return std::fabs(m_values.retractDistance) > TOLERANCE;
}

bool vekMoveParameters::RetractsToApproach() const
{
    return m_values.retractDistance < -TOLERANCE;
}

double vekMoveParameters::GetEffectiveTip() const
{
    return m_values.actualTip - m_values.tipDeflection;
}

void vekMoveParameters::GetScanSpeeds(int selector, double& speed, double& accel) const
{
    speed = selector != 0 ? m_values.altScanSpeed : m_values.scanSpeed;
    accel = selector != 0 ? m_values.altScanAccel : m_values.scanAccel;
}

bool vekMoveParameters::IsOutsideSoftLimits(const vekCoordinate& point) const
{
    if (!m_softLimitsEnabled)
        return false;
    // A point exactly on a limit is still inside. One coordinate beyond its limit is enough to be
    // outside.
    return point.GetX() < m_xNegOuterSoftLimit || point.GetX() > m_xPosOuterSoftLimit ||
           point.GetY() < m_yNegOuterSoftLimit || point.GetY() > m_yPosOuterSoftLimit ||
           point.GetZ() < m_zNegOuterSoftLimit || point.GetZ() > m_zPosOuterSoftLimit;
}

// Treats the range as symmetric about zero, with the factor scaling each axis: a travel of 1000
// and a factor of 0.5 allow X from -500 to 500, both ends included.
bool vekMoveParameters::IsOutsideTravel(const vekCoordinate& point, double factor) const
{
    return std::fabs(point.GetX()) > factor * m_xTravel || std::fabs(point.GetY()) > factor * m_yTravel ||
           std::fabs(point.GetZ()) > factor * m_zTravel;
}

bool vekMoveParameters::LoadConfiguration(const char* fileName)
{
    // The name is stored before the file is tested, so after a failed load it names the unreadable
    // file while the other settings keep their earlier values.
    m_configFileName = fileName ? fileName : "";
    vekConfig config(m_configFileName.GetString(), "MoveConfiguration");
    bool readable = config.IsValid();
    if (readable)
    {
        // Opens the file once for reading only to prove that it can be read. Without this the
        // defaults below could silently replace the current settings.
        vekFile probe(config.GetFileName().GetString(), 'r');
        readable = probe.IsOpen();
    }
    if (!readable)
    {
        vekErrorMGR::Add((vekString("The move configuration file could not be read: ") + m_configFileName).GetString());
        return false;
    }
    m_maximumZspeed = config.ReadSectionDouble("MoveConfiguration", "MaximumZspeed", -1.0);

    const char* section = "CoordinateSystem";
    // A missing key resets its limit to the unlimited value; a limit from an earlier load does not
    // survive.
    m_xNegOuterSoftLimit = config.ReadSectionDouble(section, "XNegOuterSoftLimit", -UNLIMITED_SOFT_LIMIT);
    m_xPosOuterSoftLimit = config.ReadSectionDouble(section, "XPosOuterSoftLimit", UNLIMITED_SOFT_LIMIT);
    m_yNegOuterSoftLimit = config.ReadSectionDouble(section, "YNegOuterSoftLimit", -UNLIMITED_SOFT_LIMIT);
    m_yPosOuterSoftLimit = config.ReadSectionDouble(section, "YPosOuterSoftLimit", UNLIMITED_SOFT_LIMIT);
    m_zNegOuterSoftLimit = config.ReadSectionDouble(section, "ZNegOuterSoftLimit", -UNLIMITED_SOFT_LIMIT);
    m_zPosOuterSoftLimit = config.ReadSectionDouble(section, "ZPosOuterSoftLimit", UNLIMITED_SOFT_LIMIT);
    // An absent mode leaves the switch as it is; a present one sets it either way.
    const int absent = -1000000;
    const int mode = config.ReadSectionInt(section, "SoftLimitsMode", absent);
    if (mode != absent)
        m_softLimitsEnabled = mode != 0;

    const char* machine = "MachineConfiguration";
    // A missing or too small travel is raised to MINIMUM_TRAVEL, so the travel check does not work
    // with a zero range.
    m_xTravel = std::max(config.ReadSectionDouble(machine, "XTravel", 0.0), MINIMUM_TRAVEL);
    m_yTravel = std::max(config.ReadSectionDouble(machine, "YTravel", 0.0), MINIMUM_TRAVEL);
    m_zTravel = std::max(config.ReadSectionDouble(machine, "ZTravel", 0.0), MINIMUM_TRAVEL);
    return true;
}
