// The default master folder, when the configuration names none: "Masters" in the user's own
// data folder (XDG), made private to the user, never the shared temporary folder where
// another user could plant a master or a link a master save would follow.

#include "vekComparator.h"
#include "vekConfig.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

class vekComparatorMasterFolderTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekComparatorMasterFolderTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        Assert(2, vekConfig().ReadSectionString("MasterData", "DefaultPath", "").IsBlank(),
               "the test's configuration should name no master folder");
        const std::string data = (scratch / "data").GetString();
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        vekComparator comparator;
        comparator.ReadDefaultPath();
        AssertText(3, comparator.GetDefaultPath(), (data + "/orvane/Masters/").c_str(),
                   "the default master folder should be Masters in the user's data folder");
        struct stat info{};
        const std::string program = data + "/orvane";
        Assert(4, stat(program.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 077) == 0,
               "the program's data folder should be made, closed to other users");
        const std::string masters = program + "/Masters";
        Assert(5, stat(masters.c_str(), &info) == 0 && S_ISDIR(info.st_mode), "the master folder should be made");
        unsetenv("XDG_DATA_HOME");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekComparatorMasterFolderTest);
