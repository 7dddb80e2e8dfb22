#pragma once
// Scope guard of the component library for the thread that makes it (the main frame holds
// one for its lifetime). There is no such library here: the guard keeps the library's
// per-thread bookkeeping, so a guard made where the library is already set up on the
// thread reports that it did not set it up itself.

class vekUsesCOM
{
public:
    // Sets the library up on this thread; IsInitialised is true only when this guard was
    // the first on the thread.
    vekUsesCOM();
    vekUsesCOM(const vekUsesCOM&) = delete;
    vekUsesCOM& operator=(const vekUsesCOM&) = delete;
    // Undoes one setting up, whatever IsInitialised says (as the library counts them).
    ~vekUsesCOM();

    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised;
};
