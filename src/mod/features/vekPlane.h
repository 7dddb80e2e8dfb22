#pragma once
// A flat feature: an origin on the plane, a normal, an in-plane reference direction, two
// extents and a short list of points on the plane. Built from an arc (the face around a
// bore or boss) or from a line (the face along a scan line), it carries four points at
// which the face can be touched. Not persistent.

#include "vekCoordinate.h"
#include "vekFeature.h"
#include "vekVPointCO.h"
#include "vekVector.h"

class vekArc;
class vekLine;

class vekPlane : public vekFeature
{
public:
    // Through the origin with normal (0, 0, 1), direction (1, 0, 0), 20 x 20.
    vekPlane();
    // The direction is the part of the reference vector orthogonal to the normal.
    vekPlane(const vekCoordinate& origin, const vekVector& normal, const vekVector& reference, double length,
             double width);
    // The face around the arc: 2 x radius square, with four points on a circle 2 outside a
    // bore or 2 inside a boss (half the radius for a boss below 2), vectors radial.
    explicit vekPlane(const vekArc& arc);
    // The face along the line, with four points 2 beyond its ends and sides (2 within them
    // on side 1), each with the line's plane vector.
    explicit vekPlane(const vekLine& line);
    vekPlane(const vekPlane& other);
    vekPlane& operator=(const vekPlane& other);
    ~vekPlane() override;

    const vekCoordinate& GetOrigin() const { return m_origin; }
    void SetOrigin(const vekCoordinate& origin) { m_origin = origin; }
    const vekVector& GetNormal() const { return m_normal; }
    // Stores the normal; a valid one also brings the direction into the plane. A normal of
    // no length leaves the direction as it is.
    void SetNormal(const vekVector& normal);
    const vekVector& GetDirection() const { return m_direction; }
    // The part of the vector in the plane, normalised.
    void SetDirection(const vekVector& direction);
    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }
    vekVPointCO& GetPointList() { return m_points; }
    const vekVPointCO& GetPointList() const { return m_points; }
    void SetPointList(const vekVPointCO& points);

    // Origin, points, length and width times the factor.
    void Scale(double factor);

private:
    bool m_flag = false;
    vekCoordinate m_origin;
    vekVector m_normal;
    vekVPointCO m_points;
    vekVector m_direction;
    double m_length = 20.0;
    double m_width = 20.0;
};

// The part of v orthogonal to n (normalised when asked); for v parallel to n, the first of
// n's orthogonal axes.
vekVector InPlaneDirection(const vekVector& n, const vekVector& v, bool normalise);
