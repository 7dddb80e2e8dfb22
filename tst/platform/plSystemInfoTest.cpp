// What the system tells about the machine: random bytes, interface addresses, processor
// times that grow while this process works, and the process identifier.

#include "plSystemInfo.h"
#include "vekBusyLoop.h"
#include "vekUTest.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Asks the real machine, so the checks test ranges and relations rather than fixed values. Results
// come back through buffers and objects the caller passes in, and processor times are judged by
// the difference between two readings taken around a stretch of busy work. The helper accepts a
// text made only of digits and three dots that does not begin with 127.
bool IsDottedNonLoopback(const std::string& text)
{
    int dots = 0;
    for (char c : text)
    {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3 && text.rfind("127.", 0) != 0;
}
} // namespace

class plSystemInfoTest : public vekUTest
{
public:
    bool Run() override
    {
        unsigned char first[32] = {};
        unsigned char second[32] = {};
        Assert(1, platform::SystemInfo::GetRandomBytes(first, sizeof(first)) &&
                      platform::SystemInfo::GetRandomBytes(second, sizeof(second)),
               "The random source should give bytes");
        Assert(2, std::memcmp(first, second, sizeof(first)) != 0, "Two draws of 32 random bytes should differ");
        // Length 0 is a valid request and not an error, even though nothing is written.
        Assert(3, platform::SystemInfo::GetRandomBytes(first, 0), "Asking for no bytes should succeed");

        // The old entry has letters in it, so if the call only appended, the dotted check below
        // would fail.
        std::vector<std::string> addresses{"stale"};
        const bool listed = platform::SystemInfo::GetInterfaceAddresses(addresses);
        // The result must agree with the list: true with entries, false with none. A machine
        // without a network therefore passes too.
        bool dotted = listed == !addresses.empty();
        for (const std::string& address : addresses)
            dotted = dotted && IsDottedNonLoopback(address);
        Assert(10, dotted, "Interface addresses should be dotted IPv4 texts without loopback, the list replaced");

        platform::ProcessorTimes before;
        Assert(20, platform::SystemInfo::GetProcessorTimes(before) && before.systemKernel + before.systemUser > 0,
               "The machine's processor times should be known");
        BusyFor(300);
        platform::ProcessorTimes after;
        platform::SystemInfo::GetProcessorTimes(after);
        // Kernel and user time are added, since the split of the work between them does not matter
        // here.
        const uint64_t busy = (after.processKernel - before.processKernel) + (after.processUser - before.processUser);
        const uint64_t whole = (after.systemKernel - before.systemKernel) + (after.systemUser - before.systemUser);
        // 300 ms are 3,000,000 units of 100 ns; /proc counts in ticks of 10 ms.
        Assert(21, busy >= 2000000 && busy <= 4500000, "300 ms of work should add about 300 ms to the process's times");
        Assert(22, whole >= busy, "The machine's time should include the process's");

        Assert(30, platform::SystemInfo::GetProcessId() != 0 &&
                       platform::SystemInfo::GetProcessId() == platform::SystemInfo::GetProcessId(),
               "The process identifier should be known and stay the same");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(plSystemInfoTest);
