// Points: access, tolerant equality, projections onto planes and lines, the cylindrical
// and spherical forms of coordinates just above the 1e-9 tolerance, rotation about a line,
// text reading, and the speed of assignment.

#include "vekBenchmark.h"
#include "vekCoordinate.h"
#include "vekGeometryUTestTools.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"
#include "vekVector.h"
#include "vekVPoint.h"

#include <cmath>

using namespace vekGeometryUTestTools;

// Exercises vekCoordinate by calling it with small hand-worked inputs and comparing the results,
// mostly within a tolerance. Run calls the test groups in turn and answers with HasPassed, so the
// outcome of the whole run rests on what the Assert calls recorded. The first five groups share
// the running number m_check, so their order fixes the number of each check; the later groups
// number theirs from 1010 upwards. Points and vectors are local to each group, but within a group
// they are often reused, so a check may depend on what an earlier one left behind.
class vekCoordinateUTest : public vekUTest
{
public:
    vekCoordinateUTest() { SetBenchmark(new vekBenchmark()); }

    bool Run() override
    {
        TestSetAndCompare();
        TestProjectOntoPlane();
        TestProjectOntoLine();
        TestSmallValues();
        TestAssignmentSpeed();
        TestWeightAndArithmetic();
        TestPolarEdges();
        TestSegmentsAndRotation();
        TestFromString();
        return HasPassed();
    }

private:
    // Number of the next check, shared by the groups that Run calls first. It is not reset, and it
    // reaches 89 after one run, well below the fixed numbers that start at 1001. A check inserted
    // with m_check++ shifts the number of those after it; one with a fixed number does not.
    int m_check = 0;

    void TestSetAndCompare()
    {
        vekCoordinate c1(1.1, 2.2, 3.3);
        const vekCoordinate c2(c1);
        Assert(m_check++, c1.GetX() == 1.1, "X set properly");
        Assert(m_check++, c1.GetY() == 2.2, "Y set properly");
        Assert(m_check++, c1.GetZ() == 3.3, "Z set properly");
        Assert(m_check++, c2.GetX() == 1.1, "X set properly");
        Assert(m_check++, c2.GetY() == 2.2, "Y set properly");
        Assert(m_check++, c2.GetZ() == 3.3, "Z set properly");
        Assert(m_check++, c1 == c2, "points are the same");
        // Changing c1 one component at a time also shows that c2 is an independent copy: it must
        // keep (1.1, 2.2, 3.3) for the inequality check below to hold.
        c1.SetX(4.53);
        Assert(m_check++, c1.GetX() == 4.53, "X set properly");
        c1.SetY(4.53);
        Assert(m_check++, c1.GetY() == 4.53, "Y set properly");
        c1.SetZ(4.53);
        Assert(m_check++, c1.GetZ() == 4.53, "Z set properly");
        Assert(m_check++, c1 != c2, "points are the same");
        c1.Set(1, 1, 1);
        Assert(m_check++, Near(c1.GetMagnitude(), std::sqrt(3.0)), "Magnetude caliculation failed.");
    }

    // ProjectOntoPlane moves the point itself and returns the signed distance it had from the
    // plane, positive on the side the normal points to. Because the point moves, p is set afresh
    // before each new case.
    void TestProjectOntoPlane()
    {
        vekVector n;
        n.Set(0, 0, 1);
        vekCoordinate b;
        vekCoordinate p;
        b.Set(0, 0, 0);
        p.Set(0, 0, 0);
        Assert(m_check++, Near(p.ProjectOntoPlane(b, n), 0), "Plane base and point should be same");
        p.Set(1, 1, 1);
        // Overwrites n with the direction from b to p, here from the origin towards (1, 1, 1). The
        // plane then faces p squarely, so the distance is the full length sqrt(3). The same n
        // serves the next case, where (-1, -1, -1) lies behind the plane and gives -sqrt(3).
        b.GetVectorTo(p, n);
        Assert(m_check++, Near(p.ProjectOntoPlane(b, n), std::sqrt(3.0)), "ProjectOntoPlane +ve quadrant?");
        p.Set(-1, -1, -1);
        Assert(m_check++, Near(p.ProjectOntoPlane(b, n), -std::sqrt(3.0)), "ProjectOntoPlane -ve quadrant?");
        // The normal has length 65 and points along -X. From b to p is (200, 0, 0), which measured
        // along the unit normal (-1, 0, 0) is -200; taking that off moves p from X 100 to X -100,
        // with Y and Z untouched.
        b.Set(-100, 30, 0);
        n.Set(-65, 0, 0);
        p.Set(100, 30, 0);
        const double d = p.ProjectOntoPlane(b, n);
        Assert(m_check++, Near(d, -200), "ProjectOntoPlane none unit normal");
        Assert(m_check++, Near(p.GetX(), -100), "ProjectOntoPlane none unit normal X");
        Assert(m_check++, Near(p.GetY(), 30), "ProjectOntoPlane none unit normal Y");
        Assert(m_check++, Near(p.GetZ(), 0), "ProjectOntoPlane none unit normal Z");

        // The plain dot product of (3, 4, 5) and (0, 0, 2) is 10, so the answer 5 requires the
        // length of the normal to be divided out.
        vekCoordinate q(3, 4, 5);
        Assert(1001, Near(q.ProjectOntoPlane(vekCoordinate(), vekVector(0, 0, 2)), 5) && q == vekCoordinate(3, 4, 0),
               "(3, 4, 5) onto the XY plane with normal (0, 0, 2) should give (3, 4, 0) at distance 5");
        // q was moved to (3, 4, 0) by the check above and must be restored. The next three checks
        // rely on it staying at (3, 4, 5).
        q.Set(3, 4, 5);
        vekCoordinate out;
        // Turning the normal round flips the sign of the distance but not the projected point. The
        // result goes to out, and q is compared afterwards to show that it was not moved.
        Assert(1002, Near(q.GetProjectionOntoPlane(vekCoordinate(), vekVector(0, 0, -1), out), -5) &&
                         out == vekCoordinate(3, 4, 0) && q == vekCoordinate(3, 4, 5),
               "GetProjectionOntoPlane should give -5 against (0, 0, -1) and leave the point");
        Assert(1003, Near(q.ProjectOntoPlane(vekCoordinate(), vekVector()), 0) && q == vekCoordinate(3, 4, 5),
               "A zero normal should move nothing and answer 0");
        // The plane lies at Z = 1 facing +Z. q at Z 5 is above it, (1, 1, 1) lies on it and (1, 1,
        // 0) is below, so both of the latter must answer false.
        const vekVPoint plane(vekCoordinate(0, 0, 1), vekVector(0, 0, 1));
        Assert(1004, q.IsAbovePlane(plane) && !vekCoordinate(1, 1, 1).IsAbovePlane(plane) &&
                         !vekCoordinate(1, 1, 0).IsAbovePlane(plane),
               "Above the plane only on the side the normal points to, not on it");
    }

    // Unlike the distance to a plane, the distance to a line has no sign: opposite points such as
    // (1, 1, 0) and (-1, -1, 0) give the same positive value. ProjectOntoLine also moves the
    // point, hence the repeated p.Set.
    void TestProjectOntoLine()
    {
        vekVector d(0, 0, 1, false);
        d.Set(0, 0, 1);
        vekCoordinate b(0, 0, 0);
        vekCoordinate p;
        p.Set(0, 0, 0);
        Assert(m_check++, Near(p.ProjectOntoLine(b, d), 0), "Line base and point should be same");
        p.Set(1, 1, 1);
        b.GetVectorTo(p, d);
        p.Set(1, 1, 0);
        // The line runs through the origin along (1, 1, 1). The point (1, 1, 0) has squared length
        // 2 and reaches 2/sqrt(3) along the line, so the squared distance is 2 - 4/3 = 2/3, whose
        // root is sqrt(2)/sqrt(3), about 0.816.
        const double expected = std::sqrt(2.0) / std::sqrt(3.0);
        Assert(m_check++, Near(p.ProjectOntoLine(b, d), expected), "ProjectOntoLine +ve distance quadrant?");
        p.Set(-1, -1, 0);
        Assert(m_check++, Near(p.ProjectOntoLine(b, d), expected), "ProjectOntoLine -ve quadrant?");

        // Still uses the direction towards (1, 1, 1) left in d by GetVectorTo, so (2, 2, 2) lies
        // on the line.
        vekCoordinate onLine(2, 2, 2);
        Assert(1005, Near(onLine.ProjectOntoLine(b, d), 0) && onLine == vekCoordinate(2, 2, 2),
               "A point on the line should stay there at distance 0");
        // Without a direction the line shrinks to its base point. From (3, 4, 0) to (1, 0, 0) the
        // offset is (-2, -4, 0), so the distance is sqrt(4 + 16) = sqrt(20).
        vekCoordinate any(3, 4, 0);
        Assert(1006, Near(any.ProjectOntoLine(vekCoordinate(1, 0, 0), vekVector()), std::sqrt(20.0)) &&
                         any == vekCoordinate(1, 0, 0),
               "A zero direction should move the point to the line point");
    }

    // Guards against real but tiny lengths being rounded down to zero. The two tables walk around
    // the axes and the diagonals between them, so a wrong sign or quadrant shows up in the row
    // concerned.
    void TestSmallValues()
    {
        const double s = 1.1e-9;
        const vekVector d(0, 0, 1, false);
        const vekCoordinate b(0, 0, 0);
        vekCoordinate p(s, 0, 0);
        Assert(m_check++, Near(p.ProjectOntoLine(b, d), s), "ProjectOntoLine when distance from line is small value?");
        p.Set(s, 0, 0);
        Assert(m_check++, Near(p.GetMagnitude(), s), "Magnetude of point failed when small values of coordinate?");

        // One point in the XY plane with its expected radius and angle. Each row yields two
        // checks, so the eight rows use up sixteen numbers of m_check.
        struct CylinderRow
        {
            double x, y;
            double radius, angle;
            const char* radiusMessage;
            const char* angleMessage;
        };
        // Length of a vector with two components of size s, about 1.556e-9. It is the radius of
        // the diagonal rows here and of the first eight spherical rows.
        const double diagonal = std::sqrt(s * s * 2);
        // Angles are in radians and run from 0 counterclockwise towards 2 pi, so -Y is expected as
        // 3 pi/2 and not as -pi/2. This holds for the flag false passed below; TestPolarEdges
        // covers the flag set to true.
        const CylinderRow cylinders[] = {
            {s, 0, s, 0, "GetCylindrical. +ve X  Radius of point failed when small values of coordinate?",
             "GetCylindrical. +ve X Angle of point failed when small values of coordinate?"},
            {0, s, s, HALF_PI, "GetCylindrical. +ve Y Radius of point failed when small values of coordinate?",
             "GetCylindrical. +ve Y Angle of point failed when small values of coordinate?"},
            {-s, 0, s, PI, "GetCylindrical. -ve X Radius of point failed when small values of coordinate?",
             "GetCylindrical. -ve X Angle of point failed when small values of coordinate?"},
            {0, -s, s, THREE_HALF_PI, "GetCylindrical. -ve Y Radius of point failed when small values of coordinate?",
             "GetCylindrical. -ve Y Angle of point failed when small values of coordinate?"},
            {s, s, diagonal, QUARTER_PI,
             "GetCylindrical. 45 degrees  Radius of point failed when small values of coordinate?",
             "GetCylindrical. 45 degrees X Angle of point failed when small values of coordinate?"},
            {-s, s, diagonal, THREE_QUARTER_PI,
             "GetCylindrical. 135 degrees  Radius of point failed when small values of coordinate?",
             "GetCylindrical. 135 degrees Angle of point failed when small values of coordinate?"},
            {-s, -s, diagonal, FIVE_QUARTER_PI,
             "GetCylindrical. 225 degrees  Radius of point failed when small values of coordinate?",
             "GetCylindrical. 225 degrees Angle of point failed when small values of coordinate?"},
            {s, -s, diagonal, SEVEN_QUARTER_PI,
             "GetCylindrical. 315 degrees  Radius of point failed when small values of coordinate?",
             "GetCylindrical. 315 degrees Angle of point failed when small values of coordinate?"},
        };
        // No row expects -1, so outputs that a call left unwritten would fail in the first row
        // instead of passing by luck.
        double radius = -1, angle = -1, z = -1;
        for (const CylinderRow& row : cylinders)
        {
            p.Set(row.x, row.y, 0);
            p.GetCylindrical(radius, angle, z, false);
            Assert(m_check++, Near(radius, row.radius), row.radiusMessage);
            Assert(m_check++, Near(angle, row.angle), row.angleMessage);
        }

        // One point with its expected radius, azimuth and elevation. The azimuth is measured in
        // the XY plane as in the cylindrical table; the elevation is measured from that plane,
        // positive towards +Z and negative towards -Z.
        struct SphereRow
        {
            double x, y, z;
            const char* label;
            double radius, azimuth, elevation;
        };
        // Elevation of a cube corner such as (s, s, s): the height s over the XY length s *
        // sqrt(2) is 0.7071, whose arc tangent is about 0.6155 radians or 35.26 degrees. It
        // differs from the pi/4 of the rows that lie over an axis.
        const double e = std::atan(0.7071067811865475);
        // Length of a vector with three components of size s, that is s * sqrt(3), about 1.905e-9.
        const double cube = std::sqrt(s * (s * 3));
        const SphereRow spheres[] = {
            {s, 0, s, "+ve X +ve Z", diagonal, 0, QUARTER_PI},
            {0, s, s, "+ve Y +ve Z", diagonal, HALF_PI, QUARTER_PI},
            {-s, 0, s, "-ve X +ve Z", diagonal, PI, QUARTER_PI},
            {0, -s, s, "-ve Y +ve Z", diagonal, THREE_HALF_PI, QUARTER_PI},
            {s, 0, -s, "+ve X -ve Z", diagonal, 0, -QUARTER_PI},
            {0, s, -s, "+ve Y -ve Z", diagonal, HALF_PI, -QUARTER_PI},
            {-s, 0, -s, "-ve X -ve Z", diagonal, PI, -QUARTER_PI},
            {0, -s, -s, "-ve Y -ve Z", diagonal, THREE_HALF_PI, -QUARTER_PI},
            {s, s, s, "+ve X =ve Y +ve Z", cube, QUARTER_PI, e},
            {-s, s, s, "-ve X +ve Y +ve Z", cube, THREE_QUARTER_PI, e},
            {-s, -s, s, "-ve X -ve Y +ve Z", cube, FIVE_QUARTER_PI, e},
            {s, -s, s, "+ve X -ve Y +ve Z", cube, SEVEN_QUARTER_PI, e},
            {s, s, -s, "+ve X =ve Y -ve Z", cube, QUARTER_PI, -e},
            {-s, s, -s, "-ve X +ve Y -ve Z", cube, THREE_QUARTER_PI, -e},
            {-s, -s, -s, "-ve X -ve Y -ve Z", cube, FIVE_QUARTER_PI, -e},
            {s, -s, -s, "+ve X -ve Y -ve Z", cube, SEVEN_QUARTER_PI, -e},
        };
        double azimuth = -1, elevation = -1;
        // Put back to -1 because the cylindrical loop left its last radius, the same diagonal that
        // the first spherical row expects.
        radius = -1;
        for (const SphereRow& row : spheres)
        {
            p.Set(row.x, row.y, row.z);
            p.GetSpherical(radius, azimuth, elevation);
            // Builds the common start of the three messages from the row's label, so a failure
            // names the octant or axis pair it came from.
            const vekString prefix = vekString("GetSpherical. ") + row.label;
            Assert(m_check++, Near(radius, row.radius), prefix + " Radius of point failed when small values of coordinate?");
            Assert(m_check++, Near(azimuth, row.azimuth),
                   prefix + " Azimuth of point failed when small values of coordinate?");
            Assert(m_check++, Near(elevation, row.elevation),
                   prefix + " Elevation of point failed when small values of coordinate?");
        }
    }

    // Times a million assignments per run and compares the best run with a base of 0.06. The empty
    // asm is given the address of c3 and declares memory as touched, so the compiler has to carry
    // out the store on each pass; its syntax is that of GCC and Clang.
    void TestAssignmentSpeed()
    {
        vekCoordinate c3;
        vekCoordinate c4;
        // Best of 25 runs of a millisecond each: on a loaded virtual machine the processor time
        // of a run can grow several times over (it counts while the host holds the processor
        // back), for a few runs in a row.
        const double took = vekUTestProcessorTimer::Best(25, [&]() {
            for (int i = 0; i < 1000000; ++i)
            {
                c3 = c4;
                // Keeps the optimiser from dropping the loop.
                asm volatile("" : : "r"(&c3) : "memory");
            }
        });
        AssertFactoredTime(m_check++, took, 0.06, "Operator=");
    }

    // Covers the fourth component W, which the setters treat differently, and then the arithmetic
    // on X, Y and Z.
    void TestWeightAndArithmetic()
    {
        vekCoordinate c;
        Assert(1010, c.GetX() == 0 && c.GetY() == 0 && c.GetZ() == 0 && c.GetW() == 1,
               "A default coordinate should be (0, 0, 0) with W 1");
        // The four values differ, so a component stored in the wrong place shows. Index 3 is W,
        // and GetData gives the components in the same order from X.
        const double four[4] = {1, 2, 3, 5};
        c.SetFromArray4(four);
        Assert(1011, c.GetW() == 5 && c[3] == 5 && c.GetData()[2] == 3, "SetFromArray4 should set W");
        c.SetX(7);
        Assert(1012, c.GetW() == 5, "SetX should keep W");
        // Set with three values puts W back to 1, whereas SetX left it at 5. Code that must keep a
        // weight therefore cannot go through Set.
        c.Set(1, 2, 3);
        Assert(1013, c.GetW() == 1, "Set should reset W to 1");
        Assert(1014, vekCoordinate(0, 0, 0) == vekCoordinate(0.5e-9, 0, 0) &&
                         vekCoordinate(0, 0, 0) != vekCoordinate(2e-9, 0, 0),
               "Points 0.5e-9 apart should be equal, 2e-9 apart not");

        // Worked through: (1, 2, 3) becomes (2, 3, 4), then (3, 4, 5), then (3, 3, 3) after the
        // subtraction, and (6, 6, 6) after scaling by 2. The maximum and minimum checks below
        // continue from this value.
        vekCoordinate a(1, 2, 3);
        a.Add(vekCoordinate(1, 1, 1));
        a += vekCoordinate(1, 1, 1);
        a.Subtract(vekCoordinate(0, 1, 2));
        a.Scale(2);
        Assert(1015, a == vekCoordinate(6, 6, 6), "Add, +=, Subtract and Scale should give (6, 6, 6)");
        a.SetToMax(vekCoordinate(7, 1, 6));
        Assert(1016, a == vekCoordinate(7, 6, 6), "SetToMax should take only strictly greater components");
        a.SetToMin(vekCoordinate(8, 2, 1));
        Assert(1017, a == vekCoordinate(7, 2, 1), "SetToMin should take only strictly smaller components");
        vekCoordinate mid;
        vekCoordinate(0, 0, 0).GetMidpoint(vekCoordinate(2, 4, -6), mid);
        Assert(1018, mid == vekCoordinate(1, 2, -3), "The midpoint of (0,0,0) and (2,4,-6) is (1,2,-3)");

        // The points differ by 5e-10 in Z, within the tolerance, so there is no usable direction
        // and the call must answer false.
        vekVector v;
        Assert(1019, !vekCoordinate(1, 1, 1).GetVectorTo(vekCoordinate(1, 1, 1 + 5e-10), v),
               "GetVectorTo of coincident points should fail");
        // The vector has length 5 but gives the direction alone: a distance of 2 takes Z from 1 to
        // 3, whereas multiplying the raw vector by 2 would take it to 11.
        vekCoordinate moved(1, 1, 1);
        moved.MoveAlong(vekVector(0, 0, 5), 2);
        Assert(1020, moved == vekCoordinate(1, 1, 3), "MoveAlong should move along the unit vector");
        vekCoordinate same(1, 1, 1);
        same.MoveAlong(vekVector(), 2);
        Assert(1021, same == vekCoordinate(1, 1, 1), "MoveAlong a zero vector should not move");
    }

    // Pins down the angles where a convention decides the answer. In these rows the flag changes
    // the result for (1, -1) alone, from 7pi/4 to -pi/4; straight down at (0, -1) and in the third
    // quadrant the angle stays positive.
    void TestPolarEdges()
    {
        struct Row
        {
            double x, y;
            bool flag;
            double angle;
            const char* message;
        };
        const Row rows[] = {
            {0, 0, false, 0, "The origin should give angle 0"},
            {0, -1, false, THREE_HALF_PI, "(0, -1) should give 3pi/2"},
            {0, -1, true, THREE_HALF_PI, "(0, -1) with the flag should still give 3pi/2"},
            {1, -1, false, SEVEN_QUARTER_PI, "(1, -1) should give 7pi/4"},
            {1, -1, true, -QUARTER_PI, "(1, -1) with the flag should give -pi/4"},
            {-1, 0, false, PI, "(-1, 0) should give pi"},
            {-1, -1, true, FIVE_QUARTER_PI, "(-1, -1) with the flag should give 5pi/4"},
        };
        int check = 1030;
        double radius = 0, angle = 0, z = 0;
        for (const Row& row : rows)
        {
            // The Z of 7 is unrelated to radius and angle and must come back exactly, which is why
            // it is compared with == and not with Near.
            vekCoordinate(row.x, row.y, 7).GetCylindrical(radius, angle, z, row.flag);
            Assert(check++, Near(angle, row.angle) && z == 7, row.message);
        }
        double azimuth = 0, elevation = 0;
        // On the Z axis there is no XY part to take an azimuth from, so the expected value is
        // exactly 0, while the elevation goes to its lower limit of -pi/2.
        vekCoordinate(0, 0, -5).GetSpherical(radius, azimuth, elevation);
        Assert(check++, Near(radius, 5) && azimuth == 0 && Near(elevation, -HALF_PI),
               "(0, 0, -5) should give radius 5, azimuth 0, elevation -pi/2");
        vekCoordinate(1, 1, 0).GetSpherical(radius, azimuth, elevation);
        Assert(check++, Near(azimuth, QUARTER_PI) && elevation == 0, "(1, 1, 0) should give azimuth pi/4, elevation 0");
    }

    // DistanceToSegment answers the distance and hands back the nearest point, which must not
    // leave the stretch from a to b. RotateAboutLine takes degrees and reports whether there was
    // an axis to turn about.
    void TestSegmentsAndRotation()
    {
        const vekCoordinate a(0, 0, 0);
        const vekCoordinate b(10, 0, 0);
        struct Row
        {
            vekCoordinate point;
            vekCoordinate nearest;
            double distance;
            const char* message;
        };
        // The second and third rows separate a segment from an endless line. From (-4, 3, 0) to a
        // is sqrt(16 + 9) = 5, where the endless line would give 3; from (13, 0, 4) to b is sqrt(9
        // + 16) = 5, where it would give 4.
        const Row rows[] = {
            {vekCoordinate(5, 3, 0), vekCoordinate(5, 0, 0), 3, "A point beside the segment should project onto it"},
            {vekCoordinate(-4, 3, 0), a, 5, "A point before the start should be nearest to the start"},
            {vekCoordinate(13, 0, 4), b, 5, "A point beyond the end should be nearest to the end"},
            {a, a, 0, "The start itself should be at distance 0"},
        };
        int check = 1050;
        for (const Row& row : rows)
        {
            vekCoordinate nearest;
            const double d = row.point.DistanceToSegment(a, b, nearest);
            Assert(check++, Near(d, row.distance) && nearest == row.nearest, row.message);
        }

        // Fixes the sense of rotation: seen from the tip of the axis looking back at the origin, a
        // positive angle turns clockwise, so +X goes to -Y.
        vekCoordinate p(1, 0, 0);
        Assert(check++, p.RotateAboutLine(vekCoordinate(), vekVector(0, 0, 1), 90) && p == vekCoordinate(0, -1, 0),
               "(1, 0, 0) turned 90 degrees about Z should give (0, -1, 0)");
        // The line does not pass through the origin and its direction is not of unit length, so
        // both the shift to the line and the scaling of the axis are exercised. A full turn comes
        // back whatever the sense of rotation, which is why the check above is needed as well.
        vekCoordinate q(3, 1, 2);
        const vekCoordinate origin(1, 1, 1);
        const vekVector axis(1, 2, 3);
        q.RotateAboutLine(origin, axis, 37);
        q.RotateAboutLine(origin, axis, 360 - 37);
        Assert(check++, q == vekCoordinate(3, 1, 2), "Turning by 37 and then 323 degrees should restore the point");
        // True means the rotation was carried out, not that the point moved. False is expected
        // below, where the direction is zero.
        vekCoordinate onAxis(0, 0, 4);
        Assert(check++, onAxis.RotateAboutLine(vekCoordinate(), vekVector(0, 0, 1), 45) && onAxis == vekCoordinate(0, 0, 4),
               "A point on the line should stay and answer true");
        vekCoordinate noAxis(1, 2, 3);
        Assert(check++, !noAxis.RotateAboutLine(vekCoordinate(), vekVector(), 45) && noAxis == vekCoordinate(1, 2, 3),
               "A zero direction should answer false and move nothing");
    }

    // FromString must either read three numbers or leave the point alone. The refused texts are
    // therefore followed by a comparison with the last good value (4, 5, 6), which would reveal a
    // partly written point.
    void TestFromString()
    {
        vekCoordinate c(9, 9, 9);
        const double four[4] = {9, 9, 9, 4};
        // Sets W to 4 through the array, since the three-value Set would make it 1 and the check
        // that reading keeps W could not tell the difference.
        c.SetFromArray4(four);
        Assert(1070, c.FromString("1.5 -2 3e2") && c == vekCoordinate(1.5, -2, 300) && c.GetW() == 4,
               "Three numbers separated by blanks should be read, W kept");
        Assert(1071, c.FromString("4, 5, 6") && c == vekCoordinate(4, 5, 6), "Numbers separated by commas should be read");
        Assert(1072, !c.FromString("7 8") && c == vekCoordinate(4, 5, 6), "Two numbers should be refused");
        Assert(1073, !c.FromString("") && !c.FromString("x y z") && c == vekCoordinate(4, 5, 6),
               "Text without numbers should be refused");
    }
};

VEK_REGISTER_UTEST(vekCoordinateUTest);
