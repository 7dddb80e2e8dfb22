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

    // The least processor time of several runs of the work. One run can still be slowed
    // when the machine is loaded (page faults on fresh memory, caches shared with other
    // programs); the best of several shows what the code itself costs.
    template <typename Work>
    static double Best(int runs, Work work)
    {
        double best = 1e300;
        for (int i = 0; i < runs; ++i)
        {
            const vekUTestProcessorTimer timer;
            work();
            const double took = timer.GetElapsed();
            best = took < best ? took : best;
        }
        return best;
    }

private:
    double m_start;

    static double Now();
};
