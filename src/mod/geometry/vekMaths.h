#pragma once
// Geometry functions that belong to no single value type: angle differences, plane
// angles, intersections of lines and planes, closest points of lines, bounds, clamping,
// rounding and a small kit for vectors held as plain arrays of doubles. All are static and
// keep no state. Lines and planes are points with direction: a line is its point and
// direction, a plane a point on it and its normal. Angles are radians.

class vekCoordinate;
class vekVector;
class vekVPoint;
class vekVPointCO;

class vekMaths
{
public:
    virtual ~vekMaths() = default;

    // a - b when b < a, else 2pi - (b - a); otherWay gives 2pi minus that. Equal angles give
    // 2pi (0 with otherWay).
    static double AngleDifference(double a, double b, bool otherWay);
    // The angle of (x, y) in [0, 2pi); a point within 1e-6 of the Y axis gives pi/2 or
    // 3pi/2 (the origin 3pi/2).
    static double Angle2D(double x, double y);
    // start <= value <= end; when end is not above start the range wraps: value >= start or
    // value <= end.
    static bool IsBetween(double start, double end, double value);

    // The point where the line meets the plane (neither vector needs unit length, the line
    // direction is used as given). False, result unchanged, when the line is parallel to
    // the plane (|normal . direction| at most 1e-8).
    static bool IntersectLinePlane(const vekCoordinate& linePoint, const vekVector& lineDirection,
                                   const vekCoordinate& planePoint, const vekVector& planeNormal,
                                   vekCoordinate& result);
    static bool IntersectLinePlaneVPoint(const vekVPoint& line, const vekVPoint& plane, vekCoordinate& result);
    // The line common to both planes: its point is the one nearest the origin, its vector
    // the unit cross product of the normals. False, line unchanged, for parallel planes.
    static bool IntersectPlanes(const vekVPoint& plane1, const vekVPoint& plane2, vekVPoint& line);
    // The parameters t1, t2 of the closest points along the unit directions of both lines.
    // Answers 0 for parallel lines (t1 = t2 = 0), 1 when the lines meet, 2 when skew.
    static int ClosestPointsOfLines(const vekVPoint& line1, double& t1, const vekVPoint& line2, double& t2);
    // r's point = the nearest point to q's point on the segment from a's point to b's
    // point; r's vector blends a's and b's vectors by the position along the segment (a's
    // vector for a segment of no length). Answers the distance.
    static double NearestOnSegment(const vekVPoint& q, const vekVPoint& a, const vekVPoint& b, vekVPoint& r);
    // Moves every point along its own vector by a - b.
    static void OffsetPointsAlongVectors(vekVPointCO& points, double a, double b);

    // Widens low and high, axis by axis, to take in p.
    static void UpdateBounds(const vekCoordinate& p, vekCoordinate& low, vekCoordinate& high);
    // Brings value into [low, high]; true when it was changed.
    static bool Clamp(double& value, double low, double high);
    // |value| rounded to a whole multiple of increment (halves away from zero) with value's
    // sign. A quotient beyond the 64-bit range is reported through ReportCastError and
    // gives the largest multiple; an increment of 0 gives the value unchanged.
    static double RoundToIncrement(double value, double increment);
    // tolerance >= |a - b|; a negative tolerance never passes.
    static bool IsWithinTolerance(double a, double b, double tolerance);
    static void Swap(double& a, double& b);

    // Vectors as arrays (x, y, z) or (x, y, z, w); every four-element result gets w = 1.
    // Inputs are not changed unless they are also the output.
    // Divides x, y, z by the length; false, unchanged, when the squared length is not
    // above 1e-8. w is not touched.
    static bool NormaliseArray(double v[4]);
    // out = unit(b - a); the normalisation's result.
    static bool VectorBetweenArrays(const double a[3], const double b[3], double out[4]);
    // out = unit(a x b); the normalisation's result.
    static bool CrossArrays(const double a[3], const double b[3], double out[4]);
    static void SubtractArrays(const double a[3], const double b[3], double out[4]);
    static void AddArrays(const double a[3], const double b[3], double out[4]);
    // out = a + direction * d (direction used as given).
    static void OffsetArray(const double a[3], const double direction[3], double d, double out[4]);
    static void MidpointArrays(const double a[3], const double b[3], double out[4]);
    // The distance; for a squared distance not above 1e-8, the squared distance itself.
    static double DistanceArrays(const double a[3], const double b[3]);
    // All four elements negated.
    static void NegateArray4(double v[4]);
    static void CopyArray4(const double source[4], double destination[4]);
};
