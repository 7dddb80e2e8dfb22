// The sub-fitter base: a fitted start makes no step; a failing step leaves the system as
// given; steps that never improve give back the start system, figure and offset; the best
// system seen is the one returned with its offset; the stop reasons and their report.

#include "vekFittingUTestData.h"
#include "vekMeasuredData.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestScriptedCalculator.h"

#include <cmath>

// Runs one scripted sub-fitter against data answered by a shift of 1 along X and checks what the
// run returns, not how a real step finds its answer. The script sets the shift and the offset
// added per step and whether a step fails, so the best system, its figure and its offset can be
// worked out beforehand. Each test checks the system, the fitter's total and the items' offsets
// together, because a run that goes back to an earlier system has to take all of them back.
// Statuses are also compared through the report text.
class vekFitCalculatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckFittedStart();
        CheckFailingStep();
        CheckNoImprovement();
        CheckBestKept();
        return HasPassed();
    }

private:
    // Data measured where the known shift (1, 0, 0) carries the nominals; error mode 1 on
    // every item.
    static void Prepare(vekFittingUTestFixture& f)
    {
        vekCoordinateSystem known;
        known.Translate(vekCoordinate(1, 0, 0));
        f.AddKnownData(20, known);
        f.m_data.SetErrorMode(1);
    }

    void CheckFittedStart()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        vekUTestScriptedCalculator step(f.m_fitter, 0, 1, nullptr);
        // This shift would be visible in the system if a step were made, although none should be.
        step.m_shift = vekCoordinate(0.5, 0, 0);
        vekCoordinateSystem system;
        system.Translate(vekCoordinate(1, 0, 0));
        const vekCoordinateSystem given(system);
        // Set to a value the run has to overwrite; a fitted start must still answer its own
        // figure.
        double figure = 1.0;
        const bool result = step.Run(system, figure);
        Assert(1, result && step.GetStatus() == vekFitCalculator::STATUS_FITTED && step.m_calls == 0,
               "A start within the fit tolerance should be fitted without a step");
        Assert(2, system == given && figure < 1e-12, "A fitted start should stay as given with its figure");
        Assert(3, step.Report().CompareWithCase("Sub-Fitter (Type 1) Fitted to tolerance\r\n"), "Report: " + step.Report());
        // Prepare left the items at mode 1, so finding 0 proves that the run applied its own mode
        // even though it made no step.
        for (int i = 0; i < f.m_data.GetCount(); ++i)
            Assert(4, f.m_data.GetAt(i)->GetErrorMode() == 0, "The run should set its error mode 0 on every item");
    }

    void CheckFailingStep()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        vekUTestScriptedCalculator step(f.m_fitter, 1, 1, nullptr);
        step.m_shift = vekCoordinate(0.5, 0, 0);
        // Both a shift and an offset are scripted, so a failed step that leaves either behind is
        // caught by the next checks.
        step.m_offsetStep = 0.25;
        step.m_failAt = 1;
        vekCoordinateSystem system;
        // The start is neither the default system nor the answer, so giving back a default system
        // would fail the comparison.
        system.RotateX(5.0);
        const vekCoordinateSystem given(system);
        double figure = 0.0;
        const bool result = step.Run(system, figure);
        Assert(10, !result && (step.GetStatus() & vekFitCalculator::STATUS_FAILED), "A failing step should fail the run");
        Assert(11, system == given, "A failed step should leave the system as given");
        Assert(12, f.m_fitter.GetTotal() == 0.0 && f.m_data.GetAt(3)->GetSurfaceOffset() == 0.0,
               "A failed step should leave the offsets as they were");
        Assert(13, step.Report().CompareWithCase("Sub-Fitter (Type 1) Internal failure\r\n"), "Report: " + step.Report());
        step.Reset();
        Assert(14, step.GetStatus() == 0 && step.GetConvergenceCount() == 0 && step.GetNoImprovementCount() == 0,
               "Reset should clear the status and the counters");
        Assert(15, step.Report().CompareWithCase("Sub-Fitter (Type 1)\r\n"), "Report after Reset: " + step.Report());
    }

    void CheckNoImprovement()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        f.m_parameters.SetMaxIterations(5);
        vekUTestScriptedCalculator step(f.m_fitter, 1, 1, nullptr);
        step.m_shift = vekCoordinate(-0.5, 0, 0);  // away from the answer
        step.m_offsetStep = 0.1;
        vekCoordinateSystem system;
        system.Translate(vekCoordinate(0.5, 0, 0));
        const vekCoordinateSystem given(system);
        // The start figure is taken while the items are in mode 1, the mode the sub-fitter itself
        // uses. This is why it can be compared exactly with the figure the run returns.
        const double start = f.m_fitter.Evaluate(given);
        double figure = 0.0;
        const bool result = step.Run(system, figure);
        // Every pass counts one more step without improvement; at pass 6 both the count (6)
        // and the pass counter (6) exceed the limit 5, and that pass's step still runs.
        vekString message;
        message.Format("Steps that never improve: result %d, status %d, calls %d (expected status 5, 7 calls)", result,
                       step.GetStatus(), step.m_calls);
        // Passes 0 to 6 make seven steps, two more than the limit. Status 5 is two bits, 4 and 1,
        // one for each of the two stop reasons in the report below.
        Assert(20, result && step.GetStatus() == 5 && step.m_calls == 7, message);
        Assert(21, system == given && figure == start, "The start system and figure should come back");
        // The total must be exactly 0, but the item may differ by rounding, since 0.1 has no exact
        // binary form and adding it repeatedly and taking it off again can leave a tiny rest.
        Assert(22, f.m_fitter.GetTotal() == 0.0 && std::fabs(f.m_data.GetAt(0)->GetSurfaceOffset()) < 1e-15,
               "The offset should be back at its start value");
        Assert(23, step.Report().CompareWithCase("Sub-Fitter (Type 1) Stopped due to convergence Stopped at max iterations\r\n"),
               "Report: " + step.Report());
        Assert(24, step.GetNoImprovementCount() == 7, "The steps without improvement add up");
    }

    void CheckBestKept()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        f.m_parameters.SetMaxIterations(3);
        vekUTestScriptedCalculator step(f.m_fitter, 1, 1, nullptr);
        // 0.3, 0.6, 0.9, 1.2, ... : the best is 0.9, reached by the third step.
        step.m_shift = vekCoordinate(0.3, 0, 0);
        step.m_offsetStep = 0.001;
        vekCoordinateSystem system;
        double figure = 0.0;
        step.Run(system, figure);
        vekString message;
        message.Format("The best of the steps should come back: origin x %.12g (expected 0.9), total %.12g (expected 0.003)",
                       system.GetOrigin().GetX(), f.m_fitter.GetTotal());
        // The offset belongs to the best system as much as its origin does: three steps of 0.001
        // give 0.003, not the 0.005 reached at the end.
        Assert(30, std::fabs(system.GetOrigin().GetX() - 0.9) < 1e-12 && std::fabs(f.m_fitter.GetTotal() - 0.003) < 1e-12,
               message);
        Assert(31, std::fabs(f.m_data.GetAt(5)->GetSurfaceOffset() - 0.003) < 1e-12,
               "The items should carry the offset of the best system");
    }
};

VEK_REGISTER_UTEST(vekFitCalculatorUTest);
