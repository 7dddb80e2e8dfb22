#pragma once
// Turns surface points with directions into a move list that touches each point, travels
// between them on arcs around a centre keeping a clearance from the sphere, and starts and
// ends at a safe plane. GenerateSphericalPath appends to the move list; it never resets it.

#include "vekVPoint.h"

class vekMoveCO;
class vekVPointCO;

class vekPathGenerator
{
public:
    // Clearance tolerance 0.25, a default safe plane.
    vekPathGenerator();
    vekPathGenerator(const vekPathGenerator& other) = default;
    vekPathGenerator& operator=(const vekPathGenerator& other) = default;
    ~vekPathGenerator();

    // The fraction of the clearance distance allowed as chord deviation of the arcs.
    void SetClearanceTolerance(double tolerance) { m_clearanceTolerance = tolerance; }
    double GetClearanceTolerance() const { return m_clearanceTolerance; }
    // The plane (point and normal) the path retracts to.
    void SetSafePlane(const vekVPoint& plane) { m_safePlane = plane; }
    const vekVPoint& GetSafePlane() const { return m_safePlane; }

    // Appends, for each point, the way to its clearance point (b along its vector), a touch
    // to the point offset by a along and c against its vector, and the way back. Travel
    // between points follows arcs about the centre; a list that already ends at an
    // intermediate move continues from there. Answers 0.
    int GenerateSphericalPath(const vekCoordinate& centre, const vekVector& axis, const vekVPointCO& points, double a,
                              vekMoveCO& moves, double b, double c, bool retractFirst, bool retractLast,
                              bool orientFirst) const;

    // The points an arc from t to u about the axis through the centre needs so that its
    // chords deviate no more than the clearance from a circle of the radius; 1 for a radius
    // not above 0, at most MAX_ARC_POINTS.
    static int CalcArcPointCount(const vekCoordinate& centre, const vekVector& axis, double radius, double clearance,
                                 const vekCoordinate& t, const vekCoordinate& u);
    static const int MAX_ARC_POINTS = 10000;

    void AddArcMoves(const vekCoordinate& centre, const vekVector& axis, double radius, bool inner,
                     const vekCoordinate& t, const vekCoordinate& u, vekMoveCO& moves, double b, double a,
                     int kind) const;
    // The point above u on the safe plane, with a head move to A0 B0 first when asked.
    void AddRetractMoves(const vekCoordinate& u, vekMoveCO& moves, bool withOrientation, int kind) const;

private:
    double m_clearanceTolerance = 0.25;
    vekVPoint m_safePlane;
};
