#pragma once
// A stopwatch of processor time, for time limits on work that only computes. Other
// programs on a busy machine take wall time from a test, not processor time, so a limit
// read from this stopwatch means the same on an idle machine and on a loaded one.

class vekUTestProcessorTimer
{
public:
    // Starts the stopwatch.
    vekUTestProcessorTimer();

    // Restarts the stopwatch.
    void Reset();
    // Processor seconds this process used since the start.
    double GetElapsed() const;

private:
    double m_start;

    static double Now();
};
