// Correcting fitted shapes by the tip radius: bores and bosses told apart by the probing
// point, shapes corrected like a reference, planes oriented and moved.

#include "vekArc.h"
#include "vekFeatureCorrector.h"
#include "vekMeasPt830.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekPlane.h"
#include "vekSphereNew.h"
#include "vekUTest.h"
#include "vekVPoint.h"

// Checks how fitted arcs, spheres and planes are corrected for the radius of the probe tip. Run
// starts with hand-made shapes: arcs and spheres against a single probing point, then against a
// reference shape, then a plane. It ends with TestFromData, which drives the same kinds of
// correction from a measurement collection. The corrections change the shape in place, and several
// checks go on from the state the one before left, so their order matters.
class vekFeatureCorrectorUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Case
        {
            double vector[3];
            int side;
            double radius;
            const char* message;
        };
        // Probing point (10, 0, 0) on a circle of radius 10 about the origin.
        const Case cases[] = {
            {{-1, 0, 0}, 0, 11, "A probe pointing to the centre should make a bore of radius 11"},
            {{1, 0, 0}, 1, 9, "A probe pointing away from the centre should make a boss of radius 9"},
            {{-1, 1, 0}, 0, 11, "A slanted probe towards the centre should make a bore"},
            {{0, 1, 0}, 1, 9, "A probe along the tangent has no sense towards the centre: a boss"},
        };
        int check = 1;
        // Each row runs on an arc and on a sphere, so the four rows take check numbers 1 to 8. The
        // side follows from the vector's part towards the centre, which lies along (-10, 0, 0)
        // from the probing point: (-1, 1, 0) gives a product of 10 and a bore, (0, 1, 0) gives 0
        // and a boss.
        for (const Case& c : cases)
        {
            vekArc arc;
            arc.SetRadius(10);
            // The tip radius of 1 counts in full even for the slanted vector, so 10 becomes
            // exactly 11 or 9 and can be compared without a tolerance.
            vekFeatureCorrector::CorrectArc(arc, vekVPoint(vekCoordinate(10, 0, 0), vekVector(c.vector[0], c.vector[1], c.vector[2])), 1);
            Assert(check++, arc.GetMaterialSide() == c.side && arc.GetRadius() == c.radius, c.message);
            vekSphereNew sphere;
            sphere.SetRadius(10);
            vekFeatureCorrector::CorrectSphere(sphere, vekVPoint(vekCoordinate(10, 0, 0), vekVector(c.vector[0], c.vector[1], c.vector[2])), 1);
            Assert(check++, sphere.GetSurfaceType() == c.side && sphere.GetRadius() == c.radius, c.message);
        }

        vekArc bore;
        bore.SetMaterialSide(0);
        vekArc measured;
        measured.SetRadius(5);
        measured.SetMaterialSide(1);
        // The reference alone decides: measured starts with side 1 and must take over side 0 from
        // bore.
        vekFeatureCorrector::CorrectArcLike(measured, bore, 0.5);
        Assert(20, measured.GetMaterialSide() == 0 && measured.GetRadius() == 5.5, "Like a bore the radius should grow by the tip");
        vekArc unspecified;
        unspecified.SetMaterialSide(2);
        // Starts from the 5.5 the last check left, so shrinking by 0.5 leads back to 5.0. Side 2
        // is taken over as it is, not turned into 1.
        vekFeatureCorrector::CorrectArcLike(measured, unspecified, 0.5);
        Assert(21, measured.GetMaterialSide() == 2 && measured.GetRadius() == 5.0, "Any side but 0 should count as external");
        vekSphereNew internal;
        internal.SetSurfaceType(0);
        vekSphereNew ball;
        ball.SetRadius(8);
        vekFeatureCorrector::CorrectSphereLike(ball, internal, 2);
        Assert(22, ball.GetSurfaceType() == 0 && ball.GetRadius() == 10, "Like an internal sphere the radius should grow");
        // The ball still has the radius 10 from the check above, and a default sphere serves as
        // the external reference.
        vekFeatureCorrector::CorrectSphereLike(ball, vekSphereNew(), 2);
        Assert(23, ball.GetSurfaceType() == 1 && ball.GetRadius() == 8, "Like an external sphere the radius should shrink");

        vekPlane plane;
        plane.SetOrigin(vekCoordinate(0, 0, 5));
        // The normal takes the direction of the probe vector and the origin moves by -2 * (0, 0,
        // -1), so z goes from 5 to 7.
        vekFeatureCorrector::CorrectPlane(plane, vekVPoint(vekCoordinate(1, 1, 5), vekVector(0, 0, -1)), 2);
        Assert(30, plane.GetNormal() == vekVector(0, 0, -1) && plane.GetOrigin() == vekCoordinate(0, 0, 7),
               "The plane should turn to the probing side and move the tip radius against the probe vector");
        // Works on the plane just corrected, so a second flip of the normal or a further move
        // would show here.
        vekFeatureCorrector::CorrectPlane(plane, vekVPoint(vekCoordinate(1, 1, 5), vekVector(0, 0, -1)), 0);
        Assert(31, plane.GetNormal() == vekVector(0, 0, -1) && plane.GetOrigin() == vekCoordinate(0, 0, 7),
               "A plane already on the probing side with no tip radius should stay");
        TestFromData();
        return HasPassed();
    }

private:
    // The first valid surface point of a collection gives the probing point and tip radius.
    void TestFromData()
    {
        vekMeasuredDataCO data;
        data.Append(new vekMeasPt830());
        vekMeasSurfPt800 invalid;
        // If this point were used despite being invalid, its tip radius of 2 would change the
        // radius of 10 in check 41.
        invalid.Set(vekCoordinate(10, 0, 0), vekVector(1, 0, 0), 0, vekCoordinate(12, 0, 0), 2.0);
        invalid.SetValid(false);
        data.AddClone(invalid);
        Assert(40, vekFeatureCorrector::FindFirstSurfacePoint(data) == nullptr, "No valid surface point should be found");
        vekArc untouched;
        untouched.SetRadius(10);
        Assert(41, !vekFeatureCorrector::CorrectArcFromData(untouched, data) && untouched.GetRadius() == 10,
               "Without a valid surface point the arc should stay");
        // A bore probed from inside: nominal normal and approach towards the centre.
        vekMeasSurfPt800 bore;
        // The touch point lies one tip radius of 1 inside the surface at x = 10, so the shapes
        // fitted below start at 9 and should end at 10.
        bore.Set(vekCoordinate(10, 0, 0), vekVector(-1, 0, 0), 0, vekCoordinate(9, 0, 0), 1.0);
        data.AddClone(bore);
        const vekMeasSinglePt* first = vekFeatureCorrector::FindFirstSurfacePoint(data);
        // Compares addresses: the result must be the collection's own element 2, after the point
        // of another type at 0 and the invalid one at 1.
        Assert(42, first == data.GetAt(2), "The valid surface point should be found");
        const vekVPoint probe = vekFeatureCorrector::GetProbeVPoint(*first);
        Assert(43, probe.GetPoint() == vekCoordinate(9, 0, 0) && probe.GetVector() == vekVector(-1, 0, 0),
               "The probing point should be the touch point with the vector towards the approach");
        vekArc arc;
        arc.SetRadius(9);
        // The correction is the first operand of &&, so it has run before the side and radius are
        // read.
        Assert(44, vekFeatureCorrector::CorrectArcFromData(arc, data) && arc.GetMaterialSide() == 0 && arc.GetRadius() == 10,
               "A bore should grow by the tip radius of the first surface point");
        vekSphereNew sphere;
        sphere.SetRadius(9);
        Assert(45, vekFeatureCorrector::CorrectSphereFromData(sphere, data) && sphere.GetSurfaceType() == 0 && sphere.GetRadius() == 10,
               "A hollow sphere should grow by the tip radius");
        vekPlane plane;
        plane.SetOrigin(vekCoordinate(9, 0, 0));
        plane.SetNormal(vekVector(1, 0, 0));
        Assert(46, vekFeatureCorrector::CorrectPlaneFromData(plane, data) && plane.GetNormal() == vekVector(-1, 0, 0) &&
                       plane.GetOrigin() == vekCoordinate(10, 0, 0),
               "The plane should face the probe and move one tip radius to the surface");
    }
};

VEK_REGISTER_UTEST(vekFeatureCorrectorUTest);
