#pragma once
// Best-fit geometry from a set of points: the centroid, a least-squares plane, a circular
// arc in space (plane fit, algebraic circle, then Gauss-Newton refinement) and a sphere.
// The points come from a coordinate walk (measured data, measured-point collections), whose
// count is taken once when the object is made; the source must outlive the object.
//
// Every calculation answers false and leaves its output unchanged when it fails: too few
// points, degenerate input (collinear points for an arc, coplanar ones for a sphere), a
// refinement that does not converge, or a result that is not a number. All working storage
// is local to the call, so fits may run at the same time on different threads.

class vekArc;
class vekCoordinate;
class vekCoordinateIT;
class vekPlane;
class vekSphereNew;

class vekFeatureCalcs
{
public:
    explicit vekFeatureCalcs(vekCoordinateIT& points);
    vekFeatureCalcs(const vekFeatureCalcs&) = delete;
    vekFeatureCalcs& operator=(const vekFeatureCalcs&) = delete;

    int GetCount() const { return m_count; }
    // The mean of the points; false, and (0, 0, 0), without points.
    bool CalculateCentroid(vekCoordinate& centroid) const;
    // At least 3 points: origin = centroid, normal = the fitted unit normal.
    bool CalculatePlane(vekPlane& plane) const;
    // At least 3 points: centre, radius and axis (the fitted plane's normal) of the arc.
    bool CalculateArc(vekArc& arc) const;
    // At least 4 points: centre and radius of the sphere.
    bool CalculateSphere(vekSphereNew& sphere) const;

    // Solves the n x n system (n at most 10, rows of stride 10) by LU decomposition with
    // scaled partial pivoting; false for a singular system.
    static bool SolveLinear(int n, const double matrix[][10], const double rhs[], double solution[]);

private:
    vekCoordinateIT& m_points;
    int m_count;
};
