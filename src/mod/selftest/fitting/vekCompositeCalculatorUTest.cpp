// The list of sub-fitters: runs them in the order added, handing the system on; succeeds
// when any succeeded and names the ones that failed; grows past its first ten entries;
// resets and reports every entry.

#include "vekCompositeCalculator.h"
#include "vekFittingUTestData.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestScriptedCalculator.h"

#include <memory>
#include <vector>

// Drives a list of sub-fitters with scripted steps whose shifts and failures are set by each test,
// so the systems passed between them can be worked out by hand. Each test starts from a fresh
// fixture whose measured data are answered by a shift of 2 along X. The scripted sub-fitters log
// their ids and keep the systems they received, which shows the order of the runs and what each
// one was handed. Two tests also go through the main fitter, where the list is filled by type and
// read back after the fit.
class vekCompositeCalculatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckEmpty();
        CheckOrderAndHandOver();
        CheckFailures();
        CheckGrowth();
        CheckReportOfFittedList();
        return HasPassed();
    }

private:
    static void Prepare(vekFittingUTestFixture& f)
    {
        vekCoordinateSystem known;
        known.Translate(vekCoordinate(2, 0, 0));
        f.AddKnownData(12, known);
    }

    // Appends a scripted sub-fitter and answers it (the list owns it).
    static vekUTestScriptedCalculator* AddScripted(vekCompositeCalculator& list, vekFitter& fitter, int id,
                                                  std::vector<int>* log)
    {
        // The raw pointer is taken before release gives up ownership. It stays usable as long as
        // the list holds the sub-fitter, so callers must not delete it or use it after the list is
        // cleared or gone.
        auto step = std::make_unique<vekUTestScriptedCalculator>(fitter, 1, id, log);
        vekUTestScriptedCalculator* raw = step.get();
        list.Add(step.release());
        return raw;
    }

    void CheckEmpty()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        vekCompositeCalculator list(f.m_fitter, 1);
        Assert(1, list.Report().CompareWithCase("No sub-fitters found\r\n"), "Empty list report: " + list.Report());
        vekCoordinateSystem system;
        Assert(2, !list.Calculate(system), "An empty list has nothing that could succeed");
        // The null entry is dropped without an error, so the count stays at 0.
        list.Add(nullptr);
        Assert(3, list.GetCount() == 0, "A null sub-fitter should not be added");
        Assert(4, list.GetType() == vekFitCalculator::TYPE_COMPOSITE, "The list is type 4");
    }

    void CheckOrderAndHandOver()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        vekCompositeCalculator list(f.m_fitter, 1);
        std::vector<int> log;
        vekUTestScriptedCalculator* first = AddScripted(list, f.m_fitter, 1, &log);
        vekUTestScriptedCalculator* second = AddScripted(list, f.m_fitter, 2, &log);
        first->m_shift = vekCoordinate(0.5, 0, 0);
        second->m_shift = vekCoordinate(0.25, 0, 0);
        // The limit must be set before Calculate, because it fixes the number of steps in the
        // expected log.
        f.m_parameters.SetMaxIterations(0);
        vekCoordinateSystem system;
        Assert(10, list.Calculate(system), "Two succeeding sub-fitters succeed");
        // With a pass limit of 0 each run makes two steps (passes 0 and 1).
        const std::vector<int> expected = {1, 1, 2, 2};
        // Traced in X: the first sub-fitter goes 0, 0.5, 1.0 and the second 1.0, 1.25, 1.5, each
        // step nearer to the answer 2. These values are exact in binary, so the checks below can
        // compare with == and need no tolerance.
        Assert(11, log == expected, "The sub-fitters should run in the order they were added, each once per pass");
        // The second receives the first's best system: 0.5 + 0.5 = 1.0.
        vekString message;
        // A second sub-fitter that never ran shows as -1 in the message, and the emptiness test
        // comes first in the check for the same reason.
        message.Format("The second sub-fitter should start where the first ended: x %.12g (expected 1)",
                       second->m_received.empty() ? -1.0 : second->m_received[0].GetX());
        Assert(12, !second->m_received.empty() && second->m_received[0].GetX() == 1.0, message);
        Assert(13, system.GetOrigin().GetX() == 1.5, "The list should hand back the last sub-fitter's system");
    }

    void CheckFailures()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        vekCompositeCalculator list(f.m_fitter, 1);
        vekUTestScriptedCalculator* a = AddScripted(list, f.m_fitter, 1, nullptr);
        vekUTestScriptedCalculator* b = AddScripted(list, f.m_fitter, 2, nullptr);
        vekUTestScriptedCalculator* c = AddScripted(list, f.m_fitter, 3, nullptr);
        // Steps of 0.3 towards the answer 2 never land within the fit tolerance, so every
        // run makes steps.
        a->m_shift = vekCoordinate(0.3, 0, 0);
        // With -1 the step fails whenever it is called: here on a sub-fitter that has not run
        // before, and further down on a and c after they have already made steps.
        b->m_failAt = -1;
        c->m_shift = vekCoordinate(0.3, 0, 0);
        vekCoordinateSystem system;
        Assert(20, list.Calculate(system), "One failure among successes keeps the list's result true");
        // Positions count from 0 in the order added, so the middle sub-fitter is position 1
        // although its id is 2.
        Assert(21, list.GetFailedPositions() == std::vector<int>{1}, "The failed sub-fitter should be named: position 1");
        Assert(22, list.GetAt(1)->GetStatus() & vekFitCalculator::STATUS_FAILED, "The failed sub-fitter reports its failure");
        // Reading the first received system of b relies on its run having made a step. That holds
        // because multiples of 0.3 pass the answer 2 without meeting it (1.8, then 2.1), so b
        // never starts already fitted.
        Assert(23, system.GetMatrix().IsUnit() && !c->m_received.empty() && c->m_received[0].GetX() == b->m_received[0].GetX(),
               "The failed sub-fitter should hand on the system it was given, not what its step left");
        a->m_failAt = -1;
        c->m_failAt = -1;
        Assert(24, !list.Calculate(system), "When every sub-fitter fails the list fails");
        Assert(25, (list.GetFailedPositions() == std::vector<int>{0, 1, 2}), "Every position should be named");
        // The statuses are checked on the sub-fitters themselves, which shows that the reset
        // reaches the entries as well as the list's own record of failures.
        list.Reset();
        Assert(26, list.GetFailedPositions().empty() && a->GetStatus() == 0 && b->GetStatus() == 0 && c->GetStatus() == 0,
               "Reset should reset every sub-fitter and forget the failures");

        // Through the main fitter: a failing sub-fitter beside a working one.
        vekFittingUTestFixture g;
        Prepare(g);
        g.m_fitter.AddSubFitter(1, 1);
        g.m_fitter.AddSubFitter(3, 1);
        g.m_parameters.SetFitType(0);
        vekCoordinateSystem fitted;
        double figure = 0.0;
        // Here the sub-fitters are made by the main fitter from a type and an error mode, and the
        // failures are read from its own list after the fit.
        Assert(27, g.m_fitter.Fit(fitted, figure) && g.m_fitter.GetSubFitters().GetFailedPositions().empty(),
               "A fit whose sub-fitters all work names no failure");
    }

    void CheckGrowth()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        vekCompositeCalculator list(f.m_fitter, 1);
        std::vector<vekUTestScriptedCalculator*> added;
        for (int i = 0; i < 23; ++i)
            added.push_back(AddScripted(list, f.m_fitter, i, nullptr));
        // The count is tested first: if it is wrong the loop is skipped, otherwise it stops at the
        // first pointer out of place.
        bool same = list.GetCount() == 23;
        for (int i = 0; i < 23 && same; ++i)
            same = list.GetAt(i) == added[static_cast<size_t>(i)];
        Assert(30, same, "23 sub-fitters should be kept in order across the growth steps");
        Assert(31, list.GetAt(23) == nullptr && list.GetAt(-1) == nullptr, "Outside the list there is no sub-fitter");
        // The list owns its entries, so the pointers collected above must not be used from here
        // on.
        list.Clear();
        Assert(32, list.GetCount() == 0 && list.Report().CompareWithCase("No sub-fitters found\r\n"),
               "Clear should empty the list");
    }

    void CheckReportOfFittedList()
    {
        vekFittingUTestFixture f;
        Prepare(f);
        f.m_fitter.AddSubFitter(3, 0);
        vekCoordinateSystem system;
        // Starting at the known answer lets the sub-fitter finish as fitted, which gives a report
        // with one fixed line. The list puts an empty line before the entry's own text.
        system.Translate(vekCoordinate(2, 0, 0));
        double figure = 0.0;
        f.m_fitter.Fit(system, figure);
        const vekString report = f.m_fitter.GetSubFitters().Report();
        Assert(40, report.CompareWithCase("\r\nSub-Fitter (Type 3) Fitted to tolerance\r\n"), "Report: " + report);
    }
};

VEK_REGISTER_UTEST(vekCompositeCalculatorUTest);
