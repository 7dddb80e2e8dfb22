// An I++ server for tests, written straight on POSIX sockets so that it checks the program's
// I++ classes from outside. It listens on 127.0.0.1 at the given port, serves one client at a
// time, acknowledges every tagged command with "&", answers the common commands with
// plausible data, completes them with "%", and can be told to misbehave.
//
//   ippsim -port N [-clients N] [-mutex NAME] [-record FILE] [-log FILE] [-script FILE] [rule...]
//
// -record writes the bytes received, -log the whole session in the replay format of the
// program's log client ("hh:mm:ss.mmm Received   <line>" / "... Sent       <line>").
// IPPSIM_SCRIPT in the environment names a script file read before the options, so that a
// test that starts the simulator itself can be run against another server (recording
// reference results, for example).
//
// Rules, as options or as lines of the script file (without the "-"):
//   delay MS              wait before every answer
//   stall AFTER MS        after AFTER commands, read nothing for MS milliseconds (once)
//   drop AFTER            close the client after AFTER commands (the last one unanswered)
//   nocomplete CMD        never complete the command named CMD
//   error CMD TEXT        answer CMD with the error TEXT before completing it
//   rawerror CMD TEXT     answer CMD with the error line "! TEXT" as it stands
//   refuse CMD TEXT       refuse CMD with the error line "! TEXT" alone (no "&", no "%")
//   errornth CMD N TEXT   answer only the Nth CMD (from 1) with the error line "! TEXT"
//   refuseprop NAME       answer GetProp of the property NAME (any tool) with an error
//   tool NAME             NAME is the current tool at the start of a session
//   csy NAME              a stored coordinate system NAME (no offset) is there from the start
//   homed                 the machine is homed from the start of every session
//   probetype TOOL N      the standard tool TOOL has the ProbeType N (the live tests take 102,
//                         113 and 203 for probes on a head that indexes)
//   event CMD TEXT        after completing CMD, send the event line "E0000 TEXT"
//   droppartial CMD TEXT  on CMD, acknowledge, send TEXT without a line end and drop the client
//   flood CMD BYTES       on CMD, acknowledge, then send BYTES bytes without a line end
// The command SimEvent(TEXT) sends "E0000 TEXT" after its completion. IsHomed answers 1 once
// Home has run; IsUserEnabled answers 1 between EnableUser and DisableUser; GetXtdErrStatus
// answers both flags and ErrStatus(0).
//
// It behaves as an offline (simulation) controller; where only a real server could give a
// reply (property values and limits, the tools, radius 1 of the reference tool, head reach,
// the machine models of the XPath queries, no temperature sensors), the reply is the one the
// live tests expect of the offline controller.
//
// Commands: names are read without regard to letter case. Error answers have the form
// "! Error(severity, code, "text", "description")". A SetProp with a malformed value puts the
// server in the error state: until ClearAllErrors or the session's end every command but
// those that end, clear or report it is refused with "Cannot run command as ZOLServer is in
// the Error state" (2, 0514), as the offline controller does. Commands that take no arguments refuse
// them (0509); a '$' anywhere is a syntax error (0008); a second StartSession in a session
// is refused (0008). YQVersion says "Offline"; GetDMEVersion answers 1.7. A command this
// server does not know (nor a rule names) is refused as a real server refuses it, with the
// error line alone: "! Error(3, 0507, "<name>", "Illegal command")", no "&" and no "%".
//
// Properties: GetProp/SetProp of Tool (current tool), FoundTool, Part, Temperature and Machine.
// Numbers are answered with six decimals (ER with five), whole numbers without decimals,
// texts as they stand; members Act, Min, Max and Def can be read, not written; a written
// number is kept within its limits (a scanning parameter with a plain class-1 warning 0504).
// A GoToPar, PtMeasPar or ScanPar value below its lower limit (speeds and accelerations at or
// below 0, distances and the filter below 0) is kept with a class-1 warning 0504 that names
// the limit, and the next GoTo, PtMeas or scan refuses to start with the same message
// (3, 0510) until it is set right. AvrOffsets of a tool with a head orientation (in no
// enumeration) answers where its tip stands, 136 mm from the head's reference point at the
// head's angles, in the current coordinate system. Unknown properties are "Bad property"
// (0510), unknown part members "Argument not recognized" (0505), malformed values "Incorrect
// arguments" (0502) with the text as sent. XPath.Machine/Components/Tools/Environment("path")
// answers the selected elements in an "XMLTree" document, or "Bad XPath" (2508).
// Tool.CollisionVolume (not FoundTool's) answers the tool's collision volumes as "OBB"
// records, from the tip up: the ball (twice the tool's radius across) and the parts of the
// stock probe turned with the head (Tool.A, Tool.B), then a unit box for the head and the
// quill (40 by 40 by 250), upright; centres relative to the tip, so where the machine stands
// does not change them.
//
// Motion: GoTo moves to X, Y, Z (millimetres), Tool.A (within +-115 degrees), Tool.B (within
// +-180), R (kept with four decimals) and Tool.Alignment; any other argument is refused as
// sent. AlignTool and tool alignments turn the head. Get answers the fields it is asked for.
// PtMeas touches its target (or where the machine stands) and reports the point one tip
// radius along the direction, with five decimals, in the format OnPtMeasReport set (by
// default X, Y and Z). Scans answer points in the format OnScanReport set (by default X, Y,
// Z and Q), at most 200 a line: ScanOnLine every step width from start to end and the end,
// ScanOnCircle and ScanOnHelix every step angle over delta, ScanOnCurve its data points or,
// after ScanOnCurveDensity with a distance, points that far apart along the curve (taking,
// when its points carry speeds, the time of each stretch at its speed, ten seconds at most),
// ScanInCylEndIsPlane a helix on the cylinder wall until it meets the end plane,
// ScanInPlaneEndIsPlane and ScanInPlaneEndIsSphere a straight path to the end plane or sphere,
// ScanInCylEndIsSphere a line on the wall along the axis to the sphere, YQScanOnSection (a
// curve's Closed, Format and Data, whose points may also be tagged 2, a translational anchor,
// or 3, a rotational one) its data points, YQScanOnSurface a weave over the band its
// sections span (along both edges every pitch, across it and back every weave length: 344
// points for the live test's profile, the count it expects of the offline controller), any
// other scan three points. Step widths of 0 (and surface scans' point pitches of 0), curve
// tags other than +1 and -1, anchors out of order (a translational anchor between two
// rotational ones, any point after two rotational anchors or after a translational one),
// curves of primary vectors only (no secondary ones) whose vectors turn the head,
// speeds beyond ScanPar.KSpeed, pitches of 0, alignment vectors of no length, planes not of
// three values and touch trigger probes are refused, and so is a line, circle, helix or curve
// scan of more than a million steps (0509), which no machine scans in one command.
// SetTool, ChangeTool and FindTool also take "NoTool" and "UnDefTool", which have no
// properties, and a tool's alias in place of its name. The text property Alias of Tool and
// FoundTool gives the tool its one alias ("" none); an alias that is a tool's name, a reserved
// name or another tool's alias is refused (0509); the alias is kept apart from the tool's own
// properties, so EnumAllProp does not list it. JQCreateTool and JQDeleteTool add and remove
// tools (not the current one); a created tool becomes the found tool, and a deleted one takes
// its alias with it and leaves "UnDefTool" found if it was the found tool. JQCalibrate answers
// the sphere centre where the machine stands with a sphericity of 0.0015 and qualifies the
// current tool. A qualified tool (every tool with a head orientation at the start) has the
// read-only calibration errors CalError.X, .Y, .Z, .Radius and .Form, limited to 0.01 mm and
// in no enumeration; reading them of a tool never qualified is refused (0510).
// AlignTool answers the alignment, and refuses a tool vector that points downwards more than
// 60 degrees from the horizontal, as the offline controller's head cannot reach it.
// Tool.AlignmentVolume of a tool with a head orientation (an alignment) answers the sphere
// the tool sweeps as the head turns it: about the head's centre, its radius the tool's length
// (136 mm for every probe offline, where a real server knows each probe's), its centre given
// from the tip at the head's angles A and B, in the axes of the current coordinate system
// (the part system's when that is current); other tools have no such property.
// Coordinate systems: the current one, the part system's transformation, systems stored by
// name. Temperatures: 24 sensors "Nothing" at -273.0, no alarm.
//
// It prints "listening <port>" once it listens, and holds the named mutex (default
// "OrvanePlanMutex", the one the live-server tests look for) while it runs. It ends after
// serving -clients clients (default: never) or on SIGTERM.

#include "plNamedMutex.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <strings.h>
#include <fstream>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The reference tool's alignment as the offline controller reports it: its primary and
// secondary vector.
const char* const REF_TOOL_ALIGNMENT = "0, 0, 1, 0, -1, 0";

// How far every probe of the offline controller's head reaches from the head's centre of
// rotation to its tip, in millimetres; a real server knows each probe's own length.
const double TOOL_LENGTH = 136.0;

struct Script
{
    int delayMs = 0;
    long stallAfter = -1;
    int stallMs = 0;
    long dropAfter = -1;
    std::vector<std::string> neverComplete;
    std::map<std::string, std::string> errors;
    std::map<std::string, std::string> rawErrors;
    std::map<std::string, std::string> refusals;
    std::map<std::string, std::string> events;
    std::map<std::string, std::string> partials;
    std::map<std::string, long> floods;
    std::map<std::string, std::pair<long, std::string>> nthErrors;
    std::vector<std::string> refusedProperties;
    std::string startTool = "RefTool";
    bool homed = false;
    std::vector<std::string> storedCsy;
    std::map<std::string, long> probeTypes; // by tool name
};

// Stored coordinate systems named at start, each without offset or rotation.
std::map<std::string, std::vector<double>> StoredSystems(const std::vector<std::string>& names)
{
    std::map<std::string, std::vector<double>> systems;
    for (const std::string& name : names)
        systems[name] = std::vector<double>(6, 0.0);
    return systems;
}

struct Position
{
    std::string x = "0", y = "0", z = "0";
    std::string a = "0", b = "0", c = "0", r = "0";
};

std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value == 0.0 ? 0.0 : value);
    return text;
}

std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> values;
    const char* p = text.c_str();
    while (*p != 0)
    {
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        if (end == p)
        {
            ++p;
            continue;
        }
        values.push_back(value);
        p = end;
    }
    return values;
}

long long NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Applies one rule given as words; false when it is not understood.
bool ApplyRule(Script& script, const std::vector<std::string>& words)
{
    if (words.empty())
        return true;
    const std::string& name = words[0];
    auto rest = [&](size_t from) {
        std::string text;
        for (size_t i = from; i < words.size(); ++i)
            text += (i > from ? " " : "") + words[i];
        return text;
    };
    if (name == "delay" && words.size() >= 2)
        script.delayMs = std::atoi(words[1].c_str());
    else if (name == "stall" && words.size() >= 3)
    {
        script.stallAfter = std::atol(words[1].c_str());
        script.stallMs = std::atoi(words[2].c_str());
    }
    else if (name == "drop" && words.size() >= 2)
        script.dropAfter = std::atol(words[1].c_str());
    else if (name == "nocomplete" && words.size() >= 2)
        script.neverComplete.push_back(words[1]);
    else if (name == "error" && words.size() >= 3)
        script.errors[words[1]] = rest(2);
    else if (name == "rawerror" && words.size() >= 3)
        script.rawErrors[words[1]] = rest(2);
    else if (name == "refuse" && words.size() >= 3)
        script.refusals[words[1]] = rest(2);
    else if (name == "event" && words.size() >= 3)
        script.events[words[1]] = rest(2);
    else if (name == "flood" && words.size() >= 3)
        script.floods[words[1]] = std::atol(words[2].c_str());
    else if (name == "droppartial" && words.size() >= 3)
        script.partials[words[1]] = rest(2);
    else if (name == "errornth" && words.size() >= 4)
        script.nthErrors[words[1]] = {std::atol(words[2].c_str()), rest(3)};
    else if (name == "refuseprop" && words.size() >= 2)
        script.refusedProperties.push_back(words[1]);
    else if (name == "tool" && words.size() >= 2)
        script.startTool = words[1];
    else if (name == "csy" && words.size() >= 2)
        script.storedCsy.push_back(words[1]);
    else if (name == "homed")
        script.homed = true;
    else if (name == "probetype" && words.size() >= 3)
        script.probeTypes[words[1]] = std::atol(words[2].c_str());
    else
        return false;
    return true;
}

bool ReadScript(Script& script, const char* path)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> parts;
        std::string word;
        while (words >> word)
            parts.push_back(word);
        if (!ApplyRule(script, parts))
            std::fprintf(stderr, "ippsim: rule not understood: %s\n", line.c_str());
    }
    return true;
}

// The value inside "<name>(...)" in the arguments, or empty.
std::string Field(const std::string& arguments, const char* name)
{
    const std::string key = std::string(name) + "(";
    size_t at = 0;
    while ((at = arguments.find(key, at)) != std::string::npos)
    {
        if (at == 0 || arguments[at - 1] == ' ' || arguments[at - 1] == ',' || arguments[at - 1] == '(')
        {
            const size_t start = at + key.size();
            const size_t end = arguments.find(')', start);
            return end == std::string::npos ? std::string() : arguments.substr(start, end - start);
        }
        at += key.size();
    }
    return std::string();
}

// The top-level arguments of "a(), b(c), d".
std::vector<std::string> Arguments(const std::string& text)
{
    std::vector<std::string> list;
    int depth = 0;
    bool quoted = false;
    std::string current;
    for (char c : text)
    {
        if (c == ',' && depth == 0 && !quoted)
        {
            list.push_back(current);
            current.clear();
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == '(' && !quoted)
            ++depth;
        if (c == ')' && !quoted)
            --depth;
        if (!(current.empty() && c == ' '))
            current += c;
    }
    if (!current.empty())
        list.push_back(current);
    return list;
}


std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool SameText(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// A real number as I++ writes it: sign, digits with a decimal point anywhere (or none), an
// exponent with 'e' or 'E'; nothing else around it but blanks.
bool ReadNumber(const std::string& text, double& value)
{
    size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    const size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.')
        ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at, ++digits;
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
    {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        size_t exponent = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            ++at, ++exponent;
        if (exponent == 0)
            return false;
    }
    const size_t end = at;
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at != text.size())
        return false;
    value = std::strtod(text.substr(start, end - start).c_str(), nullptr);
    return true;
}

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value == 0.0 ? 0.0 : value);
    return text;
}

// "! Error(severity, code, "text", "description")".
std::string ErrorLine(int severity, int code, const std::string& text, const char* description)
{
    char head[48];
    std::snprintf(head, sizeof head, "! Error(%d, %04d, \"", severity, code);
    return head + text + "\", \"" + description + "\")";
}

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

void AddNumber(PropertySet& set, const char* name, double value)
{
    Property& p = set[Lower(name)];
    p.kind = Property::NUMBER;
    p.name = name;
    p.value = value;
}

void AddLimited(PropertySet& set, const char* name, double value, double min, double max, double def, Property::Kind kind = Property::NUMBER)
{
    Property& p = set[Lower(name)];
    p.kind = kind;
    p.name = name;
    p.value = value;
    p.min = min;
    p.max = max;
    p.def = def;
    p.limited = true;
}

void AddText(PropertySet& set, const char* name, const std::string& text)
{
    Property& p = set[Lower(name)];
    p.kind = Property::TEXT;
    p.name = name;
    p.text = text;
}

// A tool as the offline controller reports it. The values (speeds and their limits, radius,
// approach, pitch) are those the live tests expect of it; only a real server could give
// them otherwise.
PropertySet MakeTool(const std::string& name, double radius, int probeType, double speed, double minSpeed, const char* alignment)
{
    PropertySet set;
    AddText(set, "Name", "\"" + name + "\"");
    AddNumber(set, "AvrRadius", radius);
    AddLimited(set, "ProbeType", probeType, 0, 1000, probeType, Property::INTEGER);
    AddLimited(set, "GoToPar.Speed", speed, minSpeed, 10000, speed);
    AddLimited(set, "GoToPar.Accel", 100, 0.01, 10000, 100);
    AddLimited(set, "GoToPar.RSpeed", 10, 0.1, 360, 10);
    AddLimited(set, "PtMeasPar.Speed", 10, 0.1, 500, 10);
    AddLimited(set, "PtMeasPar.Accel", 100, 0.01, 1000, 100);
    AddLimited(set, "PtMeasPar.Approach", 4, 0, 100, 4);
    AddLimited(set, "PtMeasPar.Search", 10, 0, 100, 10);
    AddNumber(set, "PtMeasPar.Retract", 2);
    AddNumber(set, "GoToPar.BlendDistance", 0);
    AddNumber(set, "ER", radius);
    set["er"].decimals = 5; // the effective radius, with five decimals as in the reports
    AddLimited(set, "IsAlignable", 0, 0, 1, 0, Property::INTEGER);
    AddNumber(set, "EOffsetX", 0);
    AddNumber(set, "EOffsetY", 0);
    AddNumber(set, "EOffsetZ", 0);
    if (alignment != nullptr)
        AddText(set, "Alignment", alignment);
    return set;
}

// The scanning parameters of a tool that can scan: point pitch and filter wavelength as
// given, speeds, accelerations, filter, dead zone (limited to 0 to 1 mm) and blend distance
// as the offline controller sets them up.
void AddScanParameters(PropertySet& set, double pointPitch, double wavelength)
{
    AddNumber(set, "ScanPar.PointPitch", pointPitch);
    AddNumber(set, "ScanPar.Wavelength", wavelength);
    AddNumber(set, "ScanPar.Speed", 10);
    AddNumber(set, "ScanPar.KSpeed", 500);
    AddNumber(set, "ScanPar.Accel", 25);
    AddNumber(set, "ScanPar.KAccel", 25);
    AddNumber(set, "ScanPar.Filter", 0);
    AddLimited(set, "ScanPar.DeadZone", 0.15, 0, 1, 0.15);
    AddNumber(set, "ScanPar.BlendDistance", 4);
}

// A small XML tree, for the XPath queries of the machine, component, tool and environment
// models.
struct XmlNode
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlNode> children;

    XmlNode(const char* n, const char* t = "") : name(n), text(t) {}
    XmlNode& Attribute(const char* a, const char* v)
    {
        attributes.emplace_back(a, v);
        return *this;
    }
    XmlNode& Child(const XmlNode& child)
    {
        children.push_back(child);
        return *this;
    }

    std::string Write() const
    {
        std::string xml = "<" + name;
        for (const auto& a : attributes)
            xml += " " + a.first + "=\"" + a.second + "\"";
        xml += ">" + text;
        for (const XmlNode& child : children)
            xml += child.Write();
        return xml + "</" + name + ">";
    }
};

// One step of a path: a name and an optional test "[@attribute='value']" or
// "[child='value']"; `deep` when the step follows "//".
struct XPathStep
{
    bool deep = false;
    std::string name;
    bool hasTest = false;
    bool attributeTest = false;
    std::string testName;
    std::string testValue;
};

// The steps of an absolute location path; false when it is not one this server reads.
bool ParseXPath(const std::string& path, std::vector<XPathStep>& steps)
{
    size_t at = 0;
    while (at < path.size())
    {
        if (path[at] != '/')
            return false;
        XPathStep step;
        ++at;
        if (at < path.size() && path[at] == '/')
        {
            step.deep = true;
            ++at;
        }
        const size_t nameStart = at;
        while (at < path.size() && (std::isalnum(static_cast<unsigned char>(path[at])) || path[at] == '_' || path[at] == '-'))
            ++at;
        step.name = path.substr(nameStart, at - nameStart);
        if (step.name.empty())
            return false;
        if (at < path.size() && path[at] == '[')
        {
            const size_t close = path.find(']', at);
            if (close == std::string::npos)
                return false;
            std::string test = path.substr(at + 1, close - at - 1);
            at = close + 1;
            step.hasTest = true;
            if (!test.empty() && test[0] == '@')
            {
                step.attributeTest = true;
                test.erase(0, 1);
            }
            const size_t equals = test.find('=');
            if (equals == std::string::npos || equals + 2 > test.size() || test[equals + 1] != '\'' || test.back() != '\'')
                return false;
            step.testName = test.substr(0, equals);
            step.testValue = test.substr(equals + 2, test.size() - equals - 3);
        }
        steps.push_back(step);
    }
    return !steps.empty();
}

bool PassesTest(const XmlNode& node, const XPathStep& step)
{
    if (node.name != step.name)
        return false;
    if (!step.hasTest)
        return true;
    if (step.attributeTest)
    {
        for (const auto& a : node.attributes)
            if (a.first == step.testName && a.second == step.testValue)
                return true;
        return false;
    }
    for (const XmlNode& child : node.children)
        if (child.name == step.testName && child.text == step.testValue)
            return true;
    return false;
}

void Descendants(const XmlNode& node, const XPathStep& step, std::vector<const XmlNode*>& found)
{
    for (const XmlNode& child : node.children)
    {
        if (PassesTest(child, step))
            found.push_back(&child);
        Descendants(child, step, found);
    }
}

// The nodes the path selects, each written as XML; the root is the document's element.
std::vector<std::string> SelectXPath(const XmlNode& root, const std::vector<XPathStep>& steps)
{
    XmlNode document("");
    document.children.push_back(root);
    std::vector<const XmlNode*> current{&document};
    for (const XPathStep& step : steps)
    {
        std::vector<const XmlNode*> next;
        for (const XmlNode* node : current)
        {
            if (step.deep)
                Descendants(*node, step, next);
            else
                for (const XmlNode& child : node->children)
                    if (PassesTest(child, step))
                        next.push_back(&child);
        }
        current = next;
    }
    std::vector<std::string> written;
    for (const XmlNode* node : current)
        written.push_back(node->Write());
    return written;
}

// The models that "GetProp(XPath.<model>("path"))" queries.
XmlNode XPathModel(const std::string& model)
{
    if (SameText(model, "Machine"))
        return XmlNode("Machine")
            .Child(XmlNode("Box").Child(XmlNode("Length", "1000")).Child(XmlNode("Width", "700")).Child(XmlNode("Height", "100")))
            .Child(XmlNode("EquipmentLink").Attribute("name", "Sphere1").Child(XmlNode("Selected", "true")));
    if (SameText(model, "Components"))
        return XmlNode("Components")
            .Child(XmlNode("Component")
                       .Attribute("name", "KD63-1x20x2")
                       .Child(XmlNode("UpperConnector", "WN48-1Holder"))
                       .Child(XmlNode("LowerConnector", "M2")));
    if (SameText(model, "Tools"))
        return XmlNode("Tools")
            .Child(XmlNode("IppTool").Attribute("name", "RefTool").Child(XmlNode("CanScan", "true")))
            .Child(XmlNode("IppTool").Attribute("name", "TouchProbe").Child(XmlNode("CanScan", "false")));
    if (SameText(model, "Environment"))
        return XmlNode("Environment").Child(XmlNode("ActiveRotaryTable", "Table1"));
    return XmlNode("");
}

class Session
{
public:
    Session(int fd, const Script& script, FILE* record, FILE* log)
        : m_fd(fd), m_script(script), m_record(record), m_log(log), m_homed(script.homed)
    {
    }

    // Serves the client until it leaves or is dropped.
    void Run()
    {
        std::string input;
        char buffer[65536];
        for (;;)
        {
            if (m_script.stallAfter >= 0 && !m_stalled && m_commands >= m_script.stallAfter)
            {
                m_stalled = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(m_script.stallMs));
            }
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            if (m_record != nullptr)
            {
                std::fwrite(buffer, 1, static_cast<size_t>(n), m_record);
                std::fflush(m_record);
            }
            input.append(buffer, static_cast<size_t>(n));
            size_t start = 0;
            size_t end;
            while ((end = input.find("\r\n", start)) != std::string::npos)
            {
                const std::string line = input.substr(start, end - start);
                start = end + 2;
                Log("Received  ", line);
                if (!Handle(line))
                {
                    Flush();
                    return;
                }
                if (m_script.stallAfter >= 0 && !m_stalled && m_commands >= m_script.stallAfter)
                    break;
            }
            input.erase(0, start);
            Flush();
        }
    }

private:
    int m_fd;
    const Script& m_script;
    FILE* m_record;
    FILE* m_log;
    long m_commands = 0;
    // The fields of the point and scan reports. Scans report four values a point until
    // OnScanReport says otherwise (the position and the quality), as the offline
    // controller does.
    std::vector<std::string> m_ptMeasFormat{"X", "Y", "Z"};
    std::vector<std::string> m_scanFormat{"X", "Y", "Z", "Q"};
    // The point distance of ScanOnCurve set by ScanOnCurveDensity; 0 reports the data points.
    double m_curveDensity = 0.0;
    bool m_stalled = false;
    std::string m_output;
    Position m_position;
    bool m_homed = false;
    bool m_userEnabled = false;
    std::vector<std::string> m_daemons; // event tags of the running report daemons
    bool m_session = false;
    // Set by a property write with a malformed value; until ClearAllErrors or the session's
    // end, commands other than those of RunsInErrorState are refused.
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
    std::map<std::string, long> m_seen;
    std::string m_currentTool = m_script.startTool;
    std::string m_foundTool = "RefTool";
    // The tools' aliases: each alias and the name of the tool it stands for.
    std::map<std::string, std::string> m_aliases;
    PropertySet m_noProperties;

    static std::map<std::string, PropertySet> Tools()
    {
        std::map<std::string, PropertySet> tools;
        // The reference tool's alignment as the offline controller reports it: its primary
        // and secondary vector.
        tools["RefTool"] = MakeTool("RefTool", 1.0, 102, 200, 0.1, REF_TOOL_ALIGNMENT);
        AddScanParameters(tools["RefTool"], 2.5, 50);
        tools["TouchProbe"] = MakeTool("TouchProbe", 1.5, 102, 50, 0, "0, 0, 1, 0, -1, 0");
        tools["QL5_1.1.20.2.A0.0-B0.0"] = MakeTool("QL5_1.1.20.2.A0.0-B0.0", 1, 113, 50, 0.01, "0, 0, 1, 0, -1, 0");
        AddScanParameters(tools["QL5_1.1.20.2.A0.0-B0.0"], 1, 20);
        // A tool without head orientation, alignment or effective offsets.
        PropertySet base;
        AddText(base, "Name", "\"BaseTool\"");
        AddNumber(base, "AvrRadius", 1.0);
        AddLimited(base, "ProbeType", 102, 0, 1000, 102, Property::INTEGER);
        AddLimited(base, "GoToPar.Speed", 25, 0.1, 10000, 25);
        AddLimited(base, "PtMeasPar.Approach", 4, 0, 100, 4);
        tools["BaseTool"] = base;
        tools["RackTool1"] = MakeTool("RackTool1", 1, 113, 50, 0.1, "0, 0, 1, 0, -1, 0");
        tools["PropTest.1.20.2.A0.0-B0.0"] = MakeTool("PropTest.1.20.2.A0.0-B0.0", 1, 102, 50, 0.1, "0, 0, 1, 0, -1, 0");
        return tools;
    }

    // The five errors a qualification leaves on a tool: the shift of the sphere centre it
    // found (X, Y, Z), the deviation of the tip radius and the form error, each limited to
    // what a qualification may leave (0.01 mm). They are read-only and in no enumeration.
    static PropertySet CalibrationErrors(double x, double y, double z, double radius, double form)
    {
        PropertySet set;
        AddLimited(set, "CalError.X", x, -0.01, 0.01, 0);
        AddLimited(set, "CalError.Y", y, -0.01, 0.01, 0);
        AddLimited(set, "CalError.Z", z, -0.01, 0.01, 0);
        AddLimited(set, "CalError.Radius", radius, -0.01, 0.01, 0);
        AddLimited(set, "CalError.Form", form, 0, 0.01, 0);
        return set;
    }

    // The tools with a head orientation come qualified, with the errors of their last
    // qualification (values only a real server's qualification would give); tools created
    // later have none until JQCalibrate.
    static std::map<std::string, PropertySet> Calibrations(const std::map<std::string, PropertySet>& tools)
    {
        std::map<std::string, PropertySet> calibrations;
        for (const auto& tool : tools)
            if (tool.second.count("eoffsetx") != 0)
                calibrations[tool.first] = CalibrationErrors(0.0002, -0.0001, 0.0003, -0.0004, 0.0015);
        return calibrations;
    }

    static bool IsCalibrationError(const std::string& name) { return Lower(name).rfind("calerror.", 0) == 0; }

    // The standard tools with the probe types the script gives them.
    static std::map<std::string, PropertySet> ScriptedTools(const Script& script)
    {
        std::map<std::string, PropertySet> tools = Tools();
        for (const auto& type : script.probeTypes)
        {
            auto tool = tools.find(type.first);
            if (tool == tools.end())
                continue;
            auto probeType = tool->second.find("probetype");
            if (probeType != tool->second.end())
                probeType->second.value = probeType->second.def = static_cast<double>(type.second);
        }
        return tools;
    }

    static std::map<std::string, PropertySet> Objects()
    {
        std::map<std::string, PropertySet> objects;
        PropertySet& part = objects["part"];
        AddLimited(part, "Approach", 0, 0, 100, 0);
        AddNumber(part, "XpanCoefficient", 0.0000115);
        // No temperature sensors offline: every temperature reads -273.0.
        AddText(part, "Temperature", "-273.0");
        PropertySet& temperature = objects["temperature"];
        AddNumber(temperature, "ThermalDatumX", 0);
        AddNumber(temperature, "ThermalDatumY", 0);
        AddNumber(temperature, "ThermalDatumZ", 0);
        AddLimited(temperature, "MachineThermalComp", 0, 0, 1, 0, Property::INTEGER);
        AddText(objects["machine"], "Temperature", "-273.0");
        return objects;
    }

    // The properties an object name stands for ("Tool" the current tool, "FoundTool" the
    // found one), with its written name; null when the server has no such object.
    PropertySet* Object(const std::string& name, std::string& written)
    {
        if (SameText(name, "Tool") || SameText(name, "FoundTool"))
        {
            written = SameText(name, "Tool") ? "Tool" : "FoundTool";
            auto tool = m_tools.find(written == "Tool" ? m_currentTool : m_foundTool);
            return tool != m_tools.end() ? &tool->second : nullptr;
        }
        auto object = m_objects.find(Lower(name));
        if (object == m_objects.end())
            return nullptr;
        written = object->first;
        written[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(written[0])));
        return &object->second;
    }

    static bool IsLimitMember(const std::string& member)
    {
        return SameText(member, "Act") || SameText(member, "Min") || SameText(member, "Max") || SameText(member, "Def");
    }

    // The current tool's properties; none (an empty set) for a reserved tool, which is
    // never added to the tools.
    PropertySet& CurrentToolProperties()
    {
        auto tool = m_tools.find(m_currentTool);
        if (tool != m_tools.end())
            return tool->second;
        m_noProperties.clear();
        return m_noProperties;
    }

    // The protocol's two names for "no probe" and "a probe not known": they can be selected
    // and found, but have no properties, so every property read of them is refused.
    static bool IsReservedTool(const std::string& name) { return name == "NoTool" || name == "UnDefTool"; }

    static bool IsEffectiveOffset(const std::string& name)
    {
        return SameText(name, "EOffsetX") || SameText(name, "EOffsetY") || SameText(name, "EOffsetZ");
    }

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
    std::string CollisionVolumes(double radius) const
    {
        static const struct
        {
            double width;
            double length;
        } PROBE[] = {{1, 21.0625}, {1.5, 1.75}, {2, 2.25}, {4, 0.125}, {12.5, 0.5}, {8, 35.3125}, {12.5, 16}, {25, 59}};
        // The parts add up to TOOL_LENGTH: the last, the extension, ends at the head's centre
        // of rotation.
        const double toRadians = 3.14159265358979323846 / 180.0;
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
            const double middle = along + part.length / 2.0;
            const double centre[3] = {z[0] * middle, z[1] * middle, z[2] * middle};
            add(centre, part.width, part.length, x, y, z);
            along += part.length;
        }
        const double head[3] = {z[0] * along, z[1] * along, z[2] * along};
        add(head, 1.0, 1.0, across, side, up);
        const double quill[3] = {head[0], head[1], head[2] + 0.5 + 125.0};
        add(quill, 40.0, 250.0, across, side, up);
        return records;
    }

    // One property read, "Object.Name[.Member]()": the answer's item, or the error line.
    bool ReadProperty(const std::string& item, std::string& answer)
    {
        static const std::string BAD_PROPERTY = ErrorLine(3, 510, "", "Bad property");
        const size_t open = item.find('(');
        if (open == std::string::npos || item.back() != ')')
        {
            answer = ErrorLine(3, 502, item, "Incorrect arguments");
            return false;
        }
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
            set = &calibration->second;
        }
        // Only the tool on the head has collision volumes; a found tool's are a bad property.
        if (SameText(name, "CollisionVolume") && member.empty() && written == "Tool")
        {
            auto radius = set->find("avrradius");
            answer = written + ".CollisionVolume(" + CollisionVolumes(radius != set->end() ? radius->second.value : 0.0) + ")";
            return true;
        }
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
        if (property == set->end() || (!member.empty() && !SameText(member, "Act") && !property->second.limited))
        {
            answer = BAD_PROPERTY;
            return false;
        }
        const Property& p = property->second;
        for (const std::string& refused : m_script.refusedProperties)
        {
            if (path.find(refused) != std::string::npos)
            {
                answer = "! Error(2, 1502, \"GetProp\", \"Property not supported\")";
                return false;
            }
        }
        const double value = SameText(member, "Min") ? p.min : SameText(member, "Max") ? p.max : SameText(member, "Def") ? p.def : p.value;
        const std::string text = p.kind == Property::TEXT      ? p.text
                                 : p.kind == Property::INTEGER ? std::to_string(static_cast<long>(value))
                                                               : Fixed(value, p.decimals);
        answer = written + "." + p.name + (member.empty() ? "" : "." + member) + "(" + text + ")";
        return true;
    }

    // A point of the machine system in the current coordinate system: the part system's
    // origin subtracted, then turned onto its axes (ToCurrentAxes); the machine system as
    // it is.
    void ToCurrentCsy(double point[3]) const
    {
        if (m_coordSystem != "PartCsy")
            return;
        for (int n = 0; n < 3; ++n)
            point[n] -= m_partCsy[n];
        ToCurrentAxes(point);
    }

    // "AvrOffsets" of the active tool: where its tip stands with the head's reference point
    // at the machine's origin and the head at its current angles, in the current coordinate
    // system; "x, y, z" with six decimals.
    std::string ToolOffsets() const
    {
        double tip[3];
        ToolDirection(tip);
        for (double& value : tip)
            value *= -TOOL_LENGTH;
        ToCurrentCsy(tip);
        std::string text;
        for (int n = 0; n < 3; ++n)
            text += (n > 0 ? ", " : "") + Fixed(std::fabs(tip[n]) < 5e-7 ? 0.0 : tip[n], 6);
        return text;
    }

    // One property write, "Object.Name(value)"; empty, or the error line.
    std::string WriteProperty(const std::string& assignment)
    {
        const std::string INCORRECT = ErrorLine(3, 502, assignment, "Incorrect arguments");
        const size_t open = assignment.find('(');
        if (open == std::string::npos || assignment.back() != ')')
            return INCORRECT;
        const std::string path = assignment.substr(0, open);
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
        if (SameText(name, "Alias") && (written == "Tool" || written == "FoundTool"))
            return WriteAlias(ObjectTool(written), values, INCORRECT);
        auto property = set->find(Lower(name));
        if (property == set->end())
            return written == "Part" ? ErrorLine(3, 505, "", "Argument not recognized") : ErrorLine(3, 510, "", "Bad property");
        Property& p = property->second;
        if (p.kind == Property::TEXT)
        {
            p.text = values;
            return std::string();
        }
        double value = 0.0;
        if (!ReadNumber(values, value))
            return INCORRECT;
        // A motion parameter below its lower limit is taken with a warning; the motion that
        // would use it refuses to start (MotionParameterError).
        const std::string lowerLimit = LowerLimitText(p.name, value);
        if (!lowerLimit.empty())
        {
            p.value = value;
            return ErrorLine(1, 504, lowerLimit, "Argument out of range");
        }
        if (p.kind == Property::INTEGER)
        {
            if (value != std::floor(value) || (p.limited && (value < p.min || value > p.max)))
                return INCORRECT;
        }
        else if (p.limited && (value < p.min || value > p.max))
        {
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

    // The limited number properties of the current tool's group named like "Tool.GoToPar()",
    // in their order; none when the argument names no such group.
    std::vector<const Property*> PropertyGroup(const std::string& arguments)
    {
        std::vector<const Property*> members;
        if (arguments.rfind("Tool.", 0) != 0 || arguments.size() < 8 || arguments.compare(arguments.size() - 2, 2, "()") != 0)
            return members;
        const std::string group = Lower(arguments.substr(5, arguments.size() - 7)) + ".";
        for (const char* member : {"speed", "accel", "rspeed", "blenddistance", "approach", "search", "retract", "kspeed", "kaccel"})
        {
            auto property = CurrentToolProperties().find(group + member);
            if (property != CurrentToolProperties().end() && property->second.limited)
                members.push_back(&property->second);
        }
        return members;
    }

    // Turns the head so that the tool points along (i, j, k): A the tilt from Z, B the
    // turn about it (kept when the tool points along Z), both in degrees.
    void TurnHead(double i, double j, double k)
    {
        const double length = std::sqrt(i * i + j * j + k * k);
        if (length < 1e-12)
            return;
        const double degrees = 180.0 / 3.14159265358979323846;
        const double a = std::acos(k / length) * degrees;
        m_position.a = Fixed(a, 4);
        if (a > 1e-6)
            m_position.b = Fixed(std::atan2(-i, j) * degrees, 4);
    }

    // The direction from the tool's tip to the head's centre of rotation at the head's
    // angles: along Z at A0, tilted by A towards Y and turned by B about Z (as TurnHead).
    void ToolDirection(double direction[3]) const
    {
        const double radians = 3.14159265358979323846 / 180.0;
        const double a = std::strtod(m_position.a.c_str(), nullptr) * radians;
        const double b = std::strtod(m_position.b.c_str(), nullptr) * radians;
        direction[0] = -std::sin(a) * std::sin(b);
        direction[1] = std::sin(a) * std::cos(b);
        direction[2] = std::cos(a);
    }

    // The part system's axes as rows, from its angles (first, second, third) in degrees: the
    // machine turned by the second about Z, then by the first about the new X, then by the
    // third about the new Z.
    static void PartAxes(const std::vector<double>& csy, double axes[3][3])
    {
        const double radians = 3.14159265358979323846 / 180.0;
        const double ca = std::cos(csy[3] * radians), sa = std::sin(csy[3] * radians);
        const double cb = std::cos(csy[4] * radians), sb = std::sin(csy[4] * radians);
        const double cc = std::cos(csy[5] * radians), sc = std::sin(csy[5] * radians);
        // Columns of Rz(second) * Rx(first) * Rz(third), written as rows.
        const double m[3][3] = {{cb * cc - sb * ca * sc, -cb * sc - sb * ca * cc, sb * sa},
                                {sb * cc + cb * ca * sc, -sb * sc + cb * ca * cc, -cb * sa},
                                {sa * sc, sa * cc, ca}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                axes[row][column] = m[column][row];
    }

    // A machine direction in the axes of the current coordinate system: the part system's
    // when it is current, the machine's otherwise (the other systems have no rotation here).
    void ToCurrentAxes(double vector[3]) const
    {
        if (m_coordSystem != "PartCsy")
            return;
        double axes[3][3];
        PartAxes(m_partCsy, axes);
        double turned[3];
        for (int row = 0; row < 3; ++row)
            turned[row] = axes[row][0] * vector[0] + axes[row][1] * vector[1] + axes[row][2] * vector[2];
        for (int i = 0; i < 3; ++i)
            vector[i] = std::fabs(turned[i]) < 1e-9 ? 0.0 : turned[i];
    }

    // "SPH, x, y, z, r": the sphere the tool sweeps when the head turns it, about the head's
    // centre of rotation with the tool's length as radius; the centre is given from the tip,
    // in the axes of the current coordinate system.
    std::string AlignmentVolume() const
    {
        double centre[3];
        ToolDirection(centre);
        for (double& value : centre)
            value *= TOOL_LENGTH;
        ToCurrentAxes(centre);
        return "SPH, " + Fixed(centre[0], 6) + ", " + Fixed(centre[1], 6) + ", " + Fixed(centre[2], 6) + ", " + Fixed(TOOL_LENGTH, 6);
    }

    // The motion parameters that must stay above 0 (or at 0 and above), with the number of
    // their message, in the order the controller checks them.
    struct LowerLimit
    {
        const char* name;
        int number;
        bool zeroAllowed;
    };
    static constexpr LowerLimit LOWER_LIMITS[] = {
        {"GoToPar.Speed", 5140, false},     {"GoToPar.Accel", 5141, false},  {"GoToPar.RSpeed", 5144, false},
        {"GoToPar.BlendDistance", 5145, true}, {"PtMeasPar.Speed", 5146, false}, {"PtMeasPar.Accel", 5147, false},
        {"PtMeasPar.Search", 5149, true},   {"ScanPar.Speed", 5153, false},  {"ScanPar.KSpeed", 5152, false},
        {"ScanPar.Accel", 5155, false},     {"ScanPar.KAccel", 5154, false}, {"ScanPar.Filter", 5159, true},
        {"ScanPar.DeadZone", 5160, true},   {"ScanPar.BlendDistance", 5161, true}};

    // The message of a motion parameter below its lower limit ("[5140] GoToPar.Speed must be
    // greater than 0.0"); empty when the value is allowed or the name has no lower limit.
    static std::string LowerLimitText(const std::string& name, double value)
    {
        for (const LowerLimit& limit : LOWER_LIMITS)
        {
            if (!SameText(name, limit.name) || (limit.zeroAllowed ? value >= 0.0 : value > 0.0))
                continue;
            char text[128];
            std::snprintf(text, sizeof text, "[%d] %s must be greater than %s0.0", limit.number, limit.name,
                          limit.zeroAllowed ? "or equal to " : "");
            return text;
        }
        return std::string();
    }

    // A GoTo, PtMeas or scan refuses to start while one of the current tool's parameters of
    // its kind (GoToPar, PtMeasPar, ScanPar) lies below its lower limit: class 3, 0510, with
    // the parameter's message. Empty when it may start.
    std::string MotionParameterError(const std::string& command)
    {
        const char* group = command == "GoTo" ? "GoToPar." : command == "PtMeas" ? "PtMeasPar." : IsScan(command) ? "ScanPar." : nullptr;
        if (group == nullptr)
            return std::string();
        const PropertySet& tool = CurrentToolProperties();
        for (const LowerLimit& limit : LOWER_LIMITS)
        {
            auto property = tool.find(Lower(limit.name));
            if (std::string(limit.name).rfind(group, 0) != 0 || property == tool.end())
                continue;
            const std::string text = LowerLimitText(limit.name, property->second.value);
            // The offline controller writes "Property" for the positioning parameters only.
            if (!text.empty())
                return ErrorLine(3, 510, text, command == "GoTo" ? "Bad Property" : "Bad property");
        }
        return std::string();
    }

    // What changing from one tool to another takes, from their names
    // "<assembly>.<tip>.A<a>-B<b>": another tip of the assembly is switched, another
    // orientation rotated, both moved by hand; tools of other assemblies are switched, or
    // moved automatically when both stand in the rack (names beginning "Rack").
    static std::string ChangeToolAction(const std::string& from, const std::string& to)
    {
        auto split = [](const std::string& name, std::string& assembly, std::string& tip, std::string& orientation) {
            const size_t first = name.find('.');
            const size_t head = name.rfind(".A");
            if (first == std::string::npos || head == std::string::npos || head <= first)
                return false;
            assembly = name.substr(0, first);
            tip = name.substr(first + 1, head - first - 1);
            orientation = name.substr(head + 1);
            return true;
        };
        std::string assemblyA, tipA, orientationA, assemblyB, tipB, orientationB;
        if (split(from, assemblyA, tipA, orientationA) && split(to, assemblyB, tipB, orientationB) && assemblyA == assemblyB)
        {
            if (tipA != tipB && orientationA != orientationB)
                return "MoveMan";
            return orientationA != orientationB ? "Rotate" : "Switch";
        }
        return from.rfind("Rack", 0) == 0 && to.rfind("Rack", 0) == 0 ? "MoveAuto" : "Switch";
    }

    // The name of the tool that "Tool" or "FoundTool" stands for.
    std::string ObjectTool(const std::string& written) const { return written == "Tool" ? m_currentTool : m_foundTool; }

    // The tool a name stands for: the tool whose alias it is, else the name itself.
    std::string ToolNamed(const std::string& name) const
    {
        auto alias = m_aliases.find(name);
        return alias != m_aliases.end() ? alias->second : name;
    }

    // The alias of a tool, or empty.
    std::string AliasOf(const std::string& tool) const
    {
        for (const auto& alias : m_aliases)
            if (alias.second == tool)
                return alias.first;
        return std::string();
    }

    // Gives the tool the alias in `value` (a quoted text; "" takes its alias away). A tool
    // has one alias at most, and an alias never hides a tool's name or another tool's alias.
    // Empty, or the error line.
    std::string WriteAlias(const std::string& tool, const std::string& value, const std::string& incorrect)
    {
        std::string alias = value;
        while (!alias.empty() && alias.front() == ' ')
            alias.erase(0, 1);
        while (!alias.empty() && alias.back() == ' ')
            alias.pop_back();
        if (alias.size() < 2 || alias.front() != '"' || alias.back() != '"' || alias.find('"', 1) != alias.size() - 1)
            return incorrect;
        alias = alias.substr(1, alias.size() - 2);
        auto owner = m_aliases.find(alias);
        if (m_tools.count(alias) != 0 || IsReservedTool(alias) || (owner != m_aliases.end() && owner->second != tool))
            return ErrorLine(3, 509, "The alias names another tool", "Bad Argument");
        ForgetAlias(tool);
        if (!alias.empty())
            m_aliases[alias] = tool;
        return std::string();
    }

    void ForgetAlias(const std::string& tool)
    {
        for (auto alias = m_aliases.begin(); alias != m_aliases.end();)
            alias = alias->second == tool ? m_aliases.erase(alias) : std::next(alias);
    }

    // A tool has gone: its alias with it, and a found tool that was it is no longer known.
    void ForgetTool(const std::string& tool)
    {
        ForgetAlias(tool);
        if (m_foundTool == tool)
            m_foundTool = "UnDefTool";
    }

    double ToolRadius()
    {
        auto radius = CurrentToolProperties().find("avrradius");
        return radius != CurrentToolProperties().end() ? radius->second.value : 0.0;
    }

    void Out(const std::string& tag, const std::string& text)
    {
        m_output += tag + " " + text + "\r\n";
        Log("Sent      ", tag + " " + text);
    }

    void Log(const char* direction, const std::string& line)
    {
        if (m_log == nullptr)
            return;
        const long long now = NowMilliseconds() % 86400000LL;
        std::fprintf(m_log, "%02lld:%02lld:%02lld.%03lld %s %s\n", now / 3600000, now / 60000 % 60, now / 1000 % 60, now % 1000,
                     direction, line.c_str());
        std::fflush(m_log);
    }

    // A point record of a scan in the report format.
    std::string ScanRecord(double x, double y, double z, double i, double j, double k)
    {
        std::string text;
        for (const std::string& field : m_scanFormat)
        {
            const std::string value = SameText(field, "X")        ? Number(x)
                                      : SameText(field, "Y")      ? Number(y)
                                      : SameText(field, "Z")      ? Number(z)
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

    static std::vector<std::string> FieldNames(const std::string& arguments)
    {
        std::vector<std::string> names;
        for (std::string field : Arguments(arguments))
        {
            if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
                field.resize(field.size() - 2);
            names.push_back(field);
        }
        return names;
    }

    // Scan points go out at most 200 records a line.
    void OutScan(const std::string& tag, const std::vector<std::string>& records)
    {
        for (size_t at = 0; at < records.size(); at += 200)
        {
            std::string line;
            for (size_t n = at; n < records.size() && n < at + 200; ++n)
                line += (n > at ? "," : "") + records[n];
            Out(tag, "# " + line);
        }
    }

    static bool IsScan(const std::string& name)
    {
        return (name.rfind("Scan", 0) == 0 || name == "YQScanOnSurface" || name == "YQScanOnSection") && name.find("Hint") == std::string::npos &&
               name.find("Density") == std::string::npos;
    }

    // The error a scan command gives before it moves: a probe that cannot scan (a touch
    // trigger probe, type 102, other than the reference tool), a plane not of three values,
    // the curve's own errors; empty when it may scan.
    std::string ScanError(const std::string& name, const std::string& arguments)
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
        const size_t stepAt = name == "ScanOnLine" ? 9 : name == "ScanOnCircle" || name == "ScanOnHelix" ? 11 : 0;
        if (stepAt > 0 && v.size() > stepAt && v[stepAt] == 0.0)
            return ErrorLine(3, 509, "[3007] Step width must not be 0", "Bad Argument");
        if (StepCount(name, v) > MAX_SCAN_STEPS || (name == "ScanOnCurve" && CurveStepCount(arguments) > MAX_SCAN_STEPS))
            return ErrorLine(3, 509, "[3008] Too many scan points for the step width", "Bad Argument");
        // A surface scan's point pitch, its second value (after the spacing).
        if (name == "YQScanOnSurface" && v.size() > 1 && v[1] <= 1e-9)
        {
            char text[80];
            std::snprintf(text, sizeof text, "[3006] Point pitch too low (%.2f)", v[1]);
            return ErrorLine(3, 510, text, "Bad Property");
        }
        if (name == "YQScanOnSection")
            return CurveError(arguments, true);
        return name == "ScanOnCurve" ? CurveError(arguments) : std::string();
    }

    static size_t CountNumbers(const std::string& arguments) { return Numbers(arguments).size(); }

    static std::string CurveError(const std::string& arguments, bool section = false)
    {
        std::vector<std::vector<double>> points;
        std::string error;
        CurvePoints(arguments, points, &error, section);
        return error;
    }

    // The anchors of a cross-section scan: a point tagged 2 is a translational anchor, 3 a
    // rotational one (the head turns between a pair of them). A translational anchor cannot
    // stand between the two rotational ones, and anchors end a section: no point follows its
    // second rotational anchor or its translational one. `rotational` and `translational`
    // count the anchors before this point; empty when it may follow them.
    static std::string AnchorError(int tag, int rotational, int translational)
    {
        if (tag == 2 && rotational % 2 == 1)
            return ErrorLine(3, 509, "[3008] Translational Anchor inbetween two Rotational Anchors", "Bad Argument");
        if (rotational >= 2)
            return ErrorLine(3, 509, "[3009] Max Number of Rotational Anchors exceeded", "Bad Argument");
        if (translational >= 1)
            return ErrorLine(3, 509, "[3010] Max Number of Translational Anchors exceeded", "Bad Argument");
        return std::string();
    }

    static double Distance(const std::vector<double>& a, const std::vector<double>& b)
    {
        return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
    }

    // The points of "Format(X(),Y(),Z(),IJK(),tag[,pi,pj,pk,si,sj,sk][,Speed][,StepW]),Data(...)",
    // each X, Y, Z, I, J, K. The first speed or point pitch out of range gives its error
    // line in `error` (when asked), and no points. A cross-section scan (`section`) also
    // takes the anchor tags 2 and 3.
    static void CurvePoints(const std::string& arguments, std::vector<std::vector<double>>& points, std::string* error,
                            bool section = false)
    {
        const size_t formatAt = arguments.find("Format(");
        // The format's own list: from "Format(" to its matching parenthesis.
        std::string list;
        if (formatAt != std::string::npos)
        {
            int depth = 0;
            for (size_t at = formatAt + 7; at < arguments.size(); ++at)
            {
                const char c = arguments[at];
                if (c == ')' && depth == 0)
                    break;
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                list += c;
            }
        }
        size_t record = 0;
        long speedAt = -1;
        long pitchAt = -1;
        long tagAt = -1;
        long primaryAt = -1;
        long secondaryAt = -1;
        for (const std::string& field : FieldNames(list))
        {
            if (SameText(field, "Speed"))
                speedAt = static_cast<long>(record);
            if (SameText(field, "StepW"))
                pitchAt = static_cast<long>(record);
            if (SameText(field, "tag"))
                tagAt = static_cast<long>(record);
            if (SameText(field, "pi"))
                primaryAt = static_cast<long>(record);
            if (SameText(field, "si"))
                secondaryAt = static_cast<long>(record);
            record += SameText(field, "IJK") ? 3 : 1;
        }
        const size_t data = arguments.find("Data(");
        const std::vector<double> values = data != std::string::npos ? Numbers(arguments.substr(data)) : std::vector<double>();
        auto fail = [&](const std::string& line) {
            if (error != nullptr)
                *error = line;
            points.clear();
        };
        auto noLength = [&](size_t at) {
            return at + 2 >= values.size() || std::fabs(values[at]) + std::fabs(values[at + 1]) + std::fabs(values[at + 2]) < 1e-12;
        };
        if (record < 6)
            record = 7;
        static const char* const KNOWN[] = {"X", "Y", "Z", "IJK", "tag", "pi", "pj", "pk", "si", "sj", "sk", "Speed", "StepW"};
        for (const std::string& field : FieldNames(list))
        {
            bool known = false;
            for (const char* name : KNOWN)
                known = known || SameText(field, name);
            if (!known)
            {
                fail(ErrorLine(3, 502, field, "Incorrect arguments"));
                return;
            }
        }
        int rotational = 0;
        int translational = 0;
        for (size_t at = 0; at + 6 <= values.size(); at += record)
        {
            char text[160];
            // The secondary vector stands at right angles to the primary one.
            if (primaryAt >= 0 && secondaryAt >= 0 && !noLength(at + primaryAt) && !noLength(at + secondaryAt))
            {
                const double* p = &values[at + primaryAt];
                const double* q = &values[at + secondaryAt];
                const double dot = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
                const double lengths = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) * std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
                if (std::fabs(dot) > 0.01 * lengths)
                {
                    fail(ErrorLine(3, 509, "[7006] Secondary vector not valid for this primary vector", "Bad Argument"));
                    return;
                }
            }
            // The tag says whether the point is touched (+1) or passed (-1); a cross-section
            // scan also has anchors (2 and 3).
            const double tag = tagAt >= 0 && at + tagAt < values.size() ? values[at + tagAt] : 1.0;
            if (std::fabs(tag) != 1.0 && !(section && (tag == 2.0 || tag == 3.0)))
            {
                std::snprintf(text, sizeof text, "[3004] Invalid tag \"%g\", must be +1 or -1", tag);
                fail(ErrorLine(3, 509, text, "Bad Argument"));
                return;
            }
            if (primaryAt >= 0 && noLength(at + primaryAt))
            {
                fail(ErrorLine(3, 509, "[5179] Primary Alignment Formed Badly", "Bad Argument"));
                return;
            }
            if (secondaryAt >= 0 && noLength(at + secondaryAt))
            {
                fail(ErrorLine(3, 509, "[5180] Secondary Alignment Formed Badly", "Bad Argument"));
                return;
            }
            // The per-point speed lies within the range of ScanPar.KSpeed (above 0, at most
            // 500 mm/s offline); the pitch must be above 0.
            if (speedAt >= 0 && at + speedAt < values.size() && (values[at + speedAt] <= 0.0 || values[at + speedAt] > 500.0))
            {
                std::snprintf(text, sizeof text, "[3005] Speed out of Range of ScanPar.KSpeed (%.2f)", values[at + speedAt]);
                if (error != nullptr)
                    *error = ErrorLine(3, 510, text, "Bad Property");
                points.clear();
                return;
            }
            if (pitchAt >= 0 && at + pitchAt < values.size() && values[at + pitchAt] <= 0.0)
            {
                std::snprintf(text, sizeof text, "[3006] Point pitch too low (%.2f)", values[at + pitchAt]);
                if (error != nullptr)
                    *error = ErrorLine(3, 510, text, "Bad Property");
                points.clear();
                return;
            }
            if (section)
            {
                const std::string anchor = AnchorError(static_cast<int>(tag), rotational, translational);
                if (!anchor.empty())
                {
                    fail(anchor);
                    return;
                }
                rotational += tag == 3.0 ? 1 : 0;
                translational += tag == 2.0 ? 1 : 0;
            }
            points.push_back({values[at], values[at + 1], values[at + 2], values[at + 3], values[at + 4], values[at + 5],
                              pitchAt >= 0 && at + pitchAt < values.size() ? values[at + pitchAt] : 0.0,
                              speedAt >= 0 && at + speedAt < values.size() ? values[at + speedAt] : 0.0});
        }
        // Whole points only, and at least two of them.
        if (values.size() % record != 0)
            fail(ErrorLine(3, 509, "[7005] The data do not make whole points of the format", "Bad Argument"));
        else if (points.size() < 2)
            fail(ErrorLine(3, 509, "[7002] A curve needs two points or more", "Bad Argument"));
        else if (primaryAt >= 0 && secondaryAt < 0 && TurnsHead(values, record, static_cast<size_t>(primaryAt)))
            fail(ErrorLine(3, 509, "[7003] Head orientation cannot change along a curve of primary vectors only", "Bad Argument"));
    }

    // Whether the primary vectors of a curve's points (at `primaryAt` of each record of
    // `record` values) point in more than one direction. Without secondary vectors the head's
    // turn about the probe is not known, so the head takes the first point's orientation and
    // keeps it along the curve: such a curve cannot be scanned. With secondary vectors the
    // orientation may change from point to point.
    static bool TurnsHead(const std::vector<double>& values, size_t record, size_t primaryAt)
    {
        const double* first = &values[primaryAt];
        const double firstLength = std::sqrt(first[0] * first[0] + first[1] * first[1] + first[2] * first[2]);
        for (size_t at = record; at + primaryAt + 2 < values.size(); at += record)
        {
            const double* p = &values[at + primaryAt];
            const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            const double dot = first[0] * p[0] + first[1] * p[1] + first[2] * p[2];
            if (dot < (1.0 - 1e-9) * firstLength * length)
                return true;
        }
        return false;
    }

    // A straight scan (Sx,Sy,Sz, Si,Sj,Sk, Ni,Nj,Nk, Dx,Dy,Dz, ...): from S along D in the
    // plane of normal N, every StepW (the last value; 0: the tool's ScanPar.PointPitch), to the
    // end plane (Px,Py,Pz, Pi,Pj,Pk, Num[, Ei,Ej,Ek]) or to the surface of the sphere
    // (Cx,Cy,Cz, Diameter, Ei,Ej,Ek).
    std::vector<std::string> StraightScan(const std::vector<double>& v, bool toPlane)
    {
        std::vector<std::string> records;
        double d[3] = {v[9], v[10], v[11]};
        const double dLength = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double length = -1.0;
        if (dLength > 1e-12)
        {
            for (double& c : d)
                c /= dLength;
            if (toPlane)
            {
                const double facing = d[0] * v[15] + d[1] * v[16] + d[2] * v[17];
                if (std::fabs(facing) > 1e-12)
                    length = ((v[12] - v[0]) * v[15] + (v[13] - v[1]) * v[16] + (v[14] - v[2]) * v[17]) / facing;
            }
            else
            {
                // The first meeting of the line with the sphere.
                const double o[3] = {v[0] - v[12], v[1] - v[13], v[2] - v[14]};
                const double b = o[0] * d[0] + o[1] * d[1] + o[2] * d[2];
                const double c = o[0] * o[0] + o[1] * o[1] + o[2] * o[2] - v[15] * v[15] / 4.0;
                if (b * b - c >= 0.0)
                    length = -b - std::sqrt(b * b - c);
            }
        }
        double step = v.back();
        if (step <= 0.0)
        {
            auto pitch = CurrentToolProperties().find("scanpar.pointpitch");
            step = pitch != CurrentToolProperties().end() ? pitch->second.value : 1.0;
        }
        if (length > 0.0 && step > 0.0)
        {
            for (int k = 0; k * step < length - 1e-9; ++k)
                records.push_back(ScanRecord(v[0] + k * step * d[0], v[1] + k * step * d[1], v[2] + k * step * d[2], v[3], v[4], v[5]));
            records.push_back(ScanRecord(v[0] + length * d[0], v[1] + length * d[1], v[2] + length * d[2], v[3], v[4], v[5]));
        }
        return records;
    }

    // A curve whose points carry speeds takes the time the probe needs: each stretch its
    // length over the speed (mm/s) of the point that starts it, at most ten seconds in all,
    // so that a slow scan is measurably slower than a fast one.
    void PaceCurve(const std::vector<std::vector<double>>& points)
    {
        double seconds = 0.0;
        for (size_t n = 0; n + 1 < points.size(); ++n)
            if (points[n][7] > 0.0)
                seconds += Distance(points[n], points[n + 1]) / points[n][7];
        if (seconds <= 0.0)
            return;
        Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(std::min(seconds, 10.0) * 1000.0)));
    }

    // A surface scan "spacing, pitch, count, Format(...), Data(sections of Psx,Psy,Psz,
    // Psi,Psj,Psk, width, height, PV1, PV2)": the offline controller scans the band that the
    // first section's width spans across the straight path from the first section to the
    // last (across: the path's direction crossed with the surface vector). It runs along one
    // edge a point every pitch, sweeping over the band and back at the start and every weave
    // length (the spacing) after it, then returns along the other edge a point every pitch:
    // 2 L/pitch + 2 (L/spacing + 1) width/pitch points for a path of length L, 344 for the
    // live test's profile (300 long, width 10, spacing 25, pitch 2.5). Height and count do not
    // change the offline weave.
    std::vector<std::string> SurfaceWeave(const std::string& arguments)
    {
        std::vector<std::string> records;
        const std::vector<double> head = Numbers(arguments.substr(0, arguments.find("Format(")));
        const size_t data = arguments.find("Data(");
        const std::vector<double> v = data != std::string::npos ? Numbers(arguments.substr(data)) : std::vector<double>();
        if (head.size() < 2 || v.size() < 14 || head[1] <= 0.0)
            return records;
        const double spacing = head[0];
        const double pitch = head[1];
        const size_t last = (v.size() / 14 - 1) * 14;
        double along[3] = {v[last] - v[0], v[last + 1] - v[1], v[last + 2] - v[2]};
        const double length = std::sqrt(along[0] * along[0] + along[1] * along[1] + along[2] * along[2]);
        if (length > 1e-12)
            for (double& c : along)
                c /= length;
        double across[3] = {along[1] * v[5] - along[2] * v[4], along[2] * v[3] - along[0] * v[5], along[0] * v[4] - along[1] * v[3]};
        const double acrossLength = std::sqrt(across[0] * across[0] + across[1] * across[1] + across[2] * across[2]);
        for (double& c : across)
            c = acrossLength > 1e-12 ? c / acrossLength : 0.0;
        // A band of more than a million pitches along or across is not scanned.
        if (length / pitch > 1e6 || std::fabs(v[6]) / pitch > 1e6)
            return records;
        const int steps = static_cast<int>(length / pitch + 1e-9);
        const int sweep = static_cast<int>(std::fabs(v[6]) / pitch + 1e-9);
        // A point `step` pitches along the path and `side` pitches across from the first edge.
        auto point = [&](int step, int side) {
            const double a = step * pitch;
            const double c = side * pitch - std::fabs(v[6]) / 2.0;
            return ScanRecord(v[0] + a * along[0] + c * across[0], v[1] + a * along[1] + c * across[1],
                              v[2] + a * along[2] + c * across[2], v[3], v[4], v[5]);
        };
        // The steps at which the probe sweeps: the start and every whole spacing.
        std::vector<bool> sweeps(static_cast<size_t>(steps) + 1, false);
        sweeps[0] = true;
        for (int n = 1; spacing > 0.0 && n * spacing <= length + 1e-9; ++n)
            sweeps[std::min(static_cast<size_t>(steps), static_cast<size_t>(std::lround(n * spacing / pitch)))] = true;
        for (int step = 0; step <= steps; ++step)
        {
            if (step > 0)
                records.push_back(point(step, 0));
            if (!sweeps[static_cast<size_t>(step)])
                continue;
            for (int side = 1; side <= sweep; ++side)
                records.push_back(point(step, side));
            for (int side = sweep - 1; side >= 0; --side)
                records.push_back(point(step, side));
        }
        for (int step = steps; step >= 1; --step)
            records.push_back(point(step, sweep));
        return records;
    }

    // A scan of a line, circle or helix with more steps than this is refused: no machine
    // scans so many points in one command.
    static constexpr double MAX_SCAN_STEPS = 1000000.0;

    // The whole steps of a line (its length over the step width) or of a circle or helix (the
    // angle over the step angle); 0 for other scans and steps of 0.
    static double StepCount(const std::string& name, const std::vector<double>& v)
    {
        if (name == "ScanOnLine" && v.size() >= 10 && v[9] > 0.0)
        {
            const double dx = v[3] - v[0], dy = v[4] - v[1], dz = v[5] - v[2];
            return std::floor(std::sqrt(dx * dx + dy * dy + dz * dz) / v[9] + 1e-9);
        }
        if (((name == "ScanOnCircle" && v.size() >= 12) || (name == "ScanOnHelix" && v.size() >= 13)) && v[11] != 0.0)
            return std::floor(std::fabs(v[9] / v[11]) + 1e-9);
        return 0.0;
    }

    // The points a curve scan would give: a pitched curve's stretches over their pitches, a
    // curve after ScanOnCurveDensity its length over that distance, else its data points.
    double CurveStepCount(const std::string& arguments) const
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
            pitched += points[n][6] > 0.0 ? span / points[n][6] : 1.0;
        }
        if (anyPitch)
            return pitched;
        return m_curveDensity > 0.0 ? length / m_curveDensity : static_cast<double>(points.size());
    }

    // The points of a scan command, by its name and arguments.
    std::vector<std::string> ScanPoints(const std::string& name, const std::string& arguments)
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
            const double radius = std::sqrt(rx * rx + ry * ry);
            const double start = std::atan2(ry, rx);
            const double pitch = name == "ScanOnHelix" ? v[12] : 0.0;
            const int steps = static_cast<int>(StepCount(name, v));
            for (int n = 0; n <= steps; ++n)
            {
                const double angle = start + (v[9] >= 0 ? 1 : -1) * n * std::fabs(v[11]) * pi / 180.0;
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
                    const int steps = a[6] > 0.0 ? static_cast<int>(span / a[6] + 1e-9) : 1;
                    for (int k = 0; k < steps; ++k)
                    {
                        const double t = span > 0.0 ? k * (a[6] > 0.0 ? a[6] : span) / span : 0.0;
                        records.push_back(ScanRecord(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2]), a[3], a[4], a[5]));
                    }
                }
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
                double u[3] = {d[0] - along * axis[0], d[1] - along * axis[1], d[2] - along * axis[2]};
                const double radius = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
                if (radius > 1e-12 && v[19] > 0.0)
                {
                    for (double& c : u)
                        c /= radius;
                    const double w[3] = {axis[1] * u[2] - axis[2] * u[1], axis[2] * u[0] - axis[0] * u[2], axis[0] * u[1] - axis[1] * u[0]};
                    auto at = [&](double angle, double* point) {
                        const double h = along + v[12] * angle / (2.0 * pi);
                        for (int i = 0; i < 3; ++i)
                            point[i] = v[i] + h * axis[i] + radius * (std::cos(angle) * u[i] + std::sin(angle) * w[i]);
                    };
                    auto side = [&](double angle) {
                        double point[3];
                        at(angle, point);
                        return (point[0] - v[13]) * v[16] + (point[1] - v[14]) * v[17] + (point[2] - v[15]) * v[18];
                    };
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
            for (int n = 0; n < 3; ++n)
                records.push_back(ScanRecord(n, 0, 0, 0, 0, 1));
        }
        return records;
    }

    void Flush()
    {
        size_t at = 0;
        while (at < m_output.size())
        {
            const ssize_t n = send(m_fd, m_output.data() + at, m_output.size() - at, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            at += static_cast<size_t>(n);
        }
        m_output.clear();
    }

    // The error a GoTo's arguments give: an argument that is not one of the axes (the
    // argument as sent), or a head angle out of reach (A within +-115, B within +-180
    // degrees on the offline controller's head); empty when it may move.
    static std::string GoToError(const std::string& arguments)
    {
        static const char* const AXES[] = {"X", "Y", "Z", "R", "Tool.A", "Tool.B", "Tool.C", "Tool.Alignment", "IJK"};
        for (const std::string& argument : Arguments(arguments))
        {
            const size_t open = argument.find('(');
            int depth = 0;
            for (char c : argument)
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            bool known = false;
            for (const char* axis : AXES)
                known = known || (open != std::string::npos && SameText(argument.substr(0, open), axis));
            if (!known || depth != 0 || argument.back() != ')')
                return ErrorLine(3, 502, argument, "Incorrect arguments");
        }
        double angle = 0.0;
        const std::string a = Field(arguments, "Tool.A");
        const std::string b = Field(arguments, "Tool.B");
        if ((!a.empty() && ReadNumber(a, angle) && std::fabs(angle) > 115.0) ||
            (!b.empty() && ReadNumber(b, angle) && std::fabs(angle) > 180.0))
            return ErrorLine(2, 2505, "", "Specified angle out of range");
        return std::string();
    }

    // The answer to "XPath.<model>("path")": the selected elements inside an "XMLTree"
    // element, or "Bad XPath" when the path selects nothing or cannot be read.
    static std::string XPathAnswer(const std::string& arguments)
    {
        static const std::string BAD = ErrorLine(2, 2508, "", "Bad XPath");
        const size_t open = arguments.find('(');
        if (open == std::string::npos || arguments.back() != ')' || arguments.size() < open + 4 || arguments[open + 1] != '"' ||
            arguments[arguments.size() - 2] != '"')
            return BAD;
        const std::string path = arguments.substr(open + 2, arguments.size() - open - 4);
        std::vector<XPathStep> steps;
        if (!ParseXPath(path, steps))
            return BAD;
        const std::vector<std::string> selected = SelectXPath(XPathModel(arguments.substr(6, open - 6)), steps);
        if (selected.empty())
            return BAD;
        std::string tree;
        for (const std::string& element : selected)
            tree += element;
        return "# <?xml version=\"1.0\" encoding=\"UTF-8\"?><XMLTree>" + tree + "</XMLTree>";
    }

    // The error of a coordinate-system name: none given, one the server does not support
    // (the jog display's), or one it does not know; empty for the four it has.
    static std::string CsyNameError(const std::string& name)
    {
        if (name.find_first_not_of(' ') == std::string::npos)
            return ErrorLine(3, 502, "No arguments provided", "Incorrect arguments");
        if (name == "JogDisplayCsy")
            return ErrorLine(3, 506, name, "Argument not supported");
        if (name != "MachineCsy" && name != "MoveableMachineCsy" && name != "MultipleArmCsy" && name != "PartCsy")
            return ErrorLine(3, 502, name, "Incorrect arguments");
        return std::string();
    }

    // "Name( x, y, z, a, b, c)": five decimals, a blank after the parenthesis and each comma.
    static std::string Transformation(const char* name, const std::vector<double>& values)
    {
        std::string text = std::string(name) + "(";
        for (size_t i = 0; i < values.size(); ++i)
            text += (i > 0 ? ", " : " ") + Fixed(values[i], 5);
        return text + ")";
    }

    // "SetCsyTransformation(PartCsy, x, y, z, a, b, c)": empty, or the error line. Only the
    // part system can be set; the first angle (theta, the turn about X) lies within 0 to 180 degrees.
    std::string SetCsyTransformation(const std::string& arguments)
    {
        const std::vector<std::string> parts = Arguments(arguments);
        if (parts.empty())
            return ErrorLine(3, 502, "No arguments provided", "Incorrect arguments");
        const std::string error = CsyNameError(parts[0]);
        if (!error.empty())
            return error;
        if (parts.size() != 7)
            return ErrorLine(3, 502, "Wrong numbers of arguments, 7 expected", "Incorrect arguments");
        std::vector<double> values(6, 0.0);
        for (size_t i = 0; i < 6; ++i)
            if (!ReadNumber(parts[i + 1], values[i]))
                return ErrorLine(3, 502, parts[i + 1], "Incorrect arguments");
        if (values[3] < 0.0 || values[3] > 180.0)
            return ErrorLine(3, 1007, "", "Theta out of range");
        if (parts[0] != "PartCsy")
            return ErrorLine(3, 506, parts[0], "Argument not supported");
        m_partCsy = values;
        return std::string();
    }

    static std::string Unquoted(const std::string& text)
    {
        return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
    }

    // Command names are read without regard to letter case; the known ones are handled
    // by their written form.
    static std::string CommandName(const std::string& name)
    {
        const char* known = KnownName(name);
        return known != nullptr ? known : name;
    }

    // The written form of a known command; nullptr for any other name.
    static const char* KnownName(const std::string& name)
    {
        static const char* const KNOWN[] = {
            "StartSession", "EndSession", "Home", "IsHomed", "GoTo", "PtMeas", "Get", "GetProp", "GetPropE", "SetProp",
            "EnumProp", "EnumAllProp", "EnumTools", "FindTool", "SetTool", "ChangeTool", "ClearAllErrors", "GetErrStatusE",
            "GetXtdErrStatus", "GetDMEVersion", "GetMachineClass", "IsUserEnabled", "EnableUser", "DisableUser", "AlignTool",
            "OnPtMeasReport", "OnScanReport", "OnMoveReportE", "StopDaemon", "StopAllDaemons", "ScanOnLine", "ScanOnCircle",
            "ScanOnHelix", "ScanOnCurve", "ScanUnknownDensity", "ScanOnCurveDensity", "ReadAllTemperatures",
            "GetTemperatureAlarmStatus", "GetChangeToolAction", "JQCreateTool", "JQDeleteTool", "JQCalibrate", "YQVersion",
            "AbortE", "YQSuspend", "GetErrorInfo", "ScanInPlaneEndIsPlane", "ScanInPlaneEndIsSphere", "ScanInCylEndIsPlane",
            "ScanInCylEndIsSphere", "YQScanOnSurface", "YQScanOnSection", "GetCoordSystem", "SetCoordSystem", "GetCsyTransformation",
            "SetCsyTransformation", "EnumCoordSystems", "DeleteCoordSystem", "YQIsToolQualified", "AvrRadius", "SaveActiveCoordSystem", "LoadCoordSystem",
            "GetNamedCsyTransformation", "SaveNamedCsyTransformation", "YQOnMachineIOReportE", "YQInhibit", "YQUninhibit",
            "ReQualify", "YQResume", "ScanOnCircleHint", "ScanOnLineHint", "ScanUnknownHint", "ScanOnCurveHint", "YQCreatePath",
            "YQAddToPath", "YQScanOnGasket", "YQScanOnGrid", "JQSynchronise", "EnableRotaryTableVarCsy", "CalcToolAngles",
            "CalcToolAlignment", "PtMeasSelfCentre", "PtMeasSelfCentreLocked", "YQReadHeadProbeTemperature"};
        for (const char* known : KNOWN)
            if (SameText(name, known))
                return known;
        return nullptr;
    }

    // A command this server runs: a known one, SimEvent, or one a rule names.
    bool IsCommand(const std::string& name) const
    {
        if (name == "SimEvent" || KnownName(name) != nullptr)
            return true;
        if (std::find(m_script.neverComplete.begin(), m_script.neverComplete.end(), name) != m_script.neverComplete.end())
            return true;
        return m_script.errors.count(name) > 0 || m_script.rawErrors.count(name) > 0 || m_script.refusals.count(name) > 0 ||
               m_script.events.count(name) > 0
            || m_script.partials.count(name) > 0 || m_script.floods.count(name) > 0 || m_script.nthErrors.count(name) > 0;
    }

    // Commands a server in the error state still runs: ending or clearing it and asking for it.
    static bool RunsInErrorState(const std::string& name)
    {
        static const char* const ALLOWED[] = {"StartSession", "EndSession", "ClearAllErrors", "GetErrStatusE", "GetXtdErrStatus", "AbortE"};
        for (const char* command : ALLOWED)
            if (name == command)
                return true;
        return false;
    }

    // Commands that take no arguments.
    static bool TakesNoArguments(const std::string& name)
    {
        static const char* const NONE[] = {"StartSession", "EndSession", "Home", "IsHomed", "ClearAllErrors", "GetErrStatusE",
                                           "GetXtdErrStatus", "GetDMEVersion", "GetMachineClass", "IsUserEnabled", "EnableUser",
                                           "DisableUser", "StopAllDaemons", "ReadAllTemperatures", "GetTemperatureAlarmStatus",
                                           "EnumTools", "YQVersion", "GetCoordSystem", "EnumCoordSystems"};
        for (const char* command : NONE)
            if (name == command)
                return true;
        return false;
    }

    // False when the client is to be dropped.
    bool Handle(const std::string& line)
    {
        if (line.size() < 6 || line[5] != ' ')
            return true;
        ++m_commands;
        if (m_script.dropAfter >= 0 && m_commands >= m_script.dropAfter)
            return false;
        const std::string tag = line.substr(0, 5);
        const std::string text = line.substr(6);
        const size_t open = text.find('(');
        const std::string name = CommandName(text.substr(0, open));
        // The arguments end at the parenthesis that closes the first; without one, at the last.
        size_t close = std::string::npos;
        int depth = 0;
        for (size_t at = open; open != std::string::npos && at < text.size(); ++at)
        {
            depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
            if (depth == 0)
            {
                close = at;
                break;
            }
        }
        if (close == std::string::npos)
            close = text.rfind(')');
        const std::string arguments =
            open != std::string::npos && close != std::string::npos && close > open ? text.substr(open + 1, close - open - 1) : "";
        if (m_script.delayMs > 0)
        {
            Flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(m_script.delayMs));
        }
        // An unknown command is refused with the error line alone, as a real server does.
        if (!IsCommand(name))
        {
            Out(tag, ErrorLine(3, 507, name, "Illegal command"));
            return true;
        }
        auto refusal = m_script.refusals.find(name);
        if (refusal != m_script.refusals.end())
        {
            Out(tag, "! " + refusal->second);
            return true;
        }
        Out(tag, "&");
        auto partial = m_script.partials.find(name);
        if (partial != m_script.partials.end())
        {
            m_output += partial->second;
            return false;
        }
        auto flood = m_script.floods.find(name);
        if (flood != m_script.floods.end())
        {
            m_output.append(static_cast<size_t>(flood->second), 'x');
            return true;
        }
        Answer(tag, name, arguments);
        auto error = m_script.errors.find(name);
        if (error != m_script.errors.end())
            Out(tag, "! Error(2, 1000, \"" + name + "\", \"" + error->second + "\")");
        auto rawError = m_script.rawErrors.find(name);
        if (rawError != m_script.rawErrors.end())
            Out(tag, "! " + rawError->second);
        auto nthError = m_script.nthErrors.find(name);
        if (nthError != m_script.nthErrors.end() && ++m_seen[name] == nthError->second.first)
            Out(tag, "! " + nthError->second.second);
        bool complete = true;
        for (const std::string& never : m_script.neverComplete)
            complete = complete && never != name;
        if (complete)
            Out(tag, "%");
        auto event = m_script.events.find(name);
        if (event != m_script.events.end())
            Out("E0000", event->second);
        if (name == "SimEvent")
            Out("E0000", arguments);
        return true;
    }

    void Answer(const std::string& tag, const std::string& name, const std::string& arguments)
    {
        // '$' belongs nowhere in the protocol: a syntax error, whatever the command.
        if (arguments.find('$') != std::string::npos)
            Out(tag, ErrorLine(3, 8, "Bad syntax: added space or missing parentheses?", "Protocol error"));
        else if (TakesNoArguments(name) && arguments.find_first_not_of(' ') != std::string::npos)
            Out(tag, ErrorLine(3, 509, "Command takes no args", "Bad Argument"));
        else if (name == "StartSession" && m_session)
            Out(tag, ErrorLine(3, 8, "StartSession while a session is active", "Protocol error"));
        else if (m_errorState && !RunsInErrorState(name))
            Out(tag, ErrorLine(2, 514, "Cannot run command as ZOLServer is in the Error state", "Use ClearAllErrors To Continue"));
        else if (name == "StartSession" || name == "EndSession")
        {
            m_session = name == "StartSession";
            m_errorState = false;
        }
        else if (name == "ClearAllErrors")
            m_errorState = false;
        else if (name == "GetErrStatusE")
            Out(tag, "# ErrStatus(0)");
        else if (name == "GetDMEVersion")
            Out(tag, "# DMEVersion(\"1.7\")");
        else if (name == "YQVersion")
            Out(tag, "# Version(IppSimulator, Offline, 2026)"); // "Offline": a server in simulation mode
        else if (name == "GetMachineClass")
            Out(tag, "# GetMachineClass(CartCMM)");
        else if (name == "AbortE")
            Out(tag, ErrorLine(2, 6, "", "Transaction aborted"));
        else if (name == "YQSuspend")
            Out(tag, ErrorLine(3, 501, name, "Unsupported command"));
        else if (name == "GetErrorInfo")
            Out(tag, std::string("# \"") + (arguments == "1000" ? "Machine in error state" : "Unknown error") + "\"");
        else if (name == "GetCoordSystem")
            Out(tag, "# CoordSystem(" + m_coordSystem + ")");
        else if (name == "SetCoordSystem")
        {
            const std::string error = CsyNameError(arguments);
            if (!error.empty())
                Out(tag, error);
            else
                m_coordSystem = arguments;
        }
        else if (name == "GetCsyTransformation")
        {
            const std::string error = CsyNameError(arguments);
            if (!error.empty())
                Out(tag, error);
            else
                Out(tag, "# " + Transformation("GetCsyTransformation", arguments == "PartCsy" ? m_partCsy : std::vector<double>(6, 0.0)));
        }
        else if (name == "SetCsyTransformation")
        {
            // Only a refusal is answered; a transformation taken sends no line of its own.
            const std::string error = SetCsyTransformation(arguments);
            if (!error.empty())
                Out(tag, error);
        }
        else if (name == "EnumCoordSystems")
        {
            for (const auto& stored : m_storedCsy)
                Out(tag, "# \"" + stored.first + "\"");
        }
        else if (name == "SaveActiveCoordSystem")
            m_storedCsy[Unquoted(arguments)] = m_partCsy;
        else if (name == "LoadCoordSystem" || name == "GetNamedCsyTransformation")
        {
            auto stored = m_storedCsy.find(Unquoted(arguments));
            if (stored == m_storedCsy.end())
                Out(tag, ErrorLine(3, 502, arguments, "Incorrect arguments"));
            else if (name == "LoadCoordSystem")
                m_partCsy = stored->second;
            else
                Out(tag, "# " + Transformation("GetNamedCsyTransformation", stored->second));
        }
        else if (name == "SaveNamedCsyTransformation")
        {
            const std::vector<std::string> parts = Arguments(arguments);
            std::vector<double> values(6, 0.0);
            bool numbers = parts.size() == 7;
            for (size_t i = 0; numbers && i < 6; ++i)
                numbers = ReadNumber(parts[i + 1], values[i]);
            if (!numbers)
                Out(tag, ErrorLine(3, 502, "Wrong numbers of arguments, 7 expected", "Incorrect arguments"));
            else if (values[3] < 0.0 || values[3] > 180.0)
                Out(tag, ErrorLine(3, 1007, "", "Theta out of range"));
            else
                m_storedCsy[Unquoted(parts[0])] = values;
        }
        else if (name == "DeleteCoordSystem")
        {
            const std::string stored = arguments.size() >= 2 ? arguments.substr(1, arguments.size() - 2) : arguments;
            if (m_storedCsy.erase(stored) == 0)
                Out(tag, ErrorLine(3, 502, arguments, "Incorrect arguments"));
        }
        else if ((name == "GetProp" || name == "GetPropE") && arguments.rfind("XPath.", 0) == 0)
            Out(tag, XPathAnswer(arguments));
        else if (name == "GetProp" || name == "GetPropE")
        {
            // All the properties asked for on one line, or the first one's error.
            std::string data;
            for (const std::string& item : Arguments(arguments))
            {
                std::string answer;
                if (!ReadProperty(item, answer))
                {
                    Out(tag, answer);
                    return;
                }
                data += (data.empty() ? "" : ", ") + answer;
            }
            Out(tag, "# " + data);
        }
        else if (name == "SetProp")
        {
            for (const std::string& assignment : Arguments(arguments))
            {
                const std::string error = WriteProperty(assignment);
                if (!error.empty())
                {
                    if (error.compare(0, 15, "! Error(3, 0502") == 0)
                        m_errorState = true;
                    Out(tag, error);
                    return;
                }
            }
        }
        else if ((name == "EnumAllProp" || name == "EnumProp") && Arguments(arguments).size() > 1)
            Out(tag, ErrorLine(3, 502, Arguments(arguments)[1], "Incorrect arguments"));
        else if ((name == "EnumAllProp" || name == "EnumProp") && !PropertyGroup(arguments).empty())
        {
            // The members of a group of tool properties ("Tool.GoToPar()"): with EnumAllProp
            // each one's limits, its group entry and its value; with EnumProp its name.
            for (const Property* p : PropertyGroup(arguments))
            {
                const std::string member = p->name.substr(p->name.find('.') + 1);
                if (name == "EnumProp")
                {
                    Out(tag, "# \"" + member + "\",\"Property\"");
                    continue;
                }
                for (const char* limit : {"Act", "Min", "Max", "Def"})
                    Out(tag, "# \"" + member + "." + limit + "\",\"Number\"");
                Out(tag, "# \"" + member + "\",\"Property\"");
                Out(tag, "# \"" + member + "\",\"Number\"");
            }
        }
        else if (name == "YQIsToolQualified")
        {
            const std::string tool = arguments.size() >= 2 && arguments.front() == '"' ? arguments.substr(1, arguments.size() - 2) : arguments;
            if (!tool.empty() && m_tools.count(tool) == 0)
                Out(tag, ErrorLine(3, 1502, "", "Tool not found"));
            else
                Out(tag, "# IsToolQualified(1)");
        }
        else if (name == "AvrRadius")
            Out(tag, "# AvrRadius(" + Fixed(ToolRadius(), 6) + ")");
        else if (name == "EnumAllProp")
        {
            // Every property of the tool with its type; a group of properties is "Property".
            const bool found = arguments.rfind("FoundTool", 0) == 0;
            for (const auto& property : m_tools[found ? m_foundTool : m_currentTool])
            {
                const Property& p = property.second;
                if (p.name.find('.') != std::string::npos)
                    continue;
                Out(tag, "# \"" + p.name + "\",\"" + (p.kind == Property::TEXT ? "String" : "Number") + "\"");
            }
            Out(tag, "# \"GoToPar\",\"Property\"");
        }
        else if (name == "EnumProp")
        {
            Out(tag, "# \"Speed\", \"Property\"");
            Out(tag, "# \"Accel\", \"Property\"");
        }
        else if ((name == "GoTo" || name == "PtMeas") && !MotionParameterError(name).empty())
            Out(tag, MotionParameterError(name));
        else if (name == "GoTo" && !GoToError(arguments).empty())
            Out(tag, GoToError(arguments));
        else if (name == "GoTo")
        {
            std::string* fields[] = {&m_position.x, &m_position.y, &m_position.z, &m_position.a, &m_position.b, &m_position.r};
            const char* names[] = {"X", "Y", "Z", "Tool.A", "Tool.B", "R"};
            for (int i = 0; i < 6; ++i)
            {
                const std::string value = Field(arguments, names[i]);
                if (!value.empty())
                    *fields[i] = value;
            }
            // The rotary table reports its angle with four decimals.
            double angle = 0.0;
            if (ReadNumber(Field(arguments, "R"), angle))
                m_position.r = Fixed(angle, 4);
            const std::vector<double> alignment = Numbers(Field(arguments, "Tool.Alignment"));
            if (alignment.size() >= 3)
                TurnHead(alignment[0], alignment[1], alignment[2]);
        }
        else if (name == "Get")
        {
            // The fields asked for, in their order.
            std::string data;
            for (std::string field : Arguments(arguments))
            {
                if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
                    field.resize(field.size() - 2);
                const std::string value = field == "X"        ? m_position.x
                                          : field == "Y"      ? m_position.y
                                          : field == "Z"      ? m_position.z
                                          : field == "Tool.A" ? m_position.a
                                          : field == "Tool.B" ? m_position.b
                                          : field == "R"      ? m_position.r
                                          : field == "Tool.C" ? m_position.c
                                                              : "0";
                if (field != "X" && field != "Y" && field != "Z" && field != "Tool.A" && field != "Tool.B" && field != "Tool.C" &&
                    field != "R")
                {
                    Out(tag, ErrorLine(3, 502, field + "()", "Incorrect arguments"));
                    return;
                }
                data += (data.empty() ? "" : ", ") + field + "(" + value + ")";
            }
            Out(tag, "# " + data);
        }
        else if (name == "PtMeas")
        {
            // The probe touches at its target (or where the machine stands) and the point is
            // reported one tip radius along the given direction, with five decimals. A tool
            // alignment needs vectors that have a length.
            const std::vector<double> alignment = Numbers(Field(arguments, "Tool.Alignment"));
            if (!alignment.empty())
            {
                auto zero = [&](size_t at) {
                    return alignment.size() >= at + 3 &&
                           std::fabs(alignment[at]) + std::fabs(alignment[at + 1]) + std::fabs(alignment[at + 2]) < 1e-12;
                };
                if (zero(0) || alignment.size() < 3)
                {
                    Out(tag, ErrorLine(2, 1010, "Unable to normalise primary vector", "Vector has no norm"));
                    return;
                }
                if (zero(3))
                {
                    Out(tag, ErrorLine(2, 1010, "Unable to normalise secondary vector", "Vector has no norm"));
                    return;
                }
            }
            const std::string x = Field(arguments, "X"), y = Field(arguments, "Y"), z = Field(arguments, "Z");
            if (!x.empty())
                m_position.x = x;
            if (!y.empty())
                m_position.y = y;
            if (!z.empty())
                m_position.z = z;
            const std::string ijk = Field(arguments, "IJK");
            const std::vector<double> direction = Numbers(ijk);
            const double length = direction.size() >= 3 ? std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                                                      direction[2] * direction[2])
                                                         : 0.0;
            const double along = length > 1e-12 ? ToolRadius() / length : 0.0;
            std::string* axes[] = {&m_position.x, &m_position.y, &m_position.z};
            for (int i = 0; i < 3; ++i)
                *axes[i] = Fixed(std::strtod(axes[i]->c_str(), nullptr) + (length > 1e-12 ? along * direction[i] : 0.0), 5);
            std::string data;
            for (const std::string& field : m_ptMeasFormat)
            {
                const std::string value = field == "X"        ? m_position.x
                                          : field == "Y"      ? m_position.y
                                          : field == "Z"      ? m_position.z
                                          : field == "IJK"    ? (ijk.empty() ? "0,0,1" : ijk)
                                          : field == "ER"     ? Fixed(ToolRadius(), 5)
                                          : field == "IJKAct" ? "2" // the direction as measured
                                          : field == "RotationalCorrections" ? "0, 0, 0" // no rotary axes to correct
                                          : field == "Tool.A" ? m_position.a
                                          : field == "Tool.B" ? m_position.b
                                          : field == "R"      ? m_position.r
                                                              : "0";
                data += (data.empty() ? "" : ", ") + field + "(" + value + ")";
            }
            Out(tag, "# " + data);
        }
        else if (name == "OnPtMeasReport")
        {
            m_ptMeasFormat.clear();
            for (std::string field : Arguments(arguments))
            {
                if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
                    field.resize(field.size() - 2);
                m_ptMeasFormat.push_back(field);
            }
        }
        else if (name == "OnScanReport")
            m_scanFormat = FieldNames(arguments);
        else if (name == "ScanUnknownDensity" || name == "ScanOnCurveDensity")
        {
            // The offline controller takes no angle base length but 0.
            double base = 0.0;
            const std::string given = Field(arguments, "AngleBaseLength");
            if (!given.empty() && (!ReadNumber(given, base) || base != 0.0))
                Out(tag, ErrorLine(3, 1000, "[5163] AngleBaseLength other than 0 not supported", "Machine in error state"));
            else if (name == "ScanOnCurveDensity")
            {
                double distance = 0.0;
                m_curveDensity = ReadNumber(Field(arguments, "Dis"), distance) && distance > 0.0 ? distance : 0.0;
            }
        }
        else if (IsScan(name) && !ScanError(name, arguments).empty())
            Out(tag, ScanError(name, arguments));
        else if (name == "StopDaemon")
        {
            // An event tag ("E" and four digits) of a running daemon.
            const bool isTag = arguments.size() == 5 && arguments[0] == 'E' &&
                               arguments.find_first_not_of("0123456789", 1) == std::string::npos;
            auto daemon = std::find(m_daemons.begin(), m_daemons.end(), arguments);
            if (!isTag)
                Out(tag, ErrorLine(3, 502, arguments, "Incorrect arguments"));
            else if (daemon == m_daemons.end())
                Out(tag, ErrorLine(2, 513, "", "Daemon not found"));
            else
                m_daemons.erase(daemon);
        }
        else if (name == "StopAllDaemons")
            m_daemons.clear();
        else if (tag[0] == 'E' && (name.rfind("On", 0) == 0 || name.rfind("YQOn", 0) == 0) && name.back() == 'E')
            m_daemons.push_back(tag); // a report daemon; this server never has anything to report
        else if (name == "ReadAllTemperatures")
        {
            // No sensors offline: 24 entries of "Nothing" at -273.0.
            std::string list;
            for (int n = 0; n < 24; ++n)
                list += std::string(n > 0 ? ", " : "") + "\"Nothing\", -273.0";
            Out(tag, "# " + list);
        }
        else if (name == "GetTemperatureAlarmStatus")
            Out(tag, "# AlarmStatus(GradTx(0), GradTy(0), GradTz(0), TimeAlarmTx(0), TimeAlarmTy(0), TimeAlarmTz(0), Range(0))");
        else if (name == "AlignTool")
        {
            const std::vector<double> v = Numbers(arguments);
            const double length = v.size() >= 3 ? std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) : 0.0;
            if (length < 1e-9 || v[2] / length < -0.866)
                Out(tag, "! Error(2, 1502, \"AlignTool\", \"Tool alignment out of reach\")");
            else
            {
                // One vector (and its angle) answers the vector reached, two both.
                const size_t count = v.size() >= 7 ? 6 : 3;
                std::string alignment;
                for (size_t i = 0; i < count; ++i)
                    alignment += (i > 0 ? ", " : "") + Number(i < v.size() ? v[i] : 0.0);
                if (count == 6)
                    AddText(CurrentToolProperties(), "Alignment", alignment);
                TurnHead(v[0], v[1], v[2]);
                Out(tag, "# " + alignment);
            }
        }
        else if (name == "Home")
            m_homed = true;
        else if (name == "IsHomed")
            Out(tag, std::string("# IsHomed(") + (m_homed ? "1" : "0") + ")");
        else if (name == "EnableUser" || name == "DisableUser")
            m_userEnabled = name == "EnableUser";
        else if (name == "GetXtdErrStatus")
        {
            // The extended error status as an offline server gives it: the flags, one a
            // line, and an error status of 0 (no error pending).
            Out(tag, std::string("# IsHomed(") + (m_homed ? "1" : "0") + ")");
            Out(tag, std::string("# IsUserEnabled(") + (m_userEnabled ? "1" : "0") + ")");
            Out(tag, "# ErrStatus(0)");
        }
        else if (name == "IsUserEnabled")
            Out(tag, std::string("# IsUserEnabled(") + (m_userEnabled ? "1" : "0") + ")");
        else if (name == "EnumTools")
        {
            for (const auto& tool : m_tools)
                Out(tag, "# \"" + tool.first + "\"");
        }
        else if (name == "JQCreateTool" || name == "JQDeleteTool")
        {
            const std::string tool = arguments.size() >= 2 ? arguments.substr(1, arguments.size() - 2) : "";
            if (tool.empty() || (name == "JQCreateTool") == (m_tools.count(tool) != 0) || tool == m_currentTool)
                Out(tag, "! Error(2, 1011, \"" + name + "\", \"Tool not created or deleted\")");
            else if (name == "JQCreateTool")
            {
                // The new tool is the found one, so that its properties can be set at once.
                m_tools[tool] = MakeTool(tool, 1, 102, 50, 0.1, nullptr);
                m_foundTool = tool;
            }
            else
            {
                m_tools.erase(tool);
                m_calibrations.erase(tool);
                ForgetTool(tool);
            }
        }
        else if (name == "JQCalibrate")
        {
            // The sphere is found where the machine stands: no centre shift, no radius
            // deviation, the sphericity as the form error.
            if (m_tools.count(m_currentTool) != 0)
                m_calibrations[m_currentTool] = CalibrationErrors(0, 0, 0, 0, 0.0015);
            Out(tag, "# SphereCentre(" + m_position.x + ", " + m_position.y + ", " + m_position.z + "), Sphericity(0.0015)");
        }
        else if (name == "GetChangeToolAction")
        {
            const std::string tool = arguments.size() >= 2 && arguments.front() == '"' ? arguments.substr(1, arguments.size() - 2) : arguments;
            Out(tag, "# GetChangeToolAction(" + ChangeToolAction(m_currentTool, tool) + ", X(0), Y(0), Z(0))");
        }
        else if (name == "FindTool" || name == "ChangeTool" || name == "SetTool")
        {
            // The name in double quotes: anything else is refused as it was sent.
            const bool quoted = arguments.size() >= 2 && arguments.front() == '"' && arguments.back() == '"' &&
                                arguments.find('"', 1) == arguments.size() - 1;
            const std::string tool = quoted ? ToolNamed(arguments.substr(1, arguments.size() - 2)) : "";
            if (!quoted)
                Out(tag, ErrorLine(3, 502, arguments, "Incorrect arguments"));
            else if (m_tools.count(tool) == 0 && !IsReservedTool(tool))
                Out(tag, ErrorLine(3, 1502, "", "Tool not found"));
            else if (name == "FindTool")
                m_foundTool = tool;
            else
                m_currentTool = tool;
        }
        else if (IsScan(name))
            OutScan(tag, ScanPoints(name, arguments));
    }
};

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    long clients = -1;
    std::string mutexName = "OrvanePlanMutex";
    std::string recordPath;
    std::string logPath;
    Script script;
    const char* environmentScript = std::getenv("IPPSIM_SCRIPT");
    if (environmentScript != nullptr && *environmentScript != 0 && !ReadScript(script, environmentScript))
    {
        std::fprintf(stderr, "ippsim: cannot read %s\n", environmentScript);
        return 2;
    }
    for (int i = 1; i < argc; ++i)
    {
        const std::string word = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (word == "-port")
            port = std::atoi(next().c_str());
        else if (word == "-clients")
            clients = std::atol(next().c_str());
        else if (word == "-mutex")
            mutexName = next();
        else if (word == "-record")
            recordPath = next();
        else if (word == "-log")
            logPath = next();
        else if (word == "-script")
        {
            const std::string path = next();
            if (!ReadScript(script, path.c_str()))
            {
                std::fprintf(stderr, "ippsim: cannot read %s\n", path.c_str());
                return 2;
            }
        }
        else if (word.size() > 1 && word[0] == '-')
        {
            std::vector<std::string> words{word.substr(1)};
            const int needed =
                word == "-stall" || word == "-error" || word == "-rawerror" || word == "-refuse" || word == "-event" || word == "-droppartial" || word == "-flood" ? 2
                : word == "-errornth"                                                                                                 ? 3
                : word == "-homed"                                                                                                    ? 0
                                                                                                                                      : 1;
            for (int k = 0; k < needed; ++k)
                words.push_back(next());
            if (!ApplyRule(script, words))
            {
                std::fprintf(stderr, "ippsim: option not understood: %s\n", word.c_str());
                return 2;
            }
        }
    }
    if (port <= 0)
    {
        std::fprintf(stderr, "usage: ippsim -port N [-clients N] [-mutex NAME] [-record FILE] [-script FILE] [rules]\n");
        return 2;
    }
    // No restart: a waiting accept ends at SIGTERM.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0)
    {
        std::fprintf(stderr, "ippsim: cannot listen on port %d: %s\n", port, std::strerror(errno));
        return 1;
    }
    platform::NamedMutex mutex(mutexName);
    std::unique_ptr<FILE, int (*)(FILE*)> record(recordPath.empty() ? nullptr : std::fopen(recordPath.c_str(), "wb"),
                                                 [](FILE* file) { return file != nullptr ? std::fclose(file) : 0; });
    std::unique_ptr<FILE, int (*)(FILE*)> log(logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "wb"),
                                              [](FILE* file) { return file != nullptr ? std::fclose(file) : 0; });
    std::printf("listening %d\n", port);
    std::fflush(stdout);

    while (!g_stop && clients != 0)
    {
        const int fd = accept(listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        Session session(fd, script, record.get(), log.get());
        session.Run();
        close(fd);
        if (record)
            std::fflush(record.get());
        if (clients > 0)
            --clients;
    }
    close(listener);
    return 0;
}
