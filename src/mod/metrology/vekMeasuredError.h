#pragma once
// The result of comparing one measured item with its nominal: a signed deviation, the point
// and direction along which it was measured, the tip-corrected measured point, whether it
// was calculated, and the item's tolerance and weight. Reference counted.
//
// Two process-wide display settings (user-interface thread only): the exaggeration factor
// of drawn deviations and the warning band, in percent of the tolerance width.

#include "vekCoordinate.h"
#include "vekMeasuredTolerance.h"
#include "vekRefCountedBase.h"
#include "vekVPoint.h"

class vekColor;
class vekCoordinateSystem;
class vekString;

class vekMeasuredError : public vekRefCountedBase
{
public:
    // Tolerance classes answered by GetGraphicPositions.
    static constexpr int BELOW = -1;
    static constexpr int WITHIN = 0;
    static constexpr int ABOVE = 1;
    static constexpr int NEAR_UPPER = 2;
    static constexpr int NEAR_LOWER = -2;

    // Not calculated, value -1e9, weight 1.
    vekMeasuredError();
    // Calculated, then SetFromNominal.
    vekMeasuredError(const vekVPoint& nominal, double value);
    // Calculated, with default tolerance and weight 1.
    vekMeasuredError(const vekVPoint& nominal, double value, const vekCoordinate& measuredPoint);
    vekMeasuredError(const vekMeasuredError& other);
    vekMeasuredError& operator=(const vekMeasuredError& other);
    void CopyFrom(const vekMeasuredError& other) { *this = other; }
    ~vekMeasuredError() override;

    // Calculated, with a valid vector.
    bool IsValid() const;
    bool IsCalculated() const { return m_calculated; }
    void SetCalculated(bool calculated) { m_calculated = calculated; }
    // Stores the three; calculated when the vector is valid, which it answers.
    bool SetResult(const vekVPoint& nominal, double value, const vekCoordinate& measuredPoint);
    // Point with vector and value; the measured point lies the value along the unit vector.
    // The calculated flag stays.
    void SetFromNominal(const vekVPoint& nominal, double value);

    void SetValue(double value) { m_value = value; }
    double GetError() const { return m_value; }
    double GetWeightedValue() const { return m_weight * m_value; }
    void SetTolerance(const vekMeasuredTolerance& tolerance) { m_tolerance = tolerance; }
    vekMeasuredTolerance& GetTolerance() { return m_tolerance; }
    const vekMeasuredTolerance& GetTolerance() const { return m_tolerance; }
    // A negative weight is stored as 0.
    void SetWeight(double weight) { m_weight = weight >= 0.0 ? weight : 0.0; }
    double GetWeight() const { return m_weight; }
    const vekVPoint& GetPointVector() const { return m_nominal; }
    vekVPoint& GetPointVector() { return m_nominal; }
    const vekVector& GetVector() const { return m_nominal.GetVector(); }
    const vekCoordinate& GetPoint() const { return m_nominal.GetPoint(); }
    const vekCoordinate& GetMeasuredPoint() const { return m_measuredPoint; }
    vekCoordinate& GetMeasuredPoint() { return m_measuredPoint; }
    // Measured point minus nominal point, per axis.
    void GetDeviations(double& dx, double& dy, double& dz) const;

    // Nominal point, vector and measured point into the system (from its parent) or out.
    void TransformToCsy(const vekCoordinateSystem& system);
    void TransformFromCsy(const vekCoordinateSystem& system);

    // Below the lower or above the upper limit.
    bool IsOutOfTolerance() const;
    // The tolerance class (BELOW ... NEAR_LOWER) with the 1-based positions of the value
    // (marker) and of zero (-1 when zero lies outside) on a gauge of that width.
    int GetGraphicPositions(int width, int& marker, int& zero) const;
    // A one-line gauge "<--|-*---->" of the value within the tolerance, or the excess
    // beyond it (">>> 1.000", "-1.000 <<<") with the precision.
    void GetGraphic(int precision, vekString& text) const;
    // value x exaggeration, never within 1e-9 of zero (+-0.1 instead).
    double GetExaggeratedValue() const;
    // The nominal point moved along the unit vector by the exaggerated value, or by the
    // exaggerated limit on the value's side.
    void GetExaggeratedPoint(vekCoordinate& point) const;
    void GetExaggeratedTolerancePoint(vekCoordinate& point) const;
    // The colour of the tolerance class from the shared error colour map.
    vekColor GetColour() const;
    // Nothing to refresh: the error holds no derived state.
    void Refresh() {}

    static int GetExaggeration();
    static void SetExaggeration(int factor);
    static double GetWarningBand();
    // Kept only when 0 <= percent <= 100.
    static void SetWarningBand(double percent);

private:
    vekVPoint m_nominal;
    vekCoordinate m_measuredPoint;
    double m_value = -1e9;
    bool m_calculated = false;
    vekMeasuredTolerance m_tolerance;
    double m_weight = 1.0;
};
