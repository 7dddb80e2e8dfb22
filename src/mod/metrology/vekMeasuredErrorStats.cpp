/*
 * Compares and prints four stored statistics; nothing here computes them from errors.
 */
#include "vekMeasuredErrorStats.h"

#include "vekGeometryConstants.h"
#include "vekString.h"

bool vekMeasuredErrorStats::IsEqual(const vekMeasuredErrorStats& other) const
{
    return vekIsWithin(m_mean - other.m_mean, vekZERO_VALUE) && vekIsWithin(m_range - other.m_range, vekZERO_VALUE) &&
           vekIsWithin(m_stdDev - other.m_stdDev, vekZERO_VALUE) && vekIsWithin(m_srr - other.m_srr, vekZERO_VALUE);
}

vekString vekMeasuredErrorStats::ToString() const
{
    vekString text;
    // The mean square is left out, so two sets that differ only in it give the same text.
    text.Format("%8.4lf %8.4lf %8.4lf", m_mean, m_range, m_stdDev);
    return text;
}
