/*
 * Replaces the per-item step of the inherited loop, so that errors are taken in m_system.
 */
#include "vekCMPFittedErrorCalc.h"

#include "vekMeasuredData.h"

vekCMPFittedErrorCalc::vekCMPFittedErrorCalc() = default;

vekCMPFittedErrorCalc::~vekCMPFittedErrorCalc() = default;

void vekCMPFittedErrorCalc::CalculateItemError(const vekMeasuredData& item, vekMeasuredError& error) const
{
    item.CalculateErrorInCsy(m_system, error);
}
