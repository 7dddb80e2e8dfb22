/*
 * Tells a set R from the -1e9 marker; 0 counts as set.
 */
#include "vekPPGoTo.h"

#include <cmath>

VEK_PP_DEFINE_CLASS(vekPPGoTo, vekProbePathItem)

bool vekPPGoTo::HasR() const
{
    return std::fabs(m_r - -1e9) > 1e-9;
}
