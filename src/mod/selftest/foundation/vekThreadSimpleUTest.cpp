// Worker threads: the result of a function or of Run, the state seen while the thread runs,
// restarting after the end, and the count of running threads that makes texts lock their
// shared blocks.

#include "vekString.h"
#include "vekThreadSimple.h"
#include "vekTimer.h"
#include "vekUTest.h"

#include <atomic>

namespace
{
// Holds a worker until the test lets it go; counts the runs.
struct Gate
{
    std::atomic<bool> open{false};
    std::atomic<bool> entered{false};
    std::atomic<int> runs{0};
    int32_t value = 0;
};

int32_t PassThrough(void* data)
{
    Gate* gate = static_cast<Gate*>(data);
    gate->entered = true;
    while (!gate->open)
        vekTimer::Sleep(1);
    return gate->value + gate->runs++;
}

int32_t Seventeen(void*)
{
    return 17;
}

// Waits (at most two seconds) until the worker has entered its body.
bool AwaitEntry(const Gate& gate)
{
    vekTimer timer;
    while (!gate.entered && timer.GetElapsed() < 2.0)
        vekTimer::Sleep(1);
    return gate.entered;
}

// The count of running threads the text type sees, without changing it.
int RunningThreads()
{
    const int count = vekString::ThreadStarted() - 1;
    vekString::ThreadEnded();
    return count;
}

class Doubler : public vekThreadSimple
{
public:
    explicit Doubler(int32_t value) : m_value(value) {}
    int32_t Run() override { return 2 * m_value; }

private:
    int32_t m_value;
};
} // namespace

class vekThreadSimpleUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestResults();
        TestWhileRunning();
        TestRestart();
        TestThreadCount();
        return HasPassed();
    }

private:
    void TestResults()
    {
        vekThreadSimple fresh;
        Assert(1, !fresh.IsRunning() && fresh.GetResult() == 0, "A thread never started should not run and read 0");
        fresh.Wait();
        Assert(2, fresh.GetResult() == 0, "Wait on a thread never started should return at once");

        vekThreadSimple seventeen(Seventeen, nullptr);
        Assert(3, seventeen.Start(), "Start should create the thread");
        seventeen.Wait();
        Assert(4, seventeen.GetResult() == 17 && !seventeen.IsRunning(), "The function's value should be the result after Wait");

        vekThreadSimple base;
        base.Start();
        base.Wait();
        Assert(5, base.GetResult() == -999, "Without a function the base Run should give -999");

        Doubler doubler(21);
        doubler.Start();
        doubler.Wait();
        Assert(6, doubler.GetResult() == 42, "Without a function the overriding Run should give the result");
    }

    void TestWhileRunning()
    {
        Gate gate;
        gate.value = 100;
        vekThreadSimple thread(PassThrough, &gate);
        Assert(10, thread.Start(), "Start should create the thread");
        Assert(11, AwaitEntry(gate), "The function should be called with its data");
        Assert(12, thread.IsRunning() && thread.GetResult() == -666, "Before the end the thread should run and read -666");
        Assert(13, !thread.Start(), "A second Start while the thread runs should be refused");
        gate.open = true;
        thread.Wait();
        Assert(14, !thread.IsRunning() && thread.GetResult() == 100 && gate.runs == 1,
               "After Wait the thread should have ended once with the function's value");
    }

    void TestRestart()
    {
        Gate gate;
        gate.value = 5;
        gate.open = true;
        vekThreadSimple thread(PassThrough, &gate);
        thread.Start();
        thread.Wait();
        Assert(20, thread.GetResult() == 5, "The first run should give its value");
        Assert(21, thread.Start(), "A finished thread should start again");
        thread.Wait();
        Assert(22, thread.GetResult() == 6 && gate.runs == 2, "The second run should give the new value");
        // Started again without Wait in between: the earlier run is finished first.
        thread.Start();
        vekTimer timer;
        while (thread.IsRunning() && timer.GetElapsed() < 2.0)
            vekTimer::Sleep(1);
        Assert(23, thread.Start(), "A thread that ended without Wait should start again");
        thread.Wait();
        Assert(24, thread.GetResult() == 8 && gate.runs == 4, "Each start should run the function once");
    }

    void TestThreadCount()
    {
        const int before = RunningThreads();
        Gate gate;
        vekThreadSimple thread(PassThrough, &gate);
        thread.Start();
        AwaitEntry(gate);
        Assert(30, RunningThreads() == before + 1, "The running-thread count of texts should rise while the thread runs");
        // Texts changed here while the worker runs go through the lock of shared blocks.
        vekString text("shared");
        vekString copy(text);
        copy += " text";
        Assert(31, SameText(text, "shared") && SameText(copy, "shared text"), "Texts should work while a thread runs");
        gate.open = true;
        thread.Wait();
        Assert(32, RunningThreads() == before, "The running-thread count should fall back when the thread ends");

        vekThreadSimple twice(Seventeen, nullptr);
        twice.Start();
        twice.Wait();
        twice.Start();
        twice.Wait();
        Assert(33, RunningThreads() == before, "Two runs should leave the running-thread count where it was");
    }
};

VEK_REGISTER_UTEST(vekThreadSimpleUTest);
