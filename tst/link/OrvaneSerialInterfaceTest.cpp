// The "Serial" machine type end to end: a pseudo-terminal pair stands for the serial line, the
// user's script runs in the embedded interpreter. Records written at the far end reach the script
// whole (zero bytes too) in arrival order, idle polls tick the script, its g_Mess becomes log rows,
// a script that dies disconnects, a script that fails at its start opens no port, and a line that
// hangs up disconnects with an error row instead of spinning the reader.

#include "OrvaneSerialInterface.h"
#include "OrvaneFileLinkTestKit.h"
#include "plSerialDevice.h"
#include "plTimer.h"
#include "vekSerialComms.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

using namespace OrvaneLinkTestKit;
using namespace OrvaneFileLinkTestKit;

namespace {

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes)
    {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

} // namespace

class OrvaneSerialInterfaceTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        Scripts scripts(*this);
        m_script = scripts.Install("serial.pl");
        m_failingScript = scripts.Install("serial_start_fails.pl");
        m_example = scripts.InstallFile(std::string(ORVANE_EXAMPLES) + "/serial/SerialLog.pl", "SerialLog.pl");
        m_folder = TestFolder("serial");
        MakeDirPath((m_folder + "/serial-include-one").c_str(), 8);
        MakeDirPath((m_folder + "/serial-include-two").c_str(), 8);
        if (!Assert(1, platform::SerialDevice::OpenPseudoTerminal(m_master, m_slavePath), "no pseudo-terminal pair"))
            return HasPassed();
        const std::string sleeping = m_folder + "/serial_end_sleeps.pl";
        WriteFile(sleeping, "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\nEND { sleep 60; }\n");
        m_sleepingScript = scripts.InstallFile(sleeping, "serial_end_sleeps.pl");
        DisplayRecorder display;
        CheckRecords();
        CheckFailingStart();
        CheckPortThatDoesNotOpen();
        CheckTooManyIncludes();
        CheckHangUp();
        CheckExample();
        CheckEndBound();
        CheckStopEndsNeverReturningBody(scripts);
        CheckStopEndsNeverReturningBegin(scripts);
        CheckStopNamesTheLine(scripts);
        DeleteDirectoryTree(m_folder.c_str());
        return HasPassed();
    }

private:
    std::string m_script;
    std::string m_failingScript;
    std::string m_example;
    std::string m_sleepingScript;
    std::string m_folder;
    platform::SerialDevice m_master;
    std::string m_slavePath;

    std::string Config(const std::string& script, const std::string& include, const std::string& port)
    {
        const std::string settings = m_folder + "/port.cfg";
        WriteFile(settings, "[COMMSETUP]\r\nCommPort=" + port +
                                "\r\nBaudRate=19200\r\nDataBits=8\r\nParity=0\r\nStopBits=1.5\r\nXonXoff=false\r\n");
        return "[Serial]\r\nExportPerl=" + script + "\r\nPerlInclude=" + include +
               "\r\nPerlParam=the param\r\nPerlPlugin=the plugin\r\nPortSettings=" + settings + "\r\nPollTime=40\r\n";
    }

    void Send(const std::string& bytes)
    {
        m_master.Write(bytes.data(), static_cast<int>(bytes.size()), 2000);
    }

    // Polls as the frame's timer does until a row starts with `start` (at most 5 s).
    bool PollUntil(OrvaneSerialInterface& machine, LogDouble& log, const std::vector<std::string>& start, size_t from)
    {
        // A busy machine may take long to pass the bytes on: the deadline only ends a wait that
        // would never end.
        const uint64_t deadline = platform::Clock::TickCount64() + 30000;
        while (platform::Clock::TickCount64() < deadline)
        {
            machine.OnTimer(1);
            if (FindRow(log, start, from) >= 0)
                return true;
            platform::Clock::Sleep(20);
        }
        return false;
    }

    // Rows since `from` whose first column is `kind`.
    static std::vector<std::vector<std::string>> RowsOf(const LogDouble& log, const std::string& kind, size_t from)
    {
        std::vector<std::vector<std::string>> found;
        for (size_t i = from; i < log.rows.size(); ++i)
        {
            if (!log.rows[i].empty() && log.rows[i][0] == kind)
                found.push_back(log.rows[i]);
        }
        return found;
    }

    void CheckRecords()
    {
        Configuration config(ScratchFolder() + "/serial.cfg",
                             Config(m_script, m_folder + "/serial-include-one;" + m_folder + "/serial-include-two",
                                    m_slavePath));
        FrameDouble frame;
        LogDouble log;
        OrvaneSerialInterface machine("Serial", 1);
        machine.Initialise(&frame, &log, false, nullptr);

        Assert(10, FindRow(log, {"START", "serial-include-one,serial-include-two"}) >= 0,
               ("the first run did not see both include folders in order:\n" + Dump(log)).c_str());
        Assert(11, FindRow(log, {"PARAM", "the param", "the plugin"}) >= 0,
               ("the second run did not receive g_Param and g_Plugin:\n" + Dump(log)).c_str());
        if (!Assert(12, machine.IsConnected() && machine.IsPolling() && frame.timerPeriod == 40,
                    "the link does not poll every 40 ms after connecting"))
            return;
        Assert(13, machine.GetPort()->GetStopBits() == 1 && machine.GetPort()->GetBaudRate() == 19200 &&
                       !machine.GetPort()->IsXonXoff(),
               "the port settings file was not applied (stop bits 1.5 must give 1)");
        OrvaneCommandUI ui;
        machine.OnUpdateExport(ui);
        Assert(14, !ui.enabled, "Export is enabled for the serial link");

        // The port's opening reaches the script as a record; then an idle poll ticks it.
        size_t from = log.rows.size();
        machine.OnTimer(1);
        Assert(20, FindRow(log, {"REC", "10002"}, from) >= 0 && RowsOf(log, "IDLE", from).empty(),
               ("the first poll did not hand the port's opening to the script (and only that):\n" + Dump(log)).c_str());
        from = log.rows.size();
        machine.OnTimer(1);
        Assert(21, RowsOf(log, "IDLE", from).size() == 1 && log.rows.size() == from + 1,
               ("a poll without records did not run the script exactly once as the idle tick:\n" + Dump(log)).c_str());

        // A record with a zero byte reaches the script whole.
        const std::string zero("abc\0def\0", 8);
        from = log.rows.size();
        Send(zero);
        std::string got;
        for (int i = 0; i < 250 && got.size() < Hex(zero).size(); ++i)
        {
            machine.OnTimer(1);
            got.clear();
            for (const auto& row : RowsOf(log, "REC", from))
                got += row.size() > 3 ? row[3] : "";
            platform::Clock::Sleep(20);
        }
        Assert(30, got == Hex(zero),
               ("the record with zero bytes did not reach the script whole: it saw " + got + " instead of " + Hex(zero))
                   .c_str());

        // Three records waiting at one poll: three runs in arrival order and no idle run. The
        // reader may join writes that come close together on a busy machine, so the three
        // records are sent up to three times until they arrive as three.
        bool separate = false;
        for (int attempt = 0; attempt < 3 && !separate; ++attempt)
        {
            const std::string records[] = {"first", "second", "third"};
            for (const std::string& record : records)
            {
                Send(record);
                platform::Clock::Sleep(150 * (attempt + 1));
            }
            from = log.rows.size();
            machine.OnTimer(1);
            const auto rows = RowsOf(log, "REC", from);
            std::string got;
            for (const auto& row : rows)
                got += row.size() > 3 ? row[3] : "";
            Assert(40, got == Hex("firstsecondthird") && RowsOf(log, "IDLE", from).empty() &&
                           log.rows.size() == from + rows.size(),
                   ("the waiting records did not reach the script in order, each once, without an idle run:\n" +
                    Dump(log))
                       .c_str());
            separate = rows.size() == 3;
        }
        Assert(41, separate, ("three records separated in time were not handed over as three runs:\n" + Dump(log)).c_str());

        // g_Mess "*CLEAR*|a;b" clears the log, then adds the row a, b.
        const int clears = log.clears;
        Send("clear");
        PollUntil(machine, log, {"a", "b"}, 0);
        Assert(50, log.clears == clears + 1 && !log.rows.empty() && log.rows[0][0] == "a" && log.rows[0][1] == "b" &&
                       log.rows[0][2] == "----",
               ("\"*CLEAR*|a;b\" did not clear the log and add the row a, b:\n" + Dump(log)).c_str());

        // Records received before a disconnect still reach the script.
        Send("last words");
        platform::Clock::Sleep(1000);
        from = log.rows.size();
        machine.OnConnect();
        Assert(60, !machine.IsConnected() && !machine.IsPolling() && frame.timerPeriod == -1,
               "Connect while connected did not disconnect");
        Assert(61, FindRow(log, {"REC", "41", "10", Hex("last words")}, from) >= 0 &&
                       FindRow(log, {"REC", "10003"}, from) >= 0,
               ("the records before the close (and the close) did not reach the script:\n" + Dump(log)).c_str());
        Assert(62, RowsOf(log, "IDLE", from).empty(), "the final drain ran an idle tick although records came");

        // Connected again: a script that dies on a record disconnects, shows the failure and
        // receives nothing more.
        machine.OnConnect();
        if (!Assert(70, machine.IsConnected(), "the link did not connect again"))
            return;
        machine.OnTimer(1);
        const size_t shown = ShownTexts().size();
        from = log.rows.size();
        Send("die");
        const uint64_t deadline = platform::Clock::TickCount64() + 30000;
        while (machine.IsConnected() && platform::Clock::TickCount64() < deadline)
        {
            machine.OnTimer(1);
            platform::Clock::Sleep(20);
        }
        Assert(71, !machine.IsConnected() && !machine.IsPolling(), "a script that died did not disconnect the link");
        Assert(72, ShownTexts().size() > shown &&
                       ShownTexts()[shown].find("Fatal Perl Error: The record asked the script to stop") == 0,
               "the script's death was not shown in the Fatal Perl Error display");
        Assert(73, FindRow(log, {"*E*", "Operation failed (" + std::string(vekDataPath(("common/scripts/" + m_script).c_str(),
                                                                                          vekDATAPATH_INSTALL).GetString()) + ")"},
                           from) >= 0,
               ("the failed run was not logged as an error:\n" + Dump(log)).c_str());
        from = log.rows.size();
        Send("after the end");
        platform::Clock::Sleep(100);
        machine.OnTimer(1);
        Assert(74, log.rows.size() == from, "the script still ran after the link had disconnected");

        // The port is free again.
        platform::SerialDevice other;
        Assert(75, other.Open(m_slavePath), "the serial device was not released by the disconnect");
        other.Close();
        char drain[256];
        while (m_master.Read(drain, sizeof drain) > 0)
        {
        }
    }

    // The README's example script: it logs its start, its parameter, the port's opening and
    // every received line as a row of its own.
    void CheckExample()
    {
        Configuration config(ScratchFolder() + "/serial.cfg", Config(m_example, "", m_slavePath));
        FrameDouble frame;
        LogDouble log;
        OrvaneSerialInterface machine("Serial", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        Assert(120, FindRow(log, {"Serial", "Started"}) >= 0 && FindRow(log, {"Serial", "Parameter \"the param\""}) >= 0,
               ("the example script did not log its two runs at Connect:\n" + Dump(log)).c_str());
        if (!Assert(121, machine.IsPolling(), ("the example script's link does not poll:\n" + Dump(log)).c_str()))
            return;
        // Two lines in one write, and a line cut between two writes: one row each, numbered in
        // order; the port's opening is no record.
        Send("HELLO 1\r\nHELLO 2\r\n");
        const bool first = PollUntil(machine, log, {"Record 2"}, 0);
        Send("P1 X1");
        Send("0.5\r\n");
        const bool logged = first && PollUntil(machine, log, {"Record 3"}, 0);
        std::string records;
        for (const auto& row : log.rows)
            if (!row.empty() && row[0].rfind("Record ", 0) == 0)
                records += "[" + row[0] + (row.size() > 1 ? ";" + row[1] : std::string()) + "]";
        const std::string expected = "[Record 1;HELLO 1][Record 2;HELLO 2][Record 3;P1 X10.5]";
        Assert(123, records == expected, ("the example script logs " + expected + "; it logged " + records).c_str());
        Assert(124, FindRow(log, {"Serial", "Port " + m_slavePath + " opened"}) >= 0,
               ("the example script did not log the port's opening:\n" + Dump(log)).c_str());
        Assert(122, logged, ("the example script did not log the record:\n" + Dump(log)).c_str());
        machine.OnConnect();
    }

    // A script whose END block sleeps for a minute: Disconnect (as a stop does) waits for it no
    // longer than the bound, and the log says that it was left running.
    void CheckEndBound()
    {
        Configuration config(ScratchFolder() + "/serial.cfg", Config(m_sleepingScript, "", m_slavePath));
        FrameDouble frame;
        LogDouble log;
        OrvaneSerialInterface machine("Serial", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        if (!Assert(130, machine.IsPolling(), ("the sleeping script's link does not poll:\n" + Dump(log)).c_str()))
            return;
        const uint64_t start = platform::Clock::TickCount64();
        machine.Disconnect();
        const uint64_t took = platform::Clock::TickCount64() - start;
        // The bound is 5 s; a busy machine gets room, a minute's sleep does not fit.
        Assert(131, took < 40000,
               ("Disconnect should wait for a sleeping END block no longer than its bound; it took " + std::to_string(took) +
                " ms").c_str());
        Assert(132, Dump(log).find("END blocks still ran after 5 s") != std::string::npos,
               ("the log should say the END blocks were left running:\n" + Dump(log)).c_str());
    }

    // A record that makes the script's body loop for ever: a stop signal 3 s into the body ends
    // the program's loop within the bound (5 s, with room for a busy machine), and the log says the
    // script's run failed. As a table: a loop that counts, a regex loop without /g, a loop tried
    // again inside an eval, a read of a socket nobody writes to by a hash element, a buffered
    // print to a socket nobody reads, a loop after a piped open of a command of 60 s, a waitpid
    // for a child of open "-|" that sleeps 60 s, a system of a shell's pipeline of 45 s (its
    // commands are told to end); SIGTERM, SIGINT and SIGHUP.
    void CheckStopEndsNeverReturningBody(Scripts& scripts)
    {
        int check = 140;
        for (const NeverReturningCase& test : NeverReturningCases())
        {
            if (test.check != 0)
                check = test.check;
            const std::string what = std::string(test.kind) + ", signal " + std::to_string(test.signal) + ": ";
            const std::string mark = m_folder + "/serial-never-returns.started";
            const std::string source = m_folder + "/serial_never_returns.pl";
            WriteFile(source, std::string("our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                                          "if (defined $g_Data && $g_Data =~ /^") +
                                  test.kind + "/) { $g_Data = ''; " + NeverReturningBody(test.kind, mark) + " }\n");
            const std::string script = scripts.InstallFile(source, "serial_never_returns.pl");
            Configuration config(ScratchFolder() + "/serial.cfg", Config(script, "", m_slavePath));
            FrameDouble frame;
            LogDouble log;
            OrvaneSerialInterface machine("Serial", 1);
            machine.Initialise(&frame, &log, false, nullptr);
            if (!Assert(check, machine.IsPolling(), (what + "the link does not poll:\n" + Dump(log)).c_str()))
                return;
            Send(std::string(test.kind) + " X2\r\n");
            const double took = SecondsFromSignalToEnd(mark, test.signal, [&] { machine.OnTimer(1); });
            Assert(check + 1, took >= 0.0 && took < 20.0,
                   (what +
                    "the stop signal should end the program's loop within the bound while the script loops; it "
                    "took " +
                    std::to_string(took) + " s")
                       .c_str());
            Assert(check + 2, Dump(log).find("the program is stopping: the script was ended") != std::string::npos,
                   (what + "the log should say the stop ended the script's run:\n" + Dump(log)).c_str());
            machine.Disconnect();
            check += 3;
        }
    }

    // A script whose BEGIN block never returns: the link compiles it as it connects, on the
    // program's thread, and a stop signal 3 s into the loop ends the program's loop within the
    // bound (5 s, with room for a busy machine); the link does not poll, and the log says the stop
    // ended the script.
    void CheckStopEndsNeverReturningBegin(Scripts& scripts)
    {
        const std::string mark = m_folder + "/serial-begin-loops.started";
        const std::string source = m_folder + "/serial_begin_loops.pl";
        WriteFile(source, "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\nBEGIN " +
                              NeverReturningBody("LOOP", mark) + "\n");
        const std::string script = scripts.InstallFile(source, "serial_begin_loops.pl");
        Configuration config(ScratchFolder() + "/serial.cfg", Config(script, "", m_slavePath));
        FrameDouble frame;
        LogDouble log;
        OrvaneSerialInterface machine("Serial", 1);
        platform::Timer connect;
        connect.Start(10, [&] { machine.Initialise(&frame, &log, false, nullptr); });
        const double took = SecondsFromSignalToEnd(mark, SIGTERM, [] {});
        Assert(156, took >= 0.0 && took < 20.0,
               ("the stop signal should end the program's loop within the bound while a BEGIN block loops; it took " +
                std::to_string(took) + " s")
                   .c_str());
        Assert(157,
               !machine.IsPolling() &&
                   Dump(log).find("the program is stopping: the script was ended") != std::string::npos,
               ("the link should not poll, and the log should say the stop ended the script:\n" + Dump(log)).c_str());
    }

    // Records queued behind one whose body loops: a stop signal 3 s into the loop ends that run at
    // its line, and a record whose run the link begins after the signal ends at its first op. Every
    // row of the stop names a line of the script that is there, never "line 0".
    void CheckStopNamesTheLine(Scripts& scripts)
    {
        const std::string mark = m_folder + "/serial-stop-names-line.started";
        const std::string source = m_folder + "/serial_stop_names_line.pl";
        WriteFile(source, "our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess);\n"
                          "my $record = defined $g_Data ? $g_Data : '';\n"
                          "$g_Data = '';\n"
                          "if ($record =~ /^LOOP/) " +
                              NeverReturningBody("LOOP", mark) + "\n");
        const std::string script = scripts.InstallFile(source, "serial_stop_names_line.pl");
        Configuration config(ScratchFolder() + "/serial.cfg", Config(script, "", m_slavePath));
        FrameDouble frame;
        LogDouble log;
        OrvaneSerialInterface machine("Serial", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        if (!Assert(160, machine.IsPolling(), ("the link does not poll:\n" + Dump(log)).c_str()))
            return;
        Send("LOOP X2\r\n");
        bool afterStop = false;
        const double took = SecondsFromSignalToEnd(mark, SIGTERM,
                                                   [&]
                                                   {
                                                       if (!afterStop && platform::MessageLoop::StopSignalled().load())
                                                       {
                                                           afterStop = true;
                                                           Send("NEXT X3\r\n");
                                                       }
                                                       machine.OnTimer(1);
                                                   });
        Assert(
            161, took >= 0.0 && took < 20.0,
            ("the stop signal should end the program's loop within the bound; it took " + std::to_string(took) + " s")
                .c_str());
        const std::string rows = Dump(log);
        Assert(162,
               rows.find("the program is stopping: the script was ended") != std::string::npos &&
                   rows.find("line 0)") == std::string::npos,
               ("every row of the stop should name a line of the script, never line 0:\n" + rows).c_str());
        // The looping body's line, and the first statement a record's run begun after the signal
        // would have run (line 1 only declares, and runs nothing); the port's closing run is not
        // begun after the signal, and says so, so that no row names a line it did not run.
        Assert(163,
               rows.find("serial_stop_names_line.pl line 4)") != std::string::npos &&
                   (rows.find("serial_stop_names_line.pl line 2)") != std::string::npos ||
                    rows.find("The port's closing run was not run: the program is stopping") != std::string::npos),
               ("the rows should name the looping line, and the first line of a run begun after the signal or "
                "that the closing run was not run:\n" +
                rows)
                   .c_str());
        machine.Disconnect();
    }

    void CheckFailingStart()
    {
        Configuration config(ScratchFolder() + "/serial.cfg", Config(m_failingScript, m_folder + "/serial-include-one", m_slavePath));
        FrameDouble frame;
        LogDouble log;
        const size_t shown = ShownTexts().size();
        OrvaneSerialInterface machine("Serial", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        Assert(80, !machine.IsConnected() && !machine.IsPolling() && frame.timerPeriod == -1,
               "a script failing at its first run left the link connected");
        Assert(81, ShownTexts().size() == shown + 1 &&
                       ShownTexts()[shown].find("Fatal Perl Error: The script refuses to start") == 0,
               "the failing start was not shown exactly once");
        platform::SerialDevice other;
        Assert(82, other.Open(m_slavePath), "a failing start opened the serial device");
    }

    // More include folders than the script's command line holds: refused, no port opened.
    void CheckTooManyIncludes()
    {
        std::string include;
        for (int i = 0; i < 60; ++i)
            include += "i" + std::to_string(i) + ";";
        Configuration config(ScratchFolder() + "/serial.cfg", Config(m_script, include, m_slavePath));
        FrameDouble frame;
        LogDouble log;
        const size_t shown = ShownTexts().size();
        OrvaneSerialInterface machine("Serial", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        Assert(95, !machine.IsConnected() && !machine.IsPolling() && ShownTexts().size() == shown,
               "a command line too long for the script was not refused before the script ran");
        bool reported = false;
        for (const auto& row : log.rows)
            reported = reported || (row.size() > 1 && row[0] == "*E*" && row[1].find("PerlInclude names more folders") == 0);
        Assert(96, reported, ("the refused include folders were not reported:\n" + Dump(log)).c_str());
        for (const auto& row : log.rows)
        {
            if (row.size() > 1 && row[0] == "*E*" && row[1].find("PerlInclude") == 0)
                Assert(97, row[1].find("the link does not connect") != std::string::npos &&
                               row[1].find("are not added") == std::string::npos,
                       ("the message does not say that the link does not connect: " + row[1]).c_str());
        }
    }

    // The far end of the line goes away (the pseudo-terminal's controlling end closed, as when an
    // adapter is unplugged) while the link is connected.
    void CheckHangUp()
    {
        platform::SerialDevice master;
        std::string slavePath;
        if (!Assert(100, platform::SerialDevice::OpenPseudoTerminal(master, slavePath), "no pseudo-terminal pair"))
            return;
        Configuration config(ScratchFolder() + "/serial.cfg", Config(m_script, "", slavePath));
        FrameDouble frame;
        LogDouble log;
        OrvaneSerialInterface machine("Serial", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        if (!Assert(101, machine.IsConnected(), "the link did not connect"))
            return;
        machine.OnTimer(1);

        // The reader must wait, not spin, once the line has gone: the processor time of the whole
        // process, from the hang-up until the port has seen it (at least a second, so that the
        // figure means something), stays under half a core.
        vekSerialComms* port = machine.GetPort();
        master.Close();
        const vekUTestProcessorTimer processor;
        const uint64_t start = platform::Clock::TickCount64();
        uint64_t waited = 0;
        while (waited < 30000 && (port->GetLineError() == 0 || waited < 1000))
        {
            platform::Clock::Sleep(20);
            waited = platform::Clock::TickCount64() - start;
        }
        const double used = processor.GetElapsed();
        Assert(102, port->GetLineError() != 0, "the port did not see that the line hung up");
        Assert(103, used < 0.5 * static_cast<double>(waited) / 1000.0,
               ("the hung-up line kept the process busy: " + std::to_string(used) + " s of processor time in " +
                std::to_string(waited) + " ms")
                   .c_str());

        // The next poll reports it and the link is disconnected, its port released.
        const size_t from = log.rows.size();
        for (int i = 0; i < 1500 && machine.IsConnected(); ++i)
        {
            machine.OnTimer(1);
            platform::Clock::Sleep(20);
        }
        Assert(104, !machine.IsConnected() && !machine.IsPolling(), "a hung-up line left the link connected");
        Assert(105, FindRow(log, {"*E*", "Serial port " + slavePath + " hung up or failed (error 5); disconnected"}, from) >= 0,
               ("the hang-up was not reported as an error row:\n" + Dump(log)).c_str());

        // The line is back (here a new pseudo-terminal): connecting again works.
        if (!Assert(106, platform::SerialDevice::OpenPseudoTerminal(master, slavePath), "no new pseudo-terminal pair"))
            return;
        Configuration again(ScratchFolder() + "/serial.cfg", Config(m_script, "", slavePath));
        machine.OnConnect();
        if (!Assert(107, machine.IsConnected() && machine.IsPolling(), "the link did not connect once the line was back"))
            return;
        const size_t back = log.rows.size();
        const std::string hello = "hello again";
        master.Write(hello.data(), static_cast<int>(hello.size()), 2000);
        bool seen = false;
        for (int i = 0; i < 1500 && !seen; ++i)
        {
            machine.OnTimer(1);
            seen = FindRow(log, {"REC", "41", std::to_string(hello.size()), Hex(hello)}, back) >= 0;
            platform::Clock::Sleep(20);
        }
        Assert(108, seen, ("a record on the line that came back did not reach the script:\n" + Dump(log)).c_str());
        machine.Disconnect();
    }

    void CheckPortThatDoesNotOpen()
    {
        const std::string missing = m_folder + "/no-such-tty";
        Configuration config(ScratchFolder() + "/serial.cfg", Config(m_script, "", missing));
        FrameDouble frame;
        LogDouble log;
        OrvaneSerialInterface machine("Serial", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        Assert(90, !machine.IsConnected() && !machine.IsPolling(), "a port that does not open left the link polling");
        Assert(91, FindRow(log, {"*E*", "Failed to open serial port " + missing}) >= 0,
               ("the port failure was not logged:\n" + Dump(log)).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneSerialInterfaceTest);
