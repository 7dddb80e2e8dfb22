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
// The files: IppSimRules (the rules below), IppSimSession (one client: reading lines and
// applying the rules), IppSimCommands (the table of commands and what each answers),
// IppSimMachine (the simulated machine a session works on), IppSimProperties (the tools and
// other objects with their properties), IppSimGeometry (curves, steps, head turns),
// IppSimXPath (the machine models' queries) and IppSimText (the texts of I++ lines).
//
// Rules, as options or as lines of the script file (without the "-"):
//   delay MS              wait before every answer
//   linedelay MS          a slow link: take in one line at a time, MS milliseconds after the
//                         last (what the client sent beyond it waits in the connection and is
//                         neither recorded nor seen yet)
//   stall AFTER MS        after AFTER commands, read nothing for MS milliseconds (once)
//   drop AFTER            close the client after AFTER commands (the last one unanswered)
//   nocomplete CMD        never complete the command named CMD
//   silent CMD            acknowledge CMD and send nothing more for it (no answer, no
//                         completion): a server that holds a command's answer
//   error CMD TEXT        answer CMD with the error TEXT before completing it
//   rawerror CMD TEXT     answer CMD with the error line "! TEXT" as it stands
//   refuse CMD TEXT       refuse CMD with the error line "! TEXT" alone (no "&", no "%")
//   errornth CMD N TEXT   answer only the Nth CMD (from 1) with the error line "! TEXT"
//   erroropen CMD N TEXT  as errornth, and the Nth CMD is never completed
//   opennth CMD N         acknowledge the Nth CMD (from 1) and never complete it
//   abortnth CMD N TEXT   acknowledge the Nth CMD (from 1), then send the event line
//                         "E0000 TEXT" in place of its data and completion
//   linenth CMD N LINE    acknowledge the Nth CMD (from 1), then send LINE whole, its tag as
//                         written and its blanks kept (given as an option; "{TAG}" in it
//                         is the Nth CMD's own tag); CMD then goes on as usual
//   bytesnth CMD N LINE   as linenth, with each "\xNN" of LINE sent as the byte NN (a zero
//                         byte, a CR inside the line)
//   errorafter CMD N TEXT interrupt CMD's scan points after the Nth by the error line
//                         "! TEXT"; the rest of its points and the completion follow
//   refuseprop NAME       answer GetProp of the property NAME (any tool) with an error
//   tool NAME             NAME is the current tool at the start of a session
//   csy NAME              a stored coordinate system NAME (no offset) is there from the start
//   homed                 the machine is homed from the start of every session
//   probetype TOOL N      the standard tool TOOL has the ProbeType N (the live tests take 102,
//                         113 and 203 for probes on a head that indexes)
//   event CMD TEXT        after completing CMD, send the event line "E0000 TEXT"
//   droppartial CMD TEXT  on CMD, acknowledge, send TEXT without a line end and drop the client
//   flood CMD BYTES       on CMD, acknowledge, then send BYTES bytes without a line end
//   longline CMD BYTES    on CMD, acknowledge, send one data line of BYTES bytes (a scan's
//                         points, for example) and complete
// The command SimEvent(TEXT) sends "E0000 TEXT" after its completion; Later(MS) is acknowledged
// at once and sends its data and completion MS milliseconds later (at most 60,000), as a long
// move or a tool change does; SimPartOffset(dx, dy,
// dz) moves the part: every point measured afterwards is reported moved by that much. IsHomed answers 1 once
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
#include "IppSimRules.h"
#include "IppSimSession.h"
#include "plNamedMutex.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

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
    ippsim::Script script;
    const char* environmentScript = std::getenv("IPPSIM_SCRIPT");
    if (environmentScript != nullptr && *environmentScript != 0 && !ippsim::ReadScript(script, environmentScript))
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
            if (!ippsim::ReadScript(script, path.c_str()))
            {
                std::fprintf(stderr, "ippsim: cannot read %s\n", path.c_str());
                return 2;
            }
        }
        else if (word.size() > 1 && word[0] == '-')
        {
            std::vector<std::string> words{word.substr(1)};
            const int needed = word == "-stall" || word == "-error" || word == "-rawerror" || word == "-refuse" ||
                                       word == "-event" || word == "-droppartial" || word == "-flood" ||
                                       word == "-longline" || word == "-opennth"
                                   ? 2
                               : word == "-errornth" || word == "-erroropen" || word == "-abortnth" ||
                                       word == "-errorafter" || word == "-linenth" || word == "-bytesnth"
                                   ? 3
                               : word == "-homed" ? 0
                                                  : 1;
            for (int k = 0; k < needed; ++k)
                words.push_back(next());
            if (!ippsim::ApplyRule(script, words))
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
        ippsim::IppSimSession session(fd, script, record.get(), log.get());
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
