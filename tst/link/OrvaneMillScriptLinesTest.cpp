// Machine scripts as people write them, line after line, through the built program with the
// converter plug-in vekMill in the I++ proxy and through the Mill link, with the I++ server
// simulator downstream:
// - a line's END blocks have run before the next line starts: a counter read in the body and
//   written back in END counts every line of one client write;
// - a line that changes the working folder or the umask (in its body or its END) leaves the
//   program as it was: later lines of a script named relative to the working folder still run;
// - a script that cannot be opened is an error row in the log;
// - a stop waits no longer than its bound for END blocks still running, and the lines queued
//   behind a line whose END blocks run are dropped, never sent after the stop;
// - a script that dies, forks, leaves an alarm pending or changes the handling of the program's
//   stop signals is an error answer and a row, never a copy of the program left holding its
//   port, never the program's end, never a program SIGTERM no longer stops; END blocks that die
//   are a row as soon as the next line is through, also when the script converts every line;
// - a line's conversion never stops the proxy: the server's emergency stop reaches the client
//   while a burst is converted, and nothing of the burst is sent after it; a pipelined run gets
//   its answers in order;
// - a line that lowers its priority (POSIX::nice) or blocks the program's stop signals
//   (POSIX::sigprocmask) leaves the program's threads as they were;
// - the lines of a client that is gone (a reset) are dropped, and logged; those of a client that
//   only ends its sending and reads on are all sent and answered, also behind a long arc the
//   server runs slowly or a script body of 12 s; a line dropped while it was converted is converted anew when it is sent
//   again;
// - a script whose CLONE method dies or exits as a copy of it is made: the line is an error
//   answer and a row, never the program's end, and lines work again once the method does;
// - a line's body that calls the script's CLONE_SKIP or CLONE method itself gets Perl's answer:
//   the method's die or exit fails that line as any die or exit of the body does;
// - a CLONE_SKIP method defined anew at every copy leaves the program's memory as it was;
// - a script edited while its CLONE or DESTROY methods hang: a stop ends the line's wait before
//   the script is compiled again, and says what was left running;
// - runs whose DESTROY methods are slow hold the lines behind them, never pile up in memory;
// - a stop while a line's script body runs for a minute ends the program within the bound;
//   through the Mill link, a line whose body runs when a stop signal comes is never sent;
// - a line that gives SIGPIPE its default action and writes to a command that has ended gets
//   EPIPE, never the program's end, through the plug-in and the Mill link.
// - a stop while a line's script waits on a command it started (qx, a piped open) leaves no
//   command running once the program has ended; nor does a stop while the script's CLONE method
//   waits on a command as a copy of the script is made, nor a command it starts after that,
//   through the plug-in and the Mill link.
// - a line's END blocks run while the CLONE method of the copy made ahead after it waits on a
//   command; the next line finds what they kept.
// - a line that opened STDOUT and STDERR onto a file of its own and is abandoned or ended at a
//   stop gives the program its standard output and error back: the rows of the stop are the
//   program's, never in the script's file.
// - the rows the program makes at a stop while it waits for such a line (a line dropped, the
//   clients told) are the program's too; the line's own prints, also after the signal, are in
//   its file.
// - what a line's objects' DESTROY methods print as its copy ends on a helper thread, while the
//   next line has opened STDOUT and STDERR onto a file of its own, is in the program's output,
//   never in that file.
// - what a script prints as it compiles (a BEGIN block, a module's import), onto a file it
//   opened STDOUT and STDERR onto, is in that file as plain Perl leaves it, never in the
//   program's output.
// - what the script's CLONE method prints as a copy is made, onto a file it opened STDOUT and
//   STDERR onto, is in that file as plain Perl leaves it; the lines after it print to the
//   program's output, and its rows are its own.

#include "../vekOrvaneProgram.h"
#include "OrvaneMillTestKit.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include "plThread.h"
#include "plTimer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace OrvaneMillTestKit;

// How long the program may take to end with an END block that would sleep for a minute:
// the bound of the wait for END blocks at exit, with room for a busy machine.
constexpr int kEndedWithin = 40000;

// A script's head: the variables both links read, and the line's number after "X".
const char kHead[] = "use strict;\nuse warnings;\nour (@l_IppCmds, @g_IppTags, @g_IppArgs);\n"
                     "my $line = $ARGV[0];\nmy ($x) = $line =~ /X(\\d+)/;\n";

// Sends GoTo(X(<n>)) for the line's number n.
const char kMove[] = "@l_IppCmds = (\"GoTo(X($x))\");\n@g_IppTags = (21);\n@g_IppArgs = (\"X($x)\");\n";

// Reads a counter from a file and sends it as the move; END writes the counter plus one.
std::string CounterScript(const std::string& counter)
{
    return std::string("use strict;\nuse warnings;\nour (@l_IppCmds, @g_IppTags, @g_IppArgs);\n") + "my $file = '" + counter +
           "';\nmy $x = 0;\n"
           "if (open(my $in, '<', $file)) { my $read = <$in>; close($in); $x = $read if defined $read && $read =~ /^\\d+$/; }\n" +
           kMove + "END { if (open(my $out, '>', $file)) { print $out $x + 1; close($out); } }\n";
}

// A line starting with CHDIR leaves for / and sets the umask 077 in its body, one starting with
// ENDCHDIR in its END block.
std::string PlaceScript()
{
    return std::string(kHead) + "if ($line =~ /^CHDIR/) { chdir('/') or die \"chdir: $!\"; umask(077); }\n" + kMove +
           "END { if (defined $line && $line =~ /^ENDCHDIR/) { chdir('/'); umask(077); } }\n";
}

// Each line's first word picks what the script does before it sends its move: DIE dies, ALARM
// leaves an alarm pending, SLEEP sleeps past it, SNOOZE (ENDSNOOZE in its END) sleeps while its
// own alarm goes off with no handler, HANDLED does so with a handler of its own, FORK forks in
// the body, ENDFORK in its END, EXEC execs another program, COREFORK and COREEXEC do the same
// through the built-ins' own names, QUIT calls POSIX::_exit, ENDDIE dies in its END, NONE sends
// nothing (the plug-in answers the line itself), ENDSLOWDIE dies in its END after 2 s, BODY<n>
// leaves the mark "<script>.started" and sleeps n seconds in its body, DESTROYHANG keeps an
// object whose DESTROY sleeps for a minute when the script's copy ends.
std::string FaultScript()
{
    return std::string(kHead) +
           "use POSIX ();\n"
           "if ($line =~ /^NONE/) { exit 0; }\n"
           "if ($line =~ /^EXEC/) { exec('/bin/sleep', '30'); }\n"
           "if ($line =~ /^COREEXEC/) { CORE::exec('/bin/sleep', '30'); }\n"
           "if ($line =~ /^COREFORK/) { my $p = CORE::fork(); if (defined $p && $p == 0) { sleep 30; exit 0; } }\n"
           "if ($line =~ /^QUIT/) { POSIX::_exit(0); }\n"
           "if ($line =~ /^DIE/) { die \"body died\\n\"; }\n"
           "if ($line =~ /^ALARM/) { alarm 1; }\n"
           "if ($line =~ /^SLEEP/) { sleep 2; }\n"
           "if ($line =~ /^SNOOZE/) { alarm 1; sleep 3; }\n"
           "if ($line =~ /^HANDLED/) { $SIG{ALRM} = sub { print STDERR \"own alarm handler\\n\"; }; alarm 1; sleep 3; "
           "}\n"
           "if ($line =~ /^FORK/) { my $p = fork; if (defined $p && $p == 0) { sleep 30; exit 0; } }\n"
           "if ($line =~ /^BODY(\\d+)/) { if (open(my $mark, '>', \"$0.started\")) { close($mark); } sleep $1; }\n"
           "sub Hang::DESTROY { sleep 60; }\n"
           "our $held;\n"
           "if ($line =~ /^DESTROYHANG/) { $held = bless {}, 'Hang'; }\n"
           "END { if (defined $line && $line =~ /^ENDDIE/) { die \"end died\\n\"; } }\n"
           "END { if (defined $line && $line =~ /^ENDSLOWDIE/) { sleep 2; die \"slow end died\\n\"; } }\n"
           "END { if (defined $line && $line =~ /^ENDHANG/) { sleep 30; die \"hung end died\\n\"; } }\n"
           "END { if (defined $line && $line =~ /^ENDSNOOZE/) { alarm 1; sleep 3; } }\n"
           "END { if (defined $line && $line =~ /^ENDFORK/) { my $p = fork; if (defined $p && $p == 0) { sleep 30; "
           "exit 0; } } }\n" +
           kMove;
}

// True when nobody listens on the port: a new listener can have it.
bool PortIsFree(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 1) == 0;
    close(fd);
    return free;
}

std::string SleepingEndScript()
{
    return std::string(kHead) + kMove + "END { sleep 60; }\n";
}

// The lines of the place script and the moves they send: every one, also after a line that left.
const char* const kPlaceLines[] = {"G01 X1", "CHDIR X2", "G01 X3", "ENDCHDIR X4", "G01 X5", "G01 X6"};

std::vector<std::string> Moves(int from, int to)
{
    std::vector<std::string> moves;
    for (int i = from; i <= to; ++i)
        moves.push_back("GoTo(X(" + std::to_string(i) + "))");
    return moves;
}

// The working folder and the umask of a process, as the system shows them.
std::string WorkingFolder(int pid)
{
    char target[4096];
    const ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/cwd").c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string("(unreadable)");
}

std::string Umask(int pid)
{
    const std::vector<std::string> lines = Lines(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    for (const std::string& line : lines)
        if (line.rfind("Umask:", 0) == 0)
            return line.substr(6);
    return "(unreadable)";
}

// The nice value of every thread of a process (by its id), as the system shows it.
std::map<std::string, long> ThreadNiceValues(int pid)
{
    std::map<std::string, long> values;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr)
        return values;
    while (const dirent* entry = readdir(folder))
    {
        if (entry->d_name[0] == '.')
            continue;
        const std::string stat = ReadFile(tasks + "/" + entry->d_name + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        // After the name: state, then fields 4 to 19; the nice value is field 19.
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        for (int i = 3; i <= 19 && fields >> field; ++i)
        {
        }
        values[entry->d_name] = std::atol(field.c_str());
    }
    closedir(folder);
    return values;
}

// For every thread of a process (by its id), which of the program's stop signals (SIGHUP,
// SIGINT, SIGTERM) it blocks, as the system shows the thread's blocked set.
std::map<std::string, long> ThreadStopSignalsBlocked(int pid)
{
    std::map<std::string, long> values;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr)
        return values;
    const unsigned long long stopSignals = (1ULL << (SIGHUP - 1)) | (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1));
    while (const dirent* entry = readdir(folder))
    {
        if (entry->d_name[0] == '.')
            continue;
        for (const std::string& line : Lines(ReadFile(tasks + "/" + entry->d_name + "/status")))
            if (line.rfind("SigBlk:", 0) == 0)
                values[entry->d_name] =
                    static_cast<long>(std::strtoull(line.substr(7).c_str(), nullptr, 16) & stopSignals);
    }
    closedir(folder);
    return values;
}

// The peak resident memory of a process in KiB (its VmHWM); -1 when it cannot be read.
long PeakResidentKiB(int pid)
{
    for (const std::string& line : Lines(ReadFile("/proc/" + std::to_string(pid) + "/status")))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

double Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

class OrvaneMillScriptLinesTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekOrvaneProgram::Folder folder("OrvaneMillScriptLinesTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        m_scripts = ScratchFolder() + "/script-lines";
        mkdir(m_scripts.c_str(), 0700);
        CheckPlugInEndBeforeNextLine();
        CheckPlugInLeavesProgramPlace();
        CheckPlugInDestroyKeepsRunningLinePlace();
        CheckPlugInLineStartsInProgramPlace();
        CheckPlugInScriptNotOpened();
        CheckPlugInStopBound();
        CheckPlugInStopCopiesMethodsHang();
        CheckPlugInCloneFails();
        CheckPlugInDestroyExits();
        CheckPlugInOwnCloneCalls();
        CheckPlugInCloneMethodAsHook();
        CheckPlugInCloneSkipDefinedAnew();
        CheckPlugInStopScriptHangs();
        CheckPlugInStopDropsQueuedLines();
        CheckPlugInScriptFaults();
        CheckPlugInEndFailureBeforeConvertedLines();
        CheckPlugInLateLoadedExitsRefused();
        CheckPlugInStopSignalsAtCompile();
        CheckPlugInLastEndFailureAtStop();
        CheckPlugInScriptEditedWhileEndRuns();
        CheckPlugInStopWhileEditedScriptWaits();
        CheckPlugInSlowDestroyKeepsCopiesBounded();
        CheckPlugInServerStopDropsQueuedLines();
        CheckPlugInServerGoneDropsQueuedLines();
        CheckPlugInServerStopDuringBurst();
        CheckPlugInPipelinedAnswersInOrder();
        CheckPlugInNiceComesBack();
        CheckPlugInClosedClientLines();
        CheckPlugInDroppedLineConvertedAgain();
        CheckPlugInStopDuringSlowBody();
        CheckPlugInStopEndsScriptCommands();
        CheckPlugInStopDestroyStartsNoCommand();
        CheckPlugInStopEndsCloneCommands();
        CheckPlugInLeftClientsCloneHangs();
        CheckPlugInLeftClientsReadyCopyCloneHangs();
        CheckPlugInFinishedClientLongArc();
        CheckPlugInEndWhileNextCopyCloneHangs();
        CheckPlugInCloneRedirectComesBack();
        CheckPlugInIdiomsAsPlainPerl();
        CheckPlugInRedirectedOutputComesBack();
        CheckPlugInRedirectedOutputAtStop();
        CheckPlugInStopRowsOwnWhileRedirected();
        CheckPlugInDestroyOutputNotInNextLinesFile();
        CheckPlugInCompileTimeRedirect();
        CheckPlugInHiResAlarmNamed();
        CheckPlugInScriptRefusals();
        CheckMillLinkEndBeforeNextLine();
        CheckMillLinkLeavesProgramPlace();
        CheckMillLinkEndBound();
        CheckMillLinkDropsQueuedLines();
        CheckMillLinkLastEndFailureAtEnd();
        CheckMillLinkEndFailureNotToldToClient();
        CheckMillLinkStopDuringBody();
        CheckMillLinkStopWhileCloneHangs();
        CheckMillLinkStopEndsCloneCommand();
        CheckMillLinkCloneFails();
        CheckMillLinkStopEndsNeverReturningBody();
        CheckMillLinkStopEndsNeverReturningBegin();
        CheckMillLinkRedirectedOutputAtStop();
        CheckMillLinkIdiomsAsPlainPerl();
        CheckPlugInPipeDefaultKeepsProgram();
        CheckMillLinkPipeDefaultKeepsProgram();
        CheckPlugInPipeHandlerRunsFresh();
        CheckMillLinkPipeHandlerRunsFresh();
        return HasPassed();
    }

private:
    vekOrvaneProgram::Folder* m_folder = nullptr;
    std::string m_scripts;

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_scripts + "/" + name;
        WriteFile(path, text);
        return path;
    }

    bool Same(int check, const std::vector<std::string>& actual, const std::vector<std::string>& expected, const char* what)
    {
        return Assert(check, actual == expected,
                      (std::string(what) + ": expected\n" + Joined(expected) + "got\n" + Joined(actual)).c_str());
    }

    // The moves the simulator recorded once `count` came, or what came in the time. Only moves
    // count: a link's own commands at connect may reach the record at any time around them.
    std::vector<std::string> Recorded(const std::string& record, size_t count, const std::function<void()>& pump)
    {
        const double end = Seconds() + 60;
        std::vector<std::string> moves = RecordedMoves(record);
        while (moves.size() < count && Seconds() < end)
        {
            pump();
            moves = RecordedMoves(record);
        }
        return moves;
    }

    static std::vector<std::string> RecordedMoves(const std::string& record)
    {
        std::vector<std::string> moves;
        for (const std::string& command : Commands(Lines(ReadFile(record)), 0))
            if (command.rfind("GoTo(", 0) == 0)
                moves.push_back(command);
        return moves;
    }

    // The proxy as the built program with the converter plug-in, its script `machine`, in front
    // of the simulator (the program works in its own folder); the client connected.
    struct PlugInRun
    {
        explicit PlugInRun(vekOrvaneProgram::Folder& folder) : program(folder) {}
        Simulator simulator;
        vekOrvaneProgram::Child program;
        RawClient client;
        std::string record;
        int port = 0;
    };

    bool StartPlugIn(PlugInRun& run, int check, const std::string& machine, const std::vector<std::string>& serverRules = {})
    {
        const std::vector<int> ports = FreePorts(2);
        run.record = m_folder->File("record-" + std::to_string(check) + ".txt");
        std::remove(run.record.c_str());
        std::vector<std::string> options = {"-record", run.record, "-mutex", "OrvaneMillScriptLinesMutex"};
        options.insert(options.end(), serverRules.begin(), serverRules.end());
        if (!Assert(check, run.simulator.Start(ports[1], options),
                    "the simulator should start"))
            return false;
        std::string configuration = vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1], "[Mill]\nMACHINE=" + machine + "\n");
        configuration.replace(configuration.find("RETRY=0"), 7, std::string("RETRY=0\nPlugIn1=") + VEK_MILL_PLUGIN);
        m_folder->WriteConfiguration(configuration);
        run.program.Start({});
        const bool ready = run.program.WaitReady() && run.program.WaitOutput("Started listening", 30000);
        if (!Assert(check, ready, ("the proxy should start and listen; output: " + run.program.GetOutput()).c_str()))
        {
            run.program.Kill();
            return false;
        }
        run.port = ports[0];
        return Assert(check, run.client.ConnectAndSend(ports[0], ""), "the client should connect");
    }

    // Whether the command a script started, its id written to `idFile` (read into `pid`), runs
    // within 30 s (and, when `answer` is given, the client has that answer by then).
    static bool CommandRuns(PlugInRun& run, const std::string& idFile, int& pid,
                            const std::string& answer = std::string())
    {
        return run.program.WaitFor(
            [&]
            {
                pid = std::atoi(ReadFile(idFile).c_str());
                return pid > 0 && vekOrvaneProgram::ProcessRuns(pid) &&
                       (answer.empty() || run.client.Poll().find(answer) != std::string::npos);
            },
            30000);
    }

    static std::string Tagged(const std::vector<std::string>& lines)
    {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const std::string tag = std::to_string(10001 + i);
            text += tag + " " + lines[i] + "\r\n";
        }
        return text;
    }

    // Ten lines in one write through a script that counts in its END block: the server gets
    // the counts 0 to 9, each line's END having run before the next line.
    void CheckPlugInEndBeforeNextLine()
    {
        const std::string counter = m_scripts + "/plugin-counter.txt";
        std::remove(counter.c_str());
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 10, Write("counter.pl", CounterScript(counter))))
            return;
        run.client.Send(Tagged(std::vector<std::string>(10, "G01")));
        const std::vector<std::string> sent = Recorded(run.record, 10, [&] { run.program.DrainWhenWritten(50); });
        Same(11, sent, Moves(0, 9), "the plug-in: each line reads the count its predecessor's END wrote");
        run.program.SignalEnded(SIGTERM, kEndedWithin);
    }

    // A script named relative to the program's working folder (its own folder): a line that
    // changes folder and umask in its body, another in its END, and every later line still
    // runs; the program's working folder and umask are as before.
    void CheckPlugInLeavesProgramPlace()
    {
        WriteFile(m_folder->File("place.pl"), PlaceScript());
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 20, "place.pl"))
            return;
        const int pid = run.program.GetId();
        const std::string umask = Umask(pid);
        run.client.Send(Tagged(std::vector<std::string>(std::begin(kPlaceLines), std::end(kPlaceLines))));
        const std::vector<std::string> sent = Recorded(run.record, 6, [&] { run.program.DrainWhenWritten(50); });
        Same(21, sent, Moves(1, 6), "the plug-in: lines after one that left the folder still run");
        run.program.WaitFor([] { return false; }, 300);
        const std::string folder = std::filesystem::canonical(m_folder->Path()).string();
        Assert(22, WorkingFolder(pid) == folder,
               ("the program's working folder: expected " + folder + ", got " + WorkingFolder(pid)).c_str());
        Assert(23, Umask(pid) == umask, ("the program's umask: expected" + umask + ", got" + Umask(pid)).c_str());
        run.program.SignalEnded(SIGTERM, kEndedWithin);
    }

    // An earlier line's copy of the script ends on the helper thread (its object's DESTROY runs,
    // and waits) while the next line runs: the next line moves to a folder of its own and sets
    // the umask 077, the DESTROY method returns, and the file the line then writes under a
    // relative name lands in that folder with that mask, not in the program's folder.
    void CheckPlugInDestroyKeepsRunningLinePlace()
    {
        const std::string place = m_scripts + "/destroy-place";
        mkdir(place.c_str(), 0700);
        for (const char* name : {"destroy.started", "line.moved", "relative.txt"})
            std::remove((place + "/" + name).c_str());
        const std::string inProgramFolder = m_folder->File("relative.txt");
        std::remove(inProgramFolder.c_str());
        // Each wait of the script has a deadline: a fault shows as a file in the wrong place. The
        // folder is a package variable: the named subroutines see the value the line's body set.
        const std::string script = Write("destroy-place.pl", std::string(kHead) + "our $place = '" + place + "';\n" +
                                                                 R"PERL(use Cwd ();
sub WaitFor { my ($done) = @_; my $until = time + 30; select(undef, undef, undef, 0.05) until $done->() || time > $until; }
sub Mark { open(my $mark, '>', "$place/$_[0]") or die "mark: $!"; close($mark); }
sub Slow::DESTROY { Mark('destroy.started'); WaitFor(sub { -e "$place/line.moved" }); }
our $held;
if ($line =~ /^HOLD/) { $held = bless {}, 'Slow'; }
if ($line =~ /^PLACE/) {
  WaitFor(sub { -e "$place/destroy.started" });
  chdir($place) or die "chdir: $!";
  umask(077);
  my $moved = Cwd::getcwd();
  Mark('line.moved');
  my $until = time + 5;
  select(undef, undef, undef, 0.05) until Cwd::getcwd() ne $moved || time > $until;
  open(my $out, '>', 'relative.txt') or die "relative: $!";
  print $out "written\n";
  close($out);
}
)PERL" + kMove);
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 12550, script))
            return;
        run.client.Send(Tagged({"HOLD X1", "PLACE X2"}));
        Same(12551, Recorded(run.record, 2, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 2),
             "the plug-in: both lines are sent");
        struct stat written
        {
        };
        const bool there = stat((place + "/relative.txt").c_str(), &written) == 0;
        const bool stray = access(inProgramFolder.c_str(), F_OK) == 0;
        Assert(12552, there && !stray,
               ("the line's relative file should be in its own folder " + place + (there ? "" : " (it is not)") +
                (stray ? ", not in the program's folder (it is)" : ""))
                   .c_str());
        char mode[16];
        std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(written.st_mode & 0777));
        Assert(12553, there && (written.st_mode & 0777) == 0600,
               (std::string("the line's file should have the line's umask 077 (mode 600), not mode ") + mode).c_str());
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(12554, ended && run.program.GetExitCode() == 0, "SIGTERM should end the program cleanly");
    }

    // An earlier line's copy of the script ends on the helper thread: its object's DESTROY moves
    // to a folder of its own, sets the umask 0, and waits. The next line, sent only then, starts
    // in the program's folder and umask: the file its first statement writes under a relative
    // name lands in the program's folder with the program's mask, not in the DESTROY's folder.
    void CheckPlugInLineStartsInProgramPlace()
    {
        const std::string place = m_scripts + "/destroy-moves";
        mkdir(place.c_str(), 0700);
        for (const char* name : {"destroy.moved", "line.started", "starting.txt"})
            std::remove((place + "/" + name).c_str());
        const std::string inProgramFolder = m_folder->File("starting.txt");
        std::remove(inProgramFolder.c_str());
        const std::string script =
            Write("destroy-moves.pl",
                  std::string(kHead) + "our $place = '" + place + "';\n" +
                      R"PERL(sub Mark { open(my $mark, '>', "$place/$_[0]") or die "mark: $!"; close($mark); }
sub Moving::DESTROY {
  chdir($place) or die "chdir: $!";
  umask(0);
  Mark('destroy.moved');
  my $until = time + 30;
  select(undef, undef, undef, 0.05) until -e "$place/line.started" || time > $until;
}
our $held;
if ($line =~ /^HOLD/) { $held = bless {}, 'Moving'; }
if ($line =~ /^START/) {
  open(my $out, '>', 'starting.txt') or die "starting: $!";
  print $out "written\n";
  close($out);
  Mark('line.started');
}
)PERL" + kMove);
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 13050, script))
            return;
        const mode_t programMask = static_cast<mode_t>(std::strtol(Umask(run.program.GetId()).c_str(), nullptr, 8));
        run.client.Send("10001 HOLD X1\r\n");
        const std::string moved = place + "/destroy.moved";
        const bool destroyMoved = run.program.WaitFor([&] { return access(moved.c_str(), F_OK) == 0; }, 30000);
        Assert(13051, destroyMoved, "the first line's DESTROY should have moved to its folder");
        run.client.Send("10002 START X2\r\n");
        Same(13052, Recorded(run.record, 2, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 2),
             "the plug-in: both lines are sent");
        struct stat written
        {
        };
        const bool stray = stat((place + "/starting.txt").c_str(), &written) == 0;
        const bool there = stat(inProgramFolder.c_str(), &written) == 0;
        Assert(13053, there && !stray,
               ("the starting line's relative file should be in the program's folder" +
                std::string(there ? "" : " (it is not)") +
                (stray ? ", not in the DESTROY's folder " + place + " (it is)" : ""))
                   .c_str());
        char mode[16];
        std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(written.st_mode & 0777));
        char expected[16];
        std::snprintf(expected, sizeof expected, "%o", static_cast<unsigned>(0666 & ~programMask));
        Assert(13054, there && (written.st_mode & 0777) == (0666 & ~programMask),
               (std::string("the starting line's file should have the program's umask (mode ") + expected +
                "), not mode " + mode)
                   .c_str());
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(13055, ended && run.program.GetExitCode() == 0, "SIGTERM should end the program cleanly");
        std::remove(inProgramFolder.c_str());
    }

    // A script that cannot be opened: the line is an error row in the log.
    void CheckPlugInScriptNotOpened()
    {
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 30, "no-such-script.pl"))
            return;
        run.client.Send("10001 G01 X1\r\n");
        const bool logged = run.program.WaitOutput("could not be opened", 30000);
        Assert(31, logged && run.program.GetOutput().find("no-such-script.pl") != std::string::npos,
               ("the log should name the script that could not be opened; output:\n" + run.program.GetOutput()).c_str());
        run.program.SignalEnded(SIGTERM, kEndedWithin);
    }

    // A line whose END block sleeps for a minute: SIGTERM ends the program within the bound,
    // cleanly.
    void CheckPlugInStopBound()
    {
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 40, Write("sleeping-plugin.pl", SleepingEndScript())))
            return;
        run.client.Send("10001 G01 X1\r\n");
        const std::vector<std::string> sent = Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
        Same(41, sent, Moves(1, 1), "the plug-in: the line is sent");
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(42, ended, "SIGTERM should end the program within the bound while an END block sleeps");
        Assert(43, ended && run.program.GetExitCode() == 0,
               ("the program should end cleanly (code 0), got " + std::to_string(run.program.GetExitCode())).c_str());
    }

    // An object made while the script is compiled is in every copy of it, those made ahead too,
    // and a package's CLONE method runs as each copy is made: once the first line is through and
    // the copies ahead are made, a flag makes the method sleep for a minute; the next line is
    // converted and sent, and SIGTERM still ends the program within the bound, cleanly (the wait
    // for the runs handed back and the one for a copy still being ended or made share it), and the
    // log says what was abandoned.
    void CheckPlugInStopCopiesMethodsHang()
    {
        struct Row
        {
            const char* method;
            const char* told;
        };
        const Row rows[] = {{"DESTROY", "DESTROY methods"}, {"CLONE", "CLONE methods"}};
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.method) + " sleeps: ";
            const std::string flag = m_scripts + "/methods-hang-flag.txt";
            std::remove(flag.c_str());
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, 270,
                             Write("methods-hang.pl", std::string(kHead) + "BEGIN { our $kept = bless {}, 'Kept'; }\n" +
                                                          "sub Kept::" + row.method + " { sleep 60 if -e '" + flag +
                                                          "'; }\n" + kMove)))
                return;
            run.client.Send(Tagged({"G01 X1"}));
            Same(271, Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 1),
                 (what + "the plug-in: the first line is sent").c_str());
            run.program.WaitUntilSettled();
            WriteFile(flag, "");
            run.client.Send("10002 G01 X2\r\n");
            Same(271, Recorded(run.record, 2, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 2),
                 (what + "the plug-in: the second line is sent").c_str());
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(272, ended && run.program.GetExitCode() == 0,
                   (what +
                    "SIGTERM while copies' methods sleep should end the program within the bound, cleanly; ended " +
                    std::to_string(ended) + ", code " + std::to_string(run.program.GetExitCode()))
                       .c_str());
            Assert(273, run.program.GetOutput().find(row.told) != std::string::npos,
                   (what + "the log should say the copy's " + row.told + " were abandoned; output:\n" +
                    run.program.GetOutput())
                       .c_str());
            std::remove(flag.c_str());
        }
    }

    // A script whose CLONE method dies (with a message, or with an object whose overloaded truth
    // is false), or exits, while a flag file is there: it runs as each copy of the script is made,
    // on a helper thread of the program, where nothing of Perl's own would catch it. So does a
    // CLONE_SKIP method that dies or exits (it runs in the compiled script itself), and a CLONE or
    // CLONE_SKIP method of a package deleted from the symbol table or renamed while the script is
    // compiled (its object or its symbol table kept). So does a CLONE_SKIP method whose answer's
    // DESTROY or number exits, or whose number dies (told as a die, with its message), as the
    // library reads and frees it, a method that dies with an object
    // whose DESTROY exits, one that defines or redefines a CLONE or CLONE_SKIP method that exits
    // (the library calls it next), and one whose own warning hook would exit as it hears of the
    // method's exit (where the library would abort). So does a method declared without a body
    // (at compile, or by a CLONE_SKIP method) whose AUTOLOAD dies or exits, or that has no
    // AUTOLOAD (Perl dies: the sub is undefined). The lines sent meanwhile are error answers to the client
    // and rows naming the line and what the method did, and nothing is sent for them; once the
    // flag is gone the lines are converted and sent again (those given copies made before may
    // still fail), and SIGTERM ends the program cleanly.
    void CheckPlugInCloneFails()
    {
        struct Row
        {
            const char* what;
            std::string script; // the methods, each failing while the flag is there
            const char* told;
        };
        const std::string flag = m_scripts + "/clone-fails-flag.txt";
        const std::string ifFlag = " if -e '" + flag + "'";
        auto method = [&](const std::string& package, const std::string& name, const std::string& fault)
        { return "{ package " + package + "; sub " + name + " { " + fault + ifFlag + "; 0 } }\n"; };
        const Row rows[] = {
            {"main::CLONE dies", method("main", "CLONE", "die \"clone died\\n\""),
             "the script's main::CLONE method died as the script was copied for the line: clone died"},
            {"a CLONE exits", method("Machine::Tool", "CLONE", "exit 3"),
             "the script's Machine::Tool::CLONE method ended the script with exit status 3 as the script was copied "
             "for the line"},
            {"a CLONE dies with an object whose truth is false",
             method("Machine::Fault", "CLONE",
                    "use overload 'bool' => sub { 0 }, '\"\"' => sub { 'false fault' }; die bless({}, __PACKAGE__)"),
             "the script's Machine::Fault::CLONE method died as the script was copied for the line: false fault"},
            {"a CLONE_SKIP dies", method("Machine::Skip", "CLONE_SKIP", "die \"skip died\\n\""),
             "the script's Machine::Skip::CLONE_SKIP method died as the script was copied for the line: skip died"},
            {"a CLONE_SKIP exits", method("Machine::Skip", "CLONE_SKIP", "exit 4"),
             "the script's Machine::Skip::CLONE_SKIP method ended the script with exit status 4 as the script was "
             "copied for the line"},
            {"a CLONE_SKIP with a warning hook of its own exits",
             method("Machine::Skip", "CLONE_SKIP", "local $SIG{__WARN__} = sub { }; exit 6"),
             "the script's Machine::Skip::CLONE_SKIP method ended the script with exit status 6 as the script was "
             "copied for the line"},
            {"a CLONE of a deleted package whose object is kept dies",
             "BEGIN { " + method("Gone", "CLONE", "die \"gone died\\n\"") +
                 "our $kept = bless {}, 'Gone'; delete $main::{'Gone::'}; }\n",
             "the script's Gone::CLONE method died as the script was copied for the line: gone died"},
            {"a CLONE of a deleted package whose symbol table is kept exits",
             "BEGIN { " + method("Gone", "CLONE", "exit 5") + "our $table = \\%Gone::; delete $main::{'Gone::'}; }\n",
             "the script's Gone::CLONE method ended the script with exit status 5 as the script was copied for the "
             "line"},
            {"a CLONE of a renamed package dies",
             "BEGIN { " + method("Old", "CLONE", "die \"renamed died\\n\"") +
                 "$main::{'New::'} = delete $main::{'Old::'}; }\n",
             "the script's Old::CLONE method died as the script was copied for the line: renamed died"},
            {"a CLONE_SKIP of a deleted package whose object is kept dies",
             "BEGIN { " + method("Gone", "CLONE_SKIP", "die \"gone skip died\\n\"") +
                 "our $kept = bless {}, 'Gone'; delete $main::{'Gone::'}; }\n",
             "the script's Gone::CLONE_SKIP method died as the script was copied for the line: gone skip died"},
            {"a CLONE_SKIP answers an object whose DESTROY exits",
             "{ package Bomb; sub DESTROY { exit 9; } }\n{ package Machine::Skip; sub CLONE_SKIP { -e '" + flag +
                 "' ? bless({}, 'Bomb') : 0 } }\n",
             "the script's Machine::Skip::CLONE_SKIP method ended the script with exit status 9 as the script was "
             "copied for the line"},
            {"a CLONE_SKIP answers an object whose number exits",
             "{ package Bomb; use overload '0+' => sub { exit 11 }, 'bool' => sub { exit 11 }, '\"\"' => sub { 'b' }; "
             "}\n{ package Machine::Skip; sub CLONE_SKIP { -e '" +
                 flag + "' ? bless({}, 'Bomb') : 0 } }\n",
             "the script's Machine::Skip::CLONE_SKIP method ended the script with exit status 11 as the script was "
             "copied for the line"},
            {"a CLONE_SKIP answers an object whose number dies",
             "{ package Bomb; use overload '0+' => sub { die \"number died\\n\" }, 'bool' => sub { die \"truth "
             "died\\n\" }, '\"\"' => sub { 'b' }; }\n{ package Machine::Skip; sub CLONE_SKIP { -e '" +
                 flag + "' ? bless({}, 'Bomb') : 0 } }\n",
             "the script's Machine::Skip::CLONE_SKIP method died as the script was copied for the line: number died"},
            {"a CLONE dies with an object whose DESTROY exits",
             "{ package Bad; sub DESTROY { exit 13; } }\n" + method("Machine::Tool", "CLONE", "die bless({}, 'Bad')"),
             "the script's Machine::Tool::CLONE method ended the script with exit status 13 as the script was copied "
             "for the line"},
            {"a CLONE_SKIP dies with an object whose DESTROY exits",
             "{ package Bad; sub DESTROY { exit 13; } }\n" +
                 method("Machine::Skip", "CLONE_SKIP", "die bless({}, 'Bad')"),
             "the script's Machine::Skip::CLONE_SKIP method ended the script with exit status 13 as the script was "
             "copied for the line"},
            {"a CLONE_SKIP defines a CLONE method that exits",
             method("Machine::Skip", "CLONE_SKIP",
                    "eval \"sub Other::CLONE { exit 16 if -e '" + flag + "'; 0 } 1\" or die $@"),
             "the script's Other::CLONE method ended the script with exit status 16 as the script was copied for the "
             "line"},
            {"a CLONE_SKIP redefines itself to exit",
             method("Machine::Skip", "CLONE_SKIP",
                    "no warnings 'redefine'; *Machine::Skip::CLONE_SKIP = sub { exit 17 if -e '" + flag +
                        "'; 0 }; exit 17"),
             "the script's Machine::Skip::CLONE_SKIP method ended the script with exit status 17 as the script was "
             "copied for the line"},
            {"a CLONE_SKIP whose own warning hook would exit as it hears of its exit",
             "use POSIX ();\n" +
                 method("Machine::Skip", "CLONE_SKIP", "local $SIG{__WARN__} = sub { exit 8 }; POSIX::exit(7)"),
             "the script's Machine::Skip::CLONE_SKIP method ended the script with exit status 7 as the script was "
             "copied for the line"},
            {"a CLONE whose own warning hook would exit as it hears of its exit",
             method("Machine::Tool", "CLONE", "local $SIG{__WARN__} = sub { exit 8 }; exit 7"),
             "the script's Machine::Tool::CLONE method ended the script with exit status 7 as the script was copied "
             "for the line"},
            {"a CLONE declared without a body whose AUTOLOAD exits",
             "{ package Machine::Tool; sub CLONE; sub AUTOLOAD { exit 18" + ifFlag + "; 0 } }\n",
             "the script's Machine::Tool::CLONE method ended the script with exit status 18 as the script was copied "
             "for the line"},
            {"a CLONE_SKIP declared without a body whose AUTOLOAD dies",
             "{ package Machine::Skip; sub CLONE_SKIP; sub AUTOLOAD { die \"autoload died\\n\"" + ifFlag + "; 0 } }\n",
             "the script's Machine::Skip::CLONE_SKIP method died as the script was copied for the line: autoload died"},
            {"a CLONE declared without a body with no AUTOLOAD",
             "{ package Machine::Skip; sub CLONE_SKIP { no strict 'refs'; no warnings; if (-e '" + flag +
                 "') { delete $Machine::Tool::{AUTOLOAD} } else { *{'Machine::Tool::AUTOLOAD'} = sub { 0 } } 0 } }\n"
                 "{ package Machine::Tool; sub CLONE; }\n",
             "the script's Machine::Tool::CLONE method died as the script was copied for the line: Undefined "
             "subroutine &Machine::Tool::CLONE called"},
            {"a CLONE_SKIP declares a CLONE whose AUTOLOAD exits",
             method("Machine::Skip", "CLONE_SKIP",
                    "eval \"package Late; sub CLONE; sub AUTOLOAD { exit 19 if -e '" + flag + "'; 0 } 1\" or die $@"),
             "the script's Late::CLONE method ended the script with exit status 19 as the script was copied for the "
             "line"}};
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            WriteFile(flag, "");
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, 320, Write("clone-fails.pl", std::string(kHead) + row.script + kMove)))
                return;
            for (const char* line : {"G01 X1", "G01 X2"})
            {
                const std::string tag = line[5] == '1' ? "10001" : "10002";
                run.client.Send(tag + " " + line + "\r\n");
                const std::string expected =
                    tag + " ! Error(3, 0000, \"Script\", \"The conversion script failed: " + row.told;
                run.program.WaitFor([&] { return run.client.Poll().find(tag + " %") != std::string::npos; }, 30000);
                Assert(321, run.client.Poll().find(expected) != std::string::npos,
                       (what + "the client should get an error answer naming the method for " + line + ": expected\n" +
                        expected + "\ngot\n" + run.client.Poll() + "\noutput:\n" + run.program.GetOutput())
                           .c_str());
                Assert(
                    322, run.program.WaitOutput("failed on the line \"" + std::string(line) + "\": " + row.told, 30000),
                    (what + "the log should name the line and what the method did; output:\n" + run.program.GetOutput())
                        .c_str());
            }
            std::remove(flag.c_str());
            run.client.Send("10003 G01 X3\r\n10004 G01 X4\r\n10005 G01 X5\r\n10006 G01 X6\r\n");
            std::vector<std::string> sent;
            const bool lastSent = run.program.WaitFor(
                [&]
                {
                    sent = RecordedMoves(run.record);
                    return std::find(sent.begin(), sent.end(), "GoTo(X(6))") != sent.end();
                },
                60000);
            const bool failedSent = std::find(sent.begin(), sent.end(), "GoTo(X(1))") != sent.end() ||
                                    std::find(sent.begin(), sent.end(), "GoTo(X(2))") != sent.end();
            Assert(323, lastSent && !failedSent,
                   (what +
                    "once the method no longer fails the lines are sent again, never the lines it failed; "
                    "sent:\n" +
                    Joined(sent) + "output:\n" + run.program.GetOutput())
                       .c_str());
            AssertStillRunsAndEnds(324, run, what);
        }
    }

    // A line's body that calls the script's own CLONE_SKIP or CLONE method itself, as any sub:
    // the method runs as Perl runs it. Its die or exit fails the line as any die or exit of the
    // body does (an error answer and a row with Perl's message or the exit status, nothing sent),
    // an eval around the call catches its die with its message in $@, and $@ as the method left it
    // is what the body sees. The lines around are sent in order, and SIGTERM ends the program
    // cleanly.
    void CheckPlugInOwnCloneCalls()
    {
        const std::string script =
            std::string(kHead) +
            "{ package Machine::Skip; sub CLONE_SKIP { my $do = $_[1] || ''; die \"skip died in the body\\n\" if $do "
            "eq "
            "'die'; exit 3 if $do eq 'exit'; eval { die \"inner\\n\" } if $do eq 'inner'; 0 } }\n"
            "sub CLONE { my $do = $_[1] || ''; die \"clone died in the body\\n\" if $do eq 'die'; exit 4 if $do eq "
            "'exit'; return }\n"
            "Machine::Skip->CLONE_SKIP('die') if $line =~ /^SKIPDIE/;\n"
            "Machine::Skip->CLONE_SKIP('exit') if $line =~ /^SKIPEXIT/;\n"
            "main->CLONE('die') if $line =~ /^CLONEDIE/;\n"
            "main->CLONE('exit') if $line =~ /^CLONEEXIT/;\n"
            "if ($line =~ /^EVAL/) {\n"
            "    eval { Machine::Skip->CLONE_SKIP('die'); 1 } and die \"the die was not seen\\n\";\n"
            "    $@ eq \"skip died in the body\\n\" or die \"caught [$@]\\n\";\n"
            "    Machine::Skip->CLONE_SKIP('inner');\n"
            "    $@ eq \"inner\\n\" or die \"left [$@]\\n\";\n"
            "}\n" +
            kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 400, Write("own-clone-calls.pl", script)))
            return;
        const std::vector<std::string> lines = {"G01 X1",       "SKIPDIE X2", "SKIPEXIT X3", "CLONEDIE X4",
                                                "CLONEEXIT X5", "EVAL X6",    "G01 X7"};
        const std::map<std::string, std::string> failures = {{"SKIPDIE X2", "skip died in the body"},
                                                             {"SKIPEXIT X3", "the script ended with exit status 3"},
                                                             {"CLONEDIE X4", "clone died in the body"},
                                                             {"CLONEEXIT X5", "the script ended with exit status 4"}};
        run.client.Send(Tagged(lines));
        const std::string last = std::to_string(10000 + lines.size()) + " %";
        run.program.WaitFor([&] { return run.client.Poll().find(last) != std::string::npos; }, 60000);
        const std::string received = run.client.Poll();
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const std::string tag = std::to_string(10001 + i);
            const auto failure = failures.find(lines[i]);
            const std::string error = tag + " ! Error(3, 0000, \"Script\", \"The conversion script failed: " +
                                      (failure != failures.end() ? failure->second + "\")" : std::string());
            const bool told = received.find(error) != std::string::npos;
            Assert(401, failure != failures.end() ? told : !told,
                   (lines[i] + ": the client should get an error answer exactly for a line whose body's call of " +
                    "the method died or exited, naming what it did; expected " +
                    (failure != failures.end() ? error : "none for " + tag) + "; got\n" + received + "\noutput:\n" +
                    run.program.GetOutput())
                       .c_str());
            if (failure != failures.end())
                Assert(402,
                       run.program.WaitOutput("failed on the line \"" + lines[i] + "\": " + failure->second, 30000),
                       (lines[i] + ": the log should name the line and what the method did; output:\n" +
                        run.program.GetOutput())
                           .c_str());
        }
        const std::vector<std::string> sent = Recorded(run.record, 3, [&] { run.program.DrainWhenWritten(50); });
        Same(403, sent, {"GoTo(X(1))", "GoTo(X(6))", "GoTo(X(7))"},
             "only the lines whose body did not fail are sent, in order");
        AssertStillRunsAndEnds(404, run, std::string());
    }

    // A CLONE method of the script that serves as its warning or die hook, in another CLONE
    // method as a copy is made and in a line's body: Perl runs it as the hook, and the eval around
    // the warning or die gets the hook's die. No line fails, every line is sent in order, and
    // SIGTERM ends the program cleanly.
    void CheckPlugInCloneMethodAsHook()
    {
        const std::string hooks =
            "{ local $SIG{__WARN__} = \\&Machine::Hook::CLONE; my $ok = eval { warn \"probe warning\\n\"; 1 };\n"
            "  die \"the warning hook's die was not seen\\n\" if $ok;\n"
            "  $@ eq \"rewritten: probe warning\\n\" or die \"warning caught [$@]\\n\"; }\n"
            "{ local $SIG{__DIE__} = \\&Machine::Hook::CLONE; eval { die \"probe die\\n\" };\n"
            "  $@ eq \"rewritten: probe die\\n\" or die \"die caught [$@]\\n\"; }\n";
        const std::string script = std::string(kHead) +
                                   "{ package Machine::Hook; sub CLONE { my $m = $_[0] // ''; die \"rewritten: $m\" "
                                   "if $m =~ /^probe/; 0 } }\n"
                                   "{ package Machine::Tool; sub CLONE {\n" +
                                   hooks + "0 } }\nif ($line =~ /^HOOK/) {\n" + hooks + "}\n" + kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 420, Write("clone-method-as-hook.pl", script)))
            return;
        const std::vector<std::string> lines = {"G01 X1", "HOOK X2", "G01 X3"};
        run.client.Send(Tagged(lines));
        run.program.WaitFor([&] { return run.client.Poll().find("10003 %") != std::string::npos; }, 60000);
        Assert(421, run.client.Poll().find(" ! Error") == std::string::npos,
               ("no line should fail: the hook's die reaches the eval around the warning or die; got\n" +
                run.client.Poll() + "\noutput:\n" + run.program.GetOutput())
                   .c_str());
        Same(422, Recorded(run.record, 3, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 3),
             "every line is sent, in order");
        AssertStillRunsAndEnds(423, run, std::string());
    }

    // A CLONE_SKIP method that defines itself anew each time it is asked (a closure holding 1 MB):
    // Perl lets go of the method it replaced, and so does the program. 80 lines in one write are
    // all sent in order, the program's memory after them is within 40 MB of what it was after the
    // first, and SIGTERM ends the program cleanly.
    void CheckPlugInCloneSkipDefinedAnew()
    {
        const std::string script =
            std::string(kHead) +
            "{ package Machine::Skip; no warnings 'redefine';\n"
            "  sub Make { my $held = 'x' x 1000000; return sub { *Machine::Skip::CLONE_SKIP = Make(); "
            "length($held) ? 0 : 1 } }\n"
            "  BEGIN { *Machine::Skip::CLONE_SKIP = Make(); } }\n" +
            kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 410, Write("clone-skip-anew.pl", script)))
            return;
        run.client.Send("10001 G01 X1\r\n");
        run.program.WaitFor([&] { return run.client.Poll().find("10001 %") != std::string::npos; }, 30000);
        const long before = ResidentKilobytes(run.program.GetId());
        std::vector<std::string> lines;
        for (int i = 2; i <= 81; ++i)
            lines.push_back("G01 X" + std::to_string(i));
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i)
            text += std::to_string(10002 + i) + " " + lines[i] + "\r\n";
        run.client.Send(text);
        run.program.WaitFor([&] { return run.client.Poll().find("10081 %") != std::string::npos; }, 120000);
        const long after = ResidentKilobytes(run.program.GetId());
        const std::vector<std::string> sent = Recorded(run.record, 81, [&] { run.program.DrainWhenWritten(50); });
        Same(411, sent, Moves(1, 81), "every line is sent, in order");
        AssertMemory(412, before > 0 && after > 0 && after - before < 40000,
                     "the program's memory should not grow with each method defined anew: " + std::to_string(before) +
                         " kB after the first line, " + std::to_string(after) + " kB after 80 more");
        AssertStillRunsAndEnds(413, run, std::string());
    }

    // The program still runs, and SIGTERM ends it cleanly within the bound.
    void AssertStillRunsAndEnds(int check, PlugInRun& run, const std::string& what)
    {
        const bool ended = run.program.IsRunning() && run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(check, ended && run.program.GetExitCode() == 0,
               (what + "the program should still run and end cleanly on SIGTERM; ended " + std::to_string(ended) +
                ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                   .c_str());
    }

    // A bound on the program's memory. Under the sanitizers (ORVANE_SKIP_TIMED_CHECKS, as for
    // times) freed memory waits in quarantine and the figure means nothing: it is noted only.
    void AssertMemory(int check, bool within, const std::string& message)
    {
        if (!AreTimedChecksSkipped())
        {
            Assert(check, within, message.c_str());
            return;
        }
        Assert(check, true, message.c_str());
        AddNote(("<font size=1>" + message + " (memory checks skipped)</font>").c_str());
    }

    // The resident memory of the process in kB, or -1.
    static long ResidentKilobytes(int pid)
    {
        std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0)
                return std::atol(line.c_str() + 6);
        return -1;
    }

    // A script whose object's DESTROY method calls exit where the program, not the line, ends
    // the script: an object a line's body made and kept in a global (its DESTROY runs as the
    // line's copy of the script ends), an object made while the script is compiled whose DESTROY
    // exits only in the compiled script itself (as it ends at the stop), or in every copy too;
    // with exit 5 and exit 0; or one whose DESTROY sets a warn hook of its own (that would let the
    // exit through, or exit as it hears of it, where the library would abort) and exits or calls
    // POSIX::exit: the hook never hears of it, and the copy's end goes on (its memory freed). The program lives on: every line is sent in order, the client gets
    // no error, a row names each line (or the compiled script) and the exit status, and SIGTERM
    // ends the program cleanly within the bound.
    void CheckPlugInDestroyExits()
    {
        struct Row
        {
            int check;
            const char* what;
            std::string objects; // before the move: the package Machine::Tool and its objects
            std::vector<std::string> lines;
            std::vector<std::string> told; // in the log once the program has ended
        };
        const std::string keep = "our $tool;\nif ($line =~ /^KEEP/) { $tool = bless {}, 'Machine::Tool'; }\n";
        const std::string compiled =
            "our $tool;\nBEGIN { $tool = bless {}, 'Machine::Tool'; $tool->{home} = \"$tool\"; }\n";
        const char* const exited = "the script's DESTROY method ended the script with exit status ";
        const Row rows[] = {
            {370,
             "a line's object, exit 5",
             "{ package Machine::Tool; sub DESTROY { exit 5; } }\n" + keep,
             {"KEEP X1", "G01 X2", "KEEP X3", "G01 X4"},
             {"failed after the line \"KEEP X1\": " + std::string(exited) + "5 as the line's copy of the script ended",
              "failed after the line \"KEEP X3\": " + std::string(exited) +
                  "5 as the line's copy of the script ended"}},
            {374,
             "a line's object, exit 0",
             "{ package Machine::Tool; sub DESTROY { exit 0; } }\n" + keep,
             {"KEEP X1", "G01 X2", "KEEP X3", "G01 X4"},
             {"failed after the line \"KEEP X1\": " + std::string(exited) + "0 as the line's copy of the script ended",
              "failed after the line \"KEEP X3\": " + std::string(exited) +
                  "0 as the line's copy of the script ended"}},
            {378,
             "the compiled script's object, exit 5",
             "{ package Machine::Tool; sub DESTROY { exit 5 if \"$_[0]\" eq $_[0]{home}; } }\n" + compiled,
             {"G01 X1", "G01 X2", "G01 X3", "G01 X4"},
             {"\": " + std::string(exited) + "5 as the compiled script ended"}},
            {382,
             "every copy's object made at compile time, exit 0",
             "{ package Machine::Tool; sub DESTROY { exit 0; } }\n" + compiled,
             {"G01 X1", "G01 X2", "G01 X3", "G01 X4"},
             {"failed after the line \"G01 X1\": " + std::string(exited) + "0 as the line's copy of the script ended",
              "\": " + std::string(exited) + "0 as the compiled script ended"}},
            {386,
             "a line's object whose DESTROY sets a warn hook of its own and exits, exit 6",
             "{ package Machine::Tool; sub DESTROY { local $SIG{__WARN__} = sub { }; exit 6; } }\n" + keep,
             {"KEEP X1", "G01 X2", "KEEP X3", "G01 X4"},
             {"failed after the line \"KEEP X1\": " + std::string(exited) + "6 as the line's copy of the script ended",
              "failed after the line \"KEEP X3\": " + std::string(exited) +
                  "6 as the line's copy of the script ended"}},
            {390,
             "a line's object whose DESTROY sets a warn hook of its own that exits and calls POSIX::exit",
             "use POSIX ();\n{ package Machine::Tool; sub DESTROY { local $SIG{__WARN__} = sub { exit 8; }; "
             "POSIX::exit(6); } }\n" +
                 keep,
             {"KEEP X1", "G01 X2", "KEEP X3", "G01 X4"},
             {"failed after the line \"KEEP X1\": " + std::string(exited) + "6 as the line's copy of the script ended",
              "failed after the line \"KEEP X3\": " + std::string(exited) +
                  "6 as the line's copy of the script ended"}}};
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, row.check,
                             Write("destroy-exits-" + std::to_string(row.check) + ".pl",
                                   std::string(kHead) + row.objects + kMove)))
                return;
            run.client.Send(Tagged(row.lines));
            const std::vector<std::string> sent =
                Recorded(run.record, row.lines.size(), [&] { run.program.DrainWhenWritten(50); });
            Same(row.check, sent, Moves(1, static_cast<int>(row.lines.size())),
                 (what + "every line is sent, in order").c_str());
            const std::string last = std::to_string(10000 + row.lines.size()) + " %";
            run.program.WaitFor([&] { return run.client.Poll().find(last) != std::string::npos; }, 30000);
            const std::string received = run.client.Poll();
            Assert(row.check + 1,
                   run.program.IsRunning() && received.find(last) != std::string::npos &&
                       received.find("Error") == std::string::npos,
                   (what + "the program should still run and complete every line without an error; got\n" + received +
                    "\noutput:\n" + run.program.GetOutput())
                       .c_str());
            const bool ended = run.program.IsRunning() && run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(row.check + 2, ended && run.program.GetExitCode() == 0,
                   (what + "SIGTERM should end the program cleanly within the bound; ended " + std::to_string(ended) +
                    ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                       .c_str());
            const std::string output = run.program.GetOutput();
            for (const std::string& told : row.told)
                Assert(row.check + 3, output.find(told) != std::string::npos,
                       (what + "the log should tell \"" + told + "\"; output:\n" + output).c_str());
        }
    }

    // A script whose Perl methods hang where the program, not the line, runs them: every line's
    // object's DESTROY (as its copy ends, so both helper threads hang and the lines that find no
    // copy made ahead wait for one), the script's CLONE (as every copy is made, so the first line
    // waits for a copy), the DESTROY of an object made while the script is compiled, hanging only
    // in the compiled script itself (as it ends), or a line's object's DESTROY while the next
    // line's body sleeps at the stop. SIGTERM once the first move reached the server (and the
    // mark of a CLONE or body begun is there) ends the program within the bound, cleanly; only a
    // line whose body runs is named as still running, a line waiting for a copy is dropped
    // unsent as the lines behind it, and a row names what was abandoned: each line sent, whose
    // DESTROY methods hang.
    void CheckPlugInStopScriptHangs()
    {
        struct Row
        {
            const char* name;
            std::string script;
            std::vector<std::string> lines;
            bool moveFirst;          // SIGTERM once the first move came
            bool markFirst;          // and once the mark "<script>.started" is there
            const char* abandoned;   // the row that tells what was abandoned, or null: one per sent line
            const char* runningLine; // the line named as still running, or null
        };
        std::vector<std::string> moveLines;
        for (int i = 1; i <= 16; ++i)
            moveLines.push_back("G01 X" + std::to_string(i));
        const Row rows[] = {
            {"every line's DESTROY hangs",
             std::string(kHead) + "sub Hang::DESTROY { sleep 60; }\nour $held = bless {}, 'Hang';\n" + kMove, moveLines,
             true, false, nullptr, nullptr},
            {"CLONE hangs",
             std::string(kHead) +
                 "sub CLONE { open(my $mark, '>', \"$0.started\") or die; close($mark); sleep 60; }\n" + kMove,
             {"G01 X1", "G01 X2", "G01 X3"},
             false,
             true,
             "a copy of the script still being made at the stop (its CLONE methods still running), abandoned",
             nullptr},
            {"the compiled script's DESTROY hangs",
             std::string(kHead) +
                 "BEGIN { our $held = bless {}, 'Hang'; }\nsub CLONE { our $copy = 1; }\n"
                 "sub Hang::DESTROY { sleep 60 unless our $copy; }\n" +
                 kMove,
             {"G01 X1"},
             true,
             false,
             "the DESTROY methods of the compiled script's objects still running at the stop, abandoned",
             nullptr},
            {"a line's DESTROY hangs while the next line's body runs",
             FaultScript(),
             {"DESTROYHANG X1", "BODY60 X2"},
             true,
             true,
             nullptr,
             "BODY60 X2"},
        };
        int script = 0;
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.name) + ": ";
            const std::string path = Write("script-hangs-" + std::to_string(++script) + ".pl", row.script);
            const std::string mark = path + ".started";
            std::remove(mark.c_str());
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, 280, path))
                return;
            run.client.Send(Tagged(row.lines));
            const bool begun =
                (!row.moveFirst || !Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); }).empty()) &&
                (!row.markFirst || run.program.WaitFor([&] { return access(mark.c_str(), F_OK) == 0; }, 30000));
            Assert(281, begun, (what + "the first line should be under way").c_str());
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            const std::string output = run.program.GetOutput();
            Assert(282, ended && run.program.GetExitCode() == 0,
                   (what + "SIGTERM should end the program within the bound, cleanly; ended " + std::to_string(ended) +
                    ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + output)
                       .c_str());
            const std::vector<std::string> moves = RecordedMoves(run.record);
            Same(283, moves, Moves(1, static_cast<int>(moves.size())),
                 (what + "the moves sent are those of the first lines, in order").c_str());
            if (row.runningLine == nullptr)
                Assert(284, output.find("at the stop and was abandoned") == std::string::npos,
                       (what + "no line ran its script at the stop: none is named as still running; output:\n" + output)
                           .c_str());
            else
                Assert(284,
                       output.find("was still running the line \"" + std::string(row.runningLine) +
                                   "\" at the stop and was abandoned") != std::string::npos,
                       (what + "the log should name the line whose body ran at the stop; output:\n" + output).c_str());
            if (moves.size() < row.lines.size())
                Assert(
                    285,
                    output.find("waiting for the plug-in were dropped unsent") != std::string::npos ||
                        output.find("waiting for the plug-in was dropped unsent") != std::string::npos,
                    (what + "the log should say the stop dropped the lines not converted; output:\n" + output).c_str());
            if (row.abandoned != nullptr)
                Assert(286, output.find(row.abandoned) != std::string::npos,
                       (what + "the log should say what was abandoned; output:\n" + output).c_str());
            else
                for (size_t i = 0; i < moves.size() && i < row.lines.size(); ++i)
                {
                    const std::string& line = row.lines[i];
                    Assert(287,
                           output.find("failed after the line \"" + line +
                                       "\": its objects' DESTROY methods still running at the stop, abandoned") !=
                               std::string::npos,
                           (what + "the log should name the line " + line +
                            ", whose objects' DESTROY methods were abandoned; output:\n" + output)
                               .c_str());
                }
            std::remove(mark.c_str());
        }
    }

    // Three lines in one write, each END block sleeping for a minute: SIGTERM once the first is
    // sent ends the program within the bound, cleanly, the two lines behind it dropped (the log
    // says so, naming the client and their tags) and never sent. As a table: one SIGTERM, and a second one 0.3 s after the first,
    // while the program waits for the END block, which must not cut its end short.
    void CheckPlugInStopDropsQueuedLines()
    {
        const int signalCounts[] = {1, 2};
        for (const int signals : signalCounts)
        {
            const std::string what = std::to_string(signals) + " SIGTERM: ";
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, 80, Write("queued-plugin.pl", SleepingEndScript())))
                return;
            run.client.Send(Tagged({"G01 X1", "G01 X2", "G01 X3"}));
            const std::vector<std::string> sent = Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
            Same(81, sent, Moves(1, 1), (what + "the plug-in: the first line is sent").c_str());
            for (int i = 1; i < signals; ++i)
            {
                run.program.Signal(SIGTERM);
                usleep(300 * 1000);
            }
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(82, ended && run.program.GetExitCode() == 0,
                   (what +
                    "SIGTERM with lines waiting behind a sleeping END block should end the program within the bound, "
                    "cleanly; ended " +
                    std::to_string(ended) + ", code " + std::to_string(run.program.GetExitCode()))
                       .c_str());
            Same(83, RecordedMoves(run.record), Moves(1, 1),
                 (what + "the plug-in: no line queued behind the stop reaches the server").c_str());
            const std::string output = run.program.GetOutput();
            const std::string row = "2 client lines waiting for the plug-in were dropped unsent";
            Assert(84, output.find(row) != std::string::npos,
                   (what + "the log should say how many lines the stop dropped; output:\n" + output).c_str());
            // The row names the client and its lines: the client may be ended with nothing left open.
            const size_t at = output.find(row);
            const std::string told =
                at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
            Assert(13904,
                   told.find("(the client 127.0.0.1:") != std::string::npos &&
                       told.find(": 10002, 10003)") != std::string::npos,
                   (what + "the row should name the client and the tags of its dropped lines, got \"" + told + "\"")
                       .c_str());
        }
    }

    // Three lines in one write, each END block sleeping for a minute; the server answers the
    // first move with its emergency stop: the client gets the stop, and the two lines behind it
    // are dropped (the log says so), never sent after it.
    void CheckPlugInServerStopDropsQueuedLines()
    {
        PlugInRun run(*m_folder);
        const std::string stop = "Error(3, 0515, \"Emergency stop\", \"Emergency stop\")";
        if (!StartPlugIn(run, 110, Write("server-stop-plugin.pl", SleepingEndScript()), {"-abortnth", "GoTo", "1", stop}))
            return;
        run.client.Send(Tagged({"G01 X1", "G01 X2", "G01 X3"}));
        const bool told = run.program.WaitFor([&] { return run.client.Poll().find("E0000 ! " + stop) != std::string::npos; }, 30000);
        Assert(111, told, ("the client should get the server's emergency stop; got\n" + run.client.Poll()).c_str());
        Assert(112, run.program.WaitOutput("2 client lines waiting for the plug-in were dropped unsent", 30000),
               ("the log should say how many lines the server's stop dropped; output:\n" + run.program.GetOutput()).c_str());
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(113, ended, "SIGTERM should end the program within the bound");
        Same(114, RecordedMoves(run.record), Moves(1, 1), "the plug-in: no line queued behind the server's stop reaches it");
    }

    // Three lines in one write, each END block sleeping for a minute; the server drops the link
    // on the first move: the two lines behind it are dropped, and the log gives the lost link as
    // the reason (not an error of the server's, which it never sent).
    void CheckPlugInServerGoneDropsQueuedLines()
    {
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 170, Write("server-gone-plugin.pl", SleepingEndScript()),
                         {"-droppartial", "GoTo", "partial"}))
            return;
        run.client.Send(Tagged({"G01 X1", "G01 X2", "G01 X3"}));
        const std::string dropped = "2 client lines waiting for the plug-in were dropped unsent: ";
        Assert(
            171, run.program.WaitOutput(dropped, 30000),
            ("the log should say how many lines the lost link dropped; output:\n" + run.program.GetOutput()).c_str());
        const std::string output = run.program.GetOutput();
        const size_t at = output.find(dropped);
        const std::string reason = at == std::string::npos ? std::string() : output.substr(at + dropped.size(), 60);
        Assert(
            172, reason.rfind("The proxy has no link to the I++ server", 0) == 0,
            ("the log should give the lost link as the reason the lines were dropped, got \"" + reason + "\"").c_str());
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(173, ended, "SIGTERM should end the program within the bound");
    }

    // A script that dies, leaves an alarm pending, forks, execs or calls POSIX::_exit, line after
    // line in one write: a line that died, forked, exec'd, called POSIX::_exit or whose alarm went
    // off without a handler of its own is answered with an error that gives Perl's message and logged
    // naming the line, the other lines are sent, the program survives the alarm, and once it
    // has ended no copy of it holds the client port.
    void CheckPlugInScriptFaults()
    {
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 90, Write("faults-plugin.pl", FaultScript())))
            return;
        const std::vector<std::string> lines = {
            "G01 X1",   "DIE X2",       "ALARM X3",     "SLEEP X4",    "FORK X5",       "ENDFORK X6",
            "G01 X7",   "ENDDIE X8",    "NONE X9",      "SNOOZE X10",  "ENDSNOOZE X11", "EXEC X13",
            "QUIT X14", "COREFORK X15", "COREEXEC X16", "HANDLED X17", "G01 X12"};
        run.client.Send(Tagged(lines));
        const std::vector<std::string> moves = {"GoTo(X(1))", "GoTo(X(3))",  "GoTo(X(4))",  "GoTo(X(6))", "GoTo(X(7))",
                                                "GoTo(X(8))", "GoTo(X(11))", "GoTo(X(17))", "GoTo(X(12))"};
        const std::vector<std::string> sent = Recorded(run.record, moves.size(), [&] { run.program.DrainWhenWritten(50); });
        Same(91, sent, moves,
             "the plug-in: every line that neither died, forked, exec'd, called POSIX::_exit nor had an alarm go off "
             "without a handler of its own is sent");
        Assert(92, run.program.IsRunning(),
               ("an alarm a line left pending, or one that goes off while a line or its END runs, should not end the "
                "program; output:\n" +
                run.program.GetOutput())
                   .c_str());
        struct Answer
        {
            const char* tag;
            const char* error;
        };
        const Answer answers[] = {{"10002", "body died"},
                                  {"10005", "fork is not available"},
                                  {"10010", "alarm went off"},
                                  {"10012", "exec is not available"},
                                  {"10013", "POSIX::_exit is not available"},
                                  {"10014", "fork is not available"},
                                  {"10015", "exec is not available"}};
        for (const Answer& answer : answers)
        {
            const std::string expected = std::string(answer.tag) + " ! Error(3, 0000, \"Script\", \"The conversion script failed: ";
            run.program.WaitFor([&] { return run.client.Poll().find(std::string(answer.tag) + " %") != std::string::npos; }, 30000);
            const std::string& received = run.client.Poll();
            const size_t at = received.find(expected);
            Assert(93, at != std::string::npos && received.find(answer.error, at) != std::string::npos,
                   ("the client should get an error answer with Perl's message \"" + std::string(answer.error) + "\" for " +
                    answer.tag + "; got\n" + received).c_str());
        }
        Assert(94, run.program.WaitOutput("failed on the line \"DIE X2\": body died", 30000),
               ("the log should name the line that died and Perl's message; output:\n" + run.program.GetOutput()).c_str());
        // END blocks run once their line is answered: their failure is logged with the next line
        // the plug-in answers itself.
        Assert(97, run.program.WaitOutput("failed after the line \"ENDDIE X8\": end died", 30000),
               ("the log should name the line whose END block died and Perl's message; output:\n" + run.program.GetOutput()).c_str());
        Assert(
            189, run.program.WaitOutput("failed on the line \"SNOOZE X10\": the script's alarm went off", 30000),
            ("the log should name the line whose alarm went off without a handler; output:\n" + run.program.GetOutput())
                .c_str());
        Assert(190,
               run.program.WaitOutput("failed after the line \"ENDSNOOZE X11\": the script's alarm went off", 30000),
               ("the log should name the line whose END block's alarm went off without a handler; output:\n" +
                run.program.GetOutput())
                   .c_str());
        // A program that is gone already is signalled no more: its id may be taken.
        const bool ended = run.program.IsRunning() && run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(95, ended && run.program.GetExitCode() == 0,
               ("the program should end cleanly after the script's faults; code " + std::to_string(run.program.GetExitCode()) +
                "; output:\n" + run.program.GetOutput()).c_str());
        Assert(96, ended && PortIsFree(run.port), "no copy of the program should hold the client port once it has ended");
    }

    // Lines the script cannot convert (it leaves the reason in $g_IppError) through the plug-in,
    // in one write with lines it converts: each such line is answered with an error under its
    // tag that gives the script's reason, the log names the line and the reason, nothing of it
    // is sent (not the commands a script left beside its reason either), and the lines around it
    // go on. The example script refuses arcs it cannot draw; a script of its own gives a reason
    // with a double quote and a line end, and leaves a command beside it.
    void CheckPlugInScriptRefusals()
    {
        const std::string state = m_scripts + "/refusals-mill.pos";
        std::remove(state.c_str());
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        struct Refused
        {
            const char* tag;
            const char* answer; // the client's error text after "The line was not converted: "
            const char* row;    // the log row's line and reason
        };
        struct Row
        {
            const char* what;
            std::string script;
            std::vector<std::string> lines;
            std::vector<std::string> moves;
            std::vector<Refused> refused;
        };
        const Row rows[] = {
            {"the example script",
             std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl",
             {"G1 X0 Y0 Z5", "G2 X10 Y0 CR=1", "G2 X10 Y0", "G1 X1"},
             {"GoTo(X(0), Y(0), Z(5))", "GoTo(X(1), Y(0), Z(5))"},
             {{"10002", "the arc from X0.000000 Y0.000000 to X10.000000 Y0.000000 cannot have the radius 1",
               "did not convert the line \"G2 X10 Y0 CR=1\": the arc from X0.000000 Y0.000000 to X10.000000 "
               "Y0.000000 cannot have the radius 1; nothing was sent"},
              {"10003", "the arc has no radius (CR=)",
               "did not convert the line \"G2 X10 Y0\": the arc has no radius (CR=); nothing was sent"}}},
            {"a script that leaves a command beside its reason",
             Write("refusals.pl", std::string(kHead) + "our $g_IppError;\n" + kMove +
                                      "$g_IppError = \"no \\\"tool\\\" for X$x\\n\" if $line =~ /^REFUSE/;\n"),
             {"G01 X1", "REFUSE X2", "G01 X3"},
             {"GoTo(X(1))", "GoTo(X(3))"},
             {{"10002", "no 'tool' for X2",
               "did not convert the line \"REFUSE X2\": no \"tool\" for X2; nothing was sent"}}},
        };
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, 11400, row.script))
                continue;
            run.client.Send(Tagged(row.lines));
            const std::string last = std::to_string(10000 + row.lines.size()) + " %";
            run.program.WaitFor([&] { return run.client.Poll().find(last) != std::string::npos; }, 60000);
            const std::vector<std::string> sent =
                Recorded(run.record, row.moves.size(), [&] { run.program.DrainWhenWritten(50); });
            Same(11401, sent, row.moves, (what + "only the lines the script converted are sent").c_str());
            const std::string& received = run.client.Poll();
            for (const Refused& refused : row.refused)
            {
                // The acknowledgement goes out at once; the error and the completion once the line
                // before is completed, so other lines' answers may come in between.
                const std::string tag = refused.tag;
                const std::string error =
                    tag + " ! Error(3, 0000, \"Script\", \"The line was not converted: " + refused.answer +
                    "; nothing was sent\")\r\n";
                const size_t ack = received.find(tag + " &\r\n");
                const size_t told = ack == std::string::npos ? ack : received.find(error, ack);
                const size_t done = told == std::string::npos ? told : received.find(tag + " %\r\n", told);
                Assert(11402, done != std::string::npos,
                       (what +
                        "the client should be told why its line was not converted, between its \"&\" and "
                        "its \"%\":\n" +
                        error + "got\n" + received)
                           .c_str());
                Assert(11403, run.program.WaitOutput(refused.row, 30000),
                       (what + "the log should name the line and the script's reason \"" + refused.row +
                        "\"; output:\n" + run.program.GetOutput())
                           .c_str());
            }
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(11404, ended && run.program.GetExitCode() == 0, (what + "the program should end cleanly").c_str());
        }
        unsetenv("ORVANE_MILL_STATE");
    }

    // A line whose END block dies, followed only by lines the script converts: the log names the
    // line and Perl's message while the program runs, the lines go on, and the client gets no error
    // for them (the line the END blocks belong to was answered before they ran).
    void CheckPlugInEndFailureBeforeConvertedLines()
    {
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 185, Write("end-failure-plugin.pl", FaultScript())))
            return;
        run.client.Send(Tagged({"ENDDIE X1", "G01 X2", "G01 X3"}));
        const std::vector<std::string> sent = Recorded(run.record, 3, [&] { run.program.DrainWhenWritten(50); });
        Same(185, sent, Moves(1, 3), "the plug-in: every line is sent");
        Assert(
            186, run.program.WaitOutput("failed after the line \"ENDDIE X1\": end died", 30000),
            ("the log should name the line whose END block died and Perl's message while the program runs; output:\n" +
             run.program.GetOutput())
                .c_str());
        run.program.WaitFor([&] { return run.client.Poll().find("10003 %") != std::string::npos; }, 30000);
        const std::string& received = run.client.Poll();
        Assert(187,
               received.find("10003 %") != std::string::npos && received.find("10002 %") != std::string::npos &&
                   received.find("Error") == std::string::npos,
               ("the client should get every line completed without an error; got\n" + received).c_str());
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(188, ended && run.program.GetExitCode() == 0, "the program should end cleanly");
    }

    // Ways to end or replace the program that no override of a name reaches: POSIX loaded during a
    // line's run (require, or through a script's own exit that calls POSIX::_exit) or in a BEGIN
    // block, CORE::exec and CORE::fork spelt out, raw system calls (fork, exit_group), a core
    // dump, POSIX::abort, a thread of the script's (threads loaded before the run or during it,
    // with a CLONE method defined in the line that would exit in the thread's copy), POSIX or
    // threads loaded by XSLoader::load alone (no file's load ends before the call), and kill aimed
    // at the program itself, one of its threads or its process group, however the signal and the
    // ids are written. Each line is an error answer with the
    // reason, the other lines are sent, and the program lives on, no copy of it holding the
    // client port once it has ended. A script still signals a process it started itself, and
    // asks with signal 0 whether the program is there. Likewise the program's own signals
    // (SIGTERM, SIGINT, SIGHUP, SIGCHLD) set however %SIG or POSIX::sigaction is reached, raised
    // with POSIX::raise, and a move of the program out of its process group or session: each line
    // is refused, and SIGTERM then still ends the program cleanly. Other signals a script still
    // handles, and it reads the program's.
    void CheckPlugInLateLoadedExitsRefused()
    {
        struct Case
        {
            const char* name;
            std::string script;
            std::vector<std::string> lines;
            std::vector<std::string> moves;
            std::vector<std::pair<std::string, std::string>> errors; // tag, the reason's words
        };
        const std::vector<Case> cases = {
            {"POSIX loaded during the run",
             std::string(kHead) +
                 "BEGIN { no warnings; *CORE::GLOBAL::exit = sub { require POSIX; POSIX::_exit($_[0] // 0); }; }\n"
                 "if ($line =~ /^LATE/) { require POSIX; POSIX::_exit(0); }\n"
                 "if ($line =~ /^EVAL/) { eval 'require POSIX; 1' or die $@; POSIX::_exit(0); }\n"
                 "if ($line =~ /^COREEXEC/) { CORE::exec('/bin/sleep', '30'); }\n"
                 "if ($line =~ /^COREFORK/) { my $p = CORE::fork(); if (defined $p && $p == 0) { sleep 30; "
                 "CORE::exit(0); } }\n"
                 "if ($line =~ /^EXIT/) { exit 0; }\n"
                 "if ($line =~ /^XSLOAD/) { require XSLoader; XSLoader::load('POSIX'); POSIX->can('_exit')->(0); }\n" +
                 kMove,
             {"LATE X1", "EVAL X2", "COREEXEC X3", "COREFORK X4", "EXIT X5", "XSLOAD X6", "G01 X7"},
             {"GoTo(X(7))"},
             {{"10001", "POSIX::_exit is not available"},
              {"10002", "POSIX::_exit is not available"},
              {"10003", "exec is not available"},
              {"10004", "fork is not available"},
              {"10005", "POSIX::_exit is not available"},
              {"10006", "POSIX::_exit is not available"}}},
            {"POSIX loaded in a BEGIN block",
             std::string(kHead) +
                 "our $refused;\nBEGIN { require POSIX; eval { POSIX::_exit(0); }; $refused = $@; }\n"
                 "if ($line =~ /^BEGIN/) { die $refused || \"POSIX::_exit returned\\n\"; }\n" +
                 kMove,
             {"BEGIN X1", "G01 X2"},
             {"GoTo(X(2))"},
             {{"10001", "POSIX::_exit is not available"}}},
            {"raw system calls, a core dump, an abort and signals to the program",
             std::string(kHead) +
                 "use POSIX ();\n"
                 "if ($line =~ /^CHILD/) { my $pid = open(my $in, '-|', '/bin/sleep', '30') // die \"open: $!\\n\";"
                 " kill('TERM', $pid) == 1 or die \"kill: $!\\n\"; close($in); }\n"
                 "if ($line =~ /^ZERO/) { kill(0, $$) == 1 or die \"kill 0: $!\\n\"; }\n"
                 "if ($line =~ /^RAWFORK/) { syscall(57); }\n"
                 "if ($line =~ /^RAWEXIT/) { syscall(231, 0); }\n"
                 "if ($line =~ /^DUMP/) { CORE::dump(); }\n"
                 "if ($line =~ /^KILLSELF/) { kill 9 => $$; }\n"
                 "if ($line =~ /^KILLNAME/) { kill 'KILL', $$; }\n"
                 "if ($line =~ /^KILLGROUP/) { kill 'TERM', 0; }\n"
                 "if ($line =~ /^KILLNEGSIG/) { kill -15, $$; }\n"
                 "if ($line =~ /^KILLNEGPID/) { kill 'TERM', -getpgrp(); }\n"
                 "if ($line =~ /^KILLSIGNAME/) { kill '-SIGTERM', getpgrp(); }\n"
                 "if ($line =~ /^KILLTHREAD/) { opendir(my $tasks, '/proc/self/task') or die;"
                 " kill 'KILL', grep { /^\\d+$/ && $_ != $$ } readdir($tasks); }\n"
                 "if ($line =~ /^ABORT/) { POSIX::abort(); }\n" +
                 kMove,
             {"CHILD X1", "ZERO X2", "RAWFORK X3", "RAWEXIT X4", "DUMP X5", "KILLSELF X6", "KILLNAME X7",
              "KILLGROUP X8", "KILLNEGSIG X9", "KILLNEGPID X10", "KILLSIGNAME X11", "KILLTHREAD X12", "ABORT X13",
              "G01 X14"},
             {"GoTo(X(1))", "GoTo(X(2))", "GoTo(X(14))"},
             {{"10003", "syscall is not available"},
              {"10004", "syscall is not available"},
              {"10005", "dump is not available"},
              {"10006", "kill is not available"},
              {"10007", "kill is not available"},
              {"10008", "kill is not available"},
              {"10009", "kill is not available"},
              {"10010", "kill is not available"},
              {"10011", "kill is not available"},
              {"10012", "kill is not available"},
              {"10013", "POSIX::abort is not available"}}},
            {"the program's own signals, its process group and its session",
             std::string(kHead) +
                 "use POSIX ();\n"
                 "sub set_first { $_[0] = 'IGNORE'; }\n"
                 "if ($line =~ /^TERMIGNORE/) { $SIG{TERM} = 'IGNORE'; }\n"
                 "if ($line =~ /^TERMHANDLER/) { $SIG{TERM} = sub { print STDERR \"script's own TERM\\n\"; }; }\n"
                 "if ($line =~ /^TERMDEFAULT/) { $SIG{TERM} = 'DEFAULT'; }\n"
                 "if ($line =~ /^LOCALTERM/) { local $SIG{TERM} = 'IGNORE'; sleep 1; }\n"
                 "if ($line =~ /^INTIGNORE/) { $SIG{INT} = 'IGNORE'; }\n"
                 "if ($line =~ /^HUPIGNORE/) { $SIG{'HUP'} = 'IGNORE'; }\n"
                 "if ($line =~ /^CHLDIGNORE/) { $SIG{CHLD} = 'IGNORE'; }\n"
                 "if ($line =~ /^SLICE/) { @SIG{qw(TERM INT)} = ('IGNORE', 'IGNORE'); }\n"
                 "if ($line =~ /^WHOLE/) { %SIG = (TERM => 'IGNORE'); }\n"
                 "if ($line =~ /^DELETE/) { delete $SIG{TERM}; }\n"
                 "if ($line =~ /^ALIAS/) { set_first($SIG{TERM}); }\n"
                 "if ($line =~ /^LOCALHASH/) { local %SIG; $SIG{TERM} = 'IGNORE'; }\n"
                 "if ($line =~ /^SIGACTION/) { POSIX::sigaction(POSIX::SIGTERM(), "
                 "POSIX::SigAction->new('main::set_first')) "
                 "or die \"sigaction: $!\\n\"; }\n"
                 "if ($line =~ /^RAISE/) { POSIX::raise(POSIX::SIGTERM()); }\n"
                 "if ($line =~ /^SETPGRP/) { setpgrp(0, 0); }\n"
                 "if ($line =~ /^SETSID/) { POSIX::setsid(); }\n"
                 "if ($line =~ /^SETPGID/) { POSIX::setpgid(0, 0); }\n"
                 "if ($line =~ /^OTHERS/) { $SIG{ALRM} = 'IGNORE'; local $SIG{PIPE} = 'IGNORE'; local $SIG{USR1} = sub "
                 "{};"
                 " local $SIG{__WARN__} = sub {}; my $term = $SIG{TERM}; my @kept = keys %SIG;"
                 " POSIX::sigaction(POSIX::SIGTERM(), undef, POSIX::SigAction->new()) or die \"sigaction: $!\\n\"; "
                 "}\n" +
                 kMove,
             {"TERMIGNORE X1", "TERMHANDLER X2", "TERMDEFAULT X3", "LOCALTERM X4", "INTIGNORE X5", "HUPIGNORE X6",
              "CHLDIGNORE X7", "SLICE X8", "WHOLE X9", "DELETE X10", "ALIAS X11", "LOCALHASH X12", "SIGACTION X13",
              "RAISE X14", "SETPGRP X15", "SETSID X16", "SETPGID X17", "OTHERS X18", "G01 X19"},
             {"GoTo(X(18))", "GoTo(X(19))"},
             {{"10001", "changing $SIG{TERM} is not available"},
              {"10002", "changing $SIG{TERM} is not available"},
              {"10003", "changing $SIG{TERM} is not available"},
              {"10004", "changing $SIG{TERM} is not available"},
              {"10005", "changing $SIG{INT} is not available"},
              {"10006", "changing $SIG{HUP} is not available"},
              {"10007", "changing $SIG{CHLD} is not available"},
              {"10008", "changing $SIG{TERM} is not available"},
              {"10009", "changing $SIG{TERM} is not available"},
              {"10010", "changing $SIG{TERM} is not available"},
              {"10011", "changing $SIG{TERM} is not available"},
              {"10012", "changing $SIG{TERM} is not available"},
              {"10013", "POSIX::sigaction of SIGINT, SIGTERM, SIGHUP or SIGCHLD is not available"},
              {"10014", "kill is not available"},
              {"10015", "setpgrp is not available"},
              {"10016", "POSIX::setsid is not available"},
              {"10017", "POSIX::setpgid is not available"}}},
            {"threads loaded before the run or during it",
             std::string(kHead) +
                 "use threads ();\n"
                 "if ($line =~ /^CREATE/) { threads->create(sub { 1 })->join(); }\n"
                 "if ($line =~ /^NEW/) { threads->new(sub { 1 })->join(); }\n"
                 "if ($line =~ /^ASYNC/) { threads::async(sub { 1 })->join(); }\n"
                 "if ($line =~ /^LATECLONE/) { no warnings; *Late::CLONE = sub { exit 4 }; "
                 "threads->create(sub { 1 })->join(); }\n"
                 "if ($line =~ /^EVALREQ/) { eval 'require threads; 1' or die $@; threads->create(sub { 1 }); }\n" +
                 kMove,
             {"CREATE X1", "NEW X2", "ASYNC X3", "LATECLONE X4", "EVALREQ X5", "G01 X6"},
             {"GoTo(X(6))"},
             {{"10001", "threads are not available"},
              {"10002", "threads are not available"},
              {"10003", "threads are not available"},
              {"10004", "threads are not available"},
              {"10005", "threads are not available"}}},
            {"threads loaded during the run",
             std::string(kHead) +
                 "if ($line =~ /^LATE/) { no warnings; *Late::CLONE = sub { exit 4 }; require threads; "
                 "threads->create(sub { 1 })->join(); }\n"
                 "if ($line =~ /^XSLOAD/) { require XSLoader; XSLoader::load('threads'); "
                 "threads->create(sub { exit 7 })->join(); }\n"
                 "if ($line =~ /^RELOAD/) { require threads; require XSLoader; no warnings; XSLoader::load('threads'); "
                 "threads->create(sub { exit 8 })->join(); }\n" +
                 kMove,
             {"LATE X1", "XSLOAD X2", "RELOAD X3", "G01 X4"},
             {"GoTo(X(4))"},
             {{"10001", "threads are not available"},
              {"10002", "threads are not available"},
              {"10003", "threads are not available"}}}};
        // 191-202, then 340 on: the numbers after 202 belong to other checks.
        int check = 191;
        for (const Case& test : cases)
        {
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("late-exit-" + std::to_string(check) + ".pl", test.script)))
                return;
            run.client.Send(Tagged(test.lines));
            const std::vector<std::string> sent =
                Recorded(run.record, test.moves.size(), [&] { run.program.DrainWhenWritten(50); });
            Same(check, sent, test.moves, (std::string(test.name) + ": the other lines are sent").c_str());
            const std::string last = std::to_string(10000 + test.lines.size()) + " %";
            run.program.WaitFor([&] { return run.client.Poll().find(last) != std::string::npos; }, 30000);
            const std::string& received = run.client.Poll();
            for (const auto& [tag, reason] : test.errors)
            {
                const size_t at = received.find(tag + " ! Error(3, 0000, \"Script\", \"The conversion script failed: ");
                Assert(check + 1, at != std::string::npos && received.find(reason, at) != std::string::npos,
                       (std::string(test.name) + ": the client should get an error answer with \"" + reason +
                        "\" for " + tag + "; got\n" + received)
                           .c_str());
            }
            const bool ended = run.program.IsRunning() && run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(check + 2, ended && run.program.GetExitCode() == 0 && PortIsFree(run.port),
                   (std::string(test.name) +
                    ": the program should live on and end cleanly, no copy of it holding "
                    "the client port; code " +
                    std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                       .c_str());
            check += 3;
            if (check == 203)
                check = 340;
        }
    }

    // A script that ignores SIGTERM while it is compiled (a BEGIN block runs in the interpreter
    // that may set the program's signals): the script is refused, every line is an error answer,
    // and SIGTERM still ends the program cleanly within the bound.
    void CheckPlugInStopSignalsAtCompile()
    {
        const std::string script = std::string("BEGIN { $SIG{TERM} = 'IGNORE'; }\n") + kHead + kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 203, Write("signals-at-compile.pl", script)))
            return;
        run.client.Send(Tagged({"G01 X1"}));
        run.program.WaitFor([&] { return run.client.Poll().find("10001 %") != std::string::npos; }, 30000);
        const std::string& received = run.client.Poll();
        Assert(203,
               received.find("10001 ! Error(3, 0000, \"Script\", \"The conversion script could not be opened or "
                             "compiled") != std::string::npos,
               ("a script that sets $SIG{TERM} as it is compiled should be refused; got\n" + received).c_str());
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(204, ended && run.program.GetExitCode() == 0,
               ("SIGTERM should end the program cleanly within the bound; ended " + std::to_string(ended) + ", code " +
                std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                   .c_str());
        Same(205, RecordedMoves(run.record), {}, "the refused script's line is never sent");
    }

    // The last line's END blocks die, and no line follows: at the stop the log names the line and
    // Perl's message, and the program ends cleanly. As a table: END blocks that died as soon as
    // the line was through, ones that die 2 s later, while the stop waits for them, and ones
    // still running when the stop's wait is over, which are abandoned and said to be. So it is
    // when the END blocks died before a line whose body runs at the stop: one that ends while
    // the stop waits, and one still running at its bound. A copy of the script whose objects'
    // DESTROY still runs at the bound is abandoned as its END blocks would be, within the bound.
    void CheckPlugInLastEndFailureAtStop()
    {
        struct Row
        {
            int check;
            std::vector<std::string> lines; // the last one's body runs at the stop when it is a BODY line
            const char* row;
        };
        const Row rows[] = {
            {206, {"ENDDIE X1"}, "failed after the line \"ENDDIE X1\": end died"},
            {209, {"ENDSLOWDIE X1"}, "failed after the line \"ENDSLOWDIE X1\": slow end died"},
            {215,
             {"ENDHANG X1"},
             "failed after the line \"ENDHANG X1\": still running at the stop, abandoned unfinished"},
            {230, {"ENDDIE X1", "BODY2 X2"}, "failed after the line \"ENDDIE X1\": end died"},
            {233, {"ENDDIE X1", "BODY60 X2"}, "failed after the line \"ENDDIE X1\": end died"},
            {236,
             {"DESTROYHANG X1"},
             "failed after the line \"DESTROYHANG X1\": its objects' DESTROY methods still running at the stop, "
             "abandoned unfinished"}};
        for (const Row& row : rows)
        {
            const int check = row.check;
            const std::string& line = row.lines.back();
            const bool bodyRuns = line.rfind("BODY", 0) == 0;
            const std::string script = Write("last-end-" + std::to_string(check) + ".pl", FaultScript());
            const std::string started = script + ".started";
            std::remove(started.c_str());
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, script))
                return;
            run.client.Send(Tagged(row.lines));
            const std::vector<std::string> sent = Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
            Same(check, sent, Moves(1, 1), (line + ": the first line is sent").c_str());
            if (bodyRuns)
                run.program.WaitFor([&] { return access(started.c_str(), F_OK) == 0; }, 30000);
            else
                run.program.WaitFor([&] { return run.client.Poll().find("10001 %") != std::string::npos; }, 30000);
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(check + 1, ended && run.program.GetExitCode() == 0,
                   (line + ": SIGTERM should end the program cleanly within the bound; output:\n" +
                    run.program.GetOutput())
                       .c_str());
            const std::string output = run.program.GetOutput();
            Assert(check + 2, output.find(row.row) != std::string::npos,
                   (line +
                    ": the log should name the line whose END blocks failed at the stop, and "
                    "Perl's message; output:\n" +
                    output)
                       .c_str());
        }
    }

    // A line whose END block sleeps for a minute is sent; the script is then edited (it is
    // compiled again for the next line) and a second line comes: SIGTERM ends the program within
    // the bound, cleanly, the second line is never sent, and the log names the first line, whose
    // END block was abandoned unfinished at the stop.
    void CheckPlugInScriptEditedWhileEndRuns()
    {
        const std::string script = Write("edited-while-end.pl", SleepingEndScript());
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 240, script))
            return;
        run.client.Send("10001 G01 X1\r\n");
        const std::vector<std::string> sent = Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
        Same(240, sent, Moves(1, 1), "the first line is sent");
        WriteFile(script, SleepingEndScript() + "# edited\n");
        run.client.Send("10002 G01 X2\r\n");
        run.program.WaitOutput("10002 G01 X2", 30000);
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(
            241, ended && run.program.GetExitCode() == 0,
            ("SIGTERM should end the program cleanly within the bound; output:\n" + run.program.GetOutput()).c_str());
        Same(242, RecordedMoves(run.record), Moves(1, 1), "the second line is never sent");
        const std::string output = run.program.GetOutput();
        Assert(243,
               output.find("failed after the line \"G01 X1\": still running at the stop, abandoned unfinished") !=
                   std::string::npos,
               ("the log should name the line whose END block was abandoned at the stop; output:\n" + output).c_str());
    }

    // A script edited while its Perl methods hang where the program runs them, once a flag is
    // set after the first line: the second line's object's DESTROY (as its copy ends), the
    // script's CLONE (as the copy after the second line's is made), or the DESTROY of an object
    // made while the script is compiled (as the script as it was ends, before it is compiled
    // again). The third line, sent after the edit, waits for them before the script is compiled
    // again; SIGTERM then ends that wait and the program within the bound, cleanly: the third
    // line is dropped unsent (the log says so), no line is named as still running, and a row
    // tells what was abandoned.
    void CheckPlugInStopWhileEditedScriptWaits()
    {
        struct Row
        {
            const char* name;
            std::string hang;      // the script's code that hangs once the flag is set
            bool markWithSecond;   // the hang begins with the second line, before the edit
            std::string abandoned; // the row that tells what was abandoned
        };
        const std::string flag = m_scripts + "/edited-hang-flag.txt";
        const std::string hangs =
            "if (-e '" + flag + "') { open(my $mark, '>', \"$0.started\") or die; close($mark); sleep 60; }";
        const Row rows[] = {
            {"a line's DESTROY hangs", "sub Hang::DESTROY { " + hangs + " }\nour $held = bless {}, 'Hang';\n", true,
             "failed after the line \"G01 X2\": its objects' DESTROY methods still running at the stop, abandoned"},
            {"CLONE hangs", "sub CLONE { " + hangs + " }\n", true,
             "a copy of the script still being made at the stop (its CLONE methods still running), abandoned"},
            {"the compiled script's DESTROY hangs",
             "BEGIN { our $held = bless {}, 'Hang'; }\nsub CLONE { our $copy = 1; }\nsub Hang::DESTROY { return if our "
             "$copy; " +
                 hangs + " }\n",
             false, "the DESTROY methods of the compiled script's objects still running at the stop, abandoned"},
        };
        int script = 0;
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.name) + ": ";
            const std::string text = std::string(kHead) + row.hang + kMove;
            const std::string path = Write("edited-hang-" + std::to_string(++script) + ".pl", text);
            const std::string mark = path + ".started";
            std::remove(mark.c_str());
            std::remove(flag.c_str());
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, 290, path))
                return;
            run.client.Send("10001 G01 X1\r\n");
            Same(291, Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 1),
                 (what + "the first line is sent").c_str());
            run.program.WaitUntilSettled();
            WriteFile(flag, "");
            run.client.Send("10002 G01 X2\r\n");
            Same(291, Recorded(run.record, 2, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 2),
                 (what + "the second line is sent").c_str());
            const auto marked = [&] { return access(mark.c_str(), F_OK) == 0; };
            Assert(292, !row.markWithSecond || run.program.WaitFor(marked, 30000),
                   (what + "the hang should begin with the second line").c_str());
            WriteFile(path, text + "# edited\n");
            run.client.Send("10003 G01 X3\r\n");
            Assert(292, run.program.WaitFor(marked, 30000),
                   (what + "the methods should hang when the third line comes").c_str());
            // The third line reaches the plug-in, which logs it only once it is converted.
            run.program.WaitUntilSettled();
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            const std::string output = run.program.GetOutput();
            Assert(293, ended && run.program.GetExitCode() == 0,
                   (what + "SIGTERM should end the program within the bound, cleanly; ended " + std::to_string(ended) +
                    ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + output)
                       .c_str());
            Same(294, RecordedMoves(run.record), Moves(1, 2), (what + "the third line is never sent").c_str());
            Assert(295,
                   output.find("at the stop and was abandoned") == std::string::npos &&
                       output.find("waiting for the plug-in was dropped unsent") != std::string::npos,
                   (what + "the third line ran no script: it is dropped unsent, not named as still running; output:\n" +
                    output)
                       .c_str());
            Assert(296, output.find(row.abandoned) != std::string::npos,
                   (what + "the log should say what was abandoned; output:\n" + output).c_str());
            std::remove(mark.c_str());
            std::remove(flag.c_str());
        }
    }

    // Every line's run holds 8 MB and its object's DESTROY takes 0.3 s as its copy ends, while
    // the copies themselves are made at once: 60 lines in one write are each sent, in order, and
    // the copies the helper threads hold stay bounded (the lines wait for the runs to end rather
    // than pile them up): the program's peak memory grows by far less than with every line's
    // run held at once (60 times 8 MB, and more).
    void CheckPlugInSlowDestroyKeepsCopiesBounded()
    {
        const std::string script =
            Write("slow-destroy.pl", std::string(kHead) +
                                         "sub Slow::DESTROY { select(undef, undef, undef, 0.3); }\n"
                                         "our $held = bless {}, 'Slow';\nour $kept = 'x' x (8 * 1024 * 1024);\n" +
                                         kMove);
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 300, script))
            return;
        run.client.Send("10001 G01 X1\r\n");
        Same(301, Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 1),
             "the first line is sent");
        run.program.WaitUntilSettled();
        const long before = PeakResidentKiB(run.program.GetId());
        std::vector<std::string> lines;
        for (int i = 2; i <= 60; ++i)
            lines.push_back("G01 X" + std::to_string(i));
        std::string burst;
        for (size_t i = 0; i < lines.size(); ++i)
            burst += std::to_string(10002 + i) + " " + lines[i] + "\r\n";
        run.client.Send(burst);
        Same(301, Recorded(run.record, 60, [&] { run.program.DrainWhenWritten(50); }), Moves(1, 60),
             "every line is sent, in order");
        const long grown = PeakResidentKiB(run.program.GetId()) - before;
        AssertMemory(302, before > 0 && grown < 400 * 1024,
                     "the copies held should stay bounded: the peak memory grew by " + std::to_string(grown / 1024) +
                         " MB");
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(303, ended && run.program.GetExitCode() == 0, "SIGTERM should end the program cleanly");
    }

    // A burst of 2,000 lines in one write, each converted slowly (its body sleeps 10 ms; the
    // second line's body waits until the test lets it go), the server answers the first move with
    // its emergency stop: the client gets the stop while the second line is still being
    // converted, the rest of the burst is dropped (the log says how many), and once the second
    // line is let go the server still gets no move but the first. As a table: a plain slow body,
    // and one whose END writes a small state file.
    void CheckPlugInServerStopDuringBurst()
    {
        struct Row
        {
            const char* name;
            const char* end;
        };
        const Row rows[] = {
            {"slow body", ""},
            {"END writing a state file",
             "END { if (open(my $out, '>', $file)) { print $out defined $x ? $x : 0; close($out); } }\n"}};
        int check = 120;
        for (const Row& row : rows)
        {
            const std::string name = std::string("burst-") + std::to_string(check);
            const std::string flag = m_scripts + "/" + name + ".go";
            const std::string state = m_scripts + "/" + name + ".state";
            std::remove(flag.c_str());
            const std::string script = std::string(kHead) + "my $file = '" + state + "';\n" +
                                       "if (defined $x && $x == 2) { until (-e '" + flag +
                                       "') { select(undef, undef, undef, 0.01); } }\n"
                                       "select(undef, undef, undef, 0.01);\n" +
                                       kMove + row.end;
            PlugInRun run(*m_folder);
            const std::string stop = "Error(3, 0515, \"Emergency stop\", \"Emergency stop\")";
            if (!StartPlugIn(run, check, Write(name + ".pl", script), {"-abortnth", "GoTo", "1", stop}))
                return;
            std::vector<std::string> lines;
            for (int i = 1; i <= 2000; ++i)
                lines.push_back("G01 X" + std::to_string(i));
            run.client.Send(Tagged(lines));
            const bool told = run.program.WaitFor(
                [&] { return run.client.Poll().find("E0000 ! " + stop) != std::string::npos; }, 60000);
            Assert(check + 1, told,
                   (std::string(row.name) +
                    ": the client should get the server's emergency stop while the burst is "
                    "converted; got\n" +
                    run.client.Poll().substr(0, 400))
                       .c_str());
            WriteFile(flag, "go");
            Assert(check + 2,
                   run.program.WaitOutput("1999 client lines waiting for the plug-in were dropped unsent", 60000),
                   (std::string(row.name) +
                    ": the log should say that the server's stop dropped the 1999 lines behind "
                    "the first; output:\n" +
                    run.program.GetOutput().substr(0, 2000))
                       .c_str());
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(check + 3, ended,
                   (std::string(row.name) + ": SIGTERM should end the program within the bound").c_str());
            Same(check + 4, RecordedMoves(run.record), Moves(1, 1),
                 (std::string(row.name) + ": the server gets no move of the burst after its stop").c_str());
            check += 20;
        }
    }

    // 300 lines in one write through a script whose body takes a few milliseconds: every move
    // reaches the server in order, and the client gets each line's acknowledgement before its
    // completion and the completions in the order of the lines.
    void CheckPlugInPipelinedAnswersInOrder()
    {
        const std::string script = std::string(kHead) + "select(undef, undef, undef, 0.002);\n" + kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 140, Write("pipelined.pl", script)))
            return;
        constexpr int kLines = 300;
        std::vector<std::string> lines;
        for (int i = 1; i <= kLines; ++i)
            lines.push_back("G01 X" + std::to_string(i));
        run.client.Send(Tagged(lines));
        const std::string last = std::to_string(10000 + kLines) + " %\r\n";
        const bool all = run.program.WaitFor([&] { return run.client.Poll().find(last) != std::string::npos; }, 120000);
        Assert(141, all,
               ("the client should get the last line's completion; got\n" + run.client.Poll().substr(0, 400)).c_str());
        Same(142, RecordedMoves(run.record), Moves(1, kLines),
             "every move of the pipelined run reaches the server in order");
        std::vector<std::string> completions;
        std::vector<std::string> expected;
        std::string early;
        std::vector<bool> acknowledged(kLines + 1, false);
        for (const std::string& line : Lines(run.client.Poll()))
        {
            if (line.size() < 7)
                continue;
            const int index = std::atoi(line.substr(0, 5).c_str()) - 10000;
            if (index < 1 || index > kLines)
                continue;
            if (line[6] == '&')
                acknowledged[static_cast<size_t>(index)] = true;
            else if (line[6] == '%')
            {
                completions.push_back(line.substr(0, 5));
                if (!acknowledged[static_cast<size_t>(index)] && early.empty())
                    early = line;
            }
        }
        for (int i = 1; i <= kLines; ++i)
            expected.push_back(std::to_string(10000 + i));
        Assert(143, early.empty(),
               ("every line is acknowledged before its completion; first without: " + early).c_str());
        Same(144, completions, expected, "the completions come in the order of the lines");
        run.program.SignalEnded(SIGTERM, kEndedWithin);
    }

    // What a line changes in the thread that runs it comes back once it is run: a line lowers its
    // priority (POSIX::nice) in its body, another in its END block, and once the lines are sent
    // no thread of the program has a nice value above the one it had after a plain first line
    // (the tests run as root, so it can be raised again); so with a line that blocks the
    // program's stop signals (POSIX::sigprocmask) in its body, and another in its END block: no
    // thread blocks one it did not block before, and SIGTERM ends the program cleanly.
    void CheckPlugInNiceComesBack()
    {
        struct Row
        {
            const char* name;
            const char* change;                                   // Perl that changes the running thread
            std::function<std::map<std::string, long>(int)> read; // a value per thread
            // True when the value now holds what the script changed and the value before did not
            // (a thread of the program may block every signal for a moment of its own).
            std::function<bool(long before, long now)> changed;
        };
        const Row rows[] = {
            {"nice value", "POSIX::nice(7)", ThreadNiceValues, [](long before, long now) { return now > before; }},
            {"blocked stop signals",
             "POSIX::sigprocmask(POSIX::SIG_BLOCK(), POSIX::SigSet->new(POSIX::SIGHUP(), POSIX::SIGINT(), "
             "POSIX::SIGTERM()))",
             ThreadStopSignalsBlocked, [](long before, long now) { return (now & ~before) != 0; }}};
        int check = 150;
        for (const Row& row : rows)
        {
            const std::string script = std::string(kHead) + "use POSIX ();\n" + "if ($line =~ /^CHANGE/) { " +
                                       row.change + "; }\n" + "END { " + row.change +
                                       " if defined $line && $line =~ /^ENDCHANGE/; }\n" + kMove;
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("thread-state-" + std::to_string(check) + ".pl", script)))
                return;
            const int pid = run.program.GetId();
            // A plain line first: the threads that run lines are there, as they were made.
            run.client.Send("10001 G01 X1\r\n");
            Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
            run.program.WaitFor([&] { return run.client.Poll().find("10001 %") != std::string::npos; }, 30000);
            const std::map<std::string, long> before = row.read(pid);
            run.client.Send("10002 CHANGE X2\r\n10003 ENDCHANGE X3\r\n10004 G01 X4\r\n");
            const std::vector<std::string> sent = Recorded(run.record, 4, [&] { run.program.DrainWhenWritten(50); });
            Same(check + 1, sent, Moves(1, 4), (std::string(row.name) + ": every line is sent").c_str());
            std::string changed;
            const bool back = run.program.WaitFor(
                [&]
                {
                    changed.clear();
                    for (const auto& [thread, value] : row.read(pid))
                    {
                        const auto found = before.find(thread);
                        if (found != before.end() && row.changed(found->second, value))
                            changed += "thread " + thread + ": " + std::to_string(found->second) + " before, " +
                                       std::to_string(value) + " now; ";
                    }
                    return changed.empty();
                },
                20000);
            Assert(check + 2, back,
                   (std::string(row.name) + ": every thread of the program should have it back; " + changed).c_str());
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(check + 3, ended && run.program.GetExitCode() == 0,
                   (std::string(row.name) + ": SIGTERM should end the program cleanly").c_str());
            check += 5;
        }
    }

    // A client writes three lines whose END blocks sleep for 9 s. A client that goes (a reset)
    // once the first is sent: the two behind it are dropped (the log says so), never sent to the
    // machine once the END block is over. A client that only ends its sending and still reads:
    // all three are sent, in turn, and answered, however long they waited for the plug-in.
    void CheckPlugInClosedClientLines()
    {
        struct Row
        {
            const char* name;
            bool reset; // else: shuts down its sending side and reads on
            int check;
        };
        const Row rows[] = {{"a client that goes with a reset", true, 160},
                            {"a client that only ends its sending", false, 430}};
        const std::string script = std::string(kHead) + kMove + "END { sleep 9; }\n";
        for (const Row& row : rows)
        {
            const int check = row.check;
            const std::string name = std::string(row.name) + ": ";
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("closed-client.pl", script)))
                return;
            run.client.Send(Tagged({"G01 X1", "G01 X2", "G01 X3"}));
            const std::vector<std::string> sent = Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
            Same(check + 1, sent, Moves(1, 1), (name + "the first line is sent").c_str());
            if (row.reset)
            {
                run.client.Reset();
                const bool dropped = run.program.WaitOutput(
                    "2 client lines waiting for the plug-in were dropped unsent: the client is gone", 40000);
                // Long enough for the END block to be over: a line not dropped would reach the server now.
                run.program.WaitFor([&] { return RecordedMoves(run.record).size() > 1; }, 12000);
                Assert(check + 2, dropped,
                       (name + "the log should say that the gone client's two waiting lines were dropped; output:\n" +
                        run.program.GetOutput())
                           .c_str());
                Same(check + 4, RecordedMoves(run.record), Moves(1, 1),
                     (name + "no line of the gone client is sent after it left").c_str());
            }
            else
            {
                run.client.FinishSending();
                const bool answered = run.program.WaitFor(
                    [&] { return run.client.Poll().find("10003 %\r\n") != std::string::npos; }, 120000);
                Assert(check + 2, answered,
                       (name + "the last line should be completed; the client got\n" + run.client.Poll() +
                        "\noutput:\n" + run.program.GetOutput())
                           .c_str());
                Same(check + 4, RecordedMoves(run.record), Moves(1, 3),
                     (name + "every line is sent, in order").c_str());
                Assert(check + 5, run.program.GetOutput().find("dropped unsent") == std::string::npos,
                       (name + "no line should be dropped; output:\n" + run.program.GetOutput()).c_str());
            }
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(check + 3, ended, (name + "SIGTERM should end the program within the bound").c_str());
        }
    }

    // A client sends a line whose body counts its runs in a file and, the first time, sleeps for
    // 9 s, and goes (a reset): the line is dropped (the log says so) while it is converted.
    // Another client then sends the same line under the same tag: its body runs again (the count
    // is 2), and the move sent is the one of that run.
    void CheckPlugInDroppedLineConvertedAgain()
    {
        const std::string counter = m_scripts + "/dropped-runs.txt";
        std::remove(counter.c_str());
        const std::string script = std::string(kHead) + "my $file = '" + counter + "';\nmy $n = 0;\n" +
                                   "if (open(my $in, '<', $file)) { $n = <$in> // 0; close($in); }\n" +
                                   "$n++;\nif (open(my $out, '>', $file)) { print $out $n; close($out); }\n" +
                                   "sleep 9 if $n == 1;\n$x = $n;\n" + kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 175, Write("dropped-again.pl", script)))
            return;
        run.client.Send("10001 G01 X0\r\n");
        run.program.WaitFor([&] { return ReadFile(counter) == "1"; }, 30000);
        run.client.Reset();
        const bool dropped = run.program.WaitOutput(
            "1 client line waiting for the plug-in was dropped unsent: the client is gone", 40000);
        Assert(176, dropped,
               ("the log should say that the gone client's line was dropped; output:\n" + run.program.GetOutput())
                   .c_str());
        RawClient again;
        Assert(177, again.ConnectAndSend(run.port, "10001 G01 X0\r\n"), "a second client should connect");
        const std::vector<std::string> sent = Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
        Same(178, sent, Moves(2, 2), "the line sent again is converted anew: the move of its own run is sent");
        Assert(174, ReadFile(counter) == "2",
               ("the line sent again should run its script again: the count is " + ReadFile(counter)).c_str());
        run.program.SignalEnded(SIGTERM, kEndedWithin);
    }

    // A line whose script body sleeps for a minute: SIGTERM while it runs ends the program
    // within the bound (with room for a busy machine), cleanly, no copy of it holding the client
    // port, the line is never sent, and the log names the line left running.
    void CheckPlugInStopDuringSlowBody()
    {
        const std::string started = m_scripts + "/slow-body.started";
        std::remove(started.c_str());
        const std::string script =
            std::string(kHead) + "if (open(my $out, '>', '" + started + "')) { close($out); }\nsleep 60;\n" + kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 180, Write("slow-body.pl", script)))
            return;
        run.client.Send("10001 G01 X1\r\n");
        const bool running = run.program.WaitFor([&] { return access(started.c_str(), F_OK) == 0; }, 30000);
        Assert(181, running, "the line's script body should start");
        constexpr int kStopWithin = 20000;
        const bool ended = run.program.SignalEnded(SIGTERM, kStopWithin);
        Assert(182, ended && run.program.GetExitCode() == 0,
               ("SIGTERM while a script body sleeps for a minute should end the program cleanly within " +
                std::to_string(kStopWithin / 1000) + " s; ended " + std::to_string(ended) + ", code " +
                std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                   .c_str());
        Assert(183, ended && PortIsFree(run.port),
               "no copy of the program should hold the client port once it has ended");
        Same(184, RecordedMoves(run.record), {}, "the line being converted at the stop is never sent");
        const std::string output = run.program.GetOutput();
        Assert(
            218,
            output.find("was still running the line \"G01 X1\" at the stop and was abandoned; nothing was sent "
                        "for it") != std::string::npos,
            ("the log should name the line whose script body was abandoned at the stop; output:\n" + output).c_str());
    }

    // A stop while a line's script waits on a command it started (qx, or the pipe of an open of
    // a command, read by line or by sysread): the program ends within the bound with code 0,
    // nothing is sent for the line, the log names it, and the command the script started is not
    // left running once the program has ended, also when it keeps SIGTERM from itself.
    void CheckPlugInStopEndsScriptCommands()
    {
        struct CommandCase
        {
            const char* what;
            const char* body; // @COMMAND@ is the command, which writes its id to a file and waits
            int signal;
            int check;
            // The line's move is sent (its END blocks wait), and the row that names the line.
            bool sent;
            const char* told;
            // The command runs another in the background and writes that one's id: what the
            // script's command started in turn ends too.
            bool inTurn;
            // The command (and what it runs) ignores SIGTERM.
            bool keepsTerm;
        };
        const char* const bodyLeft = "running the line \"WAIT X1\" at the stop";
        const char* const endLeft =
            "failed after the line \"WAIT X1\": still running at the stop, abandoned unfinished";
        const CommandCase cases[] = {
            {"qx of a command of 10 minutes", "my $out = qx(@COMMAND@);", SIGTERM, 10500, false, bodyLeft, false,
             false},
            {"a read by line of the pipe of a command of 10 minutes",
             "open(my $fh, '-|', \"@COMMAND@\") or die \"no command: $!\"; my $got = <$fh>;", SIGINT, 10510, false,
             bodyLeft, false, false},
            {"a sysread of the pipe of a command of 10 minutes",
             "open(my $fh, '-|', \"@COMMAND@\") or die \"no command: $!\"; my $got; sysread($fh, $got, 64);", SIGHUP,
             10520, false, bodyLeft, false, false},
            {"an END block's qx of a command of 10 minutes", "END { my $out = qx(@COMMAND@) if $line =~ /^WAIT/; }",
             SIGTERM, 10530, true, endLeft, false, false},
            {"qx of a shell whose command of 10 minutes runs in the background", "my $out = qx(@COMMAND@);", SIGTERM,
             10540, false, bodyLeft, true, false},
            {"system of a shell that waits for its command of 10 minutes", "system(\"@COMMAND@\");", SIGINT, 10550,
             false, bodyLeft, true, false},
            {"qx of a command of 10 minutes that keeps SIGTERM from itself", "my $out = qx(@COMMAND@);", SIGTERM, 11200,
             false, bodyLeft, false, true},
            {"an END block's qx of a command of 10 minutes that keeps SIGTERM from itself",
             "END { my $out = qx(@COMMAND@) if $line =~ /^WAIT/; }", SIGHUP, 11210, true, endLeft, false, true},
            {"qx of a shell whose command of 10 minutes in the background keeps SIGTERM from itself",
             "my $out = qx(@COMMAND@);", SIGINT, 11220, false, bodyLeft, true, true},
        };
        for (const CommandCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            const std::string idFile = m_scripts + "/command-" + std::to_string(check) + ".id";
            std::remove(idFile.c_str());
            // The command is the shell that wrote its id, become the sleep (its id escaped from Perl).
            const std::string command = std::string(row.keepsTerm ? "trap '' TERM; " : "") +
                                        (row.inTurn ? "sleep 600 & echo \\$! > " + idFile + "; wait"
                                                    : "echo \\$\\$ > " + idFile + "; exec sleep 600");
            std::string body = row.body;
            body.replace(body.find("@COMMAND@"), 9, command);
            // An END block runs for every line: only the first line's waits.
            const std::string script = std::string(kHead) + "if ($line =~ /^WAIT/) { " + body + " }\n" + kMove;
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("command-" + std::to_string(check) + ".pl", script)))
                return;
            run.client.Send("10001 WAIT X1\r\n10002 G01 X2\r\n");
            int pid = 0;
            const bool started = CommandRuns(run, idFile, pid);
            if (!Assert(check + 1, started, (what + "the script's command should start").c_str()))
            {
                run.program.Kill();
                return;
            }
            const bool ended = run.program.SignalEnded(row.signal, kEndedWithin);
            Assert(check + 2, ended && run.program.GetExitCode() == 0,
                   (what + "the stop should end the program cleanly within the bound; ended " + std::to_string(ended) +
                    ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                       .c_str());
            Same(check + 3, RecordedMoves(run.record), row.sent ? Moves(1, 1) : std::vector<std::string>{},
                 (what + "nothing is sent for the line the stop met or after it").c_str());
            const std::string output = run.program.GetOutput();
            Assert(check + 4, output.find(row.told) != std::string::npos,
                   (what + "the log should name the line the stop met; output:\n" + output).c_str());
            const bool gone = run.program.WaitFor([&] { return !vekOrvaneProgram::ProcessRuns(pid); }, 30000);
            Assert(check + 5, gone,
                   (what + "the command the script started should not run on after the program ended").c_str());
            if (!gone)
                kill(pid, SIGKILL);
        }
    }

    // A stop while a line's END block waits on a command whose TERM-proof child keeps the grace
    // waiting: the line's object's DESTROY, which runs once its worker was let go, starts no
    // command that outlives the program (it is refused, or ends with it).
    void CheckPlugInStopDestroyStartsNoCommand()
    {
        struct DestroyCase
        {
            const char* what;
            int signal;
            int check;
        };
        const DestroyCase cases[] = {
            {"a DESTROY's system after the bound ended its END block's qx, at SIGTERM", SIGTERM, 13000},
            {"a DESTROY's system after the bound ended its END block's qx, at SIGHUP", SIGHUP, 13010},
        };
        for (const DestroyCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            const std::string mark = m_scripts + "/destroy-" + std::to_string(check) + ".mark";
            const std::string idFile = m_scripts + "/destroy-" + std::to_string(check) + ".id";
            const std::string doneFile = m_scripts + "/destroy-" + std::to_string(check) + ".done";
            for (const std::string& file : {mark, idFile, doneFile})
                std::remove(file.c_str());
            const std::string script =
                std::string(kHead) + "if ($line =~ /^WAIT/) { our $kept = bless {}, 'Kept'; }\n" +
                "sub Kept::DESTROY { my $status = system('sh', '-c', \"echo \\$\\$ > " + idFile +
                "; exec sleep 690\"); if (open(my $done, '>', '" + doneFile +
                "')) { print $done $status; close($done); } }\n"
                "END { if ($line =~ /^WAIT/) { if (open(my $m, '>', '" +
                mark +
                "')) { close($m); } my $out = qx((trap '' TERM; exec sleep 692) > /dev/null & exec sleep 693); } }\n" +
                kMove;
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("destroy-" + std::to_string(check) + ".pl", script)))
                return;
            run.client.Send("10001 WAIT X1\r\n10002 G01 X2\r\n");
            const bool marked = run.program.WaitFor([&] { return std::filesystem::exists(mark); }, 30000);
            if (!Assert(check + 1, marked,
                        (what + "the line's END block should start; output:\n" + run.program.GetOutput()).c_str()))
            {
                run.program.Kill();
                return;
            }
            const bool ended = run.program.SignalEnded(row.signal, kEndedWithin);
            Assert(check + 2, ended && run.program.GetExitCode() == 0,
                   (what + "the stop should end the program cleanly within the bound; ended " + std::to_string(ended) +
                    ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                       .c_str());
            const std::string output = run.program.GetOutput();
            Assert(check + 3,
                   output.find("failed after the line \"WAIT X1\": still running at the stop, abandoned unfinished") !=
                       std::string::npos,
                   (what + "the log should name the line whose END block the stop met; output:\n" + output).c_str());
            // The DESTROY's command names itself, or the DESTROY tells its refusal.
            run.program.WaitFor([&] { return !ReadFile(idFile).empty() || std::filesystem::exists(doneFile); }, 30000);
            const int pid = std::atoi(ReadFile(idFile).c_str());
            const bool refused = pid == 0 && std::filesystem::exists(doneFile);
            const bool gone =
                refused || (pid > 0 && run.program.WaitFor([&] { return !vekOrvaneProgram::ProcessRuns(pid); }, 30000));
            Assert(check + 4, gone,
                   (what + "the command " + std::to_string(pid) +
                    " the DESTROY started should not run on after the program ended")
                       .c_str());
            if (!gone && pid > 0)
                kill(pid, SIGKILL);
        }
    }

    // A stop while a copy of the script is being made and its CLONE method waits on a command
    // (a system, a qx of a command that keeps SIGTERM from itself, the read of a piped open's
    // command), then starts another once that wait is over: the program ends within the bound
    // with code 0, the log says the copy was abandoned unfinished, the command the CLONE waited
    // on is not left running once the program has ended, and the one it starts after it was let
    // go is refused, or ends with it.
    void CheckPlugInStopEndsCloneCommands()
    {
        struct CloneCase
        {
            const char* what;
            const char* wait; // @ID@ is the file the command writes its id to
            int signal;
            int check;
        };
        const CloneCase cases[] = {
            {"a CLONE's system of a command of 10 minutes", "system('sh', '-c', 'echo $$ > @ID@; exec sleep 690');",
             SIGTERM, 13300},
            {"a CLONE's qx of a command of 10 minutes that keeps SIGTERM from itself",
             "my $out = qx(trap '' TERM; echo \\$\\$ > @ID@; exec sleep 690);", SIGHUP, 13310},
            {"a CLONE's read of the pipe of a command of 10 minutes",
             "open(my $fh, '-|', 'sh', '-c', 'echo $$ > @ID@; exec sleep 690') or die \"no command: $!\"; my $got = "
             "<$fh>;",
             SIGINT, 13320},
        };
        for (const CloneCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            const std::string name = m_scripts + "/clone-command-" + std::to_string(check);
            const std::string idFile = name + ".id";
            const std::string laterFile = name + ".later";
            const std::string doneFile = name + ".done";
            for (const std::string& file : {idFile, laterFile, doneFile})
                std::remove(file.c_str());
            std::string wait = row.wait;
            wait.replace(wait.find("@ID@"), 4, idFile);
            const std::string script = std::string(kHead) + "sub CLONE { " + wait +
                                       " my $status = system('sh', '-c', 'echo $$ > " + laterFile +
                                       "; exec sleep 691'); if (open(my $done, '>', '" + doneFile +
                                       "')) { print $done $status; close($done); } }\n" + kMove;
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("clone-command-" + std::to_string(check) + ".pl", script)))
                return;
            run.client.Send("10001 G01 X1\r\n10002 G01 X2\r\n");
            int pid = 0;
            const bool started = CommandRuns(run, idFile, pid);
            if (!Assert(check + 1, started,
                        (what + "the CLONE's command should start; output:\n" + run.program.GetOutput()).c_str()))
            {
                run.program.Kill();
                return;
            }
            const bool ended = run.program.SignalEnded(row.signal, kEndedWithin);
            Assert(check + 2, ended && run.program.GetExitCode() == 0,
                   (what + "the stop should end the program cleanly within the bound; ended " + std::to_string(ended) +
                    ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                       .c_str());
            const std::string output = run.program.GetOutput();
            Assert(check + 3,
                   output.find("a copy of the script still being made at the stop (its CLONE methods still running), "
                               "abandoned unfinished") != std::string::npos,
                   (what + "the log should say the copy being made was abandoned; output:\n" + output).c_str());
            const bool gone = run.program.WaitFor([&] { return !vekOrvaneProgram::ProcessRuns(pid); }, 30000);
            Assert(check + 4, gone,
                   (what + "the command " + std::to_string(pid) +
                    " the CLONE waited on should not run on after the program ended")
                       .c_str());
            if (!gone)
                kill(pid, SIGKILL);
            // The later command names itself, or the CLONE tells its refusal; with the program
            // ended before the CLONE came to it, neither comes and it never started.
            run.program.WaitFor([&] { return !ReadFile(laterFile).empty() || std::filesystem::exists(doneFile); },
                                15000);
            const int later = std::atoi(ReadFile(laterFile).c_str());
            const bool laterGone =
                later == 0 || run.program.WaitFor([&] { return !vekOrvaneProgram::ProcessRuns(later); }, 30000);
            Assert(check + 5, laterGone,
                   (what + "the command " + std::to_string(later) +
                    " the CLONE started after it was let go should not run on after the program ended")
                       .c_str());
            if (!laterGone)
                kill(later, SIGKILL);
        }
    }

    // A copy of the script made ahead whose CLONE method waits on a command of 10 minutes that
    // keeps SIGTERM from itself, and the client leaves: the next client's line waits for it no
    // longer than a stop does and is converted by the script compiled again, the log says the
    // copy was abandoned unfinished, and the command the CLONE waited on does not run on.
    void CheckPlugInLeftClientsCloneHangs()
    {
        const int check = 13550;
        const std::string name = m_scripts + "/left-clone-" + std::to_string(check);
        const std::string countFile = name + ".count";
        const std::string idFile = name + ".id";
        for (const std::string& file : {countFile, idFile})
            std::remove(file.c_str());
        // The third copy's CLONE waits: the first two are made ahead as the script is compiled,
        // the third once the first line took its copy, and the next line waits for it.
        const std::string script = std::string(kHead) + "sub CLONE { my $n = 0; if (open(my $in, '<', '" + countFile +
                                   "')) { $n = <$in> // 0; close($in); } $n += 1; if (open(my $out, '>', '" +
                                   countFile + "')) { print $out $n; close($out); } system('sh', '-c', 'trap \"\" " +
                                   "TERM; echo $$ > " + idFile + "; exec sleep 682') if $n == 3; }\n" + kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, check, Write("left-clone-" + std::to_string(check) + ".pl", script)))
            return;
        const auto pump = [&run] { run.program.DrainWhenWritten(50); };
        run.client.Send("10001 G01 X1\r\n10002 G01 X2\r\n");
        int pid = 0;
        const bool started = CommandRuns(run, idFile, pid, "10002 %");
        if (!Assert(check + 1, started,
                    ("the first lines should be converted and the CLONE's command start; output:\n" +
                     run.program.GetOutput())
                        .c_str()))
        {
            run.program.Kill();
            return;
        }
        run.client.Close();
        run.program.WaitOutput("Client has disconnected", 30000);
        RawClient next;
        Assert(check + 2, next.ConnectAndSend(run.port, "10004 G01 X4\r\n"), "the next client should connect and send");
        const bool reached = run.program.WaitFor(
            [&]
            {
                pump();
                for (const std::string& move : RecordedMoves(run.record))
                    if (move == "GoTo(X(4))")
                        return true;
                return false;
            },
            90000);
        Assert(check + 3, reached,
               ("the next client's line should be converted and reach the server; output:\n" + run.program.GetOutput())
                   .c_str());
        run.program.WaitFor([&] { return run.program.GetOutput().find("abandoned unfinished") != std::string::npos; },
                            30000);
        const std::string output = run.program.GetOutput();
        Assert(check + 4,
               output.find("a copy of the script still being made 5 s after their client left") != std::string::npos &&
                   output.find("(its CLONE methods still running), abandoned unfinished") != std::string::npos,
               ("the log should say the copy being made was abandoned; output:\n" + output).c_str());
        const bool gone = run.program.WaitFor([&] { return !vekOrvaneProgram::ProcessRuns(pid); }, 30000);
        Assert(check + 5, gone,
               ("the command " + std::to_string(pid) + " the CLONE waited on should not run on").c_str());
        if (!gone)
            kill(pid, SIGKILL);
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(check + 6, ended && run.program.GetExitCode() == 0, "SIGTERM should end the program cleanly");
    }

    // The copy of the script made ahead once a line took its copy (by the helper thread that
    // made the line's copy) hangs in its CLONE method on a command of 10 minutes that keeps
    // SIGTERM from itself, and the line returns only once that command runs: the line's END
    // block still runs while the CLONE waits, the next line finds what it kept and reaches the
    // server, and SIGTERM ends the program cleanly, the command with it.
    void CheckPlugInEndWhileNextCopyCloneHangs()
    {
        const int check = 13860;
        const std::string name = m_scripts + "/end-clone-" + std::to_string(check);
        const std::string countFile = name + ".count";
        const std::string flag = name + ".flag";
        const std::string taken = name + ".taken";
        const std::string idFile = name + ".id";
        const std::string markFile = name + ".mark";
        for (const std::string& file : {countFile, flag, taken, idFile, markFile})
            std::remove(file.c_str());
        // Each copy counts itself; the first made once the flag is there hangs. Line 2 waits for
        // its command and its END block appends a mark; line 3 moves by the marks it finds.
        const std::string script =
            std::string(kHead) + "sub CLONE { my $n = 0; if (open(my $in, '<', '" + countFile +
            "')) { $n = <$in> // 0; close($in); } $n += 1; if (open(my $out, '>', '" + countFile +
            "')) { print $out $n; close($out); } if (-e '" + flag + "' && !-e '" + taken +
            "') { if (open(my $t, '>', '" + taken +
            "')) { close($t); } system('sh', '-c', 'trap \"\" TERM; echo $$ > " + idFile +
            "; exec sleep 685'); } }\n"
            "if ($x == 2) { my $until = time + 60; select(undef, undef, undef, 0.05) until -s '" +
            idFile +
            "' || time > $until; }\n"
            "if ($x == 3 && open(my $in, '<', '" +
            markFile + "')) { my @marks = <$in>; close($in); $x += 10 * @marks; }\n" + kMove +
            "END { if ($x == 2 && open(my $out, '>>', '" + markFile +
            "')) { print $out \"end $x\\n\"; close($out); } }\n";
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, check, Write("end-clone-" + std::to_string(check) + ".pl", script)))
            return;
        const auto pump = [&run] { run.program.DrainWhenWritten(50); };
        // The first line, and the copies made ahead after it: one ready with each helper thread.
        run.client.Send("10001 G01 X1\r\n");
        const bool first = run.program.WaitFor(
            [&] {
                return std::atoi(ReadFile(countFile).c_str()) == 3 &&
                       run.client.Poll().find("10001 %") != std::string::npos;
            },
            30000);
        if (!Assert(check + 1, first,
                    ("the first line should be converted and three copies made; output:\n" + run.program.GetOutput())
                        .c_str()))
        {
            run.program.Kill();
            return;
        }
        WriteFile(flag, "1");
        run.client.Send("10002 G01 X2\r\n");
        int pid = 0;
        const bool hangs = CommandRuns(run, idFile, pid, "10002 %");
        if (!Assert(check + 2, hangs,
                    ("the second line should be converted and the CLONE's command start; output:\n" +
                     run.program.GetOutput())
                        .c_str()))
        {
            run.program.Kill();
            return;
        }
        const bool ended = run.program.WaitFor([&] { return ReadFile(markFile) == "end 2\n"; }, 30000);
        Assert(check + 3, ended && vekOrvaneProgram::ProcessRuns(pid),
               ("the second line's END block should run while the CLONE of the copy made after it waits; output:\n" +
                run.program.GetOutput())
                   .c_str());
        if (ended)
        {
            run.client.Send("10003 G01 X3\r\n");
            const bool reached = run.program.WaitFor(
                [&]
                {
                    pump();
                    for (const std::string& move : RecordedMoves(run.record))
                        if (move == "GoTo(X(13))")
                            return true;
                    return false;
                },
                90000);
            Assert(check + 4, reached,
                   ("the next line should find the END block's mark and reach the server; output:\n" +
                    run.program.GetOutput())
                       .c_str());
        }
        const bool stopped = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(check + 5, stopped && run.program.GetExitCode() == 0,
               ("SIGTERM should end the program cleanly; output:\n" + run.program.GetOutput()).c_str());
        const bool gone = run.program.WaitFor([&] { return !vekOrvaneProgram::ProcessRuns(pid); }, 30000);
        Assert(check + 6, gone,
               ("the command " + std::to_string(pid) + " the CLONE waited on should not run on").c_str());
        if (!gone)
            kill(pid, SIGKILL);
    }

    // Two clients in turn, each leaving a copy of the script made ahead whose CLONE method waits
    // on a command of 10 minutes that keeps SIGTERM from itself; the third client's first line
    // takes the copy the other worker had ready, and its next lines, one write each and then
    // 1,000 in one write, wait for the copy still being made no longer than a stop does: every
    // line of every client reaches the server, the log says the copy was abandoned unfinished
    // after the second client left, and neither command the CLONEs waited on runs on.
    void CheckPlugInLeftClientsReadyCopyCloneHangs()
    {
        const int check = 13700;
        const std::string name = m_scripts + "/left-ready-clone-" + std::to_string(check);
        const std::string countFile = name + ".count";
        const std::string firstId = name + ".id1";
        const std::string secondId = name + ".id2";
        const std::string flag = name + ".flag";
        const std::string flagTaken = name + ".taken";
        for (const std::string& file : {countFile, firstId, secondId, flag, flagTaken})
            std::remove(file.c_str());
        // The third copy's CLONE waits, as does the first one made once the flag is there.
        const std::string script =
            std::string(kHead) + "sub CLONE { my $n = 0; if (open(my $in, '<', '" + countFile +
            "')) { $n = <$in> // 0; close($in); } $n += 1; if (open(my $out, '>', '" + countFile +
            "')) { print $out $n; close($out); } if ($n == 3) { system('sh', '-c', 'trap \"\" TERM; echo $$ > " +
            firstId + "; exec sleep 683'); return; } if (-e '" + flag + "' && !-e '" + flagTaken +
            "') { if (open(my $taken, '>', '" + flagTaken + "')) { close($taken); } system('sh', '-c', 'trap \"\" " +
            "TERM; echo $$ > " + secondId + "; exec sleep 684'); } }\n" + kMove;
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, check, Write("left-ready-clone-" + std::to_string(check) + ".pl", script)))
            return;
        RawClient second;
        RawClient third;
        const auto pump = [&]
        {
            run.program.DrainWhenWritten(50);
            second.Poll();
            third.Poll();
        };
        const auto reached = [&](const std::string& move)
        {
            return run.program.WaitFor(
                [&]
                {
                    pump();
                    for (const std::string& recorded : RecordedMoves(run.record))
                        if (recorded == move)
                            return true;
                    return false;
                },
                90000);
        };
        const auto runningId = [](const std::string& file, int& pid)
        {
            pid = std::atoi(ReadFile(file).c_str());
            return pid > 0 && vekOrvaneProgram::ProcessRuns(pid);
        };
        // The first client: its two lines, and the third copy's CLONE waits as it leaves.
        run.client.Send("10001 G01 X1\r\n10002 G01 X2\r\n");
        int firstPid = 0;
        const bool firstHangs = run.program.WaitFor(
            [&] { return runningId(firstId, firstPid) && run.client.Poll().find("10002 %") != std::string::npos; },
            30000);
        if (!Assert(check + 1, firstHangs,
                    ("the first lines should be converted and the CLONE's command start; output:\n" +
                     run.program.GetOutput())
                        .c_str()))
        {
            run.program.Kill();
            return;
        }
        run.client.Close();
        run.program.WaitOutput("Client has disconnected", 30000);
        // The second client: its first line runs on the script compiled again; once the copies
        // ahead are made, the flag makes the next copy's CLONE wait, and the client leaves.
        Assert(check + 2, second.ConnectAndSend(run.port, "10003 G01 X3\r\n"),
               "the second client should connect and send");
        Assert(check + 3, reached("GoTo(X(3))"),
               ("the second client's first line should reach the server; output:\n" + run.program.GetOutput()).c_str());
        run.program.WaitFor([&] { return std::atoi(ReadFile(countFile).c_str()) >= 6; }, 30000);
        WriteFile(flag, "1");
        second.Send("10004 G01 X4\r\n");
        int secondPid = 0;
        const bool secondHangs = run.program.WaitFor(
            [&]
            {
                pump();
                return runningId(secondId, secondPid) && second.Poll().find("10004 %") != std::string::npos;
            },
            30000);
        if (!Assert(check + 4, secondHangs,
                    ("the second client's next line should be converted and the flagged CLONE's command start; "
                     "output:\n" +
                     run.program.GetOutput())
                        .c_str()))
        {
            run.program.Kill();
            return;
        }
        const size_t secondLeft = run.program.GetOutput().size();
        second.Close();
        run.program.WaitFor(
            [&] { return run.program.GetOutput().find("Client has disconnected", secondLeft) != std::string::npos; },
            30000);
        // The third client: a line, three more one write each, then 1,000 in one write.
        Assert(check + 5, third.ConnectAndSend(run.port, "10005 G01 X5\r\n"),
               "the third client should connect and send");
        Assert(check + 6, reached("GoTo(X(5))"),
               ("the third client's first line should reach the server; output:\n" + run.program.GetOutput()).c_str());
        for (int x = 6; x <= 8; ++x)
            third.Send(std::to_string(10000 + x) + " G01 X" + std::to_string(x) + "\r\n");
        const int last = 1008;
        std::string burst;
        for (int x = 9; x <= last; ++x)
            burst += std::to_string(10000 + x) + " G01 X" + std::to_string(x) + "\r\n";
        third.Send(burst);
        const std::vector<std::string> sent = Recorded(run.record, static_cast<size_t>(last), pump);
        Same(check + 7, sent, Moves(1, last), "every line of the three clients should reach the server, in order");
        const std::string row = "a copy of the script still being made 5 s after their client left";
        run.program.WaitFor(
            [&]
            {
                const size_t at = run.program.GetOutput().find(row, secondLeft);
                return at != std::string::npos &&
                       run.program.GetOutput().find("abandoned unfinished", at) != std::string::npos;
            },
            30000);
        const std::string output = run.program.GetOutput();
        const size_t at = output.find(row, secondLeft);
        Assert(check + 8,
               at != std::string::npos &&
                   output.find("(its CLONE methods still running), abandoned unfinished", at) != std::string::npos,
               ("the log should say the copy being made as the second client left was abandoned; output:\n" +
                output.substr(secondLeft))
                   .c_str());
        const struct
        {
            int pid;
            int check;
        } commands[] = {{firstPid, check + 9}, {secondPid, check + 10}};
        for (const auto& command : commands)
        {
            const bool gone = run.program.WaitFor([&] { return !vekOrvaneProgram::ProcessRuns(command.pid); }, 30000);
            Assert(command.check, gone,
                   ("the command " + std::to_string(command.pid) + " a CLONE waited on should not run on").c_str());
            if (!gone)
                kill(command.pid, SIGKILL);
        }
        const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(
            check + 11, ended && run.program.GetExitCode() == 0,
            ("SIGTERM should end the program cleanly; output:\n" + run.program.GetOutput().substr(secondLeft)).c_str());
    }

    // A client sends a line the script replaces by an arc of 3000 moves (with a line behind it, or
    // last), or a line whose script body runs 12 s, in one write, and shuts down its sending side
    // (as `nc -N` does) while it reads on; the server takes 10 ms a command, so the arc runs for
    // more than 30 s with nothing for the client meanwhile. The server's answers to the arc's
    // moves keep the client, and the line behind, which waits all that time for the arc to go
    // out; the slow line is the client's command while the plug-in converts it: every move is
    // sent, in order, every line is completed, and the client is not closed.
    void CheckPlugInFinishedClientLongArc()
    {
        struct ArcRow
        {
            const char* what;
            const char* lines;
            const char* last; // the completion of the last line
            bool arc;         // the first line is the arc (else its body runs 12 s)
            bool behind;      // a move of X2 follows the first line
            int check;
        };
        const ArcRow rows[] = {
            {"a line behind the arc", "10001 ARC X1\r\n10002 G01 X2\r\n", "10002 %\r\n", true, true, 13790},
            {"the arc last", "10001 ARC X1\r\n", "10001 %\r\n", true, false, 13794},
            {"a line behind a body of 12 s", "10001 SLOW X1\r\n10002 G01 X2\r\n", "10002 %\r\n", false, true, 13900},
        };
        const int points = 3000;
        const std::string script = std::string(kHead) +
                                   "if ($line =~ /^ARC/) {\n"
                                   "@l_IppCmds = map { 'GoTo(X(' . ($x * 10000 + $_) . '))' } 1 .. " +
                                   std::to_string(points) +
                                   ";\n@g_IppTags = (21) x @l_IppCmds;\n"
                                   "@g_IppArgs = map { /\\((X\\(\\d+\\))\\)/ ? $1 : '' } @l_IppCmds;\n} else {\n" +
                                   "sleep 12 if $line =~ /^SLOW/;\n" + kMove + "}\n";
        for (const ArcRow& row : rows)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("finished-long-arc.pl", script), {"-delay", "10"}))
                return;
            run.client.Send(row.lines);
            run.client.FinishSending();
            const bool answered = run.program.WaitFor(
                [&]
                {
                    run.program.DrainWhenWritten(50);
                    return run.client.Poll().find(row.last) != std::string::npos || run.client.IsClosed();
                },
                180000);
            const std::string got = run.client.Poll();
            Assert(check + 1,
                   answered && got.find("10001 %\r\n") != std::string::npos &&
                       got.find(row.last) != std::string::npos && got.find("E0000") == std::string::npos,
                   (what + "every line should be completed and the client kept; it got\n" + got + "\noutput:\n" +
                    run.program.GetOutput())
                       .c_str());
            std::vector<std::string> expected = row.arc ? Moves(10001, 10000 + points) : Moves(1, 1);
            if (row.behind)
                expected.push_back("GoTo(X(2))");
            Same(check + 2, RecordedMoves(run.record), expected,
                 (what + "every move of the first line is sent, then the line behind it").c_str());
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            Assert(check + 3, ended && run.program.GetExitCode() == 0,
                   (what + "SIGTERM should end the program cleanly").c_str());
        }
    }

    // Through the plug-in: the script's CLONE method, as the first copy of the script is made,
    // leaves for / with the umask 077 and opens STDOUT and STDERR onto a file of its own (an open of
    // each, POSIX::dup2 onto 1 and 2, or copies of a handle on the file), prints to both and
    // returns; then 300 lines of one write each print to both. The file holds the CLONE's prints
    // as plain Perl leaves them when a thread is made, and nothing else; the program's output
    // holds the lines' prints and its own rows, and each line ran in the program's folder and
    // umask.
    void CheckPlugInCloneRedirectComesBack()
    {
        struct CloneRow
        {
            const char* what;
            const char* redirect; // @FILE@ is the script's file
            int check;
        };
        const CloneRow cases[] = {
            {"both opened onto the file",
             "open(STDOUT, '>>', '@FILE@') or die \"stdout: $!\\n\"; open(STDERR, '>>', '@FILE@') or die \"stderr: "
             "$!\\n\";",
             13500},
            {"POSIX::dup2 of a handle on the file onto 1 and 2",
             "open(my $fh, '>>', '@FILE@') or die \"file: $!\\n\"; POSIX::dup2(fileno($fh), 1); "
             "POSIX::dup2(fileno($fh), 2);",
             13506},
            {"both copies of a handle on the file",
             "open(my $fh, '>>', '@FILE@') or die \"file: $!\\n\"; open(STDOUT, '>&', $fh) or die \"stdout: "
             "$!\\n\"; open(STDERR, '>&', $fh) or die \"stderr: $!\\n\";",
             13512},
        };
        const std::string lib = m_scripts + "/clone-redirect-lib";
        mkdir(lib.c_str(), 0700);
        const int lineCount = 300;
        std::vector<std::string> lines;
        for (int i = 1; i <= lineCount; ++i)
            lines.push_back("G01 X" + std::to_string(i));
        for (const CloneRow& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string("the plug-in, a CLONE with ") + row.what + ": ";
            const std::string tag = std::to_string(check);
            const std::string file = m_scripts + "/clone-redirect-" + tag + ".log";
            const std::string once = m_scripts + "/clone-redirect-" + tag + ".once";
            std::string redirect = row.redirect;
            for (size_t at = redirect.find("@FILE@"); at != std::string::npos; at = redirect.find("@FILE@"))
                redirect.replace(at, 6, file);
            // The first copy only: the file marks that it came.
            const std::string module = "CloneRedirect" + tag;
            WriteFile(lib + "/" + module + ".pm",
                      "package " + module + ";\nuse POSIX ();\nsub CLONE { return if -e '" + once +
                          "'; if (open(my $mark, '>', '" + once + "')) { close($mark); } chdir('/'); umask(077); " +
                          redirect + " print \"clone-out\\n\"; print STDERR \"clone-err\\n\"; }\n1;\n");
            // What plain Perl leaves in the file as it makes a thread.
            for (const std::string& gone : {file, once})
                std::remove(gone.c_str());
            const std::string plainRun =
                "perl -I'" + lib + "' -M" + module + " -Mthreads -e 'threads->create(sub { })->join' >/dev/null 2>&1";
            const int plainStatus = std::system(plainRun.c_str());
            const std::string plain = ReadFile(file);
            Assert(check,
                   plainStatus == 0 && plain.find("clone-out") != std::string::npos &&
                       plain.find("clone-err") != std::string::npos,
                   (what + "plain perl should leave both prints in the file; status " + std::to_string(plainStatus) +
                    ", it holds:\n" + plain)
                       .c_str());
            for (const std::string& gone : {file, once})
                std::remove(gone.c_str());
            const std::string script =
                Write("clone-redirect-" + tag + ".pl",
                      "use lib '" + lib + "';\nuse " + module + ";\n" + kHead +
                          "use Cwd ();\nmy $place = Cwd::getcwd() ne '/' && umask() != 077 ? 'home' : 'moved';\n"
                          "print \"line-out $x $place\\n\"; print STDERR \"line-err $x\\n\";\n" +
                          kMove);
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check + 1, script))
                return;
            run.client.Send(Tagged(lines));
            const std::vector<std::string> sent =
                Recorded(run.record, lines.size(), [&] { run.program.DrainWhenWritten(50); });
            Same(check + 2, sent, Moves(1, lineCount), (what + "every line is sent").c_str());
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            const std::string output = run.program.GetOutput();
            const std::string kept = ReadFile(file);
            Assert(check + 3, ended && run.program.GetExitCode() == 0,
                   (what + "the stop should end the program cleanly; ended " + std::to_string(ended) + ", code " +
                    std::to_string(run.program.GetExitCode()))
                       .c_str());
            AssertText(check + 4, vekString(kept.c_str()), plain.c_str(),
                       (what +
                        "the script's file should hold what its CLONE printed, as plain perl leaves it, and "
                        "nothing of the lines' or the program's; output:\n" +
                        output)
                           .c_str());
            const std::string last = std::to_string(lineCount);
            Assert(check + 5,
                   output.find("line-out " + last + " home\n") != std::string::npos &&
                       output.find(" moved\n") == std::string::npos &&
                       output.find("line-err " + last + "\n") != std::string::npos &&
                       output.find("clone-") == std::string::npos &&
                       output.find("Stopped listening") != std::string::npos,
                   (what +
                    "the program's output should hold the lines' prints and its own rows, none of the "
                    "CLONE's; output:\n" +
                    output)
                       .c_str());
        }
    }

    bool StartMillLink(Simulator& simulator, const std::string& record, int check)
    {
        std::remove(record.c_str());
        return Assert(check, simulator.Start(FreePorts(1)[0], {"-record", record, "-mutex", "OrvaneMillScriptLinesMutex"}),
                      "the simulator should start");
    }

    void CheckMillLinkEndBeforeNextLine()
    {
        const std::string counter = m_scripts + "/mill-counter.txt";
        std::remove(counter.c_str());
        const std::string record = m_folder->File("mill-counter-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 50))
            return;
        MillSession session(this, simulator.GetPort(), Write("mill-counter.pl", CounterScript(counter)));
        if (!Assert(51, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        const size_t before = RecordedMoves(record).size();
        std::string text;
        for (int i = 0; i < 10; ++i)
            text += "G01\r\n";
        client->SendText(text);
        const std::vector<std::string> all = Recorded(record, before + 10, [] { platform::MessageLoop::PumpFor(50); });
        const std::vector<std::string> sent(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
        Same(52, sent, Moves(0, 9), "the Mill link: each line reads the count its predecessor's END wrote");
    }

    void CheckMillLinkLeavesProgramPlace()
    {
        const std::string record = m_folder->File("mill-place-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 60))
            return;
        const int pid = static_cast<int>(getpid());
        const std::string folder = WorkingFolder(pid);
        const std::string umask = Umask(pid);
        MillSession session(this, simulator.GetPort(), Write("mill-place.pl", PlaceScript()));
        if (!Assert(61, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        const size_t before = RecordedMoves(record).size();
        std::string text;
        for (const char* line : kPlaceLines)
            text += std::string(line) + "\r\n";
        client->SendText(text);
        const std::vector<std::string> all = Recorded(record, before + 6, [] { platform::MessageLoop::PumpFor(50); });
        const std::vector<std::string> sent(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
        Same(62, sent, Moves(1, 6), "the Mill link: lines after one that left the folder still run");
        platform::MessageLoop::PumpFor(300);
        Assert(63, WorkingFolder(pid) == folder,
               ("the program's working folder: expected " + folder + ", got " + WorkingFolder(pid)).c_str());
        Assert(64, Umask(pid) == umask, ("the program's umask: expected" + umask + ", got" + Umask(pid)).c_str());
    }

    // The Mill link ends while a line's END block sleeps for a minute: its end waits no longer
    // than the bound.
    void CheckMillLinkEndBound()
    {
        const std::string record = m_folder->File("mill-sleep-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 70))
            return;
        double ending = 0;
        {
            MillSession session(this, simulator.GetPort(), Write("sleeping-mill.pl", SleepingEndScript()));
            if (!Assert(71, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
                return;
            auto client = session.ConnectClient();
            const size_t before = RecordedMoves(record).size();
            client->SendText("G01 X1\r\n");
            const std::vector<std::string> all = Recorded(record, before + 1, [] { platform::MessageLoop::PumpFor(50); });
            Assert(72, all.size() > before && all.back() == "GoTo(X(1))", ("the Mill link: the line is sent; got\n" + Joined(all)).c_str());
            client.reset();
            ending = Seconds();
        }
        const double took = Seconds() - ending;
        Assert(73, took * 1000 < kEndedWithin,
               ("the Mill link's end should wait for a sleeping END block no longer than its bound; it took " +
                std::to_string(took) + " s").c_str());
    }

    // The last line's END blocks die through the Mill link, and no line follows: when the link's
    // connection to the server ends (a Connect after a Disconnect makes a new one, as the
    // program's end ends it), the log names the line and Perl's message. So it does when the
    // line's move is still open at the Disconnect, and the link leaves aborting it, reporting to
    // nobody.
    void CheckMillLinkLastEndFailureAtEnd()
    {
        struct Row
        {
            const char* name;
            std::vector<std::string> rules; // of the simulator
        };
        const Row rows[] = {{"the move complete", {}}, {"the move still open", {"-nocomplete", "GoTo"}}};
        for (const Row& row : rows)
        {
            const std::string record = m_folder->File("mill-last-end-record.txt");
            std::remove(record.c_str());
            std::vector<std::string> options = {"-record", record, "-mutex", "OrvaneMillScriptLinesMutex"};
            options.insert(options.end(), row.rules.begin(), row.rules.end());
            Simulator simulator;
            if (!Assert(212, simulator.Start(FreePorts(1)[0], options), "the simulator should start"))
                return;
            MillSession session(this, simulator.GetPort(), Write("last-end-mill.pl", FaultScript()));
            if (!Assert(212, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
                return;
            auto client = session.ConnectClient();
            const size_t before = RecordedMoves(record).size();
            client->SendText("ENDDIE X1\r\n");
            const std::vector<std::string> all =
                Recorded(record, before + 1, [] { platform::MessageLoop::PumpFor(50); });
            Assert(213, all.size() > before && all.back() == "GoTo(X(1))",
                   (std::string(row.name) + ": the line is sent; got\n" + Joined(all)).c_str());
            session.machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
            session.Connect();
            Assert(214, session.Logged("failed after the line \"ENDDIE X1\" (end died"),
                   (std::string(row.name) +
                    ": the log should name the line whose END blocks failed, with no line after it, and Perl's "
                    "message; log:\n" +
                    session.Rows())
                       .c_str());
        }
    }

    // Through the Mill link, a line whose END blocks die is sent, and so is the next: the failure
    // comes with the next line into the log, but the client is not told it as that next line's
    // (a line that was converted and sent); a line the script dies on is told.
    void CheckMillLinkEndFailureNotToldToClient()
    {
        const std::string record = m_folder->File("mill-end-told-record.txt");
        std::remove(record.c_str());
        Simulator simulator;
        if (!Assert(11790,
                    simulator.Start(FreePorts(1)[0], {"-record", record, "-mutex", "OrvaneMillScriptLinesMutex"}),
                    "the simulator should start"))
            return;
        MillSession session(this, simulator.GetPort(), Write("end-told-mill.pl", FaultScript()));
        if (!Assert(11791, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        const size_t before = RecordedMoves(record).size();
        client->SendText("ENDDIE X1\r\n");
        Recorded(record, before + 1, [] { platform::MessageLoop::PumpFor(50); });
        client->SendText("G01 X2\r\nDIE X3\r\nG01 X4\r\n");
        const std::vector<std::string> all = Recorded(record, before + 3, [] { platform::MessageLoop::PumpFor(50); });
        platform::MessageLoop::PumpFor(500);
        const std::vector<std::string> sent(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
        Same(11792, sent, {"GoTo(X(1))", "GoTo(X(2))", "GoTo(X(4))"},
             "the lines are sent but the one the script dies on");
        Assert(11793, session.Logged("failed after the line \"ENDDIE X1\" (end died"),
               ("the log should name the line whose END blocks failed; log:\n" + session.Rows()).c_str());
        Assert(
            11794,
            client->received.find("line 2 (") == std::string::npos &&
                client->received.find("line 3 (\"DIE X3\")") != std::string::npos &&
                client->received.find("END") == std::string::npos,
            ("only the line the script died on should be told; the client got \"" + client->received + "\"").c_str());
        // A line the script dies on right after a line whose END blocks die: the client is told of
        // its own line alone, whether the line before was its own or another client's.
        const size_t told = client->received.size();
        client->SendText("ENDDIE X5\r\nDIE X6\r\n");
        Recorded(record, before + 4, [] { platform::MessageLoop::PumpFor(50); });
        vekCommsTestKit::PumpUntil([&] { return client->received.find("\"DIE X6\")", told) != std::string::npos; });
        const std::string own = client->received.substr(told);
        Assert(12900, own.find("(\"DIE X6\")") != std::string::npos && own.find("END") == std::string::npos,
               ("the same client: only its line the script died on should be told; it got \"" + own + "\"").c_str());
        client->SendText("ENDDIE X7\r\n");
        Recorded(record, before + 5, [] { platform::MessageLoop::PumpFor(50); });
        client.reset();
        auto other = session.ConnectClient();
        other->SendText("DIE X8\r\n");
        vekCommsTestKit::PumpUntil([&] { return other->received.find("\"DIE X8\")") != std::string::npos; });
        Assert(12901,
               other->received.find("line 1 (\"DIE X8\")") != std::string::npos &&
                   other->received.find("END") == std::string::npos,
               ("another client: only its own line should be told; it got \"" + other->received + "\"").c_str());
        Assert(12902, session.Logged("failed after the line \"ENDDIE X7\" (end died"),
               ("the log should still name the line whose END blocks failed; log:\n" + session.Rows()).c_str());
    }

    // A stop signal while a line's script body runs through the Mill link (on the window's
    // thread, which then takes nothing else): the program's loop ends, the line is never sent,
    // and the log names it. The signal comes from another thread once the body has begun, as
    // from a kill; as a table, each of the stop signals.
    void CheckMillLinkStopDuringBody()
    {
        const int signals[] = {SIGTERM, SIGINT, SIGHUP};
        int check = 250;
        for (const int signal : signals)
        {
            const std::string what = std::string("signal ") + std::to_string(signal) + ": ";
            const std::string record = m_folder->File("mill-body-record.txt");
            Simulator simulator;
            if (!StartMillLink(simulator, record, check))
                return;
            const std::string script = Write("mill-body-" + std::to_string(check) + ".pl", FaultScript());
            const std::string started = script + ".started";
            std::remove(started.c_str());
            MillSession session(this, simulator.GetPort(), script);
            if (!Assert(check + 1, session.Connect(),
                        (what + "the Mill link should connect; log:\n" + session.Rows()).c_str()))
                return;
            auto client = session.ConnectClient();
            const size_t before = RecordedMoves(record).size();
            client->SendText("G01 X1\r\nBODY3 X2\r\n");
            platform::Thread killer;
            killer.Start(
                [&started, signal]
                {
                    const double end = Seconds() + 60;
                    while (access(started.c_str(), F_OK) != 0 && Seconds() < end)
                        usleep(10 * 1000);
                    kill(getpid(), signal);
                });
            // Nothing may keep the test waiting for ever.
            platform::Timer limit;
            limit.Start(60000, [] { platform::MessageLoop::Quit(0); });
            platform::MessageLoop::Run();
            killer.Wait();
            // Long enough for a line sent after the stop to reach the server.
            platform::MessageLoop::PumpFor(1000);
            const std::vector<std::string> moves = RecordedMoves(record);
            const std::vector<std::string> sent(moves.begin() + static_cast<long>(std::min(before, moves.size())),
                                                moves.end());
            Same(check + 2, sent, Moves(1, 1), (what + "the line whose body ran at the stop is never sent").c_str());
            Assert(check + 3, session.Logged("(line \"BODY3 X2\")"),
                   (what + "the log should name the line whose body ran at the stop; log:\n" + session.Rows()).c_str());
            check += 5;
        }
    }

    // Ordinary idioms whose lines give the moves plain Perl gives for them: a tool table kept in
    // the script's __DATA__ section (read whole by every line), and a child made by an open of
    // "-|" whose printed output the parent reads, a step timed out with alarm and a $SIG{ALRM}
    // handler (a local one inside the eval, and one set outside it), and the tool table read
    // again after a seek of DATA to its start, which is the script file's start (DATA's first
    // position is told too), and a child made by an open of "-|" that the script ends with a
    // stop signal (SIGTERM, SIGINT, SIGHUP), the signal that ended it read from $?: the child
    // ends as a process without a handler does, and the program goes on. With the variable
    // ORVANE_PLAIN the script prints its moves, one a line, for a run by plain perl.
    struct Idiom
    {
        const char* name;
        std::string body;
        std::vector<std::string> lines;
    };
    static std::vector<Idiom> Idioms()
    {
        const std::string print = "print join(\"\\n\", @l_IppCmds), \"\\n\" if $ENV{ORVANE_PLAIN};\n";
        const std::string move =
            "@l_IppCmds = (\"GoTo(X($v))\");\n@g_IppTags = (21);\n@g_IppArgs = (\"X($v)\");\n" + print;
        return {
            {"data",
             std::string(kHead) +
                 "my %tools;\nwhile (my $r = <DATA>) { chomp $r; my ($name, $at) = split(/\\s+/, $r); $tools{$name} = "
                 "$at "
                 "if defined $at; }\nmy ($tool) = $line =~ /^(\\S+)/;\nmy $v = exists $tools{$tool} ? $tools{$tool} : "
                 "999;\n" +
                 move + "__DATA__\nTool2 11\nTouchProbe 22\n",
             {"TouchProbe", "Tool2", "TouchProbe"}},
            {"fork-open",
             std::string(kHead) +
                 "my $pid = open(my $fh, '-|');\ndie \"open: $!\\n\" unless defined $pid;\n"
                 "if ($pid == 0) { print $x * 7; exit 0; }\nmy $v = <$fh>;\nclose($fh);\n$v = '' unless defined $v;\n" +
                 move,
             {"G01 X1", "G01 X2"}},
            {"alarm-local",
             std::string(kHead) +
                 "my $v = 6;\neval { local $SIG{ALRM} = sub { die \"timeout\\n\" }; alarm 1; sleep 5; alarm 0; };\n"
                 "$v = 5 if $@ eq \"timeout\\n\";\n" +
                 move,
             {"G01 X1"}},
            {"alarm-outside",
             std::string(kHead) +
                 "my $v = 6;\n$SIG{ALRM} = sub { die \"timeout\\n\" };\neval { alarm 1; sleep 5; alarm 0; };\n"
                 "$v = 5 if $@ eq \"timeout\\n\";\n" +
                 move,
             {"G01 X1"}},
            {"data-seek",
             std::string(kHead) +
                 "my $at = tell(DATA);\nmy %tools;\nwhile (my $r = <DATA>) { chomp $r; my ($name, $place) = "
                 "split(/\\s+/, $r); $tools{$name} = $place if defined $place; }\nseek(DATA, 0, 0) or die "
                 "\"seek: $!\\n\";\nmy $lines = 0;\n$lines++ while <DATA>;\nmy ($tool) = $line =~ /^(\\S+)/;\n"
                 "my $v = (exists $tools{$tool} ? $tools{$tool} : 999) . sprintf('%03d%04d', $lines, $at);\n" +
                 move + "__DATA__\nTool2 11\nTouchProbe 22\n",
             {"TouchProbe", "Tool2", "TouchProbe"}},
            {"fork-kill",
             std::string(kHead) +
                 "my ($signal) = $line =~ /^(\\w+)/;\nmy $pid = open(my $fh, '-|');\ndie \"open: $!\\n\" unless "
                 "defined "
                 "$pid;\nif ($pid == 0) { sleep 30; exit 0; }\nkill($signal, $pid);\nmy @rest = <$fh>;\nclose($fh);\n"
                 "my $v = $? & 127;\n" +
                 move,
             {"TERM X1", "INT X2", "HUP X3"}},
        };
    }

    // The moves plain perl gives for the lines of the script.
    std::vector<std::string> PlainPerlMoves(const std::string& script, const std::vector<std::string>& lines)
    {
        std::vector<std::string> moves;
        for (const std::string& line : lines)
        {
            const std::string command = "ORVANE_PLAIN=1 perl '" + script + "' '" + line + "' 2>/dev/null";
            FILE* pipe = popen(command.c_str(), "r");
            if (pipe == nullptr)
                continue;
            char text[256];
            while (std::fgets(text, sizeof text, pipe) != nullptr)
            {
                std::string move(text);
                while (!move.empty() && (move.back() == '\n' || move.back() == '\r'))
                    move.pop_back();
                if (!move.empty())
                    moves.push_back(move);
            }
            pclose(pipe);
        }
        return moves;
    }

    void CheckPlugInIdiomsAsPlainPerl()
    {
        int check = 620;
        for (const Idiom& idiom : Idioms())
        {
            const std::string what = std::string("the plug-in, ") + idiom.name + ": ";
            const std::string script = Write(std::string("idiom-plugin-") + idiom.name + ".pl", idiom.body);
            const std::vector<std::string> plain = PlainPerlMoves(script, idiom.lines);
            Assert(check, plain.size() == idiom.lines.size(), (what + "plain perl should give a move a line").c_str());
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check + 1, script))
                return;
            run.client.Send(Tagged(idiom.lines));
            const std::vector<std::string> sent =
                Recorded(run.record, idiom.lines.size(), [&] { run.program.DrainWhenWritten(50); });
            Same(check + 2, sent, plain, (what + "the lines give plain Perl's moves").c_str());
            run.program.SignalEnded(SIGTERM, kEndedWithin);
            check += 3;
        }
    }

    // A line that opens STDOUT and STDERR onto a file of its own: what it prints goes there, and
    // the program's own log rows (a later line that dies) still reach its standard output.
    void CheckPlugInRedirectedOutputComesBack()
    {
        const std::string log = m_scripts + "/redirected.log";
        std::remove(log.c_str());
        const std::string script =
            Write("redirect-plugin.pl", std::string(kHead) + "if ($line =~ /^REDIRECT/) { open(STDOUT, '>>', '" + log +
                                            "') or die \"stdout: $!\\n\"; open(STDERR, '>>', '" + log +
                                            "') or die \"stderr: $!\\n\"; print \"to the script's log\\n\"; }\n"
                                            "die \"redirected body died\\n\" if $line =~ /^DIE/;\n" +
                                            kMove);
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 660, script))
            return;
        run.client.Send(Tagged({"REDIRECT X1"}));
        const std::vector<std::string> sent = Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
        Same(661, sent, Moves(1, 1), "the redirecting line is sent");
        run.client.Send("10002 DIE X2\r\n");
        Assert(662, run.program.WaitOutput("redirected body died", 30000),
               ("the program's log rows should still reach its standard output after a line redirected it; "
                "output:\n" +
                run.program.GetOutput())
                   .c_str());
        Assert(663, ReadFile(log).find("to the script's log") != std::string::npos,
               ("what the line printed should be in its own file; it holds: " + ReadFile(log)).c_str());
        run.program.SignalEnded(SIGTERM, kEndedWithin);
    }

    // What a line whose script opened STDOUT and STDERR onto a file of its own does at the stop, as
    // a table: a qx of a command of 10 minutes, a loop that never ends, or the same qx in an END
    // block. @FILE@ is the script's file, @MARK@ a file made once the redirection is in force.
    struct RedirectedAtStop
    {
        const char* what;
        const char* body;
        int check;
    };
    // `flushed`: STDOUT and STDERR write at once ($|), for a run that is abandoned and never flushes them.
    static std::string RedirectingBody(const char* body, const std::string& file, const std::string& mark, bool flushed)
    {
        std::string text = std::string("open(STDOUT, '>>', '@FILE@') or die \"stdout: $!\\n\"; open(STDERR, '>>', "
                                       "'@FILE@') or die \"stderr: $!\\n\"; ") +
                           (flushed ? "select(STDERR); $| = 1; select(STDOUT); $| = 1; " : "") +
                           "print \"script-out\\n\"; print STDERR \"script-err\\n\"; if (open(my $m, '>', "
                           "'@MARK@')) { close($m); } " +
                           body;
        for (const auto& [name, value] : {std::pair<std::string, std::string>{"@FILE@", file}, {"@MARK@", mark}})
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, name.size(), value);
        return text;
    }

    // Through the plug-in: a line (or its END block) that opened STDOUT and STDERR onto a file of
    // its own is still running at SIGTERM and is abandoned. The program takes its standard
    // output and error back: the row naming the abandoned line and those after it are in the
    // program's output, never in the script's file, which holds what the script printed.
    void CheckPlugInRedirectedOutputAtStop()
    {
        const char* const bodyLeft = "was still running the line \"REDIR X1\" at the stop and was abandoned";
        const char* const endLeft =
            "failed after the line \"REDIR X1\": still running at the stop, abandoned unfinished";
        const RedirectedAtStop cases[] = {
            {"qx of a command of 10 minutes", "my $out = qx(sleep 600);", 11620},
            {"a loop that never ends", "my $i = 0; while ($i >= 0) { $i++; }", 11630},
            {"an END block's qx of a command of 10 minutes", "END", 11640},
        };
        for (const RedirectedAtStop& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string("the plug-in, ") + row.what + ": ";
            const std::string file = m_scripts + "/redirected-at-stop-" + std::to_string(check) + ".log";
            const std::string mark = file + ".started";
            std::remove(file.c_str());
            std::remove(mark.c_str());
            const bool inEnd = std::string(row.body) == "END";
            const std::string body = RedirectingBody(inEnd ? "my $out = qx(sleep 600);" : row.body, file, mark, true);
            const std::string script = std::string(kHead) +
                                       (inEnd ? "END { if (defined $line && $line =~ /^REDIR/) { " + body + " } }\n"
                                              : "if ($line =~ /^REDIR/) { " + body + " }\n") +
                                       kMove;
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("redirected-at-stop-" + std::to_string(check) + ".pl", script)))
                return;
            run.client.Send("10001 REDIR X1\r\n");
            const bool started = run.program.WaitFor([&] { return access(mark.c_str(), F_OK) == 0; }, 30000);
            if (!Assert(check + 1, started,
                        (what + "the line should redirect and run; output:\n" + run.program.GetOutput()).c_str()))
            {
                run.program.Kill();
                return;
            }
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            const std::string output = run.program.GetOutput();
            Assert(check + 2, ended && run.program.GetExitCode() == 0,
                   (what + "the stop should end the program cleanly within the bound; ended " + std::to_string(ended) +
                    ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + output)
                       .c_str());
            const std::string told = inEnd ? endLeft : bodyLeft;
            const std::string kept = ReadFile(file);
            Assert(check + 3, output.find(told) != std::string::npos,
                   (what + "the row naming the abandoned line should be in the program's own output; output:\n" +
                    output + "\nthe script's file:\n" + kept)
                       .c_str());
            Assert(
                check + 4,
                kept.find("script-out") != std::string::npos && kept.find("script-err") != std::string::npos &&
                    kept.find(told) == std::string::npos,
                (what + "the script's file should hold what it printed and no row of the program's; it holds:\n" + kept)
                    .c_str());
        }
    }

    // Through the plug-in: a stop signal comes while a line that opened STDOUT and STDERR onto a
    // file of its own still runs, a second line waiting behind it. The rows of the stop, made while
    // the program waits for the line (the waiting line dropped, the clients told), are the
    // program's, in its own output; the script's file holds what the script printed, also what a
    // line that returns within the wait prints after the signal.
    void CheckPlugInStopRowsOwnWhileRedirected()
    {
        struct StopRow
        {
            const char* what;
            const char* body;
            int signal;
            int check;
            const char* late; // what the line prints after the signal, before it returns; null for none
        };
        const StopRow cases[] = {
            {"qx of a command of 10 minutes", "my $out = qx(sleep 600);", SIGTERM, 12300, nullptr},
            {"a loop that never ends", "my $i = 0; while ($i >= 0) { $i++; }", SIGINT, 12310, nullptr},
            {"a line that returns within the wait",
             "my $until = time + 3; while (time < $until) { sleep 1; } print \"script-late\\n\"; print STDERR "
             "\"script-late-err\\n\";",
             SIGHUP, 12320, "script-late"},
        };
        const char* const stopRows[] = {"dropped unsent", "E0000", "Stopped listening"};
        for (const StopRow& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string("the plug-in, ") + row.what + ": ";
            const std::string file = m_scripts + "/stop-rows-" + std::to_string(check) + ".log";
            const std::string mark = file + ".started";
            std::remove(file.c_str());
            std::remove(mark.c_str());
            const std::string script = std::string(kHead) + "if ($line =~ /^REDIR/) { " +
                                       RedirectingBody(row.body, file, mark, true) + " }\n" + kMove;
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("stop-rows-" + std::to_string(check) + ".pl", script)))
                return;
            // The rows of the client's arrival are out before the line redirects.
            const bool arrived = run.program.WaitOutput("Connected to server", 30000);
            run.client.Send("10001 REDIR X1\r\n10002 G01 X2\r\n");
            const bool started = run.program.WaitFor([&] { return access(mark.c_str(), F_OK) == 0; }, 30000);
            if (!Assert(check + 1, arrived && started,
                        (what + "the line should redirect and run; output:\n" + run.program.GetOutput()).c_str()))
            {
                run.program.Kill();
                return;
            }
            const bool ended = run.program.SignalEnded(row.signal, kEndedWithin);
            const std::string output = run.program.GetOutput();
            const std::string kept = ReadFile(file);
            Assert(check + 2, ended && run.program.GetExitCode() == 0,
                   (what + "the stop should end the program cleanly within the bound; ended " + std::to_string(ended) +
                    ", code " + std::to_string(run.program.GetExitCode()) + "; output:\n" + output)
                       .c_str());
            for (const char* stopRow : stopRows)
            {
                Assert(check + 3, output.find(stopRow) != std::string::npos,
                       (what + "the stop's row \"" + stopRow + "\" should be in the program's own output; output:\n" +
                        output + "\nthe script's file:\n" + kept)
                           .c_str());
                Assert(
                    check + 4, kept.find(stopRow) == std::string::npos,
                    (what + "the stop's row \"" + stopRow + "\" should not be in the script's file; it holds:\n" + kept)
                        .c_str());
            }
            Assert(check + 5,
                   kept.find("script-out") != std::string::npos && kept.find("script-err") != std::string::npos,
                   (what + "the script's file should hold what the line printed; it holds:\n" + kept).c_str());
            if (row.late != nullptr)
                Assert(check + 6,
                       kept.find(row.late) != std::string::npos && output.find(row.late) == std::string::npos,
                       (what + "what the line printed after the signal should be in its file only; the file:\n" + kept +
                        "\noutput:\n" + output)
                           .c_str());
        }
    }

    // Through the plug-in: a line keeps an object whose DESTROY method prints to STDOUT and STDERR
    // a moment after its run, as its copy of the script ends on a helper thread; the next line,
    // sent in the same write, has opened STDOUT and STDERR onto a file of its own by then. What
    // the DESTROY method printed is the earlier line's, in the program's output, never in the
    // next line's file, as a table: the next line redirecting both, STDOUT alone with STDERR made
    // a copy of it, or both made copies of a handle on the file. So is what the commands the
    // DESTROY method runs print (a system's output and error, a qx's error, the command of an
    // open of "|-"), which write to the descriptors they inherit.
    void CheckPlugInDestroyOutputNotInNextLinesFile()
    {
        struct DestroyRow
        {
            const char* what;
            const char* redirect;
            int check;
            int commandCheck;
        };
        const DestroyRow cases[] = {
            {"both opened onto the file",
             "open(STDOUT, '>>', '@FILE@') or die \"stdout: $!\\n\"; open(STDERR, '>>', '@FILE@') or die \"stderr: "
             "$!\\n\";",
             12330, 13200},
            {"STDERR a copy of STDOUT",
             "open(STDOUT, '>>', '@FILE@') or die \"stdout: $!\\n\"; open(STDERR, '>&', \\*STDOUT) or die "
             "\"stderr: $!\\n\";",
             12340, 13210},
            {"both copies of a handle on the file",
             "open(my $fh, '>>', '@FILE@') or die \"file: $!\\n\"; open(STDOUT, '>&', $fh) or die \"stdout: "
             "$!\\n\"; open(STDERR, '>&', $fh) or die \"stderr: $!\\n\";",
             13220, 13230},
        };
        const char* const commandTexts[] = {"command-system-out", "command-system-err", "command-qx-err",
                                            "command-pipe-cat"};
        for (const DestroyRow& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string("the plug-in, ") + row.what + ": ";
            const std::string file = m_scripts + "/destroy-output-" + std::to_string(check) + ".log";
            std::remove(file.c_str());
            std::string redirect = row.redirect;
            for (size_t at = redirect.find("@FILE@"); at != std::string::npos; at = redirect.find("@FILE@"))
                redirect.replace(at, 6, file);
            // The next line prints 40 numbered lines to each, 50 ms apart: it runs while the
            // earlier copy's DESTROY method prints.
            const std::string script =
                std::string(kHead) +
                "sub Noisy::DESTROY { select(undef, undef, undef, 0.5); print STDOUT \"destroy-out\\n\"; print STDERR "
                "\"destroy-err\\n\"; system('echo command-system-out; echo "
                "command-system-err >&2'); my $q = qx(echo command-qx-err >&2); if (open(my $p, '|-', 'cat')) { "
                "print $p \"command-pipe-cat\\n\"; close $p; } }\n"
                "our $kept;\n"
                "if ($line =~ /^OBJ/) { $kept = bless {}, 'Noisy'; }\n"
                "if ($line =~ /^REDIR/) { " +
                redirect +
                " select(STDERR); $| = 1; select(STDOUT); $| = 1; for my $i (1 .. 40) { print \"line-out $i\\n\"; "
                "print STDERR \"line-err $i\\n\"; select(undef, undef, undef, 0.05); } }\n" +
                kMove;
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check, Write("destroy-output-" + std::to_string(check) + ".pl", script)))
                return;
            run.client.Send("10001 OBJ X1\r\n10002 REDIR X2\r\n");
            const std::vector<std::string> sent = Recorded(run.record, 2, [&] { run.program.DrainWhenWritten(50); });
            Same(check + 1, sent, Moves(1, 2), (what + "both lines are sent").c_str());
            const bool told = run.program.WaitFor(
                [&]
                {
                    const std::string output = run.program.GetOutput();
                    return output.find("destroy-out") != std::string::npos &&
                           output.find("destroy-err") != std::string::npos;
                },
                30000);
            const std::string kept = ReadFile(file);
            Assert(check + 2, told,
                   (what + "what the DESTROY method printed should be in the program's output; output:\n" +
                    run.program.GetOutput() + "\nthe next line's file:\n" + kept)
                       .c_str());
            Assert(check + 3, kept.find("destroy-") == std::string::npos,
                   (what + "the next line's file should hold nothing of the DESTROY method's; it holds:\n" + kept)
                       .c_str());
            Assert(check + 4,
                   kept.find("line-out 40") != std::string::npos && kept.find("line-err 40") != std::string::npos,
                   (what + "the next line's file should hold what that line printed; it holds:\n" + kept).c_str());
            const bool commandsTold = run.program.WaitFor(
                [&]
                {
                    const std::string output = run.program.GetOutput();
                    return std::all_of(std::begin(commandTexts), std::end(commandTexts),
                                       [&](const char* text) { return output.find(text) != std::string::npos; });
                },
                30000);
            const std::string keptAfter = ReadFile(file);
            Assert(row.commandCheck, commandsTold,
                   (what + "what the DESTROY method's commands printed should be in the program's output; output:\n" +
                    run.program.GetOutput() + "\nthe next line's file:\n" + keptAfter)
                       .c_str());
            Assert(row.commandCheck + 1, keptAfter.find("command-") == std::string::npos,
                   (what + "the next line's file should hold nothing of the DESTROY method's commands; it holds:\n" +
                    keptAfter)
                       .c_str());
            run.program.SignalEnded(SIGTERM, kEndedWithin);
        }
    }

    // Through the plug-in: a script that opens STDOUT and STDERR onto a file of its own as it
    // compiles (a BEGIN block, or the import of a module it uses) and prints to both, then
    // converts 500 lines of one write. The file holds both prints in plain Perl's order and
    // nothing else; the program's output holds its own rows and neither print.
    void CheckPlugInCompileTimeRedirect()
    {
        struct RedirectRow
        {
            const char* what;
            bool module; // the module's import redirects, else a BEGIN block
            int check;
        };
        const RedirectRow cases[] = {
            {"a BEGIN block", false, 13480},
            {"a module's import", true, 13486},
        };
        const std::string redirect = "open(STDOUT, '>>', $file) or die \"stdout: $!\\n\"; open(STDERR, '>>', $file) or "
                                     "die \"stderr: $!\\n\"; print \"begin-out\\n\"; print STDERR \"begin-err\\n\";";
        const std::string lib = m_scripts + "/compile-redirect-lib";
        mkdir(lib.c_str(), 0700);
        WriteFile(lib + "/CompileRedirect.pm",
                  "package CompileRedirect;\nsub import { my (undef, $file) = @_; " + redirect + " }\n1;\n");
        const int lineCount = 500;
        std::vector<std::string> lines;
        for (int i = 1; i <= lineCount; ++i)
            lines.push_back("G01 X" + std::to_string(i));
        for (const RedirectRow& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string("the plug-in, ") + row.what + ": ";
            const std::string file = m_scripts + "/compile-redirect-" + std::to_string(check) + ".log";
            const std::string compiled = row.module ? "use lib '" + lib + "';\nuse CompileRedirect '" + file + "';\n"
                                                    : "BEGIN { my $file = '" + file + "'; " + redirect + " }\n";
            const std::string script =
                Write("compile-redirect-" + std::to_string(check) + ".pl", compiled + kHead + kMove);
            // What plain Perl leaves in the file: the body prints nothing.
            std::remove(file.c_str());
            const std::string plainRun = "perl '" + script + "' 'G01 X1' >/dev/null 2>&1";
            const int plainStatus = std::system(plainRun.c_str());
            const std::string plain = ReadFile(file);
            Assert(check, plainStatus == 0 && plain == "begin-err\nbegin-out\n",
                   (what + "plain perl should leave both prints in the file; status " + std::to_string(plainStatus) +
                    ", it holds:\n" + plain)
                       .c_str());
            std::remove(file.c_str());
            PlugInRun run(*m_folder);
            if (!StartPlugIn(run, check + 1, script))
                return;
            run.client.Send(Tagged(lines));
            const std::vector<std::string> sent =
                Recorded(run.record, lines.size(), [&] { run.program.DrainWhenWritten(50); });
            Same(check + 2, sent, Moves(1, lineCount), (what + "every line is sent").c_str());
            const bool ended = run.program.SignalEnded(SIGTERM, kEndedWithin);
            const std::string output = run.program.GetOutput();
            const std::string kept = ReadFile(file);
            Assert(check + 3, ended && run.program.GetExitCode() == 0,
                   (what + "the stop should end the program cleanly; ended " + std::to_string(ended) + ", code " +
                    std::to_string(run.program.GetExitCode()))
                       .c_str());
            AssertText(check + 4, vekString(kept.c_str()), plain.c_str(),
                       (what +
                        "the script's file should hold what its compile printed, as plain perl leaves it, and "
                        "no row of the program's; output:\n" +
                        output)
                           .c_str());
            Assert(check + 5,
                   output.find("begin-out") == std::string::npos && output.find("begin-err") == std::string::npos &&
                       output.find("Stopped listening") != std::string::npos,
                   (what + "the program's output should hold its own rows and none of the script's prints; output:\n" +
                    output)
                       .c_str());
        }
    }

    // Time::HiRes::alarm sets the process's timer, whose alarm may reach another thread of the
    // program than the line's, where the line's local $SIG{ALRM} handler cannot take it: the
    // row says so and names alarm as the way that works, never that no handler was in force.
    void CheckPlugInHiResAlarmNamed()
    {
        const std::string script = Write(
            "hires-plugin.pl", std::string(kHead) +
                                   "use Time::HiRes ();\nif ($line =~ /^HIRES/) { eval { local $SIG{ALRM} = sub { die "
                                   "\"timeout\\n\" }; Time::HiRes::alarm(0.5); sleep 3; Time::HiRes::alarm(0); }; }\n" +
                                   kMove);
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 664, script))
            return;
        run.client.Send(Tagged({"HIRES X1", "NEXT X2"}));
        const std::vector<std::string> sent = Recorded(run.record, 1, [&] { run.program.DrainWhenWritten(50); });
        const bool failed = run.program.WaitOutput("Alarm clock", 10000);
        const std::string output = run.program.GetOutput();
        Assert(
            665, output.find("was in force") == std::string::npos,
            ("an alarm of Time::HiRes should not be told as one no handler was in force; output:\n" + output).c_str());
        Assert(
            666, !failed || output.find("use alarm") != std::string::npos,
            ("the row should say Time::HiRes's alarm reaches the program and alarm is what works; output:\n" + output)
                .c_str());
        run.program.SignalEnded(SIGTERM, kEndedWithin);
    }

    void CheckMillLinkIdiomsAsPlainPerl()
    {
        int check = 640;
        for (const Idiom& idiom : Idioms())
        {
            const std::string what = std::string("the Mill link, ") + idiom.name + ": ";
            const std::string script = Write(std::string("idiom-mill-") + idiom.name + ".pl", idiom.body);
            const std::vector<std::string> plain = PlainPerlMoves(script, idiom.lines);
            const std::string record = m_folder->File("mill-idiom-record.txt");
            Simulator simulator;
            if (!StartMillLink(simulator, record, check))
                return;
            MillSession session(this, simulator.GetPort(), script);
            if (!Assert(check + 1, session.Connect(),
                        (what + "the Mill link should connect; log:\n" + session.Rows()).c_str()))
                return;
            auto client = session.ConnectClient();
            const size_t before = RecordedMoves(record).size();
            std::string text;
            for (const std::string& line : idiom.lines)
                text += line + "\r\n";
            client->SendText(text);
            const std::vector<std::string> all =
                Recorded(record, before + idiom.lines.size(), [] { platform::MessageLoop::PumpFor(50); });
            const std::vector<std::string> sent(all.begin() + static_cast<long>(std::min(before, all.size())),
                                                all.end());
            Same(check + 2, sent, plain, (what + "the lines give plain Perl's moves").c_str());
            check += 3;
        }
    }

    // A line that gives SIGPIPE its default action (set, deleted, set anew after a delete, made
    // local, through POSIX::sigaction) and then writes 200 KB to a command that has ended: the
    // write fails with EPIPE, as in Perl ignoring SIGPIPE, and the program goes on; every line,
    // the one after them too, gives its move. A line dies when its write did not fail so.
    static std::string PipeDefaultScript()
    {
        return std::string(kHead) +
               "sub Broken { open(my $p, '|-', 'true') or return \"no command: $!\"; my $ok = print $p 'z' x "
               "200000; my $gone = $!{EPIPE}; close($p); return $ok ? 'written' : $gone ? 'EPIPE' : \"failed: $!\"; "
               "}\n"
               "my $result = 'EPIPE';\n"
               "if ($line =~ /^DEFAULT/) { $SIG{PIPE} = 'DEFAULT'; $result = Broken(); }\n"
               "if ($line =~ /^DELETE/) { delete $SIG{PIPE}; $result = Broken(); }\n"
               "if ($line =~ /^ANEW/) { delete $SIG{PIPE}; $SIG{PIPE} = 'DEFAULT'; $result = Broken(); }\n"
               "if ($line =~ /^LOCAL/) { local $SIG{PIPE} = 'DEFAULT'; $result = Broken(); }\n"
               "if ($line =~ /^SIGACTION/) { require POSIX; POSIX::sigaction(POSIX::SIGPIPE(), "
               "POSIX::SigAction->new('DEFAULT')) or die \"sigaction: $!\\n\"; $result = Broken(); }\n"
               "die \"the write gave $result\\n\" if $result ne 'EPIPE';\n" +
               kMove;
    }
    static std::vector<std::string> PipeDefaultLines()
    {
        return {"DEFAULT X1", "DELETE X2", "ANEW X3", "LOCAL X4", "SIGACTION X5", "DEFAULT X6", "G01 X7"};
    }

    void CheckPlugInPipeDefaultKeepsProgram()
    {
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 10120, Write("pipe-default-plugin.pl", PipeDefaultScript())))
            return;
        run.client.Send(Tagged(PipeDefaultLines()));
        const std::vector<std::string> sent = Recorded(run.record, 7, [&] { run.program.DrainWhenWritten(50); });
        Same(10121, sent, Moves(1, 7),
             ("the plug-in: every line's write to a command that has ended fails with EPIPE and the next line "
              "works; output:\n" +
              run.program.GetOutput())
                 .c_str());
        const bool ended = run.program.IsRunning() && run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(10122, ended && run.program.GetExitCode() == 0,
               ("the plug-in: the program should live on and end cleanly; code " +
                std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                   .c_str());
    }

    void CheckMillLinkPipeDefaultKeepsProgram()
    {
        const std::string record = m_folder->File("mill-pipe-default-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 10130))
            return;
        MillSession session(this, simulator.GetPort(), Write("pipe-default-mill.pl", PipeDefaultScript()));
        if (!Assert(10131, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        const size_t before = RecordedMoves(record).size();
        std::string text;
        for (const std::string& line : PipeDefaultLines())
            text += line + "\r\n";
        client->SendText(text);
        const std::vector<std::string> all = Recorded(record, before + 7, [] { platform::MessageLoop::PumpFor(50); });
        const std::vector<std::string> sent(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
        Same(10132, sent, Moves(1, 7),
             ("the Mill link: every line's write to a command that has ended fails with EPIPE and the next line "
              "works; log:\n" +
              session.Rows())
                 .c_str());
    }

    // Lines that set a SIGPIPE handler sub of their own (through $SIG{PIPE}, a local one, or
    // POSIX::sigaction, one-shot through the constructor's flags, ->flags or {FLAGS}, and one set
    // anew after its one-shot ran) or none, then write 200 KB twice to a socket whose peer has
    // closed. Each write fails with EPIPE; a handler runs for each SIGPIPE, a one-shot one for the
    // first only (the second takes the default action, ignored here); a line without a handler
    // hears nothing, whatever a line before it set. A line dies when its run differs.
    static std::string PipeHandlerScript()
    {
        return std::string(kHead) +
               "use POSIX ();\nuse Socket;\nour $heard = 0;\n"
               "sub Broken { socketpair(my $w, my $r, AF_UNIX, SOCK_STREAM, PF_UNSPEC) or return \"no pair: $!\"; "
               "close($r); my $n = syswrite($w, 'z' x 200000); my $gone = $!{EPIPE}; close($w); "
               "return defined $n ? 'written' : $gone ? 'EPIPE' : \"failed: $!\"; }\n"
               "sub Twice { return Broken() . '/' . Broken(); }\n"
               "sub OneShot { my $action = POSIX::SigAction->new(sub { $heard++ }); $action->flags(@_); return "
               "$action; }\n"
               "my ($kind) = $line =~ /^(\\w+)/;\nmy ($result, $expected) = ('none', 0);\n"
               "if ($kind eq 'HANDLER') { $SIG{PIPE} = sub { $heard++ }; $result = Twice(); $expected = 2; }\n"
               "if ($kind eq 'LOCAL') { local $SIG{PIPE} = sub { $heard++ }; $result = Twice(); $expected = 2; }\n"
               "if ($kind eq 'SIGACTION') { POSIX::sigaction(POSIX::SIGPIPE(), POSIX::SigAction->new(sub { "
               "$heard++ })) or die \"sigaction: $!\\n\"; $result = Twice(); $expected = 2; }\n"
               "if ($kind eq 'ONESHOT') { POSIX::sigaction(POSIX::SIGPIPE(), POSIX::SigAction->new(sub { $heard++ "
               "}, POSIX::SigSet->new, POSIX::SA_RESETHAND() | POSIX::SA_NODEFER())) or die \"sigaction: "
               "$!\\n\"; $result = Twice(); $expected = 1; }\n"
               "if ($kind eq 'FLAGS') { POSIX::sigaction(POSIX::SIGPIPE(), OneShot(POSIX::SA_RESETHAND())) or die "
               "\"sigaction: $!\\n\"; $result = Twice(); $expected = 1; }\n"
               "if ($kind eq 'FIELD') { my $action = POSIX::SigAction->new(sub { $heard++ }); $action->{FLAGS} = "
               "POSIX::SA_RESETHAND(); POSIX::sigaction(POSIX::SIGPIPE(), $action) or die \"sigaction: "
               "$!\\n\"; $result = Twice(); $expected = 1; }\n"
               "if ($kind eq 'ANEW') { POSIX::sigaction(POSIX::SIGPIPE(), OneShot(POSIX::SA_RESETHAND())) or die "
               "\"sigaction: $!\\n\"; $result = Broken(); $SIG{PIPE} = sub { $heard++ }; $result .= '/' . "
               "Twice(); $expected = 3; }\n"
               "if ($kind eq 'NONE') { $result = Twice(); }\n"
               "my $want = $kind eq 'ANEW' ? 'EPIPE/EPIPE/EPIPE' : $kind eq 'G01' ? 'none' : 'EPIPE/EPIPE';\n"
               "die \"$kind: the writes gave $result, the handler ran $heard times ($expected expected)\\n\" "
               "if $result ne $want || $heard != $expected;\n" +
               kMove;
    }
    // A handler set on a freshly started program first; every kind again after the others.
    static std::vector<std::string> PipeHandlerLines()
    {
        return {"HANDLER X1",  "LOCAL X2",  "SIGACTION X3", "NONE X4",  "ONESHOT X5",
                "NONE X6",     "FLAGS X7",  "FIELD X8",     "ANEW X9",  "NONE X10",
                "HANDLER X11", "LOCAL X12", "ONESHOT X13",  "NONE X14", "G01 X15"};
    }

    void CheckPlugInPipeHandlerRunsFresh()
    {
        const std::vector<std::string> lines = PipeHandlerLines();
        PlugInRun run(*m_folder);
        if (!StartPlugIn(run, 11500, Write("pipe-handler-plugin.pl", PipeHandlerScript())))
            return;
        run.client.Send(Tagged(lines));
        const std::vector<std::string> sent =
            Recorded(run.record, lines.size(), [&] { run.program.DrainWhenWritten(50); });
        Same(11501, sent, Moves(1, static_cast<int>(lines.size())),
             ("the plug-in: a line's SIGPIPE handler runs for its own writes only, a one-shot one once; output:\n" +
              run.program.GetOutput())
                 .c_str());
        const bool ended = run.program.IsRunning() && run.program.SignalEnded(SIGTERM, kEndedWithin);
        Assert(11502, ended && run.program.GetExitCode() == 0,
               ("the plug-in: the program should live on and end cleanly; code " +
                std::to_string(run.program.GetExitCode()) + "; output:\n" + run.program.GetOutput())
                   .c_str());
    }

    void CheckMillLinkPipeHandlerRunsFresh()
    {
        const std::vector<std::string> lines = PipeHandlerLines();
        const std::string record = m_folder->File("mill-pipe-handler-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 11510))
            return;
        MillSession session(this, simulator.GetPort(), Write("pipe-handler-mill.pl", PipeHandlerScript()));
        if (!Assert(11511, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        const size_t before = RecordedMoves(record).size();
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        client->SendText(text);
        const std::vector<std::string> all =
            Recorded(record, before + lines.size(), [] { platform::MessageLoop::PumpFor(50); });
        const std::vector<std::string> sent(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
        Same(11512, sent, Moves(1, static_cast<int>(lines.size())),
             ("the Mill link: a line's SIGPIPE handler runs for its own writes only, a one-shot one once; log:\n" +
              session.Rows())
                 .c_str());
    }

    // Through the Mill link, lines "G01 X1", a line whose body never returns, and "G01 X3" in one
    // write: a stop signal 3 s into the body ends the program's loop within the bound (5 s, with
    // room for a busy machine), nothing is sent for that line or after it, and the log names the
    // line and why. As a table: a loop that counts, a regex loop without /g, a loop tried again
    // inside an eval, a read of a socket nobody writes to by a hash element, a buffered print to a
    // socket nobody reads, a loop after a piped open of a command of 60 s, a waitpid for a child of
    // open "-|" that sleeps 60 s, a system of a shell's pipeline of 45 s (its commands are told to
    // end); SIGTERM, SIGINT and SIGHUP.
    void CheckMillLinkStopEndsNeverReturningBody()
    {
        int check = 600;
        for (const NeverReturningCase& test : NeverReturningCases())
        {
            if (test.check != 0)
                check = test.check + 10;
            const std::string what = std::string(test.kind) + ", signal " + std::to_string(test.signal) + ": ";
            const std::string record = m_folder->File("mill-never-returns-record.txt");
            Simulator simulator;
            if (!StartMillLink(simulator, record, check))
                return;
            const std::string mark = m_scripts + "/mill-never-returns.started";
            const std::string script = Write("mill-never-returns-" + std::to_string(check) + ".pl",
                                             std::string(kHead) + "if ($line =~ /^" + test.kind + "/) " +
                                                 NeverReturningBody(test.kind, mark) + "\n" + kMove);
            MillSession session(this, simulator.GetPort(), script);
            if (!Assert(check + 1, session.Connect(),
                        (what + "the Mill link should connect; log:\n" + session.Rows()).c_str()))
                return;
            auto client = session.ConnectClient();
            const size_t before = RecordedMoves(record).size();
            client->SendText("G01 X1\r\n" + std::string(test.kind) + " X2\r\nG01 X3\r\n");
            const double took = SecondsFromSignalToEnd(mark, test.signal, [] {});
            Assert(check + 2, took >= 0.0 && took < 20.0,
                   (what +
                    "the stop signal should end the program's loop within the bound while the body loops; "
                    "it took " +
                    std::to_string(took) + " s")
                       .c_str());
            // Long enough for a line sent after the stop to reach the server.
            platform::MessageLoop::PumpFor(1000);
            const std::vector<std::string> moves = RecordedMoves(record);
            const std::vector<std::string> sent(moves.begin() + static_cast<long>(std::min(before, moves.size())),
                                                moves.end());
            Same(check + 3, sent, Moves(1, 1), (what + "nothing is sent for the looping line or after it").c_str());
            const std::string line = "(line \"" + std::string(test.kind) + " X2\")";
            Assert(check + 4,
                   session.Logged(line.c_str()) && session.Logged("the program is stopping: the script was ended"),
                   (what + "the log should name the line and that the stop ended its script; log:\n" + session.Rows())
                       .c_str());
            check += 5;
        }
    }

    // Through the Mill link, a line that opened STDOUT and STDERR onto a file of its own and is
    // still running at SIGTERM: its run is ended where it ran, and the message that says so goes
    // to the program's standard error, never into the script's file, which holds what the
    // script printed; the program ends within the bound and the log names the line.
    void CheckMillLinkRedirectedOutputAtStop()
    {
        const RedirectedAtStop cases[] = {
            {"qx of a command of 10 minutes", "my $out = qx(sleep 600);", 11650},
            {"a loop that never ends", "my $i = 0; while ($i >= 0) { $i++; }", 11660},
            {"system of a shell's pipeline of 45 s", "system('sh', '-c', 'sleep 45 | sleep 45');", 11670},
        };
        for (const RedirectedAtStop& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string("the Mill link, ") + row.what + ": ";
            const std::string file = m_scripts + "/mill-redirected-at-stop-" + std::to_string(check) + ".log";
            const std::string mark = file + ".started";
            std::remove(file.c_str());
            const std::string record = m_folder->File("mill-redirected-record.txt");
            Simulator simulator;
            if (!StartMillLink(simulator, record, check))
                return;
            const std::string script = Write("mill-redirected-at-stop-" + std::to_string(check) + ".pl",
                                             std::string(kHead) + "if ($line =~ /^REDIR/) { " +
                                                 RedirectingBody(row.body, file, mark, false) + " }\n" + kMove);
            MillSession session(this, simulator.GetPort(), script);
            if (!Assert(check + 1, session.Connect(),
                        (what + "the Mill link should connect; log:\n" + session.Rows()).c_str()))
                return;
            auto client = session.ConnectClient();
            client->SendText("G01 X1\r\nREDIR X2\r\nG01 X3\r\n");
            const double took = SecondsFromSignalToEnd(mark, SIGTERM, [] {});
            Assert(check + 2, took >= 0.0 && took < 20.0,
                   (what + "the stop signal should end the program's loop within the bound; it took " +
                    std::to_string(took) + " s")
                       .c_str());
            const std::string kept = ReadFile(file);
            Assert(check + 3,
                   kept.find("script-out") != std::string::npos && kept.find("script-err") != std::string::npos &&
                       kept.find("the program is stopping") == std::string::npos,
                   (what +
                    "the script's file should hold what it printed, and not the program's message that the "
                    "stop ended the script; it holds:\n" +
                    kept)
                       .c_str());
            Assert(check + 4,
                   session.Logged("(line \"REDIR X2\")") &&
                       session.Logged("the program is stopping: the script was ended"),
                   (what + "the log should name the line and that the stop ended its script; log:\n" + session.Rows())
                       .c_str());
        }
    }

    // Through the Mill link, a script edited meanwhile so that its BEGIN block never returns: the
    // next line compiles it on the window's thread, and a stop signal 3 s into the loop ends the
    // program's loop within the bound (5 s, with room for a busy machine); nothing is sent for
    // that line or after it, and the log names the line and the stop.
    void CheckMillLinkStopEndsNeverReturningBegin()
    {
        const std::string record = m_folder->File("mill-begin-loops-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 680))
            return;
        const std::string mark = m_scripts + "/mill-begin-loops.started";
        const std::string script = Write("mill-begin-loops.pl", std::string(kHead) + kMove);
        MillSession session(this, simulator.GetPort(), script);
        if (!Assert(681, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        const size_t before = RecordedMoves(record).size();
        client->SendText("G01 X1\r\n");
        Recorded(record, before + 1, [] { platform::MessageLoop::PumpFor(50); });
        Write("mill-begin-loops.pl", "BEGIN " + NeverReturningBody("LOOP", mark) + "\n" + kHead + kMove);
        client->SendText("G01 X2\r\nG01 X3\r\n");
        const double took = SecondsFromSignalToEnd(mark, SIGTERM, [] {});
        Assert(682, took >= 0.0 && took < 20.0,
               ("the stop signal should end the program's loop within the bound while a BEGIN block loops; it took " +
                std::to_string(took) + " s")
                   .c_str());
        // Long enough for a line sent after the stop to reach the server.
        platform::MessageLoop::PumpFor(1000);
        const std::vector<std::string> moves = RecordedMoves(record);
        const std::vector<std::string> sent(moves.begin() + static_cast<long>(std::min(before, moves.size())),
                                            moves.end());
        Same(683, sent, Moves(1, 1), "nothing is sent for the line whose compile the stop ended, or after it");
        Assert(684, session.Logged("G01 X2") && session.Logged("The program is stopping"),
               ("the log should name the line and that the program is stopping; log:\n" + session.Rows()).c_str());
    }

    // A script whose CLONE method hangs, through the Mill link: every copy of the script hangs as
    // it is made, so the first line waits for one on the window's thread. SIGTERM then (the
    // signal comes from another thread once CLONE has begun, as from a kill) ends the program's
    // loop within the bound, nothing is sent, the log names the line, and once the link's
    // connection ends, the copy abandoned while it was made.
    // Through the Mill link, a script whose CLONE method dies while a flag file is there: the line
    // is a row naming Perl's message and nothing is sent for it; once the flag is gone the lines
    // are sent again (those given copies made before may still fail).
    // The Mill link, as the plug-in: SIGTERM while its line waits for a copy of the script whose
    // CLONE method waits on a command, then starts another: once the link has disconnected, the
    // command the CLONE waited on is not left running, and the one it starts after it was let go
    // is refused, or ends.
    void CheckMillLinkStopEndsCloneCommand()
    {
        const std::string record = m_folder->File("mill-clone-command-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 13330))
            return;
        const std::string name = m_scripts + "/mill-clone-command";
        const std::string idFile = name + ".id";
        const std::string laterFile = name + ".later";
        const std::string doneFile = name + ".done";
        for (const std::string& file : {idFile, laterFile, doneFile})
            std::remove(file.c_str());
        const std::string script =
            Write("mill-clone-command.pl", std::string(kHead) + "sub CLONE { system('sh', '-c', 'echo $$ > " + idFile +
                                               "; exec sleep 690'); my $status = system('sh', '-c', 'echo $$ > " +
                                               laterFile + "; exec sleep 691'); if (open(my $done, '>', '" + doneFile +
                                               "')) { print $done $status; close($done); } }\n" + kMove);
        MillSession session(this, simulator.GetPort(), script);
        if (!Assert(13331, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        client->SendText("G01 X1\r\n");
        platform::Thread killer;
        killer.Start(
            [&idFile]
            {
                const double end = Seconds() + 60;
                while (std::atoi(ReadFile(idFile).c_str()) <= 0 && Seconds() < end)
                    usleep(10 * 1000);
                kill(getpid(), SIGTERM);
            });
        // Nothing may keep the test waiting for ever.
        platform::Timer limit;
        limit.Start(60000, [] { platform::MessageLoop::Quit(0); });
        platform::MessageLoop::Run();
        killer.Wait();
        const int pid = std::atoi(ReadFile(idFile).c_str());
        Assert(13332, pid > 0, "the CLONE's command should start");
        session.machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
        Assert(13333, session.Logged("its CLONE methods still running"),
               ("the log should say a copy was abandoned while it was made; log:\n" + session.Rows()).c_str());
        const auto ended = [](int command)
        {
            const double end = Seconds() + 30;
            while (vekOrvaneProgram::ProcessRuns(command) && Seconds() < end)
                platform::MessageLoop::PumpFor(50);
            return !vekOrvaneProgram::ProcessRuns(command);
        };
        const bool gone = pid > 0 && ended(pid);
        Assert(13334, gone,
               ("the command " + std::to_string(pid) +
                " the CLONE waited on should not run on once the link "
                "disconnected")
                   .c_str());
        if (!gone && pid > 0)
            kill(pid, SIGKILL);
        // The later command names itself, or the CLONE tells its refusal.
        const double end = Seconds() + 30;
        while (ReadFile(laterFile).empty() && !std::filesystem::exists(doneFile) && Seconds() < end)
            platform::MessageLoop::PumpFor(50);
        const int later = std::atoi(ReadFile(laterFile).c_str());
        const bool laterGone = later == 0 ? std::filesystem::exists(doneFile) : ended(later);
        Assert(13335, laterGone,
               ("the command " + std::to_string(later) +
                " the CLONE started after it was let go should be refused, or not run on")
                   .c_str());
        if (!laterGone && later > 0)
            kill(later, SIGKILL);
    }

    void CheckMillLinkCloneFails()
    {
        const std::string record = m_folder->File("mill-clone-fails-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 330))
            return;
        const std::string flag = m_scripts + "/mill-clone-fails-flag.txt";
        WriteFile(flag, "");
        const std::string script =
            Write("mill-clone-fails.pl",
                  std::string(kHead) + "sub CLONE { die \"clone died\\n\" if -e '" + flag + "'; }\n" + kMove);
        MillSession session(this, simulator.GetPort(), script);
        if (!Assert(331, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        const size_t before = RecordedMoves(record).size();
        client->SendText("G01 X1\r\n");
        const char told[] =
            "failed on this line (the script's main::CLONE method died as the script was copied for the line: clone "
            "died)";
        const double end = Seconds() + 60;
        while (!session.Logged(told) && Seconds() < end)
            platform::MessageLoop::PumpFor(50);
        Assert(332, session.Logged(told),
               ("the log should name the CLONE method and Perl's message; log:\n" + session.Rows()).c_str());
        std::remove(flag.c_str());
        client->SendText("G01 X2\r\nG01 X3\r\nG01 X4\r\nG01 X5\r\n");
        std::vector<std::string> moves = RecordedMoves(record);
        while (std::find(moves.begin(), moves.end(), "GoTo(X(5))") == moves.end() && Seconds() < end + 60)
        {
            platform::MessageLoop::PumpFor(50);
            moves = RecordedMoves(record);
        }
        const std::vector<std::string> sent(moves.begin() + static_cast<long>(std::min(before, moves.size())),
                                            moves.end());
        Assert(333,
               std::find(sent.begin(), sent.end(), "GoTo(X(5))") != sent.end() &&
                   std::find(sent.begin(), sent.end(), "GoTo(X(1))") == sent.end(),
               ("the Mill link: once the method no longer fails the lines are sent again, never the line it failed; "
                "sent:\n" +
                Joined(sent) + "log:\n" + session.Rows())
                   .c_str());
        session.machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
    }

    void CheckMillLinkStopWhileCloneHangs()
    {
        const std::string record = m_folder->File("mill-clone-record.txt");
        Simulator simulator;
        if (!StartMillLink(simulator, record, 310))
            return;
        const std::string started = m_scripts + "/mill-clone.started";
        std::remove(started.c_str());
        const std::string script =
            Write("mill-clone.pl", std::string(kHead) + "sub CLONE { open(my $mark, '>', '" + started +
                                       "') or die; close($mark); sleep 60; }\n" + kMove);
        MillSession session(this, simulator.GetPort(), script);
        if (!Assert(311, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        auto client = session.ConnectClient();
        const size_t before = RecordedMoves(record).size();
        client->SendText("G01 X1\r\n");
        platform::Thread killer;
        killer.Start(
            [&started]
            {
                const double end = Seconds() + 60;
                while (access(started.c_str(), F_OK) != 0 && Seconds() < end)
                    usleep(10 * 1000);
                kill(getpid(), SIGTERM);
            });
        // Nothing may keep the test waiting for ever.
        platform::Timer limit;
        limit.Start(60000, [] { platform::MessageLoop::Quit(0); });
        const double running = Seconds();
        platform::MessageLoop::Run();
        const double took = Seconds() - running;
        killer.Wait();
        Assert(312, took * 1000 < kEndedWithin,
               ("SIGTERM while the line waits for a copy of the script should end the loop within the bound; it "
                "took " +
                std::to_string(took) + " s")
                   .c_str());
        // Long enough for a line sent after the stop to reach the server.
        platform::MessageLoop::PumpFor(1000);
        const std::vector<std::string> moves = RecordedMoves(record);
        const std::vector<std::string> sent(moves.begin() + static_cast<long>(std::min(before, moves.size())),
                                            moves.end());
        Same(313, sent, {}, "the line waiting for a copy at the stop is never sent");
        Assert(314, session.Logged("(line \"G01 X1\")"),
               ("the log should name the line that waited for a copy at the stop; log:\n" + session.Rows()).c_str());
        session.machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
        Assert(315, session.Logged("its CLONE methods still running"),
               ("the log should say a copy was abandoned while it was made; log:\n" + session.Rows()).c_str());
        std::remove(started.c_str());
    }

    // Three lines in one write through the Mill link, each END block sleeping for a while and
    // then leaving a mark: the window goes on while the lines wait. Once the first is sent, the
    // panel's Disconnect, or File > Connect unticked (the frame calls OnConnect while connected;
    // the server's connection stays), returns within the bound, drops the two lines behind it
    // (the log says so) and sends neither, also once the first line's END has ended.
    void CheckMillLinkDropsQueuedLines()
    {
        struct Way
        {
            const char* name;
            std::function<void(OrvaneMillInterface&)> disconnect;
        };
        const Way ways[] = {
            {"the panel's Disconnect",
             [](OrvaneMillInterface& machine) { machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr); }},
            {"File > Connect unticked", [](OrvaneMillInterface& machine) { machine.OnConnect(); }},
        };
        int check = 100;
        for (const Way& way : ways)
        {
            const std::string name = way.name;
            const std::string record = m_folder->File("mill-queued-record-" + std::to_string(check) + ".txt");
            const std::string mark = m_scripts + "/mill-queued-mark-" + std::to_string(check) + ".txt";
            std::remove(mark.c_str());
            Simulator simulator;
            if (!StartMillLink(simulator, record, check))
                return;
            MillSession session(this, simulator.GetPort(),
                                Write("queued-mill-" + std::to_string(check) + ".pl",
                                      std::string(kHead) + kMove + "END { sleep 4; open(my $f, '>>', '" + mark +
                                          "') or die; print $f \"ended\\n\"; close($f); }\n"));
            if (!Assert(check + 1, session.Connect(),
                        (name + ": the Mill link should connect; log:\n" + session.Rows()).c_str()))
                return;
            auto client = session.ConnectClient();
            const size_t before = RecordedMoves(record).size();
            client->SendText("G01 X1\r\nG01 X2\r\nG01 X3\r\n");
            const std::vector<std::string> first =
                Recorded(record, before + 1, [] { platform::MessageLoop::PumpFor(50); });
            Assert(check + 5, first.size() > before, (name + ": the first line is sent").c_str());
            const double disconnecting = Seconds();
            way.disconnect(session.machine);
            const double took = Seconds() - disconnecting;
            Assert(check + 2, took * 1000 < kEndedWithin,
                   (name + " should return within the bound while lines wait; it took " + std::to_string(took) + " s")
                       .c_str());
            // Past the first line's END (its mark, or the time it would take), and a while after.
            const double end = Seconds() + 60;
            while (ReadFile(mark).empty() && RecordedMoves(record).size() <= before + 1 && Seconds() < end)
                platform::MessageLoop::PumpFor(50);
            platform::MessageLoop::PumpFor(1000);
            const std::vector<std::string> moves = RecordedMoves(record);
            const std::vector<std::string> sent(moves.begin() + static_cast<long>(std::min(before, moves.size())),
                                                moves.end());
            Same(check + 3, sent, Moves(1, 1), (name + ": no line queued behind it reaches the server").c_str());
            Assert(check + 4, session.Logged("2 client lines waiting for the machine script were dropped unsent"),
                   (name + ": the log should say how many lines it dropped; log:\n" + session.Rows()).c_str());
            check += 20;
        }
    }
};

VEK_REGISTER_UTEST(OrvaneMillScriptLinesTest);
