#include "vekPerlTemplate.h"

#include "vekString.h"
#include "vekStringArray.h"

#include "plDynamicLibrary.h"
#include "plFreeMemory.h"
#include "plProgramPlace.h"
#include "plThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

// The helper threads: keep copies of the compiled script made ahead, so that a run rarely waits
// for one, and end the runs handed back. They handle bare interpreters only: the program's texts
// and arrays are not made for two threads, so the objects around the interpreters are made and
// ended by the owner.
//
// Each worker thread ends the copies it made, so that a copy's memory is freed by the thread that
// took it, without two threads contending for it, and one worker's ending overlaps the other's
// copying; but while a worker makes a copy, the other ends its runs in their turn: the script's
// CLONE methods may run long, and a run's END blocks never wait for a copy made after it. Copies
// are made one at a time: two copies of one interpreter made at once could break it. The END
// blocks of the runs run one at a time in the order the runs were handed back, and a copy is
// handed out only once the END blocks of every run handed back before have run: a script
// that keeps state in a file at its END finds it at its next line, as with an interpreter made
// and ended for each line. A script without END blocks waits for nothing. The owner takes the
// workers' copies in turn, or out of turn when only the other has one ready.
//
// What the helper holds is bounded: one copy ready per worker and, at most, kMostRetired runs
// waiting with a worker before it ends them ahead of making the next copy. Its end waits at most
// kEndWait for the runs handed back; the rest end without their END blocks, and a worker still in
// END blocks then, still ending a run's copy (its objects' DESTROY methods run there) or still
// making a copy (the script's CLONE methods run there), is left to them, told among the END
// failures (with its line, where it has one). The owner's wait for a copy, as its wait for END
// blocks, ends at a stop.
class vekPerlTemplate::Helper
{
public:
    static constexpr int kWorkers = 2;
    static constexpr std::size_t kMostRetired = 4;
    static constexpr std::chrono::seconds kEndWait{vekPerlTemplate::kEndWaitSeconds};
    static constexpr std::chrono::milliseconds kCopyEndGrace{250};
    // How often a wait looks whether a stop was asked.
    static constexpr std::chrono::milliseconds kStopLook{20};

    Helper()
    {
        for (int i = 0; i < kWorkers; ++i)
            if (!m_workers[i].thread->Start([this, i] { Work(i); }))
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                        "no thread could be started for the script's copies");
    }

    // A run to end and its place in the order the runs came back; copies that never ran have
    // no place (they run no END blocks).
    static constexpr unsigned long kUnordered = 0;
    struct Retired
    {
        vekPerl::Bare bare;
        unsigned long ticket = kUnordered;
        std::string line;
    };

    // Finish has ended the workers.
    ~Helper() = default;

    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Ends the helper's work: the runs handed back end in order, END blocks included, for up to
    // `wait` (kEndWait unless told); then the rest end without their END blocks, beside the
    // owner, within what is left of it (a moment at least). False when a worker was still in END
    // blocks, a copy's end or a copy's making, or the rest had not ended: they are left running,
    // each told among the END failures, and this helper and the script its copies were made from
    // must then never be freed.
    bool Finish(std::chrono::milliseconds wait = kEndWait, const std::string& when = "at the stop")
    {
        std::vector<Retired> left;
        bool abandoned = false;
        const auto until = std::chrono::steady_clock::now() + wait;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait_until(lock, until, [this] { return AllEnded(); });
            m_skipEnds = true;
            m_stop = true;
            m_wake.notify_all();
            // A worker returns once its task in hand is done; one running a script's code is not
            // waited for. Making or ending a copy takes milliseconds unless the script's CLONE
            // methods, or its objects' DESTROY methods, hold it: that gets a moment before it is
            // left to them.
            const auto returnedOr = [this](bool graceOver)
            {
                for (const Worker& worker : m_workers)
                    if (!worker.returned && !worker.inEndBlocks && !(graceOver && (worker.endingRun || worker.copying)))
                        return false;
                return true;
            };
            m_done.wait_for(lock, kCopyEndGrace, [&returnedOr] { return returnedOr(false); });
            m_done.wait(lock, [&returnedOr] { return returnedOr(true); });
            for (Worker& worker : m_workers)
            {
                if (worker.returned)
                    worker.thread->Wait();
                else
                {
                    worker.thread.reset(); // let go: it runs to its own end
                    abandoned = true;
                    // The commands its END blocks, DESTROY methods or the script's CLONE methods
                    // started (a system, a qx, a piped open they wait on) would outlive the
                    // program: they are told to end, and it starts none from now on; a child it
                    // forked as it was let go is ended by a second look once the first grace is
                    // over.
                    worker.leftRunning->store(true);
                    platform::Thread::EndChildrenOf(worker.id);
                    platform::Thread::EndChildrenOf(worker.id);
                    // END blocks that opened STDOUT or STDERR onto a file of their own hold the
                    // program's standard output and error while they run: the program takes
                    // them back for its rows.
                    if (!worker.copying)
                        platform::ProgramPlace::TakeBackStandardOutputFromLeft();
                    // Its line's END blocks, its copy's end, or the copy it makes, are cut off
                    // unfinished: that is told like a failure.
                    if (worker.copying)
                        AddEndFailure(std::string(), "a copy of the script still being made " + when +
                                                         " (its CLONE methods still running), abandoned unfinished");
                    else
                        AddEndFailure(
                            worker.endLine,
                            (worker.inEndBlocks ? "still running " : "its objects' DESTROY methods still running ") +
                                when + ", abandoned unfinished");
                }
                for (const vekPerl::Bare& copy : worker.ready)
                    left.push_back(Retired{copy, kUnordered, std::string()});
                for (const Retired& run : worker.retired)
                    left.push_back(run);
                worker.ready.clear();
                worker.retired.clear();
            }
        }
        // Their objects' DESTROY methods run as the copies end: beside the owner, within what is
        // left of the bound (a moment at least), as a worker's copy. Each line whose copy was not
        // ended then is told, and once any copy made ahead.
        if (left.empty())
            return !abandoned;
        std::vector<vekPerlTemplate::EndFailure> exits;
        const std::vector<std::string> unended =
            EndLeft(std::move(left), std::max(until, std::chrono::steady_clock::now() + kCopyEndGrace), exits);
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const vekPerlTemplate::EndFailure& exit : exits)
            AddEndFailure(exit.line, CopyEnded(exit.reason, exit.line));
        if (unended.empty())
            return !abandoned;
        bool copyMadeAhead = false;
        for (const std::string& line : unended)
        {
            if (line.empty())
                copyMadeAhead = true;
            else
                AddEndFailure(line, "its objects' DESTROY methods still running " + when + ", abandoned unfinished");
        }
        if (copyMadeAhead)
            AddEndFailure(std::string(),
                          "the DESTROY methods of a copy's objects still running " + when + ", abandoned unfinished");
        return false;
    }

    // Makes copies of `source` from now on (null: of nothing). Copies made ahead of the script
    // before join the runs to end, and the helper has let go of it when this answers true; false
    // when `stopped` answered true while a copy of it was still being made (its CLONE methods
    // run): that copy still holds it.
    bool SetSource(vekPerl* source, const std::function<bool()>& stopped = {})
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_source = source;
        ++m_generation;
        for (Worker& worker : m_workers)
        {
            for (const vekPerl::Bare& copy : worker.ready)
                worker.retired.push_back(Retired{copy, kUnordered, std::string()});
            worker.ready.clear();
        }
        m_wake.notify_all();
        return WaitUnlessStopped(lock, stopped, [this] { return !m_copying; });
    }

    // A copy made ahead, the next worker's when it has one ready, waiting for one when none is
    // ready; empty without a source, or once `stopped` answers true (wasStopped set). `worker`
    // tells which worker ends the run.
    vekPerl::Bare Take(int& worker, const std::function<bool()>& stopped, bool& wasStopped)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The END blocks of the runs before come first.
        if (!WaitForEndBlocks(lock, stopped))
        {
            wasStopped = true;
            worker = 0;
            return vekPerl::Bare();
        }
        // A copy may be long in coming (the script's CLONE methods, or its objects' DESTROY
        // methods as the workers end runs): a stop ends that wait too.
        if (ReadyWorker() < 0 && m_source != nullptr)
        {
            m_waiting = true;
            m_wake.notify_all();
            const bool ready =
                WaitUnlessStopped(lock, stopped, [this] { return ReadyWorker() >= 0 || m_source == nullptr; });
            m_waiting = false;
            if (!ready)
            {
                wasStopped = true;
                worker = 0;
                return vekPerl::Bare();
            }
        }
        worker = ReadyWorker();
        if (worker < 0)
        {
            worker = 0;
            return vekPerl::Bare();
        }
        Worker& taken = m_workers[worker];
        const vekPerl::Bare copy = taken.ready.front();
        taken.ready.pop_front();
        m_nextWorker = (worker + 1) % kWorkers;
        // The worker makes its next copy ahead.
        m_wake.notify_all();
        return copy;
    }

    // Waits until the END blocks of every run handed back have run; false as soon as `stopped`
    // answers true meanwhile.
    bool WaitForEndBlocks(const std::function<bool()>& stopped)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return WaitForEndBlocks(lock, stopped);
    }

    std::vector<vekPerlTemplate::EndFailure> TakeEndFailures()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<vekPerlTemplate::EndFailure> taken;
        taken.swap(m_endFailures);
        if (m_endFailuresLeftOut > 0)
        {
            taken.push_back({std::string(), std::to_string(m_endFailuresLeftOut) + " further lines' END blocks failed too"});
            m_endFailuresLeftOut = 0;
        }
        return taken;
    }

    bool IsReady()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_nextToEnd > m_awaitedTicket || IsOverdue();
    }

    // How many copies were begun so far.
    unsigned long CopiesBegun() const { return m_copiesBegun.load(); }
    // One of the first `count` copies begun is still being made (copies are made one at a time).
    // Any thread may ask, the mutex held or not.
    bool IsMakingOneOf(unsigned long count) const
    {
        const unsigned long making = m_making.load();
        return making != kNoCopy && making <= count;
    }

    // The runs handed back so far were a session's that has ended: waiting for their END blocks
    // is over at `until` (a bound already running keeps its time).
    void BoundEndWait(std::chrono::steady_clock::time_point until)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nextToEnd > m_boundTicket)
            m_boundUntil = until;
        m_boundTicket = m_awaitedTicket;
    }

    // Waits until the END blocks of the runs of an ended session have run: Overdue once their
    // bound is over first.
    EndWait WaitForBoundedEndBlocks(const std::function<bool()>& stopped)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done.wait_for(lock, kStopLook, [this] { return m_nextToEnd > m_boundTicket; }))
        {
            if (stopped && stopped())
                return EndWait::Stopped;
            if (IsOverdue())
                return EndWait::Overdue;
        }
        return EndWait::Ran;
    }

    // Waits until every run handed back has ended: copies end before the script they were
    // made from. False as soon as `stopped` answers true meanwhile (their objects' DESTROY
    // methods may run long).
    bool WaitForEnded(const std::function<bool()>& stopped)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return WaitUnlessStopped(lock, stopped, [this] { return AllEnded(); });
    }

    // `endBlocks`: the run has END blocks to run, and the next copy waits for them. `line`
    // names the run when its END blocks fail.
    void Retire(vekPerl::Bare run, int worker, bool endBlocks, const std::string& line)
    {
        if (run.interpreter == nullptr)
            return;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            const unsigned long ticket = m_nextTicket++;
            m_workers[worker].retired.push_back(Retired{run, ticket, line});
            if (endBlocks)
                m_awaitedTicket = ticket;
        }
        m_wake.notify_all();
    }

private:
    struct Worker
    {
        std::deque<vekPerl::Bare> ready;
        std::deque<Retired> retired;
        std::unique_ptr<platform::Thread> thread = std::make_unique<platform::Thread>();
        // Running a run's END blocks, those of the line endLine.
        bool inEndBlocks = false;
        // Ending the copy of a run that ran the line endLine.
        bool endingRun = false;
        // Making a copy of the source.
        bool copying = false;
        std::string endLine;
        bool returned = false;
        long id = 0; // the system's id of the worker's thread, once it runs
        // Set when the worker is let go at the end: each child its thread forks then ends at
        // once. Shared with the thread, which may outlast this helper.
        std::shared_ptr<std::atomic<bool>> leftRunning = std::make_shared<std::atomic<bool>>(false);
    };

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    vekPerl* m_source = nullptr;
    // Counts the sources set: a copy finished after its source was replaced is not handed out.
    unsigned long m_generation = 0;
    // A worker is copying the source.
    bool m_copying = false;
    // The copies begun so far, and the count at the one being made (kNoCopy when none is):
    // read without the mutex by the owner's stop checks, which run with it held.
    static constexpr unsigned long kNoCopy = 0;
    std::atomic<unsigned long> m_copiesBegun{0};
    std::atomic<unsigned long> m_making{kNoCopy};
    // Runs being ended.
    int m_ending = 0;
    // The owner waits for a copy.
    bool m_waiting = false;
    bool m_stop = false;
    // Past the wait at the end: runs end without their END blocks.
    bool m_skipEnds = false;
    int m_nextWorker = 0;
    unsigned long m_nextTicket = kUnordered + 1;
    // The run whose END blocks run next: those of the runs before have run.
    unsigned long m_nextToEnd = kUnordered + 1;
    // The last run handed back with END blocks: no copy is handed out before they have run.
    unsigned long m_awaitedTicket = kUnordered;
    // The last run with END blocks of a session that has ended, and when waiting for the END
    // blocks up to its own is over.
    unsigned long m_boundTicket = kUnordered;
    std::chrono::steady_clock::time_point m_boundUntil;
    Worker m_workers[kWorkers];
    std::vector<vekPerlTemplate::EndFailure> m_endFailures;
    std::size_t m_endFailuresLeftOut = 0;

    // An ended copy's memory stays free in its worker's arena, in pieces the allocator does
    // not give back by itself: with copies made and ended for every line, each worker's arena
    // would keep what its busiest moment needed. At most once a kGiveBackInterval, after a
    // run was ended, the free pages go back to the system.
    static constexpr std::chrono::milliseconds kGiveBackInterval{1000};
    std::atomic<std::chrono::steady_clock::rep> m_lastGiveBack{0};

    void GiveBackNowAndThen()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        auto last = m_lastGiveBack.load();
        const auto interval =
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(kGiveBackInterval).count();
        if (now - last < interval || !m_lastGiveBack.compare_exchange_strong(last, now))
            return;
        platform::FreeMemory::GiveBack();
    }

    // Waits, the mutex held by `lock`, until `ready` holds; false as soon as `stopped` answers
    // true meanwhile.
    template <typename Ready>
    bool WaitUnlessStopped(std::unique_lock<std::mutex>& lock, const std::function<bool()>& stopped, Ready ready)
    {
        while (!m_done.wait_for(lock, kStopLook, ready))
            if (stopped && stopped())
                return false;
        return true;
    }

    // The END blocks of an ended session's runs are still to run past their bound; the mutex is held.
    bool IsOverdue() const { return m_nextToEnd <= m_boundTicket && std::chrono::steady_clock::now() >= m_boundUntil; }

    // WaitForEndBlocks with the mutex held by `lock`: a stop asked meanwhile ends the wait.
    bool WaitForEndBlocks(std::unique_lock<std::mutex>& lock, const std::function<bool()>& stopped)
    {
        return WaitUnlessStopped(lock, stopped, [this] { return m_nextToEnd > m_awaitedTicket; });
    }

public:
    // Why a copy's end failed (what vekPerl::EndBare answered) and which: the line's copy, or
    // (no line) a copy made ahead.
    static std::string CopyEnded(const std::string& why, const std::string& line)
    {
        return why +
               (line.empty() ? " as a copy of the script made ahead ended" : " as the line's copy of the script ended");
    }

    // Ends the copies, without their END blocks, one after another on a thread of their own;
    // the lines of those it had not ended by `until`, or once `stopped` answered true (empty for
    // a copy that ran no line): they are left to it. `failures` gets the line of each copy ended
    // meanwhile whose end failed (an exit in its objects' DESTROY methods), with why.
    static std::vector<std::string> EndLeft(std::vector<Retired> left, std::chrono::steady_clock::time_point until,
                                            std::vector<vekPerlTemplate::EndFailure>& failures,
                                            const std::function<bool()>& stopped = {})
    {
        struct Ending
        {
            std::mutex mutex;
            std::condition_variable done;
            std::size_t ended = 0;
            std::vector<vekPerlTemplate::EndFailure> failures;
        };
        const auto ending = std::make_shared<Ending>();
        std::vector<std::string> lines;
        for (const Retired& run : left)
            lines.push_back(run.line);
        const std::size_t count = left.size();
        const bool started = platform::Thread::StartDetached(
            [left = std::move(left), ending]() mutable
            {
                for (Retired& run : left)
                {
                    run.bare.ran = false;
                    const std::string why = vekPerl::EndBare(run.bare);
                    const std::lock_guard<std::mutex> lock(ending->mutex);
                    if (!why.empty())
                        ending->failures.push_back({run.line, why});
                    ++ending->ended;
                    ending->done.notify_all();
                }
            });
        // Without a thread none of them ends: all are left.
        if (!started)
            return lines;
        std::unique_lock<std::mutex> lock(ending->mutex);
        const auto ended = [&ending, count] { return ending->ended == count; };
        while (!ending->done.wait_until(lock, std::min(until, std::chrono::steady_clock::now() + kStopLook), ended))
            if (std::chrono::steady_clock::now() >= until || (stopped && stopped()))
                break;
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(ending->ended));
        failures = ending->failures;
        return lines;
    }

private:
    // Keeps a line's END failure to be told; the mutex is held.
    void AddEndFailure(const std::string& line, const std::string& reason)
    {
        if (m_endFailures.size() < vekPerlTemplate::kMostEndFailures)
            m_endFailures.push_back({line, reason});
        else
            ++m_endFailuresLeftOut;
    }

    bool AllEnded() const
    {
        for (const Worker& worker : m_workers)
            if (!worker.retired.empty())
                return false;
        return m_ending == 0;
    }

    // The worker whose copy the owner takes next: the next in turn when it has one ready, else
    // any with one ready; -1 when none has.
    int ReadyWorker() const
    {
        for (int k = 0; k < kWorkers; ++k)
        {
            const int i = (m_nextWorker + k) % kWorkers;
            if (!m_workers[i].ready.empty())
                return i;
        }
        return -1;
    }

    enum class Task
    {
        Wait,
        Copy,
        End,
    };

    // The worker's oldest run may end now: it never ran, or the END blocks of every run handed
    // back before it have run.
    bool CanEnd(const Worker& worker) const
    {
        if (worker.retired.empty())
            return false;
        const unsigned long ticket = worker.retired.front().ticket;
        return ticket == kUnordered || ticket == m_nextToEnd;
    }

    // The worker whose oldest run worker i ends next: its own, else that of a worker making a
    // copy (its CLONE methods would hold the run back); -1 when none may end now.
    int EndFrom(int i) const
    {
        if (CanEnd(m_workers[i]))
            return i;
        for (int k = 0; k < kWorkers; ++k)
            if (k != i && m_workers[k].copying && CanEnd(m_workers[k]))
                return k;
        return -1;
    }

    // What worker i does next: a copy first when the owner waits for one; then its runs handed
    // back (or those of the worker making a copy); then its copy ahead. It makes no copy while
    // its runs to end have piled up: their turn may wait for the other worker (whose copies'
    // DESTROY methods may be slow), and the copies it made meanwhile would pile up with them.
    Task Next(int i) const
    {
        const Worker& worker = m_workers[i];
        const bool canCopy =
            m_source != nullptr && !m_copying && worker.ready.empty() && worker.retired.size() < kMostRetired;
        if (canCopy && m_waiting)
            return Task::Copy;
        if (EndFrom(i) >= 0)
            return Task::End;
        return canCopy ? Task::Copy : Task::Wait;
    }

    void Work(int i)
    {
        Worker& worker = m_workers[i];
        std::unique_lock<std::mutex> lock(m_mutex);
        worker.id = platform::Thread::CurrentId();
        vekPerl::EndChildrenOnceLeft(worker.leftRunning);
        for (;;)
        {
            m_wake.wait(lock, [this, i] { return m_stop || Next(i) != Task::Wait; });
            if (m_stop)
            {
                worker.returned = true;
                m_done.notify_all();
                return;
            }
            if (Next(i) == Task::Copy)
            {
                vekPerl* source = m_source;
                const unsigned long generation = m_generation;
                m_copying = true;
                worker.copying = true;
                m_making = ++m_copiesBegun;
                // Its runs in turn are the other worker's to end while it copies.
                m_wake.notify_all();
                lock.unlock();
                const vekPerl::Bare copy = source->CopyBare();
                lock.lock();
                m_copying = false;
                worker.copying = false;
                m_making = kNoCopy;
                if (generation == m_generation)
                    worker.ready.push_back(copy);
                else
                    worker.retired.push_back(Retired{copy, kUnordered, std::string()});
            }
            else
            {
                // The flags of the run's end are the ending worker's: a stop tells what it was in.
                Worker& from = m_workers[EndFrom(i)];
                const Retired run = from.retired.front();
                from.retired.pop_front();
                vekPerl::Bare bare = run.bare;
                ++m_ending;
                if (m_skipEnds)
                    bare.ran = false;
                worker.inEndBlocks = bare.ran;
                worker.endLine = run.line;
                lock.unlock();
                const std::string failure = vekPerl::RunEndBlocks(bare);
                lock.lock();
                if (!failure.empty())
                    AddEndFailure(run.line, failure);
                worker.inEndBlocks = false;
                if (run.ticket != kUnordered)
                    ++m_nextToEnd;
                // The next END blocks and the next line need not wait for the memory to go.
                m_wake.notify_all();
                m_done.notify_all();
                worker.endingRun = run.ticket != kUnordered;
                lock.unlock();
                const std::string why = vekPerl::EndBare(bare);
                GiveBackNowAndThen();
                lock.lock();
                if (!why.empty())
                    AddEndFailure(run.line, CopyEnded(why, run.line));
                worker.endingRun = false;
                --m_ending;
            }
            m_wake.notify_all();
            m_done.notify_all();
        }
    }
};

void vekPerlTemplate::Retire::operator()(vekPerl* run) const
{
    if (m_helper != nullptr && run != nullptr)
    {
        const bool endBlocks = run->HasEndBlocks();
        const vekStringArray& arguments = run->GetArguments();
        const std::string line = !m_name.empty()            ? m_name
                                 : arguments.GetCount() > 0 ? arguments.GetString(0).GetString()
                                                            : "";
        m_helper->Retire(run->Detach(), m_worker, endBlocks, line);
    }
    delete run;
}

vekPerlTemplate::vekPerlTemplate() = default;

namespace
{

// Holds what threads left running still use, never freed: reachable, not lost, while the
// process lasts.
void KeepForProcessLife(const void* object)
{
    static std::mutex mutex;
    static auto* const kept = new std::vector<const void*>;
    const std::lock_guard<std::mutex> lock(mutex);
    kept->push_back(object);
}

} // namespace

vekPerlTemplate::~vekPerlTemplate()
{
    Release();
}

void vekPerlTemplate::Release(int endWaitMilliseconds)
{
    ReleaseTelling(endWaitMilliseconds, "at the stop");
}

void vekPerlTemplate::ReleaseTelling(int endWaitMilliseconds, const std::string& when)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(endWaitMilliseconds);
    // The helper may be copying the compiled script: it ends first.
    if (m_helper)
    {
        const bool finished = m_helper->Finish(std::chrono::milliseconds(endWaitMilliseconds), when);
        // The END blocks that failed meanwhile (the last line's among them) are told still.
        for (EndFailure& failure : m_helper->TakeEndFailures())
            m_releasedFailures.push_back(std::move(failure));
        if (!finished)
        {
            // A copy still runs its END blocks on a thread of the helper, with the compiled
            // script's code: both stay, and so does this code, until the process ends.
            static const char here = 0;
            platform::DynamicLibrary::KeepLoaded(&here);
            KeepForProcessLife(m_helper.release());
            KeepForProcessLife(m_compiled.release());
        }
    }
    m_helper.reset();
    // Within what is left of the bound (a moment at least).
    EndCompiled(std::max(until, std::chrono::steady_clock::now() + Helper::kCopyEndGrace), {});
    m_parsed = false;
    m_script.clear();
    m_wasStopped = false;
    m_copyBound = std::chrono::steady_clock::time_point::max();
    m_boundCopies = 0;
}

bool vekPerlTemplate::EndCompiled(std::chrono::steady_clock::time_point until, const std::function<bool()>& stopped)
{
    if (!m_compiled)
        return true;
    std::vector<Helper::Retired> compiled(1, Helper::Retired{m_compiled->Detach(), Helper::kUnordered, std::string()});
    m_compiled.reset();
    m_parsed = false;
    std::vector<EndFailure> exits;
    const bool ended = Helper::EndLeft(std::move(compiled), until, exits, stopped).empty();
    for (const EndFailure& exit : exits)
        m_releasedFailures.push_back({std::string(), exit.reason + " as the compiled script ended"});
    if (ended)
        return true;
    // Its objects' DESTROY methods still run with the script's code: it stays, and so does this code.
    static const char here = 0;
    platform::DynamicLibrary::KeepLoaded(&here);
    m_releasedFailures.push_back(
        {std::string(), "the DESTROY methods of the compiled script's objects still running at the stop, abandoned "
                        "unfinished"});
    return false;
}

std::vector<vekPerlTemplate::EndFailure> vekPerlTemplate::Abandon(int endWaitMilliseconds)
{
    // The run left running holds the compiled script's code, and this code: both stay.
    static const char here = 0;
    platform::DynamicLibrary::KeepLoaded(&here);
    if (!m_helper)
        return {};
    m_helper->Finish(std::chrono::milliseconds(endWaitMilliseconds));
    return m_helper->TakeEndFailures();
}

std::vector<vekPerlTemplate::EndFailure> vekPerlTemplate::TakeEndFailures()
{
    std::vector<EndFailure> taken = std::move(m_releasedFailures);
    m_releasedFailures.clear();
    if (m_helper)
        for (EndFailure& failure : m_helper->TakeEndFailures())
            taken.push_back(std::move(failure));
    return taken;
}

bool vekPerlTemplate::IsReady() const
{
    if (!m_helper)
        return true;
    const std::chrono::steady_clock::rep left = m_sessionEndedAt.load();
    if (left != kNoSessionEnd &&
        std::chrono::steady_clock::now() >=
            std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(left)) + Helper::kEndWait)
        return true;
    return m_helper->IsReady();
}

void vekPerlTemplate::SessionEnded()
{
    // An end not yet seen by NewRun keeps its time: a later one (the next session's start) is
    // within its bound.
    std::chrono::steady_clock::rep none = kNoSessionEnd;
    m_sessionEndedAt.compare_exchange_strong(none, std::chrono::steady_clock::now().time_since_epoch().count());
}

bool vekPerlTemplate::IsBoundCopyBeingMade() const
{
    return m_copyBound != std::chrono::steady_clock::time_point::max() && m_helper &&
           m_helper->IsMakingOneOf(m_boundCopies);
}

bool vekPerlTemplate::IsSessionOverdue() const
{
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::steady_clock::rep left = m_sessionEndedAt.load();
    return (now >= m_copyBound && IsBoundCopyBeingMade()) ||
           (left != kNoSessionEnd &&
            now >= std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(left)) + Helper::kEndWait);
}

bool vekPerlTemplate::WaitForEndedSession()
{
    const std::chrono::steady_clock::rep left = m_sessionEndedAt.exchange(kNoSessionEnd);
    if (left != kNoSessionEnd)
    {
        // The copies made ahead so far were made for the sessions that ended; the one being
        // made keeps the bound of the session it was begun for, the first that ended after it.
        if (!IsBoundCopyBeingMade())
            m_copyBound =
                std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(left)) + Helper::kEndWait;
        m_boundCopies = m_helper->CopiesBegun();
        m_helper->BoundEndWait(std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(left)) +
                               Helper::kEndWait);
    }
    switch (m_helper->WaitForBoundedEndBlocks(m_stopped))
    {
    case EndWait::Stopped: m_wasStopped = true; return false;
    case EndWait::Overdue:
        // Left to run while the process lasts, told among the END failures; the script is
        // compiled again for the next run.
        ReleaseTelling(0, std::to_string(kEndWaitSeconds) +
                              " s after their client left (the next client's line waits no longer)");
        return true;
    case EndWait::Ran: break;
    }
    return true;
}

bool vekPerlTemplate::IsCurrent(const char* script, platform::FileSystem::FileStamp& stamp) const
{
    const bool examined = platform::FileSystem::GetFileStamp(script, stamp);
    // A file that cannot be examined, or changed too recently to be told from a further change,
    // is compiled again; so is a compiled script whose own state a CLONE_SKIP method's exit unwound.
    return m_compiled && !m_compiled->IsSpoiled() && examined && m_stamp.settled && m_script == script &&
           m_stamp.SameVersion(stamp);
}

vekPerlTemplate::RunPtr vekPerlTemplate::NewRun(const char* script, const vekString& argument, const std::string& name)
{
    if (script == nullptr || *script == '\0')
        return RunPtr();
    if (m_wasStopped || (m_stopped && m_stopped()))
    {
        m_wasStopped = true;
        return RunPtr();
    }
    // The END blocks of a session that has ended hold the next run no longer than a stop (with
    // no run handed back yet, its end bounds nothing).
    if (!m_helper)
        m_sessionEndedAt = kNoSessionEnd;
    else if (!WaitForEndedSession())
        return RunPtr();
    if (!m_helper)
        m_helper = std::make_unique<Helper>();
    platform::FileSystem::FileStamp stamp;
    if (!IsCurrent(script, stamp))
    {
        // The runs of the script as it was end first: their END blocks within a stop's reach, as
        // a run waits for them.
        if (!m_helper->WaitForEndBlocks(m_stopped))
        {
            m_wasStopped = true;
            return RunPtr();
        }
        // The copies made ahead are of the script as it was; they end, and the script as it was
        // ends, before it is compiled again. Their CLONE and DESTROY methods may hold that long:
        // a stop ends the wait, and Release tells what is left running.
        if (!m_helper->SetSource(nullptr, m_stopped) || !m_helper->WaitForEnded(m_stopped) ||
            !EndCompiled(std::chrono::steady_clock::time_point::max(), m_stopped))
        {
            m_wasStopped = true;
            return RunPtr();
        }
        m_compiled = std::make_unique<vekPerl>();
        const int parsed = m_compiled->Parse(script);
        m_parsed = parsed == 0;
        // A stop that ended the compile ends the line as a stop ends its wait.
        m_wasStopped = parsed == vekPerl::kStopped;
        m_script = script;
        m_stamp = stamp;
        if (m_parsed)
            m_helper->SetSource(m_compiled.get());
    }
    if (!m_parsed)
        return RunPtr();
    vekStringArray arguments;
    arguments.Add(argument);
    int worker = 0;
    // A copy still being made when the clients left (its CLONE methods may hold it), or END
    // blocks it waits for, hold the line no longer than a stop does.
    // Whether the bound ended the wait is kept: the copy waited for may come just after, and the
    // line must not then pass for stopped.
    bool overdue = false;
    const std::function<bool()> stoppedOrLeft = [this, &overdue]
    {
        if (m_stopped && m_stopped())
            return true;
        overdue = IsSessionOverdue();
        return overdue;
    };
    const vekPerl::Bare copy = m_helper->Take(worker, stoppedOrLeft, m_wasStopped);
    if (m_wasStopped && overdue && !(m_stopped && m_stopped()))
    {
        // Left to run while the process lasts, told among the END failures; the script is
        // compiled again for the line.
        ReleaseTelling(0, std::to_string(kEndWaitSeconds) +
                              " s after their client left (the next client's line waits no longer)");
        return NewRun(script, argument, name);
    }
    // A line that took a copy made since is not bounded by them: a copy it waits for is its
    // session's own, like its lines' bodies, once those made for the sessions that ended are made.
    if (!IsBoundCopyBeingMade())
        m_copyBound = std::chrono::steady_clock::time_point::max();
    std::unique_ptr<vekPerl> run = m_compiled->AdoptCopy(copy, arguments);
    if (!run)
        return RunPtr();
    return RunPtr(run.release(), Retire(m_helper.get(), worker, name));
}
