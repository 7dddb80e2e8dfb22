#pragma once
// Point tolerances: lower L (-2), upper U (2), weighting W (1) and surface offset O (0),
// each with a set flag. A setter snaps a value within 1e-9 of the default to the default
// and sets the flag.

#include "vekProbePathItem.h"

class vekPPPtTols : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPPtTols() = default;
    vekPPPtTols(const vekPPPtTols& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPPtTols(*this); }

    double GetLower() const { return m_lower; }
    void SetLower(double value) { StoreValue(value, -2.0, m_lower, m_lowerSet); }
    bool HasLower() const { return m_lowerSet; }
    double GetUpper() const { return m_upper; }
    void SetUpper(double value) { StoreValue(value, 2.0, m_upper, m_upperSet); }
    bool HasUpper() const { return m_upperSet; }
    double GetWeighting() const { return m_weighting; }
    void SetWeighting(double value) { StoreValue(value, 1.0, m_weighting, m_weightingSet); }
    bool HasWeighting() const { return m_weightingSet; }
    double GetSurfaceOffset() const { return m_offset; }
    void SetSurfaceOffset(double value) { StoreValue(value, 0.0, m_offset, m_offsetSet); }
    bool HasSurfaceOffset() const { return m_offsetSet; }

    bool HasAny() const { return m_lowerSet || m_upperSet || m_weightingSet || m_offsetSet; }
    // Sets each value that the other has set (O, U, L, W); the rest stay.
    void Merge(const vekPPPtTols& other);
    // The four values and flags as they stand.
    void CopyFrom(const vekPPPtTols& other);

private:
    double m_lower = -2.0;
    bool m_lowerSet = false;
    double m_upper = 2.0;
    bool m_upperSet = false;
    double m_weighting = 1.0;
    bool m_weightingSet = false;
    double m_offset = 0.0;
    bool m_offsetSet = false;

    static void StoreValue(double value, double fallback, double& field, bool& flag);
};
