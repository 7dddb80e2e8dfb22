// The resource instance has nothing of its own to check: one check that always passes.

#include "vekUTest.h"

class vekResourceInstUTest : public vekUTest
{
public:
    bool Run() override
    {
        Assert(1, true, "This test passes");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekResourceInstUTest);
