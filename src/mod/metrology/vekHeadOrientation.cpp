/*
 * Holds one A/B position of a probe head and converts between those angles and directions in
 * machine coordinates. The conversions share one process-wide mount (A axis, B axis, default probe
 * and secondary vectors), copied under a lock, from which a head coordinate system is built; in it
 * a direction's elevation plus 90 is A and its azimuth minus 90 is B. Wanted directions run from
 * SetFromStylusAlignment through SetFromVectors to AnglesFromVectors, which rounds and checks them
 * against the limits. The direction setters store through SetA and SetB, which drop the
 * calibration on a real change.
 */
#include "vekHeadOrientation.h"

#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekCoordinateSystem.h"
#include "vekCyclicRange.h"
#include "vekGeometryConstants.h"
#include "vekHeadAngleInfo.h"
#include "vekMemberTableEntry.h"
#include "vekNLSNeutralNumbers.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace {
// Default handed to the config reader to detect an absent key; a component of an axis direction
// does not come near this value.
constexpr double MISSING_COMPONENT = 999.0;

vekHeadOrientation::Mount DefaultMount()
{
    // These values agree with the rule in LoadHeadAxes: the third vector is the reverse of the
    // second, and the fourth is the second crossed with the first.
    return {vekVector(-1.0, 0.0, 0.0), vekVector(0.0, 0.0, 1.0), vekVector(0.0, 0.0, -1.0),
            vekVector(0.0, -1.0, 0.0)};
}

// The head mount and its guard: set rarely (start-up, configuration), read by every
// calculation, possibly from another thread.
std::mutex& MountGuard()
{
    // A function-local static is built on first use, and thread-safely, so the guard also exists
    // for code that runs during static initialisation.
    static std::mutex guard;
    return guard;
}

vekHeadOrientation::Mount& MountValue()
{
    static vekHeadOrientation::Mount mount = DefaultMount();
    return mount;
}

vekVector Rotated(const vekVector& v, const vekVector& axis, double degrees)
{
    vekVector r(v);
    r.RotateAbout(axis, degrees * vekRADIANS_PER_DEGREE);
    return r;
}

// Removes rounding residue, such as the 6e-17 that the cosine of 90 degrees leaves in a component
// that should be zero.
vekVector Snapped(vekVector v)
{
    v.ClearTinyComponents();
    return v;
}

vekVector ToCsy(const vekCoordinateSystem& system, vekVector v)
{
    system.VectorToCsy(v);
    return v;
}

// Degrees of azimuth in [0, 360) and elevation in [-90, 90].
void AzimuthElevation(const vekVector& v, double& azimuth, double& elevation)
{
    v.GetAzimuthElevation(azimuth, elevation);
    azimuth *= vekDEGREES_PER_RADIAN;
    elevation *= vekDEGREES_PER_RADIAN;
}

// Halves go up, towards plus infinity: with step 7.5, 11.25 gives 15 but -11.25 gives -7.5. The
// step must not be zero, which the callers check first.
double HeadOrientationRoundToStep(double angle, double step)
{
    return step * std::floor(angle / step + 0.5);
}

// Scans "A%lf-B%lf" with neutral decimals; answers the count of numbers found.
int ScanText(const vekString& text, double& a, double& b)
{
    const vekNLSNeutralNumbers neutral;
    // The dash is a separator and not a sign: "A15.0-B-90.0" gives 15 and -90. Empty text gives a
    // negative count, so callers must compare with the number they need and not test for zero.
    return std::sscanf(text.GetString(), "A%lf-B%lf", &a, &b);
}
} // namespace

const vekClassInfo vekHeadOrientation::s_classInfo("vekHeadOrientation", &vekHeadOrientation::CreateDefault);

const vekMemberTableEntry vekHeadOrientation::s_memberTable[] = {
    vekMemberDouble<&vekHeadOrientation::m_calibratedTipRadius>("CalibratedTipRadius"),
    vekMemberString<&vekHeadOrientation::m_changePosition>("ChangePosition"),
    vekMemberObject<&vekHeadOrientation::m_nominalOffset>("NominalOffset"),
    vekMemberObject<&vekHeadOrientation::m_calibratedOffset>("CalibratedOffset"),
    vekMemberEnd(),
};

vekClassBase* vekHeadOrientation::CreateDefault()
{
    return new vekHeadOrientation();
}

vekHeadOrientation::vekHeadOrientation() : m_changePosition("Use Default")
{
}

vekHeadOrientation::vekHeadOrientation(double a, double b) : vekHeadAngle(a, b, vekCalibration(0)), m_changePosition("Use Default")
{
}

// Accepts partial text: "A15.0" sets A and leaves B at the base class's start value, whereas
// SetFromText insists on both numbers. The angles are written directly, without the calibration
// handling of SetA and SetB.
vekHeadOrientation::vekHeadOrientation(const vekString& text) : m_changePosition("Use Default")
{
    double a = 0.0;
    double b = 0.0;
    const int found = ScanText(text, a, b);
    if (found >= 1)
        GetARef() = a;
    if (found >= 2)
        GetBRef() = b;
}

vekHeadOrientation::vekHeadOrientation(const vekHeadAngle& headAngle)
    : vekHeadAngle(headAngle), m_changePosition("Use Default")
{
}

vekHeadOrientation::vekHeadOrientation(const vekHeadOrientation& other)
    : vekHeadAngle(other), m_calibratedTipRadius(other.m_calibratedTipRadius), m_changePosition(other.m_changePosition)
{
}

vekHeadOrientation& vekHeadOrientation::operator=(const vekHeadOrientation& other)
{
    vekHeadAngle::operator=(other);
    m_calibratedOffset = other.m_calibratedOffset;
    m_calibratedTipRadius = other.m_calibratedTipRadius;
    return *this;
}

vekHeadOrientation::~vekHeadOrientation() = default;

// Takes over only the base class part; offsets, tip radius and change position of this orientation
// stay.
void vekHeadOrientation::AssignHeadAngle(const vekHeadAngle& headAngle)
{
    vekHeadAngle::operator=(headAngle);
}

void vekHeadOrientation::AssignAll(const vekHeadOrientation& other)
{
    *this = other;
    // The assignment operator leaves these two members alone, so they are added here.
    m_nominalOffset = other.m_nominalOffset;
    m_changePosition = other.m_changePosition;
}

void vekHeadOrientation::Save(vekSessionSaver& saver) const
{
    saver.SaveMembers(this);
    // The base members are written as a part of their own under vekHeadAngle's class info, the
    // same object that LoadBaseParts compares against when reading.
    saver.SaveBase(this, &vekHeadAngle::s_classInfo, vekHeadAngle::GetMemberTable());
}

void vekHeadOrientation::LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader)
{
    if (classInfo == &vekHeadAngle::s_classInfo)
        loader.LoadBase(this, vekHeadAngle::GetMemberTable());
}

const vekMemberTableEntry* vekHeadOrientation::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekHeadOrientation::GetClassInfo() const
{
    return &s_classInfo;
}

bool vekHeadOrientation::SetA(double a)
{
    // The value is stored exactly, also when it is within 1e-9 of the old one (a rounded
    // angle must read back as the step multiple); only a real change clears the
    // calibration.
    const bool changed = vekHeadAngle::SetA(a);
    GetARef() = a;
    if (changed)
        SetCalibrated(false);
    return changed;
}

bool vekHeadOrientation::SetB(double b)
{
    // The value is stored exactly, also when it is within 1e-9 of the old one (a rounded
    // angle must read back as the step multiple); only a real change clears the
    // calibration.
    const bool changed = vekHeadAngle::SetB(b);
    GetBRef() = b;
    if (changed)
        SetCalibrated(false);
    return changed;
}

bool vekHeadOrientation::SetAB(double a, double b)
{
    // Both setters run before their answers are combined; writing SetA(a) || SetB(b) would skip B
    // whenever A had changed.
    const bool changedA = SetA(a);
    const bool changedB = SetB(b);
    return changedA || changedB;
}

// Axis 1 is A and axis 2 is B; another number changes nothing.
void vekHeadOrientation::SetAngleOfAxis(double value, int axis)
{
    if (axis == 1)
        SetA(value);
    else if (axis == 2)
        SetB(value);
}

vekVector vekHeadOrientation::GetStylusSecondaryVector(const vekVector& v) const
{
    return StylusSecondary(GetMount(), v);
}

// Gives the secondary direction belonging to a stylus v that is not along the probe: (probe x v) x
// v, which is perpendicular to v and lies in the plane of probe and v, on the side away from the
// probe. With probe (0,0,-1) and v (0,-1,0) the first product is (-1,0,0) and the result (0,0,1).
// If the first product fails there is no such plane, and the mount's own secondary is used.
vekVector vekHeadOrientation::StylusSecondary(const Mount& mount, const vekVector& v)
{
    vekVector t;
    if (!mount.m_probe.CrossProduct(v, t))
        return mount.m_secondary;
    vekVector result;
    t.CrossProduct(v, result);
    return result;
}

vekString vekHeadOrientation::ToText() const
{
    vekString text;
    // One decimal is kept, so 12.34 is written as 12.3 and reading the text back gives the
    // shortened angle.
    text.Format("A%.1lf-B%.1lf", GetA(), GetB());
    return text;
}

bool vekHeadOrientation::SetFromText(const vekString& text)
{
    double a = 0.0;
    double b = 0.0;
    if (ScanText(text, a, b) != 2)
        return false;
    SetAB(a, b);
    return true;
}

vekVector vekHeadOrientation::GetProbeVector() const
{
    const Mount mount = GetMount();
    vekVector u;
    // The inverse of SetFromProbeVector. A 0 gives elevation -90, straight against the B axis,
    // whatever B is; A 90 with B 0 gives azimuth 90 and elevation 0, the head system's Y axis,
    // which is (0,-1,0) in the default mount.
    u.SetAzimuthElevation((GetB() + 90.0) * vekRADIANS_PER_DEGREE, (GetA() - 90.0) * vekRADIANS_PER_DEGREE);
    u.Normalise();
    u.ClearTinyComponents();
    GetHeadCoordinateSystem(mount).VectorFromCsy(u);
    return u;
}

vekVector vekHeadOrientation::GetSecondaryVector() const
{
    const Mount mount = GetMount();
    // The A turn comes first, about the A axis as it stands at B 0, and the B turn then carries
    // the result along, as the head carries its A axis. Swapping the two would need the A axis
    // already turned by B.
    return Snapped(Rotated(Rotated(mount.m_secondary, mount.m_aAxis, GetA()), mount.m_bAxis, GetB()));
}

void vekHeadOrientation::CalcPrimaryAndSecondary(const vekVector& v, vekVector& primary, vekVector& secondary) const
{
    const Mount mount = GetMount();
    vekVector p(v);
    p.Normalise();
    p.Reverse();
    primary = Snapped(Rotated(Rotated(p, mount.m_aAxis, GetA()), mount.m_bAxis, GetB()));
    // For a stylus along the probe the cross products below would vanish, so the secondary is
    // simply the mount's, turned with the head.
    if (v.IsParallel(mount.m_probe))
    {
        secondary = Snapped(Rotated(Rotated(mount.m_secondary, mount.m_aAxis, GetA()), mount.m_bAxis, GetB()));
        return;
    }
    // The same construction as StylusSecondary, done after the turn: t is the turned probe vector
    // and s the turned stylus, which is the reverse of the primary.
    const vekVector t = Snapped(Rotated(Rotated(mount.m_probe, mount.m_aAxis, GetA()), mount.m_bAxis, GetB()));
    vekVector s(primary);
    s.Reverse();
    vekVector ts;
    t.CrossProduct(s, ts);
    ts.CrossProduct(s, secondary);
}

vekVector vekHeadOrientation::RotateToOrientation(const vekVector& v) const
{
    const vekCoordinateSystem head = GetHeadCoordinateSystem();
    vekVector r(v);
    head.VectorToCsy(r);
    vekCoordinateSystem rotation(vekString("Head Roatation"));
    rotation.SetEulerAngles(GetB(), GetA(), 0.0, vekString("ZXZr"));
    rotation.VectorFromCsy(r);
    head.VectorFromCsy(r);
    // The length of the input is lost here, so this suits directions and not offsets;
    // CalcNominalOffset handles those.
    r.Normalise();
    return r;
}

void vekHeadOrientation::GetProbeAxes(vekVector& x, vekVector& y, vekVector& z) const
{
    z = GetProbeVector();
    z.Reverse();
    y = GetSecondaryVector();
    y.Reverse();
    // Y must be perpendicular to Z before the cross product, or X would not complete a
    // right-handed orthogonal frame. In the default mount at A 0 and B 0 the result is X (1,0,0),
    // Y (0,1,0), Z (0,0,1).
    y.MakeOrthogonalTo(z);
    y.CrossProduct(z, x);
}

vekCoordinateSystem& vekHeadOrientation::GetProbeCoordinateSystem(vekCoordinateSystem& system) const
{
    vekVector x;
    vekVector y;
    vekVector z;
    GetProbeAxes(x, y, z);
    system.SetFromAxes(vekCoordinate(), x, y, z);
    return system;
}

// Takes radians, unlike the angle setters and getters of this class, which work in degrees.
vekVector vekHeadOrientation::GetAAxisAtB(double radians)
{
    const Mount mount = GetMount();
    vekVector a(mount.m_aAxis);
    a.RotateAbout(mount.m_bAxis, radians);
    return a;
}

void vekHeadOrientation::CalcNominalOffset(const vekCoordinate& offset)
{
    const vekCoordinateSystem head = GetHeadCoordinateSystem();
    vekCoordinate p(offset);
    head.PointToCsy(p);
    vekCoordinateSystem aRotation(vekString("Head A Rotation"));
    // Expressing a point in a system turned by -A turns the point itself by +A. A is applied
    // before B because the B axis carries the A axis.
    aRotation.RotateX(-GetA());
    aRotation.PointToCsy(p);
    vekCoordinateSystem bRotation(vekString("Head BRotation"));
    bRotation.RotateZ(-GetB());
    bRotation.PointToCsy(p);
    head.PointFromCsy(p);
    m_nominalOffset = p;
}

void vekHeadOrientation::SetFromProbeVector(const vekVector& v)
{
    const vekVector h = ToCsy(GetHeadCoordinateSystem(), v);
    double azimuth = 0.0;
    double elevation = 0.0;
    AzimuthElevation(h, azimuth, elevation);
    // With an azimuth in [0, 360), the B set below lies in [-90, 270); it is neither brought into
    // the limits' range nor rounded here, as AnglesFromVectors does.
    SetA(elevation + 90.0);
    // Along the B axis (up or down) the stylus gives no B.
    if (!vekIsWithin(90.0 - elevation, vekZERO_VALUE) && !vekIsWithin(elevation + 90.0, vekZERO_VALUE))
        SetB(azimuth - 90.0);
}

// Works for a stylus hanging along the default probe vector, hence A 0: B is the angle about that
// vector from the mount's secondary to w, both first projected perpendicular to it.
void vekHeadOrientation::SetFromSecondaryVector(const vekVector& w)
{
    const Mount mount = GetMount();
    const vekCoordinateSystem head = GetHeadCoordinateSystem(mount);
    vekVector wh = ToCsy(head, w);
    const vekVector p = ToCsy(head, mount.m_probe);
    vekVector s = ToCsy(head, mount.m_secondary);
    wh.MakeOrthogonalTo(p);
    s.MakeOrthogonalTo(p);
    double theta = s.AngleBetween(wh);
    // The angle between two vectors has no direction of its own, so the sign is settled about the
    // probe vector. If that fails, the angles stay as they were.
    if (!s.FixRotationSign(wh, p, theta))
        return;
    SetA(0.0);
    SetB(theta * vekDEGREES_PER_RADIAN);
}

// Computes the angles without touching an orientation. It writes a and b even when it answers
// false, so a caller must test the answer before using them. A zero maxARounding or
// maxSecondaryDeviation switches that check off.
bool vekHeadOrientation::AnglesFromVectors(const Mount& mount, const vekVector& v, const vekVector& w,
                                           const vekHeadAngleInfo& limits, double maxARounding,
                                           double maxSecondaryDeviation, double minimumA, double& a, double& b)
{
    bool ok = true;
    const vekCoordinateSystem head = GetHeadCoordinateSystem(mount);
    const vekVector vh = ToCsy(head, v);
    double azimuth = 0.0;
    double elevation = 0.0;
    AzimuthElevation(vh, azimuth, elevation);
    const double rawA = elevation + 90.0;
    a = rawA;
    b = azimuth - 90.0;
    const double aStep = limits.GetAIncrement(1);
    if (limits.IsIndexed() && aStep != 0.0)
        a = HeadOrientationRoundToStep(a, aStep);
    // The rounded angle is tested, not the raw one: with step 7.5 and maximum 110, a raw 109
    // rounds to 112.5 and is refused.
    if (limits.GetARange().GetMax() < a)
        ok = false;
    // This too compares the rounded A. With step 7.5 a raw 3 becomes 0, so B then comes from the
    // secondary even though the stylus has an azimuth.
    if (minimumA > a)
    {
        // The stylus hangs practically along the default probe vector: B from the secondary.
        a = 0.0;
        const vekVector wh = ToCsy(head, w);
        vekVector u(wh);
        u.MakeOrthogonalTo(vh);
        vekVector s = ToCsy(head, mount.m_secondary);
        s.MakeOrthogonalTo(vh);
        double theta = s.AngleBetween(u);
        ok = s.FixRotationSign(u, vh, theta);
        b = theta * vekDEGREES_PER_RADIAN;
        // Measures how far w is from being perpendicular to the stylus: a secondary at 80 degrees
        // to it deviates by 10.
        const double deviation = std::fabs(wh.AngleBetween(u) * vekDEGREES_PER_RADIAN);
        if (maxSecondaryDeviation != 0.0 && maxSecondaryDeviation < deviation)
            ok = false;
    }
    // Azimuth minus 90 can lie outside the B range, for example 225 becomes -135 in a range of
    // -180 to 180. The rounding follows, to multiples of the step counted from zero.
    b = limits.GetBRange().ConvertToRangeINCL(b);
    const double bStep = limits.GetBIncrement(1);
    if (limits.IsIndexed() && bStep != 0.0)
        b = HeadOrientationRoundToStep(b, bStep);
    // Also covers an A forced to 0 above: a raw 3 set to 0 fails a permitted rounding of 2.
    if (maxARounding != 0.0 && std::fabs(rawA - a) > maxARounding)
        ok = false;
    return ok;
}

bool vekHeadOrientation::SetFromVectors(const vekVector& v, const vekVector& w, const vekHeadAngleInfo& limits,
                                        double maxARounding, double maxSecondaryDeviation, double minimumA)
{
    // Results go to locals first, so a failed computation leaves both the angles and the
    // calibration untouched.
    double a = 0.0;
    double b = 0.0;
    if (!AnglesFromVectors(GetMount(), v, w, limits, maxARounding, maxSecondaryDeviation, minimumA, a, b))
        return false;
    SetAB(a, b);
    return true;
}

bool vekHeadOrientation::SetFromStylusAlignment(const vekVector& stylus, const vekVector& target, const vekVector& w,
                                                const vekHeadAngleInfo& limits)
{
    constexpr double MINIMUM_A = 0.002565;
    const Mount mount = GetMount();
    // The target is the tool axis, which points from tip to head, so the stylus has to lie along
    // its reverse.
    vekVector e(target);
    e.Reverse();
    if (stylus == mount.m_probe)
        return SetFromVectors(e, w, limits, 0.0, 0.0, MINIMUM_A);

    // Turn the head so that the stylus, not the probe body, lies along e with its
    // secondary along the wanted direction.
    vekVector p(e);
    vekVector s(w);
    TransformForStylus(mount, stylus, StylusSecondary(mount, stylus), p, s);
    // After the transform p and s say where the probe body must point, so the ordinary probe
    // computation applies. The zero tolerances disable the rounding and deviation checks; the A
    // maximum still counts.
    return SetFromVectors(p, s, limits, 0.0, 0.0, MINIMUM_A);
}

// Takes the wanted stylus directions in primary and secondary and replaces them by the probe body
// directions that produce them. The first rotation links the stylus frame with the mount's probe
// frame, the second links that frame with the wanted one; rotations do not commute, so their order
// matters.
void vekHeadOrientation::TransformForStylus(const Mount& mount, const vekVector& stylus,
                                            const vekVector& stylusSecondary, vekVector& primary, vekVector& secondary)
{
    vekVector x(secondary);
    // The wanted secondary need not be perpendicular to the primary; only its perpendicular part
    // can serve as a frame axis.
    x.MakeOrthogonalTo(primary);
    vekMatrix m1;
    m1.SetRotationBetweenFrames(mount.m_probe, mount.m_secondary, stylus, stylusSecondary);
    vekVector p(mount.m_probe);
    vekVector s(mount.m_secondary);
    m1.TransformVector(p);
    m1.TransformVector(s);
    vekMatrix m2;
    m2.SetRotationBetweenFrames(primary, x, mount.m_probe, mount.m_secondary);
    m2.TransformVector(p);
    m2.TransformVector(s);
    // Written last, because the second rotation is still built from the wanted primary.
    primary = p;
    secondary = s;
}

void vekHeadOrientation::Validate(const vekHeadAngleInfo& limits)
{
    limits.Validate(GetARef(), GetBRef());
}

bool vekHeadOrientation::IsEqual(const vekHeadOrientation& other) const
{
    // Brings both B values into one turn first, so that 270 and -90 count as equal. Only the
    // angles are compared, not offsets, tip radius or calibration.
    const vekCyclicRange half(-180.0, 180.0);
    return std::fabs(GetA() - other.GetA()) < 0.001 &&
           std::fabs(half.ConvertToRangeEXCL(GetB()) - half.ConvertToRangeEXCL(other.GetB())) < 0.001;
}

// Without a valid configuration the mount stays as it is. An axis is taken only when its three
// components are all present.
void vekHeadOrientation::LoadHeadAxes(const char* configFileName)
{
    vekConfig config(configFileName, "DEFAULT");
    if (!config.IsValid())
        return;
    config.SetSection("MachineConfiguration");
    const auto readTriple = [&config](const char* i, const char* j, const char* k, vekVector& out) {
        const double values[3] = {config.ReadDouble(i, MISSING_COMPONENT), config.ReadDouble(j, MISSING_COMPONENT),
                                  config.ReadDouble(k, MISSING_COMPONENT)};
        for (double value : values)
            if (vekIsWithin(value - MISSING_COMPONENT, vekZERO_VALUE))
                return false;
        out.Set(values[0], values[1], values[2]);
        return true;
    };
    vekVector aAxis;
    vekVector bAxis;
    const bool haveA = readTriple("HeadAOrEAxisVectorI", "HeadAOrEAxisVectorJ", "HeadAOrEAxisVectorK", aAxis);
    const bool haveB = readTriple("HeadBOrDAxisVectorI", "HeadBOrDAxisVectorJ", "HeadBOrDAxisVectorK", bAxis);
    // Locked only now, after the file has been read, so that calculations on other threads do not
    // wait for the reading.
    const std::lock_guard<std::mutex> lock(MountGuard());
    Mount& mount = MountValue();
    if (haveA)
        mount.m_aAxis = aAxis;
    if (haveB)
        mount.m_bAxis = bAxis;
    // The probe and secondary vectors follow from the axes only when both were read; with a single
    // axis they keep their previous values. The default axes reproduce the default mount: (0,0,1)
    // x (-1,0,0) = (0,-1,0).
    if (haveA && haveB)
    {
        mount.m_probe = bAxis;
        mount.m_probe.Reverse();
        bAxis.CrossProduct(aAxis, mount.m_secondary);
    }
}

// Returns a copy made under the lock, so its four vectors belong together even if another thread
// sets the mount afterwards. Methods that use several of them take one copy and work from that.
vekHeadOrientation::Mount vekHeadOrientation::GetMount()
{
    const std::lock_guard<std::mutex> lock(MountGuard());
    return MountValue();
}

// Replaces all four vectors in one step. The single setters below lock one at a time, so a reader
// can see the mount between two of them.
void vekHeadOrientation::SetMount(const Mount& mount)
{
    const std::lock_guard<std::mutex> lock(MountGuard());
    MountValue() = mount;
}

void vekHeadOrientation::SetHeadAAxis(const vekVector& v)
{
    const std::lock_guard<std::mutex> lock(MountGuard());
    MountValue().m_aAxis = v;
}

vekVector vekHeadOrientation::GetHeadAAxis()
{
    return GetMount().m_aAxis;
}

// Stores the axis as given and does not derive the probe or secondary vector from it, as
// LoadHeadAxes does.
void vekHeadOrientation::SetHeadBAxis(const vekVector& v)
{
    const std::lock_guard<std::mutex> lock(MountGuard());
    MountValue().m_bAxis = v;
}

vekVector vekHeadOrientation::GetHeadBAxis()
{
    return GetMount().m_bAxis;
}

void vekHeadOrientation::SetDefaultProbeVector(const vekVector& v)
{
    const std::lock_guard<std::mutex> lock(MountGuard());
    MountValue().m_probe = v;
}

vekVector vekHeadOrientation::GetDefaultProbeVector()
{
    return GetMount().m_probe;
}

void vekHeadOrientation::SetDefaultSecondaryVector(const vekVector& v)
{
    const std::lock_guard<std::mutex> lock(MountGuard());
    MountValue().m_secondary = v;
}

vekVector vekHeadOrientation::GetDefaultSecondaryVector()
{
    return GetMount().m_secondary;
}

// Compares with the built-in default mount, not with an earlier setting, so it answers false again
// once the defaults are restored.
bool vekHeadOrientation::HeadMountChanged()
{
    const Mount mount = GetMount();
    const Mount defaults = DefaultMount();
    return mount.m_aAxis != defaults.m_aAxis || mount.m_bAxis != defaults.m_bAxis || mount.m_probe != defaults.m_probe ||
           mount.m_secondary != defaults.m_secondary;
}

vekCoordinateSystem vekHeadOrientation::GetHeadCoordinateSystem()
{
    return GetHeadCoordinateSystem(GetMount());
}

vekCoordinateSystem vekHeadOrientation::GetHeadCoordinateSystem(const Mount& mount)
{
    vekCoordinateSystem system;
    // X is the A axis, Y the secondary and Z the B axis; in the default mount a machine direction
    // (0,-1,0) becomes (0,1,0). If any two of them are not perpendicular, the system stays as
    // default-constructed and no error is reported.
    if (mount.m_aAxis.IsPerpendicular(mount.m_secondary) && mount.m_aAxis.IsPerpendicular(mount.m_bAxis) &&
        mount.m_secondary.IsPerpendicular(mount.m_bAxis))
        system.SetFromAxes(vekCoordinate(), mount.m_aAxis, mount.m_secondary, mount.m_bAxis);
    return system;
}
