/*
 * Drives the sub-fitters pass by pass and is also the yardstick they measure themselves with.
 * Evaluate takes a trial system through the comparison, the adjuster and the statistics to a
 * single figure; Fit calls it between passes, and each sub-fitter's Run calls it after its steps.
 * Every call therefore replaces the current errors and statistics, which always describe the
 * system evaluated last.
 */
#include "vekFitter.h"

#include "vekCoordinateSystem.h"
#include "vekFitCompare.h"
#include "vekFittingParameters.h"
#include "vekLeastSquaresCalculator.h"
#include "vekMatrix.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredErrorCO.h"
#include "vekOffsetCalculator.h"
#include "vekSimplexCalculator.h"
#include "vekTimer.h"
#include "vekTranslationCalculator.h"

#include <algorithm>
#include <cmath>
#include <memory>

vekFitter::vekFitter(vekMeasuredDataCO& data, const vekFittingParameters& parameters, vekFitCompare& compare,
                     const vekCoordinateSystem& base)
    : m_parameters(parameters)
    , m_compare(compare)
    , m_base(base)
    , m_data(data)
    , m_adjuster(data, parameters)
    , m_subFitters(*this, 1)
{
}

vekFitter::~vekFitter() = default;

void vekFitter::ClearSubFitters()
{
    m_subFitters.Clear();
}

bool vekFitter::AddSubFitter(int type, int16_t errorMode)
{
    std::unique_ptr<vekFitCalculator> subFitter;
    switch (type)
    {
    case vekFitCalculator::TYPE_TRANSLATION:
        subFitter = std::make_unique<vekTranslationCalculator>(*this, errorMode);
        break;
    case vekFitCalculator::TYPE_OFFSET:
        subFitter = std::make_unique<vekOffsetCalculator>(*this, errorMode);
        break;
    case vekFitCalculator::TYPE_LEAST_SQUARES:
        subFitter = std::make_unique<vekLeastSquaresCalculator>(*this, errorMode);
        break;
    case vekFitCalculator::TYPE_SIMPLEX:
        subFitter = std::make_unique<vekSimplexCalculator>(*this, errorMode);
        break;
    // The composite type is refused too, since the one list is a member here.
    default:
        return false;
    }
    // The list becomes the owner and deletes the sub-fitter in Clear.
    m_subFitters.Add(subFitter.release());
    return true;
}

double vekFitter::AddTotal(double value)
{
    // The total and the items' surface offsets move by the same amount, so callers change both
    // through this method alone.
    m_total += value;
    m_data.AddSurfaceOffset(value);
    return m_total;
}

void vekFitter::UpdateErrors()
{
    // The identity base (the usual one) changes nothing, so the errors need no copy of
    // their own when the fit type and the weights change nothing either.
    const bool identity = IsIdentityBase();
    // Sharing is allowed only for the identity base: the transformation below works in place and
    // would otherwise alter the data's own errors.
    m_errors = m_adjuster.Rebuild(identity);
    if (m_errors && !identity)
        m_errors->TransformToCsy(m_base);
    // Starts from fresh statistics, so that a missing set does not leave the figures of an earlier
    // system behind.
    m_statistics = vekMeasuredErrorStats();
    m_hasErrorsToFit = m_errors && m_errors->CalculateStatistics(m_statistics);
}

bool vekFitter::IsIdentityBase() const
{
    // The comparison is exact; a base that is off by a rounding error takes the full path through
    // Compose.
    vekMatrix unit;
    unit.SetUnit();
    return m_base.GetMatrix() == unit && m_base.GetOrigin().GetX() == 0.0 && m_base.GetOrigin().GetY() == 0.0 &&
           m_base.GetOrigin().GetZ() == 0.0;
}

double vekFitter::Evaluate(const vekCoordinateSystem& system)
{
    // S' = B o S o B^-1: the trial system expressed in the base system (S itself for the
    // identity base).
    vekCoordinateSystem compound("CompoundFit");
    if (IsIdentityBase())
    {
        compound = system;
        compound.SetName("CompoundFit");
    }
    else
    {
        m_base.Compose(system, compound);
        vekCoordinateSystem inverse(m_base);
        if (inverse.IsInvertible())
            inverse.Invert();
        compound.Compose(inverse, compound);
    }

    // Has to precede UpdateErrors, which rebuilds from the errors the comparison has just
    // computed.
    m_compare.Compare(compound);
    UpdateErrors();
    if (!m_hasErrorsToFit)
        return NO_FIGURE;
    // The deviation alone would miss a uniform error: errors that are all 2 have deviation 0 but
    // mean square 4, so the figure is 4.
    return std::max(m_statistics.GetStdDev(), m_statistics.GetSrr());
}

bool vekFitter::Fit(vekCoordinateSystem& system, double& figure)
{
    vekTimer timer;
    m_iterations = 0;
    m_lastChange = 1e9;
    m_elapsed = 0.0;
    m_total = 0.0;
    bool result = false;

    if (!system.IsInvertible())
        system.Reset();

    // Only this copy is constrained, for the first figure; the caller's system goes to the
    // sub-fitters as it came.
    vekCoordinateSystem constrained(system);
    ApplyFitConstraints(m_parameters, constrained);
    double best = Evaluate(constrained);
    m_subFitters.Reset();
    if (!m_hasErrorsToFit)
    {
        // Nothing to measure a system by: a clear failure, never a figure from no errors.
        m_elapsed = timer.GetElapsed();
        figure = NO_FIGURE;
        return false;
    }

    const double fitTolerance = m_parameters.GetFitTolerance();
    const double convergenceTolerance = m_parameters.GetConvergenceTolerance();
    const int maxIterations = m_parameters.GetMaxIterations();
    for (;;)
    {
        // Two passes are made before any limit is looked at, even with a pass limit of 1. The
        // time-out is tested between passes only, so a long pass can run beyond it.
        if (m_iterations >= 2 &&
            (timer.GetElapsed() >= m_timeOut || convergenceTolerance >= m_lastChange || fitTolerance >= best ||
             m_iterations >= maxIterations))
            break;
        ++m_iterations;
        if (m_subFitters.Calculate(system))
        {
            const double f = Evaluate(system);
            m_lastChange = std::fabs(best - f);
            // This is the latest figure, even if it is worse than the one before; the next change
            // is measured from it.
            best = f;
            result = true;
        }
        else
            m_lastChange = 0.0;
    }

    m_elapsed = timer.GetElapsed();
    // Evaluated again because the sub-fitters may have left the errors of another trial system in
    // the data.
    figure = Evaluate(system);
    m_data.SetFitSystem(system);
    return result && m_hasErrorsToFit;
}

vekString vekFitter::Report() const
{
    vekString text;
    if (m_data.GetCount() == 0)
        text += "Main fitter: No measurements supplied.\r\n";
    else if (!m_hasErrorsToFit)
        text += "Main fitter: No errors to fit.\r\n";
    // The conditions are tested one by one, so a fit that met several limits reports several
    // lines.
    if (m_elapsed > m_timeOut)
        text += "Main fitter: Stopped due to timeout.\r\n";
    if (m_parameters.GetConvergenceTolerance() >= m_lastChange)
        text += "Main fitter: Stopped due to convergence.\r\n";
    if (m_iterations >= m_parameters.GetMaxIterations())
        text += "Main fitter: Stopped at max iterations.\r\n";
    text += m_subFitters.Report();
    return text;
}
