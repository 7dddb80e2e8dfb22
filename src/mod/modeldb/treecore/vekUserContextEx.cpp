/*
 * Registers its member context globally, and unregisters it before that member is destroyed.
 */
#include "vekUserContextEx.h"

#include "vekUserContextCO.h"

vekUserContextEx::vekUserContextEx()
{
    vekUserContextCO::GetGlobal().Add(&m_context, false);
}

vekUserContextEx::~vekUserContextEx()
{
    vekUserContextCO::GetGlobal().Remove(&m_context);
}
