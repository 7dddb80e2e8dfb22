#pragma once
// A stopwatch for tests whose reading can be scaled to the reference machine, so that a
// time limit written once holds on faster and slower computers.

#include "vekTimer.h"

class vekUTestTimer
{
public:
    // Starts the stopwatch; mode 1 asks for the finest timer resolution for its life.
    explicit vekUTestTimer(int mode);
    virtual ~vekUTestTimer();

    // The elapsed seconds times the machine speed factor (measured first when it is not yet).
    double GetScaledElapsed() const;
    // The raw elapsed seconds.
    double GetElapsed() const { return m_timer.GetElapsed(); }

private:
    vekTimer m_timer;
};

// Measures this machine's speed against the reference machine anew and stores it: 1 on a
// machine that needs one second for the fixed loop, 0.5 on one that needs two; a factor
// above 1 is moved halfway towards 1. Answers the stored factor.
double ComputeMachineSpeedFactor();
// The stored factor, measured first when it is not yet.
double GetMachineSpeedFactor();
// The factor stored for a loop that took that many seconds (a time the timer could not
// see counts as one millisecond).
double MachineSpeedFactorOf(double loopSeconds);
