#pragma once
// Shared by the vpoint mapping and point generator tests: plain arithmetic for the weighted distance from a
// nominal to a measured polyline, taken over the nearest point of every segment, so that a check
// never leans on the code it checks.
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <cmath>

namespace vekUTestPolyline {

struct T
{
    double x, y, z;
};
inline T Of(const vekCoordinate& p) { return {p.GetX(), p.GetY(), p.GetZ()}; }
inline T Of(const vekVector& v) { return {v.GetI(), v.GetJ(), v.GetK()}; }
inline T Sub(const T& a, const T& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline T Mix(const T& a, const T& b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }
inline double Dot(const T& a, const T& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Len(const T& a) { return std::sqrt(Dot(a, a)); }
inline T Unit(const T& a)
{
    const double l = Len(a);
    return {a.x / l, a.y / l, a.z / l};
}

// (2 - |v . unit(to - from)|)^2, 1 when the points coincide.
inline double Weight(const T& v, const T& from, const T& to)
{
    const T d = Sub(to, from);
    if (Len(d) <= 1e-9)
        return 1.0;
    const double f = 2.0 - std::fabs(Dot(v, Unit(d)));
    return f * f;
}

// The weighted distance of the candidate c with vector cv seen from the nominal (n, nv)
// moved by offset along its vector; withCandidateVector adds the candidate's own factor.
inline double Weighted(const T& n, const T& nv, double offset, const T& c, const T& cv, bool withCandidateVector)
{
    const T unitNv = Unit(nv);
    const T moved = {n.x + unitNv.x * offset, n.y + unitNv.y * offset, n.z + unitNv.z * offset};
    double d = Len(Sub(c, moved));
    if (withCandidateVector)
        d *= Weight(cv, moved, c);
    return d * Weight(nv, n, c);
}

// The smallest weighted distance over the segments, each segment offering the point nearest
// to the moved nominal, found by projection, with its vector blended and normalised.
inline double BestWeighted(const vekVPointCO& path, const T& n, const T& nv, double offset, bool withCandidateVector)
{
    const T unitNv = Unit(nv);
    const T moved = {n.x + unitNv.x * offset, n.y + unitNv.y * offset, n.z + unitNv.z * offset};
    double best = 1e300;
    for (int j = 0; j + 1 < path.GetCount(); ++j)
    {
        const T a = Of(path.Get(j).GetPoint());
        const T b = Of(path.Get(j + 1).GetPoint());
        const T ab = Sub(b, a);
        double t = Dot(Sub(moved, a), ab) / Dot(ab, ab);
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const T cv = Unit(Mix(Of(path.Get(j).GetVector()), Of(path.Get(j + 1).GetVector()), t));
        const double d = Weighted(n, nv, offset, Mix(a, b, t), cv, withCandidateVector);
        best = d < best ? d : best;
    }
    return best;
}

// The distance of the point from the polyline.
inline double DistanceToPath(const vekVPointCO& path, const T& p)
{
    double best = 1e300;
    for (int j = 0; j + 1 < path.GetCount(); ++j)
    {
        const T a = Of(path.Get(j).GetPoint());
        const T ab = Sub(Of(path.Get(j + 1).GetPoint()), a);
        double t = Dot(Sub(p, a), ab) / Dot(ab, ab);
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const double d = Len(Sub(p, Mix(a, Of(path.Get(j + 1).GetPoint()), t)));
        best = d < best ? d : best;
    }
    return best;
}

} // namespace vekUTestPolyline
