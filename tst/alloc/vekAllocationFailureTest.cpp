// When memory runs out part way, nothing that was made is lost: every allocation of a
// pattern compile is made to fail in turn and the blocks in use must come back to where
// they were; a listening socket whose collection could not grow is closed, not leaked.

#include "vekFailingAllocator.h"
#include "vekIPServer.h"
#include "vekListenerMGR.h"
#include "vekPattern.h"
#include "vekUTest.h"
#include "vekUTestPorts.h"

#include <new>

class vekAllocationFailureTest : public vekUTest
{
public:
    bool Run() override
    {
        TestPatternCompile();
        TestListen();
        return HasPassed();
    }

private:
    static constexpr const char* PATTERN = "^\\(AB\\(\\(CAT\\)\\|\\(DOG\\)\\)\\)*[a-z]+\\(x*\\)*EF$";

    // Compiles the pattern with the allocation number `failing` made to fail; answers
    // the compile result, or -1 when the failure escaped.
    static int CompileFailingAt(long failing)
    {
        vekPattern pattern;
        int result = -1;
        vekFailingAllocator::FailAfter(failing);
        try
        {
            result = pattern.SetPattern(PATTERN);
        }
        catch (const std::bad_alloc&)
        {
        }
        vekFailingAllocator::FailAfter(-1);
        return result;
    }

    void TestPatternCompile()
    {
        // Once without failure, so the text pool holds what the compile takes from it.
        CompileFailingAt(-1);
        const long before = vekFailingAllocator::Allocations();
        CompileFailingAt(-1);
        const long perCompile = vekFailingAllocator::Allocations() - before;
        Assert(1, perCompile > 2, "A compile should allocate");
        int leaks = 0;
        long firstLeak = -1;
        bool noMemoryReported = true;
        for (long failing = 0; failing < perCompile; ++failing)
        {
            const long live = vekFailingAllocator::LiveBlocks();
            const int result = CompileFailingAt(failing);
            noMemoryReported = noMemoryReported && (result == vekPattern::PATTERN_NO_MEMORY || result == -1);
            if (vekFailingAllocator::LiveBlocks() != live && leaks++ == 0)
                firstLeak = failing;
        }
        vekString message;
        message.Format("A compile that ran out of memory left blocks behind in %d of %ld cases (first at allocation %ld)", leaks,
                       perCompile, firstLeak);
        Assert(2, leaks == 0, message.GetString());
        Assert(3, noMemoryReported, "A compile that ran out of memory should answer PATTERN_NO_MEMORY");
    }

    void TestListen()
    {
        const int port = vekUTestPorts::FindFree();
        if (!Assert(10, port > 0, "No free port for the test"))
            return;
        vekIPServer server;
        long perListen = 0;
        {
            vekListenerMGR counting(&server);
            const long before = vekFailingAllocator::Allocations();
            Assert(11, counting.Listen(port), "A listener should open the free port");
            perListen = vekFailingAllocator::Allocations() - before;
        }
        // The last allocation of a first Listen grows the manager's collection.
        bool threw = false;
        {
            vekListenerMGR failing(&server);
            vekFailingAllocator::FailAfter(perListen - 1);
            try
            {
                failing.Listen(port);
            }
            catch (const std::bad_alloc&)
            {
                threw = true;
            }
            vekFailingAllocator::FailAfter(-1);
        }
        Assert(12, threw, "The collection's growth should have failed");
        vekListenerMGR again(&server);
        Assert(13, again.Listen(port), "A listening socket that could not be added was kept open (lost) instead of closed");
    }
};

VEK_REGISTER_UTEST(vekAllocationFailureTest);
