#pragma once
// The one wait of the built-in tests: looks at a condition until it holds or a deadline
// passes, handling the thread's messages in between, so a test never reads a result a
// fixed time after it started something. The deadline is generous on purpose: it only ends
// a wait that would otherwise never end, and a busy machine may need much longer than an
// idle one.

#include <functional>

// Seconds a test waits for something another process or thread does, unless it says otherwise.
constexpr double kUTestWaitSeconds = 30.0;

// True as soon as the condition holds; false when it still does not after the seconds.
bool vekUTestWaitFor(const std::function<bool()>& condition, double seconds = kUTestWaitSeconds);
