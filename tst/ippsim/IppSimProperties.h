#pragma once
// The properties of tools, the part, the temperature compensation and the machine, as the
// offline controller has them.

#include "IppSimRules.h"

#include <map>
#include <string>
#include <vector>

namespace ippsim {

// The reference tool's alignment as the offline controller reports it: its primary and
// secondary vector.
const char* const REF_TOOL_ALIGNMENT = "0, 0, 1, 0, -1, 0";

// How far every probe of the offline controller's head reaches from the head's centre of
// rotation to its tip, in millimetres; a real server knows each probe's own length.
const double TOOL_LENGTH = 136.0;

// A tool, part or machine property: a number (answered with six decimals, kept within its
// limits when it has them), a whole number (answered without decimals, refused outside its
// limits) or a text (answered as it stands).
struct Property
{
    enum Kind
    {
        NUMBER,
        INTEGER,
        TEXT
    };
    Kind kind = NUMBER;
    std::string name;
    std::string text;
    double value = 0.0, min = 0.0, max = 0.0, def = 0.0;
    bool limited = false;
    int decimals = 6;
};

using PropertySet = std::map<std::string, Property>; // by lower-case name

// A number property without limits.
void AddNumber(PropertySet& set, const char* name, double value);

// A property with its limits and default (a number kept within them, or a whole number).
void AddLimited(PropertySet& set, const char* name, double value, double min, double max, double def, Property::Kind kind = Property::NUMBER);

// A text property, answered as it stands.
void AddText(PropertySet& set, const char* name, const std::string& text);

// A tool as the offline controller reports it. The values (speeds and their limits, radius,
// approach, pitch) are those the live tests expect of it; only a real server could give
// them otherwise.
PropertySet MakeTool(const std::string& name, double radius, int probeType, double speed, double minSpeed, const char* alignment);

// The scanning parameters of a tool that can scan: point pitch and filter wavelength as
// given, speeds, accelerations, filter, dead zone (limited to 0 to 1 mm) and blend distance
// as the offline controller sets them up.
void AddScanParameters(PropertySet& set, double pointPitch, double wavelength);

// The standard tools of the offline controller, by name.
std::map<std::string, PropertySet> Tools();

// The five errors a qualification leaves on a tool: the shift of the sphere centre it
// found (X, Y, Z), the deviation of the tip radius and the form error, each limited to
// what a qualification may leave (0.01 mm). They are read-only and in no enumeration.
PropertySet CalibrationErrors(double x, double y, double z, double radius, double form);

// The tools with a head orientation come qualified, with the errors of their last
// qualification (values only a real server's qualification would give); tools created
// later have none until JQCalibrate.
std::map<std::string, PropertySet> Calibrations(const std::map<std::string, PropertySet>& tools);

// Whether the name is one of the calibration errors ("CalError.X" and so on).
bool IsCalibrationError(const std::string& name);

// The standard tools with the probe types the script gives them.
std::map<std::string, PropertySet> ScriptedTools(const Script& script);

// The part, the temperature compensation and the machine, by lower-case name.
std::map<std::string, PropertySet> Objects();

// Whether the member is Act, Min, Max or Def (any letter case).
bool IsLimitMember(const std::string& member);

// The protocol's two names for "no probe" and "a probe not known": they can be selected
// and found, but have no properties, so every property read of them is refused.
bool IsReservedTool(const std::string& name);

// Whether the name is EOffsetX, EOffsetY or EOffsetZ (any letter case).
bool IsEffectiveOffset(const std::string& name);

// The motion parameters that must stay above 0 (or at 0 and above), with the number of
// their message, in the order the controller checks them.
struct LowerLimit
{
    const char* name;
    int number;
    bool zeroAllowed;
};

inline constexpr LowerLimit LOWER_LIMITS[] = {
    {"GoToPar.Speed", 5140, false},     {"GoToPar.Accel", 5141, false},  {"GoToPar.RSpeed", 5144, false},
    {"GoToPar.BlendDistance", 5145, true}, {"PtMeasPar.Speed", 5146, false}, {"PtMeasPar.Accel", 5147, false},
    {"PtMeasPar.Search", 5149, true},   {"ScanPar.Speed", 5153, false},  {"ScanPar.KSpeed", 5152, false},
    {"ScanPar.Accel", 5155, false},     {"ScanPar.KAccel", 5154, false}, {"ScanPar.Filter", 5159, true},
    {"ScanPar.DeadZone", 5160, true},   {"ScanPar.BlendDistance", 5161, true}};

// The message of a motion parameter below its lower limit ("[5140] GoToPar.Speed must be
// greater than 0.0"); empty when the value is allowed or the name has no lower limit.
std::string LowerLimitText(const std::string& name, double value);

// What changing from one tool to another takes, from their names
// "<assembly>.<tip>.A<a>-B<b>": another tip of the assembly is switched, another
// orientation rotated, both moved by hand; tools of other assemblies are switched, or
// moved automatically when both stand in the rack (names beginning "Rack").
std::string ChangeToolAction(const std::string& from, const std::string& to);

} // namespace ippsim
