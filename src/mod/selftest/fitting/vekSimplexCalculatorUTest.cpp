// The simplex step: with only the translations free the angles stay exactly 0 and the
// shift is found; a free offset moves every item's offset and the fitter's total by the
// same fitted amount; a least-squares then simplex list fits a turned and shifted system;
// a refused result leaves the caller's system and offsets exactly as given; nothing free
// means no search.

#include "vekFittingUTestData.h"
#include "vekMeasuredData.h"
#include "vekSimplexCalculator.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cmath>

// Each check builds its own fixture, gives it points measured against a known system, narrows the
// freedoms, and then either lets the fitter run its list of sub-fitters or builds a simplex
// calculator and calls one step itself. A step called directly works from the errors of an earlier
// Evaluate, so that call has to come first; only the very last case leaves it out, to see the step
// fail. No fixture is shared, so totals and item offsets moved by one check cannot reach the next.
class vekSimplexCalculatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckTranslationsOnly();
        CheckFreeOffset();
        CheckEqualErrors();
        CheckAfterLeastSquares();
        CheckRefusedResult();
        CheckNothingFree();
        return HasPassed();
    }

private:
    using P = vekFittingParameters;

    void CheckTranslationsOnly()
    {
        vekFittingUTestFixture f;
        vekCoordinateSystem known;
        vekFittingUTestData::MakeKnownSystem(known, vekVector(0, 0, 1), 0.0, vekCoordinate(0.5, -0.3, 0.2));
        f.AddKnownData(30, known);
        // A limit of 0 on all three axes is what holds the angles here, unlike the other checks,
        // which use Fix.
        for (int axis = 0; axis < 3; ++axis)
            f.m_parameters.SetRotationalLimit(axis, 0.0);
        f.m_parameters.SetFitTolerance(0.00001);
        f.m_fitter.AddSubFitter(5, 0);
        vekCoordinateSystem system;
        double figure = 1.0;
        const bool fitted = f.m_fitter.Fit(system, figure);
        // The angles start at 1 and the figure at 1.0, so a call that never wrote its results
        // would fail the checks below instead of passing by luck.
        double a = 1.0;
        double b = 1.0;
        double c = 1.0;
        system.GetEulerAngles(a, b, c, "XYZr", false);
        const vekCoordinate& o = system.GetOrigin();
        vekString message;
        message.Format("Translations only, shift (0.5, -0.3, 0.2): fit %d, figure %.3g, origin (%.6g, %.6g, %.6g), angles (%g, %g, %g)",
                       fitted, figure, o.GetX(), o.GetY(), o.GetZ(), a, b, c);
        // The comparison with 0 is exact on purpose of the rule: a search that handled a fixed
        // angle and left even 1e-15 in it would fail here, where a tolerance would hide it.
        Assert(1, a == 0.0 && b == 0.0 && c == 0.0 && system.GetMatrix().IsUnit(), "Fixed angles stay exactly 0: " + message);
        Assert(2, fitted && figure <= 0.00001 && o.Distance(vekCoordinate(0.5, -0.3, 0.2)) < 0.01, message);
    }

    void CheckFreeOffset()
    {
        // Every point measured 0.15 outside along its normal; only the offset is free.
        vekFittingUTestFixture f;
        f.AddKnownData(20, vekCoordinateSystem(), 0.15);
        // This item alone needs only 0.14 more. A total averaged over the 20 items would be (19 *
        // 0.15 + 0.14) / 20 = 0.1495, which is still within the 1e-3 that check 10 allows.
        f.m_data.GetAt(4)->SetSurfaceOffset(0.01);  // one item carries an offset of its own
        f.m_parameters.Fix(P::FullFreedom());
        f.m_parameters.SetOffsetValue(1.0);
        f.m_parameters.SetFitTolerance(1e-9);
        f.m_fitter.AddSubFitter(5, 1);
        vekCoordinateSystem system;
        double figure = 1.0;
        f.m_fitter.Fit(system, figure);
        const double total = f.m_fitter.GetTotal();
        vekString message;
        message.Format("A free offset on data 0.15 outside: total %.9g, items %.9g and %.9g (own 0.01), figure %.3g", total,
                       f.m_data.GetAt(0)->GetSurfaceOffset(), f.m_data.GetAt(4)->GetSurfaceOffset(), figure);
        Assert(10, std::fabs(total - 0.15) < 1e-3, message);
        // The tolerance is far tighter than in check 10 because this is bookkeeping, not search:
        // if the total ends at 0.1495, item 0 must hold 0.1495 and item 4 must hold 0.1595,
        // whatever the quality of the fit.
        Assert(11, std::fabs(f.m_data.GetAt(0)->GetSurfaceOffset() - total) < 1e-12 &&
                       std::fabs(f.m_data.GetAt(4)->GetSurfaceOffset() - (0.01 + total)) < 1e-12,
               "Every item's offset should move by the fitter's total: " + message);
        Assert(12, system.GetMatrix().IsUnit() && system.GetOrigin().Distance(vekCoordinate()) == 0.0,
               "With only the offset free the system stays the identity");
    }

    // Every error alike (spread 0): the first simplex still has a size and the search moves.
    void CheckEqualErrors()
    {
        vekFittingUTestFixture f;
        f.AddKnownData(12, vekCoordinateSystem(), 0.3);
        f.m_parameters.Fix(P::FullFreedom());
        f.m_parameters.SetOffsetValue(1.0);
        f.m_parameters.SetFitTolerance(1e-9);
        // The error mode has to be set before Evaluate, because the step starts from the errors
        // that call leaves in the data.
        f.m_data.SetErrorMode(1);
        vekCoordinateSystem system;
        f.m_fitter.Evaluate(system);
        vekSimplexCalculator step(f.m_fitter, 1);
        const bool moved = step.Calculate(system);
        vekString message;
        message.Format("Errors all 0.3 with only the offset free: result %d, total %.9g (expected 0.3)", moved,
                       f.m_fitter.GetTotal());
        Assert(15, moved && std::fabs(f.m_fitter.GetTotal() - 0.3) < 1e-3, message);
    }

    void CheckAfterLeastSquares()
    {
        vekFittingUTestFixture f;
        vekCoordinateSystem known;
        known.Translate(vekCoordinate(-5, 2, -3));
        known.SetEulerAngles(4.0, -3.0, 6.0, "XYZr");
        f.AddKnownData(40, known);
        f.m_fitter.AddSubFitter(3, 1);
        f.m_fitter.AddSubFitter(5, 2);
        vekCoordinateSystem system;
        double figure = 1.0;
        const bool fitted = f.m_fitter.Fit(system, figure);
        const double distance = vekFittingUTestData::SystemDistance(system, known);
        vekString message;
        message.Format("Least squares then simplex on origin (-5, 2, -3), angles (4, -3, 6): fit %d, figure %.3g, off by %.3g",
                       fitted, figure, distance);
        // The distance to the known system is checked beside the figure, since a small figure only
        // says that the points fit, not that the right system was found.
        Assert(20, fitted && figure <= f.m_parameters.GetFitTolerance() && distance < 1e-3, message);
    }

    void CheckRefusedResult()
    {
        // The data is turned; the caller's system holds the turn but only the translations
        // are free, so the searched system (without the turn) is far worse and refused.
        vekFittingUTestFixture f;
        vekCoordinateSystem known;
        vekFittingUTestData::MakeKnownSystem(known, vekVector(0.2, 0.3, 1), 10.0, vekCoordinate(1, 2, 3));
        f.AddKnownData(25, known);
        f.m_parameters.Fix(P::AllRotations());
        // With the offset free as well, the search can also try other offsets, which gives check
        // 32 something to catch if a refused result were not undone.
        f.m_parameters.Free(vekMask(P::DOF_OFFSET));
        vekCoordinateSystem system(known);
        system.SetName("Caller");
        const vekCoordinateSystem given(system);
        // The start is the known system itself, so its errors are practically 0 and a search that
        // loses the 10 degree turn cannot match it.
        f.m_fitter.Evaluate(system);
        vekSimplexCalculator step(f.m_fitter, 0);
        const bool accepted = step.Calculate(system);
        Assert(30, !accepted, "A result far worse than the start should be refused");
        Assert(31, system == given && system.GetName().CompareWithCase("Caller"),
               "A refused result should leave the caller's system exactly as given, not the identity");
        Assert(32, f.m_fitter.GetTotal() == 0.0 && f.m_data.GetAt(0)->GetSurfaceOffset() == 0.0,
               "A refused result should leave the offsets as they were");
        // A step that gave up before searching would also return false and leave everything
        // untouched, passing checks 30 to 32; the iteration count rules that out.
        Assert(33, step.GetIterations() > 0, "The search should have run before its result was refused");
    }

    void CheckNothingFree()
    {
        vekFittingUTestFixture f;
        vekCoordinateSystem shifted;
        shifted.Translate(vekCoordinate(1, 0, 0));
        // The data lies 1 away along X, so there are errors to reduce, and the refusal in check 40
        // comes from the missing freedoms alone.
        f.AddKnownData(10, shifted);
        f.m_parameters.Fix(P::FullFreedom());
        vekCoordinateSystem system;
        f.m_fitter.Evaluate(system);
        vekSimplexCalculator step(f.m_fitter, 0);
        Assert(40, !step.Calculate(system) && system.GetMatrix().IsUnit() && system.GetOrigin().GetX() == 0.0,
               "With nothing free there is no search");
        // The second fixture keeps its default freedoms but gets neither data nor an Evaluate, so
        // this time the lack of errors is what stops the step.
        vekFittingUTestFixture g;
        vekSimplexCalculator none(g.m_fitter, 0);
        Assert(41, !none.Calculate(system), "Without errors there is no search");
    }
};

VEK_REGISTER_UTEST(vekSimplexCalculatorUTest);
