// The machine interface base and the "IPP"/"Gage" interfaces without a downstream server:
// log rows, polling, fitting files, the plug-in host's loading and tags, reports, master
// lines and the comparator mode toggles.

#include "OrvaneIPPEventHDLR.h"
#include "OrvaneIPPGageInterface.h"
#include "OrvaneLinkTestKit.h"
#include "vekCallbackInfo.h"
#include "vekFileName.h"
#include "vekMutex.h"
#include "vekUTest.h"

using namespace OrvaneLinkTestKit;

namespace {

// A base interface whose poll can stop polling.
class PollingInterface : public OrvaneInterface
{
public:
    // CheckBaseLog looks for the name "Test" in the second log row.
    PollingInterface() : OrvaneInterface("Test", 0) {}
    int polls = 0;
    bool stopInPoll = false;
    void OnPoll() override
    {
        // Counted before the stop, so the poll that stops polling is counted as well; check 14
        // relies on it.
        ++polls;
        if (stopInPoll)
            StopPolling();
    }
};

// Joins a row for a failure message. A bar follows each column, the last included, so an empty
// column stays visible: "a" and "" give "a||".
std::string InterfaceJoin(const std::vector<std::string>& row)
{
    std::string text;
    for (const std::string& column : row)
        text += column + "|";
    return text;
}

// Tells whether the text has the shape hh:mm:ss.mmm, such as 12:34:56.789. The length is tested
// first, which keeps the indexes in range; the digits themselves are not looked at.
bool IsTime(const std::string& text)
{
    return text.size() == 12 && text[2] == ':' && text[5] == ':' && text[8] == '.';
}

} // namespace

// Runs the checks one after another, each on objects of its own, so that a failed one leaves the
// others meaningful. Timer ticks are played by calling OnTimer directly, and pauses of the message
// loop by pumping it, which lets a check look at the state between two steps. Each check method
// has its own range of assertion numbers; a new assertion needs a number outside the ranges of the
// others.
class OrvaneInterfaceTest : public vekUTest
{
public:
    bool Run() override
    {
        // Must come first: later checks pump the message loop.
        platform::MessageLoop::Initialise();
        CheckBaseLog();
        CheckPolling();
        CheckFittingFile();
        CheckHostTags();
        CheckServerTags();
        CheckLoading();
        CheckEmptyPortList();
        CheckListensAtOnce();
        CheckRowsAtPause();
        CheckStreamRowsLetGo();
        CheckRowTimes();
        CheckReports();
        CheckMasterLines();
        CheckGageToggles();
        CheckEventHandler();
        CheckSimulatorMarksController();
        return HasPassed();
    }

private:
    void CheckBaseLog()
    {
        PollingInterface machine;
        FrameDouble frame;
        LogDouble log;
        machine.Initialise(&frame, &log, true, nullptr);
        Assert(1, log.rows.size() == 2, "Initialise should log two rows in automatic mode");
        // A failed Assert does not end the method, so the rows are indexed only when both are
        // there.
        if (log.rows.size() == 2)
        {
            // The last column is the time, which differs from run to run; it is cut off here and
            // its shape is checked on its own below.
            const std::vector<std::string> first(log.rows[0].begin(), log.rows[0].end() - 1);
            Assert(2, first == std::vector<std::string>({"*M*", "Running in Automatic Mode", "----", "----", "----", "----", "----"}),
                   ("The first row should be the automatic-mode message padded to seven columns: " + InterfaceJoin(log.rows[0])).c_str());
            Assert(3, IsTime(log.rows[0].back()), "The last column should be the time");
            Assert(4, log.rows[1].size() > 1 && log.rows[1][1] == "Interface Active: Test", "The second row should name the interface");
        }
        log.rows.clear();
        // The empty field between the two separators gives no column: two texts, five fillers and
        // the time make the eight columns expected.
        machine.AddLogRow(vekString("a;;b"), ';');
        Assert(5, log.rows.size() == 1 && log.rows[0].size() == 8 && log.rows[0][0] == "a" && log.rows[0][1] == "b" &&
                      log.rows[0][2] == "----" && log.rows[0][6] == "----",
               "a;;b should give the columns a, b and five \"----\" before the time");
        machine.AddLogRow(vekString("*clear*"), ';');
        Assert(6, log.clears == 1, "*clear* should clear the log");
        Assert(7, machine.GetOfflineFlag(), "The offline flag was not kept");
    }

    // Follows one interface from StartPolling through two polls to the stop. The frame double
    // shows the timer's state as a period, with -1 for a timer that is off.
    void CheckPolling()
    {
        PollingInterface machine;
        FrameDouble frame;
        machine.Initialise(&frame, nullptr, false, nullptr);
        machine.StartPolling(100);
        Assert(10, frame.timerPeriod == 100 && machine.IsPolling(), "Polling did not set timer 1");
        Assert(11, vekMutex::Exists(OrvaneInterface::CONNECTED_MUTEX), "Polling did not create the connected mutex");
        machine.OnTimer(2);
        Assert(12, machine.polls == 0, "A timer other than 1 polled");
        machine.OnTimer(1);
        Assert(13, machine.polls == 1 && frame.timerPeriod == 100, "A poll did not set the timer again");
        // The stop now comes from inside OnPoll, while OnTimer is still running. OnTimer must
        // notice this after the poll returns and leave the timer off; setting it again regardless
        // would bring polling back.
        machine.stopInPoll = true;
        machine.OnTimer(1);
        Assert(14, machine.polls == 2 && frame.timerPeriod == -1 && !machine.IsPolling(),
               "A poll that stops polling should leave the timer off");
        // Other processes can see a named mutex, so its lifetime has to match polling: it was
        // there after StartPolling and must be gone after the stop.
        Assert(15, !vekMutex::Exists(OrvaneInterface::CONNECTED_MUTEX), "The connected mutex outlived polling");
    }

    // A fitting file is accepted when its name holds a time stamp and the capture file with that
    // stamp lies beside it; an empty result stands for a refusal and for a cancelled dialog alike.
    void CheckFittingFile()
    {
        const std::string folder = ScratchFolder();
        PollingInterface machine;
        FrameDouble frame;
        machine.Initialise(&frame, nullptr, false, nullptr);
        const std::string fit = folder + "/pc_202612131200_0001.fit";
        // The capture's name comes from the fitting file's: same stamp, prefix in capitals, no
        // "_0001", and another extension. File names on Linux are case-sensitive, so the capital
        // prefix matters.
        const std::string capture = folder + "/PC_202612131200.msr";
        WriteFile(fit, "#500=1\n");
        // A capture file from an earlier run would make check 20 fail.
        std::remove(capture.c_str());
        // What the frame double gives as the user's choice in the file dialog; cleared further
        // down, it plays a cancelled dialog.
        frame.fileToOpen = fit;
        Assert(20, machine.SelectFittingFile("Fit", "", "fit").IsEmpty(), "A fitting file without its capture file was taken");
        WriteFile(capture, "G800\n");
        Assert(21, machine.SelectFittingFile("Fit", "", "fit").CompareWithCase(fit.c_str()),
               "A fitting file with its capture file was refused");
        frame.fileToOpen = folder + "/results.fit";
        Assert(22, machine.SelectFittingFile("Fit", "", "fit").IsEmpty(), "A file without a time stamp was taken");
        frame.fileToOpen.clear();
        Assert(23, machine.SelectFittingFile("Fit", "", "fit").IsEmpty(), "A cancelled dialog should give no file");
    }

    void CheckHostTags()
    {
        struct Row
        {
            const char* line;
            int tag;
        };
        // A tag is five digits at the start of the line, with or without text after them. Letters
        // among the digits, an event's E and a line of four digits give -1, whereas "00000" gives
        // 0, so callers must test for -1 and not for 0.
        const Row rows[] = {{"00012 GoTo(X(1))\r\n", 12}, {"12ab5 Foo()\r\n", -1}, {"E0000 # Event\r\n", -1},
                            {"0001", -1},                  {"99999", 99999},        {"00000 X", 0}};
        // Each row takes the next number, 30 to 35 for these six; with more than ten rows the
        // numbers would run into those of CheckLoading, which start at 40.
        int check = 30;
        for (const Row& row : rows)
        {
            const int tag = vekzolProxyMGR::ParseTag(vekString(row.line));
            // The line is shown up to its "\r", if it has one, to keep the failure message on one
            // line.
            Assert(check++, tag == row.tag,
                   ("ParseTag of \"" + std::string(row.line, std::string(row.line).find('\r') == std::string::npos ? std::string(row.line).size() : std::string(row.line).find('\r')) +
                    "\" gave " + std::to_string(tag) + ", expected " + std::to_string(row.tag))
                       .c_str());
        }
    }

    // A server's line read as every reader of the server's lines reads it: blanks or tabs before
    // the tag and between the tag and its status character.
    void CheckServerTags()
    {
        const struct
        {
            const char* line;
            // The tag expected, or -1 where the line has none: an event's line, a line of blanks,
            // or fewer than five digits.
            int tag;
        } rows[] = {{"00012 % ", 12},
                    {"  00012 %", 12},
                    {"\t00012\t!\tError(3, 1004)", 12},
                    {"E0000 ! Error(3, 1004)", -1},
                    {" \t 00007 & ", 7},
                    {"   ", -1},
                    {"0001", -1}};
        int check = 11150;
        for (const auto& row : rows)
        {
            const int tag = vekzolProxyMGR::ParseServerTag(vekString(row.line));
            Assert(check++, tag == row.tag,
                   ("ParseServerTag of \"" + std::string(row.line) + "\" gave " + std::to_string(tag) + ", expected " +
                    std::to_string(row.tag))
                       .c_str());
        }
    }

    // Takes a single host through two failed loads and then a good one, which shows that a failure
    // leaves it unloaded and still able to load. The last part repeats the missing library through
    // a whole proxy.
    void CheckLoading()
    {
        vekzolProxyMGR host;
        Assert(40, !host.Load("/nonexistent/plugin.so") && !host.IsLoaded(), "A missing library was reported as loaded");
        Assert(41, host.GetLoadError().ContainsSubString("could not be loaded"), "A missing library gave no reason");
        // This library exists, so the load gets past opening it and fails on the entry points, a
        // different path from the missing file above.
        Assert(42, !host.Load(PL_TEST_LIBRARY) && !host.IsLoaded(), "A library without the entry points was accepted");
        const std::string missing = host.GetLoadError().GetString();
        // Windows decorates the stdcall exports of 32-bit libraries with an "@" and the size of
        // the arguments, as in _Name@8. A Linux library exports the plain name, so that is the one
        // a plug-in's author has to be told.
        Assert(43, missing.find(" lacks the entry point ") != std::string::npos && missing.find('@') == std::string::npos,
               ("A missing entry point is named as a Linux plug-in exports it; got \"" + missing + "\"").c_str());
        vekStringArray responses;
        vekStringArray messages;
        // The host has failed twice by now and holds no plug-in. Lines must still get through in
        // that state, with the verdict Pass and no response added.
        Assert(44, host.ProcessCommand(vekString("00001 Home()\r\n"), responses, messages) == vekzolVerdict::Pass && responses.GetCount() == 0,
               "Without a plug-in a line must pass unchanged");
        Assert(45, host.Load(VEK_PASSTHROUGH_PLUGIN) && host.IsLoaded(), "The pass-through plug-in did not load");

        Settings settings;
        // A plug-in that fails to load must not keep the proxy from starting: it goes on with an
        // unloaded host, and one "*E*" row tells the user.
        settings.plugin = "/nonexistent/plugin.so";
        Proxy proxy(settings);
        Assert(46, proxy.log.Count(0, "*E*") == 1 && !proxy.machine->GetPluginHost()->IsLoaded(),
               "A plug-in that cannot be loaded should be reported once as an error");
    }

    // No port is added to the server's list, so there is nothing to listen on.
    void CheckEmptyPortList()
    {
        FrameServer server;
        FrameDouble frame;
        LogDouble log;
        OrvaneIPPInterface machine("IPP", 1, &server);
        server.machine = &machine;
        machine.Initialise(&frame, &log, false, nullptr);
        // Several polls meet the same empty list; the warning must come once and not with each
        // poll.
        for (int i = 0; i < 3; ++i)
            machine.OnTimer(1);
        // The machine is declared after the server and so is destroyed before it; the pointer is
        // cleared to keep the server from holding a dead machine.
        server.machine = nullptr;
        Assert(50, log.Count(0, "*W*") == 1, "An empty port list should give exactly one warning");
        Assert(51, log.Count(2, "Started listening for I++ connections") == 0, "Started listening was reported without a listener");
        Assert(52, frame.timerPeriod == 200, "Without a PollTime key the interface should poll every 200 ms");
    }

    // Clients need not wait a poll period: the proxy listens as soon as polling starts.
    void CheckListensAtOnce()
    {
        FrameServer server;
        FrameDouble frame;
        LogDouble log;
        server.GetPorts().Add(FreePorts(1)[0]);
        OrvaneIPPInterface machine("IPP", 1, &server);
        server.machine = &machine;
        // No timer tick has been played when check 53 looks, so the listening it finds was started
        // by Initialise itself.
        machine.Initialise(&frame, &log, false, nullptr);
        Assert(53, machine.GetProxyMGR() != nullptr && machine.GetProxyMGR()->IsListening(),
               "The proxy should listen when it starts, before the first poll");
        Assert(54, log.Count(2, "Started listening for I++ connections") == 1, "Started listening should be logged once");
        machine.OnTimer(1);
        Assert(55, log.Count(2, "Started listening for I++ connections") == 1, "A poll while listening should not listen again");
        server.machine = nullptr;
    }

    // Each row shows the time it was made, or the time its batch was held: rows made at
    // other moments, held or written at once, show other times.
    void CheckRowTimes()
    {
        FrameServer server;
        FrameDouble frame;
        LogDouble log;
        OrvaneIPPInterface machine("IPP", 1, &server);
        machine.Initialise(&frame, &log, false, nullptr);
        auto nextMillisecond = [] {
            const int64_t now = platform::Clock::NowMilliseconds();
            // Leaves the loop once the clock is at least two milliseconds on: started at 1000, it
            // returns at 1002 or later. Two rows made on either side of it cannot show the same
            // millisecond.
            while (platform::Clock::NowMilliseconds() <= now + 1)
                platform::Clock::Sleep(1);
        };
        struct Step
        {
            const char* line;
            bool held;
        };
        // The order covers each change of way: written after written, held after written, held
        // after held, and written after held.
        const Step steps[] = {{"00001 A", false}, {"00002 B", false}, {"00003 C", true}, {"00004 D", true}, {"00005 E", false}};
        std::vector<std::string> times;
        for (const Step& step : steps) {
            nextMillisecond();
            if (step.held)
                machine.HoldLog();
            machine.LogLine("Sent", vekString(step.line));
            if (step.held)
                machine.ReleaseLog();
            // A row of a line has four columns: the kind, the tag, the text and the time. Adding 6
            // to the line skips the tag and its blank, so "00001 A" is looked for as "A". Outside
            // a running loop a released row is in the log at once, which is why it can be looked
            // for here.
            const bool written = !log.rows.empty() && log.rows.back().size() == 4 && log.rows.back()[2] == step.line + 6;
            times.push_back(written ? log.rows.back()[3] : std::string("(no row)"));
        }
        for (size_t i = 1; i < times.size(); ++i) {
            Assert(120, times[i] != times[i - 1] && times[i] != "(no row)",
                   ("the row " + std::string(steps[i].line) + " shows " + times[i] + ", the row before it "
                    + times[i - 1] + ": rows made at other moments should show other times")
                       .c_str());
        }
    }

    // Rows made in a running loop wait for its pause, in order; a batch of kDeferredRows or
    // more is written at once; rows still waiting when the link goes reach the log.
    void CheckRowsAtPause()
    {
        FrameServer server;
        FrameDouble frame;
        LogDouble log;
        // Held by pointer because the check has to destroy the interface midway, with rows still
        // waiting.
        auto machine = std::make_unique<OrvaneIPPInterface>("IPP", 1, &server);
        machine->Initialise(&frame, &log, false, nullptr);
        // Initialise may have logged rows already, so the counts below are taken from here.
        const size_t before = log.rows.size();
        // Logs a batch numbered from 0 between HoldLog and ReleaseLog. The last row's text shows
        // the order: a batch of 3 must end with "# 2".
        auto logLines = [&machine](int count) {
            machine->HoldLog();
            for (int i = 0; i < count; ++i)
                machine->LogLine("Sent", vekString(("00001 # " + std::to_string(i)).c_str()));
            machine->ReleaseLog();
        };
        size_t seen = 0;
        // Work done inside a running loop (the second look at PumpUntil's condition).
        auto inLoop = [](const std::function<void()>& work) {
            // The first look returns false, so that the loop really starts running, and wakes it
            // to look again. The work is done at the second look, which then ends the loop.
            int looks = 0;
            platform::MessageLoop::PumpUntil([&] {
                if (looks++ == 0) {
                    platform::MessageLoop::Wake();
                    return false;
                }
                work();
                return true;
            }, 30000);
        };
        inLoop([&] {
            logLines(3);
            // Taken inside the loop, right after the release; counted after PumpUntil it could not
            // tell whether the rows had waited.
            seen = log.rows.size();
        });
        Assert(110, seen == before, "rows made in a running loop were written before its pause");
        // Gives the loop its pause, at which the three waiting rows are written.
        platform::MessageLoop::PumpPending();
        Assert(111, log.rows.size() == before + 3 && log.rows.back().size() > 2 && log.rows.back()[2] == "# 2",
               "the rows left for the pause were not written at the pause, in order");
        // A batch too large to wait is written at once.
        inLoop([&] {
            logLines(5000);
            seen = log.rows.size();
        });
        // The 3 rows of the first batch and these 5000 make 5003, all counted before the loop had
        // a pause.
        Assert(112, seen == before + 5003, "a batch of 5000 rows waited for the pause");
        // Rows waiting when the link goes.
        inLoop([&] { logLines(2); });
        // Two rows are waiting now and no pause has come. Destroying the interface has to write
        // them, which brings the count to 5005 with "# 1" as the last.
        machine.reset();
        Assert(113, log.rows.size() == before + 5005 && log.rows.back()[2] == "# 1",
               "rows waiting for the pause were lost when the link went");
        Assert(114, log.rows.size() == before + 5005, "the pause after the link went wrote rows again");
    }

    // A stream that comes faster than the pauses write it never lets the waiting rows run
    // out: the rows written meanwhile let go of their lines all the same, and every row still
    // reaches the log in order.
    void CheckStreamRowsLetGo()
    {
        FrameServer server;
        FrameDouble frame;
        LogDouble log;
        OrvaneIPPInterface machine("IPP", 1, &server);
        machine.Initialise(&frame, &log, false, nullptr);
        const size_t before = log.rows.size();
        vekString first("00001 # first");
        // The address of the text before the interface takes its copy. Check 116 compares it with
        // GetBuffer, which must give a shared string a buffer of its own and so would return
        // another address while a row still held the text.
        const char* const firstText = first.GetString();
        int made = 0;
        // Each round makes 100 rows and then allows a single pause, so rows come in faster than
        // they are written and some are still waiting at the end.
        for (int round = 0; round < 8; ++round) {
            int looks = 0;
            platform::MessageLoop::PumpUntil([&] {
                if (looks++ == 0) {
                    platform::MessageLoop::Wake();
                    return false;
                }
                machine.HoldLog();
                if (made == 0)
                    machine.LogLine("Sent", first);
                // The first round starts at 1 because "# first" took the place of row 0. With made
                // carrying the count on, row k reads "# k" from 1 up to 799.
                for (int i = made == 0 ? 1 : 0; i < 100; ++i)
                    machine.LogLine("Sent", vekString(("00001 # " + std::to_string(made + i)).c_str()));
                made += 100;
                machine.ReleaseLog();
                return true;
            }, 30000);
            // One pause: one slice of the waiting rows.
            platform::MessageLoop::PumpPending();
        }
        const size_t written = log.rows.size() - before;
        // Both bounds are needed: with no row written the first line could not have been let go,
        // and with none waiting the stream would have run dry, which is not the case under test.
        Assert(115, written > 0 && written < static_cast<size_t>(made),
               ("the stream should leave rows waiting and some written: " + std::to_string(written) + " of "
                + std::to_string(made) + " written")
                   .c_str());
        // The line is shared no more when its row is gone: the buffer stays where it was.
        Assert(116, first.GetBuffer() == firstText, "a written row still held its line while the stream went on");
        // Lets the remaining rows out, one pause at a time. It stops as soon as they are all
        // there, and the limit of 1000 pauses keeps a lost row from hanging the test.
        for (int pause = 0; pause < 1000 && log.rows.size() < before + static_cast<size_t>(made); ++pause)
            platform::MessageLoop::PumpPending();
        // The count is checked first, and the loop below runs only while this holds, so it cannot
        // index past the end of the log. It starts at 1, as row 0 has a text of its own.
        bool inOrder = log.rows.size() == before + static_cast<size_t>(made);
        for (int i = 1; inOrder && i < made; ++i)
            inOrder = log.rows[before + static_cast<size_t>(i)].size() > 2
                   && log.rows[before + static_cast<size_t>(i)][2] == "# " + std::to_string(i);
        Assert(117, inOrder, ("every row of the stream should reach the log in order: " + std::to_string(log.rows.size() - before)
                              + " rows of " + std::to_string(made)).c_str());
    }

    void CheckReports()
    {
        {
            Settings settings;
            // The rule makes the plug-in's reports fail with the text after the last "::" as the
            // hint. The hint has a colon and blanks in it, so a log row that cut it there would be
            // noticed.
            settings.rules = "report :: fail :: Cannot report: disk full\n";
            Proxy proxy(settings);
            proxy.machine->OnCaptureInfo();
            // The plug-in reports beside the loop: its answer is told once it is done.
            platform::MessageLoop::PumpUntil([&] { return !proxy.machine->IsMakingReport(); }, 60000);
            Assert(60, proxy.log.HasRow({"Plugin", " ", "Cannot report: disk full"}),
                   "A report error's hint should be logged whole as a Plugin row");
            // An export is looked for in the log straight after the call, without waiting, unlike
            // the capture report above. Its error is a row of kind "*M*", not "Plugin".
            proxy.machine->OnExport();
            Assert(61, proxy.log.HasRow({"*M*", " ", "Cannot report: disk full"}), "An export error's hint should be logged whole");
        }
        Settings settings;
        Proxy proxy(settings);
        const std::string report = ScratchFolder() + "/passthrough-report.txt";
        // Check 63 must find a report written by this export, not one left by an earlier run.
        std::remove(report.c_str());
        proxy.machine->OnExport();
        Assert(62, proxy.log.HasRow({"Plugin", "E0000", "Report written"}), "A written report should log E0000 Report written");
        Assert(63, !ReadFile(report).empty(), "The plug-in's report was not written into DiagDir");
    }

    // No client or server is connected here, so the load line can be seen in the log but cannot be
    // sent.
    void CheckMasterLines()
    {
        Settings settings;
        Proxy proxy(settings);
        const std::string master = ScratchFolder() + "/part.mst";
        WriteFile(master, "master\n");
        vekFileName name(master.c_str());
        Assert(70, proxy.machine->OnEvent(OrvaneIPPInterface::CODE_LOAD_MASTER, &name), "An existing master was not loaded");
        // A master of the master folder (DefaultPath) is named below it.
        Assert(71, proxy.log.HasRow({"Received", "00001", "YQCompare(State(Master), Action(Load), Name(part.mst))"}),
               "The load line was not logged as Received, naming the master below the master folder");
        // An open command waits for its completion. Counting a line that was not sent would leave
        // one open with no answer to close it.
        Assert(72, proxy.machine->GetPluginHost()->GetOpenCount() == 0, "A line that could not be sent was counted as open");
        // Neither folder nor extension is given, yet the file written above is part.mst: both have
        // to be filled in.
        vekString relative("part");
        Assert(73, proxy.machine->MasterFileExists(relative), "A relative master name should be found in DefaultPath");
        vekFileName missing("/nonexistent/part.mst");
        Assert(74, !proxy.machine->OnEvent(OrvaneIPPInterface::CODE_LOAD_MASTER, &missing) &&
                       proxy.log.Messages().back() == "No Master to Load",
               "A missing master should log No Master to Load");
    }

    // Master, measure and align exclude one another. Toggling a mode that is off ends the one that
    // is on and starts the new one; toggling the mode that is on just ends it.
    void CheckGageToggles()
    {
        Settings settings;
        Proxy proxy(settings);
        FrameServer server;
        LogDouble log;
        FrameDouble frame;
        OrvaneIPPGageInterface gage("Gage", 1, &server);
        server.machine = &gage;
        // Has to come before Initialise, so that the gage interface finds the settings the proxy
        // above was given. That proxy is there for its configuration file; the lines checked are
        // those in this method's own log.
        vekConfig::SetDefaultFile(proxy.configPath.c_str());
        gage.Initialise(&frame, &log, false, nullptr);
        // Picks the "Received" rows and joins tag and text, leaving out status rows and the times.
        // It reads the log afresh at each call, so clearing the rows starts a new comparison.
        auto received = [&] {
            std::vector<std::string> lines;
            for (const auto& row : log.rows)
            {
                if (row.size() > 2 && row[0] == "Received")
                    lines.push_back(row[1] + " " + row[2]);
            }
            return lines;
        };
        // This file does not lie below the master folder, so the line names it by its full path,
        // where CheckMasterLines expects the short name.
        vekFileName file("/data/m1.mst");
        gage.OnEvent(OrvaneIPPGageInterface::CODE_TOGGLE_MASTER, &file);
        gage.OnEvent(OrvaneIPPGageInterface::CODE_TOGGLE_MEASURE, nullptr);
        // Starting a mode uses tag 00001 and ending one uses 99999. The End must stand between the
        // two starts: measure may not begin while master is still on.
        Assert(80, received() == std::vector<std::string>({"00001 YQCompare(State(Master), Action(Start), Name(/data/m1.mst))",
                                                          "99999 YQCompare(Action(End))",
                                                          "00001 YQCompare(State(Measure), Action(Start))"}),
               "Master then measure should send the master line, End, then the measure line");
        Assert(81, !gage.IsMasterOn() && gage.IsMeasureOn() && !gage.IsAlignOn(), "Only measure should be on");
        log.rows.clear();
        // Measure was left on by the steps above, so this toggle ends it. The align toggle after
        // it then finds no mode on and sends its line without an End before it.
        gage.OnEvent(OrvaneIPPGageInterface::CODE_TOGGLE_MEASURE, nullptr);
        gage.OnEvent(OrvaneIPPGageInterface::CODE_TOGGLE_ALIGN, nullptr);
        gage.OnEvent(OrvaneIPPGageInterface::CODE_TOGGLE_ALIGN, nullptr);
        Assert(82, received() == std::vector<std::string>({"99999 YQCompare(Action(End))",
                                                          "00001 YQCompare(State(Master), Action(Align))",
                                                          "99999 YQCompare(Action(End))"}),
               "Measure off, then align twice should send End, the align line and End");
        Assert(83, !gage.IsMasterOn() && !gage.IsMeasureOn() && !gage.IsAlignOn(), "Every mode should be off");
        server.machine = nullptr;
    }

    // The simulator holds the mutex by which live-server tests know that a server runs.
    void CheckSimulatorMarksController()
    {
        // Fails as well when a controller or another simulator is already running on the machine,
        // since the mark is visible to other processes.
        Assert(100, !IsControllerRunning(), "A controller seems to run before the simulator started");
        {
            // The block ends the simulator before check 103, which must find the mark gone.
            Simulator simulator;
            Assert(101, simulator.Start(FreePorts(1)[0]), "The simulator did not start");
            Assert(102, IsControllerRunning(), "The running simulator is not seen as a running controller");
        }
        Assert(103, !IsControllerRunning(), "The controller mark outlived the simulator");
    }

    void CheckEventHandler()
    {
        OrvaneIPPEventHDLR handler;
        vekCallbackInfo open(49, nullptr);
        open.SetText(vekString("part.vek"));
        // Carries the same text as the first and differs in its code alone, so a handler that
        // cleared the text for any code would be caught.
        vekCallbackInfo other(50, nullptr);
        other.SetText(vekString("part.vek"));
        handler.HandleEvent(open);
        handler.HandleEvent(other);
        Assert(90, open.GetText().IsEmpty() && other.GetText().CompareWithCase("part.vek"),
               "Only code 49 should have its file name cleared");
    }
};

VEK_REGISTER_UTEST(OrvaneInterfaceTest);
