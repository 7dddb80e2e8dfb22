#include "vekPerlTemplate.h"

#include "vekString.h"
#include "vekStringArray.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The helper thread: makes one copy ahead of the compiled script when asked, and ends the runs
// handed back. It handles bare interpreters only: the program's texts and arrays are not made
// for two threads, so the objects around the interpreters are made and ended by the owner. The
// compiled script is touched only here while a copy is asked for or being made; the owner waits
// for that to finish before it uses, compiles again or ends the script.
class vekPerlTemplate::Helper
{
public:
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
        vekPerl::EndBare(m_spare);
        for (const vekPerl::Bare& run : m_retired)
            vekPerl::EndBare(run);
    }

    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Starts a copy of `source` for the next run.
    void MakeSpare(vekPerl* source)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_source = source;
        }
        m_wake.notify_one();
    }

    // The copy made ahead, once finished; null when none was asked for or it could not be made.
    // Afterwards the helper leaves the compiled script alone until asked again.
    vekPerl::Bare TakeSpare()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_source == nullptr && !m_copying; });
        return std::exchange(m_spare, vekPerl::Bare());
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
    bool m_copying = false;
    bool m_ending = false;
    bool m_stop = false;
    vekPerl::Bare m_spare;
    std::vector<vekPerl::Bare> m_retired;
    std::thread m_thread;

    void Work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_wake.wait(lock, [this] { return m_stop || m_source != nullptr || !m_retired.empty(); });
            if (m_stop)
                return;
            // The next run's copy first: the owner may be waiting for it.
            if (m_source != nullptr)
            {
                vekPerl* source = m_source;
                m_copying = true;
                m_source = nullptr;
                const vekPerl::Bare stale = std::exchange(m_spare, vekPerl::Bare());
                lock.unlock();
                vekPerl::EndBare(stale);
                const vekPerl::Bare copy = source->CopyBare();
                lock.lock();
                m_spare = copy;
                m_copying = false;
                m_done.notify_all();
                continue;
            }
            std::vector<vekPerl::Bare> ended;
            ended.swap(m_retired);
            m_ending = true;
            lock.unlock();
            for (const vekPerl::Bare& run : ended)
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
    // The copy made ahead, if any; the helper has let go of the compiled script.
    vekPerl::Bare spare = m_helper->TakeSpare();
    platform::FileSystem::FileStamp stamp;
    if (!IsCurrent(script, stamp))
    {
        m_helper->Retire(std::exchange(spare, vekPerl::Bare()));
        m_helper->WaitForEnded();
        m_compiled = std::make_unique<vekPerl>();
        m_parsed = m_compiled->Parse(script) == 0;
        m_script = script;
        m_stamp = stamp;
    }
    if (!m_parsed)
        return RunPtr();
    vekStringArray arguments;
    arguments.Add(argument);
    std::unique_ptr<vekPerl> run =
        spare.interpreter != nullptr ? m_compiled->AdoptCopy(spare, arguments) : m_compiled->Clone(arguments);
    if (!run)
        return RunPtr();
    m_helper->MakeSpare(m_compiled.get());
    return RunPtr(run.release(), Retire(m_helper.get()));
}
