// A child started to end with its caller: the system ends it when the thread that started
// it ends (as when the whole process is killed or crashes), while a child started without
// it runs on, so a server a test starts never outlives the test.

#include "plProcess.h"
#include "vekUTest.h"
#include "vekUTestWaitFor.h"

#include <csignal>
#include <string>
#include <thread>

class plProcessTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::Process bound;
        platform::Process free;
        bool started = false;
        // Each from a thread that ends at once.
        std::thread([&] {
            bound.EndWithCaller();
            started = bound.Start({"sleep", "600"}, std::string(), platform::Process::Mode::OwnSession);
        }).join();
        bool freeStarted = false;
        std::thread([&] {
            freeStarted = free.Start({"sleep", "600"}, std::string(), platform::Process::Mode::OwnSession);
        }).join();
        if (!Assert(1, started && freeStarted, "two children should start"))
            return HasPassed();

        const bool ended = vekUTestWaitFor([&] { return bound.GetState() == platform::Process::State::Ended; });
        Assert(2, ended && bound.GetExitCode() == 128 + SIGKILL,
               ("a child started to end with its caller should be killed when the thread that started it ends; "
                "state " + std::to_string(static_cast<int>(bound.GetState())) + ", exit code " +
                std::to_string(bound.GetExitCode()))
                   .c_str());
        Assert(3, free.GetState() == platform::Process::State::Running,
               "a child started without it should run on after the thread that started it ended");
        free.Kill(0);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(plProcessTest);
