// The scan inside a cylinder: the values after construction, the setters read back, the end
// point by scan type and the sense of the turn about the axis.

#include "vekScanInCylInfo.h"
#include "vekString.h"
#include "vekUTest.h"

// Checks a cylinder scan record in four independent parts, each on its own objects. Besides plain
// fields read back, the record gives two derived answers: the end point, which is picked by the
// scan type, and the sense of rotation, which follows from the cylinder axis, the start point and
// the direction point. The parts number their checks separately: 1 to 5, 25 to 37, 40 to 42 and 50
// to 53.
class vekScanInCylInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckDefaults();
        CheckSetters();
        CheckEndPoint();
        CheckClockwise();
        return HasPassed();
    }

private:
    void CheckDefaults()
    {
        const vekScanInCylInfo info;
        const vekCoordinate origin(0.0, 0.0, 0.0);
        const vekVector zero(0.0, 0.0, 0.0);
        Assert(1, info.GetScanType() == 2 && info.GetScanSpeed() == 1, "Scan type 2 and speed 1 at first");
        Assert(2, info.GetStartPoint() == origin && info.GetDirectionPoint() == origin &&
                      info.GetEndSphereCentre() == origin,
               "Points should start at 0");
        Assert(3, info.GetStartVector() == zero && info.GetEndVector() == zero, "Vectors should start as zero vectors");
        Assert(4, info.GetStepW() == 0.0 && info.GetN() == 0 && info.GetEndSphereDiameter() == 0.0,
               "StepW, N and the sphere diameter should start at 0");
        // The initial scan type is 2, for which the end point is the sphere centre, and that
        // starts at the origin.
        Assert(5, info.GetEndPoint() == origin, "A new record ends at its sphere centre, 0");
    }

    // The numbers in the points and scalars run upwards from 1 to 19 without repeating, so a value
    // that lands in the wrong field can be recognised by its number. Reading from a copy tests the
    // copy constructor too.
    void CheckSetters()
    {
        vekScanInCylInfo info;
        info.SetCylinder(vekVPoint(vekCoordinate(1.0, 2.0, 3.0), vekVector(1.0, 0.0, 0.0)));
        info.SetDirectionPoint(vekCoordinate(4.0, 5.0, 6.0));
        info.SetEndPlane(vekVPoint(vekCoordinate(7.0, 8.0, 9.0), vekVector(-1.0, 0.0, 0.0)));
        info.SetEndSphereCentre(vekCoordinate(10.0, 11.0, 12.0));
        info.SetEndSphereDiameter(13.0);
        info.SetEndVector(vekVector(0.0, 1.0, 0.0));
        info.SetN(14);
        info.SetScanSpeed(15);
        // Type 3 also decides check 37: the end point must then be the end plane's point (7, 8,
        // 9), not the sphere centre (10, 11, 12) set above.
        info.SetScanType(3);
        info.SetStartPoint(vekCoordinate(16.0, 17.0, 18.0));
        info.SetStartVector(vekVector(0.0, 0.0, -1.0));
        info.SetStepW(19.0);
        const vekScanInCylInfo copy(info);
        Assert(25, copy.GetCylinder().GetPoint() == vekCoordinate(1.0, 2.0, 3.0) &&
                       copy.GetCylinder().GetVector() == vekVector(1.0, 0.0, 0.0),
               "GetCylinder() failed");
        Assert(26, copy.GetDirectionPoint() == vekCoordinate(4.0, 5.0, 6.0), "GetDirectionPoint() failed");
        Assert(27, copy.GetEndPlane().GetPoint() == vekCoordinate(7.0, 8.0, 9.0) &&
                       copy.GetEndPlane().GetVector() == vekVector(-1.0, 0.0, 0.0),
               "GetEndPlane() failed");
        Assert(28, copy.GetEndSphereCentre() == vekCoordinate(10.0, 11.0, 12.0), "GetEndSphereCentre() failed");
        Assert(29, copy.GetEndSphereDiameter() == 13.0, "GetEndSphereDiameter() failed");
        Assert(30, copy.GetEndVector() == vekVector(0.0, 1.0, 0.0), "GetEndVector() failed");
        Assert(31, copy.GetN() == 14 && copy.GetScanSpeed() == 15 && copy.GetScanType() == 3,
               "GetN(), GetScanSpeed() or GetScanType() failed");
        Assert(34, copy.GetStartPoint() == vekCoordinate(16.0, 17.0, 18.0), "GetStartPoint() failed");
        Assert(35, copy.GetStartVector() == vekVector(0.0, 0.0, -1.0), "GetStartVector() failed");
        Assert(36, copy.GetStepW() == 19.0, "GetStepW() failed");
        Assert(37, copy.GetEndPoint() == vekCoordinate(7.0, 8.0, 9.0), "GetEndPoint() failed");
    }

    // Keeps the sphere centre and the plane point fixed and changes just the scan type. Type 2
    // must give the centre (1, 1, 1), type 3 the plane point (2, 2, 2), and type 4 the origin,
    // although both other points are set.
    void CheckEndPoint()
    {
        vekScanInCylInfo info;
        info.SetEndSphereCentre(vekCoordinate(1.0, 1.0, 1.0));
        info.SetEndPlane(vekVPoint(vekCoordinate(2.0, 2.0, 2.0), vekVector(0.0, 0.0, 1.0)));
        const int types[] = {2, 3, 4};
        const vekCoordinate ends[] = {vekCoordinate(1.0, 1.0, 1.0), vekCoordinate(2.0, 2.0, 2.0),
                                      vekCoordinate(0.0, 0.0, 0.0)};
        // The two arrays are read in parallel, so a new type needs an entry in both and a higher
        // bound here.
        for (int i = 0; i < 3; ++i)
        {
            info.SetScanType(types[i]);
            vekString message;
            message.Format("Scan type %d ends at the wrong point", types[i]);
            Assert(40 + i, info.GetEndPoint() == ends[i], message.GetString());
        }
    }

    void CheckClockwise()
    {
        struct Case
        {
            vekCoordinate direction;
            vekVector axis;
            bool clockwise;
        };
        // The start point is (1, 0, 0). Towards (0, 1, 0) the cross product of the two is (0, 0,
        // 1), which lies along the axis +Z, so the turn is anticlockwise. Turning round either the
        // direction or the axis reverses the answer. In the last row the direction (2, 0, 0) is
        // parallel to the start, the cross product is zero, and this undecided case must read as
        // not clockwise.
        const Case cases[] = {
            {vekCoordinate(0.0, 1.0, 0.0), vekVector(0.0, 0.0, 1.0), false},
            {vekCoordinate(0.0, -1.0, 0.0), vekVector(0.0, 0.0, 1.0), true},
            {vekCoordinate(0.0, 1.0, 0.0), vekVector(0.0, 0.0, -1.0), true},
            {vekCoordinate(2.0, 0.0, 0.0), vekVector(0.0, 0.0, 1.0), false},
        };
        int check = 50;
        for (const Case& c : cases)
        {
            // A new record for each row keeps the axis and points of one row from reaching the
            // next.
            vekScanInCylInfo info;
            // The axis passes through the origin, so the start and direction points are also their
            // own offsets from the axis point.
            info.SetCylinder(vekVPoint(vekCoordinate(0.0, 0.0, 0.0), c.axis));
            info.SetStartPoint(vekCoordinate(1.0, 0.0, 0.0));
            info.SetDirectionPoint(c.direction);
            vekString message;
            message.Format("From (1, 0, 0) towards (%g, %g, %g) about (%g, %g, %g) should %sbe clockwise",
                           c.direction.GetX(), c.direction.GetY(), c.direction.GetZ(), c.axis.GetI(), c.axis.GetJ(),
                           c.axis.GetK(), c.clockwise ? "" : "not ");
            Assert(check++, info.IsClockwise() == c.clockwise, message.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekScanInCylInfoUTest);
