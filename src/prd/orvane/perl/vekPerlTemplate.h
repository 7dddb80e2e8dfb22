#pragma once
// A script compiled once and run in a fresh copy for each call: the copy holds what the
// script's compile-time work left (its use lines and BEGIN blocks, run once when the script is
// compiled, with no arguments), and nothing an earlier run did (package variables, %ENV of the
// interpreter, open files). This is what makes a script that loads modules (strict, warnings,
// POSIX) cheap to run per line while each line still starts clean.
//
// Copying and ending interpreters costs more than most scripts' runs: two helper threads keep
// copies made ahead while the caller works, and end the copies handed back, so a line rarely
// waits for either. A copy made ahead has run nothing. The runs handed back end in the order
// they came back, their END blocks one at a time, and a run with END blocks is ended before
// the next run is handed out: the next line finds what they left (a script without END blocks
// waits for nothing). The end of this object (or Release) waits at most kEndWaitSeconds for
// the runs handed back; the rest end without their END blocks, and END blocks still running
// then (or the DESTROY methods of a run's objects, as its copy ends, or the script's CLONE
// methods, as a copy is made) are left to finish while the process lasts. The compiled script
// itself ends on a thread of its own within what is left of that bound: the DESTROY methods of
// the objects its BEGIN blocks made never hold the owner's thread longer. A copy whose CLONE
// method died or exited as it was made is handed out all the same: its run fails at once
// (vekPerl::kNotCopied) with the method's failure, and it ends as any run.
//
// The script is compiled again when its file changed on disk (another file, size or times), so
// an edited script takes effect at the next run, as with a fresh interpreter per run.

#include "plFileSystem.h"
#include "vekPerl.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class vekString;

class vekPerlTemplate
{
    class Helper;

public:
    // Hands a finished run to the helper thread that made it, to be ended there (or by the other
    // while that one makes a copy).
    class Retire
    {
    public:
        Retire() = default;
        Retire(Helper* helper, int worker, std::string name)
            : m_helper(helper), m_worker(worker), m_name(std::move(name))
        {
        }
        void operator()(vekPerl* run) const;

    private:
        Helper* m_helper = nullptr;
        int m_worker = 0;
        std::string m_name; // how the run's END failures name it; its argument when empty
    };
    using RunPtr = std::unique_ptr<vekPerl, Retire>;

    // How long ending the runs handed back may take at the end.
    static constexpr int kEndWaitSeconds = 5;

    vekPerlTemplate();
    ~vekPerlTemplate();
    vekPerlTemplate(const vekPerlTemplate&) = delete;
    vekPerlTemplate& operator=(const vekPerlTemplate&) = delete;

    // A fresh interpreter of the script at `script` with `argument` as its one argument, not yet
    // run; null when the script has no name or cannot be read or parsed. It must not outlive
    // this object. Its END failures name it `name` (EndFailure::line), its argument when empty.
    RunPtr NewRun(const char* script, const vekString& argument, const std::string& name = std::string());
    // Ends every run handed back (their END blocks within `endWaitMilliseconds`) and lets go of
    // the compiled script; the next NewRun compiles it again.
    void Release(int endWaitMilliseconds = kEndWaitSeconds * 1000);
    // True when NewRun would not wait for the END blocks of runs handed back before: an owner
    // that must not wait (a window's thread) offers its next line once this holds.
    bool IsReady() const;
    // The session the runs handed back so far served has ended (its clients left): the next
    // NewRun waits for their END blocks at most kEndWaitSeconds from now, as a stop does; those
    // still running then are left to run while the process lasts (told among the END failures)
    // and the script is compiled again. Any thread may call it.
    void SessionEnded();
    // Asked while NewRun waits for earlier END blocks or for a copy: once it answers true NewRun
    // gives up and answers null (WasStopped true), and no further run is handed out.
    void SetStopCheck(std::function<bool()> stopped) { m_stopped = std::move(stopped); }
    bool WasStopped() const { return m_wasStopped; }
    // The END blocks that failed since the last call, oldest first: each the line (the run's
    // name, or its argument) and why they failed, those that Release waited for included, and those Release
    // left still running (abandoned unfinished; a copy being made, or the compiled script's end,
    // with no line), and an exit in a DESTROY method of the script's objects as a run's copy (or
    // a copy made ahead, or the compiled script, with no line) ended: it ended that method only.
    // At most kMostEndFailures are kept; the rest are counted.
    struct EndFailure
    {
        std::string line;
        std::string reason;
    };
    static constexpr std::size_t kMostEndFailures = 100;
    std::vector<EndFailure> TakeEndFailures();
    // Release for an owner that leaves a run still running on another thread: the runs handed
    // back end as Release ends them, within `endWaitMilliseconds`, but the compiled script and
    // the helper threads stay for the process's life; answers the END failures not yet taken
    // from the helper. Only that run may use this object afterwards, and it is never freed.
    std::vector<EndFailure> Abandon(int endWaitMilliseconds);

private:
    std::string m_script;
    platform::FileSystem::FileStamp m_stamp;
    // The compiled script (never run); null until a parse was tried.
    std::unique_ptr<vekPerl> m_compiled;
    bool m_parsed = false;
    // Made with the first copy; ended before the compiled script.
    std::unique_ptr<Helper> m_helper;
    std::function<bool()> m_stopped;
    bool m_wasStopped = false;
    // The END failures Release took from the helper it let go of.
    std::vector<EndFailure> m_releasedFailures;
    // When the session ended that NewRun has not yet bounded the wait for (steady clock ticks).
    static constexpr std::chrono::steady_clock::rep kNoSessionEnd = 0;
    std::atomic<std::chrono::steady_clock::rep> m_sessionEndedAt{kNoSessionEnd};
    // When the wait for the copies begun before the line NewRun began after a session ended
    // (m_boundCopies of them: made ahead while the clients that left were there) is over; it
    // holds until none of them is still being made, for every line that waits meanwhile.
    std::chrono::steady_clock::time_point m_copyBound = std::chrono::steady_clock::time_point::max();
    unsigned long m_boundCopies = 0;

    enum class EndWait
    {
        Ran,
        Stopped,
        Overdue,
    };
    // Release telling what is left running as `when`.
    void ReleaseTelling(int endWaitMilliseconds, const std::string& when);
    // Waits for the END blocks of the runs of an ended session, within their bound, and lets go
    // of the helper when they are overdue; false when a stop ended the wait.
    bool WaitForEndedSession();
    // The session whose runs a line waits for ended more than kEndWaitSeconds ago, or a copy
    // begun before it ended is still being made past its bound.
    bool IsSessionOverdue() const;
    // A copy begun before the last session ended that NewRun saw is still being made.
    bool IsBoundCopyBeingMade() const;

    bool IsCurrent(const char* script, platform::FileSystem::FileStamp& stamp) const;
    // Ends the compiled script on a thread of its own (its BEGIN blocks' objects' DESTROY
    // methods run there); false when it had not ended by `until`, or once `stopped` answered
    // true: it is left to them, and a row of no line tells it.
    bool EndCompiled(std::chrono::steady_clock::time_point until, const std::function<bool()>& stopped);
};
