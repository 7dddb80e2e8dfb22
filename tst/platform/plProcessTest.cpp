// A child started to end with its caller goes when the process that started it is killed
// (SIGKILL, so nothing of the caller's own runs), also when the thread that started it had
// ended long before; a child started without it runs on. The caller here is a copy of this
// test made with fork: it starts "sleep" from a short-lived thread with its standard output
// on a pipe whose other end this test holds, so the pipe closes exactly when the child ends.
//
// A child ended with its own (EndWithItsOwn) goes, and so does what it started, also when they
// keep SIGTERM from themselves or keep starting commands meanwhile.

#include "plProcess.h"
#include "plThread.h"
#include "vekUTest.h"
#include "vekUTestWaitFor.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Whether the pipe's writers have all gone (end of file), without waiting.
bool WritersGone(int fd)
{
    pollfd waited{fd, POLLIN, 0};
    if (poll(&waited, 1, 0) <= 0)
        return false;
    char byte = 0;
    return (waited.revents & POLLHUP) != 0 || read(fd, &byte, 1) == 0;
}

// In the forked caller: starts the child, reports its id through `report` and waits to be
// killed. Never returns.
[[noreturn]] void RunCaller(bool endWithCaller, int childOutput, int report)
{
    dup2(childOutput, 1);
    close(childOutput);
    platform::Process child;
    bool started = false;
    platform::Thread starter;
    starter.Start(
        [&]
        {
            if (endWithCaller)
                child.EndWithCaller();
            started = child.Start({"sleep", "600"}, std::string(), platform::Process::Mode::OwnSession);
        });
    starter.Wait();
    // A second start and end on the same way: the starting thread's end has long passed.
    platform::Process other;
    if (endWithCaller)
        other.EndWithCaller();
    if (other.Start({"true"}, std::string(), platform::Process::Mode::OwnSession))
        while (other.GetState() == platform::Process::State::Running)
            usleep(1000);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    const int id = started && child.GetState() == platform::Process::State::Running ? child.GetId() : -1;
    (void)!write(report, &id, sizeof id);
    child.Detach();
    for (;;)
        pause();
}
// True while the process runs (neither gone nor a zombie left for its parent).
bool ProcessRuns(int pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::stringstream text;
    text << file.rdbuf();
    const std::string stat = text.str();
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// The first line the child wrote, waiting for it; empty when none came.
std::string FirstLine(platform::Process& child)
{
    std::string text;
    vekUTestWaitFor(
        [&]
        {
            char buffer[64];
            const int n = child.Read(buffer, sizeof buffer);
            if (n > 0)
                text.append(buffer, static_cast<size_t>(n));
            return text.find('\n') != std::string::npos || child.GetState() != platform::Process::State::Running;
        });
    return text.substr(0, text.find('\n'));
}
} // namespace

class plProcessTest : public vekUTest
{
public:
    bool Run() override
    {
        const struct
        {
            bool endWithCaller;
            bool endsWithCaller;
            const char* what;
        } rows[] = {
            {true, true, "a child started to end with its caller"},
            {false, false, "a child started as usual"},
        };
        int check = 1;
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            int output[2] = {-1, -1};
            int report[2] = {-1, -1};
            if (!Assert(check, pipe(output) == 0 && pipe(report) == 0, "pipes are needed"))
                return HasPassed();
            std::fflush(nullptr);
            const pid_t caller = fork();
            if (caller == 0)
            {
                close(output[0]);
                close(report[0]);
                RunCaller(row.endWithCaller, output[1], report[1]);
            }
            close(output[1]);
            close(report[1]);
            int child = -1;
            const bool reported = caller > 0 && read(report[0], &child, sizeof child) == sizeof child && child > 0;
            Assert(check + 1, reported, (what + " should start from a thread that ends at once").c_str());
            Assert(check + 2, reported && !WritersGone(output[0]),
                   (what + " should run on after the thread that started it ended").c_str());
            if (caller > 0)
            {
                kill(caller, SIGKILL);
                int status = 0;
                waitpid(caller, &status, 0);
            }
            if (reported)
            {
                if (row.endsWithCaller)
                    Assert(check + 3, vekUTestWaitFor([&] { return WritersGone(output[0]); }),
                           (what + " should be gone once its caller was killed, but runs on").c_str());
                else
                    Assert(check + 3, kill(child, 0) == 0 && !WritersGone(output[0]),
                           (what + " should run on after its caller was killed").c_str());
                kill(child, SIGKILL);
            }
            close(output[0]);
            close(report[0]);
            check += 10;
        }
        CheckEndWithItsOwn();
        return HasPassed();
    }

private:
    // Each shell writes the id of the process of its own that must be gone too as its first line.
    void CheckEndWithItsOwn()
    {
        const struct
        {
            const char* what;
            const char* script;
        } rows[] = {
            {"a command of 10 minutes", "echo $$; exec sleep 600"},
            {"a command of 10 minutes that keeps SIGTERM from itself", "trap '' TERM; echo $$; exec sleep 600"},
            {"a shell whose own child sleeps 10 minutes", "sleep 600 & echo $!; wait"},
            {"a shell whose own child of 10 minutes keeps SIGTERM from itself",
             "trap '' TERM; sleep 600 & echo $!; wait"},
            {"a Perl command of 10 minutes that ignores SIGTERM",
             "exec perl -e '$| = 1; $SIG{TERM} = q(IGNORE); print qq($$\\n); sleep 600'"},
            {"a shell that keeps SIGTERM from itself and starts a command every 10 ms",
             "trap '' TERM; echo $$; while :; do sleep 0.01; done"},
        };
        int check = 11280;
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            platform::Process child;
            if (!Assert(check, child.Start({"sh", "-c", row.script}, std::string(), platform::Process::Mode::Pipes),
                        (what + " should start").c_str()))
                return;
            const int own = std::atoi(FirstLine(child).c_str());
            if (!Assert(check + 1, own > 0 && ProcessRuns(own), (what + " should write its id and run").c_str()))
                return;
            platform::Process::EndWithItsOwn(child.GetId());
            const bool ended = vekUTestWaitFor([&] { return child.GetState() == platform::Process::State::Ended; });
            const bool gone = vekUTestWaitFor([&] { return !ProcessRuns(own); });
            Assert(check + 2, ended && gone,
                   (what + ": ended with its own, it should be gone, and its process " + std::to_string(own) +
                    " too; ended " + std::to_string(ended) + ", gone " + std::to_string(gone))
                       .c_str());
            if (!gone)
                kill(own, SIGKILL);
            check += 3;
        }
    }
};

VEK_REGISTER_UTEST(plProcessTest);
