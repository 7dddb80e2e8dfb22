// The sphere path generators: a longitudinal and a sliced path over a sphere of radius 10
// answer 0 and are written as I++ programs; their touches lie on the sphere where meridians
// and rings put them; the longitudinal generator appends to the move list while the slice,
// hemisphere and rotary generators reset it; the rotary generator visits the table
// positions with W moves; an empty count list is refused; a huge clearance tolerance keeps
// every move finite.

#include "vekFileUtils.h"
#include "vekIntArray.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekSphereNew.h"
#include "vekSpherePathGenerator.h"
#include "vekString.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekVPointCO.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const double PI = 3.14159265358979323846;

// Keeps the touches in list order and returns copies, so the result stays valid when the list is
// changed later. Passing an earlier move count as `from` skips the path that was already there.
std::vector<vekMove> Touches(const vekMoveCO& moves, int from = 0)
{
    std::vector<vekMove> out;
    for (int i = from; i < moves.GetCount(); ++i)
        if (moves.GetAt(i)->GetType() == vekMove::TOUCH_TRIGGER_POINT)
            out.push_back(*moves.GetAt(i));
    return out;
}

// Angles are in radians and the sphere is centred on the origin; callers with another centre add
// it afterwards. Radius 10, azimuth 0 and elevation PI / 4 give about (7.071, 0, 7.071).
vekCoordinate OnSphere(double radius, double azimuth, double elevation)
{
    return vekCoordinate(radius * std::cos(elevation) * std::cos(azimuth),
                         radius * std::cos(elevation) * std::sin(azimuth), radius * std::sin(elevation));
}

// Positions come out of trigonometric functions, so they are compared by distance with an absolute
// tolerance instead of for equality.
bool Near(const vekCoordinate& p, const vekCoordinate& q)
{
    return p.Distance(q) <= 1e-9;
}
} // namespace

class vekSpherePathGeneratorUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Each test builds its own sphere, generator and move list, so the order does not affect
        // the results. Only the check numbers run on from one test to the next.
        TestPrograms();
        TestPath();
        TestLongitudinal();
        TestSlices();
        TestHemisphere();
        TestRotary();
        TestBadInput();
        return HasPassed();
    }

private:
    // Call this before any test-specific setting: it puts the centre back to the origin and would
    // overwrite one set earlier.
    static void MakeSphere(vekSphereNew& sphere)
    {
        sphere.SetCenter(vekCoordinate(0, 0, 0));
        sphere.SetRadius(10.0);
        sphere.SetSurfaceType(1);
    }

    // Reads centre, axis and radius at the time of the call, so the sphere must be complete first.
    // For the default sphere the plane lies 10 + 20 = 30 from the centre along the axis, which is
    // the Z of 30 the path checks expect.
    static vekVPoint SafePlane(const vekSphereNew& sphere)
    {
        vekVPoint plane(sphere.GetCenter(), sphere.GetAxis());
        plane.Slide(sphere.GetRadius() + 20.0);
        return plane;
    }

    // Checks only that the list can be written; the content of the program is not compared. The
    // file object must stay in scope until WriteIppList has used its name.
    void WriteProgram(const vekMoveCO& moves, const char* name)
    {
        const vekTmpUTestFile file(this, name);
        vekString text;
        text.Format("Writing %s failed", name);
        Assert(m_check++, moves.WriteIppList(file.GetString()), text);
    }

    void TestPrograms()
    {
        vekSphereNew sphere;
        MakeSphere(sphere);
        vekSpherePathGenerator generator(sphere);
        generator.SetSafePlane(SafePlane(sphere));
        vekMoveCO moves;
        Assert(m_check++, generator.GenerateLongitudinal(4, 2, 0.0, 2.0, 0.0, moves) == 0,
               "Failed to GenerateLongitudinal");
        WriteProgram(moves, "vekSpherePathGenerator_Longitudinal.dme");
        vekIntArray counts(32);
        counts.Add(4);
        // The same move list is passed again on purpose. The slice generator resets it, so the
        // second program holds the slices without the longitudinal path before them.
        Assert(m_check++, generator.GenerateSphereSlices(counts, 0.0, 2.0, 0.0, moves) == 0,
               "Failed to GenerateSphereSlices");
        WriteProgram(moves, "vekSpherePathGenerator_Slices.dme");
    }

    // One outward point: clearance 5 out, the touch a along and 8 against the vector, retracts
    // on the safe plane at both ends.
    void TestPath()
    {
        vekSphereNew sphere;
        MakeSphere(sphere);
        vekSpherePathGenerator generator(sphere);
        generator.SetSafePlane(SafePlane(sphere));
        vekVPointCO points;
        points.Add(vekVPoint(vekCoordinate(0, 10, 0), vekVector(0, 1, 0)));
        vekMoveCO moves;
        Assert(m_check++, generator.GeneratePath(points, 3.0, moves) == 0, "GeneratePath should answer 0");
        const std::vector<vekMove> touches = Touches(moves);
        const int count = moves.GetCount();
        // The point lies at Y 10 with its vector along +Y. The clearance is at 10 + 5 = 15, the
        // touch at 10 + 3 - 8 = 5, and the retracts keep Y 15 at the plane's Z of 30. The size and
        // count conditions come first because && then keeps the indexing behind them from running
        // on a path that is too short.
        Assert(m_check++,
               touches.size() == 1 && Near(touches[0].GetPosition(), vekCoordinate(0, 5, 0)) && count >= 4 &&
                   Near(moves.GetAt(0)->GetPosition(), vekCoordinate(0, 15, 30)) &&
                   Near(moves.GetAt(1)->GetPosition(), vekCoordinate(0, 15, 0)) &&
                   Near(moves.GetAt(count - 2)->GetPosition(), vekCoordinate(0, 15, 0)) &&
                   Near(moves.GetAt(count - 1)->GetPosition(), vekCoordinate(0, 15, 30)),
               "GeneratePath should go from the safe plane to the clearance point 5 out, touch 3 along and 8 "
               "against the vector, and retract to the safe plane");
    }

    // Checks the touches against the expected points, each with the outward unit vector.
    void CheckTouches(const std::vector<vekMove>& touches, const std::vector<vekCoordinate>& expected,
                      const vekCoordinate& centre, const char* what)
    {
        vekString text;
        text.Format("%s: %d touches, expected %d", what, static_cast<int>(touches.size()),
                    static_cast<int>(expected.size()));
        // Stops on a different count because the loop uses one index for both lists and would run
        // past the end of a shorter `expected`.
        if (!Assert(m_check++, touches.size() == expected.size(), text))
            return;
        for (size_t i = 0; i < touches.size(); ++i)
        {
            const vekCoordinate& p = touches[i].GetPosition();
            const vekVector& v = touches[i].GetVector();
            // Taken from the centre to the touch actually delivered, not to the expected point, so
            // a wrong vector and a wrong position are judged separately.
            const vekVector outward(centre, p, true);
            text.Format("%s: touch %d at (%.6f %.6f %.6f), expected (%.6f %.6f %.6f) with the outward vector", what,
                        static_cast<int>(i), p.GetX(), p.GetY(), p.GetZ(), expected[i].GetX(), expected[i].GetY(),
                        expected[i].GetZ());
            Assert(m_check++,
                   Near(p, expected[i]) && std::fabs(v.GetI() - outward.GetI()) <= 1e-9 &&
                       std::fabs(v.GetJ() - outward.GetJ()) <= 1e-9 && std::fabs(v.GetK() - outward.GetK()) <= 1e-9,
                   text);
        }
    }

    void TestLongitudinal()
    {
        // Upper hemisphere: two points per meridian at 0 and 45 degrees, the pole on the last;
        // four meridians a quarter turn apart, the second and fourth run downwards.
        vekSphereNew sphere;
        MakeSphere(sphere);
        // Elevations are in radians: from the equator to the pole.
        sphere.SetElevations(0.0, PI / 2);
        vekSpherePathGenerator generator(sphere);
        generator.SetSafePlane(SafePlane(sphere));
        std::vector<vekCoordinate> expected;
        for (int line = 0; line < 4; ++line)
        {
            std::vector<vekCoordinate> points;
            // The pole is shared by all meridians and is therefore expected only once, as the
            // third point of the last line. That makes 2 + 2 + 2 + 3 = 9 touches.
            const int count = line == 3 ? 3 : 2;
            for (int n = 0; n < count; ++n)
                points.push_back(OnSphere(10.0, line * PI / 2, n * PI / 4));
            // Odd lines run downwards so that the path continues near where the previous line
            // ended. The elevations in degrees are 0, 45, then 45, 0, then 0, 45, and finally 90,
            // 45, 0.
            if (line % 2 == 1)
                std::reverse(points.begin(), points.end());
            expected.insert(expected.end(), points.begin(), points.end());
        }
        vekMoveCO moves;
        Assert(m_check++, generator.GenerateLongitudinal(4, 2, 0.0, 2.0, 0.0, moves) == 0,
               "GenerateLongitudinal over the hemisphere should answer 0");
        CheckTouches(Touches(moves), expected, sphere.GetCenter(), "Longitudinal");

        // Appends: a second call keeps the first path and adds a second set of touches.
        const int first = moves.GetCount();
        // A copy, not a reference, so the comparison after the second call is with the move as it
        // was before.
        const vekMove firstMove = *moves.GetAt(0);
        generator.GenerateLongitudinal(4, 2, 0.0, 2.0, 0.0, moves);
        Assert(m_check++, moves.GetCount() > first && *moves.GetAt(0) == firstMove,
               "GenerateLongitudinal should append to the move list, not reset it");
        // Starting at the old move count leaves the first path out, so the appended part must
        // match the whole expected list by itself.
        CheckTouches(Touches(moves, first), expected, sphere.GetCenter(), "Longitudinal appended");
    }

    void TestSlices()
    {
        // `counts` is the input to the generator, `elevations` the slices it should produce,
        // lowest first. The two may differ in length.
        struct Case
        {
            double low, high;
            std::vector<int> counts;
            std::vector<double> elevations;
            const char* what;
        };
        // Slices are evenly spaced between the limits. In the last row, -30 to 90 degrees in three
        // slices gives -30, 30 and 90: rings of 3 and 6 points, then the single pole. In the third
        // row one count has to serve two slices, so both rings have 4 points.
        const Case cases[] = {
            {0.0, PI / 2, {4}, {0.0, PI / 2}, "one count up to the pole: the ring and the pole"},
            {-PI / 4, PI / 4, {3, 5}, {-PI / 4, PI / 4}, "two counts below the pole"},
            {-PI / 4, PI / 4, {4}, {-PI / 4, PI / 4}, "one count below the pole: raised to two slices"},
            {-PI / 6, PI / 2, {3, 6}, {-PI / 6, PI / 6, PI / 2}, "two counts up to the pole: the first reused"},
        };
        for (const Case& c : cases)
        {
            vekSphereNew sphere;
            MakeSphere(sphere);
            sphere.SetElevations(c.low, c.high);
            vekSpherePathGenerator generator(sphere);
            generator.SetSafePlane(SafePlane(sphere));
            vekIntArray counts(32);
            for (int n : c.counts)
                counts.Add(n);

            // Independent ring points: k points a full turn apart, every second ring backwards.
            std::vector<vekCoordinate> expected;
            for (size_t s = 0; s < c.elevations.size(); ++s)
            {
                const double e = c.elevations[s];
                std::vector<vekCoordinate> ring;
                // At the pole all azimuths meet in one point, so the ring shrinks to a single
                // touch whatever the count. The tolerance only absorbs rounding in the elevation.
                if (std::fabs(e - PI / 2) <= 1e-12)
                    ring.push_back(vekCoordinate(0, 0, 10));
                else
                {
                    // A slice without a count of its own takes the first one. With {4} and two
                    // slices, the second ring also gets 4 points.
                    const int k = s < c.counts.size() ? c.counts[s] : c.counts[0];
                    for (int n = 0; n < k; ++n)
                        ring.push_back(OnSphere(10.0, 2 * PI * n / k, e));
                }
                // For the ring of 5 points the azimuths 0, 72, 144, 216, 288 are expected as 288
                // down to 0. The pole has one point, so its place in the sequence makes no
                // difference.
                if (s % 2 == 1)
                    std::reverse(ring.begin(), ring.end());
                expected.insert(expected.end(), ring.begin(), ring.end());
            }

            // The slice generator resets the list: earlier moves are gone.
            vekMoveCO moves;
            // Fills the list beforehand so that a missing reset would show: the old touches would
            // then be counted along with the slices.
            generator.GenerateLongitudinal(2, 2, 0.0, 2.0, 0.0, moves);
            vekString text;
            text.Format("GenerateSphereSlices with %s should answer 0", c.what);
            Assert(m_check++, generator.GenerateSphereSlices(counts, 0.0, 2.0, 0.0, moves) == 0, text);
            CheckTouches(Touches(moves), expected, sphere.GetCenter(), c.what);
            text.Format("Slices with %s should start and end on the safe plane (list reset first)", c.what);
            // The first move stands above the first clearance point, which is 2 outside the radius
            // of 10, hence the factor 12 / 10 on X and Y. In the first case the touch at (10, 0,
            // 0) gives (12, 0, 30). The factor also holds for rings off the equator, because the
            // clearance is measured radially.
            Assert(m_check++,
                   moves.GetCount() > 2 && std::fabs(moves.GetAt(0)->GetPosition().GetZ() - 30.0) <= 1e-9 &&
                       std::fabs(moves.GetAt(moves.GetCount() - 1)->GetPosition().GetZ() - 30.0) <= 1e-9 &&
                       Near(moves.GetAt(0)->GetPosition(), vekCoordinate(expected[0].GetX() * 1.2,
                                                                         expected[0].GetY() * 1.2, 30.0)),
                   text);
        }
    }

    void TestHemisphere()
    {
        // The sphere at (5, 0, 0) moved by -(1, 2, 3); the safe plane along +Z 1.5 radii up.
        vekSphereNew sphere;
        MakeSphere(sphere);
        sphere.SetCenter(vekCoordinate(5, 0, 0));
        vekSpherePathGenerator generator(sphere);
        vekIntArray counts(32);
        counts.Add(4);
        vekMoveCO moves;
        // A marker that the reset must remove. CheckTouches would not notice it, since it is not a
        // touch, but its Z of 99 would fail the check on the first move's height.
        moves.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(99, 99, 99)));
        // (5, 0, 0) minus the offset (1, 2, 3).
        const vekCoordinate centre(4, -2, -3);
        Assert(m_check++,
               generator.GenerateHemisphereSlices(sphere, vekVector(0, 0, 1), counts, 2.0, 0.0, 0.0,
                                                  vekCoordinate(1, 2, 3), moves) == 0,
               "GenerateHemisphereSlices should answer 0");
        // The ring at the moved centre's height forwards, then the pole.
        std::vector<vekCoordinate> expected;
        // OnSphere works around the origin, so the quarter-turn points are built there and then
        // shifted to the moved centre. One count up to the pole gives one ring and the pole, five
        // touches in all.
        for (int n = 0; n < 4; ++n)
        {
            vekCoordinate p = OnSphere(10.0, 2 * PI * n / 4, 0.0);
            p.Add(centre);
            expected.push_back(p);
        }
        vekCoordinate pole(centre);
        pole.Add(vekCoordinate(0, 0, 10));
        expected.push_back(pole);
        CheckTouches(Touches(moves), expected, centre, "Hemisphere");
        const int count = moves.GetCount();
        // The moved centre lies at Z -3 and 1.5 radii are 15, so both ends of the path are at Z
        // 12.
        Assert(m_check++,
               count > 2 && std::fabs(moves.GetAt(0)->GetPosition().GetZ() - 12.0) <= 1e-9 &&
                   std::fabs(moves.GetAt(count - 1)->GetPosition().GetZ() - 12.0) <= 1e-9,
               "The hemisphere path should reset the list and retract to 1.5 radii above the moved centre");
    }

    void TestRotary()
    {
        // A sphere 50 from the table axis; 2 positions asked, 4 made, a quarter turn apart.
        vekSphereNew sphere;
        MakeSphere(sphere);
        sphere.SetCenter(vekCoordinate(50, 0, 0));
        vekSpherePathGenerator generator(sphere);
        vekIntArray counts(32);
        counts.Add(4);
        vekMoveCO moves;
        moves.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(99, 99, 99)));
        Assert(m_check++,
               generator.GenerateRotarySlices(sphere, vekCoordinate(0, 0, 0), vekVector(0, 0, 1), counts, 2, 360.0,
                                              2.0, 0.0, 0.0, vekCoordinate(0, 0, 0), moves, false) == 0,
               "GenerateRotarySlices should answer 0");
        Assert(m_check++, moves.GetCount() > 0 && moves.GetAt(0)->GetType() != vekMove::USER_INTERMEDIATE,
               "GenerateRotarySlices should reset the move list");
        // Centres turned anticlockwise seen from +Z by 90 degrees per position.
        const vekCoordinate centres[] = {{50, 0, 0}, {0, 50, 0}, {-50, 0, 0}, {0, -50, 0}};
        // Entry i is the table angle commanded after the touches of position i: the first position
        // is measured at 0 before any W move, and the fourth is followed by the return to 0
        // instead of 360.
        const double w[] = {90.0, 180.0, 270.0, 0.0};
        // `position` counts the W moves met so far and so doubles as the index of the current
        // centre. This relies on the touches of a position standing before the W move that leaves
        // it.
        int position = 0, touches = 0;
        bool onSphere = true;
        vekString text;
        for (int i = 0; i < moves.GetCount(); ++i)
        {
            const vekMove& move = *moves.GetAt(i);
            if (move.GetMoveW())
            {
                // A fifth W move would index past the end of w, so the text shows -1 for it. The
                // check below tests the position first for the same reason.
                text.Format("W move %d at %g, expected %g", position, move.GetWPosition(),
                            position < 4 ? w[position] : -1.0);
                Assert(m_check++, position < 4 && std::fabs(move.GetWPosition() - w[position]) <= 1e-9, text);
                ++position;
            }
            else if (move.GetType() == vekMove::TOUCH_TRIGGER_POINT && position < 4)
            {
                ++touches;
                const double r = move.GetPosition().Distance(centres[position]);
                // Reports only a touch that is off its sphere, so good touches add no checks of
                // their own. `onSphere` is only ever assigned from a failed check, so one bad
                // touch keeps it false to the end.
                if (std::fabs(r - 10.0) > 1e-9)
                {
                    text.Format("Touch at table position %d lies %.12f from its sphere's centre", position, r);
                    onSphere = Assert(m_check++, false, text);
                }
            }
        }
        // Each of the four positions has a ring of 4 points and the pole, which makes 20 touches.
        Assert(m_check++, onSphere && position == 4 && touches == 4 * 5,
               "The rotary path should touch four turned hemispheres between four W moves");
        Assert(m_check++, moves.GetCount() > 0 && moves.GetAt(moves.GetCount() - 1)->GetMoveW() &&
                              moves.GetAt(moves.GetCount() - 1)->GetWPosition() == 0.0,
               "The rotary path should end with a W move back to 0");
    }

    void TestBadInput()
    {
        vekSphereNew sphere;
        MakeSphere(sphere);
        vekSpherePathGenerator generator(sphere);
        generator.SetSafePlane(SafePlane(sphere));
        vekMoveCO moves;
        // Gives the list some content first, so that the count of 0 below shows the refused call
        // emptied it and not that it was empty all along.
        generator.GenerateLongitudinal(2, 2, 0.0, 2.0, 0.0, moves);
        vekIntArray none(32);
        // The call must stand to the left of &&: the count is then read after the generator has
        // run.
        Assert(m_check++, generator.GenerateSphereSlices(none, 0.0, 2.0, 0.0, moves) == -1 && moves.GetCount() == 0,
               "Slices without counts should answer -1 and leave the list empty");

        // A clearance far beyond the radius: every arc is one chord, no move is lost to NaN.
        generator.SetClearanceTolerance(100.0);
        vekIntArray counts(32);
        counts.Add(6);
        generator.GenerateSphereSlices(counts, 0.0, 2.0, 0.0, moves);
        // Starts from whether there are moves at all; otherwise an empty path would pass without a
        // single coordinate being looked at.
        bool finite = moves.GetCount() > 0;
        for (int i = 0; i < moves.GetCount(); ++i)
        {
            const vekCoordinate& p = moves.GetAt(i)->GetPosition();
            finite = finite && std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ());
        }
        Assert(m_check++, finite, "A clearance beyond the radius should still give finite moves");
    }

    // Shared by all tests and the helpers, so check numbers stay distinct over the whole run. A
    // new check must advance it too.
    int m_check = 0;
};

VEK_REGISTER_UTEST(vekSpherePathGeneratorUTest);
