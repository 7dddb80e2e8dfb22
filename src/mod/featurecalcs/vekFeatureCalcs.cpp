#include "vekFeatureCalcs.h"

#include "vekArc.h"
#include "vekCoordinate.h"
#include "vekCoordinateIT.h"
#include "vekPlane.h"
#include "vekSphereNew.h"
#include "vekVector.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int MAX_EQUATIONS = 10;
// Second moments of the plane fit below this are taken as zero.
constexpr double MOMENT_LIMIT = 1e-6;
// Determinants of the plane and circle fits must exceed this.
constexpr double DETERMINANT_LIMIT = 1e-8;
// Scaled pivots below this make a system singular.
constexpr double PIVOT_LIMIT = 1e-10;
// The circle refinement stops when centre and radius move less than this.
constexpr double CONVERGED = 1e-7;
constexpr int MAX_REFINEMENTS = 100;

// A rotation as a 3 x 3 array; its inverse is its transpose.
struct Rotation
{
    double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    void Apply(const double in[3], double out[3]) const
    {
        for (int i = 0; i < 3; ++i)
            out[i] = r[i][0] * in[0] + r[i][1] * in[1] + r[i][2] * in[2];
    }
    void ApplyInverse(const double in[3], double out[3]) const
    {
        for (int i = 0; i < 3; ++i)
            out[i] = r[0][i] * in[0] + r[1][i] * in[1] + r[2][i] * in[2];
    }
};

// The rotation whose rows are the axes of the frame with the direction as its Z axis:
// it carries world vectors into that frame.
Rotation RowsFromAxis(const vekVector& direction)
{
    vekVector z(direction);
    z.Normalise();
    // X as an arc takes its direction from its axis; Y completes the right-handed frame.
    const vekVector x = DirectionFromAxis(z);
    vekVector y;
    z.CrossProduct(x, y);
    Rotation rotation;
    for (int c = 0; c < 3; ++c)
    {
        rotation.r[0][c] = x[c];
        rotation.r[1][c] = y[c];
        rotation.r[2][c] = z[c];
    }
    return rotation;
}

// The points of one calculation, read once from the walk into X, Y, Z triples, so that the
// passes of a fit run over plain numbers.
struct Points
{
    // x, y, z of each point read, in room taken without filling it first.
    std::unique_ptr<double[]> xyz;
    size_t used = 0;
    size_t room = 0;
    int count = 0;                   // the count taken when the calculations were made
    double sum[3] = {0.0, 0.0, 0.0}; // of the points read

    Points(vekCoordinateIT& walk, int storedCount) : count(storedCount)
    {
        Grow(static_cast<size_t>(storedCount > 0 ? storedCount : 0) * 3);
        walk.Reset();
        double sx = 0.0, sy = 0.0, sz = 0.0;
        while (walk.Next())
        {
            const vekCoordinate& p = walk.GetCoordinate();
            if (used + 3 > room)
                Grow(room * 2 + 48);
            double* out = xyz.get() + used;
            out[0] = p.GetX();
            out[1] = p.GetY();
            out[2] = p.GetZ();
            used += 3;
            sx += out[0];
            sy += out[1];
            sz += out[2];
        }
        sum[0] = sx;
        sum[1] = sy;
        sum[2] = sz;
    }
    int Size() const { return static_cast<int>(used / 3); }
    const double* At(int i) const { return xyz.get() + static_cast<size_t>(i) * 3; }

private:
    void Grow(size_t size)
    {
        if (size <= room)
            return;
        std::unique_ptr<double[]> grown(new double[size]);
        std::copy(xyz.get(), xyz.get() + used, grown.get());
        xyz = std::move(grown);
        room = size;
    }
};

void Difference(const double p[3], const double origin[3], double out[3])
{
    out[0] = p[0] - origin[0];
    out[1] = p[1] - origin[1];
    out[2] = p[2] - origin[2];
}

// The mean of the points (their sum over the stored count).
bool Centroid(const Points& points, double centroid[3])
{
    centroid[0] = centroid[1] = centroid[2] = 0.0;
    if (points.count <= 0)
        return false;
    for (int k = 0; k < 3; ++k)
        centroid[k] = points.sum[k] / points.count;
    return true;
}

// The second moments of the points about the centroid, sum of d d^T.
struct Moments
{
    double c[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

    Moments(const Points& points, const double centroid[3])
    {
        double xx = 0, yy = 0, zz = 0, xy = 0, xz = 0, yz = 0;
        for (int i = 0; i < points.Size(); ++i)
        {
            const double* p = points.At(i);
            const double x = p[0] - centroid[0];
            const double y = p[1] - centroid[1];
            const double z = p[2] - centroid[2];
            xx += x * x;
            yy += y * y;
            zz += z * z;
            xy += x * y;
            xz += x * z;
            yz += y * z;
        }
        c[0][0] = xx;
        c[1][1] = yy;
        c[2][2] = zz;
        c[0][1] = c[1][0] = xy;
        c[0][2] = c[2][0] = xz;
        c[1][2] = c[2][1] = yz;
    }

    // The moments of the points taken into the rotation's frame: R C R^T.
    void InFrame(const Rotation& rotation, double out[3][3]) const
    {
        double rc[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                rc[i][j] = rotation.r[i][0] * c[0][j] + rotation.r[i][1] * c[1][j] + rotation.r[i][2] * c[2][j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[i][j] = rc[i][0] * rotation.r[j][0] + rc[i][1] * rotation.r[j][1] + rc[i][2] * rotation.r[j][2];
    }
};

// The product a x b, taken as 0 where it could only add rounding noise to a substitution.
double GuardedProduct(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return 0.0;
    if (std::fabs(a) <= 1.0 && PIVOT_LIMIT / std::fabs(a) >= std::fabs(b))
        return 0.0;
    return a * b;
}

struct LU
{
    double a[MAX_EQUATIONS][MAX_EQUATIONS];
    int order[MAX_EQUATIONS];
};

bool DecomposeLU(int n, const double matrix[][MAX_EQUATIONS], LU& lu)
{
    double scale[MAX_EQUATIONS];
    for (int i = 0; i < n; ++i)
    {
        lu.order[i] = i;
        double largest = 0.0;
        for (int j = 0; j < n; ++j)
        {
            lu.a[i][j] = matrix[i][j];
            if (std::fabs(matrix[i][j]) > largest)
                largest = std::fabs(matrix[i][j]);
        }
        // Not above 0 also catches a row that is not a number.
        if (!(largest > 0.0))
            return false;
        scale[i] = 1.0 / largest;
    }
    for (int k = 0; k < n - 1; ++k)
    {
        int pivot = k;
        double best = std::fabs(lu.a[lu.order[k]][k]) * scale[lu.order[k]];
        for (int i = k + 1; i < n; ++i)
        {
            const double candidate = std::fabs(lu.a[lu.order[i]][k]) * scale[lu.order[i]];
            if (candidate > best)
            {
                best = candidate;
                pivot = i;
            }
        }
        if (!(best >= PIVOT_LIMIT))
            return false;
        const int swapped = lu.order[k];
        lu.order[k] = lu.order[pivot];
        lu.order[pivot] = swapped;
        const int p = lu.order[k];
        for (int i = k + 1; i < n; ++i)
        {
            const int row = lu.order[i];
            const double multiplier = lu.a[row][k] / lu.a[p][k];
            lu.a[row][k] = multiplier;
            if (multiplier != 0.0)
                for (int j = k + 1; j < n; ++j)
                    lu.a[row][j] -= multiplier * lu.a[p][j];
        }
    }
    const int last = lu.order[n - 1];
    return std::fabs(lu.a[last][n - 1]) * scale[last] >= PIVOT_LIMIT;
}

void SubstituteLU(int n, const LU& lu, const double rhs[], double x[])
{
    double y[MAX_EQUATIONS];
    for (int i = 0; i < n; ++i)
    {
        const int row = lu.order[i];
        double sum = rhs[row];
        for (int j = 0; j < i; ++j)
            sum -= GuardedProduct(lu.a[row][j], y[j]);
        y[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i)
    {
        const int row = lu.order[i];
        double sum = y[i];
        for (int j = i + 1; j < n; ++j)
            sum -= GuardedProduct(lu.a[row][j], x[j]);
        x[i] = sum / lu.a[row][i];
    }
}

// The plane z = e x + f y through the points taken into the rotation's frame about the
// centroid; normal answers its unit normal in that frame. The sums over the points are
// those of the moments turned into the frame.
bool FitPlaneNormal(const Moments& moments, const Rotation& rotation, double normal[3])
{
    double m[3][3];
    moments.InFrame(rotation, m);
    const double sxx = m[0][0], syy = m[1][1], sxy = m[0][1], sxz = m[0][2], syz = m[1][2];
    if (std::fabs(sxx) < MOMENT_LIMIT)
    {
        if (!(std::fabs(syy) > MOMENT_LIMIT))
            return false;
        normal[0] = 1.0;
        normal[1] = normal[2] = 0.0;
        return true;
    }
    if (std::fabs(syy) < MOMENT_LIMIT)
    {
        normal[1] = 1.0;
        normal[0] = normal[2] = 0.0;
        return true;
    }
    const double det = sxx * syy - sxy * sxy;
    if (!(std::fabs(det) > DETERMINANT_LIMIT))
        return false;
    const double e = (syy * sxz - sxy * syz) / det;
    const double f = (sxx * syz - sxy * sxz) / det;
    const double length = std::sqrt(e * e + f * f + 1.0);
    normal[0] = -e / length;
    normal[1] = -f / length;
    normal[2] = 1.0 / length;
    return true;
}

// The points taken into the plane frame of a circle about its origin: x, y of R (p - o).
struct PlanePoints
{
    std::vector<double> xy;
    int count;

    PlanePoints(const Points& points, const Rotation& rotation, const double origin[3]) : count(points.count)
    {
        xy.resize(static_cast<size_t>(points.Size()) * 2);
        for (int i = 0; i < points.Size(); ++i)
        {
            double d[3];
            double q[3];
            Difference(points.At(i), origin, d);
            rotation.Apply(d, q);
            xy[2 * i] = q[0];
            xy[2 * i + 1] = q[1];
        }
    }
    int Size() const { return static_cast<int>(xy.size() / 2); }
};

// The centred (Kasa) circle of the points in the plane frame: centre (in the frame,
// relative to the origin) and radius.
bool FitCircleAlgebraic(const PlanePoints& points, double centre[3], double& radius)
{
    double sxx = 0, syy = 0, sxy = 0, sxr = 0, syr = 0, sr = 0;
    for (int i = 0; i < points.Size(); ++i)
    {
        const double x = points.xy[2 * i];
        const double y = points.xy[2 * i + 1];
        const double rho = x * x + y * y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
        sxr += x * rho;
        syr += y * rho;
        sr += rho;
    }
    const double det = sxx * syy - sxy * sxy;
    if (!(std::fabs(det) > DETERMINANT_LIMIT))
        return false;
    centre[0] = (syy * sxr - sxy * syr) / (2.0 * det);
    centre[1] = (sxx * syr - sxy * sxr) / (2.0 * det);
    centre[2] = 0.0;
    const double squared = centre[0] * centre[0] + centre[1] * centre[1] + sr / points.count;
    if (!(squared > 0.0))
        return false;
    radius = std::sqrt(squared);
    return true;
}

// One Gauss-Newton step of the circle in the plane frame: centre (in the frame) and radius
// move by the step; a singular step changes nothing and answers false.
bool RefineCircle(const PlanePoints& points, double centre[3], double& radius)
{
    double saa = 0, sab = 0, sbb = 0, sa = 0, sb = 0, saf = 0, sbf = 0, sf = 0;
    for (int i = 0; i < points.Size(); ++i)
    {
        const double dx = points.xy[2 * i] - centre[0];
        const double dy = points.xy[2 * i + 1] - centre[1];
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d == 0.0)
            continue;
        const double a = -dx / d;
        const double b = -dy / d;
        const double f = d - radius;
        saa += a * a;
        sab += a * b;
        sbb += b * b;
        sa += a;
        sb += b;
        saf += a * f;
        sbf += b * f;
        sf += f;
    }
    const double normal[MAX_EQUATIONS][MAX_EQUATIONS] = {
        {saa, sab, -sa}, {sab, sbb, -sb}, {-sa, -sb, static_cast<double>(points.count)}};
    const double rhs[3] = {-saf, -sbf, sf};
    double step[3];
    if (!vekFeatureCalcs::SolveLinear(3, normal, rhs, step))
        return false;
    centre[0] += step[0];
    centre[1] += step[1];
    radius += step[2];
    return true;
}

bool AllFinite(const double values[], int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

} // namespace

vekFeatureCalcs::vekFeatureCalcs(vekCoordinateIT& points) : m_points(points), m_count(points.GetCount())
{
}

bool vekFeatureCalcs::CalculateCentroid(vekCoordinate& centroid) const
{
    double c[3];
    const bool found = Centroid(Points(m_points, m_count), c);
    centroid.Set(c[0], c[1], c[2]);
    return found;
}

namespace {

// The fitted plane through the points: origin the centroid, unit normal (world).
bool FitPlane(const Points& points, double origin[3], double normal[3])
{
    if (points.count < 3 || !Centroid(points, origin))
        return false;
    const Moments moments(points, origin);
    double first[3];
    if (!FitPlaneNormal(moments, Rotation(), first))
    {
        // A plane along the Z axis: fit again in a frame turned towards (1, 1, 1).
        const Rotation tilted = RowsFromAxis(vekVector(1.0, 1.0, 1.0));
        double inFrame[3];
        if (!FitPlaneNormal(moments, tilted, inFrame))
            return false;
        tilted.ApplyInverse(inFrame, first);
    }
    // Refine in the frame of the normal found, where the plane is close to z = 0.
    const Rotation frame = RowsFromAxis(vekVector(first[0], first[1], first[2]));
    double refined[3];
    if (!FitPlaneNormal(moments, frame, refined))
        return false;
    frame.ApplyInverse(refined, normal);
    return AllFinite(normal, 3) && AllFinite(origin, 3);
}

} // namespace

bool vekFeatureCalcs::CalculatePlane(vekPlane& plane) const
{
    double origin[3];
    double normal[3];
    if (m_count < 3 || !FitPlane(Points(m_points, m_count), origin, normal))
        return false;
    plane.SetOrigin(vekCoordinate(origin[0], origin[1], origin[2]));
    plane.SetNormal(vekVector(normal[0], normal[1], normal[2]));
    return true;
}

bool vekFeatureCalcs::CalculateArc(vekArc& arc) const
{
    if (m_count < 3)
        return false;
    const Points points(m_points, m_count);
    double origin[3];
    double normal[3];
    if (!FitPlane(points, origin, normal))
        return false;
    const vekVector axis(normal[0], normal[1], normal[2]);
    const Rotation frame = RowsFromAxis(axis);
    const PlanePoints inPlane(points, frame, origin);
    double local[3];
    double radius = 0.0;
    if (!FitCircleAlgebraic(inPlane, local, radius))
        return false;

    if (m_count > 3)
    {
        bool converged = false;
        for (int step = 0; step < MAX_REFINEMENTS && !converged; ++step)
        {
            const double before[3] = {local[0], local[1], local[2]};
            const double radiusBefore = radius;
            RefineCircle(inPlane, local, radius);
            const double moved = std::sqrt((local[0] - before[0]) * (local[0] - before[0]) +
                                           (local[1] - before[1]) * (local[1] - before[1]));
            if (moved < CONVERGED && std::fabs(radius - radiusBefore) < CONVERGED)
            {
                converged = true;
                for (int i = 0; i < 3; ++i)
                    local[i] = before[i];
                radius = radiusBefore;
            }
        }
        if (!converged)
            return false;
    }
    double centre[3];
    frame.ApplyInverse(local, centre);
    for (int i = 0; i < 3; ++i)
        centre[i] += origin[i];
    if (!AllFinite(centre, 3) || !std::isfinite(radius))
        return false;
    arc.SetCenter(vekCoordinate(centre[0], centre[1], centre[2]));
    arc.SetRadius(radius);
    arc.SetAxis(axis);
    return true;
}

bool vekFeatureCalcs::CalculateSphere(vekSphereNew& sphere) const
{
    if (m_count < 4)
        return false;
    const Points points(m_points, m_count);
    double origin[3];
    if (!Centroid(points, origin))
        return false;
    double sx = 0, sy = 0, sz = 0, sxx = 0, syy = 0, szz = 0, sxy = 0, sxz = 0, syz = 0;
    double sxe = 0, sye = 0, sze = 0, se = 0;
    for (int i = 0; i < points.Size(); ++i)
    {
        double d[3];
        Difference(points.At(i), origin, d);
        const double x = d[0], y = d[1], z = d[2];
        const double e = -(x * x + y * y + z * z);
        sx += x;
        sy += y;
        sz += z;
        sxx += x * x;
        syy += y * y;
        szz += z * z;
        sxy += x * y;
        sxz += x * z;
        syz += y * z;
        sxe += x * e;
        sye += y * e;
        sze += z * e;
        se += e;
    }
    const double normal[MAX_EQUATIONS][MAX_EQUATIONS] = {
        {sxx, sxy, sxz, sx}, {sxy, syy, syz, sy}, {sxz, syz, szz, sz}, {sx, sy, sz, static_cast<double>(points.count)}};
    const double rhs[4] = {sxe, sye, sze, se};
    double solution[4];
    if (!SolveLinear(4, normal, rhs, solution))
        return false;
    const double squared = (solution[0] * solution[0] + solution[1] * solution[1] + solution[2] * solution[2]) / 4.0 -
                           solution[3];
    // A negative value (or one that is not a number) has no radius.
    if (!(squared >= 0.0) || !std::isfinite(squared))
        return false;
    sphere.SetCenter(vekCoordinate(origin[0] - solution[0] / 2.0, origin[1] - solution[1] / 2.0,
                                   origin[2] - solution[2] / 2.0));
    sphere.SetRadius(std::sqrt(squared));
    return true;
}

bool vekFeatureCalcs::SolveLinear(int n, const double matrix[][10], const double rhs[], double solution[])
{
    if (n < 1 || n > MAX_EQUATIONS)
        return false;
    LU lu;
    if (!DecomposeLU(n, matrix, lu))
        return false;
    SubstituteLU(n, lu, rhs, solution);
    return true;
}
