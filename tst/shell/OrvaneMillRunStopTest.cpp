// A Mill program run as an operator has it, through the main window in this process, its Mill
// panel and the real Mill link in front of the I++ server simulator on a slow link (each line
// taken in 30 ms after the last, so a program of 200 lines lasts seconds): the run is under
// way when Run Last returns (the window answers), the panel shows it (Run Last shows "Stop",
// the groups a run must not use are disabled, labels included), and every way of stopping it
// (Run Last again, the interface's stop event, a Disconnect, File > Exit, SIGTERM, SIGINT and
// SIGHUP) leaves nothing but the lines sent ahead (vekMillProgramRun::LINES_AHEAD) to reach
// the server; then the session ends: the controls come back, a first Exit is refused once, a signal closes the window. A run of a
// program file that is gone says so on the panel. The example machine script starts the run's
// first arc where the machine reported it stands, and an arc it cannot convert is logged.
// A run keeps more than one line at the machine. A frame let go of with its window still up
// after its close was refused during a run goes whole.

#include "OrvaneMillRunFixture.h"

class OrvaneMillRunStopTest : public OrvaneMillRunFixture
{
public:
    bool Run() override
    {
        return RunCases("OrvaneMillRunStopTest",
                        [this]
                        {
                            const StopRow rows[] = {{"Run Last pressed again", Stop::RunLastAgain, 0},
                                                    {"the interface's stop event (29)", Stop::StopEvent, 0},
                                                    {"Disconnect (170)", Stop::Disconnect, 0},
                                                    {"File > Exit", Stop::Exit, 0},
                                                    {"SIGTERM", Stop::Signal, SIGTERM},
                                                    {"SIGINT", Stop::Signal, SIGINT},
                                                    {"SIGHUP", Stop::Signal, SIGHUP}};
                            int check = 10;
                            for (const StopRow& row : rows)
                            {
                                CheckStop(row, check);
                                check += 20;
                            }
                            CheckProgramGone(300);
                            CheckArcsFromMachinePosition(320);
                            CheckGoneAfterRefusedClose(10400);
                        });
    }

private:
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

        // The run keeps the machine fed: the moves of more than one line wait at the server at
        // once, so the machine need not come to rest at a line's end.
        if (row.how == Stop::RunLastAgain)
            Assert(check + 13, PumpUntil([&] { return PendingCommands(*machine) >= 2; }, 30000),
                   (what + ": the run should send the next line before the server has completed the one before").c_str());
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

    // The close is refused while a program runs, and the frame then goes with its window still
    // up: as a frame the caller lets go of, or as the program's end takes it (the window
    // destroyed first). The frame goes whole (its panes no longer hold the views it deletes),
    // the run stopped and the server let go.
    void CheckGoneAfterRefusedClose(int check)
    {
        const struct
        {
            const char* what;
            bool destroyFirst;
        } rows[] = {
            {"the frame let go of after its close was refused during a run", false},
            {"the window destroyed, then the frame let go of, after its close was refused during a run", true},
        };
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-refused.txt"))
                return;
            {
                OrvaneFrame frame;
                if (!OpenConnected(frame, check + 1, what))
                    return;
                vekDlgMill& panel = *frame.GetMillPanel();
                auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
                Press(panel, vekDlgMill::IDC_RUN_LAST);
                PumpUntil([&] { return Taken() >= TAKEN_BEFORE_STOP; }, 60000);
                std::string told;
                {
                    // Without a display the frame's message box writes its text to standard error.
                    StderrCapture capture(*m_scratch / "stderr.txt");
                    frame.CloseFrame();
                    told = capture.Take();
                }
                Assert(check + 3,
                       frame.IsCreated() && machine != nullptr && !machine->IsRunning() &&
                           Contains(told, "Operation Cancelled"),
                       (what + ": the close during the run should stop it, say so and leave the window up; it said \"" +
                        told + "\"")
                           .c_str());
                if (row.destroyFirst)
                    frame.Destroy();
            }
            Assert(check + 4, PumpUntil([&] { return !simulator.IsRunning(); }, 30000),
                   (what + ": the session with the server should end with the frame").c_str());
            check += 5;
        }
    }
};

VEK_REGISTER_UTEST(OrvaneMillRunStopTest);
