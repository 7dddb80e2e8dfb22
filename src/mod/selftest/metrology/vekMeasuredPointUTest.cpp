// Measured points: the constructors, copies and assignment, the attack vector, head angles,
// IJKAct, Q, rotary W, rotational corrections and surface normals in every direction.

#include "plThread.h"
#include "vekAngle.h"
#include "vekCalibration.h"
#include "vekCoordinateSystem.h"
#include "vekHeadAngle.h"
#include "vekMeasuredPoint.h"
#include "vekUTest.h"

#include <cmath>
#include <memory>

// Exercises measured points by building them through their constructors and setters and reading
// the parts back, mostly with exact comparison. Every Test method makes points of its own, so none
// relies on what another left behind. Check numbers are given by hand: CheckPair uses five in a
// row from its first argument, which takes up 1 to 5, 10 to 14 and 20 to 24, and the single checks
// are numbered around those blocks. The last test leaves geometry aside and works on the reference
// count from two threads.
class vekMeasuredPointUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCopies();
        TestFromNormalWithHead();
        TestSetters();
        TestSurfaceNormals();
        TestFurther();
        TestSharedBetweenThreads();
        return HasPassed();
    }

private:
    // The five checks on a source and its copy, numbered from first.
    void CheckPair(int first, const vekMeasuredPoint& s, const vekMeasuredPoint& t)
    {
        Assert(first, s.GetTouchPointConst() == t.GetTouchPointConst(), "Touch points not assigned correctly");
        Assert(first + 1, s.GetApproachPointConst() == t.GetApproachPointConst(), "Approach points not assigned correctly");
        // Compared without tolerance, since a copy has to carry the value over unchanged.
        Assert(first + 2, t.GetTipRadius() == s.GetTipRadius(), "Tip Radius not assigned correctly");
        Assert(first + 3, t.GetRotaryW() == s.GetRotaryW(), "Rotary W assigned incorrectly");
        Assert(first + 4, s.GetAttackVector() == t.GetAttackVector(), "Attack vector not calculated correctly");
    }

    void TestCopies()
    {
        const vekCoordinate f(1.1, 22.22, 333.333);
        // Differs from f by 1 in Z only, so touch minus approach is (0, 0, -1), which already has
        // unit length.
        const vekCoordinate g(1.1, 22.22, 334.333);
        const double r = 4.444;
        const vekMeasuredPoint s1(f, g, r);
        const vekMeasuredPoint t1(s1);
        CheckPair(1, s1, t1);
        const vekMeasuredPoint s2(f, g, r, 90);
        const vekMeasuredPoint t2(s2);
        CheckPair(10, s2, t2);
        // Constructed first and assigned on the next line, so that the assignment operator runs;
        // an initialisation from s2 would use the copy constructor again.
        vekMeasuredPoint t3;
        t3 = s2;
        CheckPair(20, s2, t3);
        // CheckPair only shows that source and copy agree. The fixed values 90 and 0 also show
        // that the given W arrived and that leaving it out means 0.
        Assert(6, t2.GetRotaryW() == 90 && t1.GetRotaryW() == 0, "The rotary W should be 90 only where given");
        Assert(7, t1.GetAttackVector() == vekVector(0, 0, -1), "The attack vector should run from approach to touch: (0, 0, -1)");
    }

    void TestFromNormalWithHead()
    {
        const vekCoordinate u(1.1, 22.22, 333.333);
        // The expected approach lies one tip radius from u along the normal (0, -1, 0): 22.22 -
        // 4.444 = 17.776 in Y.
        const vekCoordinate v(1.1, 17.776, 333.333);
        const vekVector n(0, -1, 0);
        // Three different angles, so that a mix-up of A, B and C would show in checks 29 to 31.
        const vekHeadAngle h(12.3, 45.6, 78.9, vekCalibration());
        vekVector e(n);
        // The attack runs from approach to touch, against the normal, hence (0, 1, 0).
        e.Reverse();
        vekMeasuredPoint p(u, n, 4.444, h, 90, 0);
        Assert(25, p.GetTouchPointConst() == u, "Touch point incorrect");
        Assert(26, p.GetApproachPointConst() == v, "Approach point incorrect");
        Assert(27, p.GetAttackVector() == e, "Attack vector incorrect");
        Assert(28, p.GetTipRadius() == 4.444, "Tip radius incorrect");
        Assert(29, p.GetToolA() == 12.3, "A incorrect");
        Assert(30, p.GetToolB() == 45.6, "B incorrect");
        Assert(31, p.GetToolC() == 78.9, "C incorrect");
        Assert(32, p.GetIJKAct() == 1, "IJKAct incorrect");
        Assert(33, p.GetQ() == 0, "Q incorrect");
        Assert(34, p.GetRotaryW() == 90, "W incorrect");
        Assert(35, p.GetRotationalCorrectionA() == 0, "Rotational Correction A incorrect");
        Assert(36, p.GetRotationalCorrectionB() == 0, "Rotational Correction B incorrect");
        Assert(37, p.GetRotationalCorrectionC() == 0, "Rotational Correction C incorrect");

        // Takes a head angle by assignment and then loses it by another, so both directions of the
        // change are covered on one object.
        vekMeasuredPoint withoutHead;
        withoutHead = p;
        Assert(38, withoutHead.HasHeadAngle() && withoutHead.GetToolB() == 45.6, "Assignment should copy the head angle");
        withoutHead = vekMeasuredPoint();
        Assert(39, !withoutHead.HasHeadAngle(), "Assignment from a point without head angle should drop it");
    }

    void TestSetters()
    {
        vekMeasuredPoint w;
        w.SetRotaryW(90);
        Assert(50, w.GetRotaryW() == 90, "Rotary W assigned incorrectly");
        // Has to come before the next check, because GetToolA gives the point a head angle and
        // HasHeadAngle would then answer true.
        Assert(51, w.GetIJKAct() == 1 && w.GetQ() == 0 && !w.HasHeadAngle(), "A default point should have IJKAct 1, Q 0, no head angle");
        Assert(52, w.GetToolA() == 0 && w.HasHeadAngle(), "GetToolA should make a head angle and answer 0");

        vekMeasuredPoint p(vekCoordinate(), vekCoordinate(), 0.0);
        p.SetIJKAct(1);
        Assert(60, p.GetIJKAct() == 1, "IJKAct() Get and/or Set failed");
        p.SetToolA(33.28);
        Assert(61, p.GetToolA() == 33.28, "Tool.A() Get and/or Set failed");
        p.SetToolB(210.35);
        Assert(62, p.GetToolB() == 210.35, "Tool.B() Get and/or Set failed");
        p.SetToolC(92.1234);
        Assert(63, p.GetToolC() == 92.1234, "Tool.C() Get and/or Set failed");
        p.SetQ(23);
        Assert(64, static_cast<int16_t>(p.GetQ()) == 23, "Q() Get and/or Set failed");
    }

    void TestSurfaceNormals()
    {
        vekVector a(0, 0, 1);
        const vekAngle d(0, 1);
        bool all = true;
        for (int counter = -180; counter < 180; ++counter)
        {
            // The vector is turned on from its last direction in each of the 360 rounds. Turning
            // about X keeps it in the YZ plane, where it started.
            a.RotateAbout(vekVector(1, 0, 0), d.GetRadians());
            const vekMeasuredPoint p(vekCoordinate(), a, 3, 0);
            // One false result sticks, so the single check after the loop speaks for all
            // directions.
            all = all && p.GetSurfaceNormal() == a;
        }
        Assert(65, all, "Error in Getting Surface normal");
        const vekVector m(0.70711, 0.70711, 0, true);
        vekMeasuredPoint p(vekCoordinate(), vekCoordinate(), 3.0);
        p.SetSurfaceNormal(m);
        Assert(66, p.GetSurfaceNormal() == m, "Differece in Surface Normal after Set");
        // The touch point is the origin, so this distance is the length of the step to the
        // approach. The tolerance leaves room for rounding in the normal and in the root.
        Assert(67, std::fabs(p.GetApproachPointConst().Distance(vekCoordinate()) - 3) <= 1e-9,
               "With tip radius 3 the approach should lie 3 from the touch point");
    }

    void TestFurther()
    {
        // The normal is 10 long on purpose: an approach at Z 2 and not 11 shows that only its
        // direction counts.
        const vekMeasuredPoint zeroRadius(vekCoordinate(1, 1, 1), vekVector(0, 0, 10), 0, 0);
        Assert(70, zeroRadius.GetApproachPointConst() == vekCoordinate(1, 1, 2),
               "Tip radius 0 should put the approach 1 along the normal");
        const vekMeasuredPoint three(vekCoordinate(1, 1, 1), vekVector(0, 0, 10), 3, 0);
        // Again the length 10 must drop out: Z is 1 + 3 = 4, not 1 + 30.
        Assert(71, three.GetApproachPointConst() == vekCoordinate(1, 1, 4), "Tip radius 3 should put the approach 3 along the unit normal");

        vekMeasuredPoint p(vekCoordinate(), vekCoordinate(), 0.0);
        p.SetSurfaceNormal(vekVector());
        Assert(72, p.GetApproachPointConst() == p.GetTouchPointConst(), "A zero normal should put the approach on the touch point");
        p.SetSurfaceNormal(vekVector(0.70711, 0.70711, 0));
        // With tip radius 0 the setter uses a distance of 0.1, whereas the constructor in check 70
        // uses 1. The two fallbacks are separate rules.
        Assert(73, std::fabs(p.GetApproachPointConst().Distance(vekCoordinate()) - 0.1) <= 1e-9 &&
                       p.GetSurfaceNormal() == vekVector(0.70711, 0.70711, 0, true),
               "Without tip radius the approach should lie 0.1 along the normal");
        p.SetDefaultApproach(vekVector(0, 0, 1));
        // The approach still lies in the plane Z = 0 from the call before. Had the default been
        // applied, Z would be -0.1.
        Assert(74, std::fabs(p.GetApproachPointConst().GetZ()) <= 1e-9, "SetDefaultApproach should do nothing when the points differ");
        vekMeasuredPoint coincident(vekCoordinate(5, 5, 5), vekCoordinate(5, 5, 5), 2.0);
        Assert(75, !coincident.GetAttackVector().IsValid(), "Coincident points should give an invalid attack vector");
        coincident.SetDefaultApproach(vekVector(0, 0, 1));
        // The distance stays 0.1 although the tip radius is 2: 5 - 0.1 = 4.9 in Z.
        Assert(76, coincident.GetApproachPointConst() == vekCoordinate(5, 5, 4.9), "The default approach should lie 0.1 against the direction");

        vekMeasuredPoint a(vekCoordinate(1, 2, 3), vekCoordinate(1, 2, 4), 2.0);
        vekMeasuredPoint b(a);
        b.SetIJKAct(0);
        b.SetQ(7);
        b.SetToolA(45);
        Assert(77, a.IsEqual(b), "IsEqual should ignore IJKAct, Q and the head angle");
        // Doubles near 2 lie about 4.4e-16 apart, so 1e-12 survives the addition and the two radii
        // really differ.
        b.SetTipRadius(2.0 + 1e-12);
        Assert(78, !a.IsEqual(b), "Tip radii 1e-12 apart should compare unequal");

        vekCoordinateSystem system;
        // The system's X runs along (0, 1, 0) and its Y along (-1, 0, 0). Touch (1, 2, 3) less the
        // origin is (-9, 2, 3), which gives 2 along X, 9 along Y and 3 along Z.
        system.SetFromAxes(vekCoordinate(10, 0, 0), vekVector(0, 1, 0), vekVector(-1, 0, 0), vekVector(0, 0, 1));
        vekMeasuredPoint moved(a);
        moved.TransformToCsy(system);
        Assert(79, moved.GetTouchPointConst() == vekCoordinate(2, 9, 3) && moved.GetApproachPointConst() == vekCoordinate(2, 9, 4),
               "Into the system the touch point should be (2, 9, 3)");
        moved.TransformFromCsy(system);
        Assert(80, moved.IsEqual(a), "Out of the system again the point should be as before");
    }

    // Holders on two threads take and drop references on one point at the same time: the
    // count ends where it started and the point is neither lost nor freed early.
    void TestSharedBetweenThreads()
    {
        vekMeasuredPoint* shared = new vekMeasuredPoint(vekCoordinate(1, 2, 3), vekCoordinate(1, 2, 4), 1.0);
        // This reference is held throughout the threads' work, so the count moves between 1 and 5
        // and cannot reach 0 while they run.
        shared->AddRef();
        auto churn = [shared] {
            for (int i = 0; i < 200000; ++i)
            {
                shared->AddRef();
                shared->AddRef();
                shared->Release();
                shared->Release();
            }
        };
        platform::Thread first;
        platform::Thread second;
        first.Start(churn);
        second.Start(churn);
        // Both threads must have ended before the count is read, or references still held by one
        // of them would be counted.
        first.Wait();
        second.Wait();
        Assert(90, shared->GetRefCount() == 1, "References taken and dropped on two threads should leave the count at 1");
        // Gives up the test's own reference, the last one; shared must not be used after this.
        shared->Release();
    }
};

VEK_REGISTER_UTEST(vekMeasuredPointUTest);
