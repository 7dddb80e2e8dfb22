// The head-angle calculator: angles for feature axes, stylus and tool vectors, sweeps and
// tool alignments against reference tables; the maintaining-B, equal-B and secondary-vector
// selections; position-handler scopes; the moves handed to a position handler; and the
// refusals of unreachable or incomplete requests.

#include "vekAngle.h"
#include "vekCyclicRange.h"
#include "vekDBTypeTable.h"
#include "vekHeadAngleCalcPositionHandler.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadAngleCalculatorInfo.h"
#include "vekHeadGeometry.h"
#include "vekHeadOrientation.h"
#include "vekMeasMethodParams.h"
#include "vekMeasMethodParamsInfo.h"
#include "vekMetrologyErrHandler.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekMoveHandler.h"
#include "vekPositionHandler.h"
#include "vekTree.h"
#include "vekUTest.h"

#include <cmath>
#include <memory>

namespace {
// Multiplying radians by this gives degrees: asin(0.2) is 0.20136 radians, or 11.537 degrees.
// RADIANS is the reverse factor.
constexpr double DEGREES = 57.29577951308232;
constexpr double RADIANS = 0.017453292519943295;

// The limit itself counts as near. A NaN on either side makes the comparison false, so a failed
// calculation cannot pass as a match.
bool HeadAngleCalculatorNear(double a, double b, double tolerance = 1e-9)
{
    return std::fabs(a - b) <= tolerance;
}

// The expected angles are printed with six decimals and the results with ten, so a miss in the
// last digits can still be seen when the first six agree. Callers build this text before the check
// is made, whether it passes or not, so the orientation must already hold its final angles.
vekString AB(const char* what, double a, double b, const vekHeadOrientation& o)
{
    vekString text;
    text.Format("%s: expected (%f, %f) got (%.10f, %.10f)", what, a, b, o.GetA(), o.GetB());
    return text;
}

// Takes the range and then two steps for A, and the same for B. With steps of 2.5 and 0.0001 the
// tests expect angles such as 0.01 and 9.2069, so it is the fine step that the results are rounded
// to. The limits come back as those of an indexing head; tests of a continuous head call
// SetIndexed(false) afterwards.
vekHeadAngleInfo MakeLimits(double aMin, double aMax, double aStep0, double aStep1, double bMin, double bMax,
                            double bStep0, double bStep1)
{
    vekHeadAngleInfo limits(true);
    limits.SetA(aMin, aMax, aStep0, aStep1, "A");
    limits.SetB(bMin, bMax, bStep0, bStep1, "B");
    return limits;
}

// Sets class-wide state of vekHeadOrientation, so it affects calculators already built as well as
// later ones. The angle tables and Turn are written for these axes: A turns about -X, B about +Z,
// the probe hangs along -Z and the secondary points along -Y at A 0 B 0. Changing one axis here
// makes the reference angles wrong.
void HeadAngleCalculatorSetDefaultMount()
{
    vekHeadOrientation::SetHeadAAxis(vekVector(-1, 0, 0));
    vekHeadOrientation::SetDefaultProbeVector(vekVector(0, 0, -1));
    vekHeadOrientation::SetHeadBAxis(vekVector(0, 0, 1));
    vekHeadOrientation::SetDefaultSecondaryVector(vekVector(0, -1, 0));
}

// The turn by A about (-1, 0, 0) then by B about (0, 0, 1), written out independently.
vekVector Turn(const vekVector& v, double a, double b)
{
    const double ca = std::cos(a * RADIANS);
    const double sa = std::sin(a * RADIANS);
    const double cb = std::cos(b * RADIANS);
    const double sb = std::sin(b * RADIANS);
    const double x1 = v.GetI();
    // The A turn comes first and the B turn is applied to its result; swapping them gives other
    // directions. The probe (0, 0, -1) at A 90 has y1 = -1 and z1 = 0, so it points along (0, -1,
    // 0), and B 90 then carries it to (1, 0, 0). In general the probe at (A, B) is (sin A sin B,
    // -sin A cos B, -cos A).
    const double y1 = v.GetJ() * ca + v.GetK() * sa;
    const double z1 = -v.GetJ() * sa + v.GetK() * ca;
    return vekVector(x1 * cb - y1 * sb, x1 * sb + y1 * cb, z1);
}

// Tables hold rounded components such as 0.70711, whose length is only near 1, so vectors are
// scaled here before they are handed on. Returning a value lets the result be used inside constant
// tables.
vekVector Unit(double i, double j, double k)
{
    vekVector v(i, j, k);
    v.Normalise();
    return v;
}

// Columns are the current A and B, the requested A and B, the answer on the symmetric head and the
// answer on the asymmetric head. (A, B) and (-A, B + 180) point the probe the same way, and the
// one within a quarter turn of the current B is wanted. From B 0, a request of (15, 160) becomes
// (-15, -20) on the symmetric head, but stays (15, 160) where A ends at -5. Exactly 90 away is
// kept; 90.01 away is turned over.
const double MAINTAIN_B[][8] = {
    {0, 180, 1.5, 0, -1.5, 180, -1.5, 180},
    {0, 360, 1.5, 180, -1.5, 0, -1.5, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 10, 0, 10, 0, 10},
    {0, 0, 15, 10, 15, 10, 15, 10},
    {0, 0, -15, 10, -15, 10, -15, 10},
    {0, 0, 0, 160, 0, -20, 0, -20},
    {0, 0, 15, 160, -15, -20, 15, 160},
    {0, 0, -15, 160, 15, -20, 15, -20},
    {0, 0, 15, 89.99, 15, 89.99, 15, 89.99},
    {0, 0, 15, 90, 15, 90, 15, 90},
    {0, 0, 15, 90.01, -15, -89.99, 15, 90.01},
    {0, 0, 15, -89.99, 15, -89.99, 15, -89.99},
    {0, 0, 15, -90, 15, -90, 15, -90},
    {0, 0, 15, -90.01, -15, 89.99, 15, -90.01},
    {20, 0, 20, 0, 20, 0, 20, 0},
    {20, 0, 0, 10, 0, 10, 0, 10},
    {20, 0, 15, 10, 15, 10, 15, 10},
    {20, 0, -15, 10, -15, 10, -15, 10},
    {20, 0, 0, 160, 0, -20, 0, -20},
    {20, 0, 15, 160, -15, -20, 15, 160},
    {20, 0, -15, 160, 15, -20, 15, -20},
    {20, 0, 15, 89.99, 15, 89.99, 15, 89.99},
    {20, 0, 15, 90, 15, 90, 15, 90},
    {20, 0, 15, 90.01, -15, -89.99, 15, 90.01},
    {20, 0, 15, -89.99, 15, -89.99, 15, -89.99},
    {20, 0, 15, -90, 15, -90, 15, -90},
    {20, 0, 15, -90.01, -15, 89.99, 15, -90.01},
    {-30, 0, -30, 0, -30, 0, -30, 0},
    {-30, 0, 0, 10, 0, 10, 0, 10},
    {-30, 0, 15, 10, 15, 10, 15, 10},
    {-30, 0, -15, 10, -15, 10, -15, 10},
    {-30, 0, 0, 160, 0, -20, 0, -20},
    {-30, 0, 15, 160, -15, -20, 15, 160},
    {-30, 0, -15, 160, 15, -20, 15, -20},
    {-30, 0, 15, 89.99, 15, 89.99, 15, 89.99},
    {-30, 0, 15, 90, 15, 90, 15, 90},
    {-30, 0, 15, 90.01, -15, -89.99, 15, 90.01},
    {-30, 0, 15, -89.99, 15, -89.99, 15, -89.99},
    {-30, 0, 15, -90, 15, -90, 15, -90},
    {-30, 0, 15, -90.01, -15, 89.99, 15, -90.01},
    {0, 120, 0, 120, 0, 120, 0, 120},
    {0, 120, 0, 150, 0, 150, 0, 150},
    {0, 120, 15, 150, 15, 150, 15, 150},
    {0, 120, -15, 150, -15, 150, -15, 150},
    {0, 120, 0, 220, 0, 40, 0, 40},
    {0, 120, 15, 220, -15, 40, 15, 220},
    {0, 120, -15, 220, 15, 40, 15, 40},
    {0, 120, 15, 209.99, 15, 209.99, 15, 209.99},
    {0, 120, 15, 210, 15, 210, 15, 210},
    {0, 120, 15, 210.01, -15, 30.01, 15, 210.01},
    {0, 120, 15, 29.99, -15, -150.01, 15, 29.99},
    {0, 120, 15, 30, 15, 30, 15, 30},
    {0, 120, 15, 30.01, 15, 30.01, 15, 30.01},
    {45, 120, 0, 120, 0, 120, 0, 120},
    {45, 120, 0, 150, 0, 150, 0, 150},
    {45, 120, 15, 150, 15, 150, 15, 150},
    {45, 120, -15, 150, -15, 150, -15, 150},
    {45, 120, 0, 220, 0, 40, 0, 40},
    {45, 120, 15, 220, -15, 40, 15, 220},
    {45, 120, -15, 220, 15, 40, 15, 40},
    {45, 120, 15, 209.99, 15, 209.99, 15, 209.99},
    {45, 120, 15, 210, 15, 210, 15, 210},
    {45, 120, 15, 210.01, -15, 30.01, 15, 210.01},
    {45, 120, 15, 29.99, -15, -150.01, 15, 29.99},
    {45, 120, 15, 30, 15, 30, 15, 30},
    {45, 120, 15, 30.01, 15, 30.01, 15, 30.01},
    {-10, 120, 0, 120, 0, 120, 0, 120},
    {-10, 120, 0, 150, 0, 150, 0, 150},
    {-10, 120, 15, 150, 15, 150, 15, 150},
    {-10, 120, -15, 150, -15, 150, -15, 150},
    {-10, 120, 0, 220, 0, 40, 0, 40},
    {-10, 120, 15, 220, -15, 40, 15, 220},
    {-10, 120, -15, 220, 15, 40, 15, 40},
    {-10, 120, 15, 209.99, 15, 209.99, 15, 209.99},
    {-10, 120, 15, 210, 15, 210, 15, 210},
    {-10, 120, 15, 210.01, -15, 30.01, 15, 210.01},
    {-10, 120, 15, 29.99, -15, -150.01, 15, 29.99},
    {-10, 120, 15, 30, 15, 30, 15, 30},
    {-10, 120, 15, 30.01, 15, 30.01, 15, 30.01},
    {25, 180, 25, 180, 25, 180, 25, 180},
    {25, 180, 0, 230, 0, -130, 0, -130},
    {25, 180, 15, 230, 15, -130, 15, -130},
    {25, 180, -15, 230, -15, -130, -15, -130},
    {25, 180, 0, -40, 0, 140, 0, 140},
    {25, 180, 15, -40, -15, 140, 15, -40},
    {25, 180, -15, -40, 15, 140, 15, 140},
    {25, 180, 15, 89.99, -15, -90.01, 15, 89.99},
    {25, 180, 15, 90, 15, 90, 15, 90},
    {25, 180, 15, 90.01, 15, 90.01, 15, 90.01},
    {25, 180, 15, -89.99, -15, 90.01, 15, -89.99},
    {25, 180, 15, -90, 15, -90, 15, -90},
    {25, 180, 15, -90.01, 15, -90.01, 15, -90.01},
    {10, -45, 10, -45, 10, -45, 10, -45},
    {10, -45, 0, -10, 0, -10, 0, -10},
    {10, -45, 15, -10, 15, -10, 15, -10},
    {10, -45, -15, -10, -15, -10, -15, -10},
    {10, -45, 0, 150, 0, -30, 0, -30},
    {10, -45, 15, 150, -15, -30, 15, 150},
    {10, -45, -15, 150, 15, -30, 15, -30},
    {10, -45, 15, 44.99, 15, 44.99, 15, 44.99},
    {10, -45, 15, 45, 15, 45, 15, 45},
    {10, -45, 15, 45.01, -15, -134.99, 15, 45.01},
    {10, -45, 15, -134.99, 15, -134.99, 15, -134.99},
    {10, -45, 15, -135, 15, -135, 15, -135},
    {10, -45, 15, -135.01, -15, 44.99, 15, -135.01},
    {0, -110, 0, -110, 0, -110, 0, -110},
    {0, -110, 0, 175, 0, 175, 0, 175},
    {0, -110, 15, 175, 15, 175, 15, 175},
    {0, -110, -15, 175, -15, 175, -15, 175},
    {0, -110, 0, -5, 0, 175, 0, 175},
    {0, -110, 15, -5, -15, 175, 15, -5},
    {0, -110, -15, -5, 15, 175, 15, 175},
    {0, -110, 15, -19.99, -15, 160.01, 15, -19.99},
    {0, -110, 15, -20, 15, -20, 15, -20},
    {0, -110, 15, -20.01, 15, -20.01, 15, -20.01},
    {0, -110, 15, 159.99, -15, -20.01, 15, 159.99},
    {0, -110, 15, 160, 15, 160, 15, 160},
    {0, -110, 15, 160.01, 15, 160.01, 15, 160.01},
    {-15, -180, -15, -180, -15, -180, -15, -180},
    {-15, -180, 0, -140, 0, -140, 0, -140},
    {-15, -180, 15, -140, 15, -140, 15, -140},
    {-15, -180, -15, -140, -15, -140, -15, -140},
    {-15, -180, 0, 30, 0, -150, 0, -150},
    {-15, -180, 15, 30, -15, -150, 15, 30},
    {-15, -180, -15, 30, 15, -150, 15, -150},
    {-15, -180, 15, 89.99, -15, -90.01, 15, 89.99},
    {-15, -180, 15, 90, 15, 90, 15, 90},
    {-15, -180, 15, 90.01, 15, 90.01, 15, 90.01},
    {-15, -180, 15, -89.99, -15, 90.01, 15, -89.99},
    {-15, -180, 15, -90, 15, -90, 15, -90},
    {-15, -180, 15, -90.01, 15, -90.01, 15, -90.01},
};
} // namespace

// Run sets the shared mount axes, then passes one head with a 250 probe to some tests while others
// build their own heads. The tests make their calculators from a head and the shared m_params and
// compare the angles with tables or with formulas written out here. The object is also a position
// handler: when it is set on a calculator, the finished moves arrive through AddMove and are read
// back from m_moves. The mount must be set before the first calculation, because it belongs to
// vekHeadOrientation and not to a calculator.
class vekHeadAngleCalculatorUTest : public vekUTest, public vekPositionHandler
{
public:
    // The arguments are the auto-calc flag, the bore clearance radius, the critical-angle
    // tolerance, the bore-scan probe angle limit and the limit from the A axis, with the angles in
    // degrees. The tolerance is 5 here against 1 in a default calculator, and check 2108 depends
    // on it. The counted pointer takes over the new object, so it must not be deleted by hand.
    vekHeadAngleCalculatorUTest()
        : m_params(new vekMeasMethodParams(false, 3.0, vekAngle(0, 5.0), vekAngle(0, 30.0), vekAngle(0, 5.0)))
    {
    }
    ~vekHeadAngleCalculatorUTest() override { ClearMoves(); }

    bool Run() override
    {
        // Has to come before the first calculator is used, since the mount is shared by the whole
        // class. It is set again further down so that the following tables also start from known
        // axes.
        HeadAngleCalculatorSetDefaultMount();
        // The length of 250 enters many expected values: a tip 40 from the axis tilts the head by
        // asin(40 / 250), and a tip 300 away is out of reach.
        const vekHeadGeometry mainHead(AsymmetricLimits(), 250.0);
        Test5AxisHelicalScan(mainHead);
        TestToolVectors(mainHead);
        TestSweepMoves(mainHead);
        HeadAngleCalculatorSetDefaultMount();
        TestStylusVectors();
        HeadAngleCalculatorSetDefaultMount();
        TestNonIndexingHead();
        TestRawAngles();
        TestRetractPoints();
        TestLimitedVectors();
        TestPositionHandlerScope(mainHead);
        TestSelectHeadAnglesMaintainingB();
        TestSelectHeadOrientationFromToolAlignment();
        TestSelectBestOfEqualBAngles();
        TestIsSecondaryVectorValid();
        TestHeadAnglesEquivalent();
        TestHeadAnglesWithinTolerance();
        TestRefusals(mainHead);
        TestSettingsAndSmallOperations(mainHead);
        return HasPassed();
    }

    // Called by a calculator that has this object as its position handler. Moves pile up across
    // the calls, so the helical test compares the count before and after and reads the newest from
    // the end.
    void AddMove(const vekMove& move) override { m_moves.Add(move); }
    void ResetMoves() { m_moves.Reset(); }
    const vekMoveCO& GetMoves() const { return m_moves; }
    void ClearMoves() { m_moves.Reset(); }

private:
    // Advanced by the helical scan alone, which makes nine checks for each of its eight points and
    // so uses 1 to 72. The other tests number their checks by hand or with a local counter, so a
    // number does not name one check in the whole class.
    int m_check = 1;
    vekMoveCO m_moves;
    vekMeasMethodParamsPTR m_params;

    // A reaches only 5 degrees below zero, so a solution turned over to a negative A is usually
    // out of range and the positive one has to serve.
    static vekHeadAngleInfo AsymmetricLimits() { return MakeLimits(-5, 120, 2.5, 0.0001, -180, 180, 2.5, 0.0001); }
    // A reaches 115 on both sides, so a direction tilted by up to 115 has two solutions, (A, B)
    // and (-A, B + 180), and the tests can see which one is chosen.
    static vekHeadAngleInfo SymmetricLimits() { return MakeLimits(-115, 115, 2.5, 0.0001, -180, 180, 2.5, 0.0001); }

    // Eight points of a ring of radius 50 about the Z axis; the tip 10 inside each. The
    // calculator's moves arrive here; the same orientations are computed independently.
    void Test5AxisHelicalScan(const vekHeadGeometry& head)
    {
        vekHeadAngleCalculator calculator(head, m_params);
        // Must precede CalcApproachMove, which is refused with vekMETROLOGY_INVALID_DATA when no
        // handler is set.
        calculator.SetPositionHandler(this);
        const vekVPoint axis(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        const double length = head.GetProbeLength();
        const vekHeadAngleInfo& limits = calculator.GetHeadGeometry().GetHeadAngleInfo();
        for (int i = 0; i < 8; ++i)
        {
            const double angle = i * 45.0 * RADIANS;
            const vekCoordinate point(50.0 * std::cos(angle), 50.0 * std::sin(angle), 0.0);
            // The vector points from the ring towards the axis, opposite to the direction in which
            // the point lies.
            const vekVPoint ring(point, vekVector(-std::cos(angle), -std::sin(angle), 0.0));
            const int before = m_moves.GetCount();
            // The final true asks for the reversed side, towards the axis, so the tip stands at
            // radius 50 - 10 = 40 and not at 60.
            calculator.CalcApproachMove(axis, ring, 10.0, true);
            Assert(m_check++, m_moves.GetCount() == before + 1, "5AxisAxialPositionCalc, gave wrong number of moves");

            // Reference: the tip 10 towards the axis, the head point on the axis above it.
            const vekCoordinate tip(40.0 * std::cos(angle), 40.0 * std::sin(angle), 0.0);
            // d is 40, and with a length of 250 the head point lies sqrt(62500 - 1600) = 246.78
            // above the ring plane. The formula needs d to be no longer than the probe.
            const double d = tip.Distance(axis.GetPoint());
            const vekCoordinate headPoint(0.0, 0.0, std::sqrt(length * length - d * d));
            vekVector s;
            headPoint.GetVectorTo(tip, s);
            // s is the unit direction from head point to tip. Its K is -0.98712, whose arcsine is
            // -80.793 degrees, and adding 90 gives the tilt from straight down, 9.2069.
            const double rawA = std::asin(s.GetK()) * DEGREES + 90.0;
            // atan2 measures from +X while B 90 is where the probe leans towards +X, hence the
            // added 90. For the ring point at 135 degrees this gives 225, which the B range turns
            // into -135 below.
            double rawB = std::atan2(s.GetJ(), s.GetI()) * DEGREES + 90.0;
            rawB = vekCyclicRange(0, 360).ConvertToRangeINCL(rawB);
            const double stepA = limits.GetAIncrement(1);
            const double stepB = limits.GetBIncrement(1);
            // Adding a half before floor rounds to the nearest step, for negative angles as well.
            // 9.206896 with a step of 0.0001 becomes 9.2069. The results are compared with ==, so
            // the expected angle has to be built as a whole number times the step.
            const double expectedA = std::floor(rawA / stepA + 0.5) * stepA;
            // B is brought into the head's own range before it is rounded, since the calculator's
            // answer is compared exactly and 225 would not equal -135.
            const double expectedB = std::floor(limits.GetBRange().ConvertToRangeINCL(rawB) / stepB + 0.5) * stepB;

            vekHeadOrientation o;
            calculator.HeadAnglesFromFeatureAxis(axis.GetPoint(), axis.GetVector(), tip, o);
            Assert(m_check++, o.GetA() == expectedA, AB("HeadAnglesFromFeatureAxis got A angle wrong", expectedA, expectedB, o).GetString());
            Assert(m_check++, o.GetB() == expectedB, AB("HeadAnglesFromFeatureAxis got B angle wrong", expectedA, expectedB, o).GetString());
            vekVector stylus;
            // The rounded angles are turned into a stylus vector and back into the same
            // orientation. Trigonometric rounding must not move the result to a neighbouring step,
            // so the exact comparison is repeated.
            calculator.StylusVectorFromHeadAngles(o.GetA(), o.GetB(), stylus);
            calculator.HeadAnglesFromStylusVector(stylus, o);
            Assert(m_check++, o.GetA() == expectedA, AB("Head Angles to Stylus Vector and back got A angle wrong", expectedA, expectedB, o).GetString());
            Assert(m_check++, o.GetB() == expectedB, AB("Head Angles to Stylus Vector and back got B angle wrong", expectedA, expectedB, o).GetString());
            vekCoordinate rotation;
            calculator.CalcHeadRotationPoint(tip, o.GetA(), o.GetB(), rotation);
            vekCoordinate foot;
            // Half a step of 0.0001 degrees over a length of 250 moves the head point by about
            // 0.00022, and the share of B at radius 40 is much smaller. The limit of 0.0005
            // therefore allows for rounding the angles and for little else.
            Assert(m_check++, rotation.GetProjectionOntoLine(axis.GetPoint(), axis.GetVector(), foot) < 0.0005,
                   "Head rotation point is more than 0.0005mm from Axis");
            // The newest move is the one made for this ring point, because the list is not emptied
            // between points. The checks test the pointer before using it, so a move that did not
            // arrive is reported as a failure.
            const vekMove* move = m_moves.GetAt(m_moves.GetCount() - 1);
            Assert(m_check++, move && move->GetHeadOrientation().GetA() == expectedA, "CalcMove A angle is wrong");
            Assert(m_check++, move && move->GetHeadOrientation().GetB() == expectedB, "CalcMove B angle is wrong");
            Assert(m_check++, move && move->GetType() == vekMove::AUTO_INTERMEDIATE && move->GetPosition() == tip &&
                                  move->GetMoveHead(),
                   "The approach move should be an Auto Intermediate at the tip that turns the head");
        }
    }

    void TestToolVectors(const vekHeadGeometry& head)
    {
        struct Row
        {
            vekVector primary;
            vekVector secondary;
            double a;
            double b;
            bool result;
        };
        // The primary is the reverse of the reference vector after the head has turned. The
        // reference (0, -1, 0) at A 0 B 90 becomes (1, 0, 0), which fits the primary (-1, 0, 0) of
        // the first row. In the last row the turned reference would have to be (0, 0, -1), and
        // that takes A -90, below the head's -5, so the request is refused.
        const Row rows[] = {
            {{-1, 0, 0}, {0, 0, 1}, 0, 90, true},
            {{0, 0.70711, -0.70711}, {0, 0.70711, 0.70711}, 45, 0, true},
            {{-0.72987, -0.37189, -0.57358}, {-0.51106, -0.2604, 0.81915}, 35, 117, true},
            {{0, 0, 1}, {1, 0, 0}, 0, 0, false},
        };
        for (const Row& row : rows)
        {
            vekHeadAngleCalculator calculator(head, m_params);
            vekVector s(row.secondary);
            // The table is rounded to five decimals, so its pairs are not quite perpendicular;
            // this takes the remaining error out of the secondary and leaves the primary as given.
            s.MakeOrthogonalTo(row.primary);
            vekHeadOrientation o(0, 0);
            const bool result = calculator.CalcHeadAngles(vekVector(0, -1, 0), row.primary, s, o, 7.5, 7.5);
            if (result)
            {
                // 0.001 degrees leaves room for the five-decimal vectors, whose rounding can shift
                // an angle by more than the default tolerance of 1e-9.
                Assert(2, HeadAngleCalculatorNear(o.GetA(), row.a, 0.001), AB("A Angle Wrong", row.a, row.b, o).GetString());
                Assert(3, HeadAngleCalculatorNear(o.GetB(), row.b, 0.001), AB("B Angle Wrong", row.a, row.b, o).GetString());
            }
            else
                Assert(1, !row.result, row.result ? "Expected to pass, but failed" : "Expected to fail but passed");
        }
    }

    // 37 points every 10 degrees on a ring of radius 25; a 90 degree sweep tilts the stylus
    // into the outward radial direction.
    void TestSweepMoves(const vekHeadGeometry& head)
    {
        const vekVPoint axis(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        vekHeadAngleCalculator reference(head, m_params);
        // 0 and 36 are both included, so the angle runs from 90 to 450 degrees and the last point
        // falls on the first one again.
        for (int i = 0; i <= 36; ++i)
        {
            const double angle = (90.0 + 10.0 * i) * RADIANS;
            const vekCoordinate p(25.0 * std::cos(angle), 25.0 * std::sin(angle), 0.0);
            const vekVPoint point(p, vekVector(-std::cos(angle), -std::sin(angle), 0.0));
            vekMove expected(vekMove::TOUCH_SCAN_POINT, point);
            vekVector w;
            vekCoordinate().GetVectorTo(p, w);
            vekHeadOrientation o;
            // After a sweep of 90 degrees the stylus lies in the ring plane, so the expected
            // orientation is computed straight from the outward direction w. For the first point w
            // is (0, 1, 0), which is A 90 B 180.
            reference.HeadAnglesFromVectors(w, vekHeadOrientation::GetDefaultSecondaryVector(), o, 0.01, 0.01);
            expected.SetHeadOrientation(o, true);

            // A new calculator and handler for each point keep the count at one move, so an extra
            // move or one left from the point before would fail the check.
            vekHeadAngleCalculator calculator(head, m_params);
            vekMoveHandler handler;
            calculator.SetPositionHandler(&handler);
            const vekError error = calculator.CalcSweepMove(axis, point, true, vekAngle(0, 90.0), true);
            const vekMove* last = handler.GetLastMove();
            // The whole move is compared, so its type, point and head orientation matter together.
            // When no move has arrived, the message shows the angles (-1, -1) in its place.
            Assert(1, error.IsOk() && last && *last == expected && handler.GetMoves().GetCount() == 1,
                   AB("Sweep Move not what was expected", o.GetA(), o.GetB(),
                      last ? last->GetHeadOrientation() : vekHeadOrientation(-1, -1))
                       .GetString());
        }
    }

    void TestStylusVectors()
    {
        // The steps are coarse, 7.5 degrees for both angles, so whether a direction can be met
        // exactly depends on it falling on a step. A starts at 0 here, which rules out the
        // turned-over solutions with a negative A.
        const vekHeadGeometry head(MakeLimits(0, 105, 7.5, 7.5, -180, 180, 7.5, 7.5), 1.0);
        vekHeadAngleCalculator calculator(head, m_params);
        struct Row
        {
            int check;
            vekVector v;
            double a;
            double b;
        };
        // The first numbers are six apart because a row uses check, check + 3, check + 4 and check
        // + 5. The last row leans half way towards +X: sin A sin B is 0.7071 with A 45 and B 90.
        const Row rows[] = {
            {1, {0, 0, -1}, 0, 0},   {7, {0, 1, 0}, 90, 180},  {13, {0, -1, 0}, 90, 0},
            {19, {1, 0, 0}, 90, 90}, {25, {-1, 0, 0}, 90, -90}, {31, {0.7071067811, 0, -0.7071067811}, 45, 90},
        };
        vekHeadOrientation o;
        const vekVector s(0, -1, 0);
        for (const Row& row : rows)
        {
            const bool result = calculator.HeadAnglesFromVectors(row.v, s, o, 0.01, 0.01);
            const vekVector u = o.GetProbeVector();
            vekVector v(row.v);
            v.Normalise();
            Assert(row.check, result, AB("Should have reached", row.a, row.b, o).GetString());
            // The directions in the table fall on whole steps, so rounding the angles must not
            // bend the probe away from the requested vector.
            Assert(row.check + 3, HeadAngleCalculatorNear(u.GetI(), v.GetI()) && HeadAngleCalculatorNear(u.GetJ(), v.GetJ()) && HeadAngleCalculatorNear(u.GetK(), v.GetK()),
                   "Should be no vector difference");
            // Multiples of 7.5 are exact in a double, so == can be used for the angles.
            Assert(row.check + 4, o.GetA() == row.a, AB("A angle wrong", row.a, row.b, o).GetString());
            Assert(row.check + 5, o.GetB() == row.b, AB("B angle wrong", row.a, row.b, o).GetString());
        }
        // Repeats the last row so that o holds A 45 B 90, the angles that the refusals below must
        // leave in place.
        Assert(39, calculator.HeadAnglesFromVectors(rows[5].v, s, o, 0.01, 0.01), "Should have got to (0.70711,0,0.70711)");

        // A vertical probe with a secondary (1,1,1) fails the secondary limit; the orientation
        // keeps the angles it held (A 45, B 90), not the refused A 0 B 135.
        const bool skew = calculator.HeadAnglesFromVectors(vekVector(0, 0, -1), Unit(1, 1, 1), o, 0.01, 0.01);
        // With the probe straight down B can turn freely, so it is the secondary that decides it.
        // The horizontal part (1, 1) needs sin B and -cos B to be equal and positive, which is B
        // 135, but the part along Z still leaves the secondary far off and beyond the 0.01 limit.
        Assert(40, !skew, "Should not have got to (1,1,1)");
        Assert(42, o.GetA() == 45 && o.GetB() == 90, AB("A refused request should keep the last good angles", 45, 90, o).GetString());
        // (0.3, 0.7, 0) needs B rounded to 157.5, beyond the primary limit: refused, angles kept.
        const bool rounded = calculator.HeadAnglesFromVectors(Unit(0.3, 0.7, 0), vekVector(0, -1, 0), o, 0.01, 0.01);
        // The direction (0.3, 0.7) needs B 156.80. The nearest step, 21 times 7.5, is 157.5 and
        // misses it by 0.70 degrees, more than the tolerance of 0.01 lets through.
        Assert(44, !rounded, "Should not have got to (0.3,0.7,0.0)");
        Assert(46, o.GetA() == 45 && o.GetB() == 90, AB("A refused request should keep the last good angles", 45, 90, o).GetString());
        // Without tolerances the same requests are accepted with the rounded angles.
        Assert(47, calculator.HeadAnglesFromVectors(vekVector(0, 0, -1), Unit(1, 1, 1), o, 0.0, 0.0) && o.GetA() == 0 &&
                       o.GetB() == 135,
               AB("Without limits the secondary gives B", 0, 135, o).GetString());
        // A tolerance of 0 here means no limit, not an exact match, so the same rounded angles
        // that were just refused are now written to o.
        Assert(48, calculator.HeadAnglesFromVectors(Unit(0.3, 0.7, 0), vekVector(0, -1, 0), o, 0.0, 0.0) &&
                       o.GetA() == 90 && o.GetB() == 157.5,
               AB("Without limits B is rounded to the step", 90, 157.5, o).GetString());
    }

    void TestNonIndexingHead()
    {
        vekHeadAngleInfo limits = MakeLimits(0, 105, 2.5, 0, -180, 180, 2.5, 0);
        // A continuous head is not tied to steps, so the loop below can ask for B angles such as 1
        // or -179 that are no multiple of 2.5.
        limits.SetIndexed(false);
        vekHeadAngleCalculator calculator(vekHeadGeometry(limits, 1.0), m_params);
        const vekVector probe = vekHeadOrientation::GetDefaultProbeVector();
        int n = 46;
        // Covers one full turn in whole degrees. -180 is left out because it is the same position
        // as 180, and either sign could then come back.
        for (int b = 180; b >= -179; --b)
        {
            // Starts with a wrong A of 45, so the expected 0 has to come from the calculation and
            // cannot be a value left in place.
            vekHeadOrientation o1(45, b);
            // The secondary is taken from an orientation with the wanted B and A 0, which gives
            // the calculator enough to find B again although the probe is vertical.
            const vekVector s = vekHeadOrientation(0, b).GetSecondaryVector();
            calculator.CalcHeadAngles(probe, vekVector(0, 0, 1), s, o1, 0, 0);
            Assert(n++, HeadAngleCalculatorNear(o1.GetA(), 0), AB("A Angle should be 0", 0, b, o1).GetString());
            Assert(n++, HeadAngleCalculatorNear(o1.GetB(), b), AB("B Angle should not be changed", 0, b, o1).GetString());
        }
        const vekVector t(-1, 0, 0);
        vekVector s(0, 0, 1);
        for (int pass = 0; pass < 360; ++pass)
        {
            // Both senses of the secondary must end at the same orientation. For the primary (-1,
            // 0, 0) the probe points along +X, which is A 90 B 90 with the secondary at +Z. The
            // reversed secondary would need A -90 B -90, and this head has no negative A, so +Z is
            // expected again.
            for (int sense = 0; sense < 2; ++sense)
            {
                vekHeadOrientation o2;
                vekVector given(s);
                if (sense)
                    given.Reverse();
                calculator.CalcHeadAngles(probe, t, given, o2, 0, 0);
                vekVector g;
                vekVector f;
                // g comes back as the primary, which is the reverse of the direction the probe
                // takes, so it is compared with t directly.
                o2.CalcPrimaryAndSecondary(probe, g, f);
                Assert(n++, t == g, "Primary should be equal");
                Assert(n++, s == f, "Secondary should be equal");
            }
        }
    }

    void TestRawAngles()
    {
        const vekHeadAngleInfo limits = AsymmetricLimits();
        const vekVector x(1, 0, 0);
        // The turn is about +X while the head's A turns about -X, so the signs are opposite: a
        // tilt of -0.51 is expected as A 0.51.
        const auto tilted = [&x](double degrees) {
            vekVector d(0, 0, -1);
            d.RotateAbout(x, degrees * RADIANS);
            return d;
        };
        struct Row
        {
            int check;
            double tilt;
            double threshold; // negative: no threshold
            double a;
        };
        // The secondary (0, 1, 0) would give B 180 for a vertical probe. B 0 is expected
        // throughout, so even a tilt of 0.000001 degrees must let the probe direction decide B.
        // The first row lies just over its threshold of 0.5 and keeps its angle.
        const Row rows[] = {
            {100, -0.51, 0.5, 0.51},  {101, -0.49, 0, 0.49},       {102, -0.01, 0, 0.01},     {103, -0.000001, 0, 0.000001},
            {105, -0.51, -1, 0.51},   {106, -0.49, -1, 0.49},      {107, -0.01, -1, 0.01},    {110, -0.002565, -1, 0.002565},
        };
        vekHeadOrientation o;
        for (const Row& row : rows)
        {
            const vekVector d = tilted(row.tilt);
            if (row.threshold >= 0)
                vekHeadAngleCalculator::RawHeadAnglesWithThreshold(d, vekVector(0, 1, 0), o, row.threshold);
            else
                vekHeadAngleCalculator::RawHeadAngles(d, vekVector(0, 1, 0), o);
            Assert(row.check, vekHeadOrientation(row.a, 0).IsEqual(o),
                   AB("Incorrect setting of the Head Orientation", row.a, 0, o).GetString());
        }
        // The first pass uses the threshold call with 0 and the second the plain call with the
        // opposite secondary. Both expect the same angles, because a tilt of 0.01 degrees already
        // fixes B.
        for (int pass = 0; pass < 2; ++pass)
        {
            vekVector d = tilted(-0.01);
            for (int j = 1; j <= 359; ++j)
            {
                // d is turned further by one degree in each round and not set anew, so after j
                // rounds its direction belongs to B = j.
                d.RotateAbout(vekVector(0, 0, 1), RADIANS);
                if (pass == 0)
                    vekHeadAngleCalculator::RawHeadAnglesWithThreshold(d, vekVector(0, 1, 0), o, 0);
                else
                    vekHeadAngleCalculator::RawHeadAngles(d, vekVector(0, -1, 0), o);
                // Up to 359 small turns add up their rounding errors. Bringing the angles to the
                // step of 0.0001 removes these before the comparison with (0.01, j).
                vekHeadAngleCalculator::RoundToIncrements(o, limits);
                Assert(pass == 0 ? 104 : 111, vekHeadOrientation(0.01, j).IsEqual(o),
                       AB("Incorrect setting of the Head Orientation", 0.01, j, o).GetString());
            }
        }
        vekHeadOrientation up;
        // Raw angles take no account of head limits: straight up is A 180, beyond the 120 of the
        // limits used above. At A 180 B 0 the secondary has turned from -Y to +Y, which is the
        // vector given.
        vekHeadAngleCalculator::RawHeadAngles(vekVector(0, 0, 1), vekVector(0, 1, 0), up);
        Assert(112, vekHeadOrientation(180, 0).IsEqual(up), AB("Incorrect setting of the Head Orientation", 180, 0, up).GetString());
    }

    void TestRetractPoints()
    {
        vekHeadAngleCalculator calculator(vekHeadGeometry(AsymmetricLimits(), 250.0), m_params);
        // 50 / 250 is 0.2, so at A 11.537 B 90 a tip at X 50 has the far end of the probe on the Z
        // axis. This makes the two X rows a probe leaning out from the middle.
        const double a = std::asin(0.2) * DEGREES;
        struct Row
        {
            int check;
            vekCoordinate first;
            vekCoordinate second;
            double oa;
            double ob;
            bool valid;
        };
        // Rows 114 and 116 both go from 50 to -15, across the origin. At A 11.54 B 90 along X this
        // is refused, while at A 90 B 11.54 along Y it is accepted, so the answer depends on the
        // head angles and not just on the distance.
        const Row rows[] = {
            {113, {50, 0, 0}, {48, 0, 0}, a, 90, true},
            {114, {50, 0, 0}, {-15, 0, 0}, a, 90, false},
            {115, {0, 50, 0}, {0, 48, 0}, 90, a, true},
            {116, {0, 50, 0}, {0, -15, 0}, 90, a, true},
        };
        for (const Row& row : rows)
            Assert(row.check,
                   calculator.IsRetractPointValid(row.first, row.second, vekHeadAngle(row.oa, row.ob, vekCalibration(0))) ==
                       row.valid,
                   row.valid ? "Retract point should have been valid" : "Retract point should have been invalid");
    }

    void TestLimitedVectors()
    {
        vekHeadAngleCalculator calculator(vekHeadGeometry(AsymmetricLimits(), 250.0), m_params);
        struct Row
        {
            int check;
            vekVector p;
            vekVector s;
            double a;
            double b;
        };
        // Rows 137 to 139 show the threshold of 3 degrees: a tilt of 3 is kept, while 2 and 1
        // become A 0. In row 128 the tilt of 2 also becomes 0, so B comes from the secondary: sin
        // B is -0.559 and cos B 0.829, which is -34, written here as 326.
        const Row rows[] = {
            {117, {0, 0, -1}, {0, 1, 0}, 0, 180},
            {118, {0, 0, -1}, {0, -1, 0}, 0, 0},
            {119, {0, 0, -1}, {1, 0, 0}, 0, 90},
            {120, {0, 0, -1}, {-1, 0, 0}, 0, -90},
            {121, {0, 0, -1}, {0.707, 0.707, 0}, 0, 135},
            {122, {0, 1, 0}, {0, 0, 1}, 90, 180},
            {123, {0.64925, 0.72107, -0.24192}, {0.16188, 0.17978, 0.9703}, 76, 138},
            {124, {0.86128, -0.09052, -0.5}, {0.49726, -0.05226, 0.86603}, 60, 84},
            {125, {0.54168, -0.45452, -0.70711}, {0.54168, -0.45452, 0.70711}, 45, 50},
            {126, {0.07612, -0.43171, -0.89879}, {0.15607, -0.88514, 0.43837}, 26, 10},
            {127, {-0.02256, -0.08419, -0.99619}, {-0.25783, -0.96225, 0.08716}, 5, -15},
            {128, {-0.01952, -0.02893, -0.99939}, {-0.55885, -0.82853, 0.0349}, 0, 326},
            {129, {-0.15038, -0.08682, -0.98481}, {-0.85287, -0.4924, 0.17365}, 10, -60},
            {130, {-0.25316, -0.05381, -0.96593}, {-0.94482, -0.20083, 0.25882}, 15, -78},
            {131, {-0.57323, 0.02002, -0.81915}, {-0.81865, 0.02859, 0.57358}, 35, -92},
            {132, {-0.71026, 0.28697, -0.64279}, {-0.59598, 0.24079, 0.76604}, 50, -112},
            {133, {-0.66696, 0.64408, -0.37461}, {-0.26947, 0.26022, 0.92718}, 68, -134},
            {134, {-0.34072, 0.93612, -0.08716}, {-0.02981, 0.0819, 0.99619}, 85, -160},
            {135, {0, -0.08716, -0.99619}, {0, -0.99619, 0.08716}, 5, 0},
            {136, {0, -0.06976, -0.99756}, {0, -0.99756, 0.06976}, 4, 0},
            {137, {0, -0.05234, -0.99863}, {0, -0.99863, 0.05234}, 3, 0},
            {138, {0, -0.0349, -0.99939}, {0, -0.99939, 0.0349}, 0, 0},
            {139, {0, -0.01745, -0.99985}, {0, -0.99985, 0.01745}, 0, 0},
            {140, {0, 0, -1}, {0, -1, 0}, 0, 0},
        };
        vekHeadOrientation o;
        const vekAngle five(0, 5.0);
        for (const Row& row : rows)
        {
            // The two limits of 5 degrees must be wide enough for the tilt that the threshold
            // removes. Setting a tilt of 2 to A 0 leaves the probe 2 degrees off its requested
            // direction, and the row still has to be accepted.
            const bool result = calculator.CalcHeadAnglesWithThreshold(row.p, row.s, o, five, five, vekAngle(0, 3.0));
            Assert(row.check, result && vekHeadOrientation(row.a, row.b).IsEqual(o),
                   AB("Head Orientation wrong", row.a, row.b, o).GetString());
        }
    }

    void TestPositionHandlerScope(const vekHeadGeometry& head)
    {
        vekHeadAngleCalculator calculator(head, m_params);
        // Declared outside the block, so it outlives the scope object that refers to it.
        vekPositionHandler h1;
        {
            // The scope sets its handler on construction and puts the former one back when it
            // ends, so scopes must end in the reverse order of their start. The blocks and the
            // nested call below rely on this.
            vekHeadAngleCalcPositionHandler s1(&calculator, &h1);
            Assert(141, calculator.GetPositionHandler() == &h1, "Should have handler1 set");
            for (int i = 0; i < 10; ++i)
            {
                vekPositionHandler h2;
                // Declared after h2, so it is destroyed first and the calculator is given h1 back
                // while h2 still exists. In the opposite order the calculator would for a moment
                // point at a dead handler.
                vekHeadAngleCalcPositionHandler scope(&calculator, &h2);
                Assert(142, calculator.GetPositionHandler() == &h2, "Should have handler2 set");
            }
            Assert(143, calculator.GetPositionHandler() == &h1, "Should have handler1 set");
            CheckNestedPositionHandler(calculator);
            Assert(145, calculator.GetPositionHandler() == &h1, "Should have handler1 set");
            {
                vekPositionHandler h4;
                vekHeadAngleCalcPositionHandler scope(&calculator, &h4);
                Assert(146, calculator.GetPositionHandler() == &h4, "Should have handler4 set");
            }
            Assert(147, calculator.GetPositionHandler() == &h1, "Should have handler1 set");
        }
        Assert(147, calculator.GetPositionHandler() == nullptr, "The first scope should put back no handler");
    }

    // The scope here ends with the function, so the restoring of the former handler is tested
    // across a call as well. The caller looks at the handler right after the return.
    void CheckNestedPositionHandler(vekHeadAngleCalculator& calculator)
    {
        vekPositionHandler h3;
        vekHeadAngleCalcPositionHandler scope(&calculator, &h3);
        Assert(144, calculator.GetPositionHandler() == &h3, "Should have handler3 set");
    }

    void TestSelectHeadAnglesMaintainingB()
    {
        for (int head = 0; head < 2; ++head)
        {
            const vekHeadAngleInfo limits = head == 0 ? SymmetricLimits() : AsymmetricLimits();
            vekHeadAngleCalculator calculator(vekHeadGeometry(limits, 78.0), m_params);
            // A head uses 19 + 18 + 132 = 169 numbers, so the first one ends at 318 and the
            // second, starting at 400, does not run into it.
            int n = head == 0 ? 150 : 400;
            // The requested B is half a turn from the current one, so the other solution has
            // exactly the current B. With g = 3 the current B is -150 and the request (1.5, 30)
            // must become (-1.5, -150). A of -1.5 lies inside both heads' limits, so both give the
            // same answer.
            for (int g = 0; g <= 18; ++g)
                CheckMaintainingB(n++, calculator, limits, 0, g * 10.0 - 180, 1.5, g * 10.0, -1.5, g * 10.0 - 180);
            // The same with the current B from 0 to 170 and the request 180 lower: for h = 3,
            // (1.5, -150) must become (-1.5, 30).
            for (int h = 0; h <= 17; ++h)
                CheckMaintainingB(n++, calculator, limits, 0, h * 10.0, 1.5, h * 10.0 - 180, -1.5, h * 10.0);
            for (const auto& row : MAINTAIN_B)
                CheckMaintainingB(n++, calculator, limits, row[0], row[1], row[2], row[3], head == 0 ? row[4] : row[6],
                                  head == 0 ? row[5] : row[7]);
        }
    }

    // The pairs are the current angles, the requested angles and the expected angles, in that
    // order.
    void CheckMaintainingB(int number, vekHeadAngleCalculator& calculator, const vekHeadAngleInfo& limits, double ca,
                           double cb, double ra, double rb, double ea, double eb)
    {
        const vekHeadOrientation current(ca, cb);
        // Goes in with the requested angles and comes back with the chosen ones, so the call needs
        // it filled beforehand.
        vekHeadOrientation result(ra, rb);
        const int code = calculator.SelectHeadAnglesMaintainingB(current, result, limits.GetARange(), limits.GetBRange(), 0);
        Assert(number, code == 0 && vekHeadOrientation(ea, eb).IsEqual(result), AB("Maintaining B", ea, eb, result).GetString());
    }

    // One tool alignment with the default stylus: no error and the expected angles.
    void CheckAlignment(int number, vekHeadAngleCalculator& calculator, double ca, double cb, const vekVector& primary,
                        const vekVector& secondary, double ea, double eb)
    {
        vekHeadOrientation result;
        const vekError error = calculator.SelectHeadOrientationFromToolAlignment(
            vekVector(0, 0, -1), primary, secondary, vekHeadOrientation(ca, cb), result, 0);
        // An error gets its own message, because result then holds no angles of an alignment worth
        // printing.
        if (error.IsError())
            Assert(number, false, "SelectHeadOrientationFromToolAlignment() returned error");
        else
            Assert(number, vekHeadOrientation(ea, eb).IsEqual(result), AB("Tool alignment", ea, eb, result).GetString());
    }

    // Makes one check per call whichever way it ends, so the callers' running numbers stay in
    // step. When code is not 0 the expected angles are ignored and callers pass 0 for them.
    void CheckAlignmentResult(int number, vekHeadAngleCalculator& calculator, int code, int mode, const vekVector& reference,
                              const vekVector& primary, const vekVector& secondary, double ca, double cb, double ea,
                              double eb)
    {
        vekVector r(reference);
        // The tables contain vectors that are only nearly of length 1, and so do the computed ones
        // after rounding; scaling copies leaves the callers' vectors untouched.
        r.Normalise();
        vekVector p(primary);
        p.Normalise();
        vekVector s(secondary);
        s.Normalise();
        vekHeadOrientation result;
        const vekError error =
            calculator.SelectHeadOrientationFromToolAlignment(r, p, s, vekHeadOrientation(ca, cb), result, mode);
        vekString text;
        // The code is compared before the angles: a wrong error, or an error where none was
        // expected, ends the check with both codes in the message.
        if (error.GetCode() != code)
        {
            text.Format("Expected error %d, got %d", code, error.GetCode());
            Assert(number, false, text.GetString());
        }
        else if (code == 0)
            Assert(number, vekHeadOrientation(ea, eb).IsEqual(result), AB("Tool alignment", ea, eb, result).GetString());
        else
            Assert(number, true, "");
    }

    void TestSelectHeadOrientationFromToolAlignment()
    {
        const double h = 0.7071067811865476;
        // t, s and angles belong together by index: t[k] is the reverse of the probe direction at
        // angles[k] and s[k] the secondary there. At A 45 B 45 the probe is (0.5, -0.5, -0.7071),
        // so t[0] is (-0.5, 0.5, 0.7071). The last entry, A 114.99, stays just inside the
        // symmetric head's limit of 115.
        const vekVector t[7] = {Unit(-0.5, 0.5, h), Unit(-h, 0, h), Unit(-0.5, -0.5, h), Unit(0, -h, h),
                                Unit(h, 0, h),      Unit(0, h, h),  Unit(0.90638, 0, -0.42246)};
        const vekVector s[7] = {Unit(0.5, -0.5, h), Unit(h, 0, h),  Unit(0.5, 0.5, h),    Unit(0, h, h),
                                Unit(-h, 0, h),     Unit(0, -h, h), Unit(0.42246, 0, 0.90638)};
        const double angles[7][2] = {{45, 45}, {45, 90}, {45, 135}, {45, 180}, {45, -90}, {45, 0}, {114.99, -90}};
        const vekVector z(0, 0, 0);
        const vekVector vertical[9] = {z,
                                       {0, -1, 0},
                                       {0.707, -0.707, 0},
                                       {1, 0, 0},
                                       {0.707, 0.707, 0},
                                       {0, 1, 0},
                                       {-0.707, 0.707, 0},
                                       {-1, 0, 0},
                                       {-0.707, -0.707, 0}};
        const double a1Currents[5][2] = {{0, 0}, {45, 180}, {45, -180}, {45, 90}, {45, -90}};
        // Rows follow vertical and columns follow a1Currents. The first row has no secondary, so
        // the current B is kept. In the row for (0, 1, 0), B 180 and -180 are the same position
        // and the sign of the current B decides, with 180 for a current B of 0.
        const double a1Expected[9][5] = {{0, 180, -180, 90, -90}, {0, 0, 0, 0, 0},         {45, 45, 45, 45, 45},
                                         {90, 90, 90, 90, 90},    {135, 135, 135, 135, 135}, {180, 180, -180, 180, -180},
                                         {-135, -135, -135, -135, -135}, {-90, -90, -90, -90, -90}, {-45, -45, -45, -45, -45}};
        const double a2Currents[4][2] = {{0, 0}, {45, 180}, {45, -180}, {30, -90}};
        int n = 1;
        for (int head = 0; head < 2; ++head)
        {
            const bool symmetric = head == 1;
            // The number n runs on from the first head to the second, so the symmetric head's
            // checks do not start again at 1.
            vekHeadAngleCalculator calculator(
                vekHeadGeometry(symmetric ? SymmetricLimits() : AsymmetricLimits(), symmetric ? 78.0 : 250.0), m_params);
            // A tool straight up: B follows the secondary, or the current B without one.
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 9; ++r)
                    CheckAlignment(n++, calculator, a1Currents[c][0], a1Currents[c][1], vekVector(0, 0, 1), vertical[r], 0,
                                   a1Expected[r][c]);
            // Tilted tools with S, -S or no secondary.
            for (int c = 0; c < 4; ++c)
            {
                const double cb = a2Currents[c][1];
                for (int k = 0; k < 7; ++k)
                {
                    const double a = angles[k][0];
                    const double b = angles[k][1];
                    vekVector minusS(s[k]);
                    minusS.Reverse();
                    // On the symmetric head the secondary picks the solution; without one
                    // B stays within a quarter turn of the current B.
                    const double d = std::fabs(vekCyclicRange(0, 360).ConvertToRangeINCL(cb) -
                                               vekCyclicRange(0, 360).ConvertToRangeINCL(b));
                    // d between 90 and 270 means that the two B angles are more than a quarter
                    // turn apart the short way round. With a current B of 0 and b = 135, d is 135
                    // and the answer becomes (-45, 315). At exactly 90 or 270 the solution is
                    // kept, and the margin of 1e-9 stops rounding from tipping those cases over.
                    const bool flipZ = symmetric && d > 90.0 + 1e-9 && d < 270.0 - 1e-9;
                    CheckAlignment(n++, calculator, a2Currents[c][0], cb, t[k], z, flipZ ? -a : a, flipZ ? b + 180 : b);
                    // With its own secondary the solution is fixed to (a, b), even when the
                    // current B is more than a quarter turn away.
                    CheckAlignment(n++, calculator, a2Currents[c][0], cb, t[k], s[k], a, b);
                    // The reversed secondary belongs to the turned-over solution (-a, b + 180).
                    // The symmetric head takes it; on the other head an A of -45 is below the
                    // minimum of -5, so (a, b) is expected and still without an error.
                    CheckAlignment(n++, calculator, a2Currents[c][0], cb, t[k], minusS, symmetric ? -a : a,
                                   symmetric ? b + 180 : b);
                }
            }
            CheckAlignment(n++, calculator, 45, 90, vekVector(0, -0.707, 0.707), z, 45, 180);
            CheckAlignment(n++, calculator, 0, 0, vekVector(-1, 0, 0), z, 90, 90);
            if (!symmetric)
            {
                // A 1 degree tilt: both solutions reachable from A -5.
                const vekVector t8(0, -0.01745, 0.99985);
                const vekVector s8a(0, -0.99985, -0.01745);
                const vekVector s8b(0, 0.99985, 0.01745);
                // Indexed by current orientation, then by secondary (none, s8a, s8b), with A and B
                // last. A 1 B 180 and A -1 B 0 both point the tool this way. Without a secondary
                // the current B decides: from B 0 the answer is (-1, 0), and from 180 it is (1,
                // 180). s8a forces the first and s8b the second, whatever the current angles.
                const double a4[3][3][2] = {{{-1, 0}, {-1, 0}, {1, 180}}, {{1, 180}, {-1, 0}, {1, 180}}, {{1, 180}, {-1, 0}, {1, 180}}};
                const double a4Currents[3][2] = {{0, 0}, {45, 180}, {30, 90}};
                const vekVector a4Secondaries[3] = {z, s8a, s8b};
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r)
                        CheckAlignment(n++, calculator, a4Currents[c][0], a4Currents[c][1], t8, a4Secondaries[r], a4[c][r][0],
                                       a4[c][r][1]);
                // Tiny angles survive.
                CheckAlignment(n++, calculator, 0, 0, Unit(0, 0.00010565480385793213, 0.9999999944185313),
                               Unit(3.070499417549532e-06, -0.9999999944138172, 0.00010565480385843017), 0.00612, 0.00001);
                // The Y part 9.8539e-05 is the sine of 0.005646 degrees, and the secondary's X
                // part -1.9735e-07 corresponds to B -0.000011. Snapping small tilts to zero, as
                // the threshold call does, would lose both.
                CheckAlignment(n++, calculator, 0, 0, Unit(0, 9.853917035802701e-05, 0.999999995145016),
                               Unit(-1.9735238949844844e-07, -0.9999999951449965, 9.853917035802891e-05), 0.005646, -0.000011);
                CheckAlignment(n++, calculator, 0, 0, Unit(2.0454518818825017e-09, -9.695349807767443e-05, 0.9999999953000096),
                               Unit(2.1097246745805623e-05, -0.9999999950774627, -9.695349809925113e-05), -0.00541, 0.00132);
            }
            else
                TestAlignmentResults(calculator, n);
        }
        // Gets n after both heads have finished, so its checks carry on the same numbering.
        TestToolAlignmentInRotatedFrames(n);
    }

    void TestAlignmentResults(vekHeadAngleCalculator& calculator, int& n)
    {
        const vekVector down(0, 0, -1);
        const vekVector x(1, 0, 0);
        const vekVector up(0, 0, 1);
        // The tool along +X needs A 90 B -90, where the secondary points along +Z. The given (0,
        // 1, 0) is a quarter turn away from that, so mode 0 refuses it with 7006, while mode 1
        // accepts the same request and returns the angles.
        CheckAlignmentResult(n++, calculator, 7006, 0, down, x, vekVector(0, 1, 0), 0, 0, 0, 0);
        CheckAlignmentResult(n++, calculator, 0, 1, down, x, vekVector(0, 1, 0), 0, 0, 90, -90);
        // Cosine and sine of 9.999, 10 and 10.001 degrees, to test just inside, on and just
        // outside the limit for a leaning secondary.
        const double cs[3][2] = {{0.9848107835946535, 0.17363098950269387},
                                 {0.984807753012208, 0.17364817766693036},
                                 {0.984804722129773, 0.17366536577827058}};
        // The secondary leans from +Z towards the tool and away from it. Mode 0 accepts 10 degrees
        // itself and refuses 10.001; mode 1 accepts the three of them, and the angles stay A 90 B
        // -90 because the lean does not change the solution.
        for (int mode = 0; mode < 2; ++mode)
            for (int k = 0; k < 3; ++k)
                for (int sign = 1; sign >= -1; sign -= 2)
                    CheckAlignmentResult(n++, calculator, mode == 0 && k == 2 ? 7006 : 0, mode, down, x,
                                         vekVector(sign * cs[k][1], 0, cs[k][0]), 0, 0, 90, -90);
        // A secondary along the tool says nothing about B. Mode 0 refuses it, and mode 1 goes on
        // with A 0 B 0, which are also the current angles.
        CheckAlignmentResult(n++, calculator, 7006, 0, down, up, up, 0, 0, 0, 0);
        CheckAlignmentResult(n++, calculator, 0, 1, down, up, up, 0, 0, 0, 0);
        // With the tool upright A is 0 and the horizontal secondary alone gives B, through sin B =
        // x and cos B = -y. (0.70711, 0.70711) therefore means B 135.
        const double around[8][4] = {{-1, 0, 0, -90},          {-0.70711, -0.70711, 0, -45}, {0, -1, 0, 0},
                                     {0.70711, -0.70711, 0, 45}, {1, 0, 0, 90},                {0.70711, 0.70711, 0, 135},
                                     {0, 1, 0, 180},            {-0.70711, 0.70711, 0, -135}};
        for (const auto& row : around)
            CheckAlignmentResult(n++, calculator, 0, 0, down, up, vekVector(row[0], row[1], row[2]), 0, 0, 0, row[3]);
        for (int mode = 0; mode < 2; ++mode)
            for (int k = 0; k < 3; ++k)
            {
                const double c = cs[k][0];
                const double s = cs[k][1];
                // Here the secondary dips below the horizontal plane by 9.999, 10 or 10.001
                // degrees on four sides. Its horizontal direction still gives B, and only the
                // largest dip is refused, in mode 0.
                const vekVector leaning[4] = {{c, 0, -s}, {-c, 0, -s}, {0, c, -s}, {0, -c, -s}};
                const double b[4] = {90, -90, 180, 0};
                for (int i = 0; i < 4; ++i)
                    CheckAlignmentResult(n++, calculator, mode == 0 && k == 2 ? 7006 : 0, mode, down, up, leaning[i], 0, 0,
                                         0, b[i]);
            }
    }

    // The orientation whose vectors are given for a stylus tilted 30, 44.999 and 45 degrees
    // from the default probe vector comes back unchanged.
    void TestToolAlignmentInRotatedFrames(int& n)
    {
        vekHeadAngleCalculator calculator(vekHeadGeometry(AsymmetricLimits(), 250.0), m_params);
        const vekVector frames[8] = {{0, 0, -1},
                                     {0, -0.49999999999999994, -0.8660254037844387},
                                     {0, -0.7070942810710932, -0.7071192810810308},
                                     {0, -0.7071067811865475, -0.7071067811865476},
                                     {0.7070942810710932, 0, -0.7071192810810308},
                                     {0.7071067811865475, 0, -0.7071067811865475},
                                     {-0.49999117991610853, 0.49999117991610853, -0.7071192544487775},
                                     {-0.5, 0.4999999999999999, -0.7071067811865476}};
        // A 1 and -1 lie near the point where the two solutions meet, and -1 is still within the
        // limits. The expected angles are also passed as the current ones, so the solution nearest
        // to the current B is the one wanted.
        const double orientations[8][2] = {{0, 0}, {1, 0}, {-1, 0}, {45, 45}, {90, 90}, {60, 180}, {30, -135}, {80, -30}};
        for (int g = 0; g < 8; ++g)
        {
            vekVector v(frames[g]);
            v.Normalise();
            for (const auto& ab : orientations)
            {
                // The primary is the reverse of the stylus, so the reversed vector is what gets
                // turned by the head angles.
                vekVector minusV(v);
                minusV.Reverse();
                const vekVector p = Turn(minusV, ab[0], ab[1]);
                vekVector s;
                // For the first frame the stylus is the default probe, and the turned Z axis used
                // for the others would be parallel to p; nothing would remain after the
                // subtraction. The turned default secondary serves instead.
                if (g == 0)
                    s = Turn(vekVector(0, -1, 0), ab[0], ab[1]);
                else
                {
                    const vekVector w = Turn(vekVector(0, 0, 1), ab[0], ab[1]);
                    const double along = w.Dot(p);
                    // Takes from w its part along p, which leaves a vector perpendicular to the
                    // primary. w and p are as far apart as the stylus is tilted, at least 30
                    // degrees, so the length left is at least sin 30 = 0.5 and normalising it is
                    // sound.
                    s.Set(w.GetI() - along * p.GetI(), w.GetJ() - along * p.GetJ(), w.GetK() - along * p.GetK());
                    s.Normalise();
                }
                CheckAlignmentResult(n++, calculator, 0, 0, v, p, s, ab[0], ab[1], ab[0], ab[1]);
            }
        }
        CheckAlignmentResult(n++, calculator, 0, 0, vekVector(0, 1, 0), vekVector(0, 0, -1), vekVector(0, 1, 0), 90, 0, 90, 0);
    }

    void TestSelectBestOfEqualBAngles()
    {
        vekHeadAngleCalculator calculator(vekHeadGeometry(SymmetricLimits(), 78.0), m_params);
        const double currents[6][2] = {{0, 0}, {45, 130}, {45, 180}, {45, 265}, {30, -90}, {45, -180}};
        // 180 and -180 are the same place at the ends of the B range. 179.99999999 is 1e-8 short
        // and counts as the end; 179.9999999 is 1e-7 short and must come back as it is. Values
        // such as 360 and 256 are also expected back unchanged.
        const double candidates[11] = {180, -180, 0, 360, 70, 256, -157.2, 179.9999999, 179.99999999, -179.9999999, -179.99999999};
        const bool endStop[11] = {true, true, false, false, false, false, false, false, true, false, true};
        int n = 601;
        for (const auto& current : currents)
        {
            // The current B chooses the sign: 0, 130, 180 and 265 give 180, while -90 and -180
            // give -180.
            const double stop = current[1] == 0 || current[1] > 0 ? 180.0 : -180.0;
            for (int r = 0; r < 11; ++r)
            {
                vekHeadOrientation candidate(45, candidates[r]);
                const vekError error = calculator.SelectBestOfEqualBAngles(candidate, vekHeadOrientation(current[0], current[1]));
                const double expected = endStop[r] ? stop : candidates[r];
                vekString text;
                text.Format("Expected (45, %f) Got (%.11f, %.11f)", expected, candidate.GetA(), candidate.GetB());
                // The tolerance of 1e-9 is finer than the gaps of 1e-7 and 1e-8 in the candidates,
                // so a candidate wrongly moved to the end, or wrongly left beside it, is noticed.
                Assert(n++, error.IsOk() && HeadAngleCalculatorNear(candidate.GetA(), 45) && HeadAngleCalculatorNear(candidate.GetB(), expected), text.GetString());
            }
        }
    }

    void TestIsSecondaryVectorValid()
    {
        struct Row
        {
            vekVector rp;
            vekVector rs;
            vekVector ts;
            int code;
        };
        const double c10 = 0.984807753012208;
        const double s10 = 0.17364817766693036;
        // For a vertical primary the direction round the axis is free and only the lean out of the
        // horizontal plane counts. 0.17348 is a lean of 9.99 degrees and passes, c10 with s10 is
        // exactly 10 and passes, and 0.17382 is 10.01 and gives 7006. The two vectors along Z lean
        // by 90.
        const vekVector vertical[16] = {{0, -1, 0},          {0.70711, -0.70711, 0}, {1, 0, 0},
                                        {0.70711, 0.70711, 0}, {0, 1, 0},             {-0.70711, 0.70711, 0},
                                        {-1, 0, 0},          {-0.70711, -0.70711, 0}, {0, 0, 1},
                                        {0, 0, -1},          {0, -0.98484, 0.17348},  {0, -c10, s10},
                                        {0, -0.98478, 0.17382}, {0, -0.98484, -0.17348}, {0, -c10, -s10},
                                        {0, -0.98478, -0.17382}};
        const int verticalCodes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 7006, 7006, 0, 0, 7006, 0, 0, 7006};
        int n = 1;
        // Repeats the list with the primary pointing up and then down. The expected codes are the
        // same, since the lean is judged without regard to its side.
        for (int sense = 1; sense >= -1; sense -= 2)
            for (int i = 0; i < 16; ++i)
                CheckSecondary(n++, vekVector(0, 0, sense), vekVector(0, -1, 0), vertical[i], verticalCodes[i]);
        // With a horizontal primary the secondary must lie within 10 degrees of the reference
        // secondary itself, so (0, 1, 0) is refused although it is perpendicular to the primary.
        // The lean is tried along X, along Y and diagonally: two parts of 0.12267 combine to
        // 0.17348, the same 9.99 degrees.
        const Row rows[] = {
            {{1, 0, 0}, {0, 0, 1}, {0, 0, 1}, 0},
            {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {0.17348, 0, 0.98484}, 0},
            {{1, 0, 0}, {0, 0, 1}, {s10, 0, c10}, 0},
            {{1, 0, 0}, {0, 0, 1}, {0.17382, 0, 0.98478}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {-0.17348, 0, 0.98484}, 0},
            {{1, 0, 0}, {0, 0, 1}, {-s10, 0, c10}, 0},
            {{1, 0, 0}, {0, 0, 1}, {-0.17382, 0, 0.98478}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {0, 0.17348, 0.98484}, 0},
            {{1, 0, 0}, {0, 0, 1}, {0, s10, c10}, 0},
            {{1, 0, 0}, {0, 0, 1}, {0, 0.17382, 0.98478}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {0, -0.17348, 0.98484}, 0},
            {{1, 0, 0}, {0, 0, 1}, {0, -s10, c10}, 0},
            {{1, 0, 0}, {0, 0, 1}, {0, -0.17382, 0.98478}, 7006},
            {{1, 0, 0}, {0, 0, 1}, {0.12267, 0.12267, 0.98484}, 0},
            {{1, 0, 0}, {0, 0, 1}, {0.12278780396897285, 0.12278780396897285, c10}, 0},
            {{1, 0, 0}, {0, 0, 1}, {0.12291, 0.12291, 0.98478}, 7006},
        };
        for (const Row& row : rows)
            CheckSecondary(n++, row.rp, row.rs, row.ts, row.code);
    }

    void CheckSecondary(int number, const vekVector& rp, const vekVector& rs, const vekVector& ts, int code)
    {
        // The call gets unit vectors, while the message prints the table's own numbers so that a
        // failing row can be found.
        const vekError error = vekHeadAngleCalculator::IsSecondaryVectorValid(Unit(rp.GetI(), rp.GetJ(), rp.GetK()),
                                                                              Unit(rs.GetI(), rs.GetJ(), rs.GetK()),
                                                                              Unit(ts.GetI(), ts.GetJ(), ts.GetK()));
        vekString text;
        text.Format("IsSecondaryVectorValid() failed for RP (%f, %f, %f), RS (%f, %f, %f), TS (%f, %f, %f): code %d",
                    rp.GetI(), rp.GetJ(), rp.GetK(), rs.GetI(), rs.GetJ(), rs.GetK(), ts.GetI(), ts.GetJ(), ts.GetK(),
                    error.GetCode());
        Assert(number, error.GetCode() == code, text.GetString());
        // An expected refusal gets a second check under the same number, for its hint text.
        if (code != 0)
            Assert(number, error.GetHint().CompareWithCase("Secondary vector not valid for this primary vector"),
                   ("The 7006 hint is wrong: " + error.GetHint()).GetString());
    }

    void TestHeadAnglesEquivalent()
    {
        vekHeadAngleInfo limits = MakeLimits(0, 90, 7.5, 7.5, -180, 180, 7.5, 7.5);
        // h1 and h2 are the two ends of the B range. An indexing head treats them as different
        // positions, a continuous one as the same position.
        vekHeadAngle h1(0, 180, vekCalibration(0));
        vekHeadAngle h2(0, -180, vekCalibration(0));
        limits.SetIndexed(true);
        Assert(500, !vekHeadAngleCalculator::AreHeadAnglesEquivalent(h1, h2, limits), "HA's should not be equivalent when head is indexing");
        limits.SetIndexed(false);
        Assert(501, vekHeadAngleCalculator::AreHeadAnglesEquivalent(h1, h2, limits), "HA's should be equivalent when head is non-indexing");
        h1.SetA(5);
        h1.SetB(90);
        h2.SetA(5);
        h2.SetB(90);
        Assert(502, vekHeadAngleCalculator::AreHeadAnglesEquivalent(h1, h2, limits), "HA's should be equivalent");
        limits.SetIndexed(true);
        Assert(503, vekHeadAngleCalculator::AreHeadAnglesEquivalent(h1, h2, limits), "HA's should be equivalent");
        // One degree apart is a real difference, so the pair must be refused for both kinds of
        // head, not just for the one that counts B by steps.
        h2.SetB(91);
        Assert(504, !vekHeadAngleCalculator::AreHeadAnglesEquivalent(h1, h2, limits), "HA's shouldn't be equivalent");
        limits.SetIndexed(false);
        Assert(505, !vekHeadAngleCalculator::AreHeadAnglesEquivalent(h1, h2, limits), "HA's shouldn't be equivalent");
    }

    void TestHeadAnglesWithinTolerance()
    {
        vekHeadAngleInfo limits = MakeLimits(0, 105, 7.5, 7.5, -180, 180, 7.5, 7.5);
        vekHeadAngle h1(30, 90, vekCalibration(0));
        vekHeadAngle h2(30, 90, vekCalibration(0));
        const char* within = "HA1 should be deemed to be within tolerance of HA2";
        const char* outside = "HA1 should not be deemed to be within tolerance of HA2";
        struct Step
        {
            int check;
            double a1;
            double b1;
            double b2;
            int indexed; // -1: unchanged
            bool expected;
        };
        // The steps share h1, h2 and limits, so their order matters: 608 makes the head
        // continuous, 609 keeps that, and 610 makes it indexing again. A difference of exactly 0.5
        // still passes. For -179.8 and 179.8 the plain difference is 359.6, but the short way
        // round is 0.4, which counts only on the continuous head. 0.2 and -0.2 pass on both, as no
        // range end lies between them.
        const Step steps[] = {
            {600, 30, 90, 90, -1, true},        {601, 30.4, 90, 90, -1, true},      {602, 30.5, 90, 90, -1, true},
            {603, 30.6, 90, 90, -1, false},     {604, 30, 90.4, 90, -1, true},      {605, 30, 90.5, 90, -1, true},
            {606, 30, 90.6, 90, -1, false},     {607, 30, -179.8, 179.8, -1, false}, {608, 30, -179.8, 179.8, 0, true},
            {609, 30, 0.2, -0.2, -1, true},     {610, 30, 0.2, -0.2, 1, true},
        };
        for (const Step& step : steps)
        {
            h1.SetA(step.a1);
            h1.SetB(step.b1);
            h2.SetB(step.b2);
            if (step.indexed >= 0)
                limits.SetIndexed(step.indexed == 1);
            Assert(step.check, vekHeadAngleCalculator::IsWithinTolerance(h1, h2, limits, 0.5) == step.expected,
                   step.expected ? within : outside);
        }
        // New limits, because the loop above has switched the others between the two kinds of
        // head.
        vekHeadAngleInfo seam = MakeLimits(0, 105, 7.5, 7.5, -180, 180, 7.5, 7.5);
        const vekHeadAngle s1(10, 179.9, vekCalibration(0));
        const vekHeadAngle s2(10, -179.9, vekCalibration(0));
        Assert(611, !vekHeadAngleCalculator::IsWithinTolerance(s1, s2, seam, 0.5), "Indexed: 179.9 and -179.9 are far apart");
        seam.SetIndexed(false);
        Assert(612, vekHeadAngleCalculator::IsWithinTolerance(s1, s2, seam, 0.5), "Continuous: 179.9 and -179.9 are 0.2 apart");
    }

    // Requests the calculator cannot serve are refused with a clear error, and the
    // orientation keeps the angles it held before.
    void TestRefusals(const vekHeadGeometry& head)
    {
        vekHeadAngleCalculator calculator(head, m_params);
        const vekVPoint axis(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        const vekVPoint target(vekCoordinate(50, 0, 0), vekVector(-1, 0, 0));
        // Made before SetPositionHandler is called on this calculator. The later checks set a
        // handler on the same object, so this one cannot be moved below them.
        const vekError noHandler = calculator.CalcApproachMove(axis, target, 10.0, false);
        Assert(2000, noHandler.GetCode() == vekMETROLOGY_INVALID_DATA &&
                         noHandler.GetHint().CompareWithCase("No position handler is set to receive the move"),
               "An approach move without a position handler should be refused");
        Assert(2001, calculator.CalcSweepMove(axis, target, true, vekAngle(0, 90), true).IsError() &&
                         calculator.CalcApproachMoveNear(axis, target, 10, false, vekHeadAngle()).IsError(),
               "Sweep and near approach moves without a position handler should be refused");

        // A tip farther from the feature point than the probe length cannot be reached.
        vekCoordinate rotation(1, 2, 3);
        // The head point would need a height of sqrt(62500 - 90000), which does not exist.
        // rotation starts as (1, 2, 3) so that a point written in spite of the error can be
        // noticed.
        const vekError far = calculator.CalcRotationPointOnAxis(axis.GetPoint(), axis.GetVector(), vekCoordinate(300, 0, 0), rotation);
        Assert(2002, far.GetCode() == vekMETROLOGY_HEAD_ORIENTATION && rotation == vekCoordinate(1, 2, 3),
               "A tip beyond the probe length should be reported, the point untouched");
        // 12.5 and 30 are not the angles of a solution, so finding them afterwards shows that the
        // refused call wrote nothing.
        vekHeadOrientation kept(12.5, 30);
        Assert(2003, !calculator.HeadAnglesFromFeatureAxis(axis.GetPoint(), axis.GetVector(), vekCoordinate(300, 0, 0), kept) &&
                         kept.GetA() == 12.5 && kept.GetB() == 30,
               AB("An unreachable feature axis should keep the angles", 12.5, 30, kept).GetString());
        vekMoveHandler handler;
        calculator.SetPositionHandler(&handler);
        // The approach point lies 10 farther out than 300, well beyond the length of 250. The
        // handler is new, so a null last move proves that nothing was handed on before the error.
        const vekVPoint farTarget(vekCoordinate(300, 0, 0), vekVector(-1, 0, 0));
        Assert(2004, calculator.CalcApproachMove(axis, farTarget, 10.0, false).GetCode() == vekMETROLOGY_HEAD_ORIENTATION &&
                         handler.GetLastMove() == nullptr,
               "An unreachable approach point should be an error and hand on no move");

        // Approach points: the distance farther from the axis, or closer when reversed.
        Assert(2005, calculator.CalcApproachMove(axis, target, 10.0, false).IsOk() && handler.GetLastMove() &&
                         handler.GetLastMove()->GetPosition() == vekCoordinate(60, 0, 0),
               "A forward approach point should lie 10 farther from the axis");
        Assert(2006, calculator.CalcApproachMove(axis, target, 10.0, true).IsOk() &&
                         handler.GetLastMove()->GetPosition() == vekCoordinate(40, 0, 0) &&
                         handler.GetLastMove()->GetType() == vekMove::AUTO_INTERMEDIATE,
               "A reversed approach point should lie 10 closer to the axis");

        // A failed selection keeps the angles held before the call.
        vekHeadOrientation before(12.5, 30);
        // The other solution for this tool is A -150 B 180. Both 150 and -150 lie outside -5 to
        // 120, so no choice of B can help.
        const vekError beyond = calculator.SelectHeadOrientationFromToolAlignment(
            vekVector(0, 0, -1), Turn(vekVector(0, 0, 1), 150, 0), vekVector(0, 0, 0), vekHeadOrientation(0, 0), before, 0);
        Assert(2007, beyond.GetCode() == vekMETROLOGY_HEAD_ORIENTATION, "A tool needing A 150 should give error 7001");
        Assert(2008, before.GetA() == 12.5 && before.GetB() == 30,
               AB("After error 7001 the orientation should keep its angles", 12.5, 30, before).GetString());
        // The tool along -X is reached with A 90 B 90, where the secondary points along +Z. The
        // one given is 45 degrees from that, over the limit of 10, and mode 0 does not let it
        // pass. before still holds 12.5 and 30 from above, so it serves for this check too.
        const vekError skew = calculator.SelectHeadOrientationFromToolAlignment(
            vekVector(0, 0, -1), vekVector(-1, 0, 0), Unit(1, 0, 1), vekHeadOrientation(0, 0), before, 0);
        Assert(2009, skew.GetCode() == vekMETROLOGY_BAD_SECONDARY_VECTOR && before.GetA() == 12.5 && before.GetB() == 30,
               AB("After error 7006 the orientation should keep its angles", 12.5, 30, before).GetString());

        // Index steps of zero cannot be rounded to.
        vekHeadAngle nearest(1, 2, vekCalibration(0));
        // Only A has steps of zero while B has good ones, so one unusable axis is enough for a
        // refusal, and B must not be changed either.
        const vekHeadAngleInfo zero = MakeLimits(0, 105, 0, 0, -180, 180, 7.5, 7.5);
        Assert(2010, !vekHeadAngleCalculator::NearestIndexedHeadAngle(vekHeadAngle(46.2, 181, vekCalibration(0)), zero, nearest) &&
                         nearest.GetA() == 1 && nearest.GetB() == 2,
               "A zero index step should be refused");
        const vekHeadAngleInfo steps = MakeLimits(0, 105, 7.5, 7.5, -180, 180, 7.5, 7.5);
        // 46.2 / 7.5 is 6.16, nearest to 6 steps or 45; 181 / 7.5 is 24.13, nearest to 24 steps or
        // 180.
        Assert(2011, vekHeadAngleCalculator::NearestIndexedHeadAngle(vekHeadAngle(46.2, 181, vekCalibration(0)), steps, nearest) &&
                         nearest.GetA() == 45 && nearest.GetB() == 180,
               "(46.2, 181) should give the indexed (45, 180)");
    }

    void TestSettingsAndSmallOperations(const vekHeadGeometry& head)
    {
        vekHeadAngleCalculator plain;
        // A reference to the parameters of the moment. The later checks call GetMeasMethodParams
        // again instead, so they see what Configure has put in place.
        const vekMeasMethodParams& defaults = *plain.GetMeasMethodParams();
        Assert(2100, !defaults.IsAutoCalc() && defaults.GetMinBoreClearanceRadius() == 3.0 &&
                         HeadAngleCalculatorNear(defaults.GetCriticalAngleTolerance().GetDegrees(), 1) &&
                         HeadAngleCalculatorNear(defaults.GetBoreScanProbeAngleLimit().GetDegrees(), 30) &&
                         HeadAngleCalculatorNear(defaults.GetAngleFromAAxisLimit().GetDegrees(), 5),
               "A default calculator should have parameters (false, 3.0, 1, 30, 5 degrees)");
        vekHeadAngleCalculatorInfo info;
        // The answer of Configure is the auto-calc flag and not a sign of success, so false here
        // goes with the flag being off.
        Assert(2101, !plain.Configure(info) && HeadAngleCalculatorNear(plain.GetMeasMethodParams()->GetCriticalAngleTolerance().GetDegrees(), 1),
               "Configuring from a default record should answer false and keep the parameters");
        vekTree empty(vekString("Settings"), vekDBTYPE_UNKNOWN, 0);
        // Loading puts its own default of 2 degrees in place of a missing entry, which differs
        // from the 1 degree of a calculator built without settings. The two defaults must not be
        // taken for one another.
        info.Load(empty);
        Assert(2102, HeadAngleCalculatorNear(info.GetMeasMethodParamsInfo().GetCriticalAngleTolerance().GetDegrees(), 2) &&
                         HeadAngleCalculatorNear(info.GetMeasMethodParamsInfo().GetAngleFromAAxisLimit().GetDegrees(), 5),
               "Loading an empty node should give a critical-angle tolerance of 2 degrees");
        vekTree node(vekString("Settings"), vekDBTYPE_UNKNOWN, 0);
        node.AddPathDouble("/AngleFromAAxisLimit", 7.5, 0, vekDBTYPE_UNKNOWN);
        node.AddPathDouble("/MinBoreClearanceRadius", 4.25, 0, vekDBTYPE_UNKNOWN);
        node.AddPathBool("/MinBoreClearanceAutoCalc", true, 0, vekDBTYPE_UNKNOWN);
        // Loads into the same record again, now with three entries present, so values from the
        // empty node must give way to those of the tree.
        info.Load(node);
        // A copy, because head is used again below with its length of 250.
        vekHeadGeometry longer(head);
        longer.SetProbeLength(300);
        info.SetHeadGeometry(longer);
        Assert(2103, plain.Configure(info) && plain.GetMeasMethodParams()->GetMinBoreClearanceRadius() == 4.25 &&
                         HeadAngleCalculatorNear(plain.GetMeasMethodParams()->GetAngleFromAAxisLimit().GetDegrees(), 7.5) &&
                         plain.GetHeadGeometry().GetProbeLength() == 300,
               "Configuring from loaded settings should take them and answer the auto-calc flag");

        vekHeadAngleCalculator calculator(head, m_params);
        Assert(2104, HeadAngleCalculatorNear(calculator.GetTipClearanceAngle(), std::atan(0.0016) * DEGREES) &&
                         HeadAngleCalculatorNear(calculator.GetTipClearanceAngle(), 0.0916732, 1e-7),
               "The tip clearance angle for a length of 250 is atan(0.0016)");
        // The head's A maximum is 120, the limit from m_params is 5 and the third argument is 30,
        // so the requested 90 is cut to 120 - 5 - 30 = 85.
        const vekAngle limited = calculator.LimitScanTilt(0, 120, vekAngle(0, 30), vekAngle(0, 90), true);
        Assert(2105, HeadAngleCalculatorNear(limited.GetDegrees(), 120 - 5 - 30), "A fixed tilt beyond A maximum - limit should be cut back");
        // 32 is only 2 degrees from 30, inside the band of 5 on either side, so it moves to the
        // upper edge, 30 + 5 = 35.
        const vekAngle pushed = calculator.LimitScanTilt(0, 120, vekAngle(0, 30), vekAngle(0, 32), false);
        Assert(2106, HeadAngleCalculatorNear(pushed.GetDegrees(), 35), "A tilt inside the band about the normal should be pushed out of it");
        const vekCoordinate offset = calculator.GetTipOffset(vekHeadOrientation(90, 0));
        Assert(2107, offset == vekCoordinate(0, -250, 0), "The tip offset at A90 B0 lies 250 along -Y");
        // asin(10 / 250) is 2.29 degrees and asin(30 / 250) is 6.89. At 300 the ratio is above 1
        // and has no arcsine, so that point must be answered with false before an angle is formed.
        Assert(2108, calculator.IsWithinCriticalAngle(vekCoordinate(0, 0, 0), vekVPoint(vekCoordinate(10, 0, 0), vekVector(0, 0, 1))) &&
                         !calculator.IsWithinCriticalAngle(vekCoordinate(0, 0, 0), vekVPoint(vekCoordinate(30, 0, 0), vekVector(0, 0, 1))) &&
                         !calculator.IsWithinCriticalAngle(vekCoordinate(0, 0, 0), vekVPoint(vekCoordinate(300, 0, 0), vekVector(0, 0, 1))),
               "Critical angle: asin(10/250) is within 5 degrees, asin(30/250) and points beyond the probe are not");

        // Method parameters.
        vekMeasMethodParams params(false, 3.0, vekAngle(0, 1), vekAngle(0, 30), vekAngle(0, 5));
        const double c = 280 - 0.35028;
        // The two expected values differ by 1.502865, which is 1.5 times the last argument,
        // 1.00191. The tolerance of 1e-15 is only four to five times the spacing of doubles near
        // 1.9, so even a reordering of the sums in the formula can make this fail.
        Assert(2110, HeadAngleCalculatorNear(vekMeasMethodParams::GetRunOut(0.0046, -0.00095, c, -0.1249), 0.3905943218665765, 1e-15) &&
                         HeadAngleCalculatorNear(vekMeasMethodParams::CalcMinBoreSize(0.0046, -0.00095, c, -0.1249, 1.00191),
                              1.8934593218665765, 1e-15),
               "Run-out and computed minimum bore size");
        Assert(2111, params.GetMinBoreSize(0.0046, -0.00095, c, -0.1249, 1.00191) == 3.0,
               "With the flag off the minimum bore size is the clearance radius");
        // Left on for the rest of this block: the assignment from a default record further down
        // has to switch it off again, which shows that the flag really is overwritten.
        params.SetAutoCalc(true);
        Assert(2112, HeadAngleCalculatorNear(params.GetMinBoreSize(0.0046, -0.00095, c, -0.1249, 1.00191), 1.8934593218665765, 1e-15),
               "With the flag on the minimum bore size is computed");
        // The angle is the arcsine of radius over length: 25 / 280 is 0.0892857, or 5.1225
        // degrees.
        Assert(2113, HeadAngleCalculatorNear(vekMeasMethodParams::GetCriticalAngle(25, 280).GetDegrees(), 5.122516099780906, 1e-12) &&
                         HeadAngleCalculatorNear(vekMeasMethodParams::GetCriticalAngle(1, 280).GetDegrees(), 0.2046282, 1e-7) &&
                         HeadAngleCalculatorNear(vekMeasMethodParams::GetCriticalAngle(2, 280).GetDegrees(), 0.4092590, 1e-7),
               "Critical angles");
        // The assignment must stand first in the condition, since the other parts read what it has
        // written. Its answer is again the flag, and the tolerance becomes 1 degree, not the 2
        // that loading an empty node gives.
        Assert(2114, !params.AssignFromInfo(vekMeasMethodParamsInfo()) && !params.IsAutoCalc() &&
                         params.GetMinBoreClearanceRadius() == 3.0 &&
                         HeadAngleCalculatorNear(params.GetCriticalAngleTolerance().GetDegrees(), 1),
               "Assigning from a default record gives (false, 3.0, 1, 30, 5) and answers false");
        {
            // The plain pointer is kept just to look at the count and owns nothing; the counted
            // pointers decide when the object goes.
            vekMeasMethodParams* shared = new vekMeasMethodParams(false, 3.0, vekAngle(0, 1), vekAngle(0, 30), vekAngle(0, 5));
            vekMeasMethodParamsPTR first(shared);
            std::unique_ptr<vekMeasMethodParamsPTR> clone(first.Clone());
            {
                const vekMeasMethodParamsPTR second(first);
                // first, clone and second make three. second ends with this block, which leaves
                // two.
                Assert(2115, shared->GetRefCount() == 3 && clone->Get() == shared, "Copies and clones share the parameters");
            }
            // Assigning an empty pointer gives up one more reference, so the clone is the last
            // holder. shared can still be read here because of it, and must not be used once the
            // clone is gone.
            first = vekMeasMethodParamsPTR();
            Assert(2116, shared->GetRefCount() == 1 && clone->Get()->GetMinBoreClearanceRadius() == 3.0,
                   "The clone keeps the parameters alive");
        }

        vekMove move(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(1, 2, 3), vekVector(0, 1, 0));
        // The vector is the reverse of the probe, as with the tool vectors above: A 90 B 0 points
        // the probe along -Y for the given +Y. The call also has to mark the move as one that
        // turns the head, and it stands first because the rest reads its result.
        Assert(2109, move.SetHeadOrientationFromVector(vekVector(0, 1, 0)) && move.GetMoveHead() &&
                         vekHeadOrientation(90, 0).IsEqual(move.GetHeadOrientation()),
               AB("The head for probing along +Y", 90, 0, move.GetHeadOrientation()).GetString());
    }
};

VEK_REGISTER_UTEST(vekHeadAngleCalculatorUTest);
