// The plain comparator state manager answers the shared sequence of client requests.

#include "vekCMPStateMGRUTestBase.h"

class vekComparatorStateMGRUTest : public vekCMPStateMGRUTestBase
{
public:
    bool Run() override
    {
        vekComparatorStateMGR manager;
        SetStateMGR(&manager);
        const bool passed = vekCMPStateMGRUTestBase::Run();
        SetStateMGR(nullptr);
        return passed;
    }
};

VEK_REGISTER_UTEST(vekComparatorStateMGRUTest);
