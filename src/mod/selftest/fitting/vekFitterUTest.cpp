// The main fitter: a known rigid motion (a turn about a tilted axis and a shift) fitted
// back; fixed degrees of freedom stay exactly 0 and thresholds hold; the figure of each fit
// type on errors worked out by hand; weights; the stop rules and the report; and a fit
// without errors to fit is a clear failure.

#include "vekFittingUTestData.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredErrorCO.h"
#include "vekMeasuredPoint.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cmath>

// Fits measured data whose answer is known beforehand, from whole rigid motions down to four
// points on a plane whose errors can be worked out by hand. The tests share two sources of data:
// the fixture's known data, where a chosen system carries the nominals, and AddPlanePoints, where
// each error is simply a height. Settings and sub-fitters are put in place before Fit or Evaluate,
// and the errors, offsets, pass count and report are read from the fitter afterwards. Each test
// works on its own fixture, and tables of rows repeat the same check numbers, with the message
// telling the rows apart.
class vekFitterUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckKnownMotionRecovered();
        CheckBaseIsTheFittedSystem();
        CheckConstrainedTranslation();
        CheckFixedRotationsStayZero();
        CheckFitTypeFigures();
        CheckFitTypesMoveTheSystem();
        CheckWeights();
        CheckOffsetSubFitter();
        CheckStopRulesAndReport();
        CheckNothingToFit();
        return HasPassed();
    }

private:
    using P = vekFittingParameters;

    // Four surface points on the plane z = 0 (normal +Z) measured at the given heights,
    // error mode 1 (along the normal), tolerance lower to upper.
    static void AddPlanePoints(vekMeasuredDataCO& data, const double heights[4], double lower, double upper)
    {
        const double xy[4][2] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
        for (int i = 0; i < 4; ++i)
        {
            // With the nominal at z = 0 and both normals along +Z, the error along the normal
            // equals the height, so later tests can use heights and errors as the same number.
            const vekVPoint nominal(vekCoordinate(xy[i][0], xy[i][1], 0.0), vekVector(0, 0, 1));
            vekMeasSurfPt800 item(vekMeasuredPoint(vekCoordinate(xy[i][0], xy[i][1], heights[i]), vekVector(0, 0, 1), 0.0, 0.0),
                                  nominal);
            item.SetErrorMode(1);
            // The tolerance takes the upper limit first, the reverse of this function's
            // parameters.
            item.SetTolerance(vekMeasuredTolerance(upper, lower));
            // The data keeps a clone, so the error mode and the tolerance have to be set on the
            // item before this call.
            data.AddClone(item);
        }
    }

    void CheckKnownMotionRecovered()
    {
        struct Row
        {
            vekVector axis;
            double degrees;
            vekCoordinate shift;
            int16_t errorMode;
        };
        // The rows mix small and large turns, both directions of rotation and both error modes.
        // The axes are not unit vectors.
        const Row rows[] = {
            {vekVector(1, 2, 3), 7.0, vekCoordinate(4.0, -2.5, 1.25), 0},
            {vekVector(-0.3, 1, 0.4), 25.0, vekCoordinate(-10.0, 3.0, 6.0), 0},
            {vekVector(0.2, -0.1, 1), -12.0, vekCoordinate(0.5, 0.25, -0.75), 1},
        };
        for (const Row& row : rows)
        {
            vekFittingUTestFixture f;
            vekCoordinateSystem known;
            vekFittingUTestData::MakeKnownSystem(known, row.axis, row.degrees, row.shift);
            f.AddKnownData(60, known);
            // Both tolerances are tightened so that the fit goes on until the system itself is
            // within 1e-9 of the known one, and does not stop as soon as it is merely good enough.
            f.m_parameters.SetFitTolerance(1e-12);
            f.m_parameters.SetConvergenceTolerance(1e-14);
            f.m_fitter.ClearSubFitters();
            f.m_fitter.AddSubFitter(3, row.errorMode);
            vekCoordinateSystem system;
            // A figure can't be negative, so a value left at -1 shows in the message that the fit
            // wrote none.
            double figure = -1.0;
            const bool fitted = f.m_fitter.Fit(system, figure);
            const double distance = vekFittingUTestData::SystemDistance(system, known);
            vekString message;
            message.Format("A turn of %g degrees about (%g, %g, %g) and a shift (%g, %g, %g), error mode %d: fit %d, "
                           "figure %.3g, system off by %.3g after %d passes",
                           row.degrees, row.axis.GetI(), row.axis.GetJ(), row.axis.GetK(), row.shift.GetX(),
                           row.shift.GetY(), row.shift.GetZ(), row.errorMode, fitted, figure, distance,
                           f.m_fitter.GetIterations());
            Assert(1, fitted && distance < 1e-9 && figure < 1e-9, message);
            // The stored system must match in name as well as in position, and without any
            // tolerance, since it is meant to be the same result and not a second calculation.
            Assert(2, f.m_data.GetFitSystem().GetName().CompareWithCase(system.GetName()) &&
                          vekFittingUTestData::SystemDistance(f.m_data.GetFitSystem(), system) == 0.0,
                   "The fitted system should be stored as the data's fit system");
        }
    }

    // The comparator's alignment: the base system and the fitted system are one object.
    void CheckBaseIsTheFittedSystem()
    {
        vekCoordinateSystem known;
        vekFittingUTestData::MakeKnownSystem(known, vekVector(-1, 0.5, 2), 15.0, vekCoordinate(-3.0, 8.0, 0.5));
        vekFittingUTestFixture source;
        source.AddKnownData(40, known);
        vekMeasuredDataCO data;
        // Clones are added to a separate container, so this fitter works without the fixture's own
        // fitter and parameters.
        data.AddClones(source.m_data);
        data.SetErrorMode(0);
        vekFittingParameters parameters;
        vekCoordinateSystem system;
        vekFitCompare compare(data);
        // The fitter receives the system as its base and Fit receives it again as the one to
        // change, so each update also changes the base. Data, parameters, comparator and system
        // are declared before the fitter and therefore outlive it.
        vekFitter fitter(data, parameters, compare, system);
        fitter.AddSubFitter(3, 0);
        double figure = 1.0;
        const bool fitted = fitter.Fit(system, figure);
        const double distance = vekFittingUTestData::SystemDistance(system, known);
        vekString message;
        message.Format("Base and fitted system as one object: fit %d, figure %.3g, system off by %.3g", fitted, figure, distance);
        // The fit uses the default tolerances here, so the system is allowed to be off by 1e-6
        // where the tightened fits above must reach 1e-9.
        Assert(3, fitted && figure <= parameters.GetFitTolerance() && distance < 1e-6, message);
    }

    void CheckConstrainedTranslation()
    {
        vekFittingUTestFixture f;
        vekCoordinateSystem known;
        // A turn of 0 degrees leaves a pure shift, so the limits alone decide how far the result
        // stays from the answer.
        vekFittingUTestData::MakeKnownSystem(known, vekVector(0, 0, 1), 0.0, vekCoordinate(3.0, -5.0, 4.0));
        f.AddKnownData(30, known);
        f.m_parameters.Fix(P::AllRotations());
        // The first argument is the axis, 0 to 2 for X to Z, and the limit holds in both
        // directions: the wanted 3 stops at 1 and the wanted -5 stops at -2.
        f.m_parameters.SetLinearLimit(0, 1.0);
        f.m_parameters.SetLinearLimit(1, 2.0);
        f.m_parameters.SetLinearLimit(2, 0.0);
        f.m_fitter.AddSubFitter(1, 0);
        vekCoordinateSystem system;
        double figure = 0.0;
        f.m_fitter.Fit(system, figure);
        const vekCoordinate& o = system.GetOrigin();
        vekString message;
        message.Format("Thresholds X 1, Y 2, Z 0 on a shift (3, -5, 4): origin (%.12g, %.12g, %.12g)", o.GetX(), o.GetY(), o.GetZ());
        Assert(10, std::fabs(o.GetX() - 1.0) < 1e-12 && std::fabs(o.GetY() + 2.0) < 1e-12, message);
        // Compared exactly: a limit of 0 fixes the axis, so not even a rounding remainder may get
        // into Z.
        Assert(11, o.GetZ() == 0.0, "A zero Z threshold should keep Z exactly 0: " + message);
        Assert(12, system.GetMatrix().IsUnit(), "Fixed rotations should leave the axes alone");
    }

    void CheckFixedRotationsStayZero()
    {
        // The data is turned and shifted, but only the translations may change.
        vekFittingUTestFixture f;
        vekCoordinateSystem known;
        // The turn of 3 degrees gives the least-squares fit something to correct by rotation,
        // which it must leave alone.
        vekFittingUTestData::MakeKnownSystem(known, vekVector(1, 1, 0), 3.0, vekCoordinate(1.0, 2.0, 3.0));
        f.AddKnownData(40, known);
        f.m_parameters.Fix(P::AllRotations());
        f.m_fitter.AddSubFitter(3, 0);
        vekCoordinateSystem system;
        double figure = 0.0;
        f.m_fitter.Fit(system, figure);
        // The angles start at 1 so that values which are not written can't pass for zeros.
        double a = 1.0;
        double b = 1.0;
        double c = 1.0;
        system.GetEulerAngles(a, b, c, "XYZr", false);
        vekString message;
        message.Format("Fixed rotations after a least-squares fit of turned data: angles (%g, %g, %g)", a, b, c);
        // Exact zeros are required, because a fixed rotation must not be solved for and then
        // merely come out small.
        Assert(20, a == 0.0 && b == 0.0 && c == 0.0 && system.GetMatrix().IsUnit(), message);
        // Without this check a fit that did nothing at all would pass the one above.
        Assert(21, system.GetOrigin().Distance(vekCoordinate(0, 0, 0)) > 0.5,
               "The free translations should still have moved");
    }

    void CheckFitTypeFigures()
    {
        // Errors 0.5, 0.1, -0.1, -0.5 with the tolerance -0.2 to 0.2.
        struct Row
        {
            int type;
            double lower;
            double upper;
            double figure;
            double values[4];
            double slides[4];  // z of each adjusted error's point
        };
        // The points lie on the plane z = 0, so the z of an adjusted error's point is exactly how
        // far it slid: 0.02 here.
        const double zoneSlide = 0.1 * 0.2;
        // The figure is a standard deviation, the root of the mean square less the squared mean.
        // For the MMC row the values 0, 0.1, -0.1 and -0.5 sum to -0.5 and their squares to 0.27,
        // which gives about 0.228. An error that counts as met has the value 0 and its point moved
        // to the measured height, which is why 0.5 appears among the slides of that row.
        const Row rows[] = {
            // Nominal: mean 0, mean square 0.13, standard deviation sqrt(0.13).
            {0, -0.2, 0.2, std::sqrt(0.13), {0.5, 0.1, -0.1, -0.5}, {0, 0, 0, 0}},
            // MMC: 0.5 is above 0.2 and counts as met: mean -0.125, mean square 0.0675.
            {1, -0.2, 0.2, std::sqrt(0.0675 - 0.125 * 0.125), {0, 0.1, -0.1, -0.5}, {0.5, 0, 0, 0}},
            // LMC: -0.5 below -0.2 counts as met.
            {2, -0.2, 0.2, std::sqrt(0.0675 - 0.125 * 0.125), {0.5, 0.1, -0.1, 0}, {0, 0, 0, -0.5}},
            // ZONE: the two within the zone count as met: mean 0, mean square 0.125.
            {3, -0.2, 0.2, std::sqrt(0.125), {0.5, 0, 0, -0.5}, {0, 0.1, -0.1, 0}},
            // ZONE with the lower limit 0: errors below it slide by 0.1 x 0.2 and keep their value;
            // 0.1 is within; 0.5 is above a non-zero upper limit and stays. Values 0.5, 0, -0.1,
            // -0.5: mean -0.025, mean square 0.1275.
            {3, 0.0, 0.2, std::sqrt(0.1275 - 0.025 * 0.025), {0.5, 0, -0.1, -0.5}, {0, 0.1, zoneSlide, zoneSlide}},
        };
        const double heights[4] = {0.5, 0.1, -0.1, -0.5};
        for (const Row& row : rows)
        {
            vekFittingUTestFixture f;
            AddPlanePoints(f.m_data, heights, row.lower, row.upper);
            f.m_parameters.SetFitType(row.type);
            // No sub-fitter is added: Evaluate alone adjusts the errors for the fit type. The
            // default system leaves the nominals in place, so the raw errors are the four heights.
            const double figure = f.m_fitter.Evaluate(vekCoordinateSystem());
            const vekMeasuredErrorCO* errors = f.m_fitter.GetErrors();
            // A wrong count ends this row before the errors are indexed, while the remaining rows
            // are still tried.
            if (!Assert(30, errors && errors->GetCount() == 4, "Four adjusted errors expected"))
                continue;
            const double expected = row.figure;
            vekString message;
            message.Format("Fit type %d, tolerance %g to %g: figure %.12g, expected %.12g", row.type, row.lower, row.upper,
                           figure, expected);
            Assert(31, std::fabs(figure - expected) < 1e-12, message);
            for (int i = 0; i < 4; ++i)
            {
                const vekMeasuredError& error = *errors->GetAt(i);
                vekString detail;
                detail.Format("Fit type %d, error %d: value %.12g (expected %g), point z %.12g (expected %g), measured z %.12g",
                              row.type, i, error.GetError(), row.values[i], error.GetPoint().GetZ(), row.slides[i],
                              error.GetMeasuredPoint().GetZ());
                // The measured point must keep its height in every case; an error is counted as
                // met by moving its nominal point and not the measurement.
                Assert(32, std::fabs(error.GetError() - row.values[i]) < 1e-12 &&
                               std::fabs(error.GetPoint().GetZ() - row.slides[i]) < 1e-12 &&
                               std::fabs(error.GetMeasuredPoint().GetZ() - heights[i]) < 1e-12,
                       detail);
            }
        }
    }

    // A translation fit of four plane points all measured at one height, tolerance -0.2 to
    // 0.2: the system moves by the height unless the fit type counts the errors as met.
    void CheckFitTypesMoveTheSystem()
    {
        struct Row
        {
            int type;
            double height;
            double expectedZ;
        };
        // Type 1 forgives the height above the upper limit (0.5) and type 2 the one below the
        // lower limit (-0.5), so the system stays at 0 there and moves by the full height in the
        // opposite case. Type 3 forgives 0.1 because it is within the zone, whereas type 0 ignores
        // the tolerance and moves by 0.1 as well.
        const Row rows[] = {
            {0, 0.5, 0.5},  {1, 0.5, 0.0},  {2, 0.5, 0.5}, {0, -0.5, -0.5},
            {2, -0.5, 0.0}, {1, -0.5, -0.5}, {0, 0.1, 0.1}, {3, 0.1, 0.0},
        };
        for (const Row& row : rows)
        {
            vekFittingUTestFixture f;
            const double heights[4] = {row.height, row.height, row.height, row.height};
            AddPlanePoints(f.m_data, heights, -0.2, 0.2);
            f.m_parameters.SetFitType(row.type);
            f.m_fitter.AddSubFitter(1, 1);
            vekCoordinateSystem system;
            double figure = 1.0;
            f.m_fitter.Fit(system, figure);
            const vekCoordinate& o = system.GetOrigin();
            vekString message;
            message.Format("Fit type %d, every point at height %g: origin (%.12g, %.12g, %.12g), expected z %g, figure %.3g",
                           row.type, row.height, o.GetX(), o.GetY(), o.GetZ(), row.expectedZ, figure);
            // The figure is near 0 in each row, since four equal errors have no spread whether
            // they were fitted away or counted as met. The origin is what tells the rows apart.
            Assert(35, std::fabs(o.GetZ() - row.expectedZ) < 1e-12 && std::fabs(o.GetX()) < 1e-12 && std::fabs(o.GetY()) < 1e-12 &&
                           figure < 1e-12,
                   message);
        }
    }

    void CheckWeights()
    {
        const double heights[4] = {0.4, 0.4, 0.4, 0.4};
        vekFittingUTestFixture f;
        // All heights are equal, so any difference between the adjusted errors comes from the
        // weights.
        AddPlanePoints(f.m_data, heights, -1, 1);
        f.m_data.GetAt(0)->SetWeight(2.5);
        f.m_data.GetAt(1)->SetWeight(0.0);
        f.m_data.GetAt(2)->SetWeight(1.0);
        f.m_data.GetAt(3)->SetWeight(0.25);
        f.m_fitter.Evaluate(vekCoordinateSystem());
        const vekMeasuredErrorCO* errors = f.m_fitter.GetErrors();
        // 2.5: two copies and one of value 0.2; 0: none; 1: one; 0.25: one of value 0.1.
        const double values[5] = {0.4, 0.4, 0.2, 0.4, 0.1};
        if (!Assert(40, errors && errors->GetCount() == 5, "Weights 2.5, 0, 1 and 0.25 should give five adjusted errors"))
            return;
        for (int i = 0; i < 5; ++i)
        {
            const vekMeasuredError& error = *errors->GetAt(i);
            vekString message;
            message.Format("Weighted copy %d: value %.12g (expected %g), measured z %.12g (expected the value)", i,
                           error.GetError(), values[i], error.GetMeasuredPoint().GetZ());
            // The measured point is scaled together with the value, so a partial copy still has a
            // point that agrees with its error.
            Assert(41, std::fabs(error.GetError() - values[i]) < 1e-12 &&
                           std::fabs(error.GetMeasuredPoint().GetZ() - values[i]) < 1e-12,
                   message);
        }
    }

    void CheckOffsetSubFitter()
    {
        // Every point measured 0.3 outside its nominal: the offset sub-fitter takes it up.
        vekFittingUTestFixture f;
        const double heights[4] = {0.3, 0.3, 0.3, 0.3};
        AddPlanePoints(f.m_data, heights, -1, 1);
        f.m_fitter.AddSubFitter(2, 1);
        vekCoordinateSystem system;
        double figure = 1.0;
        const bool fitted = f.m_fitter.Fit(system, figure);
        vekString message;
        message.Format("Offset fit of a uniform 0.3: result %d, total %.12g, item offset %.12g, figure %.3g", fitted,
                       f.m_fitter.GetTotal(), f.m_data.GetAt(2)->GetSurfaceOffset(), figure);
        // The offset is held in two places, as the fitter's total and on the items, and both must
        // carry the 0.3 for the remaining errors to be 0.
        Assert(45, fitted && std::fabs(f.m_fitter.GetTotal() - 0.3) < 1e-12 &&
                       std::fabs(f.m_data.GetAt(2)->GetSurfaceOffset() - 0.3) < 1e-12 && figure < 1e-12,
               message);
        // A shift of 0.3 along Z would remove the same errors, so this check shows that the offset
        // took them up and not the system.
        Assert(46, system.GetMatrix().IsUnit() && system.GetOrigin().Distance(vekCoordinate()) == 0.0,
               "The offset sub-fitter should not move the system");
    }

    void CheckStopRulesAndReport()
    {
        // Already fitted: still two passes, then "fitted".
        vekFittingUTestFixture f;
        f.AddKnownData(20, vekCoordinateSystem());
        // The return value tells whether a sub-fitter was added. Type 4 is refused because it is
        // the list of sub-fitters itself, and 0 and 6 lie outside the known types.
        Assert(50, f.m_fitter.AddSubFitter(3, 0), "Type 3 is a sub-fitter");
        Assert(51, !f.m_fitter.AddSubFitter(4, 0) && !f.m_fitter.AddSubFitter(0, 0) && !f.m_fitter.AddSubFitter(6, 0),
               "Types 0, 4 and 6 should add nothing");
        vekCoordinateSystem system;
        double figure = 1.0;
        const bool fitted = f.m_fitter.Fit(system, figure);
        // The pass count is exact although nothing needs changing, so a change to the stop rule is
        // noticed here first.
        Assert(52, f.m_fitter.GetIterations() == 2, "A fit already within tolerance still makes exactly two passes");
        Assert(53, fitted && figure == 0.0 && system.GetMatrix().IsUnit(), "A fitted start stays as it was");
        const vekString report = f.m_fitter.Report();
        Assert(54, report.CompareWithCase("Main fitter: Stopped due to convergence.\r\n\r\nSub-Fitter (Type 3) Fitted to tolerance\r\n"),
               "Report of a fitted start: " + report);

        // A pass limit of 3 on a fit that keeps improving.
        vekFittingUTestFixture g;
        vekCoordinateSystem known;
        vekFittingUTestData::MakeKnownSystem(known, vekVector(1, 0, 1), 40.0, vekCoordinate(1, 2, 3));
        g.AddKnownData(20, known);
        g.m_parameters.SetMaxIterations(3);
        // A figure of 1e-30 is out of reach for a translation fit of data turned by 40 degrees,
        // and the negative convergence tolerance keeps small improvements from ending the fit.
        // That leaves the pass limit as the stop reason.
        g.m_parameters.SetFitTolerance(1e-30);
        g.m_parameters.SetConvergenceTolerance(-1.0);
        g.m_fitter.AddSubFitter(1, 0);
        vekCoordinateSystem other;
        g.m_fitter.Fit(other, figure);
        // The main fitter makes exactly as many passes as the limit says, unlike a single
        // sub-fitter, whose run makes two steps with a limit of 0.
        Assert(55, g.m_fitter.GetIterations() == 3, "The pass limit 3 should end the fit after three passes");
        // Just the start of the report is compared, because the sub-fitter's own text follows it.
        Assert(56, g.m_fitter.Report().Find("Main fitter: Stopped at max iterations.\r\n") == 0,
               "The report should start with the pass limit: " + g.m_fitter.Report());
        Assert(57, g.m_fitter.GetElapsed() >= 0.0 && g.m_fitter.GetElapsed() < g.m_fitter.GetTimeOut(),
               "The elapsed time of the fit should be kept");
    }

    void CheckNothingToFit()
    {
        struct Row
        {
            const char* what;
            int items;
            double weight;
            int fitType;
            const char* reportStart;
        };
        // The rows differ in where the errors are lost: there are no items at all, a weight of 0
        // makes no copies, the fit type is unknown, or the copies asked for are too many to make.
        // The first has its own message and the others share one.
        const Row rows[] = {
            {"no measured items", 0, 1.0, 0, "Main fitter: No measurements supplied.\r\n"},
            {"every weight 0", 4, 0.0, 0, "Main fitter: No errors to fit.\r\n"},
            {"a fit type outside 0 to 3", 4, 1.0, 7, "Main fitter: No errors to fit.\r\n"},
            {"a weight asking for 1e12 copies", 4, 1e12, 0, "Main fitter: No errors to fit.\r\n"},
        };
        for (const Row& row : rows)
        {
            vekFittingUTestFixture f;
            const double heights[4] = {0.1, 0.2, 0.3, 0.4};
            // The item count works as a switch here, since AddPlanePoints adds four points
            // whenever it is called.
            if (row.items > 0)
                AddPlanePoints(f.m_data, heights, -1, 1);
            for (int i = 0; i < f.m_data.GetCount(); ++i)
                f.m_data.GetAt(i)->SetWeight(row.weight);
            f.m_parameters.SetFitType(row.fitType);
            f.m_fitter.AddSubFitter(3, 1);
            f.m_fitter.AddSubFitter(5, 1);
            vekCoordinateSystem system;
            // The start is shifted and turned, so both a partly changed system and one set back to
            // the default would differ from the saved copy.
            system.Translate(vekCoordinate(1, 2, 3));
            system.RotateZ(10.0);
            const vekCoordinateSystem given(system);
            // Starts at 0, which would read as a perfect fit; a failed fit has to replace it with
            // the value for no figure.
            double figure = 0.0;
            const bool fitted = f.m_fitter.Fit(system, figure);
            vekString message;
            message.Format("A fit with %s should fail, leave the system and answer no figure: result %d, figure %g", row.what,
                           fitted, figure);
            Assert(60, !fitted && figure == vekFitter::NO_FIGURE && system == given, message);
            Assert(61, f.m_fitter.Evaluate(given) == vekFitter::NO_FIGURE && !f.m_fitter.HasErrorsToFit(),
                   "Evaluate without errors to fit should answer no figure");
            // Read after the extra Evaluate call, so the reason recorded by the failed fit must
            // outlast a later evaluation.
            const vekString report = f.m_fitter.Report();
            Assert(62, report.Find(row.reportStart) == 0, vekString(row.what) + ": " + report);
        }
    }
};

VEK_REGISTER_UTEST(vekFitterUTest);
