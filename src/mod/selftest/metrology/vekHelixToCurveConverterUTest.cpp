// A full helical turn around a bore converted to a curve: one section per step width (plus
// the closing one) on the helix, each on the surface, with a head orientation, tag 1, no
// band and the alternative scan speed; a finer chord tolerance gives more sections; a
// step width of 0 and a missing calculator convert nothing.

#include "vekCylinderScanInfo.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadAngleInfo.h"
#include "vekHeadGeometry.h"
#include "vekHelixToCurveConverter.h"
#include "vekMeasMethodParams.h"
#include "vekMeasMethodParamsPTR.h"
#include "vekMove.h"
#include "vekMoveParameters.h"
#include "vekString.h"
#include "vekSurfaceProfileHandler.h"
#include "vekUTest.h"

#include <cmath>
#include <memory>

namespace {
// Converts helix requests into surface profile sections and checks their number and contents.
// Request describes one turn of radius 50 around the Z axis, MakeCalculator supplies the head
// angles, and the member Convert joins them with the shared limits and move parameters. The
// sections arrive in the handler that the caller passes in, while the converter's own answer comes
// back through a reference. Convert overwrites the chord tolerance in the shared parameters on
// every call, so no test depends on the value left by another.
vekCylinderScanInfo Request(double stepDegrees)
{
    vekCylinderScanInfo request;
    request.SetCentreAxis(vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 0, 1)));
    request.SetStartPoint(vekCoordinate(50, 0, 0));
    request.SetDelta(vekAngle(0, 360.0));
    request.SetSfa(vekAngle(0, 180.0));
    request.SetStepW(vekAngle(0, stepDegrees));
    request.SetHelicalPitch(10.0);
    request.SetDo5AxisScan(false);
    request.SetSfaThreshold(vekAngle(0, 45.0));
    request.SetScanSpeed(1);
    return request;
}

// The caller owns the calculator. The converter gets a bare pointer to it, so it must stay alive
// until the conversion is over.
std::unique_ptr<vekHeadAngleCalculator> MakeCalculator(const vekHeadAngleInfo& limits)
{
    const vekMeasMethodParamsPTR params(new vekMeasMethodParams(false, 3.0, vekAngle(0, 1.0), vekAngle(0, 30.0), // owned by params
                                                                vekAngle(0, 5.0)));
    return std::make_unique<vekHeadAngleCalculator>(vekHeadGeometry(limits, 250.0), params);
}
} // namespace

class vekHelixToCurveConverterUTest : public vekUTest
{
public:
    vekHelixToCurveConverterUTest() : m_limits(true)
    {
        m_limits.SetA(-5.0, 120.0, 0.1, 0.0, "A");
        m_limits.SetB(0.0, 360.0, 0.1, 0.0, "B");
        // The pitch is the arc of 10 degrees on radius 50: 2 * pi * 50 * 10 / 360, about 8.73.
        m_parameters.SetPointPitch(2 * M_PI * 50.0 * 10.0 / 360.0);
        m_parameters.SetScanSpeed(5.0);
        // The request asks for 1, the normal speed is 5 and this one is 9, so a section with the
        // wrong speed is recognised.
        m_parameters.SetAltScanSpeed(9.0);
        m_parameters.SetAltScanAccel(13.0);
    }

    bool Run() override
    {
        TestSections();
        TestChordTolerance();
        TestRefused();
        return HasPassed();
    }

private:
    // Answers the count of the handler's whole profile, not of what this call added, so a handler
    // that already holds sections would spoil the result.
    int Convert(double stepDegrees, double chord, vekSurfaceProfileHandler& handler, bool& result)
    {
        vekCylinderScanInfo request = Request(stepDegrees);
        m_parameters.SetChordTolerance(chord);
        const auto calculator = MakeCalculator(m_limits);
        vekHelixToCurveConverter converter(&handler, &m_parameters, &request, m_limits, calculator.get());
        result = converter.Convert();
        return handler.GetProfile().GetCount();
    }

    void TestSections()
    {
        vekSurfaceProfileHandler handler;
        bool result = false;
        // A chord tolerance of 0 leaves the step width to decide: 360 / 10 = 36 steps, and the
        // closing section makes 37.
        const int count = Convert(10.0, 0.0, handler, result);
        vekString text;
        text.Format("Convert answered %d with %d sections, expected 37", result, count);
        Assert(m_check++, result && count == 37, text);
        const vekSurfaceProfileCO& profile = handler.GetProfile();
        for (int i = 0; i < profile.GetCount(); ++i)
        {
            const vekSurfaceProfileSection& s = *profile.GetAt(i);
            const vekCoordinate& p = s.GetPosition();
            // The bore axis is Z through the origin, so the distance from it is the hypotenuse of
            // x and y.
            const double r = std::hypot(p.GetX(), p.GetY());
            text.Format("Section %d at (%g, %g, %g), radius %g: kind %d, tag %d, width %g, height %g, weave %g, "
                        "speed %g, accel %g, head move %d",
                        i, p.GetX(), p.GetY(), p.GetZ(), r, s.GetType(), s.GetTag(), s.GetWidth(), s.GetHeight(),
                        s.GetWeaveLength(), s.GetMoveSpeed(), s.GetMoveAccel(), s.GetMoveHead());
            const bool ok = std::fabs(r - 50.0) < 1e-6 && s.GetType() == vekMove::TOUCH_SCAN_POINT &&
                            s.GetTag() == vekSurfaceProfileSection::ON_SURFACE && s.GetWidth() == 0.0 &&
                            s.GetHeight() == 0.0 && s.GetWeaveLength() == 100.0 && s.GetMoveSpeed() == 9.0 &&
                            s.GetMoveAccel() == 13.0 && s.GetMoveHead() &&
                            std::fabs(s.GetPointPitch() - m_parameters.GetPointPitch()) < 1e-12;
            Assert(m_check++, ok, text);
        }
        // Index 36 exists only with the full count; a wrong count has already failed above.
        if (profile.GetCount() == 37)
        {
            // One full turn at a helical pitch of 10 rises by 10. The sign is left open because
            // the test does not fix the sense of the helix.
            const double rise = profile.GetAt(36)->GetPosition().GetZ() - profile.GetAt(0)->GetPosition().GetZ();
            text.Format("The helix rises by %g over one turn, expected 10 in either sense", rise);
            Assert(m_check++, std::fabs(std::fabs(rise) - 10.0) < 1e-6, text);
        }
    }

    void TestChordTolerance()
    {
        vekSurfaceProfileHandler coarse, fine;
        bool result = false;
        // A step width of 90 degrees gives 5 points; the chord tolerances ask for more.
        const int nCoarse = Convert(90.0, 1.0, coarse, result);
        // On radius 50 a step of angle w strays from the arc by 50 * (1 - cos(w / 2)), which is
        // 14.6 at 90 degrees. Staying within 1.0 needs steps of about 23 degrees, within 0.1 about
        // 7, so both counts exceed 5 and the second is larger.
        const int nFine = Convert(90.0, 0.1, fine, result);
        vekString text;
        text.Format("Chord tolerance 1.0 gave %d sections, 0.1 gave %d", nCoarse, nFine);
        Assert(m_check++, nCoarse > 5 && nFine > nCoarse, text);
    }

    void TestRefused()
    {
        vekSurfaceProfileHandler handler;
        bool result = true;
        const int count = Convert(0.0, 0.0, handler, result);
        Assert(m_check++, !result && count == 0, "A step width of 0 should be refused without sections");

        // This case builds its converter directly, since Convert always supplies a calculator. The
        // handler is still empty after the refusal above, so a count of 0 holds for both cases.
        vekCylinderScanInfo request = Request(10.0);
        vekHelixToCurveConverter converter(&handler, &m_parameters, &request, m_limits, nullptr);
        Assert(m_check++, !converter.Convert() && handler.GetProfile().GetCount() == 0,
               "A converter without calculator should convert nothing");
    }

    // Runs on through the three tests, so the check numbers depend on their order and on the
    // number of sections.
    int m_check = 1;
    vekHeadAngleInfo m_limits;
    vekMoveParameters m_parameters;
};

VEK_REGISTER_UTEST(vekHelixToCurveConverterUTest);
