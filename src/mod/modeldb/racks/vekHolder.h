#pragma once
// A holder of probe parts, such as a probe-change rack: its type, where it stands on the
// machine (location, front and up directions and the rack coordinate system built from
// them), the approach data used when docking a part (speeds, acceleration, clearance,
// check-in and check-out distances, a safe position), its ports and the parts it holds.
// ReadConfig fills it from section "General" of its own configuration file. Persistent as
// "vekHolder" with the equipment's members (serial number and GUID) only.

#include "vekConfig.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekEquipment.h"
#include "vekRackLocationCO.h"
#include "vekString.h"
#include "vekTreeCO.h"
#include "vekVector.h"

#include <cstdint>

class vekHolder : public vekEquipment
{
public:
    // Safe position types.
    static constexpr int SAFE_POSITION_NOT_SET = -1;
    static constexpr int SAFE_POSITION_POINT = 0;
    static constexpr int SAFE_POSITION_LINE = 1;

    // Type "Unknown", all distances and speeds 0, front (0, -1, 0), up (0, 0, 1), never located.
    // The configuration is copied; the file name is the configuration's.
    vekHolder(const vekString& name, const vekConfig& config);
    // The same on the default configuration, with an empty file name.
    explicit vekHolder(const vekString& name);
    // For the class registry: every object member default-constructed.
    vekHolder();
    // Default members (a new identifier, the default configuration), then Assign.
    vekHolder(const vekHolder& other);
    // Assign: the identifier, the configuration and the parts stay.
    vekHolder& operator=(const vekHolder& other);
    ~vekHolder() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Every value but the configuration and the parts.
    virtual void Assign(const vekHolder& other);
    // Reads section "General" (defaults for what is missing or unreadable), then rebuilds the
    // rack coordinate system.
    virtual void ReadConfig();

    void SetConfiguration(const vekConfig& config) { m_config = config; }
    vekConfig& GetConfiguration() { return m_config; }
    const vekConfig& GetConfiguration() const { return m_config; }

    const vekString& GetType() const { return m_type; }
    void SetType(const vekString& type) { m_type = type; }
    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    const vekString& GetConfigFileName() const { return m_configFileName; }
    void SetConfigFileName(const vekString& name) { m_configFileName = name; }
    double GetOrientation() const { return m_orientation; }
    void SetOrientation(double orientation) { m_orientation = orientation; }
    double GetDockingSpeed() const { return m_dockingSpeed; }
    void SetDockingSpeed(double speed) { m_dockingSpeed = speed; }
    double GetDockingAccel() const { return m_dockingAccel; }
    void SetDockingAccel(double accel) { m_dockingAccel = accel; }
    double GetCouplingSpeed() const { return m_couplingSpeed; }
    void SetCouplingSpeed(double speed) { m_couplingSpeed = speed; }
    double GetJoinClearance() const { return m_joinClearance; }
    void SetJoinClearance(double clearance) { m_joinClearance = clearance; }
    double GetCheckInDistance() const { return m_checkInDistance; }
    void SetCheckInDistance(double distance) { m_checkInDistance = distance; }
    double GetCheckOutDistance() const { return m_checkOutDistance; }
    void SetCheckOutDistance(double distance) { m_checkOutDistance = distance; }

    // Setting the location or a direction rebuilds the rack coordinate system.
    const vekCoordinate& GetLocation() const { return m_location; }
    void SetLocation(const vekCoordinate& location);
    const vekVector& GetFrontDirection() const { return m_frontDirection; }
    void SetFrontDirection(const vekVector& direction);
    const vekVector& GetUpDirection() const { return m_upDirection; }
    void SetUpDirection(const vekVector& direction);
    // The safe position leaves the rack coordinate system alone.
    const vekCoordinate& GetSafePosition() const { return m_safePosition; }
    void SetSafePosition(const vekCoordinate& position) { m_safePosition = position; }
    const vekCoordinateSystem& GetRackCsy() const { return m_rackCsy; }

    const vekString& GetRackType() const { return m_rackType; }
    void SetRackType(const vekString& type) { m_rackType = type; }
    const vekCoordinate& GetOpenOffset() const { return m_openOffset; }
    void SetOpenOffset(const vekCoordinate& offset) { m_openOffset = offset; }
    int GetNumberOfPorts() const { return m_numberOfPorts; }
    void SetNumberOfPorts(int ports) { m_numberOfPorts = ports; }
    const vekCoordinate& GetPortSpacing() const { return m_portSpacing; }
    void SetPortSpacing(const vekCoordinate& spacing) { m_portSpacing = spacing; }
    bool IsUnlocked() const { return m_unlocked; }
    void SetUnlocked(bool unlocked) { m_unlocked = unlocked; }
    bool IsSliding() const { return m_sliding; }
    // The offset, plus the open offset while the rack is sliding and unlocked: where what the
    // rack holds stands in its frame.
    vekCoordinate WithOpenOffset(const vekCoordinate& offset) const
    {
        vekCoordinate moved(offset);
        if (m_sliding && m_unlocked)
            moved += m_openOffset;
        return moved;
    }
    void SetSliding(bool sliding) { m_sliding = sliding; }
    double GetSpareValue() const { return m_spareValue; }
    void SetSpareValue(double value) { m_spareValue = value; }

    int GetSafePositionType() const { return m_safePositionType; }
    void SetSafePositionType(int type) { m_safePositionType = type; }
    // "Point" for 0, "Line" for 1, "Not Set" for anything else.
    static const char* SafePositionTypeText(int type);
    // 0 for "Point", 1 for "Line", -1 for anything else (the empty text included).
    static int ParseSafePositionType(const vekString& text);

    const vekString& GetLastLocated() const { return m_lastLocated; }
    void SetLastLocated(const vekString& text) { m_lastLocated = text; }
    bool IsLocated() const { return m_located; }
    void SetLocated(bool located) { m_located = located; }
    int GetLocationModeType() const { return m_locationModeType; }
    void SetLocationModeType(int type) { m_locationModeType = type; }

    vekRackLocationCO& GetRackLocations() { return m_rackLocations; }
    const vekRackLocationCO& GetRackLocations() const { return m_rackLocations; }
    void ClearRackLocations() { m_rackLocations.Reset(); }
    // Nodes the holder keeps until it is destroyed (owned).
    vekTreeCO& GetParts() { return m_parts; }

    // Gives location i (from 0) the delta i times the port spacing; nothing when the
    // spacing's X is 0.
    void SpaceRackLocations();
    // Y = the reversed front direction made orthogonal to Z = the up direction, X = Y x Z,
    // all normalised, origin = the location.
    void UpdateRackCsy();

private:
    vekConfig m_config;
    vekString m_type;
    vekString m_name;
    vekString m_configFileName;
    double m_orientation = 0.0;
    double m_dockingSpeed = 0.0;
    double m_dockingAccel = 0.0;
    double m_couplingSpeed = 0.0;
    double m_joinClearance = 0.0;
    double m_checkInDistance = 0.0;
    double m_checkOutDistance = 0.0;
    vekCoordinate m_location;
    vekCoordinate m_safePosition;
    vekVector m_frontDirection;
    vekVector m_upDirection;
    vekCoordinateSystem m_rackCsy;
    vekString m_rackType;
    vekCoordinate m_openOffset;
    int m_numberOfPorts = 0;
    vekRackLocationCO m_rackLocations{0};
    vekTreeCO m_parts{0};
    vekCoordinate m_portSpacing;
    bool m_unlocked = false;
    bool m_sliding = false;
    bool m_thirdFlag = true;
    bool m_fourthFlag = false;
    double m_spareValue = 0.0;
    bool m_located = false;
    int m_safePositionType = SAFE_POSITION_POINT;
    int m_locationModeType = 1;
    vekString m_lastLocated;

    // The values the named constructors share.
    void InitNamed(const vekString& name);
};
