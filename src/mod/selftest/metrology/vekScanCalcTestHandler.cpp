/*
 * Stores delivered sections whether or not a scan is open, and counts repeated begins or ends
 * without rejecting them.
 */
#include "vekScanCalcTestHandler.h"

vekScanCalcTestHandler::~vekScanCalcTestHandler() = default;

void vekScanCalcTestHandler::BeginScan()
{
    m_busy = true;
    ++m_begins;
}

void vekScanCalcTestHandler::AddScanMove(const vekSurfaceProfileSection& section)
{
    m_profile.Add(section);
}

void vekScanCalcTestHandler::EndScan()
{
    m_busy = false;
    ++m_ends;
}
