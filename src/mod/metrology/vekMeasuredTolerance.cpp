/*
 * Compares limit pairs through the ordering getters, so (2, -2) equals (-2, 2), and can put the
 * stored limits in order.
 */
#include "vekMeasuredTolerance.h"

#include "vekGeometryConstants.h"

void vekMeasuredTolerance::Order()
{
    if (m_upper < m_lower)
    {
        const double upper = m_upper;
        m_upper = m_lower;
        m_lower = upper;
    }
}

bool vekMeasuredTolerance::IsEqual(const vekMeasuredTolerance& other) const
{
    return vekIsWithin(GetUpper() - other.GetUpper(), vekZERO_VALUE) &&
           vekIsWithin(GetLower() - other.GetLower(), vekZERO_VALUE);
}
