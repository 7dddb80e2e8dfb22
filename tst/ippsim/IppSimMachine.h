#pragma once
// The simulated machine of one session: where it stands, its tools and their properties,
// its coordinate systems, the report formats and the error state, with the operations the
// commands share; and the answer lines it has written, not yet sent to the client.

#include "IppSimProperties.h"
#include "IppSimRules.h"
#include "IppSimText.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ippsim {

// Where the machine stands, as the texts it reports.
struct Position
{
    std::string x = "0", y = "0", z = "0";
    std::string a = "0", b = "0", c = "0", r = "0";
};

class IppSimMachine
{
public:
    // Answers go to the connected socket fd; log (may be null) gets every line sent.
    IppSimMachine(int fd, const Script& script, FILE* log);

    // Sends the lines written so far.
    void Flush();

    // The properties an object name stands for ("Tool" the current tool, "FoundTool" the
    // found one), with its written name; null when the server has no such object.
    PropertySet* Object(const std::string& name, std::string& written);

    // The current tool's properties; none (an empty set) for a reserved tool, which is
    // never added to the tools.
    PropertySet& CurrentToolProperties();

    bool FoundToolIsInactive(const std::string& object) const { return SameText(object, "FoundTool") && m_foundTool != m_currentTool; }

    // The collision volumes of a tool of the given radius as the offline controller models
    // them, one "OBB" record each (centre; width, depth, height; X, Y and Z axis): the probe's
    // parts stacked from the tip along the tool up to the head's centre of rotation (the
    // ball, twice the radius across, centred on the tip), turned with the head (A tilts the
    // tool from Z, B turns it about Z), then the head and the quill above it, which do not
    // turn. Centres are relative to the tip centre in the machine's axes. The parts' sizes are
    // those of the controller's stock probe, and the head, whose geometry the offline
    // controller does not know, is a unit box; only a real server could report its probes'
    // and head's own geometry.
    std::string CollisionVolumes(double radius) const;

    // One property read, "Object.Name[.Member]()": the answer's item, or the error line.
    bool ReadProperty(const std::string& item, std::string& answer);

    // A point of the machine system in the current coordinate system: the part system's
    // origin subtracted, then turned onto its axes (ToCurrentAxes); the machine system as
    // it is.
    void ToCurrentCsy(double point[3]) const;

    // "AvrOffsets" of the active tool: where its tip stands with the head's reference point
    // at the machine's origin and the head at its current angles, in the current coordinate
    // system; "x, y, z" with six decimals.
    std::string ToolOffsets() const;

    // One property write, "Object.Name(value)"; empty, or the error line.
    std::string WriteProperty(const std::string& assignment);

    // The limited number properties of the current tool's group named like "Tool.GoToPar()",
    // in their order; none when the argument names no such group.
    std::vector<const Property*> PropertyGroup(const std::string& arguments);

    // Turns the head so that the tool points along (i, j, k): A the tilt from Z, B the
    // turn about it (kept when the tool points along Z), both in degrees.
    void TurnHead(double i, double j, double k);

    // The direction from the tool's tip to the head's centre of rotation at the head's
    // angles: along Z at A0, tilted by A towards Y and turned by B about Z (as TurnHead).
    void ToolDirection(double direction[3]) const;

    // A machine direction in the axes of the current coordinate system: the part system's
    // when it is current, the machine's otherwise (the other systems have no rotation here).
    void ToCurrentAxes(double vector[3]) const;

    // "SPH, x, y, z, r": the sphere the tool sweeps when the head turns it, about the head's
    // centre of rotation with the tool's length as radius; the centre is given from the tip,
    // in the axes of the current coordinate system.
    std::string AlignmentVolume() const;

    // A GoTo, PtMeas or scan refuses to start while one of the current tool's parameters of
    // its kind (GoToPar, PtMeasPar, ScanPar) lies below its lower limit: class 3, 0510, with
    // the parameter's message. Empty when it may start.
    std::string MotionParameterError(const std::string& command);

    // The name of the tool that "Tool" or "FoundTool" stands for.
    std::string ObjectTool(const std::string& written) const { return written == "Tool" ? m_currentTool : m_foundTool; }

    // The tool a name stands for: the tool whose alias it is, else the name itself.
    std::string ToolNamed(const std::string& name) const;

    // The alias of a tool, or empty.
    std::string AliasOf(const std::string& tool) const;

    // Gives the tool the alias in `value` (a quoted text; "" takes its alias away). A tool
    // has one alias at most, and an alias never hides a tool's name or another tool's alias.
    // Empty, or the error line.
    std::string WriteAlias(const std::string& tool, const std::string& value, const std::string& incorrect);

    void ForgetAlias(const std::string& tool);

    // A tool has gone: its alias with it, and a found tool that was it is no longer known.
    void ForgetTool(const std::string& tool);

    double ToolRadius();

    void Out(const std::string& tag, const std::string& text);
    // A whole line as given, whatever its tag.
    void OutLine(const std::string& line);

    // The text of a position field (X, Y, Z, R, Tool.A, Tool.B, Tool.C); null for another name.
    const std::string* PositionField(const std::string& field) const;
    // The machine has moved: each move-report daemon that asked for reports by distance
    // (OnMoveReportE with Dis) reports the fields it asked for once the machine stands at
    // least that far from where it last reported. Reports by time (Time only) are not sent:
    // this server keeps no clock-driven traffic, so what a client reads stays the same.
    void ReportMove();

    void Log(const char* direction, const std::string& line);

    // A point record of a scan in the report format.
    std::string ScanRecord(double x, double y, double z, double i, double j, double k);

    // Scan points go out at most 200 records a line; with an interruption set, its error
    // line goes out behind the point it names (the interruption is then spent).
    void OutScan(const std::string& tag, const std::vector<std::string>& records);
    // The next scan's points are interrupted after the count by the error line "! text".
    void InterruptNextScan(long afterPoints, const std::string& text)
    {
        m_interruptAfter = afterPoints;
        m_interruption = text;
    }

    // The error a scan command gives before it moves: a probe that cannot scan (a touch
    // trigger probe, type 102, other than the reference tool), a plane not of three values,
    // the curve's own errors; empty when it may scan.
    std::string ScanError(const std::string& name, const std::string& arguments);

    // A straight scan (Sx,Sy,Sz, Si,Sj,Sk, Ni,Nj,Nk, Dx,Dy,Dz, ...): from S along D in the
    // plane of normal N, every StepW (the last value; 0: the tool's ScanPar.PointPitch), to the
    // end plane (Px,Py,Pz, Pi,Pj,Pk, Num[, Ei,Ej,Ek]) or to the surface of the sphere
    // (Cx,Cy,Cz, Diameter, Ei,Ej,Ek).
    std::vector<std::string> StraightScan(const std::vector<double>& v, bool toPlane);

    // A curve whose points carry speeds takes the time the probe needs: each stretch its
    // length over the speed (mm/s) of the point that starts it, at most ten seconds in all,
    // so that a slow scan is measurably slower than a fast one.
    void PaceCurve(const std::vector<std::vector<double>>& points);

    // A surface scan "spacing, pitch, count, Format(...), Data(sections of Psx,Psy,Psz,
    // Psi,Psj,Psk, width, height, PV1, PV2)": the offline controller scans the band that the
    // first section's width spans across the straight path from the first section to the
    // last (across: the path's direction crossed with the surface vector). It runs along one
    // edge a point every pitch, sweeping over the band and back at the start and every weave
    // length (the spacing) after it, then returns along the other edge a point every pitch:
    // 2 L/pitch + 2 (L/spacing + 1) width/pitch points for a path of length L, 344 for the
    // live test's profile (300 long, width 10, spacing 25, pitch 2.5). Height and count do not
    // change the offline weave.
    std::vector<std::string> SurfaceWeave(const std::string& arguments);

    // The points a curve scan would give: a pitched curve's stretches over their pitches, a
    // curve after ScanOnCurveDensity its length over that distance, else its data points.
    double CurveStepCount(const std::string& arguments) const;

    // The points of a scan command, by its name and arguments.
    std::vector<std::string> ScanPoints(const std::string& name, const std::string& arguments);

    // "SetCsyTransformation(PartCsy, x, y, z, a, b, c)": empty, or the error line. Only the
    // part system can be set; the first angle (theta, the turn about X) lies within 0 to 180 degrees.
    std::string SetCsyTransformation(const std::string& arguments);
    int m_fd;
    const Script& m_script;
    FILE* m_log;
    // The fields of the point and scan reports. Scans report four values a point until
    // OnScanReport says otherwise (the position and the quality), as the offline
    // controller does.
    std::vector<std::string> m_ptMeasFormat{"X", "Y", "Z"};
    std::vector<std::string> m_scanFormat{"X", "Y", "Z", "Q"};
    // The point distance of ScanOnCurve set by ScanOnCurveDensity; 0 reports the data points.
    double m_curveDensity = 0.0;
    std::string m_output;
    long m_interruptAfter = -1;
    std::string m_interruption;
    Position m_position;
    // Where the part lies from where it was set up (SimPartOffset): every measured point,
    // touched or scanned, is reported moved by it.
    double m_partOffset[3] = {0.0, 0.0, 0.0};
    bool m_homed = false;
    bool m_userEnabled = false;
    std::vector<std::string> m_daemons; // event tags of the running report daemons
    struct MoveReport
    {
        std::vector<std::string> fields;  // the position fields asked for
        double distance = 0.0;            // Dis: how far the machine moves between reports
        double x = 0.0, y = 0.0, z = 0.0; // where it last reported
    };
    std::map<std::string, MoveReport> m_moveReports; // by the daemon's event tag
    bool m_session = false;
    // Set by a property write with a malformed value; until ClearAllErrors or the session's
    // end, commands other than those the table lets run there are refused.
    bool m_errorState = false;
    // The coordinate systems: the current one's name, the part system's transformation
    // (origin and ZXZr angles) and the stored systems by name.
    std::string m_coordSystem = "MachineCsy";
    std::vector<double> m_partCsy = std::vector<double>(6, 0.0);
    std::map<std::string, std::vector<double>> m_storedCsy = StoredSystems(m_script.storedCsy);
    std::map<std::string, PropertySet> m_tools = ScriptedTools(m_script);
    // The calibration errors each qualified tool has, by tool name (see CalibrationErrors).
    std::map<std::string, PropertySet> m_calibrations = Calibrations(m_tools);
    // The part, the temperature compensation and the machine, as properties.
    std::map<std::string, PropertySet> m_objects = Objects();
    std::string m_currentTool = m_script.startTool;
    std::string m_foundTool = "RefTool";
    // The tools' aliases: each alias and the name of the tool it stands for.
    std::map<std::string, std::string> m_aliases;
    PropertySet m_noProperties;
};

} // namespace ippsim
