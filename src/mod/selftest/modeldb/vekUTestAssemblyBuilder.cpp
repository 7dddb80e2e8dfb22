/*
 * Keeps a pointer and a reference, so the tips must outlive it.
 */
#include "vekUTestAssemblyBuilder.h"

vekUTestAssemblyBuilder::vekUTestAssemblyBuilder(const vekComponentPartCO* components, vekSensorTipCO& tips)
    : m_components(components), m_tips(tips)
{
}
