// The fuzz targets' scratch files live in a folder of the process's own, which goes when a
// case breaks an invariant as when the run ends: a failing case leaves nothing in the
// temporary folder.

#include "vekFuzzCheck.h"
#include "vekUTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

class vekFuzzScratchTest : public vekUTest
{
public:
    bool Run() override
    {
        std::string pattern = fs::temp_directory_path().string() + "/vekFuzzScratchTest-XXXXXX";
        if (!Assert(1, mkdtemp(pattern.data()) != nullptr, "no temporary folder for the test"))
            return false;
        const fs::path temporary = pattern;
        const pid_t child = fork();
        if (child == 0)
        {
            // A case of a target that writes a file, then breaks an invariant.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            setenv("TMPDIR", temporary.c_str(), 1);
            std::ofstream(FuzzScratchName("case.bin")) << "input";
            FuzzCheck(false, "the test's broken invariant");
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        Assert(2, WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT, "the broken invariant should abort the case");
        std::string left;
        std::error_code walk;
        for (const auto& entry : fs::recursive_directory_iterator(temporary, walk))
            left += " " + entry.path().lexically_relative(temporary).string();
        Assert(3, left.empty(), ("a failing case should leave nothing in the temporary folder; left:" + left).c_str());
        std::error_code error;
        fs::remove_all(temporary, error);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekFuzzScratchTest);
