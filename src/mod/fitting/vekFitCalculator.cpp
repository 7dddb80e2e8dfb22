/*
 * Supplies the iteration loop that the concrete sub-fitters share, leaving them only the single
 * step in Calculate. Run measures each step through the main fitter's Evaluate, whose data it
 * first switches to this sub-fitter's error mode. Because a step may also move the fitter's total
 * offset, the total is tracked and restored together with the system.
 */
#include "vekFitCalculator.h"

#include "vekCoordinateSystem.h"
#include "vekFitter.h"
#include "vekFittingParameters.h"
#include "vekMeasuredDataCO.h"

#include <cmath>

vekFitCalculator::vekFitCalculator(vekFitter& fitter, int16_t type, int16_t errorMode)
    : m_fitter(fitter), m_type(type), m_errorMode(errorMode)
{
    // Qualified because a virtual call from a constructor would not reach a derived override
    // anyway.
    vekFitCalculator::Reset();
}

vekFitCalculator::~vekFitCalculator() = default;

void vekFitCalculator::Reset()
{
    m_status = 0;
    m_convergenceCount = 0;
    m_noImprovementCount = 0;
}

vekString vekFitCalculator::Report() const
{
    vekString text;
    text.Format("Sub-Fitter (Type %d)", static_cast<int>(m_type));
    // The reasons are separate bits, so several phrases can appear in one report.
    if (m_status & STATUS_FITTED)
        text += " Fitted to tolerance";
    if (m_status & STATUS_CONVERGED)
        text += " Stopped due to convergence";
    if (m_status & STATUS_MAX_ITERATIONS)
        text += " Stopped at max iterations";
    if (m_status & STATUS_FAILED)
        text += " Internal failure";
    text += "\r\n";
    return text;
}

bool vekFitCalculator::Run(vekCoordinateSystem& system, double& figure)
{
    const vekFittingParameters& parameters = m_fitter.GetParameters();
    const double fitTolerance = parameters.GetFitTolerance();
    const double convergenceTolerance = parameters.GetConvergenceTolerance();
    const int maxIterations = parameters.GetMaxIterations();

    bool result = true;
    m_fitter.GetMeasuredData().SetErrorMode(m_errorMode);

    const double startTotal = m_fitter.GetTotal();
    double bestTotal = startTotal;
    const double start = m_fitter.Evaluate(system);
    double best = start;
    double current = start;
    double previous = 1e9;
    const vekCoordinateSystem startCopy(system);
    vekCoordinateSystem bestCopy(system);

    // A start already within tolerance skips the loop, so no step is made at all.
    m_status = fitTolerance > start ? STATUS_FITTED : 0;
    for (int pass = 0; m_status == 0; ++pass)
    {
        // The change counts a hundredfold: a tolerance of 0.01 asks for changes below 0.0001. Ten
        // such passes in a row only raise the counter; the next one stops the run.
        if (std::fabs(previous - current) * 100.0 < convergenceTolerance)
        {
            if (m_convergenceCount < 10)
                ++m_convergenceCount;
            else
                m_status |= STATUS_CONVERGED;
        }
        else
            m_convergenceCount = 0;
        // This counter is not cleared when a run begins; only a better figure or Reset sets it
        // back to 0.
        if (m_noImprovementCount > maxIterations)
            m_status |= STATUS_CONVERGED;
        if (fitTolerance > current)
            m_status |= STATUS_FITTED;
        // The bits are tested before the step but end the loop after it, so the stopping pass
        // still makes its step. With a limit of 5, passes 0 to 6 make seven steps.
        if (pass > maxIterations)
            m_status |= STATUS_MAX_ITERATIONS;
        previous = current;

        if (Calculate(system))
        {
            // Limits are applied before evaluating, so that the figure belongs to the system that
            // may be kept as best.
            ApplyFitConstraints(parameters, system);
            current = m_fitter.Evaluate(system);
            if (current < best)
            {
                best = current;
                bestCopy = system;
                bestTotal = m_fitter.GetTotal();
                m_noImprovementCount = 0;
            }
            else
                ++m_noImprovementCount;
        }
        else
        {
            m_status |= STATUS_FAILED;
            result = false;
        }
    }

    // The best figure begins as the start figure, so equality means that no step improved on it.
    if (start <= best)
    {
        system = startCopy;
        figure = start;
        // AddTotal takes a difference: going from a total of 0.5 back to 0.2 adds -0.3, which also
        // shifts the measured items' surface offsets back.
        m_fitter.AddTotal(startTotal - m_fitter.GetTotal());
    }
    else
    {
        system = bestCopy;
        figure = best;
        m_fitter.AddTotal(bestTotal - m_fitter.GetTotal());
    }
    return result;
}
