/*
 * Adds two signed end distances to an arc and carries them through copying, saving, scaling and
 * the bounding box. The class info names vekArc as its base, and Save writes the arc members as a
 * section of their own, which LoadBaseParts reads back with the same arc table.
 */
#include "vekCylinder.h"

#include "vekBox.h"
#include "vekClassInfo.h"
#include "vekMemberTableEntry.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

#include <cmath>

const vekClassInfo vekCylinder::s_classInfo("vekCylinder", &vekCylinder::CreateDefault, &vekArc::s_classInfo);

// The names are the persistent keys, so renaming one breaks reading of sessions already saved.
const vekMemberTableEntry vekCylinder::s_memberTable[] = {
    vekMemberDouble<&vekCylinder::m_distanceToTop>("DistanceToTop"),
    vekMemberDouble<&vekCylinder::m_distanceToBottom>("DistanceToBottom"),
    vekMemberEnd(),
};

vekClassBase* vekCylinder::CreateDefault()
{
    return new vekCylinder();
}

const vekMemberTableEntry* vekCylinder::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekCylinder::GetClassInfo() const
{
    return &s_classInfo;
}

vekCylinder::vekCylinder() = default;

vekCylinder::vekCylinder(const vekCylinder& other)
    : vekArc(other), m_distanceToTop(other.m_distanceToTop), m_distanceToBottom(other.m_distanceToBottom)
{
}

vekCylinder& vekCylinder::operator=(const vekCylinder& other)
{
    if (this == &other)
        return *this;
    m_distanceToTop = other.m_distanceToTop;
    m_distanceToBottom = other.m_distanceToBottom;
    Copy(other);
    return *this;
}

vekCylinder::~vekCylinder() = default;

void vekCylinder::Save(vekSessionSaver& saver) const
{
    // Own members go first and the arc section second, the order of the stored form.
    saver.SaveMembers(this);
    saver.SaveBase(this, &vekArc::s_classInfo, vekArc::GetArcMemberTable());
}

void vekCylinder::LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader)
{
    // Compares the address of the class info, so a section of another class is left unread here.
    if (classInfo == &vekArc::s_classInfo)
        loader.LoadBase(this, vekArc::GetArcMemberTable());
}

vekCoordinate vekCylinder::GetTopCentre() const
{
    vekCoordinate centre(GetCenter());
    centre.MoveAlong(GetAxis(), m_distanceToTop);
    return centre;
}

vekCoordinate vekCylinder::GetBottomCentre() const
{
    vekCoordinate centre(GetCenter());
    centre.MoveAlong(GetAxis(), m_distanceToBottom);
    return centre;
}

void vekCylinder::Scale(double factor)
{
    // The arc's scaling does not know the two distances, so they are scaled here as well.
    vekArc::Scale(factor);
    m_distanceToTop *= factor;
    m_distanceToBottom *= factor;
}

vekBox& vekCylinder::GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const
{
    const double height = m_distanceToTop - m_distanceToBottom;
    vekCoordinate position(GetCenter());
    position.MoveAlong(GetAxis(), m_distanceToBottom);
    // The signed height leads to the middle whichever end is higher: from bottom 10 with top -10,
    // half of -20 leads back to 0. Only the box size drops the sign.
    position.MoveAlong(GetAxis(), height / 2.0);
    box = vekBox(std::fabs(height), 2.0 * GetRadius(), 2.0 * GetRadius(), position, GetAxis(), GetDirection());
    box.TransformFromCsy(system);
    return box;
}
