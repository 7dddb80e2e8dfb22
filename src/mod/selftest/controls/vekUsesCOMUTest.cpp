// The component-library guard: the first guard on a thread sets the library up, nested
// guards report it set up already, every thread has its own state, and a guard made after
// all others have gone sets it up again.

#include "plThread.h"
#include "vekUTest.h"
#include "vekUsesCOM.h"

class vekUsesCOMUTest : public vekUTest
{
public:
    // The checks run on a thread of their own, where no guard of the program can exist.
    bool Run() override
    {
        platform::Thread checks;
        checks.Start([this] { RunChecks(); });
        checks.Wait();
        return HasPassed();
    }

private:
    void RunChecks()
    {
        {
            const vekUsesCOM outer;
            Assert(1, outer.IsInitialised(), "The first guard on a thread should set the library up");
            {
                const vekUsesCOM inner;
                Assert(2, !inner.IsInitialised(), "A guard where the library is set up already should report false");
            }
            bool otherThread = false;
            platform::Thread worker;
            worker.Start(
                [&otherThread]
                {
                    const vekUsesCOM guard;
                    otherThread = guard.IsInitialised();
                });
            worker.Wait();
            Assert(3, otherThread, "Another thread should set the library up for itself");
            const vekUsesCOM again;
            Assert(4, !again.IsInitialised(), "While the outer guard lives the library stays set up");
        }
        const vekUsesCOM fresh;
        Assert(5, fresh.IsInitialised(), "After every guard has gone the next one should set the library up again");
    }
};

VEK_REGISTER_UTEST(vekUsesCOMUTest);
