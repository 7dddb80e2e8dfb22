#pragma once
// Standard output that a slow pipe reader cannot stall. What the program prints (through
// stdout) goes to the pipe behind it at once while the pipe can take it without waiting; once
// the reader falls behind, it is kept in memory and a writer thread hands it on, in order, so
// the message loop and the lines it serves go on. A terminal or file is written at once, as
// before. Nothing is dropped: up to MAXIMUM_WAITING bytes wait, beyond that a print waits for
// room. What waits at the program's normal end is written before it ends. What the program
// prints through stderr goes to descriptor 2 at once, unbuffered as before, and a write a signal
// interrupts is retried: a row is never cut short while its reader reads. Once the program is
// stopping (a stop signal came), readers of stdout and stderr that take nothing hold the
// program's end for 2 s at most: what they did not take then is dropped.
//
// Prints follow descriptors 1 and 2, also where a script that runs inside the program opened
// them onto a file of its own. Once the program is stopping (a stop signal came, or while an
// OwnOutput lives) they go to the standard output and error the program had when Install ran:
// the rows of its end, which may wait for such a script still running, are its own, never in
// the script's file.

#include <cstddef>

namespace platform {

class StandardOutput
{
public:
    // What may wait for the reader before a print waits for room.
    static constexpr size_t MAXIMUM_WAITING = 64ULL * 1024 * 1024;

    // Puts stdout on the relay, and stderr on a stream whose writes are retried, once per
    // process (later calls do nothing); what they held is written first. False when stdout
    // stays as it was.
    static bool Install();
    // Writes what stdout holds and waits until the writer has handed everything to the
    // system (or the reader is gone); once the program is stopping, 2 s at most. Runs by itself
    // at the normal end.
    static void Finish();
    // True once prints go to the program's own standard output and error, whatever descriptors
    // 1 and 2 are, until the program has ended: a stop signal came and Install made the copies.
    // A script that opened them onto a file of its own may then keep them. An OwnOutput ends
    // before the program does: it does not count.
    static bool OwnUntilEnd();

    // While one lives, prints go to the program's own standard output and error, as once it is
    // stopping: for an end that is no stop signal's (File > Exit). What stdout holds is written
    // as it ends.
    class OwnOutput
    {
    public:
        OwnOutput();
        ~OwnOutput();
        OwnOutput(const OwnOutput&) = delete;
        OwnOutput& operator=(const OwnOutput&) = delete;
    };
};

} // namespace platform
