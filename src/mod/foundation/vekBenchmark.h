#pragma once
// The speed of this machine relative to the reference machine of the time limits in tests.

class vekBenchmark
{
public:
    // Measures the process-wide speed factor when it is still -1: a fixed loop timed by a
    // high-resolution vekTimer; the factor is 0.72 divided by its seconds, and a factor
    // above 1 is moved halfway towards 1.
    vekBenchmark();
    virtual ~vekBenchmark();

    // The process-wide factor; -1 until the first vekBenchmark was made.
    static double GetFactor();
};
