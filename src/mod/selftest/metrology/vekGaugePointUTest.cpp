// A gauge point: its defaults, its setters, and that its point and its transformed point
// are separate copies.

#include "vekGaugePoint.h"
#include "vekUTest.h"

// Takes one gauge point from its defaults through its setters, then assigns it to a second one.
// CheckVPoint compares six components and moves the caller's check number on by six, so the
// numbers follow the order of the calls.
class vekGaugePointUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekGaugePoint g;
        int n = 1;
        Assert(n++, g.GetGaugeLift() == 0.0, "Lift not 0.0");
        Assert(n++, !g.IsFixed(), "Fixed");
        CheckVPoint(n, g.GetGaugeVPoint(), {0, 0, 0, 0, 0, 0}, "");
        CheckVPoint(n, g.GetTransformedVPoint(), {0, 0, 0, 0, 0, 0}, "");
        g.SetGaugeLift(17);
        Assert(n++, g.GetGaugeLift() == 17.0, "Lift not 17.0");
        g.SetFixed(true);
        Assert(n++, g.IsFixed(), "Not Fixed");
        vekVPoint v;
        v.GetPointRef().SetX(12);
        // The checks expect 1.1 and later 2.2 back, so these components must not be scaled to
        // length 1.
        v.GetVectorRef().SetVectorJ(1.1, false);
        g.SetGaugeVPoint(v);
        CheckVPoint(n, g.GetGaugeVPoint(), {12, 0, 0, 0, 1.1, 0}, "");
        // v still holds X 12 and J 1.1, which is why the transformed point is expected to have
        // them besides Y 15 and K 2.2.
        v.GetPointRef().SetY(15);
        v.GetVectorRef().SetVectorK(2.2, false);
        g.SetTransformedVPoint(v);
        CheckVPoint(n, g.GetTransformedVPoint(), {12, 15, 0, 0, 1.1, 2.2}, "xform ");
        // Setting the transformed point leaves the point alone, and the caller's later
        // changes reach neither.
        v.GetPointRef().SetZ(99);
        CheckVPoint(n, g.GetGaugeVPoint(), {12, 0, 0, 0, 1.1, 0}, "point ");
        CheckVPoint(n, g.GetTransformedVPoint(), {12, 15, 0, 0, 1.1, 2.2}, "xform ");
        vekGaugePoint copy;
        copy.Assign(g);
        Assert(n++, copy.GetGaugeLift() == 17.0 && copy.IsFixed() && copy.GetTransformedVPoint() == g.GetTransformedVPoint(),
               "Assign should copy all four fields");
        return HasPassed();
    }

private:
    struct Six
    {
        double values[6];
    };

    // n is taken by reference and rises once per component: the first call uses 3 to 8 and the
    // second 9 to 14.
    void CheckVPoint(int& n, const vekVPoint& point, const Six& expected, const char* prefix)
    {
        const double actual[6] = {point.GetPoint().GetX(), point.GetPoint().GetY(), point.GetPoint().GetZ(),
                                  point.GetVector().GetI(), point.GetVector().GetJ(), point.GetVector().GetK()};
        const char* names = "XYZIJK";
        for (int i = 0; i < 6; ++i)
        {
            // The components are compared exactly, so the expected numbers must be the very
            // literals that were set.
            vekString text;
            text.Format("%s%c not %g (got %g)", prefix, names[i], expected.values[i], actual[i]);
            Assert(n++, actual[i] == expected.values[i], text.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekGaugePointUTest);
