// The least-squares step: a pure shift comes back as the unit rotation and the opposite
// translation (its directions are all parallel, so unit weights take over); a turn about
// Z and a general rigid motion are brought back by repeated steps; the solved matrix maps
// measured points onto nominals; without errors the step fails and changes nothing.

#include "vekFittingUTestData.h"
#include "vekLeastSquaresCalculator.h"
#include "vekMatrix.h"
#include "vekMeasuredErrorCO.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekVPointCO.h"

#include <algorithm>
#include <cmath>

// Exercises the step at two levels: SolveErrors on error sets built by hand, where the matrix can
// be judged directly, and Calculate or a whole Fit on fixture data, where the resulting system is
// compared with the known one. Each check creates its own fixture, so none depends on another.
class vekLeastSquaresCalculatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckPureShift();
        CheckMatrixMapsMeasuredOntoNominal();
        CheckTranslationFitsRotation();
        CheckTurnAboutZ();
        CheckRigidMotionBySteps();
        CheckNoErrors();
        return HasPassed();
    }

private:
    // Errors from nominal points p (vectors along the points) to q = M p + t.
    static void MakeErrors(const vekMatrix& motion, vekMeasuredErrorCO& errors, int n)
    {
        vekVPointCO nominals;
        vekFittingUTestData::MakeNominals(n, nominals);
        for (int i = 0; i < nominals.GetCount(); ++i)
        {
            vekCoordinate q(nominals.Get(i).GetPoint());
            motion.TransformPoint(q);
            // The distance handed over is the full length from nominal to moved point, which must
            // agree with the two points stored beside it.
            errors.AddError(vekMeasuredError(nominals.Get(i), nominals.Get(i).GetPoint().Distance(q), q));
        }
    }

    void CheckPureShift()
    {
        // The shifts cover a general direction, a tiny move along one axis, and a move of 40,
        // longer than the largest radius of the shape.
        const vekCoordinate shifts[] = {vekCoordinate(1, 2, 3), vekCoordinate(-0.01, 0, 0), vekCoordinate(0, 0, 40)};
        for (const vekCoordinate& shift : shifts)
        {
            vekFittingUTestFixture f;
            vekLeastSquaresCalculator step(f.m_fitter, 0);
            vekMatrix motion;
            motion.MakeTranslation(shift.GetX(), shift.GetY(), shift.GetZ());
            vekMeasuredErrorCO errors;
            MakeErrors(motion, errors, 30);
            // Both start at values that the assertions below reject, so a solve that leaves them
            // unwritten cannot pass.
            double before = 0.0;
            double after = 1.0;
            const int code = step.SolveErrors(errors, 0.0001, before, after);
            const vekMatrix& m = step.GetTransformation();
            // The translation is cleared on a copy, so that IsUnit judges the rotation alone.
            vekMatrix rotation(m);
            rotation.SetTranslation(0, 0, 0);
            double t[3];
            m.GetTranslation(t[0], t[1], t[2]);
            vekString message;
            message.Format("A shift (%g, %g, %g): code %d, translation (%.12g, %.12g, %.12g), before %.6g after %.3g",
                           shift.GetX(), shift.GetY(), shift.GetZ(), code, t[0], t[1], t[2], before, after);
            Assert(1, code == vekLeastSquaresCalculator::SOLVED && rotation.IsUnit(), message);
            // The matrix leads from measured back to nominal, hence the plus sign: a shift of (1,
            // 2, 3) must give (-1, -2, -3), and each sum is 0.
            Assert(2, std::fabs(t[0] + shift.GetX()) < 1e-12 && std::fabs(t[1] + shift.GetY()) < 1e-12 &&
                          std::fabs(t[2] + shift.GetZ()) < 1e-12,
                   message);
            // A pure shift moves every point equally far, so the figure before the solve is just
            // the length of the shift, about 3.742 for (1, 2, 3).
            Assert(3, after < 1e-12 && std::fabs(before - shift.Distance(vekCoordinate())) < 1e-12, message);
        }
    }

    void CheckMatrixMapsMeasuredOntoNominal()
    {
        // A small turn about a tilted axis with a shift: with directional weights one
        // solve maps the measured points close to the nominals, never worse than before.
        vekFittingUTestFixture f;
        vekLeastSquaresCalculator step(f.m_fitter, 0);
        vekMatrix motion;
        vekVector axis(1, -1, 2, true);
        motion.SetRotationAbout(axis, 2.0);
        motion.SetTranslation(0.3, -0.2, 0.1);
        vekMeasuredErrorCO errors;
        MakeErrors(motion, errors, 40);
        double before = 0.0;
        double after = 1.0;
        const int code = step.SolveErrors(errors, 0.0001, before, after);
        double largest = 0.0;
        for (int i = 0; i < errors.GetCount(); ++i)
        {
            // TransformPoint changes its argument, so it works on a copy and the stored error
            // keeps its measured point.
            vekCoordinate q(errors.GetAt(i)->GetMeasuredPoint());
            step.GetTransformation().TransformPoint(q);
            largest = std::max(largest, q.Distance(errors.GetAt(i)->GetPoint()));
        }
        vekString message;
        message.Format("A turn of 2 degrees and a shift: code %d, before %.6g, after %.3g, largest miss %.3g", code, before,
                       after, largest);
        // The limits are relative to the starting figure because a single solve need not be exact.
        // The largest miss is computed here from the points, independently of the figure that the
        // solver reports.
        Assert(10, code == vekLeastSquaresCalculator::SOLVED && after < 0.01 * before && largest < 0.05 * before, message);
    }

    // A turn of 60 degrees needs more than the largest rotation step, so a solve ends after
    // steps of the full trust radius. Whatever rotation it returns, its translation must be
    // the best one for that rotation: the weighted residuals sum to 0 (the weights along
    // each nominal-to-measured direction).
    void CheckTranslationFitsRotation()
    {
        vekFittingUTestFixture f;
        vekLeastSquaresCalculator step(f.m_fitter, 0);
        vekMatrix motion;
        motion.SetRotationAbout(vekVector(0, 0, 1), 60.0);
        motion.SetTranslation(1.0, -2.0, 0.5);
        vekMeasuredErrorCO errors;
        MakeErrors(motion, errors, 30);
        double before = 0.0;
        double after = 0.0;
        const int code = step.SolveErrors(errors, 0.0001, before, after);
        double sum[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < errors.GetCount(); ++i)
        {
            const vekMeasuredError& error = *errors.GetAt(i);
            vekVector v;
            // This vector is not normalised, so its length counts in the weight: a point that
            // moved twice as far adds four times as much to the sums for the same remaining error.
            error.GetPoint().GetVectorTo(error.GetMeasuredPoint(), v);
            vekCoordinate moved(error.GetMeasuredPoint());
            step.GetTransformation().TransformPoint(moved);
            // Projects what is left of the error onto v; adding it up times v gives the slope of
            // the squared projections with respect to the translation. For v = (0, 0, 2) and a
            // remainder of (0, 0, 0.1), along is 0.2 and sum[2] grows by 0.4. At the best
            // translation these contributions cancel.
            const double along = v.GetI() * (error.GetPoint().GetX() - moved.GetX()) +
                                 v.GetJ() * (error.GetPoint().GetY() - moved.GetY()) +
                                 v.GetK() * (error.GetPoint().GetZ() - moved.GetZ());
            sum[0] += along * v.GetI();
            sum[1] += along * v.GetJ();
            sum[2] += along * v.GetK();
        }
        // Dividing by the count gives a mean, so the limit of 1e-9 does not depend on the number
        // of points.
        const double size = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / errors.GetCount();
        vekString message;
        message.Format("A turn of 60 degrees: code %d, before %.6g, after %.6g, mean weighted residual %.3g", code, before,
                       after, size);
        Assert(15, code == vekLeastSquaresCalculator::SOLVED && size < 1e-9 && after < before, message);
    }

    void CheckTurnAboutZ()
    {
        vekFittingUTestFixture f;
        vekCoordinateSystem known;
        vekFittingUTestData::MakeKnownSystem(known, vekVector(0, 0, 1), 1.5, vekCoordinate());
        f.AddKnownData(36, known);
        // Here the fitter runs its own passes, so the sub-fitter has to be in place before Fit is
        // called.
        f.m_fitter.AddSubFitter(3, 0);
        vekCoordinateSystem system;
        double figure = 1.0;
        f.m_fitter.Fit(system, figure);
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;
        system.GetEulerAngles(a, b, c, "XYZr", false);
        vekString message;
        message.Format("A turn of 1.5 degrees about Z: figure %.3g, angles (%.12g, %.12g, %.12g)", figure, a, b, c);
        // The fitted system carries nominals to measured points, so the angle comes back as +1.5,
        // not reversed as in the matrices of the checks above. The figure starts at 1.0, well
        // above the default tolerance of 0.0001, so Fit has to write it.
        Assert(20, figure <= f.m_parameters.GetFitTolerance() && std::fabs(c - 1.5) < 1e-6 && std::fabs(a) < 1e-6 &&
                       std::fabs(b) < 1e-6,
               message);
    }

    void CheckRigidMotionBySteps()
    {
        vekFittingUTestFixture f;
        vekCoordinateSystem known;
        vekFittingUTestData::MakeKnownSystem(known, vekVector(2, 1, -3), 30.0, vekCoordinate(12, -7, 3.5));
        f.AddKnownData(50, known);
        f.m_data.SetErrorMode(0);
        vekLeastSquaresCalculator step(f.m_fitter, 0);
        vekCoordinateSystem system;
        // The large start value lets the loop begin, and it also makes the final assertion fail if
        // the very first step gives up.
        double distance = 1e9;
        int steps = 0;
        for (; steps < 10 && distance > 1e-9; ++steps)
        {
            // The errors belong to the system they were evaluated for, so they must be refreshed
            // before every step; otherwise Calculate would correct the new system by the old
            // errors.
            f.m_fitter.Evaluate(system);
            if (!step.Calculate(system))
                break;
            distance = vekFittingUTestData::SystemDistance(system, known);
        }
        vekString message;
        message.Format("A turn of 30 degrees about (2, 1, -3) and a shift (12, -7, 3.5): off by %.3g after %d steps", distance,
                       steps);
        Assert(30, distance < 1e-9, message);
    }

    void CheckNoErrors()
    {
        vekFittingUTestFixture f;
        vekLeastSquaresCalculator step(f.m_fitter, 0);
        vekCoordinateSystem system;
        // Starting away from the identity makes an unwanted reset of the system show up as a
        // change.
        system.RotateY(12.0);
        const vekCoordinateSystem given(system);
        double before = -1.0;
        double after = -1.0;
        Assert(40, step.Solve(before, after) == vekLeastSquaresCalculator::NO_ERRORS, "No adjusted errors: nothing to solve");
        Assert(41, !step.Calculate(system) && system == given, "Without errors the step fails and changes nothing");
        // Evaluating without data leaves an adjusted set that exists but is empty, a different
        // state from the one above, where nothing had been evaluated yet. Both must be refused in
        // the same way.
        f.m_fitter.Evaluate(system);
        vekMeasuredErrorCO empty;
        Assert(42, step.SolveErrors(empty, 0.0001, before, after) == vekLeastSquaresCalculator::NO_ERRORS,
               "An empty set has nothing to solve");
        // The transformation must still be the unit matrix, so a caller who applies it after a
        // failed step moves nothing.
        Assert(43, !step.Calculate(system) && system == given && step.GetTransformation().IsUnit(),
               "An empty adjusted set changes nothing");
    }
};

VEK_REGISTER_UTEST(vekLeastSquaresCalculatorUTest);
