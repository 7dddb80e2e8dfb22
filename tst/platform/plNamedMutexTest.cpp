// Named mutexes between processes: the first holder creates, later ones open; the mutex
// exists while any process holds it and is gone when the last one ends, also by SIGKILL.
// Ownership is recursive for its thread and excludes other threads. Links planted under the
// names of its lock files are never followed, and a guard lock held elsewhere is waited for a
// while, not for ever.

#include "vekUTest.h"
#include "vekUTestEndsWithin.h"

#include "plNamedMutex.h"
#include "plThread.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace platform;

namespace {

// A running helper process that holds a mutex.
struct Holder
{
    pid_t pid = -1;
    int input = -1;    // its standard input
    int output = -1;   // its standard output
    std::string answer;

    bool Start(const std::string& name)
    {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::string path = PL_MUTEX_HOLDER;
        char* argv[] = {path.data(), const_cast<char*>(name.c_str()), nullptr};
        int result = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input = in[1];
        output = out[0];
        if (result != 0) {
            pid = -1;
            return false;
        }
        // The first line tells what the helper found.
        char c;
        while (read(output, &c, 1) == 1 && c != '\n')
            answer += c;
        return true;
    }

    // Ends the helper by closing its input, or by SIGKILL; waits for it.
    void Stop(bool kill)
    {
        if (pid <= 0)
            return;
        if (kill)
            ::kill(pid, SIGKILL);
        close(input);
        close(output);
        int status;
        waitpid(pid, &status, 0);
        pid = -1;
    }

    ~Holder() { Stop(true); }
};

} // namespace

class plNamedMutexTest : public vekUTest
{
public:
    bool Run() override
    {
        std::string name = "plNamedMutexTest_" + std::to_string(getpid());
        CheckProcesses(name);
        CheckInProcess(name + "_local");
        CheckOwnership(name + "_owner");
        CheckPlantedLinks(name + "_planted");
        CheckGuardHeld(name + "_guarded");
        return HasPassed();
    }

private:
    void CheckProcesses(const std::string& name)
    {
        Assert(1, !NamedMutex::Exists(name), "a mutex nobody made exists");
        Holder first;
        Assert(2, first.Start(name) && first.answer == "created", "the first process did not create the mutex");
        Assert(3, NamedMutex::Exists(name), "the mutex of another process does not exist here");
        {
            NamedMutex here(name);
            Assert(4, here.IsValid() && !here.IsCreator(), "a mutex another process holds was created again");
            Holder second;
            Assert(5, second.Start(name) && second.answer == "opened", "a third holder did not open the mutex");
            first.Stop(false);
            Assert(6, NamedMutex::Exists(name), "the mutex went with its creator while others held it");
            second.Stop(true);
        }
        Assert(7, !NamedMutex::Exists(name), "the mutex outlived every holder");

        Holder killed;
        Assert(8, killed.Start(name) && killed.answer == "created", "the mutex was not made anew after all holders ended");
        killed.Stop(true);
        Assert(9, !NamedMutex::Exists(name), "the mutex outlived a holder ended by SIGKILL");
    }

    void CheckInProcess(const std::string& name)
    {
        {
            NamedMutex first(name);
            NamedMutex second(name);
            Assert(10, first.IsValid() && first.IsCreator(), "the first mutex of a name is not its creator");
            Assert(11, second.IsValid() && !second.IsCreator(), "a second mutex of the name in one process is its creator");
            Assert(12, NamedMutex::Exists(name), "the mutex does not exist while two objects hold it");
        }
        Assert(13, !NamedMutex::Exists(name), "the mutex exists after both objects were destroyed");
        NamedMutex odd("odd/name\\with.separators");
        Assert(14, odd.IsValid(), "a name with path separators gave no mutex");
    }

    // A runtime folder of the test's own, for the life of the object.
    struct RuntimeFolder
    {
        std::string path;
        std::string kept;
        bool had = false;

        RuntimeFolder()
        {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/plNamedMutexTest-XXXXXX";
            if (mkdtemp(pattern.data()) != nullptr)
                path = pattern;
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            had = runtime != nullptr;
            kept = had ? runtime : "";
            mkdir((path + "/runtime").c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", (path + "/runtime").c_str(), 1);
        }
        ~RuntimeFolder()
        {
            if (had)
                setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
        std::string Runtime() const { return path + "/runtime/"; }
    };

    // Links planted under the names of the guard and of the marker files: the mutex is made
    // through none of them, and nothing is made where they point.
    void CheckPlantedLinks(const std::string& name)
    {
        const char* const entries[] = {".orvane-mutex.guard", ".mutex", ".owner"};
        int check = 30;
        for (const char* entry : entries) {
            RuntimeFolder folder;
            const std::string planted = std::string(entry) == ".orvane-mutex.guard" ? folder.Runtime() + entry : folder.Runtime() + name + entry;
            const std::string target = folder.path + "/target";
            symlink(target.c_str(), planted.c_str());
            {
                NamedMutex mutex(name);
                mutex.TryLock();
                NamedMutex::Exists(name);
            }
            struct stat st{};
            Assert(check++, lstat(target.c_str(), &st) != 0,
                   (std::string("a link planted as ") + entry + " made a file where it points").c_str());
        }
    }

    // A guard lock that some other process keeps: making the mutex waits a while, then gives
    // up (no mutex) instead of waiting for ever.
    void CheckGuardHeld(const std::string& name)
    {
        RuntimeFolder folder;
        int held = open((folder.Runtime() + ".orvane-mutex.guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        Assert(40, held >= 0 && flock(held, LOCK_EX | LOCK_NB) == 0, "the test could not hold the guard lock");
        bool valid = true;
        // Generous: the wait for the guard is bounded well below this. A maker that still
        // waits then is let go by giving the lock up.
        const bool ended = vekUTestEndsWithin(
            [&name, &valid] {
                NamedMutex mutex(name);
                valid = mutex.IsValid();
            },
            [&held] {
                if (held >= 0)
                    close(held);
                held = -1;
            },
            120.0);
        if (held >= 0)
            close(held);
        Assert(41, ended, "making a mutex waited for ever for a guard lock held elsewhere");
        Assert(42, !valid, "a mutex was made without its guard");
    }

    void CheckOwnership(const std::string& name)
    {
        NamedMutex mutex(name);
        Assert(20, mutex.TryLock() && mutex.TryLock(), "the owning thread could not take its mutex twice");
        bool otherGot = true;
        Thread other;
        other.Start([&mutex, &otherGot] { otherGot = mutex.TryLock(); });
        other.Wait();
        Assert(21, !otherGot, "another thread took a mutex that this thread owns");
        Assert(22, mutex.Unlock(), "the first unlock failed");
        other.Start([&mutex, &otherGot] { otherGot = mutex.TryLock(); });
        other.Wait();
        Assert(23, !otherGot, "one unlock of two released the mutex");
        Assert(24, mutex.Unlock() && !mutex.Unlock(), "unlocking more often than locking succeeded");

        // Another object of the name (as in another process) is excluded too.
        NamedMutex second(name);
        Assert(25, mutex.Lock(), "Lock of a free mutex failed");
        Assert(26, !second.TryLock(), "a second object of the name took a mutex the first owns");
        bool waited = false;
        other.Start([&second, &waited] {
            waited = second.Lock();
            second.Unlock();
        });
        mutex.Unlock();
        other.Wait();
        Assert(27, waited, "Lock did not get the mutex once its owner released it");
    }
};

VEK_REGISTER_UTEST(plNamedMutexTest);
