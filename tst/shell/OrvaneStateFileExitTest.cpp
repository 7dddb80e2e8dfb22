// The program's end while the comparator plug-in is still writing the state file of a large
// master: orvane (machine type Gage, qoIPPCompare loaded) on a private X server in front of
// the I++ server simulator, and a client on TCP that learns a master of one scan of 100,001
// points (its lines in one write). The operator chooses View > Show Last Report from the
// server's keyboard, and once the plug-in has been at work on the state file for a while (and
// the page is not there yet) the program is stopped: by SIGTERM, SIGINT, SIGHUP, and by
// File > Exit from the window's menu. The program must end within the README's bound, not
// once the state file is written whole; a state file written whole before stays as it was,
// no file cut short stands under the state file's name, and nothing of the stopped write is
// left in the folder. Then the program is started again at once in the same folder and must
// come up, not be refused as already running. Without Xvfb the test is skipped and says so.

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "../panels/OrvaneGageTestKit.h"
#include "../vekOrvaneProgram.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "vekUTestXServer.h"
#include "vekXKeyboard.h"
#include "vekXScreen.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vekOrvaneProgram;
using OrvaneLinkTestKit::RawClient;

// 0 to 10,000 mm every 0.1 mm: 100,001 points.
constexpr const char* STATE_EXIT_SCAN = "ScanOnLine(0,0,0, 10000,0,0, 0,0,1, 0.1)";
// The README's bound for the program's end: it waits at most 5 s for clients still taking
// their last bytes and 5 s for the server's link, and here both take everything at once, so
// neither wait applies: 5 s is the margin for a busy machine. Writing the state file of such a
// master takes longer.
constexpr uint64_t STATE_EXIT_BOUND_MS = 5000;
// Generous deadlines for a busy machine.
constexpr int STATE_EXIT_LONG_MS = 600000;
// Processor time the program spends on the report before it is stopped: the plug-in is then
// deep in its state file.
constexpr double STATE_EXIT_AT_WORK_S = 0.5;

struct StopRow
{
    const char* name;
    // A state file is first written whole and shown, to be kept through the stopped write.
    bool wholeFirst;
    // Stops the program.
    std::function<bool(const std::string& display, Child& program)> stop;
};

// Stops the program by the signal.
std::function<bool(const std::string&, Child&)> BySignal(int number)
{
    return [number](const std::string&, Child& program)
    {
        program.Signal(number);
        return true;
    };
}

// Every file below the folder with its size.
std::string FilesBelow(const std::string& folder)
{
    std::string files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file(error))
            files += entry.path().string() + " (" + std::to_string(entry.file_size(error)) + " bytes) ";
    return files;
}

// True when the state file ends as a whole one does.
bool IsWholeStateFile(const std::string& path)
{
    const std::string text = ReadText(path);
    return text.size() > 100 && text.find("</MeasuredData>", text.size() - 100) != std::string::npos;
}

} // namespace

class OrvaneStateFileExitTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestXServer server;
        const vekXScreen::ServerStart start = vekXScreen::StartServer(*this, 1, server, 1024, 768);
        if (start != vekXScreen::ServerStart::Started)
            return start == vekXScreen::ServerStart::Skipped;
        const StopRow rows[] = {
            {"SIGTERM", false, BySignal(SIGTERM)},
            {"SIGTERM after a whole report", true, BySignal(SIGTERM)},
            {"SIGINT", false, BySignal(SIGINT)},
            {"SIGHUP", false, BySignal(SIGHUP)},
            {"File > Exit", false,
             [](const std::string& display, Child&)
             { return vekXKeyboard::PressKey(display, "f", true) && vekXKeyboard::PressKey(display, "x", false); }},
        };
        int check = 10;
        for (const StopRow& row : rows)
        {
            RunRow(server.GetDisplay(), row, check);
            check += 20;
        }
        unsetenv("TMPDIR");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return HasPassed();
    }

private:
    void RunRow(const std::string& display, const StopRow& row, int check)
    {
        const std::string name = row.name;
        Folder folder("state-file-exit");
        const std::string masters = folder.File("masters");
        const std::string diag = folder.File("diag");
        const std::string temporary = folder.File("tmp");
        std::error_code error;
        fs::create_directories(masters, error);
        fs::create_directories(diag, error);
        fs::create_directories(temporary, error);
        fs::create_directory_symlink(fs::path(ORVANE_PROGRAM).parent_path() / "Data", folder.File("Data"), error);
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(check, simulator.Start(ports[1], {}), (name + ": the simulator should start").c_str()))
            return;
        folder.WriteConfiguration(OrvaneGageTestKit::GaugeConfiguration(ports[0], ports[1], diag, masters));
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The report's page is made in the program's temporary folder, here inside the test's.
        setenv("TMPDIR", temporary.c_str(), 1);
        const std::string page = temporary + "/Orvane30125/temprpt.htm";
        Child program(folder);
        vekXScreen::Window main;
        const bool shown = program.Start({}) && program.WaitReady(60000) &&
                           program.WaitFor([&] { return vekXScreen::FindMainWindow(display, main); }, 60000);
        if (!Assert(check + 1, shown,
                    (name + ": the main window was not shown; output: " + program.GetOutput()).c_str()))
        {
            program.SignalEnded(SIGTERM);
            return;
        }
        program.WaitUntilSettled();
        RawClient client;
        const bool learnt =
            client.ConnectAndSend(ports[0],
                                  std::string("00001 StartSession()\r\n"
                                              "00002 OnScanReport(X(), Y(), Z(), IJK(), ER())\r\n"
                                              "00003 YQCompare(State(Master), Action(Start), Name(BigMaster))\r\n"
                                              "00004 ") +
                                      STATE_EXIT_SCAN + "\r\n00005 YQCompare(Action(End))\r\n") &&
            program.WaitFor([&] { return client.Poll().find("00005 %") != std::string::npos || client.IsClosed(); },
                            STATE_EXIT_LONG_MS) &&
            client.Poll().find("00005 %") != std::string::npos;
        if (!Assert(check + 2, learnt, (name + ": the client should learn the master").c_str()))
        {
            program.SignalEnded(SIGTERM);
            return;
        }
        program.WaitUntilSettled();
        std::string whole;
        std::string wholeText;
        if (row.wholeFirst)
        {
            // Show Last Report to its end: a whole state file, and its page.
            const bool made = vekXKeyboard::PressKey(display, "v", true) &&
                              vekXKeyboard::PressKey(display, "Return", false) &&
                              program.WaitFor([&] { return fs::exists(page); }, STATE_EXIT_LONG_MS);
            for (const auto& entry : fs::recursive_directory_iterator(diag, error))
                if (entry.path().filename() == "StateData.cdf")
                    whole = entry.path().string();
            wholeText = ReadText(whole);
            Assert(check + 3, made && IsWholeStateFile(whole),
                   (name + ": Show Last Report should write a whole state file and show its page: " + FilesBelow(diag))
                       .c_str());
            program.WaitUntilSettled();
            fs::remove(page, error);
        }
        // Show Last Report again, and the stop once the plug-in is at work on its state file.
        const double before = ProcessorSeconds(program.GetId());
        const bool asked =
            vekXKeyboard::PressKey(display, "v", true) && vekXKeyboard::PressKey(display, "Return", false) &&
            program.WaitFor([&] { return ProcessorSeconds(program.GetId()) - before >= STATE_EXIT_AT_WORK_S; },
                            STATE_EXIT_LONG_MS);
        Assert(check + 4, asked && !fs::exists(page),
               (name + ": the report should be on its way when the program is stopped").c_str());
        const uint64_t stopped = Ticks();
        const bool stopSent = row.stop(display, program);
        // The operator sees the window go; then starts the program again at once.
        const bool gone = program.WaitFor(
            [&] { return !vekXScreen::FindMainWindow(display, main) || !program.IsRunning(); }, STATE_EXIT_LONG_MS);
        const uint64_t windowGone = Ticks() - stopped;
        // Under the sanitizers the end after the window went takes seconds: the restart then waits
        // for it, or it would rightly be refused as a second instance.
        Child again(folder);
        if (AreTimedChecksSkipped())
            program.WaitEnded(STATE_EXIT_LONG_MS);
        const bool restarted = again.Start({});
        const bool ended = program.WaitEnded(STATE_EXIT_LONG_MS);
        const uint64_t took = Ticks() - stopped;
        AddNote((name + ": stopped " + std::to_string(took) + " ms after the stop, the window gone after " +
                 std::to_string(windowGone) + " ms")
                    .c_str());
        Assert(check + 5, stopSent && gone && ended,
               (name + ": the program should end; it is still running after " + std::to_string(took) + " ms").c_str());
        AssertTime(check + 6, static_cast<double>(took), static_cast<double>(STATE_EXIT_BOUND_MS),
                   (name + ": the program should end within the bound while its state file is written (ms)").c_str());
        AssertTime(check + 7, static_cast<double>(windowGone), static_cast<double>(STATE_EXIT_BOUND_MS),
                   (name + ": the window should go within the bound while its state file is written (ms)").c_str());
        Assert(check + 8, ended && program.GetExitCode() == 0,
               (name + ": the program should end cleanly, exit code " + std::to_string(program.GetExitCode())).c_str());
        // A restart right after the window went comes up, and is not refused as already running.
        const bool up = restarted && again.WaitReady(60000) &&
                        again.WaitFor([&] { return vekXScreen::FindMainWindow(display, main); }, 60000);
        Assert(check + 9, up && again.IsRunning(),
               (name + ": orvane started again right after the stop should come up; exit code " +
                (again.IsRunning() ? std::string("none") : std::to_string(again.GetExitCode())) +
                ", output: " + again.GetOutput())
                   .c_str());
        Assert(check + 10, again.SignalEnded(SIGTERM), (name + ": the restarted orvane should end on SIGTERM").c_str());
        // The folder holds whole state files only, the one written before unchanged.
        std::string cut;
        for (const auto& entry : fs::recursive_directory_iterator(diag, error))
            if (entry.is_regular_file(error) &&
                (entry.path().filename() != "StateData.cdf" || !IsWholeStateFile(entry.path().string())))
                cut += " " + entry.path().string();
        Assert(check + 11, cut.empty(),
               (name + ": the stopped write should leave no file cut short or of its own:" + cut).c_str());
        if (row.wholeFirst)
            Assert(check + 12, !whole.empty() && ReadText(whole) == wholeText,
                   (name + ": the state file written whole before should stay as it was: " + whole).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneStateFileExitTest);
