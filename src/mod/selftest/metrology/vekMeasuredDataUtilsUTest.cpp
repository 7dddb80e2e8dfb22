// Measured-data utilities: grouping surface points into circles and spheres (with fitted
// nominals), dropping incomplete groups, flattening features back into points with their
// comments, nominals from circles, spheres and planes, and approach points.

#include "vekArc.h"
#include "vekMeasCircle850.h"
#include "vekMeasSphere860.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredDataUtils.h"
#include "vekMeasuredPointCO.h"
#include "vekPlane.h"
#include "vekStringArray.h"
#include "vekUTest.h"

#include <cmath>

namespace {

// The bound is absolute and inclusive, which leaves room for the rounding that a fitted radius
// near 10 carries. A NaN compares false here and so counts as not close.
bool MeasuredDataUtilsClose(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}

// A surface point touching at distance 10 along the direction, its nominal at 9.9 with the
// outward normal, tip radius 0.
vekMeasSurfPt800 AxisPoint(double x, double y, double z)
{
    vekMeasSurfPt800 item;
    // Direction (0, 1, 0) gives the nominal (0, 9.9, 0) and the touch point (0, 10, 0). Points
    // made from several directions therefore lie on two concentric figures about the origin, but
    // only while the direction has length 1.
    item.Set(vekCoordinate(9.9 * x, 9.9 * y, 9.9 * z), vekVector(x, y, z), 0.0, vekCoordinate(10 * x, 10 * y, 10 * z), 0.0);
    return item;
}

// The order matters: the first four directions lie in the XY plane and can make a circle, and the
// last two leave that plane for the sphere. Loops that want more than six points wrap round with k
// % 6.
const double AXES[6][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

} // namespace

// Feeds small synthetic collections through the static utilities and compares the outcome with
// values worked out by hand. The grouping tests build their input from AXES through AxisPoint, so
// the expected radii are 9.9 for the nominal and 10 for the measured figure. The three tests share
// no state and could run in any order, but inside a test the later steps reuse collections and
// points left by the earlier ones.
class vekMeasuredDataUtilsUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCircles();
        TestSpheres();
        TestNominalsAndApproach();
        return HasPassed();
    }

private:
    void TestCircles()
    {
        vekMeasuredDataCO in;
        for (int k = 0; k < 4; ++k)
            in.AddClone(AxisPoint(AXES[k][0], AXES[k][1], AXES[k][2]));
        vekMeasuredDataCO out;
        vekMeasuredDataUtils::GroupIntoCircles(in, out, 4);
        const auto* circle = out.GetCount() == 1 ? dynamic_cast<const vekMeasCircle850*>(out.GetAt(0)) : nullptr;
        Assert(1, circle != nullptr, "Four points should make one circle");
        // The guard keeps a failed grouping from ending in a null dereference; check 1 has already
        // recorded the failure.
        if (circle)
            Assert(2, MeasuredDataUtilsClose(circle->GetNominalCircle().GetRadius(), 9.9) && MeasuredDataUtilsClose(circle->GetMeasuredCircle().GetRadius(), 10) &&
                          circle->GetMeasuredCircle().GetCenter() == vekCoordinate() &&
                          circle->GetNominalCircle().GetCenter() == vekCoordinate(),
                   "The circle should have nominal radius 9.9 and measured radius 10 about the origin");
        vekMeasuredDataCO again;
        // The output of the first grouping is now the input. It holds a circle and no loose
        // points, so the count must stay at 1.
        vekMeasuredDataUtils::GroupIntoCircles(out, again, 4);
        Assert(3, again.GetCount() == 1, "A circle should be carried over as it is");
    }

    void TestSpheres()
    {
        vekMeasuredDataCO six;
        for (const auto& axis : AXES)
            six.AddClone(AxisPoint(axis[0], axis[1], axis[2]));
        vekMeasuredDataCO out;
        vekMeasuredDataUtils::GroupIntoSpheres(six, out, 6);
        const auto* sphere = out.GetCount() == 1 ? dynamic_cast<const vekMeasSphere860*>(out.GetAt(0)) : nullptr;
        Assert(10, sphere && MeasuredDataUtilsClose(sphere->GetNominalSphere().GetRadius(), 9.9) &&
                       MeasuredDataUtilsClose(sphere->GetMeasuredSphere().GetRadius(), 10) && sphere->GetMeasuredSphere().GetCenter() == vekCoordinate(),
               "Six points should make one sphere of nominal radius 9.9 and measured radius 10");

        struct Case
        {
            int points;
            int spheres;
        };
        // Only full groups of 4 become spheres: 10 points give 2 and the 2 left over are dropped,
        // 8 divide evenly, and 3 do not fill one group. The checks take the numbers 11 to 13.
        const Case cases[] = {{10, 2}, {8, 2}, {3, 0}};
        int check = 11;
        for (const Case& c : cases)
        {
            vekMeasuredDataCO in;
            for (int k = 0; k < c.points; ++k)
                in.AddClone(AxisPoint(AXES[k % 6][0], AXES[k % 6][1], AXES[k % 6][2]));
            vekMeasuredDataCO spheres;
            vekMeasuredDataUtils::GroupIntoSpheres(in, spheres, 4);
            vekString message;
            message.Format("%d points in groups of 4 should give %d spheres, gave %d", c.points, c.spheres, spheres.GetCount());
            Assert(check++, spheres.GetCount() == c.spheres, message);
        }

        vekMeasuredDataCO grouped;
        vekMeasuredDataCO eight;
        for (int k = 0; k < 8; ++k)
            eight.AddClone(AxisPoint(AXES[k % 6][0], AXES[k % 6][1], AXES[k % 6][2]));
        vekMeasuredDataUtils::GroupIntoSpheres(eight, grouped, 4);
        vekStringArray comments;
        comments.Add("second");
        // The comments go on the second sphere, index 1, because its first point does not open the
        // flattened list. That shows whether they land at the right offset: with 4 points to a
        // sphere it is index 4.
        grouped.GetAt(1)->SetComments(comments);
        vekMeasuredDataCO flat;
        vekMeasuredDataUtils::Flatten(grouped, flat);
        Assert(20, flat.GetCount() == 8 && flat.GetAt(4)->HasComments() && !flat.GetAt(5)->HasComments() &&
                       flat.GetAt(4)->GetComments()->GetString(0).CompareWithCase("second"),
               "Flattening should give the eight points, the first of the second sphere with its comments");
    }

    void TestNominalsAndApproach()
    {
        vekMeasuredDataCO data;
        vekMeasSurfPt800 item;
        // The touch point (3, 4, 7) lies off each of the three figures used below, so each has to
        // work out a new nominal for it.
        item.Set(vekCoordinate(), vekVector(0, 0, 1), 0.0, vekCoordinate(3, 4, 7), 0.0);
        data.AddClone(item);
        vekArc bore;
        bore.SetRadius(10);
        bore.SetMaterialSide(0);
        vekMeasuredDataUtils::SetNominalsFromCircle(bore, data);
        // The pointer is fetched once and read again after the sphere and plane calls, so those
        // calls must change the stored item in place and not replace it.
        const auto* single = dynamic_cast<const vekMeasSinglePt*>(data.GetAt(0));
        // In the circle's plane the touch point is (3, 4), 5 from the centre. Its direction (0.6,
        // 0.8) times the radius 10 gives (6, 8, 0), and the normal of a bore is that direction
        // reversed.
        Assert(30, single && single->GetNominal().GetPoint() == vekCoordinate(6, 8, 0) &&
                       single->GetNominalVector() == vekVector(-0.6, -0.8, 0),
               "A bore's nominal should be the nearest circle point with the vector towards the centre");
        vekSphereNew ball;
        ball.SetRadius(5);
        vekMeasuredDataUtils::SetNominalsFromSphere(ball, data);
        // The touch point's distance from the ball's centre is the root of 9 + 16 + 49. Scaling
        // (3, 4, 7) by 5 / length puts it on the sphere, hence 15, 20 and 35 over length.
        const double length = std::sqrt(74.0);
        Assert(31, single && single->GetNominal().GetPoint() == vekCoordinate(15 / length, 20 / length, 35 / length) &&
                       MeasuredDataUtilsClose(single->GetMeasuredPoint().GetApproachPointConst().Distance(vekCoordinate(3, 4, 7)), 1),
               "A ball's nominal should be the nearest sphere point, the approach 1 out");
        vekPlane plane;
        plane.SetOrigin(vekCoordinate(0, 0, 2));
        vekMeasuredDataUtils::SetNominalsFromPlane(plane, data);
        Assert(32, single && single->GetNominal().GetPoint() == vekCoordinate(3, 4, 2) && single->GetNominalVector() == vekVector(0, 0, 1),
               "A plane's nominal should be the touch point projected onto it");

        vekMeasuredPoint point(vekCoordinate(1, 1, 1), vekCoordinate(), 0.005);
        // The direction has length 2 on purpose. The expected Z of 2 is 1 + 1, so the vector has
        // to be brought to length 1 before the distance is applied.
        vekMeasuredDataUtils::SetApproachAlong(vekCoordinate(1, 1, 1), vekVector(0, 0, 2), point);
        Assert(33, point.GetApproachPointConst() == vekCoordinate(1, 1, 2), "A tip radius below 0.01 should put the approach 1 away");
        point.SetTipRadius(0.02);
        vekMeasuredDataUtils::SetApproachAlong(vekCoordinate(1, 1, 1), vekVector(0, 0, 2), point);
        Assert(34, point.GetApproachPointConst() == vekCoordinate(1, 1, 1.02), "A tip radius of 0.02 should put the approach 0.02 away");

        vekMeasuredPointCO points;
        points.AddCopy(vekMeasuredPoint(vekCoordinate(0, 20, 3), vekCoordinate(), 0.5));
        vekMeasuredDataUtils::SetApproachFromCircle(bore, points);
        // The touch point (0, 20, 3) drops into the circle's plane as (0, 20, 0) and then moves
        // 0.5 towards the centre. The bore's radius of 10 has no part in the result.
        Assert(35, points.GetAt(0)->GetApproachPointConst() == vekCoordinate(0, 19.5, 0),
               "For a bore the approach should lie the tip radius towards the centre from the projected touch point");
    }
};

VEK_REGISTER_UTEST(vekMeasuredDataUtilsUTest);
