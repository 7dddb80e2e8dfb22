#pragma once
// A cylinder: an arc (its circle at height 0) with signed heights of its top and bottom
// along the axis; the radius is the arc's.

#include "vekArc.h"

// Persistent as "vekCylinder" with the members DistanceToTop and DistanceToBottom, followed
// by its arc part as a base section.
class vekCylinder : public vekArc
{
public:
    // Top at 10, bottom at -10.
    vekCylinder();
    vekCylinder(const vekCylinder& other);
    vekCylinder& operator=(const vekCylinder& other);
    ~vekCylinder() override;

    void Save(vekSessionSaver& saver) const override;
    void LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader) override;
    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    double GetDistanceToTop() const { return m_distanceToTop; }
    void SetDistanceToTop(double distance) { m_distanceToTop = distance; }
    double GetDistanceToBottom() const { return m_distanceToBottom; }
    void SetDistanceToBottom(double distance) { m_distanceToBottom = distance; }
    // The centres of the top and bottom circles (the reverse flag plays no part).
    vekCoordinate GetTopCentre() const;
    vekCoordinate GetBottomCentre() const;

    // The arc's scaling, then both distances times the factor.
    void Scale(double factor) override;
    // The box from the bottom to the top circle, 2 x radius wide and deep.
    vekBox& GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const override;

private:
    double m_distanceToTop = 10.0;
    double m_distanceToBottom = -10.0;

    static const vekMemberTableEntry s_memberTable[];
};
