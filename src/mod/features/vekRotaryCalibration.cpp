/*
 * Derives a rotation axis from two sphere centres and keeps those centres in an INI section. Two
 * static functions do the deriving and fill only an output axis; the member functions call them
 * first and change the object only once they succeed, through the virtual setters. The file holds
 * the centres, not the axis, so each load derives the axis again.
 */
#include "vekRotaryCalibration.h"

#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekFileUtils.h"
#include "vekMemberTableEntry.h"
#include "vekUtils.h"

namespace
{
const char* const SECTION = "RotaryTable";
const char* const BOTTOM_KEY = "BottomCentre";
const char* const TOP_KEY = "TopCentre";
} // namespace

const vekClassInfo vekRotaryCalibration::s_classInfo("vekRotaryCalibration", &vekRotaryCalibration::Create);

// The table is handed out as a bare pointer without a count, so the vekMemberEnd entry has to stay
// last.
const vekMemberTableEntry vekRotaryCalibration::s_memberTable[] = {
    vekMemberObject<&vekRotaryCalibration::m_axis>("Axis"),
    vekMemberBool<&vekRotaryCalibration::m_calibrated>("Calibrated"),
    vekMemberString<&vekRotaryCalibration::m_lastCalibrated>("LastCalibrated"),
    vekMemberBool<&vekRotaryCalibration::m_doubleHeightCalibration>("DoubleHeightCalibration"),
    vekMemberInt<&vekRotaryCalibration::m_pointsOnSphere>("PointsOnSphere"),
    vekMemberInt<&vekRotaryCalibration::m_timesToMeasureSphere>("TimesToMeasureSphere"),
    vekMemberDouble<&vekRotaryCalibration::m_sphereRadius>("SphereRadius"),
    vekMemberDouble<&vekRotaryCalibration::m_maxRotation>("MaxRotation"),
    vekMemberDouble<&vekRotaryCalibration::m_searchDistance>("SearchDistance"),
    vekMemberDouble<&vekRotaryCalibration::m_approachDistance>("ApproachDistance"),
    vekMemberBool<&vekRotaryCalibration::m_enabled>("Enabled"),
    vekMemberDouble<&vekRotaryCalibration::m_form>("Form"),
    vekMemberEnd(),
};

vekClassBase* vekRotaryCalibration::Create()
{
    return new vekRotaryCalibration();
}

const vekMemberTableEntry* vekRotaryCalibration::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekRotaryCalibration::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekRotaryCalibration::Clone() const
{
    return new vekRotaryCalibration(*this);
}

vekRotaryCalibration::vekRotaryCalibration() : m_axis(vekCoordinate(0.0, 0.0, 0.0), vekVector(0.0, 0.0, 0.0)) {}

vekRotaryCalibration::~vekRotaryCalibration() = default;

bool vekRotaryCalibration::AxisFromCentres(const vekCoordinate& bottom, const vekCoordinate& top, vekVPoint& axis)
{
    // Coinciding centres give no direction, so they are refused before axis is touched. Otherwise
    // bottom (0, 0, 10) and top (0, 0, 60) give the point (0, 0, 10) with direction (0, 0, 1);
    // swapping the two reverses the direction.
    if (bottom == top)
        return false;
    vekVector direction;
    bottom.GetVectorTo(top, direction);
    axis = vekVPoint(bottom, direction);
    return true;
}

bool vekRotaryCalibration::AxisFromFile(const char* fileName, vekVPoint& axis)
{
    vekConfig config(fileName, "DEFAULT");
    // An unusable file or a missing section ends here without a report; only coinciding centres
    // are reported, further down.
    if (!config.CheckValid() || !config.HasSection(SECTION))
        return false;
    config.SetSection(SECTION);
    // Both keys must share one fallback: two different ones would turn an empty section into a
    // plausible axis.
    const vekCoordinate fallback(0.1, 0.1, 0.1);
    // The reads answer one shared result: copy each at once.
    const vekCoordinate bottom = config.ReadCoordinate(BOTTOM_KEY, fallback);
    const vekCoordinate top = config.ReadCoordinate(TOP_KEY, fallback);
    if (!AxisFromCentres(bottom, top, axis))
    {
        // Both keys missing give two equal default centres; say so rather than fail silently.
        vekErrorMGR::Report(Translate("The rotary-table centres coincide; no axis can be taken from them"),
                            config.GetFileName().GetString(), -1, -1, 4);
        return false;
    }
    return true;
}

bool vekRotaryCalibration::SetAxisFromCentres(const vekCoordinate& bottom, const vekCoordinate& top)
{
    vekVPoint axis;
    if (!AxisFromCentres(bottom, top, axis))
        return false;
    // The flag goes first, so an override of SetAxis already finds the calibration marked as
    // double height.
    SetDoubleHeightCalibration(true);
    SetAxis(axis);
    return true;
}

bool vekRotaryCalibration::LoadFromFile(const char* fileName)
{
    vekVPoint axis;
    if (!AxisFromFile(fileName, axis))
        return false;
    SetDoubleHeightCalibration(true);
    SetAxis(axis);
    return true;
}

bool vekRotaryCalibration::SaveToFile(const char* fileName, const vekCoordinate& bottom, const vekCoordinate& top,
                                      bool /*flag*/, bool force)
{
    vekConfig config(fileName, "DEFAULT", vekCONFIG_WRITE);
    if (config.IsReadOnly())
    {
        // Without force the call ends before anything is written or any file access is changed.
        if (!force)
            return false;
        if (!SetFileAccess(config.GetFileName().GetString(), 2))
            return false;
        // Reported only after the access change has succeeded, and before the centres are written,
        // so the report does not prove that they were saved.
        vekErrorMGR::Report(Translate("A read-only rotary-table file was made writable to save the centres"),
                            config.GetFileName().GetString(), -1, -1, 2);
    }
    config.SetSection(SECTION);
    // True needs both writes; when the bottom centre fails, the top one is not tried.
    return config.WriteCoordinate(BOTTOM_KEY, bottom) && config.WriteCoordinate(TOP_KEY, top);
}
