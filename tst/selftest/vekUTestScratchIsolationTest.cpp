// Rows that write files, each run as several programs at once from the same tree: every run
// passes, the test data is left exactly as it was (no file changed, made or left behind), and
// every run's scratch folder is gone when its program ends. Tests of this suite that write
// files through the test kits, each run alone: whatever they put directly in the temporary
// folder, while they run or after, is a folder private to the user (no file, nothing another
// account could have made first under a name it could guess).

#include "plClock.h"
#include "plProcess.h"
#include "vekUTest.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path s_orvaneProgram = ORVANE_PROGRAM;
// How many programs run each row side by side.
const int kRuns = 4;

// Every entry below the folder with its size, modification time and mode, one line each.
std::set<std::string> Snapshot(const fs::path& folder)
{
    std::set<std::string> entries;
    std::error_code error;
    // The folder's own time tells that an entry was made in it and removed again.
    entries.insert(". " + std::to_string(fs::last_write_time(folder, error).time_since_epoch().count()));
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const fs::path path = it->path();
        std::error_code ignored;
        const auto size = it->is_regular_file(ignored) ? it->file_size(ignored) : 0;
        const auto time = fs::last_write_time(path, ignored).time_since_epoch().count();
        const auto mode = static_cast<unsigned>(fs::symlink_status(path, ignored).permissions());
        entries.insert(path.lexically_relative(folder).string() + " " + std::to_string(size) + " " +
                       std::to_string(time) + " " + std::to_string(mode));
    }
    return entries;
}

// The lines of one snapshot that the other lacks, joined for a message.
std::string Missing(const std::set<std::string>& from, const std::set<std::string>& in)
{
    std::string lines;
    for (const std::string& line : from)
        if (in.count(line) == 0)
            lines += " [" + line + "]";
    return lines;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Tests of this suite that write files of their own, through the kits' scratch helpers among
// others.
const char* const kSuiteTests[] = {"OrvaneMillPluginTest", "vekPathUtilsTest", "vekDigestToolsTest",
                                   "plSerialDeviceTest", "plWindowTest"};

// The entries directly in the folder that are no folder of this user's with mode 0700.
void AddShared(const fs::path& folder, std::set<std::string>& shared)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        struct stat st
        {
        };
        // An entry the run removed between the listing and this look was never left there.
        if (lstat(entry.path().c_str(), &st) != 0 && errno == ENOENT)
            continue;
        const bool own = S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700;
        if (!own)
            shared.insert(entry.path().filename().string());
    }
}

// One program running rows, its output collected while it runs.
struct ProgramRun
{
    platform::Process process;
    std::string output;

    void Drain()
    {
        char buffer[4096];
        int n;
        while ((n = process.Read(buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<size_t>(n));
    }
    bool HasEnded() { return process.GetState() == platform::Process::State::Ended; }
};
} // namespace

class vekUTestScratchIsolationTest : public vekUTest
{
public:
    bool Run() override
    {
        const fs::path data = (s_orvaneProgram.parent_path() / "../../../tst/data").lexically_normal();
        Assert(1, fs::is_directory(data), ("the test data must be found at " + data.string()).c_str());

        // The programs keep their scratch folders in a temporary folder of this test's own,
        // so that what they leave behind can be seen.
        std::string pattern = (fs::temp_directory_path() / "orvane-isolation-XXXXXX").string();
        if (!Assert(2, mkdtemp(pattern.data()) != nullptr, "a private temporary folder must be made"))
            return HasPassed();
        const fs::path temporary = pattern;
        const char* saved = std::getenv("TMPDIR");
        const std::string savedTemporary = saved != nullptr ? saved : "";
        setenv("TMPDIR", temporary.c_str(), 1);

        const std::set<std::string> before = Snapshot(data);
        int check = 10;
        // The record of the IPP file tester, the framework's own scratch files and folders, and
        // the coordinate-system files, each under a fixed name.
        for (const char* row : {"190", "371", "370", "97"})
        {
            RunSideBySide(check, row, temporary);
            check += 2 * kRuns;
        }
        const std::set<std::string> after = Snapshot(data);
        Assert(100, before == after,
               ("the test data must be left as it was; changed or gone:" + Missing(before, after) +
                "; made or changed:" + Missing(after, before))
                   .c_str());

        check = 110;
        for (const char* test : kSuiteTests)
        {
            RunSuiteTest(check, test, temporary);
            check += 2;
        }

        std::string left;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(temporary, error))
            if (entry.path().filename().string().rfind("orvane-utest-", 0) == 0)
                left += " " + entry.path().filename().string();
        Assert(101, left.empty(), ("every run's scratch folder must be gone when it ends; left:" + left).c_str());

        if (saved != nullptr)
            setenv("TMPDIR", savedTemporary.c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(temporary, error);
        return HasPassed();
    }

private:
    // Runs the suite's test in a program of its own with a temporary folder of its own, watching
    // that folder while it runs; the test must pass and put nothing shared there.
    void RunSuiteTest(int check, const char* test, const fs::path& temporary)
    {
        std::string pattern = (temporary / (std::string(test) + "-XXXXXX")).string();
        if (!Assert(check, mkdtemp(pattern.data()) != nullptr, "a private temporary folder must be made"))
            return;
        const fs::path own = pattern;
        const char* kept = std::getenv("TMPDIR");
        const std::string keptValue = kept != nullptr ? kept : "";
        setenv("TMPDIR", own.c_str(), 1);
        ProgramRun run;
        run.process.EndWithCaller();
        const bool started = run.process.Start({fs::read_symlink("/proc/self/exe").string(), test}, std::string(),
                                               platform::Process::Mode::Pipes);
        if (kept != nullptr)
            setenv("TMPDIR", keptValue.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::set<std::string> shared;
        // Generous: a busy machine runs every suite at once.
        const uint64_t end = platform::Clock::TickCount64() + 240000;
        while (started && !run.HasEnded() && platform::Clock::TickCount64() < end)
        {
            run.Drain();
            AddShared(own, shared);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        run.Drain();
        if (started && !run.HasEnded())
            run.process.Kill(99);
        AddShared(own, shared);
        std::string names;
        for (const std::string& name : shared)
            names += " " + name;
        const bool passed = run.output.find("1 passed, 0 failed") != std::string::npos;
        Assert(check + 1, started && passed && shared.empty(),
               (std::string(test) + " must pass and keep its files in private folders of the temporary folder; " +
                "put there:" + names + "; its output: " + run.output.substr(0, 2000))
                   .c_str());
    }

    // Starts kRuns programs running the row at once and waits for all of them; each must pass.
    void RunSideBySide(int check, const char* row, const fs::path& temporary)
    {
        std::vector<std::unique_ptr<ProgramRun>> runs;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::string savedRuntime = runtime != nullptr ? runtime : "";
        for (int i = 0; i < kRuns; ++i)
        {
            runs.push_back(std::make_unique<ProgramRun>());
            const std::string name = "run-" + std::string(row) + "-" + std::to_string(i);
            // A runtime folder of its own, so that no run takes another for a second copy of
            // the program.
            const fs::path own = temporary / name;
            std::error_code error;
            fs::create_directory(own, error);
            fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace, error);
            setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
            runs.back()->process.EndWithCaller();
            Assert(check + i,
                   runs.back()->process.Start({s_orvaneProgram.string(), "-utest", row, "-log", (own / "utest.log").string()},
                                              std::string(), platform::Process::Mode::Pipes),
                   (std::string("row ") + row + " must start").c_str());
        }
        if (runtime != nullptr)
            setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        // Generous: a busy machine runs every suite at once.
        const uint64_t end = platform::Clock::TickCount64() + 240000;
        for (;;)
        {
            bool ended = true;
            for (auto& run : runs)
            {
                run->Drain();
                ended = (!run->process.IsStarted() || run->HasEnded()) && ended;
            }
            if (ended || platform::Clock::TickCount64() > end)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (int i = 0; i < kRuns; ++i)
        {
            ProgramRun& run = *runs[i];
            run.Drain();
            if (!run.HasEnded())
                run.process.Kill(99);
            const bool passed = run.output.find("1 passed, 0 failed, 0 skipped") != std::string::npos;
            const fs::path log = temporary / ("run-" + std::string(row) + "-" + std::to_string(i)) / "utest.log";
            Assert(check + kRuns + i, passed,
                   (std::string("row ") + row + ", run " + std::to_string(i + 1) + " of " + std::to_string(kRuns) +
                    " beside the others must pass; its output: " + run.output + "; its log: " + ReadText(log))
                       .c_str());
        }
    }
};

VEK_REGISTER_UTEST(vekUTestScratchIsolationTest);
