#pragma once
// The main fitter: finds the coordinate system that brings measured data into best
// agreement with its nominals, by running its list of sub-fitters until the figure of merit
// is within the fit tolerance, stops changing, the pass limit or the time-out is reached.
// The figure is the larger of the standard deviation and the mean square of the adjusted
// errors. Data, parameters, comparison and base system are the caller's and must outlive
// the fitter.

#include "vekCompositeCalculator.h"
#include "vekFitErrorAdjuster.h"
#include "vekMeasuredErrorStats.h"
#include "vekString.h"

#include <cstdint>

class vekCoordinateSystem;
class vekFitCompare;
class vekFittingParameters;
class vekMeasuredDataCO;
class vekMeasuredErrorCO;

class vekFitter
{
public:
    // The figure answered when there are no adjusted errors to measure a system by.
    static constexpr double NO_FIGURE = 1e9;

    vekFitter(vekMeasuredDataCO& data, const vekFittingParameters& parameters, vekFitCompare& compare,
              const vekCoordinateSystem& base);
    vekFitter(const vekFitter&) = delete;
    vekFitter& operator=(const vekFitter&) = delete;
    ~vekFitter();

    // Deletes every sub-fitter.
    void ClearSubFitters();
    // Appends a sub-fitter of the type (1 translation, 2 offset, 3 least squares, 5 simplex)
    // that sets the error mode on every measured item before each run; false, nothing
    // added, for any other type.
    bool AddSubFitter(int type, int16_t errorMode);

    // Fits the system in place and answers its figure. True when the sub-fitters succeeded
    // in at least one pass. False, the system and figure (NO_FIGURE) untouched apart from an
    // uninvertible system becoming the identity, when there are no adjusted errors to fit
    // (no items, no errors, every weight 0, no valid error, or a fit type outside 0 to 3).
    bool Fit(vekCoordinateSystem& system, double& figure);
    // The figure of merit of the system taken into the base system; NO_FIGURE when there
    // are no valid adjusted errors (HasErrorsToFit then answers false).
    double Evaluate(const vekCoordinateSystem& system);
    // Rebuilds the adjusted errors from the data's errors, in the base system, and their
    // statistics.
    void UpdateErrors();
    // Mean, range, standard deviation and mean square of the current adjusted errors (all 0
    // without valid ones).
    const vekMeasuredErrorStats& GetStatistics() const { return m_statistics; }
    // Whether the current adjusted errors hold a valid one to measure by.
    bool HasErrorsToFit() const { return m_hasErrorsToFit; }
    // Why the last Fit stopped, then the sub-fitters' report; lines end "\r\n".
    vekString Report() const;

    vekMeasuredDataCO& GetMeasuredData() const { return m_data; }
    const vekFittingParameters& GetParameters() const { return m_parameters; }
    vekFitCompare& GetCompare() const { return m_compare; }
    // The current adjusted errors, or null.
    vekMeasuredErrorCO* GetErrors() const { return m_errors; }
    const vekCompositeCalculator& GetSubFitters() const { return m_subFitters; }
    int GetIterations() const { return m_iterations; }
    void SetTimeOut(double seconds) { m_timeOut = seconds; }
    double GetTimeOut() const { return m_timeOut; }
    double GetElapsed() const { return m_elapsed; }
    double GetLastChange() const { return m_lastChange; }
    double GetTotal() const { return m_total; }
    // Adds the value to the total offset and to the surface offset of every measured item;
    // answers the new total.
    double AddTotal(double value);

private:
    const vekFittingParameters& m_parameters;
    vekFitCompare& m_compare;
    const vekCoordinateSystem& m_base;
    vekMeasuredDataCO& m_data;
    vekFitErrorAdjuster m_adjuster;
    vekMeasuredErrorCO* m_errors = nullptr;
    vekCompositeCalculator m_subFitters;
    int m_iterations = -1;
    double m_timeOut = 60.0;
    double m_elapsed = 0.0;
    double m_lastChange = 1e9;
    double m_total = 0.0;
    bool m_hasErrorsToFit = false;
    vekMeasuredErrorStats m_statistics;

    // The base is exactly the identity (unit matrix, origin 0).
    bool IsIdentityBase() const;
};
