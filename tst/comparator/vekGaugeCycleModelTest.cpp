// The gauge cycle against its reference model, in-process: see vekGaugeCycleModel.h.

#include "vekGaugeCycleModel.h"

using namespace vekGaugeCycle;

// Runs the gauge cycle from fixed seeds, then from consecutive ones starting at 1000, and asserts
// that each run returns an empty failure text. Each seed gets a link of its own, but the runs
// share one masters folder, which the configuration names as DefaultPath.
class vekGaugeCycleModelTest : public vekUTest
{
    static std::string RunSeed(unsigned seed, const std::string& masters)
    {
        HostLink link;
        return Sequence(seed, masters, link).Run();
    }

public:
    bool Run() override
    {
        vekUTestScratchFolder masters("gauge-cycle");
        OrvaneLinkTestKit::ProgramFolderConfig config("[Comparator]\nGageMode=true\n[MasterData]\nDefaultPath=" +
                                                      std::string(masters.GetPath().GetString()) + "\n[Logging]\nEnable=false\n");
        int check = 0;
        for (unsigned seed : KEPT_SEEDS)
        {
            const std::string failure = RunSeed(seed, masters.GetPath().GetString());
            Assert(check++, failure.empty(), failure.c_str());
        }
        int failures = 0;
        // The third failure ends the loop: if 1000, 1001 and 1002 fail, 1003 is not run.
        for (unsigned seed = 1000; seed < 1000 + SEQUENCES && failures < 3; ++seed)
        {
            const std::string failure = RunSeed(seed, masters.GetPath().GetString());
            if (!failure.empty())
                ++failures;
            // Not advanced here, so these seeds share the number after the last kept seed's; the
            // failure text tells them apart.
            Assert(check, failure.empty(), failure.c_str());
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekGaugeCycleModelTest);
