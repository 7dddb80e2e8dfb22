/*
 * Does the bit arithmetic on the state mask; for no bits, IsState answers true with all and false
 * without.
 */
#include "vekStateReporterBase.h"

unsigned vekStateReporterBase::CombineMask(unsigned mask, unsigned bits, bool on) const
{
    return on ? (mask | bits) : (mask & ~bits);
}

bool vekStateReporterBase::IsState(unsigned bits, bool all) const
{
    return all ? (m_mask & bits) == bits : (m_mask & bits) != 0;
}
