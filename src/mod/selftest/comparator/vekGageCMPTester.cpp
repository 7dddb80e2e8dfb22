/*
 * Wraps the gauge comparator's measure start and end so that a test can read back the last run and
 * inject one start failure; otherwise both calls go on to the base class.
 */
#include "vekGageCMPTester.h"

vekGageCMPTester::vekGageCMPTester() = default;

vekGageCMPTester::~vekGageCMPTester() = default;

void vekGageCMPTester::CreateInstance()
{
    if (!HasInstance())
        new vekGageCMPTester(); // becomes the current comparator, which DestroyInstance deletes
}

vekError vekGageCMPTester::EndMeasure(const vekCMPStateInfo& info)
{
    const vekMeasurementCO& component = GetData().GetComponentData().GetMeasurements();
    // Copied before the base call, which may empty the component data.
    if (GetStateMGR().GetStateInfo().GetState() == vekComparatorState::MEASURE && component.GetCount() > 0)
        m_lastRun.SetFrom(component);
    return vekGageComparator::EndMeasure(info);
}

vekError vekGageCMPTester::StartMeasure(const vekCMPStateInfo& info)
{
    if (m_nextStartError.IsError())
    {
        const vekError error = m_nextStartError;
        // Cleared before returning, so the next start runs normally.
        m_nextStartError = vekError();
        return error;
    }
    return vekGageComparator::StartMeasure(info);
}
