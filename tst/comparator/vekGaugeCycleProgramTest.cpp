// The gauge cycle's randomized sequences end to end: the same generator and reference model as
// the in-process run (vekGaugeCycleModel.h), here through the real orvane program (machine type
// Gage, the comparator plug-in dlopen'ed through PlugIn1) over its sockets on 127.0.0.1: the
// test is the client, and a scripted I++ server of its own on the downstream side answers what
// the program forwards. One program serves every sequence; each starts with a new client and
// a reset of the comparator. A client session that ends is a client that leaves and the next
// that connects (the operator's run needs the Gage page, so those steps end the client's run).
// A failing seed prints its steps; the seeds of faults once found stay in KEPT_SEEDS.

#include "vekGaugeProgramLink.h"

namespace
{

using namespace vekGaugeCycle;
using namespace vekOrvaneProgram;

// Sequences through the program: a share of the in-process run's, from the same seeds.
constexpr int PROGRAM_SEQUENCES = 8;
// Seeds of faults found through the program: each stays a case.
constexpr unsigned PROGRAM_KEPT_SEEDS[] = {1004, 2, 1157};
} // namespace

class vekGaugeCycleProgramTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("gauge-cycle-program");
        const std::string masters = folder.File("masters");
        const ComparatorProgram bench(folder, true, masters);
        if (!Assert(0, bench.IsListening(), "the scripted server should listen"))
            return HasPassed();
        Child program(folder);
        program.Start({});
        if (!Assert(1, program.WaitReady() && program.WaitOutput("Started listening", WAIT_MS),
                    ("the gauge should start: " + program.GetOutput()).c_str()))
        {
            program.Kill();
            return HasPassed();
        }
        int check = 2;
        int failures = 0;
        std::vector<unsigned> seeds(std::begin(PROGRAM_KEPT_SEEDS), std::end(PROGRAM_KEPT_SEEDS));
        // The in-process run's seeds, every tenth.
        for (unsigned seed = 1000; seed < 1000 + 10 * PROGRAM_SEQUENCES; seed += 10)
            seeds.push_back(seed);
        {
            ProgramLink link(bench.GetListener(), bench.GetClientPort());
            for (unsigned seed : seeds)
            {
                const std::string failure = Sequence(seed, masters, link).Run();
                program.Drain();
                program.ForgetOutput();
                if (!failure.empty() && ++failures > 3)
                    break;
                Assert(check, failure.empty(), failure.c_str());
                if (!program.IsRunning())
                {
                    Assert(check + 1, false, "the program ended during the sequences");
                    break;
                }
            }
        }
        Assert(check + 2, program.SignalEnded(SIGTERM), "the gauge should end on SIGTERM");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekGaugeCycleProgramTest);
