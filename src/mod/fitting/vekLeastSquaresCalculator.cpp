/*
 * Finds the rotation and translation that carry measured points onto nominal points with the least
 * weighted squared deviation. Solve takes the errors from the fitter and hands them to
 * SolveErrors, which has Load copy them into flat buffers and picks the weighting. It then repeats
 * one cycle: rotate and centre the measured points, build the derivatives, take a bounded step,
 * turn the accumulated rotation. The translation follows from the two weighted centroids once the
 * rotation has settled. Calculate composes an accepted result into the caller's system. The
 * buffers are members that a solve overwrites, so one object cannot run two solves at once.
 */
#include "vekLeastSquaresCalculator.h"

#include "vekCoordinateSystem.h"
#include "vekFitter.h"
#include "vekFittingParameters.h"
#include "vekMeasuredErrorCO.h"

#include <cmath>

namespace
{
constexpr double TRUST_RADIUS_SQ = 0.04;
constexpr int MAX_ITERATIONS = 100;

inline double Dot(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline void Cross(const double* a, const double* b, double* out)
{
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// out = M v for a 3 by 3 matrix stored row by row.
inline void Multiply(const double* m, const double* v, double* out)
{
    const double x = m[0] * v[0] + m[1] * v[1] + m[2] * v[2];
    const double y = m[3] * v[0] + m[4] * v[1] + m[5] * v[2];
    const double z = m[6] * v[0] + m[7] * v[1] + m[8] * v[2];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// out = A B (3 by 3, row by row); out may be A or B.
void MultiplyMatrices(const double* a, const double* b, double* out)
{
    // The product is gathered apart because SolveErrors turns its rotation in place, passing the
    // same array as b and out.
    double r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
    for (int i = 0; i < 9; ++i)
        out[i] = r[i];
}

// The inverse through the adjugate; false when |determinant| < 1e-7.
bool Invert(const double* m, double* out)
{
    const double c00 = m[4] * m[8] - m[5] * m[7];
    const double c01 = m[5] * m[6] - m[3] * m[8];
    const double c02 = m[3] * m[7] - m[4] * m[6];
    const double det = m[0] * c00 + m[1] * c01 + m[2] * c02;
    // Written as a negated >= so that a determinant that is not a number is refused as well; out
    // is then left untouched.
    if (!(std::fabs(det) >= 1e-7))
        return false;
    // out must not be m: entries of m are still read after the first results are written.
    const double f = 1.0 / det;
    out[0] = c00 * f;
    out[1] = (m[2] * m[7] - m[1] * m[8]) * f;
    out[2] = (m[1] * m[5] - m[2] * m[4]) * f;
    out[3] = c01 * f;
    out[4] = (m[0] * m[8] - m[2] * m[6]) * f;
    out[5] = (m[2] * m[3] - m[0] * m[5]) * f;
    out[6] = c02 * f;
    out[7] = (m[1] * m[6] - m[0] * m[7]) * f;
    out[8] = (m[0] * m[4] - m[1] * m[3]) * f;
    return true;
}

// The cross-product matrix [a]x (row by row): [a]x v = a x v.
void CrossMatrix(const double* a, double* out)
{
    out[0] = 0.0;
    out[1] = -a[2];
    out[2] = a[1];
    out[3] = a[2];
    out[4] = 0.0;
    out[5] = -a[0];
    out[6] = -a[1];
    out[7] = a[0];
    out[8] = 0.0;
}

// The right-hand rotation by theta about the unit axis u (row by row).
void Rotation(const double* u, double theta, double* out)
{
    // Example: u = (0, 0, 1) and a quarter turn give c = 0, s = 1, t = 1 and the rows (0, -1, 0),
    // (1, 0, 0), (0, 0, 1), which carry X onto Y.
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double t = 1.0 - c;
    out[0] = t * u[0] * u[0] + c;
    out[1] = t * u[0] * u[1] - s * u[2];
    out[2] = t * u[0] * u[2] + s * u[1];
    out[3] = t * u[0] * u[1] + s * u[2];
    out[4] = t * u[1] * u[1] + c;
    out[5] = t * u[1] * u[2] - s * u[0];
    out[6] = t * u[0] * u[2] - s * u[1];
    out[7] = t * u[1] * u[2] + s * u[0];
    out[8] = t * u[2] * u[2] + c;
}

// Trust-region step x for H x = -g within radius 0.2, by at most three conjugate-gradient
// updates from 0; on leaving the region or meeting no curvature the step ends on its rim.
void TrustRegionStep(const double* h, const double* g, double* x)
{
    x[0] = x[1] = x[2] = 0.0;
    double s[3] = {g[0], g[1], g[2]};
    double d[3] = {-s[0], -s[1], -s[2]};
    // Three unknowns need at most three conjugate directions. The limit is on the squared
    // residual, so a gradient shorter than about 3e-8 returns the zero step.
    for (int update = 0; update < 3 && Dot(s, s) >= 1e-15; ++update)
    {
        double hd[3];
        Multiply(h, d, hd);
        const double curvature = Dot(d, hd);
        double previous[3] = {x[0], x[1], x[2]};
        // Covers negative curvature too, where the quadratic model keeps falling along d and has
        // no minimum to step to.
        bool boundary = curvature < 1e-20;
        if (!boundary)
        {
            const double alpha = Dot(s, d) / curvature;
            for (int i = 0; i < 3; ++i)
                x[i] -= alpha * d[i];
            boundary = Dot(x, x) > TRUST_RADIUS_SQ;
        }
        if (boundary)
        {
            if (update == 0)
            {
                // The step goes straight down the gradient to the rim: g = (1, 0, 0) ends at
                // (-0.2, 0, 0). The length cannot be 0, since s = g has passed the loop test.
                const double length = std::sqrt(Dot(g, g));
                for (int i = 0; i < 3; ++i)
                    x[i] = -0.2 * g[i] / length;
            }
            else
            {
                // tau is the positive root of |previous - tau s|^2 = 0.04: the step leaves the
                // last point inside the region along the negative residual and stops on the rim.
                const double ss = Dot(s, s);
                const double xs = Dot(previous, s);
                const double tau =
                    (xs + std::sqrt((TRUST_RADIUS_SQ - Dot(previous, previous)) * ss + xs * xs)) / ss;
                for (int i = 0; i < 3; ++i)
                    x[i] = previous[i] - tau * s[i];
            }
            return;
        }
        double hx[3];
        Multiply(h, x, hx);
        for (int i = 0; i < 3; ++i)
            s[i] = g[i] + hx[i];
        const double beta = Dot(s, hd) / curvature;
        for (int i = 0; i < 3; ++i)
            d[i] = beta * d[i] - s[i];
    }
}
} // namespace

vekLeastSquaresCalculator::vekLeastSquaresCalculator(vekFitter& fitter, int16_t errorMode)
    : vekFitCalculator(fitter, TYPE_LEAST_SQUARES, errorMode)
{
    // Until a solve is accepted the transformation changes nothing.
    m_transformation.SetUnit();
}

vekLeastSquaresCalculator::~vekLeastSquaresCalculator() = default;

inline void vekLeastSquaresCalculator::Weigh(bool directional, int e, const double* x, double* out) const
{
    if (!directional)
    {
        out[0] = x[0];
        out[1] = x[1];
        out[2] = x[2];
        return;
    }
    // W x = v (v . x) keeps only the part along v: v = (0, 0, 1) and x = (3, 4, 5) give (0, 0, 5).
    // A directional Load must have filled m_v.
    const double* v = &m_v[3 * static_cast<size_t>(e)];
    const double vx = Dot(v, x);
    out[0] = vx * v[0];
    out[1] = vx * v[1];
    out[2] = vx * v[2];
}

double vekLeastSquaresCalculator::Load(const vekMeasuredErrorCO& errors, bool directional)
{
    const int n = errors.GetCount();
    m_p.resize(3 * static_cast<size_t>(n));
    m_q.resize(3 * static_cast<size_t>(n));
    m_v.resize(3 * static_cast<size_t>(n));
    double sum = 0.0;
    for (int e = 0; e < n; ++e)
    {
        const vekMeasuredError& error = *errors.GetAt(e);
        double* p = &m_p[3 * static_cast<size_t>(e)];
        double* q = &m_q[3 * static_cast<size_t>(e)];
        for (int i = 0; i < 3; ++i)
        {
            p[i] = error.GetPoint()[i];
            q[i] = error.GetMeasuredPoint()[i];
        }
        if (directional)
        {
            vekVector v;
            // Without a direction between the two points the error's own vector serves, normalised
            // because W = v v^T needs a unit v.
            if (!error.GetPoint().GetVectorTo(error.GetMeasuredPoint(), v))
            {
                v = error.GetVector();
                v.Normalise();
            }
            double* u = &m_v[3 * static_cast<size_t>(e)];
            u[0] = v.GetI();
            u[1] = v.GetJ();
            u[2] = v.GetK();
        }
        const double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
        double wd[3];
        Weigh(directional, e, d, wd);
        sum += Dot(d, wd);
    }
    return n > 0 ? sum / n : 0.0;
}

int vekLeastSquaresCalculator::Solve(double& before, double& after)
{
    const vekMeasuredErrorCO* errors = m_fitter.GetErrors();
    if (!errors)
        return NO_ERRORS;
    return SolveErrors(*errors, m_fitter.GetParameters().GetFitTolerance(), before, after);
}

int vekLeastSquaresCalculator::SolveErrors(const vekMeasuredErrorCO& errors, double fitTolerance, double& before,
                                           double& after)
{
    const int n = errors.GetCount();
    if (n == 0)
        return NO_ERRORS;

    bool directional = true;
    before = std::sqrt(Load(errors, directional));
    double sumW[9] = {};
    double inverseW[9];
    // Captures directional by reference, so a second call sums the weights then in force. i / 3 is
    // the row and i % 3 the column: entry 5 adds v[1] * v[2].
    auto sumWeights = [&]() {
        for (int i = 0; i < 9; ++i)
            sumW[i] = 0.0;
        for (int e = 0; e < n; ++e)
            for (int i = 0; i < 9; ++i)
            {
                if (directional)
                {
                    const double* v = &m_v[3 * static_cast<size_t>(e)];
                    sumW[i] += v[i / 3] * v[i % 3];
                }
                else
                    sumW[i] += (i % 4 == 0) ? 1.0 : 0.0;
            }
        return Invert(sumW, inverseW);
    };
    // Directions that all lie in one plane leave an axis without weight: with every v along Z the
    // sum is diag(0, 0, n), its determinant is 0 and full weights take over.
    if (!sumWeights())
    {
        directional = false;
        // The result is not needed: with v running from p to q, W (p - q) is p - q itself, so
        // before has the same value under full weights.
        Load(errors, directional);
        if (!sumWeights())
            return SINGULAR;
    }

    // Weighted centroid of the nominal points; the nominals are centred on it.
    double cp[3] = {};
    {
        // cp = (sum W)^-1 sum W p. For a given rotation the best translation is the difference of
        // the two weighted centroids, so centring both sets takes the translation out of the
        // search.
        double sum[3] = {};
        for (int e = 0; e < n; ++e)
        {
            double wp[3];
            Weigh(directional, e, &m_p[3 * static_cast<size_t>(e)], wp);
            for (int i = 0; i < 3; ++i)
                sum[i] += wp[i];
        }
        Multiply(inverseW, sum, cp);
        for (int e = 0; e < n; ++e)
            for (int i = 0; i < 3; ++i)
                m_p[3 * static_cast<size_t>(e) + i] -= cp[i];
    }

    m_rotated.resize(3 * static_cast<size_t>(n));
    double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double cq[3] = {};
    // The weighted centroid of the rotated measured points; they are centred on it.
    auto rotateAndCentre = [&]() {
        // Starts from the untouched m_q with the whole rotation each time, so rounding does not
        // pile up in the points. The centroid is taken anew because the weights do not turn with
        // them.
        double sum[3] = {};
        for (int e = 0; e < n; ++e)
        {
            double* q = &m_rotated[3 * static_cast<size_t>(e)];
            Multiply(rotation, &m_q[3 * static_cast<size_t>(e)], q);
            double wq[3];
            Weigh(directional, e, q, wq);
            for (int i = 0; i < 3; ++i)
                sum[i] += wq[i];
        }
        Multiply(inverseW, sum, cq);
        for (int e = 0; e < n; ++e)
            for (int i = 0; i < 3; ++i)
                m_rotated[3 * static_cast<size_t>(e) + i] -= cq[i];
    };

    double previousStep = 1e9;
    bool converged = false;
    m_iterations = 0;
    for (int iteration = 0; iteration < MAX_ITERATIONS && !converged; ++iteration)
    {
        ++m_iterations;
        rotateAndCentre();
        double g[3] = {};
        double a[9] = {};  // sum of [q]x^T W [q]x
        double b[9] = {};  // sum of W [q]x
        double c[9] = {};  // sum of r q^T
        double rq = 0.0;   // sum of r . q
        for (int e = 0; e < n; ++e)
        {
            const double* p = &m_p[3 * static_cast<size_t>(e)];
            const double* q = &m_rotated[3 * static_cast<size_t>(e)];
            const double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
            if (directional)
            {
                // W = v v^T: r = v (v.d), [q]x^T W [q]x = u u^T and W [q]x = v u^T with u = v x q.
                const double* v = &m_v[3 * static_cast<size_t>(e)];
                const double vd = Dot(v, d);
                const double r[3] = {vd * v[0], vd * v[1], vd * v[2]};
                double u[3];
                Cross(v, q, u);
                double rxq[3];
                Cross(r, q, rxq);
                for (int i = 0; i < 3; ++i)
                {
                    g[i] += 2.0 * rxq[i];
                    for (int j = 0; j < 3; ++j)
                    {
                        a[i * 3 + j] += u[i] * u[j];
                        b[i * 3 + j] += v[i] * u[j];
                        c[i * 3 + j] += r[i] * q[j];
                    }
                }
                rq += Dot(r, q);
                continue;
            }
            // W = I: r = d, [q]x^T [q]x = |q|^2 I - q q^T and W [q]x = [q]x.
            double rxq[3];
            Cross(d, q, rxq);
            double qx[9];
            CrossMatrix(q, qx);
            const double qq = Dot(q, q);
            for (int i = 0; i < 3; ++i)
            {
                g[i] += 2.0 * rxq[i];
                for (int j = 0; j < 3; ++j)
                {
                    a[i * 3 + j] += (i == j ? qq : 0.0) - q[i] * q[j];
                    b[i * 3 + j] += qx[i * 3 + j];
                    c[i * 3 + j] += d[i] * q[j];
                }
            }
            rq += Dot(d, q);
        }
        // H = 2A + 2(r.q) I - 2 B^T (sum W)^-1 B - (C + C^T)
        double wb[9];
        // The B term lets the translation follow the turn: it removes the curvature that a shift
        // of the centroid can take up.
        MultiplyMatrices(inverseW, b, wb);
        double h[9];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
            {
                const double btwb = b[i] * wb[j] + b[3 + i] * wb[3 + j] + b[6 + i] * wb[6 + j];
                h[i * 3 + j] = 2.0 * a[i * 3 + j] - 2.0 * btwb - (c[i * 3 + j] + c[j * 3 + i]) + (i == j ? 2.0 * rq : 0.0);
            }

        double x[3];
        TrustRegionStep(h, g, x);
        const double step = Dot(x, x);
        // A zero step has no axis, and dividing by its length would spoil the rotation.
        if (step > 1e-20)
        {
            const double length = std::sqrt(step);
            const double u[3] = {x[0] / length, x[1] / length, x[2] / length};
            double turn[9];
            // At the rim, length 0.2, atan gives 0.197 radians or about 11.3 degrees, the largest
            // turn of one pass. The turn multiplies from the left because x was found for points
            // already rotated.
            Rotation(u, std::atan(length), turn);
            MultiplyMatrices(turn, rotation, rotation);
        }
        converged = std::fabs(step - previousStep) < 1e-12 || step <= 1e-12;
        previousStep = step;
    }
    if (!converged)
        return TOO_MANY_ITERATIONS;

    // The translation belongs to the rotation returned, so the centroid is taken again.
    rotateAndCentre();
    // A measured point maps to R q + t: without rotation, cp = (0, 0, 5) and cq = (0, 0, 3) give t
    // = (0, 0, 2).
    const double t[3] = {cp[0] - cq[0], cp[1] - cq[1], cp[2] - cq[2]};

    // The points as loaded: the nominals are centred, the measured points are not, and the
    // weights are those in force.
    double sum = 0.0;
    for (int e = 0; e < n; ++e)
    {
        const double* p = &m_p[3 * static_cast<size_t>(e)];
        double moved[3];
        Multiply(rotation, &m_q[3 * static_cast<size_t>(e)], moved);
        const double d[3] = {p[0] + cp[0] - moved[0] - t[0], p[1] + cp[1] - moved[1] - t[1],
                             p[2] + cp[2] - moved[2] - t[2]};
        double wd[3];
        Weigh(directional, e, d, wd);
        sum += Dot(d, wd);
    }
    after = std::sqrt(sum / n);
    // A slightly worse result still passes: with before 0.01 and a tolerance of 0.0001, 0.01005 is
    // accepted and 0.0102 refused.
    if (after > before + fitTolerance)
        return WORSE;

    // Nothing is written to the result before this point, so a refusal above keeps the
    // transformation of an earlier solve. The rotation fills the upper left block, t the fourth
    // column.
    m_transformation.SetUnit();
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            m_transformation.Set(i, j, rotation[i * 3 + j]);
        m_transformation.Set(i, 3, t[i]);
    }
    return SOLVED;
}

bool vekLeastSquaresCalculator::Calculate(vekCoordinateSystem& system)
{
    double before = 0.0;
    double after = 0.0;
    if (Solve(before, after) != SOLVED)
        return false;
    // delta converts a point as the transformation does; placed inside the system it moves
    // the system's measured points onto their nominals.
    vekCoordinateSystem delta;
    delta.ApplyMatrix(m_transformation);
    system.Compose(delta, system);
    return true;
}
