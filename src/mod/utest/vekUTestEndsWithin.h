#pragma once
// Runs a step that may block for good (an open of a FIFO a test planted, a lock another holder
// keeps) in a thread of its own and waits for it until a deadline passes. A step still running
// then is let go by `release`, called again and again until the step ends (opening the FIFO's
// other end, giving the lock up), so that a test of a fault that blocks fails instead of
// hanging. The deadline is generous: it only ends a wait that would otherwise never end.
// The step's XML messages go to the caller's XML error reporter, which it leaves alone meanwhile.

#include "vekUTestWaitFor.h"

#include <functional>

// True when the step ended by itself within the seconds.
bool vekUTestEndsWithin(const std::function<void()>& step, const std::function<void()>& release,
                        double seconds = kUTestWaitSeconds);
