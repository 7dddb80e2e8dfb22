// The command iterator walks a queue of 100,000 commands forwards in insertion order and
// backwards in reverse, the command at each step being the one at the iterator's position.

#include "vekIPPCxBaseTester.h"
#include "vekIPPCxCmdIT.h"
#include "vekIPPCxCmdQueue.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekUTest.h"

#include <memory>

// Tags are given out from 0 in the order of adding, so a command's tag equals its position in the
// queue. Each step is checked by comparing the two.
class vekIPPCxCmdITUTest : public vekUTest
{
public:
    bool Run() override
    {
        static constexpr int COUNT = 100000;
        // Declared before the queue, so it is destroyed after the commands that point to it.
        vekIPPCxOutputHDLRTester output;
        vekIPPCxCmdQueue queue;
        for (int tag = 0; tag < COUNT; ++tag)
            queue.Add(std::make_unique<vekIPPCxBaseTester>(tag, "", &output).release());

        vekIPPCxCmdIT walk(&queue);
        int steps = 0;
        // The walk starts before the oldest command, so the first Next reaches position 0. A step
        // that fails its check is not counted, which makes the total fail too.
        while (walk.Next() && CheckStep(walk, 1))
            ++steps;
        Assert(7, steps == COUNT, "The forward walk should visit every command");
        steps = 0;
        // Goes on from where the forward walk ran out, so the first Prev must reach the last
        // command, position 99,999, for the count to match.
        while (walk.Prev() && CheckStep(walk, 4))
            ++steps;
        Assert(8, steps == COUNT, "The backward walk should visit every command");

        const vekIPPCxCmdQueue& readOnly = queue;
        vekIPPCxCmdIT constWalk(&readOnly);
        Assert(9, constWalk.Next() && constWalk.GetCommandConst() != nullptr &&
                      constWalk.GetCommandConst()->GetTag() == 0,
               "A read-only walk should start at the oldest command");
        return HasPassed();
    }

private:
    // One failed step is enough to know; the walk stops there.
    bool CheckStep(vekIPPCxCmdIT& walk, int firstId)
    {
        const int position = walk.GetPosition();
        vekString message;
        message.Format("Unexpected Tag at position %d", position);
        const vekIPPCxBase* current = walk.GetCurrent();
        const vekIPPCxBase* command = walk.GetCommand();
        const vekIPPCxBase* constCommand = walk.GetCommandConst();
        bool good = Assert(firstId, current != nullptr && current->GetTag() == position, message);
        // The assertion stands before "&& good" so that it runs even when the one before it
        // failed.
        good = Assert(firstId + 1, command != nullptr && command->GetTag() == position, message) && good;
        return Assert(firstId + 2, constCommand != nullptr && constCommand->GetTag() == position, message) && good;
    }
};

VEK_REGISTER_UTEST(vekIPPCxCmdITUTest);
