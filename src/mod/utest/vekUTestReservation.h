#pragma once
// A number that test processes running at once must not share (an X display, a TCP port),
// held through a lock on a file of its number in a folder of the user's own private folder in
// the temporary folder (orvane-<uid>) until it is given back or the process ends. A lock dies with its
// process, so a test that crashes frees its numbers.

class vekUTestReservation
{
public:
    vekUTestReservation() = delete;

    // The held lock for `number` of `kind` (a folder name such as "ports"); -1 when another
    // holder has it, in this process or another, or the lock cannot be made.
    static int Take(const char* kind, int number);
    // Gives back a lock Take answered; -1 is ignored.
    static void GiveBack(int held);
};
