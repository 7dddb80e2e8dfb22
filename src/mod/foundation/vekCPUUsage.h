#pragma once
// The processor share of this process: its kernel and user time as a percentage of the
// whole time of all the machine's processors, between two samples at least 250 ms apart.

#include <cstdint>

class vekCPUUsage
{
public:
    // Takes the first sample.
    vekCPUUsage();
    virtual ~vekCPUUsage();

    // When more than 250 ms passed since the last sample: takes a new one and, when the
    // previous one exists, the usage becomes the process's busy time * 100 / the machine's
    // elapsed time between them. Otherwise, or when the machine's time did not move, the
    // last usage (0 at first).
    double GetUsage();

private:
    // 100-nanosecond units.
    uint64_t m_systemKernel = 0;
    uint64_t m_systemUser = 0;
    uint64_t m_processKernel = 0;
    uint64_t m_processUser = 0;
    double m_usage = 0.0;
    // Milliseconds of the last sample; 0 when sampling failed.
    uint64_t m_tickCount = 0;

    // Reads the current times into the fields and stamps the tick count (0 on failure).
    void Sample();
};
