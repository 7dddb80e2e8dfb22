/*
 * Carries out the text commands of a simulated coordinate measuring machine and sends their
 * answers. FindCommand looks a name up in the COMMANDS table, and RunCommand makes the checks
 * common to the commands before it calls the handler of the table entry. The handlers share one
 * signature and keep no state of their own: they read or change the IppSimMachine they are given
 * and answer through its Out under the tag of the request. Where one handler serves several
 * commands, it tells them apart by the name passed in. A handler with nothing to report sends no
 * line at all.
 */
#include "IppSimCommands.h"

#include "IppSimGeometry.h"
#include "IppSimMachine.h"
#include "IppSimProperties.h"
#include "IppSimText.h"
#include "IppSimXPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace ippsim {

namespace {

// Serves both ends of a session. Either one clears the error state, so an error left by SetProp
// does not reach into the next session. Nothing else is reset here: position, tools, daemons and
// stored coordinate systems carry over.
void DoStartOrEndSession(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The comparison is exact, so any other spelling than "StartSession" counts as the end of a
    // session.
    machine.m_session = name == "StartSession";
    machine.m_errorState = false;
}

// Only the flag changes; the position stays what it was.
void DoHome(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.m_homed = true;
}

void DoIsHomed(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, std::string("# IsHomed(") + (machine.m_homed ? "1" : "0") + ")");
}

// Both checks come before the first change, so a refused move leaves the machine as it was. The
// motion parameters are checked first, and only one error is sent even if the arguments are wrong
// too.
void DoGoTo(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    if (!machine.MotionParameterError(name).empty())
        machine.Out(tag, machine.MotionParameterError(name));
    else if (!GoToError(arguments).empty())
        machine.Out(tag, GoToError(arguments));
    else
    {
        // The two arrays run in parallel: names[i] is the argument whose text goes into
        // *fields[i], so an entry added to one needs its partner at the same index in the other,
        // and the loop bound must follow. The pointers refer to the machine's own position, so
        // writing through them moves the machine.
        Position& at = machine.m_position;
        std::string* fields[] = {&at.x, &at.y, &at.z, &at.a, &at.b, &at.r};
        const char* names[] = {"X", "Y", "Z", "Tool.A", "Tool.B", "R"};
        for (int i = 0; i < 6; ++i)
        {
            // An axis that is not given comes back empty and keeps its old value, so GoTo with X
            // alone leaves Y and Z where they are. The value is stored as text, without going
            // through a number.
            const std::string value = Field(arguments, names[i]);
            if (!value.empty())
                *fields[i] = value;
        }
        // The rotary table reports its angle with four decimals.
        double angle = 0.0;
        // This has to follow the loop, which has just stored R as it was sent; the formatted angle
        // replaces that text. Without a readable R the stored angle is left alone.
        if (ReadNumber(Field(arguments, "R"), angle))
            machine.m_position.r = Fixed(angle, 4);
        // The head turns only when there are at least three numbers, and just the first three are
        // used. The move is reported last, when position and head are both up to date.
        const std::vector<double> alignment = Numbers(Field(arguments, "Tool.Alignment"));
        if (alignment.size() >= 3)
            machine.TurnHead(alignment[0], alignment[1], alignment[2]);
        machine.ReportMove();
    }
}

// Checks the parameters and the alignment, moves to the target, shifts the point by the tip radius
// and then answers the fields listed in m_ptMeasFormat. The alignment is only checked here; unlike
// in GoTo it does not turn the head. The refusals all come before the position is touched.
void DoPtMeas(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    if (!machine.MotionParameterError(name).empty())
        machine.Out(tag, machine.MotionParameterError(name));
    else
    {
        // The probe touches at its target (or where the machine stands) and the point is
        // reported one tip radius along the given direction, with five decimals. A tool
        // alignment needs vectors that have a length.
        const std::vector<double> alignment = Numbers(Field(arguments, "Tool.Alignment"));
        if (!alignment.empty())
        {
            // Tells whether the three numbers starting at index "at" form a vector without length.
            // A list too short to hold that vector gives false, so zero(3) does not object when
            // only a primary vector was sent.
            auto zero = [&](size_t at) {
                return alignment.size() >= at + 3 &&
                       std::fabs(alignment[at]) + std::fabs(alignment[at + 1]) + std::fabs(alignment[at + 2]) < 1e-12;
            };
            // One or two numbers make no vector at all and get the same answer as a primary vector
            // of zeros.
            if (zero(0) || alignment.size() < 3)
            {
                machine.Out(tag, ErrorLine(2, 1010, "Unable to normalise primary vector", "Vector has no norm"));
                return;
            }
            if (zero(3))
            {
                machine.Out(tag, ErrorLine(2, 1010, "Unable to normalise secondary vector", "Vector has no norm"));
                return;
            }
        }
        // A coordinate left out keeps the machine's own, so a PtMeas without X, Y and Z measures
        // where the machine stands.
        const std::string x = Field(arguments, "X"), y = Field(arguments, "Y"), z = Field(arguments, "Z");
        if (!x.empty())
            machine.m_position.x = x;
        if (!y.empty())
            machine.m_position.y = y;
        if (!z.empty())
            machine.m_position.z = z;
        // The text is kept beside the numbers because the answer repeats IJK as it was sent. With
        // fewer than three numbers the length is 0, which below means that there is no direction.
        const std::string ijk = Field(arguments, "IJK");
        const std::vector<double> direction = Numbers(ijk);
        const double length = direction.size() >= 3 ? std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                                                  direction[2] * direction[2])
                                                     : 0.0;
        // Dividing by the length here lets the direction have any length. With a tip radius of 2
        // and IJK 0,0,5 the length is 5 and along is 0.4, so Z moves by 0.4 * 5 = 2, exactly the
        // radius. The 1e-12 limit keeps a zero vector from dividing by zero; the point is then not
        // shifted.
        const double along = length > 1e-12 ? machine.ToolRadius() / length : 0.0;
        std::string* axes[] = {&machine.m_position.x, &machine.m_position.y, &machine.m_position.z};
        // The shifted point is written back, so it becomes the machine's position as well as the
        // reported one. All three axes are rewritten with five decimals, even those that were not
        // given or not shifted. Text that is no number is read by strtod as 0.
        for (int i = 0; i < 3; ++i)
            *axes[i] = Fixed(std::strtod(axes[i]->c_str(), nullptr) + (length > 1e-12 ? along * direction[i] : 0.0), 5);
        std::string data;
        // The answer follows the order set by OnPtMeasReport. With the fields X and ER, X at 1 and
        // a tip radius of 2, the data part is "X(1.00000), ER(2.00000)". A field name not known
        // here is answered with 0 rather than refused.
        for (const std::string& field : machine.m_ptMeasFormat)
        {
            const std::string value = field == "X"        ? machine.m_position.x
                                      : field == "Y"      ? machine.m_position.y
                                      : field == "Z"      ? machine.m_position.z
                                      : field == "IJK"    ? (ijk.empty() ? "0,0,1" : ijk)
                                      : field == "ER"     ? Fixed(machine.ToolRadius(), 5)
                                      : field == "IJKAct" ? "2" // the direction as measured
                                      : field == "RotationalCorrections" ? "0, 0, 0" // no rotary axes to correct
                                      : field == "Tool.A" ? machine.m_position.a
                                      : field == "Tool.B" ? machine.m_position.b
                                      : field == "R"      ? machine.m_position.r
                                                          : "0";
            data += (data.empty() ? "" : ", ") + field + "(" + value + ")";
        }
        machine.Out(tag, "# " + data);
    }
}

// The answer is collected first and sent as one line at the end, so an unknown field leads to a
// single error line and not to half an answer.
void DoGet(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The fields asked for, in their order.
    std::string data;
    for (std::string field : Arguments(arguments))
    {
        // Fields may come as "X()" or as plain "X"; both are looked up as "X". The size is tested
        // first because size() - 2 would wrap around for shorter names. The loop variable is a
        // copy, so it can be cut.
        if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
            field.resize(field.size() - 2);
        // A null pointer means that the machine has no such field. The parentheses are put back
        // for the error, so "Q" and "Q()" are both reported as "Q()".
        const std::string* value = machine.PositionField(field);
        if (value == nullptr)
        {
            machine.Out(tag, ErrorLine(3, 502, field + "()", "Incorrect arguments"));
            return;
        }
        data += (data.empty() ? "" : ", ") + field + "(" + *value + ")";
    }
    machine.Out(tag, "# " + data);
}

// Serves GetProp and GetPropE alike.
void DoGetProp(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // With a position of 0, rfind is a test for the prefix. Such a request goes on whole, without
    // being split into separate arguments.
    if (arguments.rfind("XPath.", 0) == 0)
        machine.Out(tag, XPathAnswer(arguments));
    else
    {
        // All the properties asked for on one line, or the first one's error.
        std::string data;
        for (const std::string& item : Arguments(arguments))
        {
            std::string answer;
            // ReadProperty uses the same string for both outcomes: the property's text on success,
            // the line to send on failure. A failure drops what was collected from the earlier
            // items.
            if (!machine.ReadProperty(item, answer))
            {
                machine.Out(tag, answer);
                return;
            }
            data += (data.empty() ? "" : ", ") + answer;
        }
        machine.Out(tag, "# " + data);
    }
}

// The assignments are carried out one by one and the first refusal ends the command. Nothing is
// rolled back: if the second of three is refused, the first stays set and the third is not tried.
// When all are accepted, no line is sent.
void DoSetProp(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    for (const std::string& assignment : Arguments(arguments))
    {
        const std::string error = machine.WriteProperty(assignment);
        if (!error.empty())
        {
            // The 15 characters compared are the whole of the literal, so its length must change
            // with the text. Only an error 0502 puts the machine in the error state; RunCommand
            // then refuses most commands until ClearAllErrors, StartSession or EndSession resets
            // it. Other errors are just sent.
            if (error.compare(0, 15, "! Error(3, 0502") == 0)
                machine.m_errorState = true;
            machine.Out(tag, error);
            return;
        }
    }
}

// What both enumerations answer about their argument: a second argument is refused, and a
// group of tool properties ("Tool.GoToPar()") lists its members, with EnumAllProp each one's
// limits, its group entry and its value, with EnumProp its name. False when the argument
// names no group (and nothing was answered).
bool EnumeratedGroup(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The result tells whether an answer has gone out, not whether it was a good one: a refusal
    // returns true as well, so that the caller does not add its own list.
    if (Arguments(arguments).size() > 1)
    {
        machine.Out(tag, ErrorLine(3, 502, Arguments(arguments)[1], "Incorrect arguments"));
        return true;
    }
    const std::vector<const Property*> group = machine.PropertyGroup(arguments);
    for (const Property* p : group)
    {
        // Keeps what follows the first dot: "GoToPar.Speed" becomes "Speed". For a name without a
        // dot, find gives npos, npos + 1 wraps to 0 and the name stays whole.
        const std::string member = p->name.substr(p->name.find('.') + 1);
        if (name == "EnumProp")
        {
            machine.Out(tag, "# \"" + member + "\",\"Property\"");
            continue;
        }
        // EnumAllProp sends six lines for each member: first the four limits, such as "Speed.Act",
        // then the member once as "Property" and once as "Number".
        for (const char* limit : {"Act", "Min", "Max", "Def"})
            machine.Out(tag, "# \"" + member + "." + limit + "\",\"Number\"");
        machine.Out(tag, "# \"" + member + "\",\"Property\"");
        machine.Out(tag, "# \"" + member + "\",\"Number\"");
    }
    // An empty group has sent nothing, which tells the caller to send its general list.
    return !group.empty();
}

// When the argument names no group, the answer is a fixed pair that does not depend on the tool.
void DoEnumProp(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    if (EnumeratedGroup(machine, tag, name, arguments))
        return;
    machine.Out(tag, "# \"Speed\", \"Property\"");
    machine.Out(tag, "# \"Accel\", \"Property\"");
}

void DoEnumAllProp(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    if (EnumeratedGroup(machine, tag, name, arguments))
        return;
    // Every property of the tool with its type; a group of properties is "Property".
    const bool found = arguments.rfind("FoundTool", 0) == 0;
    // Arguments that begin with "FoundTool" list the tool last chosen by FindTool; anything else
    // lists the current tool.
    for (const auto& property : machine.m_tools[found ? machine.m_foundTool : machine.m_currentTool])
    {
        const Property& p = property.second;
        // A name with a dot belongs to a group. It is left out here because the group has its own
        // line after the loop, and its members are listed when the group itself is asked for.
        if (p.name.find('.') != std::string::npos)
            continue;
        machine.Out(tag, "# \"" + p.name + "\",\"" + (p.kind == Property::TEXT ? "String" : "Number") + "\"");
    }
    machine.Out(tag, "# \"GoToPar\",\"Property\"");
}

void DoEnumTools(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    for (const auto& tool : machine.m_tools)
        machine.Out(tag, "# \"" + tool.first + "\"");
}

// FindTool changes only the found tool, while SetTool and ChangeTool both change the current one.
// A reserved name is accepted even without an entry in m_tools, so code that uses the current tool
// cannot count on finding it there. A choice that succeeds sends no line.
void DoSelectTool(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The name in double quotes: anything else is refused as it was sent.
    const bool quoted = arguments.size() >= 2 && arguments.front() == '"' && arguments.back() == '"' &&
                        arguments.find('"', 1) == arguments.size() - 1;
    // To count as quoted, the second quote must also be the last character, so a name with a quote
    // inside is refused. ToolNamed then turns the text between the quotes into the name that is
    // looked up.
    const std::string tool = quoted ? machine.ToolNamed(arguments.substr(1, arguments.size() - 2)) : "";
    if (!quoted)
        machine.Out(tag, ErrorLine(3, 502, arguments, "Incorrect arguments"));
    else if (machine.m_tools.count(tool) == 0 && !IsReservedTool(tool))
        machine.Out(tag, ErrorLine(3, 1502, "", "Tool not found"));
    else if (name == "FindTool")
        machine.m_foundTool = tool;
    else
        machine.m_currentTool = tool;
}

void DoClearAllErrors(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.m_errorState = false;
}

void DoGetErrStatusE(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, "# ErrStatus(0)");
}

void DoGetXtdErrStatus(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The extended error status as an offline server gives it: the flags, one a
    // line, and an error status of 0 (no error pending).
    machine.Out(tag, std::string("# IsHomed(") + (machine.m_homed ? "1" : "0") + ")");
    machine.Out(tag, std::string("# IsUserEnabled(") + (machine.m_userEnabled ? "1" : "0") + ")");
    machine.Out(tag, "# ErrStatus(0)");
}

void DoGetDMEVersion(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, "# DMEVersion(\"1.7\")");
}

void DoGetMachineClass(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, "# GetMachineClass(CartCMM)");
}

void DoIsUserEnabled(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, std::string("# IsUserEnabled(") + (machine.m_userEnabled ? "1" : "0") + ")");
}

void DoEnableOrDisableUser(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.m_userEnabled = name == "EnableUser";
}

// Turns the head to a vector and answers the alignment. An alignment out of reach is refused
// before anything changes.
void DoAlignTool(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    const std::vector<double> v = Numbers(arguments);
    // Fewer than three numbers give length 0 and so fall under the refusal below.
    const double length = v.size() >= 3 ? std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) : 0.0;
    // The length is tested first: it protects both the division and the access to v[2]. The second
    // test takes the Z part of the unit vector, and -0.866 is the cosine of about 150 degrees from
    // +Z. So 0,0,-1 gives -1 and is refused, while 1,0,-1 gives about -0.707 and is accepted.
    if (length < 1e-9 || v[2] / length < -0.866)
        machine.Out(tag, "! Error(2, 1502, \"AlignTool\", \"Tool alignment out of reach\")");
    else
    {
        // One vector (and its angle) answers the vector reached, two both.
        const size_t count = v.size() >= 7 ? 6 : 3;
        // Seven numbers are two vectors and an angle, and six of them are answered; any shorter
        // list is answered with its first three. Only the form with two vectors is also stored as
        // the tool's Alignment property, and in both forms the head follows the first vector
        // alone.
        std::string alignment;
        for (size_t i = 0; i < count; ++i)
            alignment += (i > 0 ? ", " : "") + Number(i < v.size() ? v[i] : 0.0);
        if (count == 6)
            AddText(machine.CurrentToolProperties(), "Alignment", alignment);
        machine.TurnHead(v[0], v[1], v[2]);
        machine.Out(tag, "# " + alignment);
    }
}

// Replaces the whole list, so fields from an earlier report do not remain. Names are not checked
// here; DoPtMeas answers 0 for one it does not know.
void DoOnPtMeasReport(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.m_ptMeasFormat.clear();
    for (std::string field : Arguments(arguments))
    {
        // DoPtMeas compares with bare names, so the parentheses have to go before the name is
        // stored.
        if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
            field.resize(field.size() - 2);
        machine.m_ptMeasFormat.push_back(field);
    }
}

void DoOnScanReport(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.m_scanFormat = FieldNames(arguments);
}

// Starts a daemon that is known by the tag of the command that started it. StopDaemon later has to
// give that same tag.
void DoReportDaemon(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // Only a command sent under an event tag can start a daemon. Under any other tag nothing is
    // registered and no line is sent.
    if (tag[0] != 'E')
        return;
    // Registered before the distance is looked at, so StopDaemon also finds daemons without a move
    // report.
    machine.m_daemons.push_back(tag);
    // A move report by distance names the position fields it wants; the machine reports them
    // as it moves. The other daemons never have anything to report here.
    double distance = 0.0;
    // Only OnMoveReportE with a readable Dis above 0 gets past this point; the rest stay as mere
    // entries in m_daemons.
    if (name != "OnMoveReportE" || !ReadNumber(Field(arguments, "Dis"), distance) || distance <= 0.0)
        return;
    IppSimMachine::MoveReport& report = machine.m_moveReports[tag];
    // The tag may have been used before. Starting from an empty report keeps the old fields from
    // mixing with the new ones.
    report = IppSimMachine::MoveReport();
    report.distance = distance;
    // The position at this moment is stored with the report as numbers, although the machine keeps
    // it as text.
    ReadNumber(machine.m_position.x, report.x);
    ReadNumber(machine.m_position.y, report.y);
    ReadNumber(machine.m_position.z, report.z);
    for (std::string field : Arguments(arguments))
    {
        // Only arguments with empty parentheses are field names. "X()" is stored as "X", while
        // "Dis(5)" ends in "5)" and is passed over.
        if (field.size() >= 2 && field.compare(field.size() - 2, 2, "()") == 0)
        {
            field.resize(field.size() - 2);
            report.fields.push_back(field);
        }
    }
}

void DoStopDaemon(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // An event tag ("E" and four digits) of a running daemon.
    const bool isTag = arguments.size() == 5 && arguments[0] == 'E' &&
                       arguments.find_first_not_of("0123456789", 1) == std::string::npos;
    auto daemon = std::find(machine.m_daemons.begin(), machine.m_daemons.end(), arguments);
    // The form is judged before the search: "E12" is refused as a wrong argument, while "E0012"
    // with no such daemon running gets "Daemon not found".
    if (!isTag)
        machine.Out(tag, ErrorLine(3, 502, arguments, "Incorrect arguments"));
    else if (daemon == machine.m_daemons.end())
        machine.Out(tag, ErrorLine(2, 513, "", "Daemon not found"));
    else
    {
        // A daemon can have an entry in both places, so both are cleared. Erasing a tag that has
        // no move report does nothing.
        machine.m_daemons.erase(daemon);
        machine.m_moveReports.erase(arguments);
    }
}

void DoStopAllDaemons(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.m_daemons.clear();
    machine.m_moveReports.clear();
}

// Serves the scan commands that produce points. The name goes along with the arguments to the
// check and to the calculation, since it alone tells which scan is meant. Points are calculated
// only after the check has passed.
void DoScan(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    if (!machine.ScanError(name, arguments).empty())
        machine.Out(tag, machine.ScanError(name, arguments));
    else
        machine.OutScan(tag, machine.ScanPoints(name, arguments));
}

// ScanUnknownDensity and ScanOnCurveDensity share the check of the base length, but only the
// second one stores anything.
void DoScanDensity(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The offline controller takes no angle base length but 0.
    double base = 0.0;
    const std::string given = Field(arguments, "AngleBaseLength");
    // A base length left out is accepted, and so is any way of writing zero, such as "0.0". Text
    // that is no number is refused just like a value other than 0.
    if (!given.empty() && (!ReadNumber(given, base) || base != 0.0))
        machine.Out(tag, ErrorLine(3, 1000, "[5163] AngleBaseLength other than 0 not supported", "Machine in error state"));
    else if (name == "ScanOnCurveDensity")
    {
        double distance = 0.0;
        // A distance that is missing, unreadable or not above 0 resets the density to 0 instead of
        // keeping the earlier one.
        machine.m_curveDensity = ReadNumber(Field(arguments, "Dis"), distance) && distance > 0.0 ? distance : 0.0;
    }
}

void DoReadAllTemperatures(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // No sensors offline: 24 entries of "Nothing" at -273.0.
    std::string list;
    for (int n = 0; n < 24; ++n)
        list += std::string(n > 0 ? ", " : "") + "\"Nothing\", -273.0";
    machine.Out(tag, "# " + list);
}

void DoGetTemperatureAlarmStatus(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, "# AlarmStatus(GradTx(0), GradTy(0), GradTz(0), TimeAlarmTx(0), TimeAlarmTy(0), TimeAlarmTz(0), Range(0))");
}

void DoGetChangeToolAction(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // A name in quotes loses its first and last character; a name without quotes is taken as it
    // is.
    const std::string tool = arguments.size() >= 2 && arguments.front() == '"' ? arguments.substr(1, arguments.size() - 2) : arguments;
    machine.Out(tag, "# GetChangeToolAction(" + ChangeToolAction(machine.m_currentTool, tool) + ", X(0), Y(0), Z(0))");
}

// Creates or deletes a tool by name. Success sends no line, and every refusal gives the same error
// with the command's name in it.
void DoCreateOrDeleteTool(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The first and last characters are cut off without a look at what they are, so the name has
    // to come in quotes. Fewer than two characters give an empty name, which is refused.
    const std::string tool = arguments.size() >= 2 ? arguments.substr(1, arguments.size() - 2) : "";
    // The comparison in the middle is true in two cases: creating a tool that exists and deleting
    // one that does not. The last test keeps the current tool from being deleted under the
    // machine.
    if (tool.empty() || (name == "JQCreateTool") == (machine.m_tools.count(tool) != 0) || tool == machine.m_currentTool)
        machine.Out(tag, "! Error(2, 1011, \"" + name + "\", \"Tool not created or deleted\")");
    else if (name == "JQCreateTool")
    {
        // The new tool is the found one, so that its properties can be set at once.
        machine.m_tools[tool] = MakeTool(tool, 1, 102, 50, 0.1, nullptr);
        machine.m_foundTool = tool;
    }
    else
    {
        // Calibrations are kept by tool name in a container of their own. If one stayed behind, a
        // later tool of the same name would find it.
        machine.m_tools.erase(tool);
        machine.m_calibrations.erase(tool);
        machine.ForgetTool(tool);
    }
}

// The result is stored only if the current tool has an entry in m_tools, which a reserved tool may
// lack. The answer is sent either way, with the position as the centre.
void DoJQCalibrate(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The sphere is found where the machine stands: no centre shift, no radius
    // deviation, the sphericity as the form error.
    if (machine.m_tools.count(machine.m_currentTool) != 0)
        machine.m_calibrations[machine.m_currentTool] = CalibrationErrors(0, 0, 0, 0, 0.0015);
    machine.Out(tag, "# SphereCentre(" + machine.m_position.x + ", " + machine.m_position.y + ", " + machine.m_position.z + "), Sphericity(0.0015)");
}

void DoYQVersion(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, "# Version(IppSimulator, Offline, 2026)"); // "Offline": a server in simulation mode
}

void DoAbortE(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, ErrorLine(2, 6, "", "Transaction aborted"));
}

// The command has a table entry, so RunCommand's general checks come first; after them it is
// always refused.
void DoYQSuspend(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, ErrorLine(3, 501, name, "Unsupported command"));
}

void DoGetErrorInfo(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, std::string("# \"") + (arguments == "1000" ? "Machine in error state" : "Unknown error") + "\"");
}

void DoGetCoordSystem(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, "# CoordSystem(" + machine.m_coordSystem + ")");
}

// An empty string from CsyNameError means that the name is accepted. The name is stored as sent,
// and GetCoordSystem gives it back unchanged.
void DoSetCoordSystem(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    const std::string error = CsyNameError(arguments);
    if (!error.empty())
        machine.Out(tag, error);
    else
        machine.m_coordSystem = arguments;
}

// Only PartCsy has a transformation of its own here. Any other accepted name is answered with six
// zeros.
void DoGetCsyTransformation(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    const std::string error = CsyNameError(arguments);
    if (!error.empty())
        machine.Out(tag, error);
    else
        machine.Out(tag, "# " + Transformation("GetCsyTransformation", arguments == "PartCsy" ? machine.m_partCsy : std::vector<double>(6, 0.0)));
}

void DoSetCsyTransformation(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // Only a refusal is answered; a transformation taken sends no line of its own.
    const std::string error = machine.SetCsyTransformation(arguments);
    if (!error.empty())
        machine.Out(tag, error);
}

void DoEnumCoordSystems(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    for (const auto& stored : machine.m_storedCsy)
        machine.Out(tag, "# \"" + stored.first + "\"");
}

void DoDeleteCoordSystem(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    // The outer characters are taken to be the quotes and cut off; the error below still shows the
    // argument as it was sent.
    const std::string stored = arguments.size() >= 2 ? arguments.substr(1, arguments.size() - 2) : arguments;
    // erase returns how many entries it removed, so 0 means that no system was stored under this
    // name.
    if (machine.m_storedCsy.erase(stored) == 0)
        machine.Out(tag, ErrorLine(3, 502, arguments, "Incorrect arguments"));
}

// A known tool is always reported as qualified, and so is an empty name; only an unknown name is
// refused.
void DoYQIsToolQualified(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    const std::string tool = arguments.size() >= 2 && arguments.front() == '"' ? arguments.substr(1, arguments.size() - 2) : arguments;
    if (!tool.empty() && machine.m_tools.count(tool) == 0)
        machine.Out(tag, ErrorLine(3, 1502, "", "Tool not found"));
    else
        machine.Out(tag, "# IsToolQualified(1)");
}

void DoAvrRadius(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.Out(tag, "# AvrRadius(" + Fixed(machine.ToolRadius(), 6) + ")");
}

// Stores a copy of the current part system, so later changes to that system do not reach the
// stored one. A system already stored under the name is overwritten.
void DoSaveActiveCoordSystem(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    machine.m_storedCsy[Unquoted(arguments)] = machine.m_partCsy;
}

// LoadCoordSystem makes the stored system the current part system and sends no line;
// GetNamedCsyTransformation only answers its values and changes nothing. An unknown name is
// refused for both.
void DoStoredCoordSystem(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    auto stored = machine.m_storedCsy.find(Unquoted(arguments));
    if (stored == machine.m_storedCsy.end())
        machine.Out(tag, ErrorLine(3, 502, arguments, "Incorrect arguments"));
    else if (name == "LoadCoordSystem")
        machine.m_partCsy = stored->second;
    else
        machine.Out(tag, "# " + Transformation("GetNamedCsyTransformation", stored->second));
}

void DoSaveNamedCsyTransformation(IppSimMachine& machine, const std::string& tag, const std::string& name, const std::string& arguments)
{
    const std::vector<std::string> parts = Arguments(arguments);
    // The name is parts[0], so parts[1] to parts[6] fill values[0] to values[5]. The angle checked
    // below is values[3], the fifth argument, and both 0 and 180 are allowed. Nothing is stored
    // until all the checks have passed.
    std::vector<double> values(6, 0.0);
    bool numbers = parts.size() == 7;
    // The loop runs only if there are seven arguments and stops at the first one that is no
    // number. Both cases lead to the same error.
    for (size_t i = 0; numbers && i < 6; ++i)
        numbers = ReadNumber(parts[i + 1], values[i]);
    if (!numbers)
        machine.Out(tag, ErrorLine(3, 502, "Wrong numbers of arguments, 7 expected", "Incorrect arguments"));
    else if (values[3] < 0.0 || values[3] > 180.0)
        machine.Out(tag, ErrorLine(3, 1007, "", "Theta out of range"));
    else
        machine.m_storedCsy[Unquoted(parts[0])] = values;
}

// Acknowledged and completed with no answer of its own.
void AcknowledgeOnly(IppSimMachine&, const std::string&, const std::string&, const std::string&)
{
}

// Every command this server knows: its written name, what it does, whether it takes no
// arguments and whether it runs in the error state.
const IppSimCommand COMMANDS[] = {
    {"StartSession", DoStartOrEndSession, true, true},
    {"EndSession", DoStartOrEndSession, true, true},
    {"Home", DoHome, true, false},
    {"IsHomed", DoIsHomed, true, false},
    {"GoTo", DoGoTo, false, false},
    {"PtMeas", DoPtMeas, false, false},
    {"Get", DoGet, false, false},
    {"GetProp", DoGetProp, false, false},
    {"GetPropE", DoGetProp, false, false},
    {"SetProp", DoSetProp, false, false},
    {"EnumProp", DoEnumProp, false, false},
    {"EnumAllProp", DoEnumAllProp, false, false},
    {"EnumTools", DoEnumTools, true, false},
    {"FindTool", DoSelectTool, false, false},
    {"SetTool", DoSelectTool, false, false},
    {"ChangeTool", DoSelectTool, false, false},
    {"ClearAllErrors", DoClearAllErrors, true, true},
    {"GetErrStatusE", DoGetErrStatusE, true, true},
    {"GetXtdErrStatus", DoGetXtdErrStatus, true, true},
    {"GetDMEVersion", DoGetDMEVersion, true, false},
    {"GetMachineClass", DoGetMachineClass, true, false},
    {"IsUserEnabled", DoIsUserEnabled, true, false},
    {"EnableUser", DoEnableOrDisableUser, true, false},
    {"DisableUser", DoEnableOrDisableUser, true, false},
    {"AlignTool", DoAlignTool, false, false},
    {"OnPtMeasReport", DoOnPtMeasReport, false, false},
    {"OnScanReport", DoOnScanReport, false, false},
    {"OnMoveReportE", DoReportDaemon, false, false},
    {"StopDaemon", DoStopDaemon, false, false},
    {"StopAllDaemons", DoStopAllDaemons, true, false},
    {"ScanOnLine", DoScan, false, false},
    {"ScanOnCircle", DoScan, false, false},
    {"ScanOnHelix", DoScan, false, false},
    {"ScanOnCurve", DoScan, false, false},
    {"ScanUnknownDensity", DoScanDensity, false, false},
    {"ScanOnCurveDensity", DoScanDensity, false, false},
    {"ReadAllTemperatures", DoReadAllTemperatures, true, false},
    {"GetTemperatureAlarmStatus", DoGetTemperatureAlarmStatus, true, false},
    {"GetChangeToolAction", DoGetChangeToolAction, false, false},
    {"JQCreateTool", DoCreateOrDeleteTool, false, false},
    {"JQDeleteTool", DoCreateOrDeleteTool, false, false},
    {"JQCalibrate", DoJQCalibrate, false, false},
    {"YQVersion", DoYQVersion, true, false},
    {"AbortE", DoAbortE, false, true},
    {"YQSuspend", DoYQSuspend, false, false},
    {"GetErrorInfo", DoGetErrorInfo, false, false},
    {"ScanInPlaneEndIsPlane", DoScan, false, false},
    {"ScanInPlaneEndIsSphere", DoScan, false, false},
    {"ScanInCylEndIsPlane", DoScan, false, false},
    {"ScanInCylEndIsSphere", DoScan, false, false},
    {"YQScanOnSurface", DoScan, false, false},
    {"YQScanOnSection", DoScan, false, false},
    {"GetCoordSystem", DoGetCoordSystem, true, false},
    {"SetCoordSystem", DoSetCoordSystem, false, false},
    {"GetCsyTransformation", DoGetCsyTransformation, false, false},
    {"SetCsyTransformation", DoSetCsyTransformation, false, false},
    {"EnumCoordSystems", DoEnumCoordSystems, true, false},
    {"DeleteCoordSystem", DoDeleteCoordSystem, false, false},
    {"YQIsToolQualified", DoYQIsToolQualified, false, false},
    {"AvrRadius", DoAvrRadius, false, false},
    {"SaveActiveCoordSystem", DoSaveActiveCoordSystem, false, false},
    {"LoadCoordSystem", DoStoredCoordSystem, false, false},
    {"GetNamedCsyTransformation", DoStoredCoordSystem, false, false},
    {"SaveNamedCsyTransformation", DoSaveNamedCsyTransformation, false, false},
    {"YQOnMachineIOReportE", DoReportDaemon, false, false},
    {"YQInhibit", AcknowledgeOnly, false, false},
    {"YQUninhibit", AcknowledgeOnly, false, false},
    {"ReQualify", AcknowledgeOnly, false, false},
    {"YQResume", AcknowledgeOnly, false, false},
    {"ScanOnCircleHint", AcknowledgeOnly, false, false},
    {"ScanOnLineHint", AcknowledgeOnly, false, false},
    {"ScanUnknownHint", AcknowledgeOnly, false, false},
    {"ScanOnCurveHint", AcknowledgeOnly, false, false},
    {"YQCreatePath", AcknowledgeOnly, false, false},
    {"YQAddToPath", AcknowledgeOnly, false, false},
    {"YQScanOnGasket", AcknowledgeOnly, false, false},
    {"YQScanOnGrid", AcknowledgeOnly, false, false},
    {"JQSynchronise", AcknowledgeOnly, false, false},
    {"EnableRotaryTableVarCsy", AcknowledgeOnly, false, false},
    {"CalcToolAngles", AcknowledgeOnly, false, false},
    {"CalcToolAlignment", AcknowledgeOnly, false, false},
    {"PtMeasSelfCentre", AcknowledgeOnly, false, false},
    {"PtMeasSelfCentreLocked", AcknowledgeOnly, false, false},
    {"YQReadHeadProbeTemperature", AcknowledgeOnly, false, false},
};

} // namespace

// Returns the table entry for a name, or null if there is none. Upper and lower case do not matter
// here, but handlers that compare the name do so exactly, so the name given to RunCommand has to
// be spelled as in the table. The entry belongs to the static table and must not be freed.
const IppSimCommand* FindCommand(const std::string& name)
{
    for (const IppSimCommand& command : COMMANDS)
        if (strcasecmp(name.c_str(), command.name) == 0)
            return &command;
    return nullptr;
}

// Makes the general checks in a fixed order and sends only the first error: a '$' in the
// arguments, arguments where none are allowed, a second StartSession, then the error state. Only a
// command that passes them all reaches its handler.
void RunCommand(const IppSimCommand* command, IppSimMachine& machine, const std::string& tag, const std::string& name,
                const std::string& arguments)
{
    // The command may be null for an unknown name. It then counts as taking arguments and as not
    // running in the error state, so the '$' check and the error state check still apply to it. If
    // neither objects, nothing is sent from here.
    const bool takesNoArguments = command != nullptr && command->takesNoArguments;
    const bool runsInErrorState = command != nullptr && command->runsInErrorState;
    // '$' belongs nowhere in the protocol: a syntax error, whatever the command.
    if (arguments.find('$') != std::string::npos)
        machine.Out(tag, ErrorLine(3, 8, "Bad syntax: added space or missing parentheses?", "Protocol error"));
    else if (takesNoArguments && arguments.find_first_not_of(' ') != std::string::npos)
        machine.Out(tag, ErrorLine(3, 509, "Command takes no args", "Bad Argument"));
    else if (name == "StartSession" && machine.m_session)
        machine.Out(tag, ErrorLine(3, 8, "StartSession while a session is active", "Protocol error"));
    else if (machine.m_errorState && !runsInErrorState)
        machine.Out(tag, ErrorLine(2, 514, "Cannot run command as ZOLServer is in the Error state", "Use ClearAllErrors To Continue"));
    else if (command != nullptr)
        command->handler(machine, tag, name, arguments);
}

} // namespace ippsim
