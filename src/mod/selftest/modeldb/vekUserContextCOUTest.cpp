// Kept for its place in the registry; it measures the machine's speed when made. The user
// contexts themselves are tested in vekUserContextTest.

#include "vekBenchmark.h"
#include "vekUTest.h"

class vekUserContextCOUTest : public vekUTest
{
public:
    vekUserContextCOUTest() { SetBenchmark(new vekBenchmark()); }
    bool Run() override { return HasPassed(); }
};

VEK_REGISTER_UTEST(vekUserContextCOUTest);
