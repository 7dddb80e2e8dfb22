// Each machine type started from its configuration. As a process in a folder of its own,
// offscreen: "Serial" over a pseudo-terminal pair (its script's rows show what the far end
// wrote), "Siemens840d" watching its probing file, "Fanuc16i" with "-offline" on the offline
// FANUC simulator and "Mill" in front of the I++ server simulator each log their start, and
// SIGTERM ends each with code 0 and every named mutex it held released. The Mill link waits
// for its panel's Connect before it listens, which no other process can press: its G-code
// session runs with the main frame in this process, the Connect sent as the panel sends it,
// and the lines a TCP client sends reach the simulator as the machine script's I++ commands.
// A close that arrives while the frame's Connect opens a serial port (which handles waiting
// messages) waits until the Connect has returned, and then closes the window. A Connect that
// comes after a SIGTERM starts no new connection. A stop signal that comes while a Siemens840d
// export script's END block or an object's DESTROY method never returns ends the program within
// the bound of a script's end. A SIGINT that comes while a Serial script waits for a command it
// runs with system ends the program once the command returns, and a stop signal ends a Serial
// or Siemens840d script that never returns as the program starts. What a Serial or Siemens840d
// script prints as it compiles, onto a file it opened STDOUT and STDERR onto, stays in that
// file. Every record's run of a Serial script reads its data section whole, also after an
// earlier run closed it. A stop logs no row of a Serial script's a second time, and none of a
// run it ended. A script's write to a pipe whose reader has gone fails with EPIPE and leaves the
// program running, also after the script gave SIGPIPE its default action, and the commands a
// script started with a piped open hold no stop. An END block that opened STDOUT and STDERR onto
// a file of its own and is left running at the bound of a stop keeps printing into that file,
// never into the program's output. An alarm no handler of the script's took fails a Serial run
// or a Siemens840d export (its body or its END blocks) with a row that says why, as a failing END
// block's die does; a Serial script's END blocks that fail as the link ends are told so.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneFrame.h"
#include "OrvaneInterface.h"
#include "OrvaneMillInterface.h"
#include "vekConfig.h"
#include "vekDataPath.h"
#include "vekMutex.h"
#include "vekOemInfo.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include "plMessageLoop.h"
#include "plSerialDevice.h"
#include "plTimer.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

// The named mutexes that some process holds in the runtime folder.
std::set<std::string> HeldMutexes(const std::string& runtime)
{
    std::set<std::string> held;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(runtime, error)) {
        const fs::path path = entry.path();
        if (path.extension() == ".mutex" && Exists(path.stem().string()))
            held.insert(path.stem().string());
    }
    return held;
}

std::string Joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// What one machine type must show: the rows its start logs and the mutexes it then holds.
struct TypeRun
{
    const char* type;
    std::vector<std::string> words;     // command line
    std::vector<std::string> logged;    // texts of the start rows
    std::vector<std::string> holds;     // mutexes held once started
    std::function<void(Child&, int)> during;
};

} // namespace

class OrvaneMachineTypesTest : public vekUTest
{
public:
    bool Run() override
    {
        // The folder comes first: the mutexes of this process go to its runtime folder too.
        Folder folder("OrvaneMachineTypesTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        m_runtime = folder.File("runtime");
        CheckSerial();
        CheckSiemens840d();
        CheckSiemens840dStopWhileScriptEnds();
        CheckSiemens840dStopKeepsImportTrigger();
        CheckSerialStopWhileCommandRuns();
        CheckSerialStopWithStandardErrorUnread();
        CheckSerialStopWithStandardOutputUnread();
        CheckScriptChildrenAndBrokenPipes();
        CheckEndBlockKeepsItsFileAtStop();
        CheckSerialStopBeforeReadWaits();
        CheckStopInterruptingNothingOnMainThread();
        CheckStopWhileStartLoops();
        CheckCompileTimeRedirect();
        CheckSerialDataEveryRecord();
        CheckSerialPipeDefaultKeepsProgram();
        CheckSerialStopLogsNoRowAgain();
        CheckSerialClosingRunAtStop();
        CheckFanucOffline();
        CheckMillProcess();
        CheckMillSession();
        CheckSerialCloseDuringConnect();
        CheckSerialStopBeforeConnect();
        CheckLogRowsEscapeControls();
        CheckAlarmWithoutHandlerFails();
        return HasPassed();
    }

private:
    Folder* m_folder = nullptr;
    std::string m_runtime;

    // The scripts folder of the program in the folder, as its data path finds it.
    std::string ScriptsFolder() const
    {
        const fs::path install = fs::path(m_folder->Path()) / ".." / "install";
        const fs::path base = fs::is_directory(install) ? install : fs::path(m_folder->Path());
        return (base / "common" / "scripts").string();
    }

    // Starts the program, waits for its start rows, runs the row's own checks, ends it with
    // SIGTERM and checks that it ended cleanly and released every mutex it held.
    void RunType(int check, const TypeRun& row)
    {
        const std::string what = std::string(row.type) + ": ";
        const std::set<std::string> before = HeldMutexes(m_runtime);
        Child program(*m_folder);
        program.Start(row.words);
        const bool started = program.WaitReady() && program.WaitFor(
                                                        [&] {
                                                            for (const std::string& text : row.logged) {
                                                                if (program.GetOutput().find(text) == std::string::npos)
                                                                    return false;
                                                            }
                                                            return true;
                                                        },
                                                        20000);
        if (!Assert(check, started, (what + "the program should start and log its start; output:\n" + program.GetOutput()).c_str())) {
            program.Kill();
            return;
        }
        std::set<std::string> held;
        const bool holds = program.WaitFor(
            [&] {
                for (const std::string& name : HeldMutexes(m_runtime))
                    held.insert(name);
                for (const std::string& name : row.holds) {
                    if (held.count(name) == 0)
                        return false;
                }
                return true;
            },
            5000);
        Assert(check + 1, holds, (what + "the running program should hold its mutexes; it holds " + Joined(held)).c_str());
        if (row.during)
            row.during(program, check + 2);
        for (const std::string& name : HeldMutexes(m_runtime))
            held.insert(name);
        for (const std::string& name : before)
            held.erase(name);

        const bool ended = program.SignalEnded(SIGTERM);
        Assert(check + 5, ended && program.GetExitCode() == 0,
               (what + "SIGTERM should end the program with code 0; output:\n" + program.GetOutput()).c_str());
        std::set<std::string> left;
        for (const std::string& name : held) {
            if (Exists(name))
                left.insert(name);
        }
        Assert(check + 6, left.empty(), (what + "every named mutex should be released at the end; still held: " + Joined(left)).c_str());
        std::set<std::string> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(m_runtime, error)) {
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() == ".mutex" && before.count(stem) == 0)
                files.insert(stem);
        }
        Assert(check + 7, files.empty(), (what + "the last holder should remove its mutex files; left: " + Joined(files)).c_str());
    }

    void CheckSerial()
    {
        platform::SerialDevice master;
        std::string slave;
        if (!Assert(10, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
            return;
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_serial.pl";
        WriteText(scripts + "/" + script, ReadText(GetDataFilePath("perl/link/serial.pl").GetString()));
        const std::string settings = m_folder->File("port.cfg");
        WriteText(settings, "[COMMSETUP]\nCommPort=" + slave + "\nBaudRate=19200\nDataBits=8\nParity=0\nStopBits=1\nXonXoff=false\n");
        m_folder->WriteConfiguration("[Connection]\nMachineType=Serial\n[Serial]\nExportPerl=" + script +
                                     "\nPerlParam=from the configuration\nPerlPlugin=none\nPortSettings=" + settings +
                                     "\nPollTime=40\n[Logging]\nEnable=false\n");
        TypeRun row{"Serial",
                    {},
                    {"Interface Active: Serial", "PARAM  from the configuration  none", "REC  10002"},
                    {"vekOrvaneRunning", "Orvane_READY", "vekOrvaneConnected"},
                    [&](Child& program, int check) {
                        // What the far end writes reaches the script, whose row shows its bytes.
                        const std::string record = "probe 1";
                        master.Write(record.data(), static_cast<int>(record.size()), 2000);
                        const std::string expected = "REC  41  7  " + Hex(record);
                        Assert(check, program.WaitOutput(expected, 30000),
                               ("the record from the serial line should reach the script: " + expected + "; output:\n" +
                                program.GetOutput())
                                   .c_str());
                    }};
        RunType(11, row);
        fs::remove(scripts + "/" + script);
    }

    void CheckSiemens840d()
    {
        const std::string probing = m_folder->File("probing");
        const std::string msr = m_folder->File("msr");
        fs::create_directories(probing);
        fs::create_directories(msr);
        const std::string file = probing + "/PROBE.SPF";
        m_folder->WriteConfiguration("[Connection]\nMachineType=Siemens840d\n[Siemens840d]\nSPFProbingFile=" + file +
                                     "\nMSRToDir=" + msr + "\nFitFromDir=" + msr + "\nFitToDir=" + msr +
                                     "\nPollTime=50\n[Logging]\nEnable=false\n");
        TypeRun row{"Siemens840d",
                    {},
                    {"Interface Active: Siemens840d", "Waiting for " + file},
                    {"vekOrvaneRunning", "Orvane_READY", "vekOrvaneConnected"},
                    [&](Child& program, int check) {
                        WriteText(file, "N1 G01 X0\n");
                        Assert(check, program.WaitOutput("File available for Export", 30000),
                               ("a probing file that appears should be announced; output:\n" + program.GetOutput()).c_str());
                    }};
        RunType(21, row);
    }

    // An automatic Siemens840d export whose script, once it has run, never ends: an END block, or
    // the DESTROY method of an object it kept, loops. A stop signal as the loop runs ends the
    // program within the bound (5 s, with room for a busy machine) with code 0, and the log says
    // the script's end was left running. As a table: END with SIGTERM, DESTROY with SIGHUP.
    void CheckSiemens840dStopWhileScriptEnds()
    {
        struct EndCase
        {
            const char* what;
            const char* before; // the script's text before the looping body
            const char* after;  // and after it
            int signal;
        };
        const EndCase cases[] = {
            {"an END block that loops", "END {", "}\n", SIGTERM},
            {"a DESTROY method that loops", "package Spin; sub DESTROY {",
             "}\npackage main;\nour $kept = bless {}, 'Spin';\n", SIGHUP},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_siemens_end.pl";
        const std::string probing = m_folder->File("probing-end");
        const std::string msr = m_folder->File("msr-end");
        const std::string mark = m_folder->File("siemens-end.started");
        int check = 80;
        for (const EndCase& row : cases)
        {
            const std::string what = std::string(row.what) + ": ";
            fs::create_directories(probing);
            fs::create_directories(msr);
            fs::remove(mark);
            WriteText(scripts + "/" + script, std::string("our $g_Out = 'exported';\n") + row.before +
                                                  " if (open(my $mark, '>', '" + mark +
                                                  "')) { close($mark); } my $end = time + 60; my $i = 0;"
                                                  " while ($i >= 0) { $i++; last if time > $end; } " +
                                                  row.after);
            const std::string file = probing + "/PROBE.SPF";
            Child program(*m_folder);
            if (!StartedOnSiemensExport(program, file, msr, script, check, what))
                return;
            WriteText(file, "N1 G01 X0\n");
            if (!SignalEndsOnceMarked(program, mark, row.signal, check + 1, what))
                return;
            Assert(check + 3,
                   program.GetOutput().find("still ran 5 s after the program's stop; it was left running") !=
                       std::string::npos,
                   (what + "the log should say the script's end was left running; output:\n" + program.GetOutput())
                       .c_str());
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
            check += 4;
        }
        fs::remove(scripts + "/" + script);
    }

    // A stop signal that ends an automatic export while a complete import trigger waits starts
    // no import afterwards in the same poll: the import script does not run, and the trigger
    // stays for the program's next start. Nor does a stop that ends the import itself remove its
    // trigger. As a table: the export's body loops (SIGTERM), its END block loops (SIGHUP), the
    // import's body loops (SIGINT). Each row has its own first check.
    void CheckSiemens840dStopKeepsImportTrigger()
    {
        struct StopCase
        {
            const char* what;
            const char* before; // the export script's text before the looping body
            const char* after;  // and after it
            int signal;
            bool importLoops; // the import, not the export, runs the looping body
        };
        const StopCase cases[] = {
            {"an export whose body loops", "", "\n", SIGTERM, false},
            {"an export whose END block loops", "END {", "}\n", SIGHUP, false},
            {"an import whose body loops", "", "\n", SIGINT, true},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string exportScript = "machinetypes_siemens_stop_export.pl";
        const std::string importScript = "machinetypes_siemens_stop_import.pl";
        const std::string probing = m_folder->File("probing-trigger");
        const std::string msr = m_folder->File("msr-trigger");
        const std::string fit = m_folder->File("fit-trigger");
        const std::string mark = m_folder->File("siemens-trigger.started");
        const std::string imported = m_folder->File("siemens-trigger.imported");
        int check = 8900;
        for (const StopCase& row : cases)
        {
            const std::string what = std::string(row.what) + ": ";
            fs::create_directories(probing);
            fs::create_directories(msr);
            fs::create_directories(fit);
            fs::remove(mark);
            fs::remove(imported);
            const std::string looping = std::string(row.before) + " if (open(my $mark, '>', '" + mark +
                                        "')) { close($mark); } my $end = time + 60; my $i = 0;"
                                        " while ($i >= 0) { $i++; last if time > $end; } " +
                                        row.after;
            WriteText(scripts + "/" + exportScript,
                      std::string("our $g_Out = 'exported';\n") + (row.importLoops ? "" : looping));
            WriteText(scripts + "/" + importScript, "our $g_Out = 'imported';\nif (open(my $ran, '>>', '" + imported +
                                                        "')) { print $ran \"ran\\n\"; close($ran); }\n" +
                                                        (row.importLoops ? looping : ""));
            const std::string file = probing + "/PROBE.SPF";
            const std::string trigger = msr + "/import.trg";
            const std::string source = fit + "/part.spf";
            WriteText(source, "R1=1\n");
            m_folder->WriteConfiguration("[Connection]\nMachineType=Siemens840d\n[DESKTOP]\nAutoMode=true\n"
                                         "[Siemens840d]\nSPFProbingFile=" +
                                         file + "\nMSRToDir=" + msr + "\nFitFromDir=" + fit + "\nFitToDir=" + msr +
                                         "\nExportPerl=" + exportScript + "\nImportPerl=" + importScript +
                                         "\nAutoExportTrigger=" + msr + "/export.trg\nAutoImportTrigger=" + trigger +
                                         "\nPollTime=50\n[Logging]\nEnable=false\n");
            Child program(*m_folder);
            program.Start({});
            const bool waiting = program.WaitReady() && program.WaitOutput("Waiting for " + file, 30000);
            if (!Assert(
                    check, waiting,
                    (what + "the program should start and wait for the probing file; output:\n" + program.GetOutput())
                        .c_str()))
            {
                program.Kill();
                return;
            }
            if (!row.importLoops)
                WriteText(file, "N1 G01 X0\n");
            // The export holds the poll: the trigger, complete, is there when it ends.
            const bool marked = row.importLoops || program.WaitFor([&] { return fs::exists(mark); }, 30000);
            WriteText(trigger, source + "\r\n%\r\n");
            if (!SignalEndsOnceMarked(program, mark, row.signal, check + 1, what))
                return;
            if (row.importLoops)
                Assert(check + 3, ReadText(imported) == "ran\n",
                       (what + "the import should have started once; output:\n" + program.GetOutput()).c_str());
            else
                Assert(check + 3,
                       marked && !fs::exists(imported) &&
                           program.GetOutput().find("/" + importScript + "):") == std::string::npos,
                       (what + "the stop should start no import; output:\n" + program.GetOutput()).c_str());
            Assert(
                check + 4, ReadText(trigger) == source + "\r\n%\r\n",
                (what + "the import trigger should stay for the next start; output:\n" + program.GetOutput()).c_str());
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
            fs::remove_all(fit, error);
            check += 5;
        }
        fs::remove(scripts + "/" + exportScript);
        fs::remove(scripts + "/" + importScript);
    }

    // A Serial script that runs a command with system on a record: a stop signal that comes while
    // it waits for the command ends the program once the command has returned (the script is
    // ended at its next operation), with code 0 and the log naming the stop. As a table: one
    // command of 4 s, and a command of 1 s run again and again; reads of standard input that wait
    // on a pipe (a line, a character with getc, a block with read and with sysread, and IO::Handle's
    // methods), and reads of a FIFO nobody writes to (IO::Handle's getline and getlines, readline,
    // a line read, IO::Select's can_read without a time-out, eof; read, getc and eof of a handle
    // any expression gives, as a hash element, an object's field, an array element at a variable
    // index, and within a tied handle's READ), which the stop ends at once, also after the script
    // blocked the stop signals (POSIX::sigprocmask, sigsuspend); a buffered print to a FIFO
    // nobody reads, waiting, or left in its handle's buffer for the flush as the run ends, whose
    // bytes the stop drops. Each row has its own first check.
    void CheckSerialStopWhileCommandRuns()
    {
        struct CommandCase
        {
            const char* what;
            const char* body; // runs the command; @MARK@ is the file the command makes first, @FIFO@ a FIFO
            int signal;
            int check;
        };
        // Opened for reading and writing, the FIFO's open does not wait for a writer; its reads do.
        const std::string fifo = "use POSIX (); use IO::Handle; use IO::Select; POSIX::mkfifo('@FIFO@', 0600); "
                                 "open(my $fifo, '+<', '@FIFO@') or die \"no FIFO: $!\"; "
                                 "if (open(my $mark, '>', '@MARK@')) { close($mark); } ";
        const std::string getline = fifo + "my $in = $fifo->getline;";
        const std::string getlines = fifo + "my @in = $fifo->getlines;";
        const std::string readline = fifo + "my $in = readline($fifo);";
        const std::string lineRead = fifo + "my $in = <$fifo>;";
        const std::string canRead = fifo + "my @ready = IO::Select->new($fifo)->can_read;";
        const std::string hashRead = fifo + "my %h = (fh => $fifo); my $in; read($h{fh}, $in, 64);";
        const std::string fieldGetc = fifo + "my $o = { fh => $fifo }; my $in = getc($o->{fh});";
        const std::string indexRead = fifo + "my @a = ($fifo); my $i = 0; my $in = 'x' x 8; read($a[$i], $in, 64, 8);";
        const std::string eofTest = fifo + "my $at = eof($fifo);";
        const std::string fifoPrint = fifo + "print $fifo 'z' x 200000;";
        // A terminal of the run's own whose other side nobody reads: its buffer takes some
        // kilobytes, then a write waits (a write the signal interrupts there has written part).
        const std::string terminalPrint =
            "use Fcntl; sysopen(my $ptm, '/dev/ptmx', O_RDWR | O_NOCTTY) or die \"no terminal: $!\"; "
            "my $z = pack('i', 0); ioctl($ptm, 0x40045431, $z) or die \"no unlock: $!\"; my $n = pack('i', 0); "
            "ioctl($ptm, 0x80045430, $n) or die \"no number: $!\"; "
            "sysopen(my $tty, '/dev/pts/' . unpack('i', $n), O_WRONLY | O_NOCTTY) or die \"no terminal: $!\"; "
            "if (open(my $mark, '>', '@MARK@')) { close($mark); } print $tty 'z' x 4000000;";
        // The FIFO is filled by a write that does not wait; the print's bytes stay in its handle.
        const std::string fifoPrintEnd =
            "use POSIX (); use IO::Handle; POSIX::mkfifo('@FIFO@', 0600); "
            "open(my $fifo, '+<', '@FIFO@') or die \"no FIFO: $!\"; open(my $n, '>', '@FIFO@') or die; "
            "$n->blocking(0); syswrite($n, 'z' x 200000); open(my $f, '>', '@FIFO@') or die; print $f 'z' x 4000; "
            "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $i = 0; while ($i >= 0) { $i++; }";
        const std::string eofLoop =
            fifo + "my %h = (fh => $fifo); while (!eof($h{fh})) { my $line = readline($h{fh}); }";
        // A command beside the run takes one page from the full FIFO once and makes the mark when
        // the print has filled it again: the print's write then waits with part of its bytes
        // written, so the stop signal ends that write with its count, not interrupted, and the
        // write of the rest begins to wait after the signal.
        const std::string pagePrint =
            "use POSIX (); POSIX::mkfifo('@FIFO@', 0600); open(my $fifo, '+<', '@FIFO@') or die \"no FIFO: $!\"; "
            "open(my $w, '>', '@FIFO@') or die; "
            "system(q(perl -e 'open(my $f, q(<), $ARGV[0]) or exit 1; my $room = fcntl($f, 1032, 0); "
            "sub full { my $end = time + 30; while (time < $end) { my $n = pack(q(i), 0); ioctl($f, 0x541B, $n); "
            "return 1 if unpack(q(i), $n) >= $room; select(undef, undef, undef, 0.01); } 0 } "
            "full() or exit 1; sysread($f, my $page, 4096); full() or exit 1; "
            "open(my $m, q(>), $ARGV[1]) and close $m;' '@FIFO@' '@MARK@' &)); ";
        const std::string pagePrintPrint = pagePrint + "print $w 'z' x 200000;";
        const std::string pagePrintSay = pagePrint + "use feature 'say'; say $w 'z' x 200000;";
        const std::string pagePrintPrintf = pagePrint + "printf $w '%s', 'z' x 200000;";
        const std::string tiedRead = fifo + "{ package TiedFifo; sub TIEHANDLE { bless { fh => $_[1] } } "
                                            "sub READ { my $s = shift; read($s->{fh}, $_[0], $_[1]) } } "
                                            "tie *FIFO, 'TiedFifo', $fifo; my $in; read(FIFO, $in, 64);";
        const CommandCase cases[] = {
            {"one command of 4 s", "system(\"touch '@MARK@' && sleep 4\");", SIGINT, 90},
            {"a command run in a loop",
             "my $end = time + 60; while (time < $end) { system(\"touch '@MARK@' && sleep 1\"); }", SIGINT, 95},
            {"a read of standard input, a pipe nobody writes to",
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in = <STDIN>;", SIGINT, 100},
            {"a getc of standard input, a pipe nobody writes to",
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in = getc(STDIN);", SIGINT, 150},
            {"a read of a block of standard input, a pipe nobody writes to",
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in; read(STDIN, $in, 64);", SIGINT, 155},
            {"a sysread of standard input, a pipe nobody writes to",
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in; sysread(STDIN, $in, 64);", SIGINT, 160},
            {"IO::Handle's read of standard input by name, a pipe nobody writes to",
             "use IO::Handle; if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in; STDIN->read($in, 64);",
             SIGINT, 180},
            {"IO::Handle's read of standard input by a handle, a pipe nobody writes to",
             "use IO::Handle; my $fh = \\*STDIN; if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in; "
             "$fh->read($in, 64);",
             SIGINT, 185},
            {"IO::Handle's getc of standard input, a pipe nobody writes to",
             "use IO::Handle; if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in = STDIN->getc;", SIGINT, 190},
            {"IO::Handle's getline of a FIFO nobody writes to", getline.c_str(), SIGTERM, 195},
            {"IO::Handle's getlines of a FIFO nobody writes to", getlines.c_str(), SIGTERM, 200},
            {"readline of a FIFO nobody writes to", readline.c_str(), SIGTERM, 205},
            {"a line read of a FIFO nobody writes to", lineRead.c_str(), SIGTERM, 210},
            {"IO::Select's can_read without a time-out on a FIFO nobody writes to", canRead.c_str(), SIGTERM, 215},
            {"a read of a FIFO nobody writes to by a hash element", hashRead.c_str(), SIGTERM, 220},
            {"a getc of a FIFO nobody writes to by an object's field", fieldGetc.c_str(), SIGTERM, 225},
            {"a read into an offset of a FIFO nobody writes to by an array element at a variable index",
             indexRead.c_str(), SIGTERM, 230},
            {"a read of a tied handle whose READ reads a FIFO nobody writes to", tiedRead.c_str(), SIGTERM, 235},
            {"eof of a FIFO nobody writes to", eofTest.c_str(), SIGTERM, 240},
            {"a loop until eof of a FIFO nobody writes to by a hash element", eofLoop.c_str(), SIGTERM, 245},
            {"a buffered print to a FIFO nobody reads", fifoPrint.c_str(), SIGTERM, 6320},
            {"a buffered print to a terminal nobody reads", terminalPrint.c_str(), SIGTERM, 8920},
            {"a buffered print to a terminal nobody reads, ended by SIGINT", terminalPrint.c_str(), SIGINT, 8925},
            {"a loop after a print whose buffer a FIFO nobody reads has no room for, flushed as the run ends",
             fifoPrintEnd.c_str(), SIGHUP, 6325},
            {"a print to a FIFO whose reader took one page once, the signal coming after part of a write",
             pagePrintPrint.c_str(), SIGTERM, 8500},
            {"a say to a FIFO whose reader took one page once, the signal coming after part of a write",
             pagePrintSay.c_str(), SIGINT, 8505},
            {"a printf to a FIFO whose reader took one page once, the signal coming after part of a write",
             pagePrintPrintf.c_str(), SIGHUP, 8510},
            {"a read of standard input after blocking the stop signals",
             "use POSIX qw(:signal_h); sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGINT, SIGTERM, SIGHUP)); "
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in = <STDIN>;",
             SIGTERM, 300},
            {"a read of standard input after setting a mask of every signal",
             "use POSIX qw(:signal_h); my $all = POSIX::SigSet->new; $all->fillset; sigprocmask(SIG_SETMASK, $all); "
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in = <STDIN>;",
             SIGTERM, 305},
            {"a wait for a signal with every signal blocked",
             "use POSIX qw(:signal_h); my $all = POSIX::SigSet->new; $all->fillset; "
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } sigsuspend($all); my $in = <STDIN>;",
             SIGTERM, 310},
            {"a wait for a signal with every signal in a set of a class derived from POSIX::SigSet",
             "use POSIX qw(:signal_h); { package AllSignals; our @ISA = ('POSIX::SigSet'); } "
             "my $all = AllSignals->new; $all->fillset; "
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } sigsuspend($all); my $in = <STDIN>;",
             SIGTERM, 340},
            {"a read of standard input in an alarm handler set with a mask of the stop signals",
             "use POSIX qw(:signal_h); my $ran = 0; POSIX::sigaction(SIGALRM, POSIX::SigAction->new(sub { $ran = 1; "
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in = <STDIN>; }, "
             "POSIX::SigSet->new(SIGINT, SIGTERM, SIGHUP))); alarm 1; my $end = time + 30; "
             "while (!$ran && time < $end) { }",
             SIGTERM, 350},
            {"a read of standard input in an eval with a local alarm handler whose alarm went off blocked",
             "use POSIX (); POSIX::sigprocmask(POSIX::SIG_BLOCK(), POSIX::SigSet->new(POSIX::SIGALRM())); "
             "eval { local $SIG{ALRM} = sub { die \"timeout\\n\" }; alarm 1; "
             "my $end = time + 30; my $set = POSIX::SigSet->new; until (POSIX::sigpending($set) && "
             "$set->ismember(POSIX::SIGALRM())) { die 'no alarm' if time > $end; select(undef, undef, undef, 0.05); } "
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in = <STDIN>; alarm 0; };",
             SIGTERM, 360},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_serial_command.pl";
        const std::string mark = m_folder->File("serial-command.started");
        const std::string fifoPath = m_folder->File("serial-command.fifo");
        const std::string settings = m_folder->File("command-port.cfg");
        for (const CommandCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            platform::SerialDevice master;
            if (!SetUpRunScript(check, master, scripts, script, settings, row.body, mark, fifoPath))
                return;
            fs::remove(fifoPath);
            Child program(*m_folder);
            if (!StartedOnSerial(program, check + 1, what))
                return;
            const std::string record = "RUN 1\r\n";
            master.Write(record.data(), static_cast<int>(record.size()), 2000);
            if (!SignalEndsOnceMarked(program, mark, row.signal, check + 2, what))
                return;
            Assert(
                check + 4,
                program.GetOutput().find("the program is stopping: the script was ended") != std::string::npos,
                (what + "the log should say the stop ended the script's run; output:\n" + program.GetOutput()).c_str());
            // A script that blocked the stop signals is told that they stay deliverable.
            // Checks 315 to 317: the rows from 300 to 310 block them; 345 and 355 the rows at 340 and 350.
            if (std::string(row.body).find("POSIX qw(:signal_h)") != std::string::npos)
                Assert(check >= 340 ? check + 5 : 315 + (check - 300) / 5,
                       program.GetOutput().find("stop signals (SIGINT, SIGTERM, SIGHUP) stay deliverable") !=
                           std::string::npos,
                       (what + "the script should be warned that the stop signals stay deliverable; output:\n" +
                        program.GetOutput())
                           .c_str());
        }
        fs::remove(scripts + "/" + script);
        fs::remove(fifoPath);
    }

    // The program's standard error goes to a FIFO nobody reads, and a Serial script's run fills it:
    // a stop signal ends the program within the bound with code 0 all the same, and the log
    // names a stop that ended a run. As a table: a print of 200 KB to standard error that waits, a
    // loop after a print that filled it (and left bytes in the handle) without waiting, and a
    // failed run whose error text the program writes there.
    void CheckSerialStopWithStandardErrorUnread()
    {
        struct UnreadCase
        {
            const char* what;
            const char* body; // @MARK@ is the file the run makes once standard error is full or about to be
            int signal;
            int check;
            bool ended; // the stop ended the run (else the run failed before it)
        };
        const UnreadCase cases[] = {
            {"a print of 200 KB to standard error",
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } print STDERR 'e' x 200000;", SIGTERM, 6340, true},
            {"a loop after a print that filled standard error without waiting",
             "use IO::Handle; STDERR->blocking(0); print STDERR 'e' x 200000; STDERR->blocking(1); "
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $i = 0; while ($i >= 0) { $i++; }",
             SIGINT, 6350, true},
            {"a failed run whose error text of 300 KB the program writes to standard error",
             "our $g_Error = 'e' x 300000; if (open(my $mark, '>', '@MARK@')) { close($mark); } exit 1;", SIGTERM, 6360,
             false},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_serial_stderr.pl";
        const std::string mark = m_folder->File("serial-stderr.started");
        const std::string errors = m_folder->File("serial-stderr.fifo");
        const std::string settings = m_folder->File("stderr-port.cfg");
        for (const UnreadCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            platform::SerialDevice master;
            if (!SetUpRunScript(check, master, scripts, script, settings, row.body, mark))
                return;
            fs::remove(errors);
            if (!Assert(check + 1, mkfifo(errors.c_str(), 0600) == 0, ("no FIFO " + errors).c_str()))
                return;
            Child program(*m_folder);
            // Opened for reading and writing, the FIFO takes the program's standard error without
            // a reader, and nobody reads it.
            program.Start({}, {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2<>'" + errors + "'"});
            const bool started = program.WaitReady() && program.WaitOutput("Interface Active: Serial", 30000);
            if (!Assert(
                    check + 2, started,
                    (what + "the program should start on the Serial link; output:\n" + program.GetOutput()).c_str()))
            {
                program.Kill();
                return;
            }
            const std::string record = "RUN 1\r\n";
            master.Write(record.data(), static_cast<int>(record.size()), 2000);
            if (!SignalEndsOnceMarked(program, mark, row.signal, check + 3, what))
                return;
            Assert(
                check + 5,
                !row.ended ||
                    program.GetOutput().find("the program is stopping: the script was ended") != std::string::npos,
                (what + "the log should say the stop ended the script's run; output:\n" + program.GetOutput()).c_str());
        }
        fs::remove(scripts + "/" + script);
        fs::remove(errors);
    }

    // The program's standard output goes to a FIFO nobody reads once the program has started, and a
    // Serial script's run fills it: a stop signal ends the program within the bound with code 0 all
    // the same, although the program's own rows of the stop wait for that reader too. As a table:
    // a loop after a print that filled it without waiting.
    void CheckSerialStopWithStandardOutputUnread()
    {
        struct UnreadCase
        {
            const char* what;
            const char* body; // @MARK@ is the file the run makes once standard output is full or about to be
            int signal;
            int check;
        };
        const UnreadCase cases[] = {
            {"a loop after a print that filled standard output without waiting",
             "use IO::Handle; STDOUT->blocking(0); print STDOUT 'o' x 200000; STDOUT->flush; STDOUT->blocking(1); "
             "if (open(my $mark, '>', '@MARK@')) { close($mark); } my $i = 0; while ($i >= 0) { $i++; }",
             SIGINT, 8525},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_serial_stdout.pl";
        const std::string mark = m_folder->File("serial-stdout.started");
        const std::string rows = m_folder->File("serial-stdout.fifo");
        const std::string settings = m_folder->File("stdout-port.cfg");
        for (const UnreadCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            platform::SerialDevice master;
            std::string slave;
            if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
                return;
            std::string body = row.body;
            for (size_t at = body.find("@MARK@"); at != std::string::npos; at = body.find("@MARK@"))
                body.replace(at, 6, mark);
            WriteText(scripts + "/" + script, "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                                              "if (defined $g_Data && $g_Data =~ /^RUN/) { $g_Data = ''; " +
                                                  body + " }\n");
            WriteSerialConfiguration(settings, slave, script);
            fs::remove(mark);
            fs::remove(rows);
            if (!Assert(check + 1, mkfifo(rows.c_str(), 0600) == 0, ("no FIFO " + rows).c_str()))
                return;
            Child program(*m_folder);
            // Opened for reading and writing, the FIFO takes the program's standard output
            // without a reader, and nobody reads it.
            program.Start({}, {"/bin/sh", "-c", "exec \"$0\" \"$@\" 1<>'" + rows + "'"});
            if (!Assert(check + 2, program.WaitReady(),
                        (what + "the program should start; output:\n" + program.GetOutput()).c_str()))
            {
                program.Kill();
                return;
            }
            const std::string record = "RUN 1\r\n";
            master.Write(record.data(), static_cast<int>(record.size()), 2000);
            SignalEndsOnceMarked(program, mark, row.signal, check + 3, what);
        }
        fs::remove(scripts + "/" + script);
        fs::remove(rows);
    }

    // A Serial script runs once a record in one interpreter; each run reads its data section from
    // the start, as a separate Perl program would, also after an earlier run closed it once read
    // (a tool table read in a loop, then `close(DATA)`). As a table: the main script's section
    // and a package's own; three records each, every one of which finds the table whole.
    void CheckSerialDataEveryRecord()
    {
        struct DataCase
        {
            const char* what;
            const char* read; // reads the table into %tools
            const char* tail; // the script's end, its data section included
        };
        const char* const table = "__DATA__\nTool2 11\nTouchProbe 22\n";
        const DataCase cases[] = {
            {"the main script's section closed once read",
             "while (my $r = <DATA>) { my ($n, $p) = split(' ', $r); $tools{$n} = $p; } close(DATA);", ""},
            {"a package's own section closed once read", "%tools = Tools::Read();",
             "package Tools;\nsub Read { my %t; while (my $r = <DATA>) { my ($n, $p) = split(' ', $r); $t{$n} = $p; }"
             " close(DATA); return %t; }\n"},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_serial_data.pl";
        const std::string out = m_folder->File("serial-data.out");
        const std::string settings = m_folder->File("data-port.cfg");
        int check = 170;
        for (const DataCase& row : cases)
        {
            const std::string what = std::string(row.what) + ": ";
            platform::SerialDevice master;
            std::string slave;
            if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
                return;
            WriteText(scripts + "/" + script,
                      std::string(
                          "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                          "if (defined $g_Data && $g_Data =~ /^RUN (\\d+)/) { my $n = $1; $g_Data = ''; my %tools; ") +
                          row.read + " if (open(my $out, '>>', '" + out +
                          "')) { print $out \"$n TouchProbe=\" . ($tools{TouchProbe} // 'none') . \"\\n\"; "
                          "close($out); } }\n" +
                          row.tail + table);
            WriteSerialConfiguration(settings, slave, script);
            fs::remove(out);
            Child program(*m_folder);
            if (!StartedOnSerial(program, check + 1, what))
                return;
            std::string expected;
            for (int record = 1; record <= 3; ++record)
            {
                const std::string text = "RUN " + std::to_string(record) + "\r\n";
                master.Write(text.data(), static_cast<int>(text.size()), 2000);
                expected += std::to_string(record) + " TouchProbe=22\n";
                program.WaitFor([&] { return ReadText(out).size() >= expected.size(); }, 30000);
            }
            const std::string written = ReadText(out);
            Assert(check + 2, written == expected,
                   (what + "every record's run should read the whole table; expected:\n" + expected + "got:\n" +
                    written + "output:\n" + program.GetOutput())
                       .c_str());
            Assert(check + 3, program.SignalEnded(SIGTERM) && program.GetExitCode() == 0,
                   (what + "the program should end at SIGTERM with code 0").c_str());
            check += 5;
        }
        fs::remove(scripts + "/" + script);
        fs::remove(out);
    }

    // A Serial record's run that gives SIGPIPE its default action (set, deleted, set anew after a
    // delete, made local, through POSIX::sigaction; then a handler of its own, and a one-shot one
    // that hands the next write the default action) and writes 200 KB to
    // a command that has ended: the write fails with EPIPE, as in Perl ignoring SIGPIPE, the
    // script's handler runs (a one-shot one for the first write only), the program goes on, and
    // every next record's run works.
    void CheckSerialPipeDefaultKeepsProgram()
    {
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_pipe_default.pl";
        const std::string out = m_folder->File("pipe-default.out");
        const std::string settings = m_folder->File("pipe-default-port.cfg");
        platform::SerialDevice master;
        std::string slave;
        if (!Assert(10140, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
            return;
        WriteText(scripts + "/" + script,
                  "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                  "sub Broken { open(my $p, '|-', 'true') or return \"no command: $!\"; my $ok = print $p 'z' x "
                  "200000; my $gone = $!{EPIPE}; close($p); return $ok ? 'written' : $gone ? 'EPIPE' : \"failed: $!\"; "
                  "}\n"
                  "if (defined $g_Data && $g_Data =~ /^RUN (\\w+) (\\d+)/) { my ($kind, $n) = ($1, $2); $g_Data = ''; "
                  "my ($result, $heard) = ('none', 0);\n"
                  "if ($kind eq 'DEFAULT') { $SIG{PIPE} = 'DEFAULT'; $result = Broken(); }\n"
                  "if ($kind eq 'DELETE') { delete $SIG{PIPE}; $result = Broken(); }\n"
                  "if ($kind eq 'ANEW') { delete $SIG{PIPE}; $SIG{PIPE} = 'DEFAULT'; $result = Broken(); }\n"
                  "if ($kind eq 'LOCAL') { local $SIG{PIPE} = 'DEFAULT'; $result = Broken(); }\n"
                  "if ($kind eq 'SIGACTION') { require POSIX; POSIX::sigaction(POSIX::SIGPIPE(), "
                  "POSIX::SigAction->new('DEFAULT')) or die \"sigaction: $!\\n\"; $result = Broken(); }\n"
                  "if ($kind eq 'HANDLER') { $SIG{PIPE} = 'DEFAULT'; local $SIG{PIPE} = sub { $heard++ }; $result = "
                  "Broken(); }\n"
                  "if ($kind eq 'ONESHOT') { require POSIX; POSIX::sigaction(POSIX::SIGPIPE(), "
                  "POSIX::SigAction->new(sub { $heard++ }, POSIX::SigSet->new, POSIX::SA_RESETHAND())) or die "
                  "\"sigaction: $!\\n\"; $result = Broken() . '/' . Broken(); }\n"
                  "if (open(my $out, '>>', '" +
                      out + "')) { print $out \"$n $kind $result $heard\\n\"; close($out); } }\n");
        WriteSerialConfiguration(settings, slave, script);
        fs::remove(out);
        Child program(*m_folder);
        if (!StartedOnSerial(program, 10141, "a script that gives SIGPIPE its default action: "))
            return;
        const struct
        {
            const char* kind;
            const char* outcome; // the write's result and the times the script's handler ran
        } rows[] = {{"DEFAULT", "EPIPE 0"},       {"DELETE", "EPIPE 0"},    {"ANEW", "EPIPE 0"},
                    {"LOCAL", "EPIPE 0"},         {"SIGACTION", "EPIPE 0"}, {"HANDLER", "EPIPE 1"},
                    {"ONESHOT", "EPIPE/EPIPE 1"}, {"DEFAULT", "EPIPE 0"}};
        std::string expected;
        int record = 0;
        for (const auto& row : rows)
        {
            const std::string text = "RUN " + std::string(row.kind) + " " + std::to_string(++record) + "\r\n";
            master.Write(text.data(), static_cast<int>(text.size()), 2000);
            expected += std::to_string(record) + " " + row.kind + " " + row.outcome + "\n";
            program.WaitFor([&] { return ReadText(out).size() >= expected.size() || !program.IsRunning(); }, 30000);
        }
        const std::string written = ReadText(out);
        Assert(10142, written == expected,
               ("every record's write to a command that has ended should fail with EPIPE, the next record's run "
                "working; expected:\n" +
                expected + "got:\n" + written + "output:\n" + program.GetOutput())
                   .c_str());
        const bool running = program.IsRunning();
        Assert(10143, running && program.SignalEnded(SIGTERM) && program.GetExitCode() == 0,
               ("the program should live on and end at SIGTERM with code 0; it " +
                std::string(running ? "ran" : "had ended with code " + std::to_string(program.GetExitCode())) +
                "; output:\n" + program.GetOutput())
                   .c_str());
        fs::remove(scripts + "/" + script);
        fs::remove(out);
    }

    // A Serial script that logs a row for each record: a stop signal after a record's run has
    // logged its row, before the next poll, leaves that row logged once (the runs the stop ends,
    // such as the one for the port's closing, log nothing of an earlier run's); a stop signal while
    // a record's run waits after setting its row ends that run, and the row is never logged. As a
    // table: the two places with SIGTERM, SIGINT and SIGHUP.
    void CheckSerialStopLogsNoRowAgain()
    {
        struct RowCase
        {
            const char* what;
            const char* after; // what the record's run does once its row is set and the mark made
            int signal;
            size_t times; // how often the record's row is logged
        };
        const RowCase cases[] = {
            {"a run that has ended, SIGTERM", "", SIGTERM, 1},
            {"a run that has ended, SIGINT", "", SIGINT, 1},
            {"a run that waits, SIGHUP", " sleep 60;", SIGHUP, 0},
            {"a run that waits, SIGTERM", " sleep 60;", SIGTERM, 0},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_serial_rows.pl";
        const std::string mark = m_folder->File("serial-rows.started");
        const std::string settings = m_folder->File("rows-port.cfg");
        const std::string row = "Record  number 7";
        int check = 250;
        for (const RowCase& test : cases)
        {
            const std::string what = std::string(test.what) + ": ";
            platform::SerialDevice master;
            std::string slave;
            if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
                return;
            WriteText(scripts + "/" + script, "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n$g_Mess = '';\n"
                                              "if (defined $g_Data && $g_Data =~ /^RUN (\\d+)/) { $g_Mess = "
                                              "\"Record;number $1\"; if (open(my $mark, '>', '" +
                                                  mark + "')) { close($mark); }" + test.after + " }\n");
            // The polls lie far apart: the stop comes before the poll after the record's.
            WriteSerialConfiguration(settings, slave, script, 5000);
            fs::remove(mark);
            Child program(*m_folder);
            if (!StartedOnSerial(program, check + 1, what))
                return;
            const std::string record = "RUN 7\r\n";
            master.Write(record.data(), static_cast<int>(record.size()), 2000);
            if (!SignalEndsOnceMarked(program, mark, test.signal, check + 2, what))
                return;
            const std::string output = program.GetOutput();
            size_t times = 0;
            for (size_t at = output.find(row); at != std::string::npos; at = output.find(row, at + row.size()))
                ++times;
            // On a busy machine the signal can still meet the run between its mark and its return:
            // then the run was ended where it ran (logged so), and its row is rightly not kept.
            const bool endedWhereItRan =
                times == 0 && output.find("the script was ended where it ran") != std::string::npos;
            Assert(check + 4, times == test.times || (test.times == 1 && endedWhereItRan),
                   (what + "the record's row should be logged " + std::to_string(test.times) + " time(s), not " +
                    std::to_string(times) + "; output:\n" + output)
                       .c_str());
            check += 5;
        }
        fs::remove(scripts + "/" + script);
    }

    // The Serial port closes as the program stops at a signal: the script's closing run (record
    // 10003) is not run then, and the log says so in a row of its own, never as a failure of the
    // script naming a line that did not run. As a table: SIGTERM, SIGINT and SIGHUP.
    void CheckSerialClosingRunAtStop()
    {
        struct CloseCase
        {
            const char* what;
            int signal;
        };
        const CloseCase cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_serial_close.pl";
        const std::string mark = m_folder->File("serial-close.started");
        const std::string settings = m_folder->File("close-port.cfg");
        int check = 320;
        for (const CloseCase& row : cases)
        {
            const std::string what = std::string(row.what) + ": ";
            platform::SerialDevice master;
            std::string slave;
            if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
                return;
            WriteText(scripts + "/" + script,
                      "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n$g_Mess = '';\n"
                      "if (defined $g_State && $g_State eq '10003') {\n  $g_Mess = 'Serial;Port closed';\n}\n"
                      "if (defined $g_Data && $g_Data =~ /^RUN/) { if (open(my $mark, '>', '" +
                          mark + "')) { close($mark); } }\n");
            WriteSerialConfiguration(settings, slave, script);
            fs::remove(mark);
            Child program(*m_folder);
            if (!StartedOnSerial(program, check + 1, what))
                return;
            const std::string record = "RUN 1\r\n";
            master.Write(record.data(), static_cast<int>(record.size()), 2000);
            if (!SignalEndsOnceMarked(program, mark, row.signal, check + 2, what))
                return;
            const std::string output = program.GetOutput();
            Assert(check + 4, output.find("Operation failed") == std::string::npos,
                   (what + "no run of the script should fail at the stop; output:\n" + output).c_str());
            Assert(check + 5,
                   output.find("port's closing run was not run: the program is stopping") != std::string::npos,
                   (what + "the log should say the closing run was not run; output:\n" + output).c_str());
            check += 6;
        }
        fs::remove(scripts + "/" + script);
    }

    // A script's write to a pipe whose reader has gone fails (EPIPE) and the program goes on; the
    // commands a script started with a piped open (a command it writes to, a child of open "-|" it
    // waits for with waitpid, the command qx reads) hold no stop. The script (or the child it waits for) reaches its mark only when its write
    // failed with EPIPE or its own $SIG{PIPE} handler ran, or once it waits for its command; then
    // the stop signal ends the program within the bound with code 0 and the log names the ended
    // script. As a table on the Serial link (a record's run) and on Siemens840d (an automatic
    // export), each row with its own first check.
    void CheckScriptChildrenAndBrokenPipes()
    {
        struct ChildCase
        {
            const char* what;
            bool serial;      // else Siemens840d
            const char* body; // @MARK@ is the file it makes once it got where the stop should meet it
            int signal;
            int check;
        };
        const std::string markIt = "if (open(my $mark, '>', '@MARK@')) { close($mark); } ";
        const std::string loop = "my $i = 0; while ($i >= 0) { $i++; }";
        const std::string brokenPipe = "open(my $p, '|-', 'true') or die \"no command: $!\"; sleep 1; ";
        const std::string failedPrint = brokenPipe +
                                        "my $ok = print $p 'z' x 200000; my $gone = $!{EPIPE}; "
                                        "close($p); if (!$ok && $gone) { " +
                                        markIt + "} " + loop;
        const std::string failedSyswrite = brokenPipe +
                                           "my $n = syswrite($p, 'z' x 200000); my $gone = $!{EPIPE}; "
                                           "close($p); if (!defined $n && $gone) { " +
                                           markIt + "} " + loop;
        const std::string ownHandler = "my $heard = 0; $SIG{PIPE} = sub { $heard++ }; " + brokenPipe +
                                       "print $p 'z' x 200000; close($p); if ($heard) { " + markIt + "} " + loop;
        const std::string pipedLoop = "open(my $p, '|-', 'sleep 600') or die \"no command: $!\"; " + markIt + loop;
        const std::string pipedPrint =
            "open(my $p, '|-', 'sleep 600') or die \"no command: $!\"; " + markIt + "print $p 'z' x 200000;";
        const std::string childWait = "my $pid = open(my $fh, '-|'); die \"no child: $!\" unless defined $pid; "
                                      "if (!$pid) { " +
                                      markIt + "sleep 40; exit 0; } waitpid($pid, 0);";
        // The command makes the mark, then becomes the sleep: the run reads its pipe by then.
        const std::string commandRead = "my $out = `touch '@MARK@'; exec sleep 40`;";
        // A read of a command's pipe ends at the stop also when the pipe outlives the command: a
        // command that keeps SIGTERM from itself, or one whose own child goes on writing to it.
        const std::string pipeRead =
            "open(my $fh, '-|', 'sleep 600') or die \"no command: $!\"; " + markIt + "my $line = <$fh>;";
        const std::string heldRead = "open(my $fh, '-|', 'sh', '-c', \"trap '' TERM; touch '@MARK@'; sleep 600\") "
                                     "or die \"no command: $!\"; my $line = <$fh>;";
        const std::string grandchildRead = "my $out = `touch '@MARK@'; sleep 600 & wait`;";
        const std::string heldCommandRead = "my $out = `trap '' TERM; touch '@MARK@'; sleep 600`;";
        // @ID@ is the file the command writes the id of the process that must not outlive the
        // program into: one that keeps SIGTERM from itself, or the command's own child.
        const std::string heldCommandGone =
            "my $out = `trap '' TERM; echo \\$\\$ > '@ID@'; touch '@MARK@'; exec sleep 600`;";
        const std::string heldPerlGone =
            "open(my $fh, '-|', 'perl', '-e', '$SIG{TERM} = q(IGNORE); open(my $o, q(>), $ARGV[0]) or die; "
            "print $o $$; close($o); open(my $m, q(>), $ARGV[1]) or die; close($m); sleep 600', '@ID@', '@MARK@') "
            "or die \"no command: $!\"; my $line = <$fh>;";
        const std::string grandchildGone = "my $out = `sleep 601 & echo \\$! > '@ID@'; touch '@MARK@'; sleep 602`;";
        const std::string heldGrandchildGone =
            "my $out = `trap '' TERM; sleep 601 & echo \\$! > '@ID@'; touch '@MARK@'; wait`;";
        // END blocks left running at the stop (the body's loop ends first): their commands end too.
        const std::string endCommandGone = "END { my $out = `echo \\$\\$ > '@ID@'; exec sleep 600`; } " + markIt + loop;
        const std::string endSystemGone =
            "END { system('sh', '-c', \"echo \\$\\$ > '@ID@'; sleep 668 | sleep 669\"); } " + markIt + loop;
        // A DESTROY that runs once the bound ended the END block's command (the grace still waits for
        // its shell's child that keeps SIGTERM from itself) starts no command that outlives the
        // program. @DONE@ is the file the DESTROY writes once its command returned.
        const std::string keptObject =
            "our $kept = bless {}, 'Kept'; sub Kept::DESTROY { my $status = system('sh', '-c', \"echo \\$\\$ > '@ID@'; "
            "exec sleep 670\"); if (open(my $done, '>', '@DONE@')) { print $done $status; close($done); } } ";
        const std::string destroyAfterBound =
            keptObject + "END { my $out = `(trap '' TERM; exec sleep 671) > /dev/null & exec sleep 672`; } " + markIt +
            loop;
        const ChildCase cases[] = {
            {"Serial, a print of 200 KB to a command that has ended", true, failedPrint.c_str(), SIGTERM, 8400},
            {"Serial, a syswrite of 200 KB to a command that has ended", true, failedSyswrite.c_str(), SIGINT, 8405},
            {"Serial, a print to a command that has ended with the script's own $SIG{PIPE} handler", true,
             ownHandler.c_str(), SIGHUP, 8410},
            {"Serial, a loop after a piped open of a command that runs for 10 minutes", true, pipedLoop.c_str(),
             SIGTERM, 8420},
            {"Serial, a print of 200 KB to a command of 10 minutes that never reads", true, pipedPrint.c_str(), SIGINT,
             8425},
            {"Serial, a waitpid for a child of open \"-|\" that sleeps 40 s", true, childWait.c_str(), SIGHUP, 8430},
            {"Serial, qx of a command of 40 s", true, commandRead.c_str(), SIGTERM, 8435},
            {"Siemens840d, a waitpid for a child of open \"-|\" that sleeps 40 s", false, childWait.c_str(), SIGTERM,
             8440},
            {"Siemens840d, a loop after a piped open of a command that runs for 10 minutes", false, pipedLoop.c_str(),
             SIGHUP, 8445},
            {"Siemens840d, a print of 200 KB to a command that has ended", false, failedPrint.c_str(), SIGINT, 8450},
            {"Serial, a read of the pipe of a command of 10 minutes", true, pipeRead.c_str(), SIGTERM, 9400},
            {"Serial, a read of the pipe of a command that keeps SIGTERM from itself", true, heldRead.c_str(), SIGHUP,
             9405},
            {"Serial, qx of a command whose own child holds the pipe", true, grandchildRead.c_str(), SIGINT, 9410},
            {"Serial, qx of a command that keeps SIGTERM from itself", true, heldCommandRead.c_str(), SIGTERM, 9415},
            {"Siemens840d, a read of the pipe of a command of 10 minutes", false, pipeRead.c_str(), SIGHUP, 9420},
            {"Serial, qx of a command of 10 minutes that keeps SIGTERM from itself", true, heldCommandGone.c_str(),
             SIGTERM, 11230},
            {"Serial, a read of the pipe of a Perl command of 10 minutes that ignores SIGTERM", true,
             heldPerlGone.c_str(), SIGHUP, 11240},
            {"Serial, qx of a command whose own child sleeps 10 minutes", true, grandchildGone.c_str(), SIGINT, 11250},
            {"Serial, qx of a command whose own child of 10 minutes keeps SIGTERM from itself", true,
             heldGrandchildGone.c_str(), SIGTERM, 11260},
            {"Siemens840d, qx of a command of 10 minutes that keeps SIGTERM from itself", false,
             heldCommandGone.c_str(), SIGINT, 11270},
            {"Serial, an END block's qx of a command of 10 minutes", true, endCommandGone.c_str(), SIGTERM, 11770},
            {"Siemens840d, an END block's system of a shell's pipeline of 11 minutes", false, endSystemGone.c_str(),
             SIGHUP, 11780},
            {"Serial, a DESTROY's system after the bound ended its END block's qx", true, destroyAfterBound.c_str(),
             SIGTERM, 12400},
            {"Siemens840d, a DESTROY's system after the bound ended its END block's qx", false,
             destroyAfterBound.c_str(), SIGINT, 12410},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_script_children.pl";
        const std::string mark = m_folder->File("script-children.started");
        const std::string settings = m_folder->File("children-port.cfg");
        const std::string probing = m_folder->File("probing-children");
        const std::string msr = m_folder->File("msr-children");
        for (const ChildCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            std::string body = row.body;
            for (size_t at = body.find("@MARK@"); at != std::string::npos; at = body.find("@MARK@"))
                body.replace(at, 6, mark);
            const std::string idFile = m_folder->File("script-children-" + std::to_string(check) + ".id");
            const bool namesCommand = body.find("@ID@") != std::string::npos;
            if (namesCommand)
                body.replace(body.find("@ID@"), 4, idFile);
            const std::string doneFile = m_folder->File("script-children-" + std::to_string(check) + ".done");
            const bool tellsDone = body.find("@DONE@") != std::string::npos;
            if (tellsDone)
                body.replace(body.find("@DONE@"), 6, doneFile);
            fs::remove(mark);
            fs::remove(idFile);
            fs::remove(doneFile);
            platform::SerialDevice master;
            Child program(*m_folder);
            if (!StartedScriptRun(program, master, row.serial, body, script, settings, probing, msr, check, what))
                return;
            const bool ended = SignalEndsOnceMarked(program, mark, row.signal, check + 2, what);
            if (ended)
                Assert(check + 4,
                       program.GetOutput().find("the program is stopping: the script was ended") != std::string::npos,
                       (what + "the log should say the stop ended the script's run; output:\n" + program.GetOutput())
                           .c_str());
            // A command the script may be refused names itself or its refusal.
            if (ended && tellsDone)
                program.WaitFor([&] { return !ReadText(idFile).empty() || fs::exists(doneFile); }, 30000);
            const int pid = namesCommand ? std::atoi(ReadText(idFile).c_str()) : 0;
            if (ended && namesCommand)
            {
                const bool refused = tellsDone && pid == 0 && fs::exists(doneFile);
                const bool gone = refused || (pid > 0 && program.WaitFor([&] { return !ProcessRuns(pid); }, 30000));
                Assert(check + 5, gone,
                       (what + "the process " + std::to_string(pid) +
                        " the script's command ran should not run on after the program ended")
                           .c_str());
            }
            if (pid > 0 && ProcessRuns(pid))
                kill(pid, SIGKILL);
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
        }
        fs::remove(scripts + "/" + script);
    }

    // An END block that opened STDOUT and STDERR onto a file of its own and is still running when
    // the bound of the stop passes (its qx of a command of 10 minutes, ended there, then prints
    // for 2 s while the program ends) keeps its file: what it prints before and after the bound
    // is there, never in the program's output, which holds the rows of the stop. As a table:
    // Serial and Siemens840d, a file opened on the handles, a dup of a handle, POSIX::dup2 of
    // descriptors, each with a stop signal.
    void CheckEndBlockKeepsItsFileAtStop()
    {
        struct EndCase
        {
            const char* what;
            bool serial; // else Siemens840d
            const char* redirect;
            int signal;
            int check;
        };
        const EndCase cases[] = {
            {"Serial, STDOUT and STDERR opened onto the file", true,
             "open(STDOUT, '>>', '@FILE@') or die; open(STDERR, '>>', '@FILE@') or die;", SIGTERM, 13250},
            {"Siemens840d, STDOUT and STDERR opened onto the file", false,
             "open(STDOUT, '>>', '@FILE@') or die; open(STDERR, '>>', '@FILE@') or die;", SIGINT, 13260},
            {"Serial, STDOUT and STDERR dups of a handle on the file", true,
             "open(my $fh, '>>', '@FILE@') or die; open(STDOUT, '>&', $fh) or die; open(STDERR, '>&', $fh) or die;",
             SIGHUP, 13270},
            {"Siemens840d, POSIX::dup2 of a handle on the file onto descriptors 1 and 2", false,
             "use POSIX (); open(our $fh, '>>', '@FILE@') or die; POSIX::dup2(fileno($fh), 1); "
             "POSIX::dup2(fileno($fh), 2);",
             SIGTERM, 13280},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_end_file.pl";
        const std::string mark = m_folder->File("end-file.started");
        const std::string settings = m_folder->File("end-file-port.cfg");
        const std::string probing = m_folder->File("probing-end-file");
        const std::string msr = m_folder->File("msr-end-file");
        for (const EndCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            const std::string file = m_folder->File("end-file-" + std::to_string(check) + ".log");
            std::string redirect = row.redirect;
            for (size_t at = redirect.find("@FILE@"); at != std::string::npos; at = redirect.find("@FILE@"))
                redirect.replace(at, 6, file);
            const std::string body =
                "END { " + redirect +
                " select(STDERR); $| = 1; select(STDOUT); $| = 1; print \"end-out\\n\"; print STDERR \"end-err\\n\"; "
                "my $out = qx(sleep 600); for my $n (1 .. 400) { print \"end-late\\n\"; print STDERR "
                "\"end-late-err\\n\"; select(undef, undef, undef, 0.005); } } "
                "if (open(my $mark, '>', '" +
                mark + "')) { close($mark); } my $i = 0; while ($i >= 0) { $i++; }";
            fs::remove(mark);
            fs::remove(file);
            platform::SerialDevice master;
            Child program(*m_folder);
            if (!StartedScriptRun(program, master, row.serial, body, script, settings, probing, msr, check, what))
                return;
            if (SignalEndsOnceMarked(program, mark, row.signal, check + 2, what))
            {
                const std::string output = program.GetOutput();
                const std::string kept = ReadText(file);
                Assert(check + 4,
                       output.find("the program is stopping: the script was ended") != std::string::npos &&
                           output.find("end-late") == std::string::npos && output.find("end-out") == std::string::npos,
                       (what +
                        "the program's output should hold the rows of the stop and nothing the END block "
                        "printed; output:\n" +
                        output + "\nthe script's file:\n" + kept)
                           .c_str());
                Assert(check + 5,
                       kept.find("end-out\n") != std::string::npos && kept.find("end-err\n") != std::string::npos &&
                           kept.find("end-late\n") != std::string::npos &&
                           kept.find("end-late-err\n") != std::string::npos && kept.find("*M*") == std::string::npos,
                       (what +
                        "the script's file should hold what the END block printed, before and after the "
                        "bound, and no row of the program's; it holds:\n" +
                        kept + "\noutput:\n" + output)
                           .c_str());
            }
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
        }
        fs::remove(scripts + "/" + script);
    }

    // A script that never returns as its link connects at the program's start, before the
    // program's loop runs: a Serial script in a BEGIN block or in its body's first run at
    // Connect, and an automatic Siemens840d export of a probing file already there. Each stop
    // signal ends the program within the bound with code 0, a row names the script's line and
    // that the program is stopping, and the program's run-lock file is gone. As a table: the
    // places with SIGTERM, SIGINT and SIGHUP.
    void CheckStopWhileStartLoops()
    {
        struct StartCase
        {
            const char* what;
            bool serial;        // else Siemens840d
            const char* before; // the script's text before the looping body
            int signal;
        };
        const char* const begin = "BEGIN {";
        const char* const connect = "if (!defined $g_State) {";
        const char* const body = "if (1) {";
        const StartCase cases[] = {
            {"Serial, a BEGIN block, SIGTERM", true, begin, SIGTERM},
            {"Serial, a BEGIN block, SIGINT", true, begin, SIGINT},
            {"Serial, a BEGIN block, SIGHUP", true, begin, SIGHUP},
            {"Serial, the first run at Connect, SIGTERM", true, connect, SIGTERM},
            {"Serial, the first run at Connect, SIGINT", true, connect, SIGINT},
            {"Serial, the first run at Connect, SIGHUP", true, connect, SIGHUP},
            {"Siemens840d, an export's BEGIN block, SIGTERM", false, begin, SIGTERM},
            {"Siemens840d, an export's body, SIGHUP", false, body, SIGHUP},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_start_loops.pl";
        const std::string mark = m_folder->File("start-loops.started");
        const std::string settings = m_folder->File("start-port.cfg");
        const std::string probing = m_folder->File("probing-start");
        const std::string msr = m_folder->File("msr-start");
        const std::string lock = m_runtime + "/vekOrvaneRunning.mutex";
        int check = 110;
        for (const StartCase& row : cases)
        {
            const std::string what = std::string(row.what) + ": ";
            platform::SerialDevice master;
            std::string slave;
            if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
                return;
            WriteText(scripts + "/" + script,
                      std::string(row.serial ? "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                                             : "our $g_Out = 'exported';\n") +
                          row.before + " if (open(my $mark, '>', '" + mark +
                          "')) { close($mark); } my $end = time + 60; my $i = 0;"
                          " while ($i >= 0) { $i++; last if time > $end; } }\n");
            if (row.serial)
                WriteSerialConfiguration(settings, slave, script);
            else
            {
                fs::create_directories(probing);
                fs::create_directories(msr);
                WriteText(probing + "/PROBE.SPF", "N1 G01 X0\n");
                WriteSiemensExportConfiguration(probing + "/PROBE.SPF", msr, script);
            }
            fs::remove(mark);
            Child program(*m_folder);
            program.Start({});
            if (!SignalEndsOnceMarked(program, mark, row.signal, check + 1, what))
                return;
            const std::string place = script + " line 2";
            const std::string output = program.GetOutput();
            Assert(check + 3,
                   output.find("the program is stopping") != std::string::npos &&
                       output.find(place) != std::string::npos,
                   (what + "a row should name " + place + " and that the program is stopping; output:\n" + output)
                       .c_str());
            Assert(check + 4, !fs::exists(lock),
                   (what + "the program's run-lock file should be gone once it has ended: " + lock).c_str());
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
            check += 5;
        }
        fs::remove(scripts + "/" + script);
    }

    // Starts the program and waits until its Serial link is active (check); false, the program
    // killed, when it never comes.
    // What a Serial device sent and a Siemens840d probing file holds reaches the log as the
    // script puts it into its rows: the log shows its control and bidirectional formatting
    // characters escaped (a right-to-left override, isolates, a clear-screen and a title
    // sequence), never raw, while the file the script writes holds the text exactly. As a table:
    // a Serial record's row, the row a Serial run that dies leaves, the Siemens840d export's row.
    void CheckLogRowsEscapeControls()
    {
        struct RowCase
        {
            const char* what;
            bool serial;
            const char* body;   // the script's body; @REPORT@ is the file it writes the text to
            const char* prefix; // what the row shows before the text
        };
        const RowCase cases[] = {
            {"a Serial record's row", true,
             "if (defined $g_Data && $g_Data =~ /^X1/) { (my $t = $g_Data) =~ s/\\r?\\n\\z//;"
             " if (open(my $r, '>', '@REPORT@')) { print $r $t; close($r); } $g_Mess = \"Record;$t\"; }",
             "Record  "},
            {"a Serial run that dies", true,
             "if (defined $g_Data && $g_Data =~ /^X1/) { (my $t = $g_Data) =~ s/\\r?\\n\\z//;"
             " if (open(my $r, '>', '@REPORT@')) { print $r $t; close($r); } $g_Mess = \"Dies;$t\"; die \"ended\\n\"; "
             "}",
             "Dies  "},
            {"a Siemens840d export's row", false,
             "our $g_Out; open(my $h, '<', $ARGV[1]) or die; my $t = <$h>; close($h); chomp $t; unlink $ARGV[1];"
             " if (open(my $r, '>', '@REPORT@')) { print $r $t; close($r); } $g_Out = \"read $t\";",
             "Exported read "},
        };
        const std::string text = "X1.000 \u202e"
                                 "esrever \u2066iso\u2069 \x1b[2J\x1b]0;title\x07 end";
        const std::string shown = "X1.000 \\u202eesrever \\u2066iso\\u2069 \\x1b[2J\\x1b]0;title\\x07 end";
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_escaped_rows.pl";
        const std::string report = m_folder->File("escaped-rows.txt");
        int check = 13100;
        for (const RowCase& row : cases)
        {
            const std::string what = std::string(row.what) + ": ";
            std::string body = row.body;
            body.replace(body.find("@REPORT@"), 8, report);
            fs::remove(report);
            WriteText(scripts + "/" + script,
                      "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n$g_Mess = '';\n" + body + "\n");
            Child program(*m_folder);
            platform::SerialDevice master;
            const std::string probing = m_folder->File("probing-escaped");
            const std::string msr = m_folder->File("msr-escaped");
            if (row.serial)
            {
                std::string slave;
                if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave),
                            "no pseudo-terminal pair"))
                    return;
                WriteSerialConfiguration(m_folder->File("escaped-port.cfg"), slave, script);
                if (!StartedOnSerial(program, check + 1, what))
                    return;
                const std::string record = text + "\r\n";
                master.Write(record.data(), static_cast<int>(record.size()), 2000);
            }
            else
            {
                fs::create_directories(probing);
                fs::create_directories(msr);
                const std::string file = probing + "/PROBE.SPF";
                if (!StartedOnSiemensExport(program, file, msr, script, check + 1, what))
                    return;
                WriteText(file, text + "\n");
            }
            // A Serial row's ";" parts columns, which the log shows two spaces apart.
            const auto columns = [&](std::string value)
            {
                for (size_t at = value.find(';'); row.serial && at != std::string::npos; at = value.find(';', at))
                    value.replace(at, 1, "  ");
                return value;
            };
            const std::string expected = row.prefix + columns(shown);
            Assert(check + 2, program.WaitOutput(expected, 30000),
                   (what + "the log should show the text escaped: " + expected + "; output:\n" + program.GetOutput())
                       .c_str());
            Assert(check + 3, program.GetOutput().find(row.prefix + columns(text)) == std::string::npos,
                   (what + "the log should never show the text raw; output:\n" + program.GetOutput()).c_str());
            Assert(check + 4, program.WaitFor([&] { return fs::exists(report) && ReadText(report) == text; }, 30000),
                   (what + "the script's file should hold the text exactly; it holds: " +
                    (fs::exists(report) ? ReadText(report) : std::string("nothing")))
                       .c_str());
            const bool ended = program.SignalEnded(SIGTERM);
            Assert(check + 5, ended && program.GetExitCode() == 0,
                   (what + "SIGTERM should end the program with code 0; output:\n" + program.GetOutput()).c_str());
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
            check += 6;
        }
        fs::remove(report);
        fs::remove(scripts + "/" + script);
    }

    // An alarm that goes off while no $SIG{ALRM} handler of the script's is in force fails the
    // run as a die would: the script goes on to its end, the log's failure row says why, and so
    // does the text display (offscreen on standard error). On Siemens840d the export is not
    // logged as exported, and END blocks that fail (an alarm, a die) fail the export as its body
    // would. As a table: a Serial record's run, a Siemens840d export's body (alarm and
    // Time::HiRes::alarm), and its END block (alarm and die).
    void CheckAlarmWithoutHandlerFails()
    {
        struct AlarmCase
        {
            const char* what;
            bool serial;        // else an automatic Siemens840d export
            const char* body;   // @MARK@ is the file the script makes once its wait is over
            const char* reason; // what the failure row says after the script's path
            bool display;       // the display shows the reason (a failed body's run)
            int check;
            bool atLinkEnd = false; // Serial END blocks: they run, and fail, as the stop ends the link
        };
        const char* const alarmed = "alarm 1; sleep 3; if (open(my $m, '>', '@MARK@')) { close($m); }";
        const std::string endAlarmed = std::string("END { ") + alarmed + " }";
        const AlarmCase cases[] = {
            {"Serial, a record's run with alarm", true, alarmed, "): the script's alarm went off (Alarm clock)", true,
             13400},
            {"Siemens840d, an export's body with alarm", false, alarmed, "): the script's alarm went off (Alarm clock)",
             true, 13408},
            {"Siemens840d, an export's body with Time::HiRes::alarm", false,
             "use Time::HiRes; Time::HiRes::alarm(0.5); sleep 3; if (open(my $m, '>', '@MARK@')) { close($m); }",
             "): the script's alarm went off (Alarm clock)", true, 13416},
            {"Siemens840d, an export's END block with alarm", false, endAlarmed.c_str(),
             "): its END blocks failed: the script's alarm went off (Alarm clock)", false, 13424},
            {"Siemens840d, an export's END block that dies", false,
             "END { if (open(my $m, '>', '@MARK@')) { close($m); } die \"end-died\\n\"; }",
             "): its END blocks failed: end-died  ----", false, 13432},
            {"Serial, an END block that dies as the link ends", true,
             "END { if (open(my $m, '>', '@MARK@')) { close($m); } die \"end-died\\n\"; }",
             "): its END blocks failed: end-died", false, 13600, true},
            {"Serial, an END block that exits with a status as the link ends", true,
             "END { if (open(my $m, '>', '@MARK@')) { close($m); } exit 3; }", "): its END blocks failed: ", false,
             13608, true},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_alarm.pl";
        const std::string mark = m_folder->File("alarm.went-on");
        const std::string settings = m_folder->File("alarm-port.cfg");
        const std::string probing = m_folder->File("probing-alarm");
        const std::string msr = m_folder->File("msr-alarm");
        for (const AlarmCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            std::string body = row.body;
            body.replace(body.find("@MARK@"), 6, mark);
            fs::remove(mark);
            Child program(*m_folder);
            platform::SerialDevice master;
            const std::string file = probing + "/PROBE.SPF";
            if (row.serial)
            {
                if (!SetUpRunScript(check, master, scripts, script, settings, body, mark) ||
                    !StartedOnSerial(program, check + 1, what))
                    return;
                const std::string record = "RUN 1\r\n";
                master.Write(record.data(), static_cast<int>(record.size()), 2000);
            }
            else
            {
                fs::create_directories(probing);
                fs::create_directories(msr);
                WriteText(scripts + "/" + script, "our $g_Out = 'exported';\n" + body + "\n");
                if (!StartedOnSiemensExport(program, file, msr, script, check + 1, what))
                    return;
                WriteText(file, "N1 G01 X0\n");
            }
            const std::string failed = "Operation failed (";
            const std::string reason = script + row.reason;
            // A Serial script's END blocks run as the link ends: the stop comes first.
            const bool ended = !row.atLinkEnd || program.SignalEnded(SIGTERM);
            const bool logged = program.WaitFor(
                [&]
                {
                    const std::string output = program.GetOutput();
                    const size_t at = output.find(failed);
                    return at != std::string::npos && output.find(reason, at) != std::string::npos;
                },
                30000);
            Assert(
                check + 2, logged,
                (what + "the failure row should say why: ..." + reason + "; output:\n" + program.GetOutput()).c_str());
            Assert(check + 3, program.WaitFor([&] { return fs::exists(mark); }, 30000),
                   (what + "the script should have gone on to its end; output:\n" + program.GetOutput()).c_str());
            if (row.display)
            {
                const std::string output = program.GetOutput();
                const size_t box = output.find("Fatal Perl Error");
                Assert(check + 4,
                       box != std::string::npos &&
                           output.find("the script's alarm went off (Alarm clock)", box) != std::string::npos,
                       (what + "the text display should say why; output:\n" + output).c_str());
            }
            if (!row.serial)
            {
                const std::string failedExport = "Automatic export of " + file + " failed";
                Assert(
                    check + 5, program.WaitOutput(failedExport, 30000),
                    (what + "the export should fail: " + failedExport + "; output:\n" + program.GetOutput()).c_str());
                if (row.display)
                    Assert(
                        check + 6, program.GetOutput().find("Exported exported") == std::string::npos,
                        (what + "the failed export should not be logged as exported; output:\n" + program.GetOutput())
                            .c_str());
            }
            Assert(check + 7, (row.atLinkEnd ? ended : program.SignalEnded(SIGTERM)) && program.GetExitCode() == 0,
                   (what + "SIGTERM should end the program with code 0; output:\n" + program.GetOutput()).c_str());
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
        }
        fs::remove(mark);
        fs::remove(settings);
        fs::remove(scripts + "/" + script);
    }

    bool StartedOnSerial(Child& program, int check, const std::string& what,
                         const std::vector<std::string>& before = {})
    {
        program.Start({}, before);
        const bool started = program.WaitReady() && program.WaitOutput("Interface Active: Serial", 30000);
        if (Assert(check, started,
                   (what + "the program should start on the Serial link; output:\n" + program.GetOutput()).c_str()))
            return true;
        program.Kill();
        return false;
    }

    // Starts the program on a Serial link whose script runs `body` for a record "RUN 1" (sent on the
    // pseudo-terminal `master` gets), or on an automatic Siemens840d export whose script runs it
    // (the probing file written once the program waits for it); `check` for the terminal,
    // `check + 1` for the start.
    // `before`: the words of a program that starts it, ahead of it.
    bool StartedScriptRun(Child& program, platform::SerialDevice& master, bool serial, const std::string& body,
                          const std::string& script, const std::string& settings, const std::string& probing,
                          const std::string& msr, int check, const std::string& what,
                          const std::vector<std::string>& before = {})
    {
        const std::string scripts = ScriptsFolder();
        if (serial)
        {
            std::string slave;
            if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
                return false;
            WriteText(scripts + "/" + script, "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                                              "if (defined $g_Data && $g_Data =~ /^RUN/) { $g_Data = ''; " +
                                                  body + " }\n");
            WriteSerialConfiguration(settings, slave, script);
            if (!StartedOnSerial(program, check + 1, what, before))
                return false;
            const std::string record = "RUN 1\r\n";
            master.Write(record.data(), static_cast<int>(record.size()), 2000);
            return true;
        }
        fs::create_directories(probing);
        fs::create_directories(msr);
        const std::string file = probing + "/PROBE.SPF";
        WriteText(scripts + "/" + script, "our $g_Out = 'exported';\n" + body + "\n");
        if (!StartedOnSiemensExport(program, file, msr, script, check + 1, what, before))
            return false;
        WriteText(file, "N1 G01 X0\n");
        return true;
    }

    // The configuration of an automatic Siemens840d export of the script (in the scripts folder)
    // of the probing file, its measurements and triggers in `msr`.
    void WriteSiemensExportConfiguration(const std::string& file, const std::string& msr, const std::string& script)
    {
        m_folder->WriteConfiguration("[Connection]\nMachineType=Siemens840d\n[DESKTOP]\nAutoMode=true\n"
                                     "[Siemens840d]\nSPFProbingFile=" +
                                     file + "\nMSRToDir=" + msr + "\nFitFromDir=" + msr + "\nFitToDir=" + msr +
                                     "\nExportPerl=" + script + "\nAutoExportTrigger=" + msr +
                                     "/export.trg\nAutoImportTrigger=" + msr +
                                     "/import.trg\nPollTime=50\n[Logging]\nEnable=false\n");
    }

    // Starts the program on an automatic Siemens840d export of the script (in the scripts folder)
    // of the probing file, and waits until it waits for that file.
    bool StartedOnSiemensExport(Child& program, const std::string& file, const std::string& msr,
                                const std::string& script, int check, const std::string& what,
                                const std::vector<std::string>& before = {})
    {
        WriteSiemensExportConfiguration(file, msr, script);
        program.Start({}, before);
        const bool waiting = program.WaitReady() && program.WaitOutput("Waiting for " + file, 30000);
        if (Assert(check, waiting,
                   (what + "the program should start and wait for the probing file; output:\n" + program.GetOutput())
                       .c_str()))
            return true;
        program.Kill();
        return false;
    }

    // A script that opens STDOUT and STDERR onto a file of its own as it compiles (a BEGIN block,
    // or the import of a module it uses) and prints to both: the file holds both prints in plain
    // Perl's order, and the program's standard output holds neither, once the script has run and
    // the program has ended. As a table: Serial (its run at Connect) and an automatic Siemens840d
    // export, each way.
    void CheckCompileTimeRedirect()
    {
        struct RedirectCase
        {
            const char* what;
            bool serial; // else Siemens840d
            bool module; // the module's import redirects, else a BEGIN block
            int check;
        };
        const RedirectCase cases[] = {
            {"Serial, a BEGIN block", true, false, 13450},
            {"Serial, a module's import", true, true, 13456},
            {"Siemens840d, a BEGIN block", false, false, 13462},
            {"Siemens840d, a module's import", false, true, 13468},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_compile_redirect.pl";
        const std::string file = m_folder->File("compile-redirect.log");
        const std::string mark = m_folder->File("compile-redirect.ran");
        const std::string lib = m_folder->File("compile-redirect-lib");
        const std::string settings = m_folder->File("compile-redirect-port.cfg");
        const std::string probing = m_folder->File("probing-redirect");
        const std::string msr = m_folder->File("msr-redirect");
        const std::string redirect = "open(STDOUT, '>>', $file) or die \"stdout: $!\\n\"; open(STDERR, '>>', $file) or "
                                     "die \"stderr: $!\\n\"; print \"begin-out\\n\"; print STDERR \"begin-err\\n\";";
        fs::create_directories(lib);
        WriteText(lib + "/CompileRedirect.pm",
                  "package CompileRedirect;\nsub import { my (undef, $file) = @_; " + redirect + " }\n1;\n");
        for (const RedirectCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            platform::SerialDevice master;
            std::string slave;
            if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
                return;
            const std::string compiled = row.module ? "use lib '" + lib + "';\nuse CompileRedirect '" + file + "';\n"
                                                    : "BEGIN { my $file = '" + file + "'; " + redirect + " }\n";
            WriteText(scripts + "/" + script,
                      compiled +
                          (row.serial ? "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                                      : "our $g_Out = 'exported';\n") +
                          "if (open(my $mark, '>', '" + mark + "')) { close($mark); }\n");
            // What plain Perl leaves in the file: its body prints nothing.
            fs::remove(file);
            const std::string plainRun = "perl '" + scripts + "/" + script + "' >/dev/null 2>&1";
            const int plainStatus = std::system(plainRun.c_str());
            const std::string plain = ReadText(file);
            Assert(check + 1, plainStatus == 0 && plain == "begin-err\nbegin-out\n",
                   (what + "plain perl should leave both prints in the file; status " + std::to_string(plainStatus) +
                    ", it holds:\n" + plain)
                       .c_str());
            fs::remove(file);
            fs::remove(mark);
            if (row.serial)
                WriteSerialConfiguration(settings, slave, script);
            else
            {
                fs::create_directories(probing);
                fs::create_directories(msr);
                WriteText(probing + "/PROBE.SPF", "N1 G01 X0\n");
                WriteSiemensExportConfiguration(probing + "/PROBE.SPF", msr, script);
            }
            Child program(*m_folder);
            program.Start({});
            if (!SignalEndsOnceMarked(program, mark, SIGTERM, check + 2, what))
                return;
            const std::string output = program.GetOutput();
            const std::string kept = ReadText(file);
            AssertText(check + 4, vekString(kept.c_str()), plain.c_str(),
                       (what +
                        "the script's file should hold what its compile printed, as plain perl leaves it, and "
                        "no row of the program's; output:\n" +
                        output)
                           .c_str());
            Assert(check + 5,
                   output.find("begin-out") == std::string::npos && output.find("begin-err") == std::string::npos &&
                       output.find(row.serial ? "Interface Active: Serial" : "Interface Active: Siemens840d") !=
                           std::string::npos,
                   (what + "the program's output should hold its own rows and none of the script's prints; output:\n" +
                    output)
                       .c_str());
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
        }
        fs::remove(scripts + "/" + script);
        fs::remove(file);
        fs::remove(mark);
    }

    // A Serial script's read of a pipe or socket nobody writes to begins to wait only after the
    // stop signal came (the signal lands while the read's op still makes room for what it would
    // read): the stop ends the run and the program all the same, within the bound, with code 0.
    void CheckSerialStopBeforeReadWaits()
    {
        struct ReadCase
        {
            const char* what;
            const char* body; // @MARK@ is the file the run makes just before the read's op
            int signal;
            int check;
        };
        const ReadCase cases[] = {
            {"a sysread of a pipe of the run's own, at an offset of 500 MB",
             "pipe(my $r, my $w) or die \"no pipe: $!\"; if (open(my $mark, '>', '@MARK@')) { close($mark); } "
             "my $in; sysread($r, $in, 64, 500000000);",
             SIGTERM, 9000},
            {"a read of a socket of the run's own, at an offset of 500 MB",
             "use Socket; socketpair(my $r, my $w, AF_UNIX, SOCK_STREAM, 0) or die \"no socket: $!\"; "
             "shutdown($r, 1); if (open(my $mark, '>', '@MARK@')) { close($mark); } my $in; read($r, $in, 64, "
             "500000000);",
             SIGINT, 9005},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_serial_read.pl";
        const std::string mark = m_folder->File("serial-read.started");
        const std::string settings = m_folder->File("read-port.cfg");
        for (const ReadCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            platform::SerialDevice master;
            if (!SetUpRunScript(check, master, scripts, script, settings, row.body, mark))
                return;
            Child program(*m_folder);
            if (!StartedOnSerial(program, check + 1, what))
                return;
            const std::string record = "RUN 1\r\n";
            master.Write(record.data(), static_cast<int>(record.size()), 2000);
            if (!SignalEndsOnceMarked(program, mark, row.signal, check + 2, what))
                return;
            Assert(
                check + 4,
                program.GetOutput().find("the program is stopping: the script was ended") != std::string::npos,
                (what + "the log should say the stop ended the script's run; output:\n" + program.GetOutput()).c_str());
        }
        fs::remove(scripts + "/" + script);
    }

    // A stop signal that interrupts nothing where the script's run waits on the main thread: it
    // came just as the run's op began to wait (under load the test has seen it: a sigsuspend and a
    // print to standard error held the program's end for good), or the kernel handed it to another
    // thread of the program. Sent here to another thread once the main thread waits in the op's
    // system call, which is the same to the run as a signal that came just before. The program
    // ends with code 0 all the same, the log names the stop that ended the run, and no row says
    // the script's end was still running (a print the stop cut off is no END block). As a table,
    // on both links whose scripts run on the main thread: a sleep, a wait for a signal with every
    // signal blocked, a print of 200 KB to the program's standard error that nobody reads (also
    // through an :encoding layer), a sleep after the script ignored every real-time signal, set
    // them to their default actions, ignored them in an earlier run, or under a local handling of
    // them put back as the ended run unwinds, and a sleep with bytes left in a handle of the
    // script's own on the full standard error.
    void CheckStopInterruptingNothingOnMainThread()
    {
        struct WaitCase
        {
            const char* what;
            bool serial;
            bool errorUnread; // the program's standard error is a FIFO nobody reads
            const char* body; // @MARK@ is the file the run makes just before it waits
            long call;        // the system call the main thread waits in
            int signal;
            int check;
            const char* earlier = ""; // the body of an earlier run (Serial: the first record's)
            bool termBlocked = false; // the program started with SIGTERM blocked, as a parent may leave it
        };
        const char* const sleeps = "if (open(my $mark, '>', '@MARK@')) { close($mark); } sleep 600;";
        const char* const suspends =
            "use POSIX qw(:signal_h); my $all = POSIX::SigSet->new; $all->fillset; "
            "if (open(my $mark, '>', '@MARK@')) { close($mark); } sigsuspend($all); my $in = <STDIN>;";
        const char* const prints = "if (open(my $mark, '>', '@MARK@')) { close($mark); } print STDERR 'e' x 200000;";
        const char* const ignoresAll = "use POSIX (); POSIX::sigaction($_, POSIX::SigAction->new('IGNORE')) "
                                       "for POSIX::SIGRTMIN() .. POSIX::SIGRTMAX(); ";
        const std::string ignoredSleeps = std::string(ignoresAll) + sleeps;
        const std::string defaultSleeps = std::string("$SIG{\"NUM$_\"} = 'DEFAULT' for POSIX::SIGRTMIN() .. "
                                                      "POSIX::SIGRTMAX(); use POSIX (); ") +
                                          sleeps;
        // A sleep under a local handling of every real-time signal, below a frame whose lexicals
        // take a while to free as the ended run unwinds (the local one is put back meanwhile).
        const std::string localSleeps =
            std::string("use POSIX (); our @rt = map { \"NUM$_\" } POSIX::SIGRTMIN() .. POSIX::SIGRTMAX(); "
                        "sub inner { local @SIG{@rt} = ('IGNORE') x @rt; ") +
            sleeps + " } sub outer { my %h; $h{$_} = 1 for 1 .. 500000; inner(); } outer();";
        const std::string encodedPrints =
            "use open qw(:std :encoding(UTF-8)); if (open(my $mark, '>', '@MARK@')) { close($mark); } "
            "print STDERR \"\\x{e9}\" x 200000;";
        // Standard error filled without waiting, then 4 KB left in the buffer of a handle of the
        // script's own on descriptor 2 itself.
        const std::string ownHandleSleeps = std::string("use IO::Handle; open(our $e, '>&=', 2) or die; "
                                                        "STDERR->blocking(0); syswrite(STDERR, 'e' x 200000); "
                                                        "STDERR->blocking(1); print $e 'e' x 4000; ") +
                                            sleeps;
        // 5,000 lines to a file the script opened on descriptor 1 after closing STDOUT, then a sleep.
        const std::string fileSleeps =
            std::string(
                "close(STDOUT); open(my $log, '>', '@FILE@') or die; print $log \"line $_\\n\" for 1 .. 5000; ") +
            sleeps;
        // 5,000 lines through :encoding(UTF-8):crlf to a file on descriptor 2, then a sleep: what
        // the layers hold unencoded at the stop is dropped (encoding it runs Perl code).
        const std::string encodedFileSleeps =
            std::string("close(STDERR); open(my $log, '>:encoding(UTF-8):crlf', '@PATH@') or die; "
                        "print $log \"line $_\\n\" for 1 .. 5000; ") +
            sleeps;
        // A run that returns with 4 KB left in a handle of its own on the full standard error.
        const std::string ownHandleReturns = std::string("use IO::Handle; open(our $e, '>&=', 2) or die; "
                                                         "STDERR->blocking(0); syswrite(STDERR, 'e' x 200000); "
                                                         "STDERR->blocking(1); print $e 'e' x 4000; ") +
                                             "if (open(my $mark, '>', '@MARK@')) { close($mark); }";
        const WaitCase cases[] = {
            {"Serial, a sleep", true, false, sleeps, SYS_clock_nanosleep, SIGTERM, 13950},
            {"Serial, a wait for a signal with every signal blocked", true, false, suspends, SYS_rt_sigsuspend, SIGINT,
             13960},
            {"Serial, a print of 200 KB to standard error", true, true, prints, SYS_write, SIGTERM, 13970},
            {"Siemens840d, a sleep", false, false, sleeps, SYS_clock_nanosleep, SIGHUP, 13980},
            {"Siemens840d, a print of 200 KB to standard error", false, true, prints, SYS_write, SIGTERM, 13990},
            {"Serial, a sleep after ignoring every real-time signal", true, false, ignoredSleeps.c_str(),
             SYS_clock_nanosleep, SIGTERM, 14010},
            {"Serial, a sleep after setting every real-time signal to its default action", true, false,
             defaultSleeps.c_str(), SYS_clock_nanosleep, SIGINT, 14020},
            {"Siemens840d, a sleep after ignoring every real-time signal", false, false, ignoredSleeps.c_str(),
             SYS_clock_nanosleep, SIGHUP, 14030},
            {"Serial, a sleep in a run after one that ignored every real-time signal", true, false, sleeps,
             SYS_clock_nanosleep, SIGTERM, 14040, ignoresAll},
            {"Serial, a sleep under a local handling of every real-time signal", true, false, localSleeps.c_str(),
             SYS_clock_nanosleep, SIGHUP, 14050},
            {"Serial, a print of 200 KB to standard error through an :encoding layer", true, true,
             encodedPrints.c_str(), SYS_write, SIGTERM, 14060},
            {"Siemens840d, a print of 200 KB to standard error through an :encoding layer", false, true,
             encodedPrints.c_str(), SYS_write, SIGINT, 14070},
            {"Serial, a sleep with 4 KB in a handle of the script's own on descriptor 2, standard error full", true,
             true, ownHandleSleeps.c_str(), SYS_clock_nanosleep, SIGTERM, 14080},
            {"Serial, a sleep after 5,000 lines to a file the script opened on descriptor 1", true, false,
             fileSleeps.c_str(), SYS_clock_nanosleep, SIGINT, 14090},
            {"Siemens840d, a run that returned with 4 KB in a handle of its own on the full standard error", false,
             true, ownHandleReturns.c_str(), SYS_write, SIGHUP, 14100},
            {"Serial, a sleep, the program started with SIGTERM blocked", true, false, sleeps, SYS_clock_nanosleep,
             SIGTERM, 14110, "", true},
            {"Serial, a sleep after 5,000 lines through :encoding(UTF-8):crlf to a file on descriptor 2", true, false,
             encodedFileSleeps.c_str(), SYS_clock_nanosleep, SIGTERM, 14120},
        };
        const std::string scripts = ScriptsFolder();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_main_wait.pl";
        const std::string mark = m_folder->File("main-wait.started");
        const std::string earlierRan = m_folder->File("main-wait.earlier");
        const std::string settings = m_folder->File("main-wait-port.cfg");
        const std::string probing = m_folder->File("probing-main-wait");
        const std::string msr = m_folder->File("msr-main-wait");
        const std::string errors = m_folder->File("main-wait-stderr.fifo");
        const std::string written = m_folder->File("main-wait-written.txt");
        for (const WaitCase& row : cases)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            std::string body = row.body;
            body.replace(body.find("@MARK@"), 6, mark);
            const bool writesFile = body.find("@FILE@") != std::string::npos;
            if (writesFile)
                body.replace(body.find("@FILE@"), 6, written);
            if (body.find("@PATH@") != std::string::npos)
                body.replace(body.find("@PATH@"), 6, written);
            fs::remove(written);
            // An earlier run's body, then this one's in the next run.
            if (*row.earlier != '\0')
                body = "if (-e '" + earlierRan + "') { " + body + " } else { " + row.earlier + "open(my $ran, '>', '" +
                       earlierRan + "') and close($ran); }";
            fs::remove(mark);
            fs::remove(earlierRan);
            std::vector<std::string> before;
            if (row.errorUnread)
            {
                fs::remove(errors);
                if (!Assert(check, mkfifo(errors.c_str(), 0600) == 0, ("no FIFO " + errors).c_str()))
                    return;
                // Opened for reading and writing, the FIFO takes the program's standard error
                // without a reader, and nobody reads it.
                before = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2<>'" + errors + "'"};
            }
            if (row.termBlocked)
                before = {"perl", "-MPOSIX", "-e",
                          "sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGTERM)) or die; exec { $ARGV[0] } @ARGV or die"};
            platform::SerialDevice master;
            Child program(*m_folder);
            if (!StartedScriptRun(program, master, row.serial, body, script, settings, probing, msr, check, what,
                                  before))
                return;
            if (*row.earlier != '\0')
            {
                program.WaitFor([&] { return fs::exists(earlierRan); }, 30000);
                const std::string record = "RUN 2\r\n";
                master.Write(record.data(), static_cast<int>(record.size()), 2000);
            }
            const int pid = program.GetId();
            const bool waits =
                program.WaitFor([&] { return fs::exists(mark) && MainThreadCall(pid) == row.call; }, 30000);
            if (!Assert(check + 2, waits,
                        (what + "the run should wait in its system call (" + std::to_string(row.call) +
                         ") on the main thread; it shows " + std::to_string(MainThreadCall(pid)) + "; output:\n" +
                         program.GetOutput())
                            .c_str()))
            {
                program.Kill();
                return;
            }
            const int other = ThreadTakingSignal(pid, row.signal);
            if (!Assert(check + 3, other > 0, (what + "the program should have a thread beside the main one").c_str()))
            {
                program.Kill();
                return;
            }
            const uint64_t signalled = Ticks();
            syscall(SYS_tgkill, pid, other, row.signal);
            const bool ended = program.WaitEnded(20000);
            if (!ended)
                program.Kill();
            const double took = static_cast<double>(Ticks() - signalled) / 1000.0;
            Assert(check + 4, ended && program.GetExitCode() == 0,
                   (what + "the stop signal should end the program within the bound with code 0; it " +
                    (ended ? "ended with code " + std::to_string(program.GetExitCode()) : "still ran") + " after " +
                    std::to_string(took) + " s; output:\n" + program.GetOutput())
                       .c_str());
            Assert(
                check + 5,
                program.GetOutput().find("the program is stopping: the script was ended") != std::string::npos,
                (what + "the log should say the stop ended the script's run; output:\n" + program.GetOutput()).c_str());
            Assert(check + 6, program.GetOutput().find("still ran") == std::string::npos,
                   (what + "no row should say the script's end still ran; output:\n" + program.GetOutput()).c_str());
            if (writesFile)
            {
                const std::string kept = ReadText(written);
                Assert(check + 7,
                       std::count(kept.begin(), kept.end(), '\n') == 5000 && kept.size() >= 10 &&
                           kept.compare(kept.size() - 10, 10, "line 5000\n") == 0 &&
                           program.GetOutput().find("line 4999") == std::string::npos,
                       (what + "the file should hold all 5,000 lines, and the program's output none; the file holds " +
                        std::to_string(kept.size()) + " bytes")
                           .c_str());
            }
            std::error_code error;
            fs::remove_all(probing, error);
            fs::remove_all(msr, error);
        }
        fs::remove(scripts + "/" + script);
        fs::remove(errors);
        fs::remove(earlierRan);
        fs::remove(written);
    }

    // A Serial link on a new pseudo-terminal pair (`master` is the near end; check: the pair
    // opens) whose script `script` in the folder `scripts` runs `body` on a record starting "RUN",
    // with "@MARK@" in it replaced by `mark` (a file the script makes, removed here) and "@FIFO@"
    // by `fifo`; its port settings in `settings`. False when no pair could be opened.
    bool SetUpRunScript(int check, platform::SerialDevice& master, const std::string& scripts,
                        const std::string& script, const std::string& settings, std::string body,
                        const std::string& mark, const std::string& fifo = std::string())
    {
        std::string slave;
        if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
            return false;
        for (size_t at = body.find("@MARK@"); at != std::string::npos; at = body.find("@MARK@"))
            body.replace(at, 6, mark);
        for (size_t at = body.find("@FIFO@"); at != std::string::npos; at = body.find("@FIFO@"))
            body.replace(at, 6, fifo);
        WriteText(scripts + "/" + script, "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                                          "if (defined $g_Data && $g_Data =~ /^RUN/) { $g_Data = ''; " +
                                              body + " }\n");
        WriteSerialConfiguration(settings, slave, script);
        fs::remove(mark);
        return true;
    }

    // The program's configuration for the Serial link on the pseudo-terminal `slave` with the
    // script `script`, its port settings in the file `settings`, polling every `pollTime` ms.
    void WriteSerialConfiguration(const std::string& settings, const std::string& slave, const std::string& script,
                                  int pollTime = 40)
    {
        WriteText(settings, "[COMMSETUP]\nCommPort=" + slave +
                                "\nBaudRate=19200\nDataBits=8\nParity=0\nStopBits=1\nXonXoff=false\n");
        m_folder->WriteConfiguration("[Connection]\nMachineType=Serial\n[Serial]\nExportPerl=" + script +
                                     "\nPortSettings=" + settings + "\nPollTime=" + std::to_string(pollTime) +
                                     "\n[Logging]\nEnable=false\n");
    }

    // Waits until the script has made the file `mark` (check), then sends `signal` and checks that
    // the program ends within the bound (5 s, with room for a busy machine) with code 0
    // (check + 1). False when the mark never came: the program is then killed.
    bool SignalEndsOnceMarked(Child& program, const std::string& mark, int signal, int check, const std::string& what)
    {
        const bool marked = program.WaitFor([&] { return fs::exists(mark); }, 30000);
        if (!Assert(check, marked,
                    (what + "the script should have reached its mark; output:\n" + program.GetOutput()).c_str()))
        {
            program.Kill();
            return false;
        }
        const uint64_t signalled = Ticks();
        const bool ended = program.SignalEnded(signal, 20000);
        const double took = static_cast<double>(Ticks() - signalled) / 1000.0;
        Assert(check + 1, ended && program.GetExitCode() == 0,
               (what + "the stop signal should end the program within the bound with code 0; it " +
                (ended ? "ended with code " + std::to_string(program.GetExitCode()) : "still ran") + " after " +
                std::to_string(took) + " s; output:\n" + program.GetOutput())
                   .c_str());
        return true;
    }

    void CheckFanucOffline()
    {
        const std::string capture = m_folder->File("capture");
        fs::create_directories(capture);
        m_folder->WriteConfiguration("[Connection]\nMachineType=Fanuc16i\n[Fanuc16i]\nPollTime=50\n[Capture]\nLocalPath=" +
                                     capture + "\nArchivePath=" + capture + "\n[Logging]\nEnable=false\n");
        TypeRun row{"Fanuc16i",
                    {"-offline"},
                    {"Interface Active: Fanuc16i", "*M*  Connected"},
                    {"vekOrvaneRunning", "Orvane_READY", "vekOrvaneConnected"},
                    nullptr};
        RunType(31, row);
    }

    std::string MillConfiguration(int clientPort, int serverPort)
    {
        const std::string client = std::to_string(clientPort);
        return "[Connection]\nMachineType=Mill\n[SERVER]\nPORTS=" + client + "\n" + client + "=IPLUSPLUS\n[Mill]\nMACHINE=" +
               GetDataFilePath("mill/MillMachine.pl").GetString() + "\nHOST=127.0.0.1\nPORT=" +
               std::to_string(serverPort) + "\nRETRY=0\nRETRYINTERVAL=0.1\nPollTime=50\n[Logging]\nEnable=false\n";
    }

    void CheckMillProcess()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(40, simulator.Start(ports[1], {"-mutex", "OrvaneMachineTypesSimulator"}), "the simulator should start"))
            return;
        m_folder->WriteConfiguration(MillConfiguration(ports[0], ports[1]));
        TypeRun row{"Mill", {}, {"Interface Active: Mill", "Created IPlusPlus"}, {"vekOrvaneRunning", "Orvane_READY"}, nullptr};
        RunType(41, row);
        Assert(49, simulator.IsRunning(), "the downstream server should outlive the program");
    }

    void CheckMillSession()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string record = m_folder->File("mill-record.txt");
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(50, simulator.Start(ports[1], {"-record", record, "-mutex", "OrvaneMachineTypesSimulator"}),
                    "the simulator should start"))
            return;
        platform::MessageLoop::Initialise();
        const vekString savedFolder = vekConfig::GetConfigDirectory();
        const vekString savedFile = vekConfig::GetDefaultFile();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();
        // The Mill link reads the file named after the product, as the program does.
        const std::string product = vekOemInfo::GetProductName().GetString();
        WriteText(m_folder->File(product + ".cfg"), MillConfiguration(ports[0], ports[1]));
        vekConfig::SetConfigDirectory((m_folder->Path() + "/").c_str());
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile(product.c_str());
        RunMillFrame(ports[0], record);
        vekConfig::SetConfigDirectory(savedFolder);
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
    }

    void RunMillFrame(int clientPort, const std::string& record)
    {
        using vekCommsTestKit::PumpUntil;
        OrvaneFrame frame;
        const bool made = frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr);
        auto* mill = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        if (!Assert(51, made && mill != nullptr, "the frame should make the Mill interface of the configured type"))
            return;
        Assert(52, !mill->IsListening() && !mill->IsPolling(), "the Mill link should wait for Connect before it listens");

        // The panel's Connect.
        unsigned char connected = 0;
        mill->OnEvent(OrvaneMillInterface::CODE_CONNECT, &connected);
        if (!Assert(53, connected != 0 && mill->IsPolling(), "Connect should reach the simulator and poll"))
            return;
        const bool listening = PumpUntil([&] { return mill->IsListening() && frame.GetListenerMGR().HasListeners(); }, 30000);
        Assert(54, listening && vekMutex::Exists("vekOrvaneConnected"),
               "the first poll should start the frame's listener, with the connected mutex held");

        const size_t before = ReadText(record).size();
        vekCommsTestKit::Client client;
        Assert(55, client.ConnectTo(clientPort), "a G-code client should connect to the frame's server");
        // Sent at once, before the frame may have heard of the connection.
        client.SendText("N5 G01 X1 Y2 Z3\r\nN10 G01 F600\r\nN15 G500\r\n");
        const std::vector<std::string> expected = {"GoTo(X(1), Y(2), Z(3))", "SetProp(Tool.GoToPar.Speed(10))",
                                                   "SetCoordSystem(MachineCsy)"};
        std::string received;
        const bool arrived = PumpUntil(
            [&] {
                received = ReadText(record).substr(before);
                return received.find(expected.back()) != std::string::npos;
            },
            10000);
        size_t at = 0;
        bool inOrder = arrived;
        for (const std::string& command : expected) {
            at = inOrder ? received.find(command, at) : std::string::npos;
            inOrder = at != std::string::npos;
        }
        Assert(56, inOrder, ("the client's lines should reach the simulator as the script's commands in order; it got:\n" + received).c_str());
        platform::MessageLoop::PumpFor(100);
        Assert(57, client.received.empty(), ("nothing should go back to a G-code client; it got \"" + client.received + "\"").c_str());

        frame.PostClose();
        const bool closed = PumpUntil([&] { return !frame.IsCreated(); }, 30000);
        Assert(58, closed && frame.GetInterface() == nullptr && !vekMutex::Exists("vekOrvaneConnected"),
               "closing the window should delete the Mill link and release its mutex");
        Assert(59, PumpUntil([&] { return client.closed; }, 30000), "the G-code client should be closed with the listener");
    }

    // The frame's Serial link over a pseudo-terminal: File > Connect ends the connection, and
    // a close posted just before the next Connect is handled while the port opens. The link is
    // still there and polling when that Connect returns; the window closes after it.
    void CheckSerialCloseDuringConnect()
    {
        using vekCommsTestKit::PumpUntil;
        WithSerialFrame(
            60, "close", ReadText(GetDataFilePath("perl/link/serial.pl").GetString()),
            [&](OrvaneFrame& frame, OrvaneInterface* serial)
            {
                frame.OnMenuCommand(OrvaneFrame::ID_CONNECT);
                Assert(62, frame.GetInterface() == serial && !serial->IsPolling(),
                       "File > Connect should end the connection");
                frame.PostClose();
                frame.OnMenuCommand(OrvaneFrame::ID_CONNECT);
                const bool kept = frame.IsCreated() && frame.GetInterface() == serial;
                Assert(63, kept && serial->IsPolling(),
                       "a close posted before Connect should wait until Connect has returned, the link connected");
                Assert(64, PumpUntil([&] { return !frame.IsCreated(); }, 30000) && frame.GetInterface() == nullptr,
                       "the waiting close should then close the window and delete the link");
            });
    }

    // File > Connect ends the frame's Serial link, whose END block takes a while; a SIGTERM
    // arrives while the Disconnect waits for it, and the operator's next Connect, queued behind
    // the wait, comes after: a stop asked starts no new connection (its script would run, and
    // the end would wait for its END blocks again). The window then closes.
    void CheckSerialStopBeforeConnect()
    {
        using vekCommsTestKit::PumpUntil;
        const std::string mark = m_folder->File("serial-stop-connects.txt");
        const std::string script = "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n$g_Mess = '';\n"
                                   "if (!defined $g_State) { open(my $f, '>>', '" +
                                   mark +
                                   "') or die; print $f \"connect\\n\"; close($f); }\n"
                                   "END { sleep 1; }\n";
        WithSerialFrame(
            70, "stop", script,
            [&](OrvaneFrame& frame, OrvaneInterface* serial)
            {
                const std::string connects = ReadText(mark);
                bool refused = false;
                bool closed = false;
                platform::Timer step;
                step.Start(0,
                           [&]
                           {
                               frame.OnMenuCommand(OrvaneFrame::ID_CONNECT);
                               std::raise(SIGTERM);
                               frame.OnMenuCommand(OrvaneFrame::ID_CONNECT);
                               refused = frame.GetInterface() == serial && !serial->IsPolling();
                           });
                platform::Timer limit;
                limit.Start(60000, [] { platform::MessageLoop::Quit(0); });
                // As in the program: the signal closes the main window, and its end ends the loop.
                platform::MessageLoop::SetMainWindow(&frame);
                platform::MessageLoop::Run();
                if (platform::MessageLoop::GetMainWindow() == &frame)
                    platform::MessageLoop::SetMainWindow(nullptr);
                closed = !frame.IsCreated() || PumpUntil([&] { return !frame.IsCreated(); }, 30000);
                Assert(72, refused && ReadText(mark) == connects,
                       ("after a SIGTERM, File > Connect should start no new connection; the script's connects:\n" +
                        ReadText(mark))
                           .c_str());
                Assert(73, closed && frame.GetInterface() == nullptr,
                       "the SIGTERM should then close the window and delete the link");
            });
    }

    // The frame on the Serial link over a pseudo-terminal, its script `text`, connected at
    // start; `body` is given the frame and its link.
    void WithSerialFrame(int check, const std::string& name, const std::string& text,
                         const std::function<void(OrvaneFrame&, OrvaneInterface*)>& body)
    {
        platform::SerialDevice master;
        std::string slave;
        if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave), "no pseudo-terminal pair"))
            return;
        platform::MessageLoop::Initialise();
        const std::string scripts = vekDataPath("common/scripts", vekDATAPATH_INSTALL).GetString();
        fs::create_directories(scripts);
        const std::string script = "machinetypes_" + name + "_" + std::to_string(getpid()) + ".pl";
        WriteText(scripts + "/" + script, text);
        const std::string settings = m_folder->File(name + "-port.cfg");
        WriteText(settings, "[COMMSETUP]\nCommPort=" + slave +
                                "\nBaudRate=19200\nDataBits=8\nParity=0\nStopBits=1\nXonXoff=false\n");
        const vekString savedFolder = vekConfig::GetConfigDirectory();
        const vekString savedFile = vekConfig::GetDefaultFile();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();
        const std::string product = vekOemInfo::GetProductName().GetString();
        WriteText(m_folder->File(product + ".cfg"), "[Connection]\nMachineType=Serial\n[Serial]\nExportPerl=" + script +
                                                        "\nPortSettings=" + settings +
                                                        "\nPollTime=40\n[Logging]\nEnable=false\n");
        vekConfig::SetConfigDirectory((m_folder->Path() + "/").c_str());
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile(product.c_str());
        {
            OrvaneFrame frame;
            const bool made = frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr);
            OrvaneInterface* serial = frame.GetInterface();
            if (Assert(check + 1, made && serial != nullptr && serial->IsPolling(),
                       "the frame's Serial link should connect at start"))
                body(frame, serial);
        }
        vekConfig::SetConfigDirectory(savedFolder);
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
        fs::remove(scripts + "/" + script);
    }
};

VEK_REGISTER_UTEST(OrvaneMachineTypesTest);
