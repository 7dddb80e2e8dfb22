#pragma once
// The base of the sub-fitters: one kind of improvement step on the system the main fitter
// solves for, run repeatedly under the fitting parameters' limits. A run keeps the best
// system seen, records why it stopped and hands back the best system, or the start system
// when nothing improved on it, so the caller never sees what a failed step left behind.

#include "vekString.h"

#include <cstdint>

class vekCoordinateSystem;
class vekFitter;

class vekFitCalculator
{
public:
    static constexpr int16_t TYPE_TRANSLATION = 1;
    static constexpr int16_t TYPE_OFFSET = 2;
    static constexpr int16_t TYPE_LEAST_SQUARES = 3;
    static constexpr int16_t TYPE_COMPOSITE = 4;
    static constexpr int16_t TYPE_SIMPLEX = 5;

    // Stop reasons (status bits).
    static constexpr int16_t STATUS_CONVERGED = 1;
    static constexpr int16_t STATUS_FITTED = 2;
    static constexpr int16_t STATUS_MAX_ITERATIONS = 4;
    static constexpr int16_t STATUS_FAILED = 8;

    // The fitter must outlive the sub-fitter.
    vekFitCalculator(vekFitter& fitter, int16_t type, int16_t errorMode);
    vekFitCalculator(const vekFitCalculator&) = delete;
    vekFitCalculator& operator=(const vekFitCalculator&) = delete;
    virtual ~vekFitCalculator();

    // One improvement step on the system; false when the step cannot be made.
    virtual bool Calculate(vekCoordinateSystem& system) = 0;
    // Clears the two counters and the status.
    virtual void Reset();
    // "Sub-Fitter (Type n)" and the stop reasons, ending "\r\n".
    virtual vekString Report() const;

    // Steps until a stop reason holds; the system becomes the best one seen (or stays the
    // start) and figure its figure of merit. False only when a step failed.
    bool Run(vekCoordinateSystem& system, double& figure);

    vekFitter& GetFitter() const { return m_fitter; }
    int16_t GetType() const { return m_type; }
    int16_t GetErrorMode() const { return m_errorMode; }
    int16_t GetStatus() const { return m_status; }
    int GetConvergenceCount() const { return m_convergenceCount; }
    int GetNoImprovementCount() const { return m_noImprovementCount; }

protected:
    vekFitter& m_fitter;

private:
    int16_t m_type;
    int16_t m_errorMode;
    int16_t m_status = 0;
    int m_convergenceCount = 0;
    int m_noImprovementCount = 0;
};
