#pragma once
// For the layer's own blocking waits, which handle no messages while they wait: a wait for a
// descriptor that gives up as soon as the program is asked to stop (a termination signal waits
// for the loop, or Quit was called), so that a stop is never held up by such a wait.

namespace platform {

// Waits without handling anything until `descriptor` (-1: none) reports one of the poll
// `events` (1), the time passes (0; a negative time waits without limit) or a stop is
// requested (-1).
int WaitUnlessStopRequested(int descriptor, short events, int milliseconds);

} // namespace platform
