#pragma once
// A label reporter that shows a number: an allowed range to clamp values into, and whether
// the value is an angle (shown with the angle decimals of vekUnits, else the length decimals).
// It lives beside vekUnits, whose display decimals it formats with.

#include "vekLabelReporterBase.h"

#include <cstdint>

class vekString;

class vekValueDisplayer : public vekLabelReporterBase
{
public:
    // Range modes.
    static constexpr int32_t RANGE_NONE = 0;
    static constexpr int32_t RANGE_SET = 2;

    // No range (minimum and maximum 0 until SetRange).
    explicit vekValueDisplayer(bool angle);
    ~vekValueDisplayer() override;

    // Stores both bounds and sets the range.
    void SetRange(double minimum, double maximum);
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    bool HasRange() const { return m_rangeMode == RANGE_SET; }
    // The maximum when x is above it, else the minimum when x is below it, else x.
    double Clamp(double x) const;
    // The same with the bounds cut toward zero (and held within the int range).
    int ClampInt(int x) const;
    // Only with a range: the text read as a number (0 when it is none), clamped, and written
    // back with the angle or length display decimals.
    void ClampText(vekString& text) const;
    void SetAngle(bool angle) { m_angle = angle; }
    bool IsAngle() const { return m_angle; }

private:
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    int32_t m_rangeMode = RANGE_NONE;
    bool m_angle;
};
