/*
 * Computes the scan pair by pair. Run fits a whole number of weaves to each pair, CalculateSegment
 * steps along it and places points from two sine phases, one sideways and one in depth, and Finish
 * reports the closing section. The point a weave segment returns is the start of the next weave
 * segment. A run also changes m_startMode and m_step, so pairs must be handled in order and a
 * second run begins with what the first left behind.
 */
#include "vekScanCalc.h"

#include "vekHeadAngleCalculator.h"
#include "vekHeadAngleInfo.h"
#include "vekHeadGeometry.h"
#include "vekPositionHandler.h"

#include <cmath>

namespace {
// Exact at whole multiples of 90 degrees, so that the sides and the centre line of the
// weave, and the start of the next segment, carry no rounding.
double Sine(double degrees)
{
    // Whole quarter turns take the exact branch, and the bound keeps the cast to long long in
    // range. For -90, quarters is -1, the remainder -1 becomes 3 and the result is exactly -1.
    const double quarters = degrees / 90.0;
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e15)
    {
        const long long q = static_cast<long long>(quarters) % 4;
        const int r = static_cast<int>(q < 0 ? q + 4 : q);
        return r == 1 ? 1.0 : r == 3 ? -1.0 : 0.0;
    }
    return std::sin(degrees * M_PI / 180.0);
}

// An angle of 180 degrees or more brought below 180 by whole turns.
double Wrapped(double degrees)
{
    // Negative angles pass unchanged. For 270 the floor of 450 / 360 is 1, giving -90.
    return degrees >= 180.0 ? degrees - 360.0 * std::floor((degrees + 180.0) / 360.0) : degrees;
}

vekVector Cross(const vekVector& a, const vekVector& b)
{
    vekVector out;
    a.CrossProduct(b, out);
    out.Normalise();
    return out;
}

vekVector Direction(const vekCoordinate& from, const vekCoordinate& to)
{
    return vekVector(from, to, true);
}

vekVector Reversed(const vekVector& v)
{
    vekVector out(v);
    out.Reverse();
    return out;
}

// The phase is the starting angle of the sideways sine: -90 and 90 begin at the two edges, 180 and
// 0 on the centre line. An unknown mode clears known, and Run then makes no weave points.
double PhaseOfMode(int mode, bool& known)
{
    known = true;
    switch (mode)
    {
    case vekScanCalc::SIDE_NEGATIVE:
        return -90.0;
    case vekScanCalc::SIDE_POSITIVE:
        return 90.0;
    case vekScanCalc::CENTRE_NEGATIVE:
        return 180.0;
    case vekScanCalc::CENTRE_POSITIVE:
        return 0.0;
    default:
        known = false;
        return 0.0;
    }
}

int FlippedMode(int mode)
{
    switch (mode)
    {
    case vekScanCalc::SIDE_NEGATIVE:
        return vekScanCalc::SIDE_POSITIVE;
    case vekScanCalc::SIDE_POSITIVE:
        return vekScanCalc::SIDE_NEGATIVE;
    case vekScanCalc::CENTRE_NEGATIVE:
        return vekScanCalc::CENTRE_POSITIVE;
    case vekScanCalc::CENTRE_POSITIVE:
        return vekScanCalc::CENTRE_NEGATIVE;
    default:
        return mode;
    }
}
} // namespace

vekScanCalc::vekScanCalc() = default;

vekScanCalc::vekScanCalc(const vekSurfaceProfileCO& profile, int startMode, bool flag1, bool flag2, double value)
    : m_startMode(startMode), m_flag1(flag1), m_flag2(flag2), m_value(value), m_profile(profile)
{
}

vekScanCalc::~vekScanCalc() = default;

// Leaves the handler and the step alone. Run flips the start mode, so call this again before
// another Calculate that must begin in a given mode.
void vekScanCalc::Set(const vekSurfaceProfileCO& profile, int startMode, bool flag1, bool flag2, double value)
{
    m_profile.Assign(profile);
    m_startMode = startMode;
    m_flag1 = flag1;
    m_flag2 = flag2;
    m_value = value;
}

bool vekScanCalc::OnPoint(int, const vekSurfaceProfileSection&)
{
    return false;
}

void vekScanCalc::Calculate()
{
    // Run clears m_output before it returns, so no pointer to this local remains.
    vekSurfaceProfileCO output;
    Run(output);
}

void vekScanCalc::Finish(const vekSurfaceProfileSection& last)
{
    if (!m_handler)
    {
        OnPoint(LAST_SECTION, last);
        return;
    }
    m_handler->AddScanMove(last);
    m_handler->EndScan();
}

void vekScanCalc::Run(vekSurfaceProfileCO& output)
{
    m_output = m_handler ? nullptr : &output;
    const int count = m_profile.GetCount();
    vekCoordinate start = count > 0 ? m_profile.GetAt(0)->GetPosition() : vekCoordinate();
    for (int i = 0; i + 1 < count; ++i)
    {
        const vekSurfaceProfileSection& a = *m_profile.GetAt(i);
        const vekSurfaceProfileSection& b = *m_profile.GetAt(i + 1);
        const bool last = i == count - 2;
        if (a.GetWidth() == 0.0 && b.GetWidth() == 0.0)
        {
            if (!m_handler)
                OnPoint(i == 0 ? FIRST_POINT : NEXT_POINT, a);
            else
            {
                m_handler->BeginScan();
                m_handler->AddScanMove(a);
            }
            if (last)
                Finish(b);
            continue;
        }

        const double length = a.GetPosition().Distance(b.GetPosition());
        double weave = a.GetWeaveLength();
        // A weave length of 0 (or less) would give no finite count of weaves: one weave over
        // the pair instead.
        if (!(weave > 0.0))
            weave = length;
        double cycles = length > 0.0 ? length / weave : 0.0;
        // Fits a whole number of weaves to the pair. Length 25 with weave 10 gives 2.5, rounded to
        // 3 weaves of 8.33; length 3 gives 0.3, which rounds to 0 and is raised to 1, a weave of
        // 3.
        if (length > 0.0 && cycles != std::trunc(cycles))
        {
            cycles = std::floor(cycles + 0.5);
            if (cycles == 0.0)
                cycles = 1.0;
            weave = length / cycles;
        }
        // CalculateSegment reads the step from the member and needs it above 0, or its loop would
        // not advance. A weave of 10 gives a step of 2.
        if (a.GetPointPitch() < 5.0 * weave || !(m_step > 0.0))
            m_step = weave / 5.0;

        bool known = false;
        const double phase = PhaseOfMode(m_startMode, known);
        // Coinciding sections have no travel direction and give no weave.
        if (known && length > 0.0)
        {
            const vekVector travel = Direction(a.GetPosition(), b.GetPosition());
            // Left at zero, this tells CalculateSegment that no segment follows.
            vekVector next(0.0, 0.0, 0.0);
            if (!last)
                next = Direction(b.GetPosition(), m_profile.GetAt(i + 2)->GetPosition());
            const vekVector lateral0 = Cross(a.GetVector(), travel);
            const vekVector down0 = Reversed(a.GetVector());
            start = CalculateSegment(i, start, a, b, phase, down0, lateral0, weave, travel, next, length);
        }
        // One weave length advances the sideways phase by only 180 degrees, so an odd count ends
        // on the opposite side: 3 weaves from mode 1 end at +width/2, and the next pair must start
        // in mode 2.
        if (static_cast<long long>(cycles) % 2 != 0)
            m_startMode = FlippedMode(m_startMode);
        if (last)
            Finish(b);
    }
    m_output = nullptr;
}

vekCoordinate vekScanCalc::CalculateSegment(int index, const vekCoordinate& start, const vekSurfaceProfileSection& a,
                                            const vekSurfaceProfileSection& b, double phase, const vekVector& down0,
                                            const vekVector& lateral0, double weave, const vekVector& travel,
                                            const vekVector& next, double length)
{
    // Run skips coinciding sections, so length is above 0 and the divisions by it are finite.
    double n = std::floor(length / weave);
    if (n < 1.0)
        n = 1.0;
    const double r = length / n;
    // Half the width change per unit of path: from width 4 to 8 over 10 the slope is 0.2, so at
    // distance 5 the half width is 2 + 1 = 3.
    const double dW = (b.GetWidth() - a.GetWidth()) / 2.0 / length;
    const double dH = (b.GetHeight() - a.GetHeight()) / length;
    const double dR = (b.GetWeaveLength() - a.GetWeaveLength()) / length;
    const double step = m_step;
    // The depth phase starts at 90 for the side modes, which is full height, and at 270 for the
    // centre modes, which is the surface.
    const double z0 = phase == 0.0 || phase == 180.0 ? 180.0 : 0.0;

    // The closing sideways direction comes from the following segment, so the sweep turns
    // gradually towards it.
    vekVector latB = next.GetLength() > 0.0 ? Cross(b.GetVector(), next) : Cross(b.GetVector(), travel);
    const vekVector downB = Reversed(b.GetVector());
    double d = 0.0;
    while (d <= length)
    {
        const double t = d / length;
        // With a weave length changing along the pair the period could reach 0: the phase
        // then stays where it is.
        const double halfPeriod = (dR * d + r) / 2.0;
        // Depth makes a full turn while the sideways phase makes half of one. With r = 10 and
        // phase -90, distance 5 gives pY 0 and pZ -90, the centre line at the surface; distance 10
        // gives pY 90 and pZ 90, the other edge at full height.
        double pY = (halfPeriod != 0.0 ? 90.0 * d / halfPeriod : 0.0) + phase;
        const double pZ = Wrapped((halfPeriod != 0.0 ? 90.0 * d / (halfPeriod / 2.0) : 0.0) + z0 + 90.0);
        pY = Wrapped(pY);
        const double h = a.GetHeight() + dH * d;
        const double zOff = Sine(pZ) * h / 2.0;
        const double yOff = Sine(pY) * (a.GetWidth() / 2.0 + dW * d);

        vekVector down;
        down.Interpolate(down0, downB, t);
        vekVector lateral;
        lateral.Interpolate(lateral0, latB, t);

        vekCoordinate p(start);
        // Going down half the height first centres the depth swing, so a zOff between -h/2 and h/2
        // covers depths 0 to h.
        p.MoveAlong(down, h / 2.0);
        p.MoveAlong(lateral, yOff);
        p.MoveAlong(down, zOff);
        p.MoveAlong(travel, d);
        // The segment's last point is not reported here but handed back to Run as the next start.
        if (d + step > length)
            return p;

        vekSurfaceProfileSection point(a);
        point.SetPosition(p, true);
        if (a.GetMoveHead())
            SetWeaveHeadOrientation(a, b, t, point);

        if (index == 0 && d == 0.0)
        {
            if (!m_handler)
            {
                // False stops this segment only; Run goes on with the next pair.
                if (!OnPoint(FIRST_POINT, point))
                    return p;
            }
            else
            {
                m_handler->BeginScan();
                m_handler->AddScanMove(point);
            }
        }
        else if (!m_handler)
        {
            if (!OnPoint(NEXT_POINT, point))
                return p;
        }
        else if (std::floor(p.GetX() + 0.5) != b.GetPosition().GetX())
            m_handler->AddScanMove(point);
        d += step;
    }
    vekCoordinate end(start);
    end.MoveAlong(travel, d);
    return end;
}

// Blends the two head directions as vectors and converts the result back to A and B angles. When
// the calculator finds none, the point keeps the orientation copied from a.
void vekScanCalc::SetWeaveHeadOrientation(const vekSurfaceProfileSection& a, const vekSurfaceProfileSection& b,
                                          double t, vekSurfaceProfileSection& point) const
{
    vekVector probe;
    probe.Interpolate(a.GetHeadOrientation().GetProbeVector(), b.GetHeadOrientation().GetProbeVector(), t);
    vekVector secondary;
    secondary.Interpolate(a.GetHeadOrientation().GetSecondaryVector(), b.GetHeadOrientation().GetSecondaryVector(), t);
    vekHeadAngleInfo limits(true);
    limits.SetA(-180.0, 180.0, 0.01, 0.01, "A");
    limits.SetB(-180.0, 180.0, 0.01, 0.01, "B");
    vekHeadAngleCalculator calculator;
    calculator.SetHeadGeometry(vekHeadGeometry(limits, 1.0));
    vekHeadOrientation orientation(0.0, 0.0);
    if (calculator.HeadAnglesFromVectors(probe, secondary, orientation, 0.01, 0.01))
        point.SetHeadOrientation(orientation, true);
}
