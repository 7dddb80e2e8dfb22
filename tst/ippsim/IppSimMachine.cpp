/*
 * Holds the simulated machine's state and turns commands' arguments into reply text. Replies
 * gather in m_output through Out and OutLine and leave the process only in Flush. Properties live
 * in sets found by Object, with ReadProperty and WriteProperty on top; aliases and calibration
 * errors are kept apart from them. A scan is first judged by ScanError, then built as text records
 * by ScanPoints and ScanRecord, and written in batches by OutScan; ScanPoints relies on the limits
 * ScanError enforces. The position is kept as text, and ToolDirection turns its head angles into
 * the vector the volumes and offsets are built on.
 */
#include "IppSimMachine.h"

#include "IppSimGeometry.h"
#include "IppSimText.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <sys/socket.h>
#include <thread>

namespace ippsim {

// The log may be null, and Log then writes nothing.
IppSimMachine::IppSimMachine(int fd, const Script& script, FILE* log) : m_fd(fd), m_script(script), m_log(log), m_homed(script.homed)
{
}

// send may take only part of the data, so the loop goes on from where it stopped. After a failure
// the rest is dropped, since the buffer is cleared either way, and the caller is not told.
void IppSimMachine::Flush()
{
    size_t at = 0;
    while (at < m_output.size())
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the process.
        const ssize_t n = send(m_fd, m_output.data() + at, m_output.size() - at, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        at += static_cast<size_t>(n);
    }
    m_output.clear();
}

// Finds the set behind an object name in any letter case and puts the name as answers spell it in
// `written`. Null means there is no such object or no such tool.
PropertySet* IppSimMachine::Object(const std::string& name, std::string& written)
{
    if (SameText(name, "Tool") || SameText(name, "FoundTool"))
    {
        written = SameText(name, "Tool") ? "Tool" : "FoundTool";
        // "Tool" and "FoundTool" are roles, looked up on each call, so the same name leads to
        // another set after a tool change.
        auto tool = m_tools.find(written == "Tool" ? m_currentTool : m_foundTool);
        return tool != m_tools.end() ? &tool->second : nullptr;
    }
    auto object = m_objects.find(Lower(name));
    if (object == m_objects.end())
        return nullptr;
    // The keys are in lower case; only the first letter is raised for the answer, so "part"
    // becomes "Part".
    written = object->first;
    written[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(written[0])));
    return &object->second;
}

PropertySet& IppSimMachine::CurrentToolProperties()
{
    auto tool = m_tools.find(m_currentTool);
    if (tool != m_tools.end())
        return tool->second;
    // Callers get a usable set even when the current tool is unknown. It is emptied on each such
    // call so that nothing added through an earlier reference shows up again.
    m_noProperties.clear();
    return m_noProperties;
}

// Builds one text of box records relative to the tip: a cube for the tip, the probe's parts
// stacked along the tool, a small cube at the head's centre and the quill above it. The probe's
// boxes turn with the head; the last two keep the machine's axes.
std::string IppSimMachine::CollisionVolumes(double radius) const
{
    static const struct
    {
        double width;
        double length;
    } PROBE[] = {{1, 21.0625}, {1.5, 1.75}, {2, 2.25}, {4, 0.125}, {12.5, 0.5}, {8, 35.3125}, {12.5, 16}, {25, 59}};
    // The parts add up to TOOL_LENGTH: the last, the extension, ends at the head's centre
    // of rotation.
    const double toRadians = 3.14159265358979323846 / 180.0;
    // x, y and z are the probe's own axes for these head angles, at right angles to each other.
    // With both angles 0 they are the machine's axes.
    const double a = std::atof(m_position.a.c_str()) * toRadians;
    const double b = std::atof(m_position.b.c_str()) * toRadians;
    const double x[3] = {std::cos(b), std::sin(b), 0.0};
    const double y[3] = {-std::cos(a) * std::sin(b), std::cos(a) * std::cos(b), -std::sin(a)};
    double z[3];
    ToolDirection(z);
    const double up[3] = {0.0, 0.0, 1.0};
    const double across[3] = {1.0, 0.0, 0.0};
    const double side[3] = {0.0, 1.0, 0.0};
    std::string records;
    auto add = [&records](const double centre[3], double width, double height, const double* xAxis, const double* yAxis,
                          const double* zAxis) {
        records += records.empty() ? "OBB, " : ", OBB, ";
        // The null entry marks the place of the size, so each record lists centre, size and three
        // axes, three numbers apiece.
        const double* values[] = {centre, nullptr, xAxis, yAxis, zAxis};
        for (int group = 0; group < 5; ++group)
        {
            const double size[3] = {width, width, height};
            const double* v = values[group] != nullptr ? values[group] : size;
            records += (group > 0 ? ", " : "") + Number(v[0]) + "," + Number(v[1]) + "," + Number(v[2]);
        }
    };
    const double tip[3] = {0.0, 0.0, 0.0};
    add(tip, 2.0 * radius, 2.0 * radius, x, y, z);
    double along = 0.0;
    for (const auto& part : PROBE)
    {
        // `along` is where the part begins and a box is given by its centre, hence the half
        // length. With the head upright the first part is centred at 10.53125 and the second at
        // 21.0625 + 0.875 = 21.9375; after the last, `along` is 136.
        const double middle = along + part.length / 2.0;
        const double centre[3] = {z[0] * middle, z[1] * middle, z[2] * middle};
        add(centre, part.width, part.length, x, y, z);
        along += part.length;
    }
    const double head[3] = {z[0] * along, z[1] * along, z[2] * along};
    add(head, 1.0, 1.0, across, side, up);
    // 0.5 is half the head's cube and 125 half the quill's height, so the quill stands on top of
    // the cube. With the head upright its centre is at 136 + 125.5 = 261.5.
    const double quill[3] = {head[0], head[1], head[2] + 0.5 + 125.0};
    add(quill, 40.0, 250.0, across, side, up);
    return records;
}

// Answers one item such as "Tool.GoToPar.Speed.Max()". It checks the form, finds the object,
// splits off a limit member, then tries the properties that are computed before it turns to the
// stored ones. `answer` receives the value or the error line, and the result tells which.
bool IppSimMachine::ReadProperty(const std::string& item, std::string& answer)
{
    static const std::string BAD_PROPERTY = ErrorLine(3, 510, "", "Bad property");
    const size_t open = item.find('(');
    if (open == std::string::npos || item.back() != ')')
    {
        answer = ErrorLine(3, 502, item, "Incorrect arguments");
        return false;
    }
    // The parentheses must be empty: the closing one follows the opening one directly.
    if (open + 2 != item.size())
    {
        answer = ErrorLine(3, 502, item, "Incorrect arguments");
        return false;
    }
    const std::string path = item.substr(0, open);
    const size_t dot = path.find('.');
    std::string written;
    PropertySet* set = dot == std::string::npos ? nullptr : Object(path.substr(0, dot), written);
    if (set == nullptr)
    {
        answer = BAD_PROPERTY;
        return false;
    }
    // Property names contain dots themselves, so the last part is split off only when it is a
    // limit member. "GoToPar.Speed.Max" gives the name "GoToPar.Speed" and the member "Max", while
    // "GoToPar.Speed" stays whole.
    std::string name = path.substr(dot + 1);
    std::string member;
    const size_t last = name.rfind('.');
    if (last != std::string::npos && IsLimitMember(name.substr(last + 1)))
    {
        member = name.substr(last + 1);
        name.resize(last);
    }
    if ((IsEffectiveOffset(name) || SameText(name, "AvrOffsets")) && FoundToolIsInactive(written))
    {
        answer = ErrorLine(3, 510,
                           "Failed to find Head Orientation matching the specified Tool name, check the Head Orientation "
                           "exists. If it does then Tool or Tool Alias data has been corrupted - delete Tool Alias and "
                           "recreate (if applicable), then delete Tool and recreate if this does not rectify the problem.",
                           "Bad property");
        return false;
    }
    // The offsets of a tool with a head orientation (one with effective offsets); other
    // tools have none.
    if (SameText(name, "AvrOffsets") && member.empty() && (written == "Tool" || written == "FoundTool") &&
        set->count("eoffsetx") != 0)
    {
        answer = written + ".AvrOffsets(" + ToolOffsets() + ")";
        return true;
    }
    // The calibration errors of the tool's last qualification; a tool never qualified
    // has none to give.
    if (IsCalibrationError(name) && (written == "Tool" || written == "FoundTool"))
    {
        auto calibration = m_calibrations.find(written == "Tool" ? m_currentTool : m_foundTool);
        if (calibration == m_calibrations.end())
        {
            answer = ErrorLine(3, 510, "Tool has not been qualified", "Bad property");
            return false;
        }
        // From here on the ordinary lookup works on the calibration's set, while `written` still
        // names the tool in the answer.
        set = &calibration->second;
    }
    // Only the tool on the head has collision volumes; a found tool's are a bad property.
    if (SameText(name, "CollisionVolume") && member.empty() && written == "Tool")
    {
        auto radius = set->find("avrradius");
        answer = written + ".CollisionVolume(" + CollisionVolumes(radius != set->end() ? radius->second.value : 0.0) + ")";
        return true;
    }
    // Aliases are kept in m_aliases and not among the tool's properties, so the lookup below could
    // not serve this.
    if (SameText(name, "Alias") && member.empty())
    {
        answer = written + ".Alias(\"" + AliasOf(ObjectTool(written)) + "\")";
        return true;
    }
    // Only a tool with a head orientation (an alignment) has an alignment volume.
    if (SameText(name, "AlignmentVolume") && member.empty() && set->count("alignment") != 0)
    {
        answer = written + ".AlignmentVolume(" + AlignmentVolume() + ")";
        return true;
    }
    auto property = set->find(Lower(name));
    // "Act" is the plain value and fits any property; the other members need a property that has
    // limits.
    if (property == set->end() || (!member.empty() && !SameText(member, "Act") && !property->second.limited))
    {
        answer = BAD_PROPERTY;
        return false;
    }
    const Property& p = property->second;
    for (const std::string& refused : m_script.refusedProperties)
    {
        // Any path containing the refused text is refused, in the letter case the client sent. An
        // unknown property has already been answered as a bad one, and the computed properties
        // above have returned before this list is asked.
        if (path.find(refused) != std::string::npos)
        {
            answer = "! Error(2, 1502, \"GetProp\", \"Property not supported\")";
            return false;
        }
    }
    // No member and "Act" both fall through to the current value. A text property gives its text
    // whatever the member.
    const double value = SameText(member, "Min") ? p.min : SameText(member, "Max") ? p.max : SameText(member, "Def") ? p.def : p.value;
    const std::string text = p.kind == Property::TEXT      ? p.text
                             : p.kind == Property::INTEGER ? std::to_string(static_cast<long>(value))
                                                           : Fixed(value, p.decimals);
    // The object and property appear in their stored spelling, the member as it was sent.
    answer = written + "." + p.name + (member.empty() ? "" : "." + member) + "(" + text + ")";
    return true;
}

// For points: the origin is taken off first, because it is given in machine axes, and the rest is
// then turned. A direction must go through ToCurrentAxes alone. With the origin at (10,0,0) and no
// angles, (12,0,0) becomes (2,0,0).
void IppSimMachine::ToCurrentCsy(double point[3]) const
{
    if (m_coordSystem != "PartCsy")
        return;
    for (int n = 0; n < 3; ++n)
        point[n] -= m_partCsy[n];
    ToCurrentAxes(point);
}

std::string IppSimMachine::ToolOffsets() const
{
    double tip[3];
    ToolDirection(tip);
    // ToolDirection points from the tip to the head, so the negative length gives the tip as seen
    // from the head: straight down when A is 0.
    for (double& value : tip)
        value *= -TOOL_LENGTH;
    ToCurrentCsy(tip);
    std::string text;
    // A value that rounds to nothing at six decimals is made a plain 0, which keeps "-0.000000"
    // out of the answer.
    for (int n = 0; n < 3; ++n)
        text += (n > 0 ? ", " : "") + Fixed(std::fabs(tip[n]) < 5e-7 ? 0.0 : tip[n], 6);
    return text;
}

// Takes one assignment such as "Tool.GoToPar.Speed(50)". An empty result means it was carried out,
// possibly clamped. A returned line is not always a refusal: the warnings come back after the
// value has been stored.
std::string IppSimMachine::WriteProperty(const std::string& assignment)
{
    const std::string INCORRECT = ErrorLine(3, 502, assignment, "Incorrect arguments");
    const size_t open = assignment.find('(');
    if (open == std::string::npos || assignment.back() != ')')
        return INCORRECT;
    const std::string path = assignment.substr(0, open);
    // Leaves out both parentheses: in "Part.X(5)" the opening one is at 6 of 9 characters, so one
    // character remains.
    const std::string values = assignment.substr(open + 1, assignment.size() - open - 2);
    const size_t dot = path.find('.');
    std::string written;
    PropertySet* set = dot == std::string::npos ? nullptr : Object(path.substr(0, dot), written);
    // One value only, to a property of an object the server has, never to its limits.
    if (set == nullptr || values.find(',') != std::string::npos || values.find_first_not_of(' ') == std::string::npos)
        return INCORRECT;
    const std::string name = path.substr(dot + 1);
    const size_t last = name.rfind('.');
    if (last != std::string::npos && IsLimitMember(name.substr(last + 1)))
        return INCORRECT;
    if (IsEffectiveOffset(name) && FoundToolIsInactive(written))
        return ErrorLine(3, 510, "[5167] Can only update effective offset or radius of active tool", "Bad property");
    // An alias must be checked against the other tools, which a plain property write would not do.
    if (SameText(name, "Alias") && (written == "Tool" || written == "FoundTool"))
        return WriteAlias(ObjectTool(written), values, INCORRECT);
    auto property = set->find(Lower(name));
    if (property == set->end())
        return written == "Part" ? ErrorLine(3, 505, "", "Argument not recognized") : ErrorLine(3, 510, "", "Bad property");
    Property& p = property->second;
    if (p.kind == Property::TEXT)
    {
        // The text is stored as sent, with any quotes it has.
        p.text = values;
        return std::string();
    }
    double value = 0.0;
    if (!ReadNumber(values, value))
        return INCORRECT;
    // A motion parameter below its lower limit is taken with a warning; the motion that
    // would use it refuses to start (MotionParameterError).
    const std::string lowerLimit = LowerLimitText(p.name, value);
    // This has to come before the clamp further down, which could raise the value to the
    // property's minimum and leave MotionParameterError nothing to refuse.
    if (!lowerLimit.empty())
    {
        p.value = value;
        return ErrorLine(1, 504, lowerLimit, "Argument out of range");
    }
    if (p.kind == Property::INTEGER)
    {
        // A whole-number property is refused rather than rounded or clamped, so 2.5 and a value
        // outside the limits both leave the old value in place.
        if (value != std::floor(value) || (p.limited && (value < p.min || value > p.max)))
            return INCORRECT;
    }
    else if (p.limited && (value < p.min || value > p.max))
    {
        // With limits of 1 and 10, a 12 is stored as 10.
        p.value = value < p.min ? p.min : p.max;
        // A scanning parameter beyond its limits is clamped with a warning that has no
        // message of its own, as the offline controller's scan settings give it; other
        // numbers are clamped silently.
        if (p.name.rfind("ScanPar.", 0) == 0)
            return ErrorLine(1, 504, "", "Argument out of range");
        return std::string();
    }
    p.value = value;
    return std::string();
}

// Lists the limited members of a group such as "Tool.GoToPar()", in the fixed order of the names
// below and not in the set's order. The pointers lead into the current tool's set, so they hold
// only as long as those entries do. Anything not of this form gives an empty list.
std::vector<const Property*> IppSimMachine::PropertyGroup(const std::string& arguments)
{
    std::vector<const Property*> members;
    if (arguments.rfind("Tool.", 0) != 0 || arguments.size() < 8 || arguments.compare(arguments.size() - 2, 2, "()") != 0)
        return members;
    // Drops the five characters of "Tool." and the two parentheses: of the 14 in "Tool.GoToPar()"
    // seven remain. The length check above ensures at least one.
    const std::string group = Lower(arguments.substr(5, arguments.size() - 7)) + ".";
    for (const char* member : {"speed", "accel", "rspeed", "blenddistance", "approach", "search", "retract", "kspeed", "kaccel"})
    {
        auto property = CurrentToolProperties().find(group + member);
        if (property != CurrentToolProperties().end() && property->second.limited)
            members.push_back(&property->second);
    }
    return members;
}

// The reverse of ToolDirection: A is the angle from the Z axis and B the turn about it, for a
// vector of any length but zero, which leaves the head as it is. (1,0,0) gives A 90 and B -90.
void IppSimMachine::TurnHead(double i, double j, double k)
{
    const double length = std::sqrt(i * i + j * j + k * k);
    if (length < 1e-12)
        return;
    const double degrees = 180.0 / 3.14159265358979323846;
    const double a = std::acos(k / length) * degrees;
    m_position.a = Fixed(a, 4);
    // Along Z any B gives the same direction, so the old one is kept instead of a meaningless
    // turn.
    if (a > 1e-6)
        m_position.b = Fixed(std::atan2(-i, j) * degrees, 4);
}

// The unit vector from the tip towards the head, from the angles kept as text. A 0 gives (0,0,1),
// and A 90 with B 0 gives (0,1,0).
void IppSimMachine::ToolDirection(double direction[3]) const
{
    const double radians = 3.14159265358979323846 / 180.0;
    const double a = std::strtod(m_position.a.c_str(), nullptr) * radians;
    const double b = std::strtod(m_position.b.c_str(), nullptr) * radians;
    direction[0] = -std::sin(a) * std::sin(b);
    direction[1] = std::sin(a) * std::cos(b);
    direction[2] = std::cos(a);
}

void IppSimMachine::ToCurrentAxes(double vector[3]) const
{
    if (m_coordSystem != "PartCsy")
        return;
    double axes[3][3];
    PartAxes(m_partCsy, axes);
    // The input is still being read while the rows are worked out, so the result needs a place of
    // its own.
    double turned[3];
    for (int row = 0; row < 3; ++row)
        turned[row] = axes[row][0] * vector[0] + axes[row][1] * vector[1] + axes[row][2] * vector[2];
    // Removes the rounding left by the sines and cosines, along with negative zeros.
    for (int i = 0; i < 3; ++i)
        vector[i] = std::fabs(turned[i]) < 1e-9 ? 0.0 : turned[i];
}

// A sphere about the head's centre as seen from the tip, with the tool's length as its radius, so
// the tip lies on its surface. The centre is relative to the tip, so it is turned but not shifted
// by the part's origin.
std::string IppSimMachine::AlignmentVolume() const
{
    double centre[3];
    ToolDirection(centre);
    for (double& value : centre)
        value *= TOOL_LENGTH;
    ToCurrentAxes(centre);
    return "SPH, " + Fixed(centre[0], 6) + ", " + Fixed(centre[1], 6) + ", " + Fixed(centre[2], 6) + ", " + Fixed(TOOL_LENGTH, 6);
}

// Refuses a motion whose stored parameters lie below their lower limits, which WriteProperty lets
// through with a warning. The first such limit in LOWER_LIMITS decides the message; commands
// outside the three groups pass.
std::string IppSimMachine::MotionParameterError(const std::string& command)
{
    const char* group = command == "GoTo" ? "GoToPar." : command == "PtMeas" ? "PtMeasPar." : IsScan(command) ? "ScanPar." : nullptr;
    if (group == nullptr)
        return std::string();
    const PropertySet& tool = CurrentToolProperties();
    for (const LowerLimit& limit : LOWER_LIMITS)
    {
        auto property = tool.find(Lower(limit.name));
        // The limit names begin with their group, so the prefix picks those of this command. A
        // tool that lacks the property is not held to its limit.
        if (std::string(limit.name).rfind(group, 0) != 0 || property == tool.end())
            continue;
        const std::string text = LowerLimitText(limit.name, property->second.value);
        // The offline controller writes "Property" for the positioning parameters only.
        if (!text.empty())
            return ErrorLine(3, 510, text, command == "GoTo" ? "Bad Property" : "Bad property");
    }
    return std::string();
}

// A name that is no alias comes back unchanged, whether or not such a tool exists.
std::string IppSimMachine::ToolNamed(const std::string& name) const
{
    auto alias = m_aliases.find(name);
    return alias != m_aliases.end() ? alias->second : name;
}

// The map runs from alias to tool, so this has to search. WriteAlias keeps one alias a tool, so
// the first match is the one.
std::string IppSimMachine::AliasOf(const std::string& tool) const
{
    for (const auto& alias : m_aliases)
        if (alias.second == tool)
            return alias.first;
    return std::string();
}

// Gives the tool a new alias in place of its old one; a pair of quotes with nothing between them
// just removes it. `incorrect` is the caller's error line for a value in the wrong form.
std::string IppSimMachine::WriteAlias(const std::string& tool, const std::string& value, const std::string& incorrect)
{
    std::string alias = value;
    while (!alias.empty() && alias.front() == ' ')
        alias.erase(0, 1);
    while (!alias.empty() && alias.back() == ' ')
        alias.pop_back();
    // Two characters at least, so that a single quote mark cannot serve as both ends, and no quote
    // in between.
    if (alias.size() < 2 || alias.front() != '"' || alias.back() != '"' || alias.find('"', 1) != alias.size() - 1)
        return incorrect;
    alias = alias.substr(1, alias.size() - 2);
    auto owner = m_aliases.find(alias);
    // An alias must lead to one tool only, so it may not equal a tool's name, a reserved name or
    // another tool's alias. The tool's own present alias may be written again.
    if (m_tools.count(alias) != 0 || IsReservedTool(alias) || (owner != m_aliases.end() && owner->second != tool))
        return ErrorLine(3, 509, "The alias names another tool", "Bad Argument");
    // Comes after the checks so that a refusal keeps the old alias. `owner` may point at the entry
    // removed here and must not be used afterwards.
    ForgetAlias(tool);
    if (!alias.empty())
        m_aliases[alias] = tool;
    return std::string();
}

void IppSimMachine::ForgetAlias(const std::string& tool)
{
    // erase hands back the next entry; stepping on from an erased one would be invalid.
    for (auto alias = m_aliases.begin(); alias != m_aliases.end();)
        alias = alias->second == tool ? m_aliases.erase(alias) : std::next(alias);
}

// Clears what refers to the tool, so that no alias or found tool leads to it any more. The tool's
// entry in m_tools and the current tool are not touched here.
void IppSimMachine::ForgetTool(const std::string& tool)
{
    ForgetAlias(tool);
    if (m_foundTool == tool)
        m_foundTool = "UnDefTool";
}

double IppSimMachine::ToolRadius()
{
    auto radius = CurrentToolProperties().find("avrradius");
    return radius != CurrentToolProperties().end() ? radius->second.value : 0.0;
}

// Queues one reply line behind the command's tag. The log entry is written now, although the bytes
// wait for Flush.
void IppSimMachine::Out(const std::string& tag, const std::string& text)
{
    m_output += tag + " " + text + "\r\n";
    Log("Sent      ", tag + " " + text);
}

void IppSimMachine::OutLine(const std::string& line)
{
    m_output += line + "\r\n";
    Log("Sent      ", line);
}

// Field names must match in letter case. The pointer leads to the live position, so it shows later
// moves too; null means the field is not part of the position.
const std::string* IppSimMachine::PositionField(const std::string& field) const
{
    const std::pair<const char*, const std::string*> fields[] = {
        {"X", &m_position.x},      {"Y", &m_position.y},      {"Z", &m_position.z}, {"R", &m_position.r},
        {"Tool.A", &m_position.a}, {"Tool.B", &m_position.b}, {"Tool.C", &m_position.c}};
    for (const auto& [name, value] : fields)
    {
        if (field == name)
            return value;
    }
    return nullptr;
}

// Gives a line for each running report whose distance has been covered since its own last line.
void IppSimMachine::ReportMove()
{
    double x = 0.0, y = 0.0, z = 0.0;
    ReadNumber(m_position.x, x);
    ReadNumber(m_position.y, y);
    ReadNumber(m_position.z, z);
    for (auto& [tag, report] : m_moveReports)
    {
        const double moved = std::sqrt((x - report.x) * (x - report.x) + (y - report.y) * (y - report.y) + (z - report.z) * (z - report.z));
        // The reference point stays put until a line goes out, so short moves add up. With a
        // distance of 5, two moves of 3 along X report once, at 6. What counts is the straight
        // distance from that point, not the path travelled.
        if (moved < report.distance)
            continue;
        std::string data;
        for (const std::string& field : report.fields)
        {
            if (const std::string* value = PositionField(field))
                data += (data.empty() ? "" : ", ") + field + "(" + *value + ")";
        }
        // With none of its fields known there is nothing to send, and the reference point is left
        // as it was.
        if (data.empty())
            continue;
        Out(tag, "# " + data);
        report.x = x;
        report.y = y;
        report.z = z;
    }
}

void IppSimMachine::Log(const char* direction, const std::string& line)
{
    if (m_log == nullptr)
        return;
    // Keeps the time of day only: 3661005 ms prints as 01:01:01.005.
    const long long now = NowMilliseconds() % 86400000LL;
    std::fprintf(m_log, "%02lld:%02lld:%02lld.%03lld %s %s\n", now / 3600000, now / 60000 % 60, now / 1000 % 60, now % 1000,
                 direction, line.c_str());
    // Written out at once, so the log is complete up to the last line even if the process is
    // killed.
    std::fflush(m_log);
}

// Writes one scan point as the values of m_scanFormat, in its order and joined by commas. The part
// offset shifts the position but not the direction. A field not known here gives "0", so that the
// client still finds the values at their places.
std::string IppSimMachine::ScanRecord(double x, double y, double z, double i, double j, double k)
{
    std::string text;
    for (const std::string& field : m_scanFormat)
    {
        const std::string value = SameText(field, "X")        ? Number(x + m_partOffset[0])
                                  : SameText(field, "Y")      ? Number(y + m_partOffset[1])
                                  : SameText(field, "Z")      ? Number(z + m_partOffset[2])
                                  : SameText(field, "IJK")    ? Number(i) + "," + Number(j) + "," + Number(k)
                                  : SameText(field, "ER")     ? Fixed(ToolRadius(), 5)
                                  : SameText(field, "IJKAct") ? "1" // the direction as commanded
                                  : SameText(field, "Tool.A") ? m_position.a
                                  : SameText(field, "Tool.B") ? m_position.b
                                  : SameText(field, "R")      ? m_position.r
                                                              : "0";
        text += (text.empty() ? "" : ",") + value;
    }
    return text;
}

// Writes the records in lines of at most 200 and puts a pending interruption between two of them.
// With 450 records and an interruption after 250, the lines hold 200, 50 and 200 records, and the
// error stands before the last.
void IppSimMachine::OutScan(const std::string& tag, const std::vector<std::string>& records)
{
    // Without an interruption the mark lies one past the end, where `at` never arrives.
    const size_t interruptAt = m_interruptAfter >= 0 ? static_cast<size_t>(m_interruptAfter) : records.size() + 1;
    // Used up here, so that the next scan runs undisturbed.
    m_interruptAfter = -1;
    for (size_t at = 0; at < records.size();)
    {
        // The mark shortens a line only while it lies ahead; once passed, it would otherwise hold
        // the loop in place.
        const size_t end = std::min({records.size(), at + 200, at < interruptAt ? interruptAt : records.size()});
        std::string line;
        for (size_t n = at; n < end; ++n)
            line += (n > at ? "," : "") + records[n];
        Out(tag, "# " + line);
        at = end;
        if (at == interruptAt)
            Out(tag, "! " + m_interruption);
    }
}

// The first failed check decides the answer: probe type, then the tool's motion parameters, then
// the arguments. An empty string lets the scan run.
std::string IppSimMachine::ScanError(const std::string& name, const std::string& arguments)
{
    auto type = CurrentToolProperties().find("probetype");
    if (m_currentTool != "RefTool" && type != CurrentToolProperties().end() && type->second.value == 102)
        return ErrorLine(3, 2002, "[5027] Cannot Scan Invalid probe fitted", "Type of probe does not allow this operation");
    const std::string parameter = MotionParameterError(name);
    if (!parameter.empty())
        return parameter;
    const std::string plane = Field(arguments, "PlaneIJK");
    if (arguments.find("PlaneIJK(") != std::string::npos && Numbers(plane).size() != 3)
        return ErrorLine(3, 502, "PlaneIJK(" + plane + ")", "Incorrect arguments");
    // In-plane scans: at least one pass, a sphere with a diameter.
    if (name == "ScanInPlaneEndIsPlane" && (CountNumbers(arguments) == 20 || CountNumbers(arguments) == 23) && Numbers(arguments)[18] <= 0.0)
        return ErrorLine(3, 509, "[8002] Number of passes (n) must be > 0", "Bad Argument");
    if (name == "ScanInPlaneEndIsSphere" && CountNumbers(arguments) == 20 && Numbers(arguments)[15] <= 0.0)
        return ErrorLine(3, 509, "[8002] Diameter must be greater than 0", "Bad Argument");
    // The step width of a line (its last value), circle or helix (their twelfth).
    const std::vector<double> v = Numbers(arguments);
    // 0 stands for a command without a step width at a fixed place.
    const size_t stepAt = name == "ScanOnLine" ? 9 : name == "ScanOnCircle" || name == "ScanOnHelix" ? 11 : 0;
    if (stepAt > 0 && v.size() > stepAt && v[stepAt] == 0.0)
        return ErrorLine(3, 509, "[3007] Step width must not be 0", "Bad Argument");
    // ScanPoints casts these counts to int and builds a record for each, so they are bounded here
    // as doubles.
    if (StepCount(name, v) > MAX_SCAN_STEPS || (name == "ScanOnCurve" && CurveStepCount(arguments) > MAX_SCAN_STEPS))
        return ErrorLine(3, 509, "[3008] Too many scan points for the step width", "Bad Argument");
    // A surface scan's point pitch, its second value (after the spacing).
    if (name == "YQScanOnSurface" && v.size() > 1 && v[1] <= 1e-9)
    {
        char text[80];
        std::snprintf(text, sizeof text, "[3006] Point pitch too low (%.2f)", v[1]);
        return ErrorLine(3, 510, text, "Bad Property");
    }
    // The section flag lets the anchor tags 2 and 3 through and applies their rules.
    if (name == "YQScanOnSection")
        return CurveError(arguments, true);
    return name == "ScanOnCurve" ? CurveError(arguments) : std::string();
}

// Scans from the start v[0..2] along v[9..11] until a plane or a sphere is met. The end's point is
// v[12..14], followed by the plane's normal or the sphere's diameter, and the last value is the
// step. v[3..5] is the direction every record carries.
std::vector<std::string> IppSimMachine::StraightScan(const std::vector<double>& v, bool toPlane)
{
    std::vector<std::string> records;
    double d[3] = {v[9], v[10], v[11]};
    const double dLength = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A negative length means no end was found, as with a line parallel to the plane or one that
    // misses the sphere; the result is then empty.
    double length = -1.0;
    if (dLength > 1e-12)
    {
        for (double& c : d)
            c /= dLength;
        if (toPlane)
        {
            const double facing = d[0] * v[15] + d[1] * v[16] + d[2] * v[17];
            // From the origin along X to a plane through (10,0,0) with the normal (1,0,0), this
            // gives 10. A step of 4 then yields points at 0, 4, 8 and 10.
            if (std::fabs(facing) > 1e-12)
                length = ((v[12] - v[0]) * v[15] + (v[13] - v[1]) * v[16] + (v[14] - v[2]) * v[17]) / facing;
        }
        else
        {
            // The first meeting of the line with the sphere.
            const double o[3] = {v[0] - v[12], v[1] - v[13], v[2] - v[14]};
            const double b = o[0] * d[0] + o[1] * d[1] + o[2] * d[2];
            const double c = o[0] * o[0] + o[1] * o[1] + o[2] * o[2] - v[15] * v[15] / 4.0;
            // The smaller root is the near side of the sphere. Starting 10 before the centre of a
            // sphere of diameter 4, b is -10 and c is 100 - 4 = 96, so the length is 10 - 2 = 8. A
            // start inside the sphere gives a negative length and no points.
            if (b * b - c >= 0.0)
                length = -b - std::sqrt(b * b - c);
        }
    }
    // A step of 0 or less falls back to the tool's own point pitch, or to 1 when the tool has
    // none.
    double step = v.back();
    if (step <= 0.0)
    {
        auto pitch = CurrentToolProperties().find("scanpar.pointpitch");
        step = pitch != CurrentToolProperties().end() ? pitch->second.value : 1.0;
    }
    if (length > 0.0 && step > 0.0)
    {
        // The margin keeps the end from being written twice when the length is a whole number of
        // steps.
        for (int k = 0; k * step < length - 1e-9; ++k)
            records.push_back(ScanRecord(v[0] + k * step * d[0], v[1] + k * step * d[1], v[2] + k * step * d[2], v[3], v[4], v[5]));
        records.push_back(ScanRecord(v[0] + length * d[0], v[1] + length * d[1], v[2] + length * d[2], v[3], v[4], v[5]));
    }
    return records;
}

// Waits as long as the curve would take at its points' speeds: 100 mm at 50 mm/s takes 2 seconds.
// A stretch whose first point has no speed adds nothing, and the wait is cut at 10 seconds.
void IppSimMachine::PaceCurve(const std::vector<std::vector<double>>& points)
{
    double seconds = 0.0;
    for (size_t n = 0; n + 1 < points.size(); ++n)
        if (points[n][7] > 0.0)
            seconds += Distance(points[n], points[n + 1]) / points[n][7];
    if (seconds <= 0.0)
        return;
    // Replies already queued go out before the wait; otherwise the client would get them only
    // after it.
    Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(std::min(seconds, 10.0) * 1000.0)));
}

// Scans a band about the straight line from the first data point to the last, sweeping across it
// at each spacing and returning along the far edge. Missing values or a pitch of 0 or less give no
// points.
std::vector<std::string> IppSimMachine::SurfaceWeave(const std::string& arguments)
{
    std::vector<std::string> records;
    // Only the numbers ahead of the format: the spacing, then the pitch.
    const std::vector<double> head = Numbers(arguments.substr(0, arguments.find("Format(")));
    const size_t data = arguments.find("Data(");
    const std::vector<double> v = data != std::string::npos ? Numbers(arguments.substr(data)) : std::vector<double>();
    if (head.size() < 2 || v.size() < 14 || head[1] <= 0.0)
        return records;
    const double spacing = head[0];
    const double pitch = head[1];
    // A data point has 14 values, so this is the start of the last whole one: 28 values give 14.
    // The points between are not used.
    const size_t last = (v.size() / 14 - 1) * 14;
    double along[3] = {v[last] - v[0], v[last + 1] - v[1], v[last + 2] - v[2]};
    const double length = std::sqrt(along[0] * along[0] + along[1] * along[1] + along[2] * along[2]);
    if (length > 1e-12)
        for (double& c : along)
            c /= length;
    // The cross product of the path and the surface normal of the first point. A path along X with
    // the normal along Z gives (0,-1,0).
    double across[3] = {along[1] * v[5] - along[2] * v[4], along[2] * v[3] - along[0] * v[5], along[0] * v[4] - along[1] * v[3]};
    const double acrossLength = std::sqrt(across[0] * across[0] + across[1] * across[1] + across[2] * across[2]);
    for (double& c : across)
        c = acrossLength > 1e-12 ? c / acrossLength : 0.0;
    // A band of more than a million pitches along or across is not scanned.
    if (length / pitch > 1e6 || std::fabs(v[6]) / pitch > 1e6)
        return records;
    // The check above keeps both quotients within the range of int.
    const int steps = static_cast<int>(length / pitch + 1e-9);
    const int sweep = static_cast<int>(std::fabs(v[6]) / pitch + 1e-9);
    // A point `step` pitches along the path and `side` pitches across from the first edge.
    auto point = [&](int step, int side) {
        const double a = step * pitch;
        // Side 0 is one edge, half the width from the path: with a width of 4 and a pitch of 1 the
        // sides 0 to 4 run from -2 to 2.
        const double c = side * pitch - std::fabs(v[6]) / 2.0;
        return ScanRecord(v[0] + a * along[0] + c * across[0], v[1] + a * along[1] + c * across[1],
                          v[2] + a * along[2] + c * across[2], v[3], v[4], v[5]);
    };
    // The steps at which the probe sweeps: the start and every whole spacing.
    std::vector<bool> sweeps(static_cast<size_t>(steps) + 1, false);
    sweeps[0] = true;
    // Each spacing goes to the nearest whole step, and min holds the last within the list. With
    // spacing 5, pitch 2 and length 10 the sweeps are at steps 0, 3 and 5.
    for (int n = 1; spacing > 0.0 && n * spacing <= length + 1e-9; ++n)
        sweeps[std::min(static_cast<size_t>(steps), static_cast<size_t>(std::lround(n * spacing / pitch)))] = true;
    for (int step = 0; step <= steps; ++step)
    {
        if (step > 0)
            records.push_back(point(step, 0));
        if (!sweeps[static_cast<size_t>(step)])
            continue;
        // Out to the far edge and back, so that the next step again begins at side 0.
        for (int side = 1; side <= sweep; ++side)
            records.push_back(point(step, side));
        for (int side = sweep - 1; side >= 0; --side)
            records.push_back(point(step, side));
    }
    // Back along the far edge. Step 0 is left out, as its edge point was reached in the first
    // sweep.
    for (int step = steps; step >= 1; --step)
        records.push_back(point(step, sweep));
    return records;
}

// Estimates how many points ScanPoints would make of the curve, following the same choice: pitches
// first, then the density, then the data points. A curve with an error has no points and counts as
// 0, since its error is reported elsewhere.
double IppSimMachine::CurveStepCount(const std::string& arguments) const
{
    std::vector<std::vector<double>> points;
    CurvePoints(arguments, points, nullptr);
    double length = 0.0, pitched = 0.0;
    bool anyPitch = false;
    for (size_t n = 0; n + 1 < points.size(); ++n)
    {
        const double span = Distance(points[n], points[n + 1]);
        length += span;
        anyPitch = anyPitch || points[n][6] > 0.0;
        // A stretch without a pitch gives just its start point: one of 10 mm at pitch 2 and one
        // without give 5 + 1 = 6.
        pitched += points[n][6] > 0.0 ? span / points[n][6] : 1.0;
    }
    if (anyPitch)
        return pitched;
    return m_curveDensity > 0.0 ? length / m_curveDensity : static_cast<double>(points.size());
}

// Builds the records of a scan from its arguments. The branches test name and number of values
// together, so a scan with the wrong number lands in the last branch like an unknown one. An empty
// result means the geometry gave no points.
std::vector<std::string> IppSimMachine::ScanPoints(const std::string& name, const std::string& arguments)
{
    const std::vector<double> v = Numbers(arguments);
    std::vector<std::string> records;
    const double pi = 3.14159265358979323846;
    if (name == "ScanOnLine" && v.size() >= 10)
    {
        const double dx = v[3] - v[0], dy = v[4] - v[1], dz = v[5] - v[2];
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const int steps = static_cast<int>(StepCount(name, v));
        for (int n = 0; n <= steps; ++n)
        {
            // The share of the line covered after n steps. Length 10 at step 4 has two whole
            // steps, so points at 0, 4 and 8, and the end is added below. With no step only the
            // start is written.
            const double t = steps > 0 ? n * v[9] / length : 0.0;
            records.push_back(ScanRecord(v[0] + t * dx, v[1] + t * dy, v[2] + t * dz, v[6], v[7], v[8]));
        }
        // The end point too, when the last step fell short of it.
        if (steps > 0 && steps * v[9] < length - 1e-9)
            records.push_back(ScanRecord(v[3], v[4], v[5], v[6], v[7], v[8]));
    }
    else if ((name == "ScanOnCircle" && v.size() >= 12) || (name == "ScanOnHelix" && v.size() >= 13))
    {
        // About the normal through the centre, starting at the start point.
        const double rx = v[3] - v[0], ry = v[4] - v[1];
        // The circle lies in the XY plane and its height comes from the start point.
        const double radius = std::sqrt(rx * rx + ry * ry);
        const double start = std::atan2(ry, rx);
        const double pitch = name == "ScanOnHelix" ? v[12] : 0.0;
        const int steps = static_cast<int>(StepCount(name, v));
        for (int n = 0; n <= steps; ++n)
        {
            // The sign of the total angle sets the sense of rotation; the step counts by its size
            // only. An angle of 90 at steps of 30 gives four points.
            const double angle = start + (v[9] >= 0 ? 1 : -1) * n * std::fabs(v[11]) * pi / 180.0;
            // The pitch is the rise of a full turn, so a pitch of 2 at steps of 90 degrees rises
            // 0.5 a point.
            const double turn = n * std::fabs(v[11]) / 360.0;
            records.push_back(ScanRecord(v[0] + radius * std::cos(angle), v[1] + radius * std::sin(angle),
                                         v[5] + turn * pitch, std::cos(angle), std::sin(angle), 0.0));
        }
    }
    else if (name == "YQScanOnSection")
    {
        // A cross-section scan reports its data points.
        std::vector<std::vector<double>> points;
        CurvePoints(arguments, points, nullptr, true);
        for (const std::vector<double>& p : points)
            records.push_back(ScanRecord(p[0], p[1], p[2], p[3], p[4], p[5]));
    }
    else if (name == "ScanOnCurve")
    {
        // The data points, or with a density set, points that far apart along the curve
        // (as many as the curve's length holds whole distances), from its start.
        std::vector<std::vector<double>> points;
        CurvePoints(arguments, points, nullptr);
        // The wait comes before any record is built, so the points follow the time the motion
        // would take.
        PaceCurve(points);
        bool pitched = false;
        for (const std::vector<double>& p : points)
            pitched = pitched || p[6] > 0.0;
        if (pitched)
        {
            // Each stretch scanned at the pitch of the point that starts it, then the end.
            for (size_t n = 0; n + 1 < points.size(); ++n)
            {
                const std::vector<double>& a = points[n];
                const std::vector<double>& b = points[n + 1];
                const double span = Distance(a, b);
                // A stretch writes its start but not its end, which the next one begins with. A
                // span of 10 at pitch 4 gives points at 0 and 4.
                const int steps = a[6] > 0.0 ? static_cast<int>(span / a[6] + 1e-9) : 1;
                for (int k = 0; k < steps; ++k)
                {
                    const double t = span > 0.0 ? k * (a[6] > 0.0 ? a[6] : span) / span : 0.0;
                    records.push_back(ScanRecord(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2]), a[3], a[4], a[5]));
                }
            }
            // A pitch was found above, so there is at least one point to take.
            const std::vector<double>& last = points.back();
            records.push_back(ScanRecord(last[0], last[1], last[2], last[3], last[4], last[5]));
        }
        else if (m_curveDensity <= 0.0 || points.size() < 2)
        {
            for (const std::vector<double>& p : points)
                records.push_back(ScanRecord(p[0], p[1], p[2], p[3], p[4], p[5]));
        }
        else
        {
            double length = 0.0;
            for (size_t n = 1; n < points.size(); ++n)
                length += Distance(points[n - 1], points[n]);
            const int count = static_cast<int>(length / m_curveDensity + 1e-9);
            size_t segment = 1;
            double before = 0.0; // the curve's length up to the segment's start
            for (int n = 0; n < count; ++n)
            {
                const double along = n * m_curveDensity;
                // `along` only grows, so the search goes on from the last segment. With points at
                // 0, 4 and 10 and a density of 3, the third record lies at 6: segment 2 begins at
                // 4, and t is 2/6.
                while (segment + 1 < points.size() && before + Distance(points[segment - 1], points[segment]) < along)
                {
                    before += Distance(points[segment - 1], points[segment]);
                    ++segment;
                }
                const std::vector<double>& a = points[segment - 1];
                const std::vector<double>& b = points[segment];
                const double span = Distance(a, b);
                const double t = span > 0.0 ? (along - before) / span : 0.0;
                records.push_back(ScanRecord(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2]), a[3], a[4], a[5]));
            }
        }
    }
    else if (name == "ScanInCylEndIsSphere" && v.size() == 17)
    {
        // (Cx,Cy,Cz, Ai,Aj,Ak, Sx,Sy,Sz, Si,Sj,Sk, Ex,Ey,Ez, Diameter, StepW): along the wall
        // from S in the axis direction to the surface of the sphere about E.
        const std::vector<double> line{v[6], v[7],  v[8],  v[9],  v[10], v[11], 0, 0, 1, v[3],
                                       v[4], v[5],  v[12], v[13], v[14], v[15], 0, 0, 0, v[16]};
        // The list puts the values where StraightScan reads them, with the cylinder's axis as the
        // direction of travel and the step last.
        records = StraightScan(line, false);
    }
    else if ((name == "ScanInPlaneEndIsPlane" && (v.size() == 20 || v.size() == 23)) || (name == "ScanInPlaneEndIsSphere" && v.size() == 20))
        records = StraightScan(v, name == "ScanInPlaneEndIsPlane");
    else if (name == "ScanInCylEndIsPlane" && v.size() >= 20)
    {
        // (Cx,Cy,Cz, Ai,Aj,Ak, Sx,Sy,Sz, Si,Sj,Sk, Pitch, Px,Py,Pz, Pi,Pj,Pk, StepW): a helix
        // about the axis through C along A from the start S, rising Pitch a turn, every
        // StepW along the wall, until it meets the plane through P with the normal P(ijk).
        double axis[3] = {v[3], v[4], v[5]};
        const double axisLength = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
        if (axisLength > 1e-12)
        {
            for (double& c : axis)
                c /= axisLength;
            const double d[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
            const double along = d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2];
            // Taking the axial part off leaves the direction from the axis to the start, and its
            // length is the radius. With the Z axis through the origin and a start at (5,0,2),
            // `along` is 2, the radius 5 and u, once scaled, (1,0,0).
            double u[3] = {d[0] - along * axis[0], d[1] - along * axis[1], d[2] - along * axis[2]};
            const double radius = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
            // A start on the axis has no direction to turn from, and without a step the loop below
            // would not advance.
            if (radius > 1e-12 && v[19] > 0.0)
            {
                for (double& c : u)
                    c /= radius;
                // At right angles to both the axis and u, so that u and w span the circle; in the
                // example above it is (0,1,0).
                const double w[3] = {axis[1] * u[2] - axis[2] * u[1], axis[2] * u[0] - axis[0] * u[2], axis[0] * u[1] - axis[1] * u[0]};
                auto at = [&](double angle, double* point) {
                    const double h = along + v[12] * angle / (2.0 * pi);
                    for (int i = 0; i < 3; ++i)
                        point[i] = v[i] + h * axis[i] + radius * (std::cos(angle) * u[i] + std::sin(angle) * w[i]);
                };
                // Only the sign is used: it tells on which side of the plane the point at that
                // angle lies, so the normal may have any length.
                auto side = [&](double angle) {
                    double point[3];
                    at(angle, point);
                    return (point[0] - v[13]) * v[16] + (point[1] - v[14]) * v[17] + (point[2] - v[15]) * v[18];
                };
                // The step width is taken as an arc at this radius: 0.5 on a radius of 5 gives 0.1
                // radian.
                const double step = v[19] / radius;
                const double start = side(0.0);
                double angle = 0.0;
                double point[3];
                // At most ten turns.
                while (angle < 20.0 * pi && (side(angle + step) > 0.0) == (start > 0.0))
                {
                    at(angle, point);
                    records.push_back(ScanRecord(point[0], point[1], point[2], u[0], u[1], u[2]));
                    angle += step;
                }
                // The crossing lies between these two angles. Each halving keeps `low` on the
                // start's side, and 60 of them exhaust the precision of a double. If ten turns
                // ended the loop and the plane is not crossed in this step, `high` stays where it
                // is and becomes the end.
                double low = angle;
                double high = angle + step;
                for (int n = 0; n < 60; ++n)
                {
                    const double middle = (low + high) / 2.0;
                    ((side(middle) > 0.0) == (start > 0.0) ? low : high) = middle;
                }
                at(high, point);
                records.push_back(ScanRecord(point[0], point[1], point[2], u[0], u[1], u[2]));
            }
        }
    }
    else if (name == "YQScanOnSurface")
        records = SurfaceWeave(arguments);
    else
    {
        // Three points one unit apart along X, so that such a scan still answers with data.
        for (int n = 0; n < 3; ++n)
            records.push_back(ScanRecord(n, 0, 0, 0, 0, 1));
    }
    return records;
}

// Expects a system name and six values, the origin and then three angles. The first failed check
// decides the error, and an empty string means the part system was replaced.
std::string IppSimMachine::SetCsyTransformation(const std::string& arguments)
{
    const std::vector<std::string> parts = Arguments(arguments);
    if (parts.empty())
        return ErrorLine(3, 502, "No arguments provided", "Incorrect arguments");
    const std::string error = CsyNameError(parts[0]);
    if (!error.empty())
        return error;
    if (parts.size() != 7)
        return ErrorLine(3, 502, "Wrong numbers of arguments, 7 expected", "Incorrect arguments");
    // Filled aside and stored only once everything has passed, so a refused command leaves the old
    // system as it was. PartAxes relies on there being six values.
    std::vector<double> values(6, 0.0);
    for (size_t i = 0; i < 6; ++i)
        if (!ReadNumber(parts[i + 1], values[i]))
            return ErrorLine(3, 502, parts[i + 1], "Incorrect arguments");
    if (values[3] < 0.0 || values[3] > 180.0)
        return ErrorLine(3, 1007, "", "Theta out of range");
    // The other names CsyNameError accepts are known systems, but they cannot be set this way.
    if (parts[0] != "PartCsy")
        return ErrorLine(3, 506, parts[0], "Argument not supported");
    m_partCsy = values;
    return std::string();
}

} // namespace ippsim
