/*
 * Builds the move list for touching points about a centre. GenerateSphericalPath walks the points
 * in order and remembers each clearance point as the start of the next arc. AddArcMoves fills the
 * travel between two clearance points and asks CalcArcPointCount how finely to split it, while
 * AddRetractMoves supplies the safe-plane ends. The clearance tolerance and safe plane are only
 * read here, so set them before generating a path.
 */
#include "vekPathGenerator.h"

#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekVPointCO.h"

#include <algorithm>
#include <cmath>

namespace {
vekVector Unit(const vekCoordinate& from, const vekCoordinate& to)
{
    return vekVector(from, to, true);
}

double DistanceFromLine(const vekCoordinate& p, const vekCoordinate& linePoint, const vekVector& direction)
{
    vekCoordinate foot;
    p.GetProjectionOntoLine(linePoint, direction, foot);
    return p.Distance(foot);
}

vekCoordinate Moved(const vekCoordinate& p, const vekVector& v, double d)
{
    vekCoordinate out;
    p.OffsetAlong(v, d, out);
    return out;
}
} // namespace

vekPathGenerator::vekPathGenerator() = default;

vekPathGenerator::~vekPathGenerator() = default;

int vekPathGenerator::CalcArcPointCount(const vekCoordinate& centre, const vekVector& axis, double radius,
                                        double clearance, const vekCoordinate& t, const vekCoordinate& u)
{
    if (!(radius > 0.0))
        return 1;
    vekCoordinate tp, up;
    t.GetProjectionOntoPlane(centre, axis, tp);
    u.GetProjectionOntoPlane(centre, axis, up);
    // h is half the angle between the two directions, and e below is the half angle of a chord
    // whose sagitta equals the clearance. With radius 10, clearance 1 and 90 degrees, h is 0.785,
    // e is 0.451, and 1 + 1.74 truncates to 2.
    const double h = Unit(centre, tp).AngleBetween(Unit(centre, up)) / 2.0;
    // A clearance beyond the radius allows any chord; one of 0 or less none at all.
    const double e = std::acos(std::clamp((radius - clearance) / radius, -1.0, 1.0));
    if (!(e > 0.0))
        return MAX_ARC_POINTS;
    const double count = 1.0 + h / e;
    return count >= MAX_ARC_POINTS ? MAX_ARC_POINTS : static_cast<int>(count);
}

void vekPathGenerator::AddArcMoves(const vekCoordinate& centre, const vekVector& axis, double radius, bool inner,
                                   const vekCoordinate& t, const vekCoordinate& u, vekMoveCO& moves, double b,
                                   double a, int kind) const
{
    const double clearance = m_clearanceTolerance * b;
    const double r1 = DistanceFromLine(t, centre, axis);
    const double r2 = DistanceFromLine(u, centre, axis);
    // On an inner surface, a start closer to the axis than a gets one move through the centre
    // instead of an arc.
    if (inner && r1 + 1e-8 < a)
    {
        moves.Add(vekMove(vekMove::AUTO_INTERMEDIATE, centre));
        return;
    }
    const int n = CalcArcPointCount(centre, axis, radius, clearance, t, u);
    if (n < 2)
    {
        moves.Add(vekMove(vekMove::AUTO_INTERMEDIATE, u));
        return;
    }
    const double step = t.Distance(u) / (n + 1);
    const vekVector dir = Unit(t, u);
    // n is at least 2 here, so m is never 0 in the division below. With n = 2 over a distance of
    // 3, j reaches 1, 2 and 3 from t, the last being u; the scan kind stops at 2.
    const int m = kind == vekMove::SCAN_INTERMEDIATE ? n - 1 : n;
    const double w = (r2 - r1) / m;
    for (int j = 0; j <= m; ++j)
    {
        const vekCoordinate q = Moved(t, dir, (j + 1) * step);
        vekCoordinate f;
        // Each point on the straight chord is moved to a radius about the axis that changes evenly
        // from r1 at j = 0 to r2 at j = m.
        centre.GetProjectionOntoPlane(q, axis, f);
        moves.Add(vekMove(vekMove::AUTO_INTERMEDIATE, Moved(f, Unit(f, q), r1 + j * w)));
    }
}

void vekPathGenerator::AddRetractMoves(const vekCoordinate& u, vekMoveCO& moves, bool withOrientation, int kind) const
{
    vekCoordinate retract(u);
    retract.ProjectOntoPlaneVPoint(m_safePlane);
    if (withOrientation)
        moves.Add(vekMove(vekMove::AUTO_ORIENTATION, vekHeadOrientation(0.0, 0.0)));
    moves.Add(vekMove(kind, retract));
}

int vekPathGenerator::GenerateSphericalPath(const vekCoordinate& centre, const vekVector& axis,
                                            const vekVPointCO& points, double a, vekMoveCO& moves, double b, double c,
                                            bool retractFirst, bool retractLast, bool orientFirst) const
{
    vekMove last;
    const bool continuing = moves.FindLastIntermediate(&last) > 0;
    vekCoordinate previous = continuing ? last.GetPosition() : vekCoordinate();
    const int count = points.GetCount();
    if (count == 0)
        return 0;

    const vekVPoint& first = points.Get(0);
    vekCoordinate foot;
    first.GetPoint().GetProjectionOntoLine(centre, axis, foot);
    // The first point decides for the whole list: 10 from the axis with its vector pointing at it,
    // it moves to 9, so the surface counts as inner.
    const bool inner = foot.Distance(first.GetPoint()) > foot.Distance(Moved(first.GetPoint(), first.GetVector(), 1.0));

    double offset = a;
    for (int i = 0; i < count; ++i)
    {
        const vekCoordinate& p = points.Get(i).GetPoint();
        const vekVector& v = points.Get(i).GetVector();
        const double d = centre.Distance(p);
        if (inner && std::fabs(d) <= 1e-9)
            offset = b;
        const vekCoordinate clear = Moved(p, v, b);

        vekVector rotation;
        if (i > 0 || continuing)
        {
            // Parallel directions span no plane, so the given axis serves as the rotation axis
            // when the cross product fails.
            if (!Unit(centre, previous).CrossProduct(Unit(centre, clear), rotation))
                rotation = axis;
        }
        if (i == 0)
        {
            if (continuing)
                AddArcMoves(centre, rotation, d, inner, previous, clear, moves, b, offset, vekMove::AUTO_INTERMEDIATE);
            else if (retractFirst)
                AddRetractMoves(clear, moves, orientFirst, vekMove::AUTO_INTERMEDIATE);
            else if (orientFirst)
                moves.Add(vekMove(vekMove::AUTO_ORIENTATION, vekHeadOrientation(0.0, 0.0)));
            moves.Add(vekMove(vekMove::AUTO_INTERMEDIATE, clear));
        }
        else
            AddArcMoves(centre, rotation, d, inner, previous, clear, moves, b, offset, vekMove::AUTO_INTERMEDIATE);

        // With offset 2 and c 1 the target lies 1 from p along v; a c larger than the offset puts
        // it beyond p.
        const vekCoordinate touch = Moved(Moved(p, v, offset), v, -c);
        moves.Add(vekMove(vekMove::TOUCH_TRIGGER_POINT, touch, v));
        moves.Add(vekMove(vekMove::AUTO_INTERMEDIATE, clear));
        if (i == count - 1 && retractLast)
            AddRetractMoves(clear, moves, false, vekMove::AUTO_INTERMEDIATE);
        previous = clear;
    }
    return 0;
}
