// A Mill program run as an operator has it, through the main window in this process, its Mill
// panel and the real Mill link in front of the I++ server simulator on a slow link (each line
// taken in 30 ms after the last, so a program of 200 lines lasts seconds): the run is under
// way when Run Last returns (the window answers), the panel shows it (Run Last shows "Stop",
// the groups a run must not use are disabled, labels included), and every way of stopping it
// (Run Last again, the interface's stop event, a Disconnect, File > Exit, SIGTERM, SIGINT and
// SIGHUP) leaves nothing but the lines sent ahead (vekMillProgramRun::LINES_AHEAD) to reach
// the server; then the session ends:
// the controls come back, a first Exit is refused once, a signal closes the window. A run of a
// program file that is gone says so on the panel. The example machine script starts the run's
// first arc where the machine reported it stands, and an arc it cannot convert is logged.

#include "../appframework/vekAppFrameworkFixture.h"
#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneEventMGR.h"
#include "OrvaneFrame.h"
#include "OrvaneMillInterface.h"
#include "vekCallbackInfo.h"
#include "vekCommandListCtrl.h"
#include "vekCommandView.h"
#include "vekConfig.h"
#include "vekDlgCallbackInfo.h"
#include "vekDlgCommand.h"
#include "vekDlgMill.h"
#include "vekEventHDLR.h"
#include "vekFileName.h"
#include "vekOemInfo.h"
#include "vekProgressBar.h"
#include "vekGroupBox.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekUtils.h"

#include "plInput.h"
#include "plMessageLoop.h"
#include "plTimer.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>


class OrvaneMillRunStopTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("OrvaneMillRunStopTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        m_scratch = &scratch;
        const vekString savedFolder = vekConfig::GetConfigDirectory();
        const vekString savedFile = vekConfig::GetDefaultFile();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();
        vekConfig::SetConfigDirectory(scratch.GetPath() + "/");
        vekConfig::SetDefaultSuffix(".cfg");
        // The machine script's interpreter reads the file named after the product.
        vekConfig::SetDefaultFile(vekOemInfo::GetProductName());
        setenv("ORVANE_MILL_STATE", Str(scratch / "mill.pos").c_str(), 1);

        std::string program;
        for (int i = 1; i <= PROGRAM_LINES; ++i)
            program += "N" + std::to_string(i) + " G01 X" + std::to_string(1000 + i) + " Y0 Z0\n";
        scratch.WriteFile("long.nc", program.c_str());

        const StopRow rows[] = {{"Run Last pressed again", Stop::RunLastAgain, 0},
                                {"the interface's stop event (29)", Stop::StopEvent, 0},
                                {"Disconnect (170)", Stop::Disconnect, 0},
                                {"File > Exit", Stop::Exit, 0},
                                {"SIGTERM", Stop::Signal, SIGTERM},
                                {"SIGINT", Stop::Signal, SIGINT},
                                {"SIGHUP", Stop::Signal, SIGHUP}};
        int check = 10;
        for (const StopRow& row : rows) {
            CheckStop(row, check);
            check += 20;
        }
        CheckProgramGone(300);
        CheckArcsFromMachinePosition(320);

        unsetenv("ORVANE_MILL_STATE");
        vekConfig::SetConfigDirectory(savedFolder);
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
        return HasPassed();
    }

private:
    using Simulator = OrvaneLinkTestKit::Simulator;

    static constexpr int PROGRAM_LINES = 200;
    // The commands the server had taken in when the stop came: a run that goes on past it
    // would bring many more.
    static constexpr int TAKEN_BEFORE_STOP = 8;

    // How the run is stopped.
    enum class Stop
    {
        RunLastAgain,
        StopEvent,
        Disconnect,
        Exit,
        Signal,
    };

    struct StopRow
    {
        const char* what;
        Stop how;
        int signal;
    };

    // Notes how many of the program's moves the server had taken when the run ended (code
    // 175): from then on only the lines sent ahead may follow.
    class EndWatch : public vekEventHDLR
    {
    public:
        std::function<int()> taken;
        int atEnd = -1;
        int HandleEvent(vekCallbackInfo& info) override
        {
            if (info.GetId() == OrvaneMillInterface::CODE_PROGRAM_FINISHED && atEnd < 0)
                atEnd = taken();
            return 0;
        }
    };

    static bool PumpUntil(const std::function<bool()>& condition, int milliseconds)
    {
        return vekCommsTestKit::PumpUntil(condition, milliseconds);
    }

    static std::string ReadAll(const std::string& path) { return OrvaneLinkTestKit::ReadFile(path); }

    // The GoTo commands of the program (X beyond 1000) among the lines the server took in.
    static int ProgramMoves(const std::string& record)
    {
        int moves = 0;
        for (size_t at = record.find("GoTo(X(10"); at != std::string::npos; at = record.find("GoTo(X(10", at + 1))
            ++moves;
        return moves;
    }

    static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Every row of the command log, columns joined by "|".
    static std::string LogText(vekDlgCommand& dialog)
    {
        std::string out;
        vekCommandListCtrl& list = dialog.GetList();
        for (int row = 0; row < list.GetVirtualRowCount(); ++row) {
            for (int column = 0; column < list.GetVirtualColumnCount(row); ++column)
                out += Str(list.GetVirtualText(row, column)) + "|";
            out += "\n";
        }
        return out;
    }

    static std::string Text(vekDlgMill& panel, int id)
    {
        platform::Window* control = panel.GetControl(id);
        return control != nullptr ? control->GetText() : "(no control)";
    }

    static bool Enabled(vekDlgMill& panel, int id)
    {
        platform::Window* control = panel.GetControl(id);
        return control != nullptr && control->IsEnabled();
    }

    // The child of the panel that shows the text (a label).
    static platform::Window* Labelled(vekDlgMill& panel, const std::string& text)
    {
        for (platform::Window* child : panel.GetChildren())
            if (child != nullptr && child->GetText() == text)
                return child;
        return nullptr;
    }

    // A click as the operator gives it: the image buttons send their command on release, the
    // others through the platform's click.
    static void Press(vekDlgMill& panel, int id)
    {
        platform::Window* control = panel.GetControl(id);
        if (control == nullptr)
            return;
        if (auto* button = dynamic_cast<vekButton*>(control))
            button->Click();
        else
            platform::Input::Click(*control, platform::MouseLeft, platform::Point{3, 3});
        platform::MessageLoop::PumpPending();
    }

    vekUTestScratchFolder* m_scratch = nullptr;
    std::string m_record;

    // A simulator on a slow link that records what it takes in, and the configuration of a
    // Mill frame in front of it with the example machine script.
    bool StartSimulator(Simulator& simulator, int check, const char* name)
    {
        m_record = Str(*m_scratch / name);
        std::remove(m_record.c_str());
        if (!Assert(check, simulator.Start(vekCommsTestKit::FreePorts(1)[0], {"-record", m_record, "-clients", "1", "-mutex",
                                                             "OrvaneMillRunStopMutex", "-linedelay", "30"}),
                    "the simulator did not start"))
            return false;
        const std::string client = std::to_string(vekCommsTestKit::FreePorts(1)[0]);
        const std::string text = "[Connection]\nMachineType=Mill\n[SERVER]\nPORTS=" + client + "\n" + client +
                                 "=IPLUSPLUS\n[Mill]\nHOST=127.0.0.1\nPORT=" + std::to_string(simulator.GetPort()) +
                                 "\nRETRY=0\nPollTime=50\nMACHINE=" + ORVANE_EXAMPLES + "/mill/MillMachine.pl\n";
        m_scratch->WriteFile((Str(vekOemInfo::GetProductName()) + ".cfg").c_str(), text.c_str());
        return true;
    }

    // The frame made, its panel connected and the program chosen.
    bool OpenConnected(OrvaneFrame& frame, int check, const std::string& what)
    {
        if (!Assert(check, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr) &&
                               frame.GetMillPanel() != nullptr,
                    (what + ": the frame should make the Mill interface and its panel").c_str()))
            return false;
        frame.Show(true);
        platform::MessageLoop::PumpPending();
        vekDlgMill& panel = *frame.GetMillPanel();
        Press(panel, vekDlgMill::IDC_CONNECT);
        if (!Assert(check + 1, panel.IsConnected(), (what + ": the panel should connect to the simulator").c_str()))
            return false;
        panel.SetProgramFile(vekFileName(Str(*m_scratch / "long.nc").c_str()));
        return true;
    }

    int Taken() const { return ProgramMoves(ReadAll(m_record)); }

    void CheckStop(const StopRow& row, int check)
    {
        const std::string what = row.what;
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record.txt"))
            return;
        EndWatch watch;
        watch.taken = [this] { return Taken(); };
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, what))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        vekDlgCallbackInfo watchRun(OrvaneMillInterface::CODE_REGISTER_HANDLER, static_cast<vekEventHDLR*>(&watch));
        frame.GetEventMGR().OnNotify(watchRun);

        Press(panel, vekDlgMill::IDC_RUN_LAST);
        // The press has returned while the program runs: the window is free.
        Assert(check + 3, machine != nullptr && machine->IsRunning() && panel.IsRunning() && Taken() < PROGRAM_LINES / 2,
               (what + ": Run Last should return with the run under way, the server having taken " +
                std::to_string(Taken()) + " of the program's moves")
                   .c_str());
        CheckRunningState(panel, check + 4, what);

        // The stop comes once the server has taken in a few lines.
        PumpUntil([&] { return Taken() >= TAKEN_BEFORE_STOP; }, 60000);
        // The indicator shows how far the run is: its range is the program's size and it has
        // moved on from 0 once lines have been sent.
        if (row.how == Stop::RunLastAgain) {
            vekProgressBar& progress = frame.GetProgressBar();
            PumpUntil([&] { return progress.GetPosition() > 0; }, 30000);
            Assert(check + 12, progress.GetRange() > 0 && progress.GetPosition() > 0 && progress.GetPosition() < progress.GetRange(),
                   (what + ": the progress indicator should show the run under way; its range is " +
                    std::to_string(progress.GetRange()) + " and its position " + std::to_string(progress.GetPosition()))
                       .c_str());
        }
        switch (row.how) {
        case Stop::RunLastAgain:
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            break;
        case Stop::StopEvent: {
            vekCallbackInfo stop(29, nullptr);
            machine->GetEventMGR().Notify(stop);
            break;
        }
        case Stop::Disconnect: {
            vekDlgCallbackInfo disconnect(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
            frame.GetEventMGR().OnNotify(disconnect);
            break;
        }
        case Stop::Exit: {
            std::string told;
            {
                // Without a display the frame's message box writes its text to standard error.
                StderrCapture capture(*m_scratch / "stderr.txt");
                platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_EXIT);
                PumpUntil([&] { return !machine->IsRunning(); }, 30000);
                told = capture.Take();
            }
            Assert(check + 6, frame.IsCreated() && frame.GetInterface() != nullptr && Contains(told, "Operation Cancelled"),
                   (what + ": the first Exit during a run should stop it, say so and leave the window open; it said \"" + told +
                    "\"")
                       .c_str());
            break;
        }
        case Stop::Signal:
            StopBySignal(frame, row.signal);
            Assert(check + 6, !frame.IsCreated(), (what + ": the signal should close the window during a run").c_str());
            break;
        }
        if (frame.IsCreated()) {
            PumpUntil([&] { return !machine->IsRunning(); }, 30000);
            Assert(check + 7, !machine->IsRunning() && !machine->IsRunning(), (what + ": the run should end").c_str());
            // The panel is back in its idle state (disconnected after a Disconnect).
            Assert(check + 8, !panel.IsRunning() && Text(panel, vekDlgMill::IDC_RUN_LAST) != "Stop",
                   (what + ": the panel should leave its running state; Run Last shows " + Text(panel, vekDlgMill::IDC_RUN_LAST))
                       .c_str());
            if (row.how == Stop::RunLastAgain || row.how == Stop::StopEvent)
                CheckIdleState(panel, check + 9, what);
            // The session ends: the link lets the server go, the simulator ends with its client.
            frame.PostClose();
            PumpUntil([&] { return !frame.IsCreated(); }, 30000);
        }
        Assert(check + 10, PumpUntil([&] { return !simulator.IsRunning(); }, 30000),
               (what + ": the session with the server should end").c_str());
        const int taken = Taken();
        Assert(check + 11, watch.atEnd >= 0 && taken <= watch.atEnd + vekMillProgramRun::LINES_AHEAD && taken < PROGRAM_LINES,
               (what + ": after the stop only the lines sent ahead may reach the server; it had taken " +
                std::to_string(watch.atEnd) + " of the program's moves when the run ended and " + std::to_string(taken) +
                " in the end")
                   .c_str());
    }

    // The termination signal arrives while the program's loop runs, as from a kill.
    void StopBySignal(OrvaneFrame& frame, int signal)
    {
        platform::MessageLoop::SetMainWindow(&frame);
        platform::Timer send;
        send.Start(0, [signal] { std::raise(signal); });
        // Nothing may keep the test waiting for ever.
        platform::Timer limit;
        limit.Start(60000, [] { platform::MessageLoop::Quit(0); });
        platform::MessageLoop::Run();
        platform::MessageLoop::SetMainWindow(nullptr);
    }

    struct StateRow
    {
        int id;
        bool enabled;
    };

    void CheckControls(vekDlgMill& panel, int check, const std::string& what, const std::vector<StateRow>& rows)
    {
        std::string wrong;
        for (const StateRow& row : rows)
            if (Enabled(panel, row.id) != row.enabled)
                wrong += " " + std::to_string(row.id) + (row.enabled ? " disabled" : " enabled");
        Assert(check, wrong.empty(), (what + ":" + wrong).c_str());
    }

    // While running: Run Last shows "Stop" and is the one control of the run; Controller
    // Connection, Home, Browse..., Move To, Jog, Coordinate Systems, Device Status and Move
    // Parameters are disabled, the labels of the groups with them.
    void CheckRunningState(vekDlgMill& panel, int check, const std::string& what)
    {
        Assert(check, Text(panel, vekDlgMill::IDC_RUN_LAST) == "Stop",
               (what + ": while running Run Last should show \"Stop\"; it shows " + Text(panel, vekDlgMill::IDC_RUN_LAST)).c_str());
        CheckControls(panel, check + 1, what + ": while running these controls are wrong",
                      {{vekDlgMill::IDC_RUN_LAST, true},
                       {vekDlgMill::IDC_CONNECT, false},
                       {vekDlgMill::IDC_IP_ADDRESS, false},
                       {vekDlgMill::IDC_HOME, false},
                       {vekDlgMill::IDC_BROWSE, false},
                       {vekDlgMill::IDC_MOVE, false},
                       {vekDlgMill::IDC_MOVE_TO_X, false},
                       {vekDlgMill::IDC_JOG_X, false},
                       {vekDlgMill::IDC_JOG_STEP, false},
                       {vekDlgMill::IDC_CSY_LIST, false},
                       {vekDlgMill::IDC_NEW_CSY, false},
                       {vekDlgMill::IDC_UPDATE_DEVICE_STATUS, false},
                       {vekDlgMill::IDC_MAX_VELOCITY, false},
                       {vekDlgMill::IDC_ACCELERATION, false},
                       {vekDlgMill::IDC_TOLERANCE, false},
                       {vekDlgMill::IDC_UPDATE_MOVE_PARAMETERS, false}});
        std::string black;
        for (const char* label : {"Max Velocity (mm/min):", "Acceleration (mm/min\xC2\xB2):", "From Line:", "Tolerance (mm):"}) {
            platform::Window* window = Labelled(panel, label);
            if (window == nullptr || window->IsEnabled())
                black += std::string(" \"") + label + "\"";
        }
        Assert(check + 2, black.empty(), (what + ": the labels of the disabled Move Parameters should grey too:" + black).c_str());
    }

    void CheckIdleState(vekDlgMill& panel, int check, const std::string& what)
    {
        Assert(check, Text(panel, vekDlgMill::IDC_RUN_LAST) == "Run Last",
               (what + ": after the run Run Last should show \"Run Last\"; it shows " + Text(panel, vekDlgMill::IDC_RUN_LAST))
                   .c_str());
        CheckControls(panel, check + 1, what + ": after the run these controls are wrong",
                      {{vekDlgMill::IDC_RUN_LAST, true},
                       {vekDlgMill::IDC_CONNECT, true},
                       {vekDlgMill::IDC_HOME, true},
                       {vekDlgMill::IDC_BROWSE, true},
                       {vekDlgMill::IDC_MOVE, true},
                       {vekDlgMill::IDC_JOG_X, true},
                       {vekDlgMill::IDC_CSY_LIST, true},
                       {vekDlgMill::IDC_UPDATE_DEVICE_STATUS, true}});
    }

    // Run Last with the program file gone: the run starts nothing, the panel says so and its
    // controls are back.
    void CheckProgramGone(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-gone.txt"))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "program gone"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        const std::string gone = Str(*m_scratch / "gone.nc");
        m_scratch->WriteFile("gone.nc", "N1 G01 X1001 Y0 Z0\n");
        panel.SetProgramFile(vekFileName(gone.c_str()));
        std::remove(gone.c_str());
        std::string told;
        {
            // Without a display the panel's message box writes its text to standard error.
            StderrCapture capture(*m_scratch / "stderr.txt");
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            told = capture.Take();
        }
        Assert(check + 3, Contains(told, gone) && Contains(told, "not run"),
               ("Run Last with the program file gone should say so on the panel; it said \"" + told + "\"").c_str());
        Assert(check + 4, !panel.IsRunning() && Text(panel, vekDlgMill::IDC_RUN_LAST) == "Run Last" &&
                              Enabled(panel, vekDlgMill::IDC_HOME) && Enabled(panel, vekDlgMill::IDC_CONNECT),
               "after a program that cannot be run the panel's controls should be back");
        frame.CloseFrame();
    }

    // The example script through the link: a run from a line past a first move starts its arc
    // where the machine reported it stands (after a Move To the operator made), and an arc that
    // cannot start there is logged as a line not converted.
    void CheckArcsFromMachinePosition(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-arcs.txt"))
            return;
        // A position an earlier run left behind.
        m_scratch->WriteFile("mill.pos", "500 500 0\n");
        m_scratch->WriteFile("arcs.nc", "N1 G01 X900 Y900 Z0\nN2 G3 X0 Y10 CR=10\nN3 G3 X-10 Y0 CR=10\nN4 G3 X10 Y0 CR=1\n");
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "arcs"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        // The operator moves the machine to (10, 0, 0) and runs from line 2.
        platform::Window* move = panel.GetControl(vekDlgMill::IDC_MOVE_TO_X);
        if (move != nullptr)
            move->SetText("10");
        Press(panel, vekDlgMill::IDC_MOVE);
        PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(10"); }, 30000);
        panel.GetControl(vekDlgMill::IDC_FROM_LINE)->SetText("2");
        Press(panel, vekDlgMill::IDC_UPDATE_MOVE_PARAMETERS);
        panel.SetProgramFile(vekFileName(Str(*m_scratch / "arcs.nc").c_str()));
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return machine != nullptr && !machine->IsRunning(); }, 60000);
        const std::string record = ReadAll(m_record);
        const std::string log = LogText(*frame.GetCommandView()->GetDialog());
        Assert(check + 3, !Contains(record, "GoTo(X(900"), "a run from line 2 should not send line 1");
        // The first arc runs from (10, 0) about the origin to (0, 10), the second on to (-10, 0).
        Assert(check + 4, Contains(record, "GoTo(X(0.000000), Y(10.000000), Z(0.000000))") &&
                              Contains(record, "GoTo(X(-10.000000), Y(0.000000), Z(0.000000))"),
               ("the arcs should start where the machine stands and reach their ends; the server took:\n" +
                record.substr(record.size() > 3000 ? record.size() - 3000 : 0))
                   .c_str());
        Assert(check + 5, Contains(log, "not converted") && Contains(log, "N4 G3 X10 Y0 CR=1"),
               ("an arc that cannot be converted should be logged as a line not converted; the log:\n" +
                log.substr(log.size() > 3000 ? log.size() - 3000 : 0))
                   .c_str());
        frame.CloseFrame();
    }
};

VEK_REGISTER_UTEST(OrvaneMillRunStopTest);
