// The plain comparator through the shared cases: which lines it takes up, the runs, master
// files, error calculation and correction, and its mended faults.

#include "vekComparator.h"
#include "vekComparatorUTestBase.h"

class vekComparatorUTest : public vekComparatorUTestBase
{
public:
    vekComparatorUTest()
    {
        vekComparator::CreateInstance();
        vekComparator::GetInstance()->Init();
    }
    ~vekComparatorUTest() override { vekComparator::DestroyInstance(); }

    bool Run() override
    {
        SetComparator(vekComparator::GetInstance());
        return vekComparatorUTestBase::Run();
    }
};

VEK_REGISTER_UTEST(vekComparatorUTest);
