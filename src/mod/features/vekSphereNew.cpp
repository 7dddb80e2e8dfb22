/*
 * Keeps a sphere as an arc plus two elevations and derives further arcs from it by trigonometry.
 * LatitudeArc and MeridianArc both start from a copy of the sphere's arc fields and overwrite what
 * differs. Reverse can leave the elevations descending, which MeridianArc then expresses as a
 * reversed arc.
 */
#include "vekSphereNew.h"

#include "vekBox.h"
#include "vekGeometryConstants.h"
#include "vekPointFrame.h"

#include <cmath>

vekSphereNew::vekSphereNew() : m_minElevation(-vekHALF_PI), m_maxElevation(vekHALF_PI)
{
    m_surfaceAngle = 0.0;
}

vekSphereNew::vekSphereNew(const vekSphereNew& other)
    : vekArcNew(other), m_minElevation(other.m_minElevation), m_maxElevation(other.m_maxElevation)
{
}

vekSphereNew& vekSphereNew::operator=(const vekSphereNew& other)
{
    vekArcNew::operator=(other);
    m_minElevation = other.m_minElevation;
    m_maxElevation = other.m_maxElevation;
    return *this;
}

vekSphereNew::~vekSphereNew() = default;

void vekSphereNew::SetSurfaceAngle(double angle)
{
    const double a = WrapAngle(angle);
    double snapped = 0.0;
    if (a > vekHALF_PI && a < vekTHREE_HALF_PI)
        snapped = vekPI;
    else if (a == vekHALF_PI || a == vekTHREE_HALF_PI)
        snapped = a;
    vekArcNew::SetSurfaceAngle(snapped);
}

void vekSphereNew::Reverse()
{
    vekArcNew::Reverse();
    // Negated without swapping: -pi/2 to pi/4 becomes pi/2 to -pi/4, so the minimum may exceed the
    // maximum from here on.
    m_minElevation = -m_minElevation;
    m_maxElevation = -m_maxElevation;
}

void vekSphereNew::SetElevations(double minimum, double maximum)
{
    if (minimum < -vekHALF_PI)
        minimum = -vekHALF_PI;
    if (minimum > vekHALF_PI)
        minimum = vekHALF_PI;
    if (maximum > vekHALF_PI || vekIsWithin(maximum - vekHALF_PI, vekZERO_VALUE))
        maximum = vekHALF_PI;
    else if (maximum < -vekHALF_PI || vekIsWithin(maximum + vekHALF_PI, vekZERO_VALUE))
        maximum = -vekHALF_PI;
    m_minElevation = minimum;
    m_maxElevation = maximum;
}

void vekSphereNew::LatitudeArc(double t, vekArcNew& out) const
{
    out = *this;
    const double elevation = m_minElevation + t * (m_maxElevation - m_minElevation);
    // With radius 2 and elevation pi/6 the circle gets radius 1.73 and its centre moves 1 along
    // the axis.
    out.SetRadius(m_radius * std::cos(elevation));
    vekCoordinate centre(m_center);
    centre.MoveAlong(m_axis, m_radius * std::sin(elevation));
    out.SetCenter(centre);
    out.SetSurfaceAngle(GetSurfaceType() == 0 ? elevation + vekPI : elevation);
}

void vekSphereNew::MeridianArc(double t, vekArcNew& out) const
{
    out = *this;
    out.m_reverse = false;
    vekPointFrame frame;
    FrameAt(t, frame);
    // For surface type 0 the normal is turned round, so that the meridian's angle 0 points away
    // from the centre for either type.
    vekVector outwards(frame.GetNormal());
    if (GetSurfaceType() == 0)
        outwards.Reverse();
    vekVector axis;
    // Outwards x sphere axis as the meridian's axis puts its angle pi/2 on the sphere's axis, so
    // angles on the meridian equal elevations.
    outwards.CrossProduct(m_axis, axis);
    out.SetAxis(axis);
    out.SetDirection(outwards);
    if (m_maxElevation < m_minElevation)
        out.m_reverse = true;
    out.SetAngles(m_minElevation, m_maxElevation);
    out.SetSurfaceType(GetSurfaceType());
}

vekBox& vekSphereNew::GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const
{
    const double size = 2.0 * m_radius;
    // The elevations are not consulted: a partial sphere of radius 3 still gets the full cube of
    // side 6.
    box = vekBox(size, size, size, m_center, m_axis, m_direction);
    box.TransformFromCsy(system);
    return box;
}
