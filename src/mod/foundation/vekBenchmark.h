#pragma once
// The speed of this machine relative to the reference machine of the time limits in tests.

class vekBenchmark
{
public:
    // Measures the process-wide speed factor the first time one is made.
    vekBenchmark();
    virtual ~vekBenchmark();

    // 0.72 divided by the seconds of a fixed loop; above 1 it is moved halfway towards 1.
    // -1 until the first vekBenchmark was made.
    static double GetFactor();
};
