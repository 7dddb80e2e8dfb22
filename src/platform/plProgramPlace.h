#pragma once
// The program's working folder and file-creation mask (umask), which belong to the whole
// process. Code that runs a foreign script inside the process (a script may chdir or set the
// umask) keeps a Keeper around the run: the folder and mask the program had when a Keeper was
// first made come back when each Keeper ends, so that neither the program nor a later script
// sees what a script changed. While a Keeper lives an alarm that goes off interrupts what the
// script waits on and never ends the program; one a script left pending is cancelled when a Keeper ends,
// and the thread's nice value comes back to what it was when the Keeper was made (a process
// without the right to raise its priority cannot lower it again: the thread then keeps what the
// script set).

namespace platform {

class ProgramPlace
{
public:
    class Keeper
    {
    public:
        // Remembers the program's folder and mask, the first time in the process.
        Keeper();
        // Puts them back.
        ~Keeper();
        Keeper(const Keeper&) = delete;
        Keeper& operator=(const Keeper&) = delete;

        // True when an alarm went off since the Keeper was made and only interrupted the
        // script's wait (the script had no handler of its own in force then).
        bool AlarmWentOff() const;

    private:
        int m_nice = 0;
        unsigned m_alarms = 0;
    };
};

} // namespace platform
