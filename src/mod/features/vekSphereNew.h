#pragma once
// A sphere seen as a lightweight arc swept over a range of elevations, measured in
// radians from the arc's plane towards its axis. It answers latitude circles and meridian
// arcs as further arcs, and its bounding box. Its surface angle is always 0 (external),
// pi (internal) or exactly pi/2 or 3pi/2 (not specified).

#include "vekArcNew.h"

class vekSphereNew : public vekArcNew
{
public:
    // External, elevations from -pi/2 to pi/2.
    vekSphereNew();
    vekSphereNew(const vekSphereNew& other);
    // The arc's fields and both elevations.
    vekSphereNew& operator=(const vekSphereNew& other);
    ~vekSphereNew() override;

    // The angle is wrapped into [0, 2pi], then snapped: pi strictly between pi/2 and 3pi/2,
    // itself at exactly pi/2 or 3pi/2, 0 otherwise.
    void SetSurfaceAngle(double angle) override;
    // The arc's reversal; both elevations are negated.
    void Reverse() override;

    // min is limited to [-pi/2, pi/2]; max becomes pi/2 above or within 1e-9 of pi/2, -pi/2
    // below or within 1e-9 of -pi/2, else stays.
    void SetElevations(double minimum, double maximum);
    double GetMinElevation() const { return m_minElevation; }
    double GetMaxElevation() const { return m_maxElevation; }

    // The circle of latitude at t in [0, 1] from the lowest to the highest elevation, with
    // the sphere's surface normals.
    void LatitudeArc(double t, vekArcNew& out) const;
    // The meridian through the sphere's point at t, from the lowest to the highest
    // elevation: its angle pi/2 points along the sphere's axis.
    void MeridianArc(double t, vekArcNew& out) const;
    // A cube of 2 x radius at the centre with the sphere's axis and direction as Z and X.
    vekBox& GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const override;

private:
    double m_minElevation;
    double m_maxElevation;
};
