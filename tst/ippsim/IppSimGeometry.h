#pragma once
// The geometry of moves and scans that needs no machine state: curves and their anchors,
// step counts, head turns, coordinate system texts.

#include <map>
#include <string>
#include <vector>

namespace ippsim {

// The part system's axes as rows, from its angles (first, second, third) in degrees: the
// machine turned by the second about Z, then by the first about the new X, then by the
// third about the new Z.
void PartAxes(const std::vector<double>& csy, double axes[3][3]);

// Whether the command scans (and answers points); hints and densities do not.
bool IsScan(const std::string& name);

// The error line of a curve's (or, with section, a cross-section's) points; empty when it
// may be scanned.
std::string CurveError(const std::string& arguments, bool section = false);

// The anchors of a cross-section scan: a point tagged 2 is a translational anchor, 3 a
// rotational one (the head turns between a pair of them). A translational anchor cannot
// stand between the two rotational ones, and anchors end a section: no point follows its
// second rotational anchor or its translational one. `rotational` and `translational`
// count the anchors before this point; empty when it may follow them.
std::string AnchorError(int tag, int rotational, int translational);

// The distance between the positions (the first three values) of two points.
double Distance(const std::vector<double>& a, const std::vector<double>& b);

// The points of "Format(X(),Y(),Z(),IJK(),tag[,pi,pj,pk,si,sj,sk][,Speed][,StepW]),Data(...)",
// each X, Y, Z, I, J, K. The first speed or point pitch out of range gives its error
// line in `error` (when asked), and no points. A cross-section scan (`section`) also
// takes the anchor tags 2 and 3.
void CurvePoints(const std::string& arguments, std::vector<std::vector<double>>& points, std::string* error,
                 bool section = false);

// Whether the primary vectors of a curve's points (at `primaryAt` of each record of
// `record` values) point in more than one direction. Without secondary vectors the head's
// turn about the probe is not known, so the head takes the first point's orientation and
// keeps it along the curve: such a curve cannot be scanned. With secondary vectors the
// orientation may change from point to point.
bool TurnsHead(const std::vector<double>& values, size_t record, size_t primaryAt);

// A scan of a line, circle or helix with more steps than this is refused: no machine
// scans so many points in one command.
inline constexpr double MAX_SCAN_STEPS = 1000000.0;

// The whole steps of a line (its length over the step width) or of a circle or helix (the
// angle over the step angle); 0 for other scans and steps of 0.
double StepCount(const std::string& name, const std::vector<double>& v);

// The error a GoTo's arguments give: an argument that is not one of the axes (the
// argument as sent), or a head angle out of reach (A within +-115, B within +-180
// degrees on the offline controller's head); empty when it may move.
std::string GoToError(const std::string& arguments);

// The error of a coordinate-system name: none given, one the server does not support
// (the jog display's), or one it does not know; empty for the four it has.
std::string CsyNameError(const std::string& name);

// "Name( x, y, z, a, b, c)": five decimals, a blank after the parenthesis and each comma.
std::string Transformation(const char* name, const std::vector<double>& values);

} // namespace ippsim
