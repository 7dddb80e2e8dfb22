/*
 * Subtracts each bound from x and compares the difference with the tolerance, which both tests
 * share.
 */
#include "vekRange.h"

#include "vekGeometryConstants.h"

bool vekRange::IsInside(double x) const
{
    return x - m_min > vekZERO_VALUE && x - m_max < -vekZERO_VALUE;
}

bool vekRange::IsInsideOrOn(double x) const
{
    return x - m_min >= -vekZERO_VALUE && x - m_max <= vekZERO_VALUE;
}
