// Every thread of the program, of its plug-ins and of the tests starts through the platform's one
// starter (platform::Thread), which tells the text blocks and whatever else keeps state that
// threads share: no source file under src/, tst/ or bench/ but the starter's own makes a thread
// any other way (std::thread, std::jthread, std::async, a Qt thread or pool, pthread_create).

#include "vekUTest.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace vekThreadStarterCheck
{

namespace fs = std::filesystem;

// A thread made other than through the starter; naming a thread's id (std::thread::id) or the
// calling thread (std::this_thread) makes none.
const std::regex kBareStart(
    R"(\bstd::thread\b(?!\s*::)|\bstd::jthread\b|\bstd::async\b|\bQThread|\bQtConcurrent\b|\bpthread_create\b)");

// The starter itself.
const char kStarter[] = "src/platform/plThread.cpp";

bool IsScannedSource(const fs::path& path)
{
    const std::string extension = path.extension().string();
    for (const char* source : {".cpp", ".h", ".c", ".cc", ".cxx", ".hpp", ".hh", ".inl"})
        if (extension == source)
            return true;
    return false;
}

// True when the quote at `at` separates the digits of a number (1'000'000, 0xFFFF'0000), which
// opens no character literal.
bool IsDigitSeparator(const std::string& line, size_t at)
{
    size_t start = at;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) || line[start - 1] == '\'' ||
                         line[start - 1] == '.' || line[start - 1] == '_'))
        --start;
    return start < at && std::isdigit(static_cast<unsigned char>(line[start]));
}

// The code of a line without its comment and the text of its string literals (a block comment
// opened on an earlier line is followed through `inComment`).
std::string CodeOf(const std::string& line, bool& inComment)
{
    std::string code;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (inComment)
        {
            if (line.compare(i, 2, "*/") == 0)
            {
                inComment = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0)
            break;
        if (line.compare(i, 2, "/*") == 0)
        {
            inComment = true;
            ++i;
            continue;
        }
        if (line[i] == '"' || (line[i] == '\'' && !IsDigitSeparator(line, i)))
        {
            const char quote = line[i];
            code += quote;
            for (++i; i < line.size() && line[i] != quote; ++i)
                if (line[i] == '\\')
                    ++i;
            code += quote;
            continue;
        }
        code += line[i];
    }
    return code;
}

bool StartsBare(const std::string& line, bool& inComment)
{
    return std::regex_search(CodeOf(line, inComment), kBareStart);
}

} // namespace vekThreadStarterCheck

using namespace vekThreadStarterCheck;

class vekThreadStarterTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckDetector();
        CheckTree();
        return HasPassed();
    }

private:
    // The check sees what it must see, and only that.
    void CheckDetector()
    {
        struct Row
        {
            const char* line;
            bool bare;
        };
        const Row rows[] = {
            {"    std::thread worker([this] { Run(); });", true},
            {"    m_thread = std::thread(Work, shared);", true},
            {"    std::thread([pid] { Wait(pid); }).detach();", true},
            {"    std::vector<std::thread> workers;", true},
            {"    std::jthread worker(body);", true},
            {"    auto result = std::async(std::launch::async, body);", true},
            {"    QThread* thread = QThread::create(body);", true},
            {"    QThreadPool::globalInstance()->start(body);", true},
            {"    pthread_create(&id, nullptr, Body, nullptr);", true},
            {"    std::thread::id owner = std::this_thread::get_id();", false},
            {"    std::this_thread::sleep_for(std::chrono::milliseconds(5));", false},
            {"    platform::Thread worker; // not a std::thread", false},
            {"    Log(\"no std::thread was started\");", false},
            {"    const unsigned cores = std::thread::hardware_concurrency();", false},
            {"    constexpr long kLines = 100'000; std::thread worker(body);", true},
            {"    const uint32_t mask = 0xFFFF'0000; auto done = std::async(body);", true},
            {"    const char quote = u8'\\''; std::jthread worker(body);", true},
            {"    const char quote = '\\''; // std::thread", false},
        };
        for (const Row& row : rows)
        {
            bool inComment = false;
            Assert(
                1, StartsBare(row.line, inComment) == row.bare,
                (std::string("the check should ") + (row.bare ? "" : "not ") + "see a thread made bare in: " + row.line)
                    .c_str());
        }
        struct File
        {
            const char* path;
            bool scanned;
        };
        const File files[] = {
            {"src/mod/foundation/vekWorker.cpp", true},
            {"src/mod/foundation/vekWorker.h", true},
            {"src/platform/plGlue.c", true},
            {"src/mod/comms/vekPump.cc", true},
            {"src/mod/comms/vekPump.cxx", true},
            {"src/mod/comms/vekPump.hpp", true},
            {"src/mod/comms/vekPump.hh", true},
            {"src/mod/comms/vekPump.inl", true},
            {"tst/link/OrvaneLinkTestKit.txt", false},
            {"examples/mill/MillMachine.pl", false},
        };
        for (const File& file : files)
            Assert(5, IsScannedSource(file.path) == file.scanned,
                   (std::string("the check should ") + (file.scanned ? "" : "not ") + "read " + file.path).c_str());
    }

    void CheckTree()
    {
        const fs::path root = ORVANE_SOURCE_DIR;
        const fs::path starter = root / kStarter;
        bool starterStarts = false;
        int files = 0;
        for (const char* folder : {"src", "tst", "bench"})
        {
            std::error_code error;
            for (auto it = fs::recursive_directory_iterator(root / folder, error);
                 it != fs::recursive_directory_iterator(); it.increment(error))
            {
                if (!it->is_regular_file() || !IsScannedSource(it->path()))
                    continue;
                ++files;
                const bool isStarter = it->path() == starter;
                std::ifstream in(it->path());
                bool inComment = false;
                int number = 0;
                for (std::string line; std::getline(in, line);)
                {
                    ++number;
                    if (!StartsBare(line, inComment))
                        continue;
                    if (isStarter)
                        starterStarts = true;
                    else
                        Assert(2, false,
                               (fs::relative(it->path(), root).string() + ":" + std::to_string(number) +
                                " makes a thread other than through platform::Thread (" + kStarter + "): " + line)
                                   .c_str());
                }
            }
        }
        Assert(3, files > 0, ("no source file under " + root.string()).c_str());
        Assert(4, starterStarts,
               (std::string(kStarter) + " should make the threads; the check found none there").c_str());
    }
};

VEK_REGISTER_UTEST(vekThreadStarterTest);
