/*
 * Stores four point tolerances with their set flags and combines two such sets. Merge goes through
 * the setters, which mark what they store as set, while CopyFrom takes over the flags too.
 */
#include "vekPPPtTols.h"

#include <cmath>

VEK_PP_DEFINE_CLASS(vekPPPtTols, vekProbePathItem)

void vekPPPtTols::StoreValue(double value, double fallback, double& field, bool& flag)
{
    // With fallback 2.0, a value of 2.0000000005 is stored as exactly 2.0 and still flagged.
    field = std::fabs(value - fallback) <= 1e-9 ? fallback : value;
    flag = true;
}

void vekPPPtTols::Merge(const vekPPPtTols& other)
{
    if (other.m_offsetSet)
        SetSurfaceOffset(other.m_offset);
    if (other.m_upperSet)
        SetUpper(other.m_upper);
    if (other.m_lowerSet)
        SetLower(other.m_lower);
    if (other.m_weightingSet)
        SetWeighting(other.m_weighting);
}

void vekPPPtTols::CopyFrom(const vekPPPtTols& other)
{
    m_lower = other.m_lower;
    m_lowerSet = other.m_lowerSet;
    m_upper = other.m_upper;
    m_upperSet = other.m_upperSet;
    m_weighting = other.m_weighting;
    m_weightingSet = other.m_weightingSet;
    m_offset = other.m_offset;
    m_offsetSet = other.m_offsetSet;
}
