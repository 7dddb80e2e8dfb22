#pragma once
// A cone: an arc (its circle at height 0) with signed heights of its top and bottom circles
// along the axis and a half angle, so that the radius at height h is radius + h tan(half
// angle). A top radius larger than the bottom radius gives a negative half angle.
// Only the arc part is persistent (the cone saves and loads as a vekArc).

#include "vekArc.h"

class vekRange;

class vekCone : public vekArc
{
public:
    // Top at -10 with radius 10, bottom at 10 with radius 20 (radius 15 at height 0).
    vekCone();
    vekCone(const vekCone& other);
    // The arc of those values, distance to bottom 0, half angle from the surface angle.
    vekCone(const vekVPoint& centreAndAxis, const vekAngle& start, const vekAngle& end, const vekAngle& surface,
            double radius, const vekVector& direction, bool reverse, double distanceToTop);
    vekCone& operator=(const vekCone& other);
    ~vekCone() override;

    // Centre, axis (re-deriving the direction), radius, both distances and the half angle.
    void Set(const vekCoordinate& centre, const vekVector& axis, double radius, double halfAngle,
             double distanceToBottom, double distanceToTop);
    // A cone from its two circles, turned so that its bottom radius is not the smaller and
    // its half angle not negative. Where it is turned, its axis is reversed with the
    // distances, so the circles stay where they were given.
    void SetNormalised(const vekCoordinate& centre, const vekVector& axis, double topRadius, double distanceToTop,
                       double bottomRadius, double distanceToBottom, double start, double end, bool reverse);

    double GetDistanceToTop() const { return m_distanceToTop; }
    // Stores the distance; the half angle and the radius at height 0 stay.
    void SetDistanceToTop(double distance) { m_distanceToTop = distance; }
    double GetDistanceToBottom() const { return m_distanceToBottom; }
    void SetDistanceToBottom(double distance) { m_distanceToBottom = distance; }
    double GetHalfAngle() const { return m_halfAngle; }
    void SetHalfAngle(double halfAngle) { m_halfAngle = halfAngle; }
    double GetTopRadius() const { return RadiusAt(m_distanceToTop); }
    void SetTopRadius(double radius);
    double GetBottomRadius() const { return RadiusAt(m_distanceToBottom); }
    void SetBottomRadius(double radius);
    // Half angle and radius at height 0 from the radii at the two distances; equal distances
    // give a cylinder of the bottom radius.
    void SetRadii(double topRadius, double bottomRadius);
    double RadiusAt(double height) const;
    // The height at which the cone has the radius. A cone without slope (|tan| within 1e-9)
    // has its radius at every height: it answers the middle of its extent.
    double HeightAt(double radius) const;
    // The heights at which the cone has the radius: one height for a sloped cone; the whole
    // extent from the lower to the higher distance for a cone without slope whose radius it
    // is (within 1e-9). False, heights unchanged, when no height has the radius.
    bool GetHeightRange(double radius, vekRange& heights) const;
    // Distance to top - distance to bottom.
    double GetHeight() const { return m_distanceToTop - m_distanceToBottom; }
    // The centres of the top and bottom circles (the distances negated when reversed).
    vekCoordinate GetTopCentre() const;
    vekCoordinate GetBottomCentre() const;
    // A valid axis, a half angle not below -1e-9 and a bottom radius not below the top radius
    // (1e-9 slack).
    bool IsValid() const;
    // Appends count points of the circle at the height, with the cone's surface normals.
    void GeneratePointsAt(vekVPointCO& list, double height, int count) const;

    // Distances and half angle within 1e-9, then the arc's Equals.
    bool Equals(const vekCone& other) const;
    // Centre and all lengths times the factor, through SetNormalised.
    void Scale(double factor) override;
    // The box from the bottom to the top circle, as wide as the larger circle.
    vekBox& GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const override;

private:
    double m_distanceToTop = -10.0;
    double m_distanceToBottom = 10.0;
    double m_halfAngle;
};

// The half angle of a cone whose generated surface has that surface angle: (pi for an
// internal angle, else 2pi) - s, brought into [-pi/2, pi/2) (radians).
vekAngle HalfAngleFromSurfaceAngle(const vekAngle& surface);
