// The file counter, without a pattern and with one.

#include "vekTestDirUTestBase.h"
#include "vekTestFileCounter.h"
#include "vekTmpUTestDir.h"

class vekTestFileCounterUTest : public vekTestDirUTestBase
{
public:
    bool Run() override
    {
        vekTmpUTestDir dir(this, vekFileName(TEST_DIR));
        FillTestDir(dir);

        // An empty pattern lets every file count, which gives all nine.
        vekTestFileCounter counter("");
        Walk(dir, counter);
        Assert(1, counter.GetCount() == TEST_FILE_COUNT, "File count returned from file handler differs to that expected");

        // Matches paths that end in ".prb": the backslash makes the dot literal and $ ties the
        // match to the end. Test3, Test4 and SubDir/Test7 fit.
        vekTestFileCounter probes("\\.prb$");
        Walk(dir, probes);
        Assert(2, probes.GetCount() == 3, "A counter with a pattern must count only the paths it matches");

        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekTestFileCounterUTest);
