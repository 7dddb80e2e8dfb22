// The command queue: 100,000 commands added and removed from the head within their time
// budgets (processor time, factored by the machine speed), then indexed access through both
// forms answering the command of each position.

#include "vekBenchmark.h"
#include "vekIPPCxBaseTester.h"
#include "vekIPPCxCmdQueue.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

#include <memory>

class vekIPPCxCmdQueueUTest : public vekUTest
{
public:
    vekIPPCxCmdQueueUTest() { SetBenchmark(new vekBenchmark()); }

    bool Run() override
    {
        static constexpr int COUNT = 100000;
        static constexpr int RUNS = 3;
        vekIPPCxOutputHDLRTester output;
        vekIPPCxCmdQueue queue;

        // The best of a few runs shows what the queue itself costs on a loaded machine.
        double bestAdd = 1e300;
        double bestRemove = 1e300;
        for (int run = 0; run < RUNS; ++run)
        {
            vekUTestProcessorTimer timer;
            Fill(queue, output, COUNT);
            const double add = timer.GetElapsed();
            timer.Reset();
            while (queue.GetCount() > 0)
                queue.RemoveFirst();
            const double remove = timer.GetElapsed();
            bestAdd = add < bestAdd ? add : bestAdd;
            bestRemove = remove < bestRemove ? remove : bestRemove;
        }
        AssertFactoredTime(1, bestAdd, 2.0, "Adding 100,000 cmds");
        AssertFactoredTime(1, bestRemove, 0.5, "Removing 100,000 cmds");
        Assert(2, queue.IsEmpty(), "Removing from the head should empty the queue");
        queue.RemoveFirst();
        Assert(3, queue.GetCount() == 0 && queue.GetAt(0) == nullptr, "An empty queue has nothing to remove or give");

        Fill(queue, output, COUNT);
        const vekIPPCxCmdQueue& readOnly = queue;
        for (int k = 0; k < COUNT; ++k)
        {
            vekString message;
            message.Format("Expected Tag %d", k);
            const vekIPPCxBase* command = queue.GetAt(k);
            const vekIPPCxBase* constCommand = readOnly.GetAtConst(k);
            const bool good = Assert(k, command != nullptr && command->GetTag() == k, message);
            if (!Assert(k, constCommand != nullptr && constCommand->GetTag() == k, message) || !good)
                break;
        }
        Assert(4, queue.GetAt(COUNT) == nullptr && queue.GetAt(-1) == nullptr, "Outside the queue there is no command");
        return HasPassed();
    }

private:
    static void Fill(vekIPPCxCmdQueue& queue, vekIPPCxOutputHDLRTester& output, int count)
    {
        for (int tag = 0; tag < count; ++tag)
            queue.Add(std::make_unique<vekIPPCxBaseTester>(tag, "", &output).release());
    }
};

VEK_REGISTER_UTEST(vekIPPCxCmdQueueUTest);
