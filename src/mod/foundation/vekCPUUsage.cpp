/*
 * Derives a processor percentage from the differences between two samples of running totals. The
 * constructor takes the first sample, and GetUsage takes later ones.
 */
#include "vekCPUUsage.h"

#include "plClock.h"
#include "plSystemInfo.h"

vekCPUUsage::vekCPUUsage()
{
    Sample();
}

vekCPUUsage::~vekCPUUsage() = default;

double vekCPUUsage::GetUsage()
{
    const uint64_t now = platform::Clock::TickCount64();
    // Calls within 250 ms reuse the last figure.
    if (m_tickCount != 0 && now - m_tickCount <= 250)
        return m_usage;
    const bool hadSample = m_tickCount != 0;
    // The old totals are copied out because Sample overwrites the fields.
    const uint64_t systemKernel = m_systemKernel;
    const uint64_t systemUser = m_systemUser;
    const uint64_t processKernel = m_processKernel;
    const uint64_t processUser = m_processUser;
    Sample();
    if (hadSample && m_tickCount != 0)
    {
        const uint64_t elapsed = (m_systemKernel - systemKernel) + (m_systemUser - systemUser);
        const uint64_t busy = (m_processKernel - processKernel) + (m_processUser - processUser);
        // A busy time of 50 in an elapsed 200 gives 25.
        if (elapsed != 0)
            m_usage = static_cast<double>(busy) * 100.0 / static_cast<double>(elapsed);
    }
    return m_usage;
}

void vekCPUUsage::Sample()
{
    platform::ProcessorTimes times;
    if (!platform::SystemInfo::GetProcessorTimes(times))
    {
        // Zero marks the sample as unusable: the next call samples at once but computes no usage
        // from it.
        m_tickCount = 0;
        return;
    }
    m_systemKernel = times.systemKernel;
    m_systemUser = times.systemUser;
    m_processKernel = times.processKernel;
    m_processUser = times.processUser;
    m_tickCount = platform::Clock::TickCount64();
}
