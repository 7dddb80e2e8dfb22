// The program folder's configuration that a plug-in test writes: a test process killed
// while it holds its configuration there leaves a record of what was there before, and the
// next test puts that back, so the program and the tests after it never read a killed
// test's configuration.

#include "OrvaneLinkTestKit.h"
#include "plProcess.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestWaitFor.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
const char* const HOLD = "ORVANE_TEST_HOLD_PROGRAM_CONFIG";
}

class OrvaneProgramFolderConfigTest : public vekUTest
{
public:
    bool Run() override
    {
        // Started by this test as the process to kill: holds the configuration until killed.
        if (const char* text = std::getenv(HOLD))
        {
            const OrvaneLinkTestKit::ProgramFolderConfig config(text);
            std::printf("holding\n");
            std::fflush(stdout);
            for (int i = 0; i < 600; ++i)
                std::this_thread::sleep_for(std::chrono::seconds(1));
            return HasPassed();
        }

        const std::string before = "[Test]\r\nWritten=before\r\n";
        std::string path;
        {
            const OrvaneLinkTestKit::ProgramFolderConfig original(before);
            path = original.GetPath();
            // The configuration as another test found it stays while the killed one runs.
            setenv(HOLD, "[Test]\r\nWritten=by a killed test\r\n", 1);
            platform::Process holder;
            const bool started = holder.Start({std::string(GetProgramPath().GetString()), "OrvaneProgramFolderConfigTest"},
                                              std::string(), platform::Process::Mode::Pipes);
            unsetenv(HOLD);
            std::string output;
            const bool holding = started && vekUTestWaitFor([&] {
                char buffer[256];
                const int n = holder.Read(buffer, sizeof buffer);
                if (n > 0)
                    output.append(buffer, static_cast<size_t>(n));
                return output.find("holding") != std::string::npos;
            });
            Assert(1, holding, ("the holding test process should start and write its configuration: " + output).c_str());
            holder.Kill(0);
            AssertText(2, OrvaneLinkTestKit::ReadFile(path).c_str(), "[Test]\r\nWritten=by a killed test\r\n",
                       "the killed process's configuration is there until a test puts it back");
            Assert(3, OrvaneLinkTestKit::ProgramFolderConfig::RestoreAfterKilledTest(),
                   "the record a killed test left should be found");
            AssertText(4, OrvaneLinkTestKit::ReadFile(path).c_str(), before.c_str(),
                       "after a killed test, the configuration it found is put back");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(OrvaneProgramFolderConfigTest);
