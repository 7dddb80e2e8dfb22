#include "vekFeatureCalcs.h"

#include "vekArc.h"
#include "vekCoordinate.h"
#include "vekCoordinateIT.h"
#include "vekPlane.h"
#include "vekSphereNew.h"
#include "vekVector.h"

#include <cmath>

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

void Difference(const vekCoordinate& p, const double origin[3], double out[3])
{
    out[0] = p.GetX() - origin[0];
    out[1] = p.GetY() - origin[1];
    out[2] = p.GetZ() - origin[2];
}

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

} // namespace

namespace {

// The plane z = e x + f y through the points taken into the rotation's frame about the
// centroid; normal answers its unit normal in that frame.
bool FitPlaneNormal(vekCoordinateIT& points, const Rotation& rotation, const double centroid[3], double normal[3])
{
    double sxx = 0, syy = 0, sxy = 0, sxz = 0, syz = 0;
    points.Reset();
    while (points.Next())
    {
        double d[3];
        double q[3];
        Difference(points.GetCoordinate(), centroid, d);
        rotation.Apply(d, q);
        sxx += q[0] * q[0];
        syy += q[1] * q[1];
        sxy += q[0] * q[1];
        sxz += q[0] * q[2];
        syz += q[1] * q[2];
    }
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

// The centred (Kasa) circle of the points taken into the rotation's frame about the origin:
// centre in that frame relative to the origin, and radius.
bool FitCircleAlgebraic(vekCoordinateIT& points, int count, const Rotation& rotation, const double origin[3],
                        double centre[3], double& radius)
{
    double sxx = 0, syy = 0, sxy = 0, sxr = 0, syr = 0, sr = 0;
    points.Reset();
    while (points.Next())
    {
        double d[3];
        double q[3];
        Difference(points.GetCoordinate(), origin, d);
        rotation.Apply(d, q);
        const double rho = q[0] * q[0] + q[1] * q[1];
        sxx += q[0] * q[0];
        syy += q[1] * q[1];
        sxy += q[0] * q[1];
        sxr += q[0] * rho;
        syr += q[1] * rho;
        sr += rho;
    }
    const double det = sxx * syy - sxy * sxy;
    if (!(std::fabs(det) > DETERMINANT_LIMIT))
        return false;
    centre[0] = (syy * sxr - sxy * syr) / (2.0 * det);
    centre[1] = (sxx * syr - sxy * sxr) / (2.0 * det);
    centre[2] = 0.0;
    const double squared = centre[0] * centre[0] + centre[1] * centre[1] + sr / count;
    if (!(squared > 0.0))
        return false;
    radius = std::sqrt(squared);
    return true;
}

// One Gauss-Newton step of the circle in the rotation's plane: centre (world) and radius
// move by the step; a singular step changes nothing and answers false.
bool RefineCircle(vekCoordinateIT& points, int count, const Rotation& rotation, double centre[3], double& radius)
{
    double c[3];
    rotation.Apply(centre, c);
    double saa = 0, sab = 0, sbb = 0, sa = 0, sb = 0, saf = 0, sbf = 0, sf = 0;
    points.Reset();
    while (points.Next())
    {
        const vekCoordinate& p = points.GetCoordinate();
        const double in[3] = {p.GetX(), p.GetY(), p.GetZ()};
        double q[3];
        rotation.Apply(in, q);
        const double dx = q[0] - c[0];
        const double dy = q[1] - c[1];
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
        {saa, sab, -sa}, {sab, sbb, -sb}, {-sa, -sb, static_cast<double>(count)}};
    const double rhs[3] = {-saf, -sbf, sf};
    double step[3];
    if (!vekFeatureCalcs::SolveLinear(3, normal, rhs, step))
        return false;
    c[0] += step[0];
    c[1] += step[1];
    rotation.ApplyInverse(c, centre);
    radius += step[2];
    return true;
}

void ToArray(const vekCoordinate& p, double out[3])
{
    out[0] = p.GetX();
    out[1] = p.GetY();
    out[2] = p.GetZ();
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
    centroid.Set(0.0, 0.0, 0.0);
    if (m_count <= 0)
        return false;
    double sum[3] = {0.0, 0.0, 0.0};
    m_points.Reset();
    while (m_points.Next())
    {
        const vekCoordinate& p = m_points.GetCoordinate();
        sum[0] += p.GetX() / m_count;
        sum[1] += p.GetY() / m_count;
        sum[2] += p.GetZ() / m_count;
    }
    centroid.Set(sum[0], sum[1], sum[2]);
    return true;
}

bool vekFeatureCalcs::CalculatePlane(vekPlane& plane) const
{
    vekCoordinate centroid;
    if (m_count < 3 || !CalculateCentroid(centroid))
        return false;
    double origin[3];
    ToArray(centroid, origin);
    double normal[3];
    if (!FitPlaneNormal(m_points, Rotation(), origin, normal))
    {
        // A plane along the Z axis: fit again in a frame turned towards (1, 1, 1).
        const Rotation tilted = RowsFromAxis(vekVector(1.0, 1.0, 1.0));
        double inFrame[3];
        if (!FitPlaneNormal(m_points, tilted, origin, inFrame))
            return false;
        tilted.ApplyInverse(inFrame, normal);
    }
    // Refine in the frame of the normal found, where the plane is close to z = 0.
    const Rotation frame = RowsFromAxis(vekVector(normal[0], normal[1], normal[2]));
    double refined[3];
    if (!FitPlaneNormal(m_points, frame, origin, refined))
        return false;
    double world[3];
    frame.ApplyInverse(refined, world);
    if (!AllFinite(world, 3) || !AllFinite(origin, 3))
        return false;
    plane.SetOrigin(centroid);
    plane.SetNormal(vekVector(world[0], world[1], world[2]));
    return true;
}

bool vekFeatureCalcs::CalculateArc(vekArc& arc) const
{
    vekPlane plane;
    if (m_count < 3 || !CalculatePlane(plane))
        return false;
    const Rotation frame = RowsFromAxis(plane.GetNormal());
    double origin[3];
    ToArray(plane.GetOrigin(), origin);
    double local[3];
    double radius = 0.0;
    if (!FitCircleAlgebraic(m_points, m_count, frame, origin, local, radius))
        return false;
    double centre[3];
    frame.ApplyInverse(local, centre);
    for (int i = 0; i < 3; ++i)
        centre[i] += origin[i];

    if (m_count > 3)
    {
        bool converged = false;
        for (int step = 0; step < MAX_REFINEMENTS && !converged; ++step)
        {
            const double before[3] = {centre[0], centre[1], centre[2]};
            const double radiusBefore = radius;
            RefineCircle(m_points, m_count, frame, centre, radius);
            const double moved = std::sqrt((centre[0] - before[0]) * (centre[0] - before[0]) +
                                           (centre[1] - before[1]) * (centre[1] - before[1]) +
                                           (centre[2] - before[2]) * (centre[2] - before[2]));
            if (moved < CONVERGED && std::fabs(radius - radiusBefore) < CONVERGED)
            {
                converged = true;
                for (int i = 0; i < 3; ++i)
                    centre[i] = before[i];
                radius = radiusBefore;
            }
        }
        if (!converged)
            return false;
    }
    if (!AllFinite(centre, 3) || !std::isfinite(radius))
        return false;
    arc.SetCenter(vekCoordinate(centre[0], centre[1], centre[2]));
    arc.SetRadius(radius);
    arc.SetAxis(plane.GetNormal());
    return true;
}

bool vekFeatureCalcs::CalculateSphere(vekSphereNew& sphere) const
{
    vekCoordinate centroid;
    if (m_count < 4 || !CalculateCentroid(centroid))
        return false;
    double origin[3];
    ToArray(centroid, origin);
    double sx = 0, sy = 0, sz = 0, sxx = 0, syy = 0, szz = 0, sxy = 0, sxz = 0, syz = 0;
    double sxe = 0, sye = 0, sze = 0, se = 0;
    m_points.Reset();
    while (m_points.Next())
    {
        double d[3];
        Difference(m_points.GetCoordinate(), origin, d);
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
        {sxx, sxy, sxz, sx}, {sxy, syy, syz, sy}, {sxz, syz, szz, sz}, {sx, sy, sz, static_cast<double>(m_count)}};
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
