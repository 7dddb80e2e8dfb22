// The check counting of the test base and the expected-assert pair.

#include "vekUTest.h"

class vekUTestUTest : public vekUTest
{
public:
    bool Run() override
    {
        bool entered = false;
        if (Assert(8, true, "should have entered the block"))
            entered = true;
        SetExpectedAsserts(1);
        Assert(9, entered, "Should not have entered the block");
        CheckExpectedAsserts(10);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekUTestUTest);
