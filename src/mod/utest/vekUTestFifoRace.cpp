/*
 * Swaps a good file and a FIFO under one path in a second thread while the caller's thread loads
 * that path round after round. Each load runs under a deadline through LoadsWithin, and the first
 * one that overruns ends the rounds.
 */
#include "vekUTestFifoRace.h"

#include "plThread.h"
#include "vekUTestEndsWithin.h"

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

vekUTestFifoRace::vekUTestFifoRace(const std::string& folder, const std::string& name, const std::string& good)
    : m_folder(folder), m_name(name), m_good(good)
{
}

bool vekUTestFifoRace::NeverBlocks(const std::function<void(const std::string& path)>& load, int rounds) const
{
    const std::string path = m_folder + "/" + m_name;
    const std::string good = m_folder + "/" + m_good;
    const std::string next = m_folder + "/.fifo-race-next";
    // One FIFO, linked in under the name again and again: a load caught on it can be let go
    // through its other name.
    const std::string fifo = m_folder + "/.fifo-race";
    ::mkfifo(fifo.c_str(), 0600);
    std::atomic<bool> stop{false};
    platform::Thread swapper;
    swapper.Start(
        [&]
        {
            // A link cannot replace an existing name, so each file is first linked under a spare
            // name. The rename then puts it over the path in one step, leaving no gap between the
            // two files.
            while (!stop)
            {
                ::link(good.c_str(), next.c_str());
                ::rename(next.c_str(), path.c_str());
                ::link(fifo.c_str(), next.c_str());
                ::rename(next.c_str(), path.c_str());
            }
        });
    bool blocked = false;
    for (int i = 0; i < rounds && !blocked; ++i)
        blocked = !LoadsWithin([&] { load(path); }, path, fifo);
    // The swapper links the FIFO in each pass, so it is stopped and waited for before the FIFO is
    // removed.
    stop = true;
    swapper.Wait();
    ::unlink(fifo.c_str());
    return !blocked;
}

bool vekUTestFifoRace::LoadsWithin(const std::function<void()>& load, const std::string& path, const std::string& fifo)
{
    // During a race the path may already lead to the good file again, so the FIFO's fixed name is
    // the one that reaches the blocked reader.
    const std::string other = fifo.empty() ? path : fifo;
    return vekUTestEndsWithin(
        load,
        [&other] {
            // Without O_NONBLOCK this open could itself block when no reader is there; with it,
            // the open fails and the next release tries again.
            const int writer = ::open(other.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        },
        20.0);
}
