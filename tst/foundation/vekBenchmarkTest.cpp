// The machine factor: -1 until measured, measured once per process by a loop that really
// runs, a sound positive number.

#include "vekBenchmark.h"
#include "vekTimer.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

#include <cmath>

class vekBenchmarkTest : public vekUTest
{
public:
    bool Run() override
    {
        Assert(1, vekBenchmark::GetFactor() == -1.0, "The factor should be -1 before the first benchmark");
        vekTimer timer(1);
        vekUTestProcessorTimer processor;
        const vekBenchmark first;
        const double measuring = timer.GetElapsed();
        const double measuringProcessor = processor.GetElapsed();
        const double factor = vekBenchmark::GetFactor();
        Assert(2, std::isfinite(factor) && factor > 0.0, "The measured factor should be a positive number");
        // 62.7 million dependent additions take tens of milliseconds on any processor; a loop
        // the compiler removed would take none.
        Assert(5, measuring > 0.01, "The benchmark loop should really run");
        Assert(3, measuring >= 0.72 / (factor > 1.0 ? 2.0 * factor - 1.0 : factor) - 0.002,
               "The factor should follow from the time the loop took (0.72 / seconds, above 1 halfway to 1)");
        // Processor time: a busy machine may keep this thread waiting, but not working.
        processor.Reset();
        const vekBenchmark second;
        Assert(4, vekBenchmark::GetFactor() == factor && processor.GetElapsed() < measuringProcessor / 2.0 + 0.002,
               "A second benchmark should keep the factor without measuring again");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekBenchmarkTest);
