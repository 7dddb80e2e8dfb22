/*
 * Searches the free parameters of a fit for the smallest objective, without derivatives. Calculate
 * reads the start from the system and the fitter, Minimise moves a simplex of trial points, and
 * each trial runs through EvaluateVertex and Objective, which evaluates the fitter anew. Trials
 * therefore change the fitter's total and statistics as they go; m_appliedOffset records the
 * offset already put in. At the end Calculate sets the fitter to the chosen result, or restores
 * system and offset when it is refused.
 */
#include "vekSimplexCalculator.h"

#include "vekCoordinateSystem.h"
#include "vekFitter.h"
#include "vekFittingParameters.h"

#include <cmath>

vekSimplexCalculator::vekSimplexCalculator(vekFitter& fitter, int16_t errorMode)
    : vekFitCalculator(fitter, TYPE_SIMPLEX, errorMode)
{
}

vekSimplexCalculator::~vekSimplexCalculator() = default;

void vekSimplexCalculator::BuildSystem(const double* v, const vekMask* mask, vekCoordinateSystem& system)
{
    double values[6];
    for (int i = 0; i < 6; ++i)
    {
        const bool free = !mask || mask->IsSet(i + 1);
        // A fixed parameter becomes 0, not its start value; without a mask all six are taken.
        // Magnitudes above 1e9 and not-a-number fail the comparison and become 0 too.
        values[i] = free && std::fabs(v[i]) <= 1e9 ? v[i] : 0.0;
    }
    system.Reset();
    system.Translate(vekCoordinate(values[0], values[1], values[2]));
    system.SetEulerAngles(values[3], values[4], values[5], "XYZr");
}

double vekSimplexCalculator::Objective(const double* v)
{
    vekCoordinateSystem system;
    BuildSystem(v, nullptr, system);
    // The fitter adds up offsets while v[6] is absolute, so only the difference is passed on: with
    // 0.5 applied and 0.7 wanted it is 0.2. A skipped difference stays pending because
    // m_appliedOffset does not move.
    const double change = v[6] - m_appliedOffset;
    if (std::fabs(change) > 1e-9)
    {
        m_fitter.AddTotal(change);
        m_appliedOffset += change;
    }
    m_fitter.Evaluate(system);
    return m_fitter.HasErrorsToFit() ? m_fitter.GetStatistics().GetSrr() : vekFitter::NO_FIGURE;
}

bool vekSimplexCalculator::Calculate(vekCoordinateSystem& system)
{
    const vekFittingParameters parameters(m_fitter.GetParameters());
    const vekCoordinateSystem start(system);
    const double startTotal = m_fitter.GetTotal();
    double v[PARAMETERS] = {system.GetOrigin().GetX(), system.GetOrigin().GetY(), system.GetOrigin().GetZ(), 0.0, 0.0,
                            0.0, startTotal};
    system.GetEulerAngles(v[3], v[4], v[5], "XYZr", false);
    m_appliedOffset = startTotal;

    const vekMask& mask = parameters.GetFreedom();
    if (!mask.IsAnySet())
        return false;
    // The step size and the acceptance test need the statistics of the start, so the fitter must
    // have been evaluated before this call.
    if (!m_fitter.HasErrorsToFit())
        return false;
    const double sd = m_fitter.GetStatistics().GetStdDev();
    const double m0 = m_fitter.GetStatistics().GetSrr();
    // A spread of 0 (every error alike) would give a simplex of no size that cannot move.
    const double step = 0.02 * (sd > 1e-9 ? sd : std::sqrt(m0));
    const double tolerance = parameters.GetFitTolerance();

    // Restores the caller's system and offsets exactly.
    auto refuse = [&]() {
        system = start;
        m_fitter.AddTotal(startTotal - m_fitter.GetTotal());
        m_appliedOffset = startTotal;
        return false;
    };

    double best = 0.0;
    if (!Minimise(v, mask, PARAMETERS, best, step, tolerance))
        return refuse();

    vekCoordinateSystem result;
    BuildSystem(v, &mask, result);
    // The last trial need not have been the best vertex, so the fitter's offset is brought to the
    // chosen value, or back to the start when it is fixed.
    if (mask.IsSet(vekFittingParameters::DOF_OFFSET) && std::fabs(v[6]) <= 1e9)
    {
        m_fitter.AddTotal(v[6] - m_appliedOffset);
        m_appliedOffset = v[6];
    }
    else
    {
        m_fitter.AddTotal(startTotal - m_fitter.GetTotal());
        m_appliedOffset = startTotal;
    }

    // Evaluated again because the masked system can differ from the best vertex, whose fixed
    // parameters kept their start values.
    m_fitter.Evaluate(result);
    if (!m_fitter.HasErrorsToFit())
        return refuse();
    const double m1 = m_fitter.GetStatistics().GetSrr();
    if (std::fabs(m1) <= 1e-9 || m0 + tolerance >= m1)
    {
        system = result;
        return true;
    }
    return refuse();
}

void vekSimplexCalculator::EvaluateVertex(double* vertex, double* v)
{
    // A vertex holds only the free parameters, packed: with bits 1 and 3 free, m_map is {0, 2} and
    // column 2 takes the objective. v keeps the fixed ones.
    for (int i = 0; i < m_free; ++i)
        v[m_map[i]] = vertex[i];
    vertex[m_valueColumn] = Objective(v);
}

void vekSimplexCalculator::Rank()
{
    for (int column = 0; column <= m_valueColumn; ++column)
    {
        int& largest = m_largest[column];
        int& smallest = m_smallest[column];
        for (int k = 0; k <= m_free; ++k)
        {
            const double value = Vertex(k)[column];
            if (value > Vertex(largest)[column])
                largest = k;
            if (value < Vertex(smallest)[column])
                smallest = k;
        }
    }
}

bool vekSimplexCalculator::Minimise(double* v, const vekMask& mask, int n, double& best, double step,
                                    double tolerance)
{
    m_total = n;
    m_map.clear();
    for (int i = 1; i <= n; ++i)
        if (mask.IsSet(i))
            m_map.push_back(i - 1);
    m_free = static_cast<int>(m_map.size());
    m_iterations = 0;
    if (m_free == 0)
        return false;
    const int m = m_free;
    m_valueColumn = m;
    const int columns = m + 1;
    m_vertices.assign(static_cast<size_t>(columns) * columns, 0.0);
    m_largest.assign(columns, 0);
    m_smallest.assign(columns, 0);
    m_centroid.assign(columns, 0.0);
    m_trial.assign(columns, 0.0);

    double* first = Vertex(0);
    for (int i = 0; i < m; ++i)
        first[i] = v[m_map[i]];
    EvaluateVertex(first, v);
    const double root = std::sqrt(static_cast<double>(m));
    // Each further vertex moves its own coordinate by p and the others by q; for m = 2 these are
    // 0.854 and 0.146 of the step. Lengths and degrees share the same step.
    const double p = (m - 1 + root) * step / (m * std::sqrt(2.0));
    const double q = (root - 1) * step / (m * std::sqrt(2.0));
    for (int k = 1; k <= m; ++k)
    {
        double* vertex = Vertex(k);
        for (int i = 0; i < m; ++i)
            vertex[i] = first[i] + (i == k - 1 ? p : q);
        EvaluateVertex(vertex, v);
    }
    Rank();

    std::vector<double> expanded(columns, 0.0);
    for (;;)
    {
        ++m_iterations;
        const int worst = m_largest[m_valueColumn];
        const int bestIndex = m_smallest[m_valueColumn];
        const double bestValue = Vertex(bestIndex)[m_valueColumn];
        const double worstValue = Vertex(worst)[m_valueColumn];
        for (int i = 0; i < m; ++i)
        {
            double sum = 0.0;
            for (int k = 0; k <= m; ++k)
                if (k != worst)
                    sum += Vertex(k)[i];
            m_centroid[i] = sum / m;
        }

        double* worstVertex = Vertex(worst);
        // Reflects the worst vertex through the centroid of the others: centroid + m_alpha
        // (centroid - worst).
        for (int i = 0; i < m; ++i)
            m_trial[i] = (1.0 + m_alpha) * m_centroid[i] - m_alpha * worstVertex[i];
        EvaluateVertex(m_trial.data(), v);
        const double reflected = m_trial[m_valueColumn];
        if (bestValue >= reflected)
        {
            for (int i = 0; i < m; ++i)
                expanded[i] = m_gamma * m_trial[i] + (1.0 - m_gamma) * m_centroid[i];
            EvaluateVertex(expanded.data(), v);
            // The expanded point is measured against the old best, not against the reflected
            // point.
            const std::vector<double>& chosen = bestValue >= expanded[m_valueColumn] ? expanded : m_trial;
            for (int i = 0; i <= m; ++i)
                worstVertex[i] = chosen[i];
        }
        else if (worstValue >= reflected)
        {
            for (int i = 0; i <= m; ++i)
                worstVertex[i] = m_trial[i];
        }
        else
        {
            // The reflected point is worse than the worst vertex, so a blend of that vertex and
            // the centroid is tried instead.
            for (int i = 0; i < m; ++i)
                m_trial[i] = m_beta * worstVertex[i] + (1.0 - m_beta) * m_centroid[i];
            EvaluateVertex(m_trial.data(), v);
            if (worstValue >= m_trial[m_valueColumn])
            {
                for (int i = 0; i <= m; ++i)
                    worstVertex[i] = m_trial[i];
            }
            else
            {
                // The blend failed too: the other vertices are recomputed from their sum with the
                // best one, and their stored objectives no longer hold until evaluated again.
                const double* bestVertex = Vertex(bestIndex);
                for (int k = 0; k <= m; ++k)
                {
                    double* vertex = Vertex(k);
                    if (k != bestIndex)
                        for (int i = 0; i < m; ++i)
                            vertex[i] = (vertex[i] + bestVertex[i]) * m_beta;
                    EvaluateVertex(vertex, v);
                }
            }
        }
        Rank();

        // Every column counts, so one tolerance applies to lengths, degrees, offset and objective
        // alike. Reaching the pass limit also ends the search and still answers true; Calculate
        // judges the result.
        bool settled = true;
        for (int column = 0; column <= m_valueColumn && settled; ++column)
            settled = Vertex(m_largest[column])[column] - Vertex(m_smallest[column])[column] <= tolerance;
        if (settled || m_iterations >= m_iterationLimit)
            break;
    }

    const int bestIndex = m_smallest[m_valueColumn];
    const double* bestVertex = Vertex(bestIndex);
    // v holds the last trial, so the best vertex is copied back.
    for (int i = 0; i < m; ++i)
        v[m_map[i]] = bestVertex[i];
    best = bestVertex[m_valueColumn];
    return true;
}
