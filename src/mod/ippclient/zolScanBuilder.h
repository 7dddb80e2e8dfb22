#pragma once
// The scans of a server interface: each builds its command's arguments from geometry (a
// circle, a helix, a line, an arc, a profile of sections) and sends it through the interface
// that owns this, in a motion group, answering whether it was sent (false when a builder
// refused a value or nothing could be sent). The points arrive in the interface's scan
// points; the scans that say so clear its results first.

class vekAngle;
class vekArc;
class vekCoordinate;
class vekLine;
class vekString;
class vekSurfaceProfileCO;
class vekVector;
class zolServerInterface;

class zolScanBuilder
{
public:
    // The owner sends the commands and must outlive this.
    explicit zolScanBuilder(zolServerInterface& owner);
    zolScanBuilder(const zolScanBuilder&) = delete;
    zolScanBuilder& operator=(const zolScanBuilder&) = delete;

    // Clears the results, then ScanOnCircle.
    bool CircleArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal, const vekAngle& delta, const vekAngle& surfaceAngle, const vekAngle& step);
    // Clears the results, then ScanOnHelix; the angles in radians, the pitch a length.
    bool HelixArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal, double delta, double surfaceAngle, double step, double pitch);
    // Clears the results, then ScanOnLineHint(angle, form) and ScanOnLine.
    bool LineWithHint(const vekCoordinate& start, const vekCoordinate& end, const vekVector& normal, double stepWidth, double angle, double form);
    // ScanOnCurve when every section after the first has no width, else YQScanOnSurface
    // when every section shares the first's point pitch and spacing (0 values taken from
    // the tool's ScanPar.PointPitch and half its ScanPar.Wavelength); otherwise nothing is
    // sent and the answer is false. An empty profile sends nothing.
    bool Profile(int mode, bool closed, bool atNominals, double angle, const vekSurfaceProfileCO& profile);
    // ScanOnCurveDensity, then ScanOnCurve. False, nothing sent, when the sections mix
    // moves with and without head orientation; the orientations go per point unless they
    // all equal the last reported one.
    bool CurveProfile(bool closed, double pitch, double angle, bool atNominals, const vekSurfaceProfileCO& profile);
    // YQScanOnSurface of the sections; text, when given, receives the arguments.
    bool SurfaceProfile(int mode, double pitch, double spacing, const vekSurfaceProfileCO& profile, vekString* text);
    // YQScanOnSurface in mode 3 with the first section's point pitch and weave length.
    bool WholeSurfaceProfile(const vekSurfaceProfileCO& profile);
    // Clears the results, then ScanInCylEndIsPlane with the text as its arguments.
    bool InCylEndIsPlane(const vekString& text);
    // Clears the results, then ScanInPlaneEndIsSphere with the text as its arguments.
    bool InPlaneEndIsSphere(const vekString& text);
    // ScanOnCircle over the arc from its first point (the start point when it has no
    // points), in steps of the tool's point pitch; equal start and end angles scan a full
    // turn.
    bool Arc(const vekArc& arc);
    // ScanOnLine from the line's start to its end along its surface normal, in steps of the
    // tool's point pitch.
    bool Line(const vekLine& line);

private:
    zolServerInterface& m_owner;
};
