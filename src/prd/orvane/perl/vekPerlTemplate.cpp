#include "vekPerlTemplate.h"

#include "vekString.h"
#include "vekStringArray.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

// The helper thread: keeps copies of the compiled script made ahead, so that a run rarely waits
// for one, and ends the runs handed back. It handles bare interpreters only: the program's texts
// and arrays are not made for two threads, so the objects around the interpreters are made and
// ended by the owner. Copies are made here only, one at a time: two copies of one interpreter
// made at once could break it. Copying and ending both happen on this one thread, so the memory of
// a copy is freed where it was taken, without two threads contending for it.
//
// What the helper holds is bounded: at most kAhead copies ready and, at most, kMostRetired runs
// waiting to be ended before it ends them ahead of making the next copy.
class vekPerlTemplate::Helper
{
public:
    static constexpr std::size_t kAhead = 2;
    static constexpr std::size_t kMostRetired = 4;

    Helper() : m_thread([this] { Work(); }) {}

    ~Helper()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
        // What is left ends on the owner's thread.
        for (const vekPerl::Bare& copy : m_ready)
            vekPerl::EndBare(copy);
        for (const vekPerl::Bare& run : m_retired)
            vekPerl::EndBare(run);
    }

    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Makes copies of `source` from now on (null: of nothing). Copies made of the script before
    // are ended, and the helper has let go of it when this returns.
    void SetSource(vekPerl* source)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_source = source;
        ++m_generation;
        for (const vekPerl::Bare& copy : m_ready)
            m_retired.push_back(copy);
        m_ready.clear();
        m_wake.notify_one();
        m_done.wait(lock, [this] { return !m_copying; });
    }

    // The oldest copy made ahead, waiting for one when none is ready; empty without a source.
    vekPerl::Bare Take()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_ready.empty() && m_source != nullptr)
        {
            m_waiting = true;
            m_wake.notify_one();
            m_done.wait(lock, [this] { return !m_ready.empty() || m_source == nullptr; });
            m_waiting = false;
        }
        if (m_ready.empty())
            return vekPerl::Bare();
        const vekPerl::Bare copy = m_ready.front();
        m_ready.pop_front();
        // The helper makes the next copy ahead.
        m_wake.notify_one();
        return copy;
    }

    // Waits until every run handed back has ended: copies end before the script they were
    // made from.
    void WaitForEnded()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_retired.empty() && !m_ending; });
    }

    void Retire(vekPerl::Bare run)
    {
        if (run.interpreter == nullptr)
            return;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_retired.push_back(run);
        }
        m_wake.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    vekPerl* m_source = nullptr;
    // Counts the sources set: a copy finished after its source was replaced is not handed out.
    unsigned long m_generation = 0;
    bool m_copying = false;
    bool m_ending = false;
    // The owner waits for a copy.
    bool m_waiting = false;
    bool m_stop = false;
    std::deque<vekPerl::Bare> m_ready;
    std::deque<vekPerl::Bare> m_retired;
    std::thread m_thread;

    // What the helper does next: a copy first when the owner waits for one, unless the runs to
    // end have piled up; then the runs handed back; then copies until kAhead are ready.
    enum class Task
    {
        Wait,
        Copy,
        End,
    };
    Task Next() const
    {
        const bool canCopy = m_source != nullptr && m_ready.size() < kAhead;
        if (canCopy && m_waiting && m_ready.empty() && m_retired.size() < kMostRetired)
            return Task::Copy;
        if (!m_retired.empty())
            return Task::End;
        return canCopy ? Task::Copy : Task::Wait;
    }

    void Work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_wake.wait(lock, [this] { return m_stop || Next() != Task::Wait; });
            if (m_stop)
                return;
            if (Next() == Task::Copy)
            {
                vekPerl* source = m_source;
                const unsigned long generation = m_generation;
                m_copying = true;
                lock.unlock();
                const vekPerl::Bare copy = source->CopyBare();
                lock.lock();
                m_copying = false;
                if (generation == m_generation)
                    m_ready.push_back(copy);
                else
                    m_retired.push_back(copy);
                m_done.notify_all();
                continue;
            }
            // One run at a time, oldest first, so that a waiting owner's copy comes next.
            const vekPerl::Bare run = m_retired.front();
            m_retired.pop_front();
            m_ending = true;
            lock.unlock();
            vekPerl::EndBare(run);
            lock.lock();
            m_ending = false;
            m_done.notify_all();
        }
    }
};

void vekPerlTemplate::Retire::operator()(vekPerl* run) const
{
    if (m_helper != nullptr && run != nullptr)
        m_helper->Retire(run->Detach());
    delete run;
}

vekPerlTemplate::vekPerlTemplate() = default;

vekPerlTemplate::~vekPerlTemplate()
{
    // The helper may be copying the compiled script: it ends first.
    m_helper.reset();
}

bool vekPerlTemplate::IsCurrent(const char* script, platform::FileSystem::FileStamp& stamp) const
{
    const bool examined = platform::FileSystem::GetFileStamp(script, stamp);
    // A file that cannot be examined, or changed too recently to be told from a further change,
    // is compiled again.
    return m_compiled && examined && m_stamp.settled && m_script == script && m_stamp.SameVersion(stamp);
}

vekPerlTemplate::RunPtr vekPerlTemplate::NewRun(const char* script, const vekString& argument)
{
    if (script == nullptr || *script == '\0')
        return RunPtr();
    if (!m_helper)
        m_helper = std::make_unique<Helper>();
    platform::FileSystem::FileStamp stamp;
    if (!IsCurrent(script, stamp))
    {
        // The copies made ahead are of the script as it was.
        m_helper->SetSource(nullptr);
        m_helper->WaitForEnded();
        m_compiled = std::make_unique<vekPerl>();
        m_parsed = m_compiled->Parse(script) == 0;
        m_script = script;
        m_stamp = stamp;
        if (m_parsed)
            m_helper->SetSource(m_compiled.get());
    }
    if (!m_parsed)
        return RunPtr();
    vekStringArray arguments;
    arguments.Add(argument);
    std::unique_ptr<vekPerl> run = m_compiled->AdoptCopy(m_helper->Take(), arguments);
    if (!run)
        return RunPtr();
    return RunPtr(run.release(), Retire(m_helper.get()));
}
