// The plain file lister and its path list.

#include "vekFileName.h"
#include "vekTestDirUTestBase.h"
#include "vekTestFileLister.h"
#include "vekTmpUTestDir.h"

class vekTestFileListerUTest : public vekTestDirUTestBase
{
public:
    bool Run() override
    {
        vekTmpUTestDir dir(this, vekFileName(TEST_DIR));
        FillTestDir(dir);

        vekTestFileLister lister;
        Walk(dir, lister);
        Assert(1, lister.GetCount() == TEST_FILE_COUNT, "File count returned from file handler differs to that expected");
        // Opens the question of whether the listed paths can be used as they are, also for the
        // files in SubDir, which a bare file name would not find.
        for (int i = 0; i < lister.GetCount(); ++i)
            Assert(2, vekFileName(lister.GetFile(i)).IsFile(), "File doesn't exist");

        // Adds a text that names no file of the tree, so it has to come after the loop that checks
        // each entry with IsFile.
        lister.AddFile("Test");
        Assert(3, lister.GetFiles().Find("Test") != -1, "Failed to add test string to string array");

        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekTestFileListerUTest);
