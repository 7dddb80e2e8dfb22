// The plain comparator through the shared cases: which lines it takes up, the runs, master
// files, error calculation and correction, and its mended faults.

#include "vekComparator.h"
#include "vekComparatorUTestBase.h"

class vekComparatorUTest : public vekComparatorUTestBase
{
public:
    // The suite may build the next test before this one goes: the comparator is made when
    // the test runs, and only this test's own is deleted.
    ~vekComparatorUTest() override
    {
        if (vekComparator::GetInstance() == m_own)
            vekComparator::DestroyInstance();
    }

    bool Run() override
    {
        vekComparator::DestroyInstance();
        vekComparator::CreateInstance();
        m_own = vekComparator::GetInstance();
        m_own->Init();
        SetComparator(m_own);
        return vekComparatorUTestBase::Run();
    }

private:
    vekComparator* m_own = nullptr;
};

VEK_REGISTER_UTEST(vekComparatorUTest);
