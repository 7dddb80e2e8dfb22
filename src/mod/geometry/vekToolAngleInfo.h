#pragma once
// The A and B limits of a tool, with a test whether a head angle lies within them. The
// value -9999 marks a bound as not set; the record is valid once all four bounds are set.

#include "vekRange.h"

class vekHeadAngle;

class vekToolAngleInfo
{
public:
    static constexpr double UNSET = -9999.0;

    // All four bounds unset, not valid.
    vekToolAngleInfo();
    // As Assign.
    vekToolAngleInfo(const vekToolAngleInfo& other) = default;
    vekToolAngleInfo& operator=(const vekToolAngleInfo& other) = default;

    const vekRange& GetARange() const { return m_aLimits; }
    const vekRange& GetBRange() const { return m_bLimits; }
    // Set the limits of one axis; the record is then valid exactly when no bound is unset.
    void SetA(double min, double max);
    void SetB(double min, double max);
    bool IsValid() const { return m_valid; }
    void Assign(const vekToolAngleInfo& other) { *this = other; }

    // The value clamped to the axis limits.
    double ClampA(double a) const;
    double ClampB(double b) const;
    // Both angles of the head angle lie within the limits (bounds included, no tolerance).
    bool ValidateHeadAngle(const vekHeadAngle& headAngle) const;

private:
    vekRange m_aLimits;
    vekRange m_bLimits;
    bool m_valid = false;

    void UpdateValid();
};
