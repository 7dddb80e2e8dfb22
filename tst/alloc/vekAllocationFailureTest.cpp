// When memory runs out part way, nothing that was made is lost: every allocation of a
// pattern compile is made to fail in turn and the blocks in use must come back to where
// they were; a listening socket whose collection could not grow is closed, not leaked; a
// pair a map could not find room for is deleted.

#include "vekFailingAllocator.h"
#include "vekIPServer.h"
#include "vekIntStringMapCO.h"
#include "vekListenerMGR.h"
#include "vekPattern.h"
#include "vekString.h"
#include "vekStringMapCO.h"
#include "vekUTest.h"
#include "vekUTestPorts.h"

#include <functional>
#include <new>

class vekAllocationFailureTest : public vekUTest
{
public:
    bool Run() override
    {
        TestPatternCompile();
        TestListen();
        TestMapInsert();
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
            // A port's first listen writes its default kind to the configuration; the counted
            // and the failing listen below both find it there.
            vekListenerMGR first(&server);
            Assert(13, first.Listen(port), "A listener should open the free port");
        }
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

    // The first item of an empty map allocates the pair, the list's node pool and a block
    // of it: each allocation fails in turn, and once the map is gone nothing is left.
    void TestMapInsert()
    {
        struct Row
        {
            const char* name;
            std::function<void()> insertFirst;
        };
        const vekString value("value");
        const Row rows[] = {
            {"vekIntStringMapCO::SetAt", [&] { vekIntStringMapCO().SetAt(7, value); }},
            {"vekIntStringMapCO::Lookup", [&] { vekIntStringMapCO().Lookup(7) = value; }},
            {"vekStringMapCO::Add", [&] { vekStringMapCO().Add("key", value); }},
        };
        int check = 20;
        for (const Row& row : rows)
        {
            row.insertFirst();
            const long before = vekFailingAllocator::Allocations();
            row.insertFirst();
            const long perInsert = vekFailingAllocator::Allocations() - before;
            int leaks = 0;
            for (long failing = 0; failing < perInsert; ++failing)
            {
                const long live = vekFailingAllocator::LiveBlocks();
                vekFailingAllocator::FailAfter(failing);
                try
                {
                    row.insertFirst();
                }
                catch (const std::bad_alloc&)
                {
                }
                vekFailingAllocator::FailAfter(-1);
                if (vekFailingAllocator::LiveBlocks() != live)
                    ++leaks;
            }
            vekString message;
            message.Format("%s that ran out of memory left blocks behind in %d of %ld cases", row.name, leaks, perInsert);
            Assert(check++, perInsert > 2 && leaks == 0, message.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekAllocationFailureTest);
