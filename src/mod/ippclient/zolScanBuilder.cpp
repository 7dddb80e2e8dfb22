/*
 * Turns geometry into the argument text of a scan command and sends it through the owning
 * interface without waiting for the scan to end. The methods that send open a motion group, so a
 * density or hint command and the scan it belongs to stay together. The scan points are not
 * returned: they reach the interface's results later, one report at a time. Profile,
 * WholeSurfaceProfile and Arc only choose values and then call the interface, which leads back to
 * CurveProfile, SurfaceProfile and CircleArc.
 */
#include "zolScanBuilder.h"
#include "zolGroupGuard.h"

#include "vekAngle.h"
#include "vekArc.h"
#include "vekGeometryConstants.h"
#include "vekHeadOrientation.h"
#include "vekIPPRxScanOnCircleCmd.h"
#include "vekIPPRxScanOnCurveCmd.h"
#include "vekIPPRxScanOnHelixCmd.h"
#include "vekIPPRxScanOnLineCmd.h"
#include "vekIPPRxScanOnSurfaceCmd.h"
#include "vekLine.h"
#include "vekMove.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileSection.h"
#include "zolServerInterface.h"

#include <cmath>

zolScanBuilder::zolScanBuilder(zolServerInterface& owner) : m_owner(owner)
{
}

bool zolScanBuilder::CircleArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                               const vekAngle& delta, const vekAngle& surfaceAngle, const vekAngle& step)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    // Cleared before the command goes out, so that no point of the new scan can be wiped.
    m_owner.ClearResults();
    const bool sent =
        m_owner.ScanOnCircleCommand(vekIPPRxScanOnCircleCmd().BuildArguments(centre, start, normal, delta, surfaceAngle, step), false);
    return sent;
}

bool zolScanBuilder::HelixArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                              double delta, double surfaceAngle, double step, double pitch)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    m_owner.ClearResults();
    const bool sent = m_owner.ScanOnHelixCommand(
        vekIPPRxScanOnHelixCmd().BuildArguments(centre, start, normal, delta, surfaceAngle, step, pitch), false);
    return sent;
}

bool zolScanBuilder::LineWithHint(const vekCoordinate& start, const vekCoordinate& end, const vekVector& normal,
                                  double stepWidth, double angle, double form)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    m_owner.ClearResults();
    const vekIPPRxScanOnLineCmd builder;
    bool sent = m_owner.SendBuilt("ScanOnLineHint", builder.BuildHintArguments(angle, form), false);
    const vekString arguments = builder.BuildArguments(start, end, normal, stepWidth);
    // A refused hint makes the answer false but does not hold back the scan, since sent is tested
    // last.
    sent = !arguments.IsEmpty() && m_owner.ScanOnLineCommand(arguments, false) && sent;
    return sent;
}

// A profile of one section skips the loop and is a curve. Two sections with the second 5 wide make
// a surface, which is refused if their pitches are 0.5 and 0.4, while a curve takes the first
// pitch whatever the others say. The first section's own width is not looked at.
bool zolScanBuilder::Profile(int mode, bool closed, bool atNominals, double angle, const vekSurfaceProfileCO& profile)
{
    if (profile.GetCount() == 0)
        return false;
    const vekSurfaceProfileSection& first = *profile.GetAt(0);
    double pitch = first.GetPointPitch();
    double spacing = first.GetWeaveLength();
    bool curve = true;
    bool samePitch = true;
    bool sameSpacing = true;
    // Every section must agree with the first, not only those up to the first with a
    // width: a surface scan goes out with the first section's values for all of them.
    for (int i = 1; i < profile.GetCount(); ++i)
    {
        const vekSurfaceProfileSection& section = *profile.GetAt(i);
        if (std::fabs(section.GetWidth()) > 1e-9)
            curve = false;
        if (section.GetPointPitch() != first.GetPointPitch())
            samePitch = false;
        if (section.GetWeaveLength() != first.GetWeaveLength())
            sameSpacing = false;
    }
    if (pitch == 0.0)
        pitch = m_owner.GetPointPitch();
    if (curve)
        return m_owner.ScanOnCurveProfile(closed, pitch, angle, atNominals, profile);
    if (!samePitch || !sameSpacing)
        return false;
    // Half the wavelength replaces a spacing of 0: a wavelength of 2.0 gives 1.0.
    if (spacing == 0.0)
        spacing = m_owner.GetToolNumber(false, "ScanPar.Wavelength") / 2.0;
    return m_owner.ScanOnSurfaceProfile(mode, pitch, spacing, profile, nullptr);
}

bool zolScanBuilder::CurveProfile(bool closed, double pitch, double angle, bool atNominals,
                                  const vekSurfaceProfileCO& profile)
{
    if (profile.GetCount() == 0)
        return false;
    bool withOrientation = profile.GetAt(0)->GetMoveHead();
    vekHeadOrientation orientation(profile.GetAt(0)->GetHeadOrientation());
    bool sameOrientation = true;
    // The kinds must agree in every section, also past a change of orientation.
    for (int i = 1; i < profile.GetCount(); ++i)
    {
        const vekSurfaceProfileSection& section = *profile.GetAt(i);
        // Mixed kinds end the call here, before the results are cleared or a command is sent.
        if (section.GetMoveHead() != withOrientation)
            return false;
        if (!withOrientation || !sameOrientation)
            continue;
        if (m_owner.SameOrientation(section.GetHeadOrientation(), orientation))
            orientation.AssignHeadAngle(section.GetHeadOrientation());
        else
            sameOrientation = false;
    }
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    m_owner.ClearResults();
    const vekIPPRxScanOnCurveCmd builder;
    bool sent = m_owner.SendBuilt("ScanOnCurveDensity", builder.BuildDensityArguments(pitch, angle, atNominals), false);
    // When the last reported orientation already equals the one all sections share, it is left out
    // of the arguments.
    if (withOrientation && sameOrientation && orientation.IsEqual(m_owner.GetLastPosition().GetHeadOrientation()))
        withOrientation = false;
    const vekString arguments = builder.BuildArguments(closed, profile, withOrientation);
    sent = !arguments.IsEmpty() && m_owner.ScanOnCurveCommand(arguments, false) && sent;
    return sent;
}

bool zolScanBuilder::SurfaceProfile(int mode, double pitch, double spacing, const vekSurfaceProfileCO& profile,
                                    vekString* text)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    m_owner.ClearResults();
    const vekString arguments =
        vekIPPRxScanOnSurfaceCmd().BuildArguments(mode, pitch, spacing, profile, m_owner.IsPartCsyActive(),
                                                   m_owner.GetTransformationBuffer());
    const bool sent = !arguments.IsEmpty() && m_owner.ScanOnSurfaceCommand(arguments, false);
    // The caller gets the text even when it is empty or could not be sent.
    if (text != nullptr)
        *text = arguments;
    return sent;
}

// A pitch or weave length of 0 is passed on as it is here; only Profile replaces it with a value
// from the tool.
bool zolScanBuilder::WholeSurfaceProfile(const vekSurfaceProfileCO& profile)
{
    if (profile.GetCount() == 0)
        return false;
    return m_owner.ScanOnSurfaceProfile(3, profile.GetAt(0)->GetPointPitch(), profile.GetAt(0)->GetWeaveLength(), profile, nullptr);
}

bool zolScanBuilder::InCylEndIsPlane(const vekString& text)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    m_owner.ClearResults();
    const bool sent = m_owner.Send("ScanInCylEndIsPlane", text, false);
    return sent;
}

bool zolScanBuilder::InPlaneEndIsSphere(const vekString& text)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    m_owner.ClearResults();
    const bool sent = m_owner.Send("ScanInPlaneEndIsSphere", text, false);
    return sent;
}

bool zolScanBuilder::Arc(const vekArc& arc)
{
    // The step is an angle in degrees: a pitch of 0.5 on a radius of 10 gives 0.5 * 57.2958 / 10,
    // about 2.86. A radius of 0 gives step 0 instead of a division by zero.
    const double step = arc.GetRadius() > 0.0 ? m_owner.GetPointPitch() * vekDEGREES_PER_RADIAN / arc.GetRadius() : 0.0;
    double extent = arc.GetEndAngle() - arc.GetStartAngle();
    // Equal angles mean a full turn, whose direction comes from the sign of the end angle: both at
    // -1.5 give -2 pi, both at 0 give +2 pi.
    if (std::fabs(extent) <= 1e-9)
        extent = arc.GetEndAngle() < 0.0 ? -vekTWO_PI : vekTWO_PI;
    vekCoordinate start;
    if (arc.GetPointList().GetCount() > 0)
        start = arc.GetPointList().Get(0).GetPoint();
    else
        arc.StartPoint(start);
    // The first argument of vekAngle names the unit: 1 goes with radians, 0 with degrees.
    return m_owner.ScanOnCircleArc(arc.GetCenter(), start, arc.GetAxis(), vekAngle(1, extent), vekAngle(1, arc.GetSurfaceAngle()),
                           vekAngle(0, step));
}

// Results already gathered stay, as nothing is cleared here.
bool zolScanBuilder::Line(const vekLine& line)
{
    zolGroupGuard group(m_owner, zolGroupGuard::Kind::Motion);
    const double pitch = m_owner.GetPointPitch();
    const bool sent = m_owner.SendBuilt(
        "ScanOnLine",
        vekIPPRxScanOnLineCmd().BuildArguments(line.GetStartPoint(), line.GetEndPoint(), line.GetSurfaceNormal(), pitch), false);
    return sent;
}
