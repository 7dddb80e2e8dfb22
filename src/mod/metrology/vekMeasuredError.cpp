/*
 * Holds one item's deviation from its nominal and turns it into limits checks, a text gauge and
 * exaggerated points for drawing. Validity needs both the calculated flag and a valid nominal
 * vector, and setters treat the flag differently: SetResult derives it from the vector, while
 * SetFromNominal leaves it alone. GetGraphicPositions does the classification and scaling, and
 * GetGraphic only draws its answer. The exaggeration and warning band are shared by all errors, so
 * changing them affects every later call.
 */
#include "vekMeasuredError.h"

#include "vekColor.h"
#include "vekCoordinateSystem.h"
#include "vekErrorColorMap.h"
#include "vekGeometryConstants.h"
#include "vekString.h"

namespace {

int s_exaggeration = 10;
double s_warningBand = 0.0;

// The inner positions 1 to GAUGE_WIDTH of the gauge "<--------->" lie between its arrows.
constexpr int GAUGE_WIDTH = 9;

} // namespace

vekMeasuredError::vekMeasuredError() = default;

// The flag is set whatever the vector is like; IsValid still answers false when the vector is not
// valid.
vekMeasuredError::vekMeasuredError(const vekVPoint& nominal, double value) : m_calculated(true)
{
    SetFromNominal(nominal, value);
}

vekMeasuredError::vekMeasuredError(const vekVPoint& nominal, double value, const vekCoordinate& measuredPoint)
    : m_nominal(nominal), m_measuredPoint(measuredPoint), m_value(value), m_calculated(true)
{
}

// The base is default-constructed and the assignment copies only this class's fields, so the
// reference count of the other error is not carried over.
vekMeasuredError::vekMeasuredError(const vekMeasuredError& other) : vekRefCountedBase()
{
    *this = other;
}

vekMeasuredError& vekMeasuredError::operator=(const vekMeasuredError& other)
{
    m_nominal = other.m_nominal;
    m_value = other.m_value;
    m_measuredPoint = other.m_measuredPoint;
    m_calculated = other.m_calculated;
    m_tolerance = other.m_tolerance;
    m_weight = other.m_weight;
    return *this;
}

vekMeasuredError::~vekMeasuredError() = default;

bool vekMeasuredError::IsValid() const
{
    return m_calculated && m_nominal.GetVector().IsValid();
}

bool vekMeasuredError::SetResult(const vekVPoint& nominal, double value, const vekCoordinate& measuredPoint)
{
    m_nominal = nominal;
    m_value = value;
    m_measuredPoint = measuredPoint;
    // The value and points are stored even when the vector is not valid; only the flag tells the
    // two cases apart.
    m_calculated = nominal.GetVector().IsValid();
    return m_calculated;
}

void vekMeasuredError::SetFromNominal(const vekVPoint& nominal, double value)
{
    m_nominal = nominal;
    m_value = value;
    nominal.GetPoint().OffsetAlong(nominal.GetVector(), value, m_measuredPoint);
}

void vekMeasuredError::GetDeviations(double& dx, double& dy, double& dz) const
{
    dx = m_measuredPoint.GetX() - m_nominal.GetPoint().GetX();
    dy = m_measuredPoint.GetY() - m_nominal.GetPoint().GetY();
    dz = m_measuredPoint.GetZ() - m_nominal.GetPoint().GetZ();
}

void vekMeasuredError::TransformToCsy(const vekCoordinateSystem& system)
{
    // The value, tolerance and weight stay as they are. Nothing records which system the points
    // are in, so a second call would transform them again.
    system.VPointToCsy(m_nominal);
    system.PointToCsy(m_measuredPoint);
}

void vekMeasuredError::TransformFromCsy(const vekCoordinateSystem& system)
{
    system.VPointFromCsy(m_nominal);
    system.PointFromCsy(m_measuredPoint);
}

bool vekMeasuredError::IsOutOfTolerance() const
{
    // A value exactly on a limit is within tolerance.
    return m_value < m_tolerance.GetLower() || m_value > m_tolerance.GetUpper();
}

int vekMeasuredError::GetGraphicPositions(int width, int& marker, int& zero) const
{
    marker = -1;
    zero = -1;
    const double lower = m_tolerance.GetLower();
    const double upper = m_tolerance.GetUpper();
    const double e = m_value;
    // A value that is not a number lies in no tolerance and has no place on the gauge.
    if (e != e)
        return ABOVE;
    if (lower > e)
        return BELOW;
    if (upper < e)
        return ABOVE;
    // Limits that coincide would make the divisions below divide by zero, so the marker goes to
    // the middle: position 5 for a width of 9.
    if (vekIsWithin(lower - upper, vekZERO_VALUE))
    {
        marker = width / 2 + 1;
        return WITHIN;
    }
    int toleranceClass = WITHIN;
    if (s_warningBand > 0.0)
    {
        const double band = (upper - lower) / 100.0 * s_warningBand;
        // With limits -1 and 1 and a band of 10 percent, band is 0.2: values from 0.8 up are
        // NEAR_UPPER and values down from -0.8 are NEAR_LOWER. Above 50 percent the two bands
        // overlap and the upper one wins, being tested first.
        if (upper - band <= e)
            toleranceClass = NEAR_UPPER;
        else if (lower + band >= e)
            toleranceClass = NEAR_LOWER;
    }
    // With limits -1 and 1 and a width of 9, zero is int(4.5) + 1 = 5. An upper limit of 0 would
    // give width + 1, beyond the gauge, so it leaves zero at -1.
    if (lower <= 0.0 && upper > 0.0)
        zero = static_cast<int>(-lower * width / (upper - lower)) + 1;
    marker = static_cast<int>(width * (e - lower) / (upper - lower));
    // For the same limits a value of 0.2 gives int(5.4) = 5 and then position 6. A value on the
    // upper limit already gives 9 and must not be raised, or it would land on the closing arrow.
    if (marker < width)
        ++marker;
    return toleranceClass;
}

void vekMeasuredError::GetGraphic(int precision, vekString& text) const
{
    int marker = -1;
    int zero = -1;
    const int toleranceClass = GetGraphicPositions(GAUGE_WIDTH, marker, zero);
    if (toleranceClass == ABOVE)
    {
        // The excess is measured from the limit: a value of 1.5 over an upper limit of 0.5 with
        // precision 3 gives ">>> 1.000".
        text.Format(">>> %.*lf", precision, m_value - m_tolerance.GetUpper());
        return;
    }
    if (toleranceClass == BELOW)
    {
        text.Format("%.*lf <<<", precision, m_value - m_tolerance.GetLower());
        return;
    }
    char gauge[] = "<--------->";
    if (zero >= 0 && zero <= GAUGE_WIDTH)
        gauge[zero] = '|';
    // The marker is written after the zero sign, so the star replaces the bar when both fall on
    // one position. The range checks also keep out the -1 that stands for no position.
    if (marker >= 0 && marker <= GAUGE_WIDTH)
        gauge[marker] = '*';
    text = gauge;
}

double vekMeasuredError::GetExaggeratedValue() const
{
    const double x = m_value * s_exaggeration;
    // A deviation of 0 thus still gets a visible length of 0.1, on the positive side. With the
    // factor at 10, a value of 0.02 gives 0.2.
    if (vekIsWithin(x, vekZERO_VALUE))
        return m_value < 0.0 ? -0.1 : 0.1;
    return x;
}

void vekMeasuredError::GetExaggeratedPoint(vekCoordinate& point) const
{
    m_nominal.GetPoint().OffsetAlong(m_nominal.GetVector(), GetExaggeratedValue(), point);
}

void vekMeasuredError::GetExaggeratedTolerancePoint(vekCoordinate& point) const
{
    // A value of 0 takes the upper limit. There is no smallest length here, so a limit of 0 gives
    // the nominal point itself.
    const double limit = m_value < 0.0 ? m_tolerance.GetLower() : m_tolerance.GetUpper();
    m_nominal.GetPoint().OffsetAlong(m_nominal.GetVector(), limit * s_exaggeration, point);
}

vekColor vekMeasuredError::GetColour() const
{
    return vekErrorColorMap::GetShared().GetColourForError(*this);
}

int vekMeasuredError::GetExaggeration()
{
    return s_exaggeration;
}

void vekMeasuredError::SetExaggeration(int factor)
{
    s_exaggeration = factor;
}

double vekMeasuredError::GetWarningBand()
{
    return s_warningBand;
}

void vekMeasuredError::SetWarningBand(double percent)
{
    // Values outside the range leave the former band in place; 0 switches the near-limit classes
    // off.
    if (percent >= 0.0 && percent <= 100.0)
        s_warningBand = percent;
}
