#pragma once
// The frame with the Mill link in front of the I++ server simulator, as an operator has it in
// this process: the configuration in a scratch folder (the example machine script, a
// simulator with the rules a case gives), a 200-line program "long.nc", the frame made and
// its Mill panel connected, and what the cases read back: the moves the server took, the
// command log, the panel's controls. The Mill run tests derive from it.

#include "../appframework/vekAppFrameworkFixture.h"
#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneEventMGR.h"
#include "OrvaneFrame.h"
#include "OrvaneMillInterface.h"
#include "vekMillServerInterface.h"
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

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

class OrvaneMillRunFixture : public vekUTest
{
protected:
    using Simulator = OrvaneLinkTestKit::Simulator;

    static constexpr int PROGRAM_LINES = 200;

    // The configuration goes to the scratch folder and "long.nc" is written there; false
    // without a scratch folder. Finish puts the configuration back.
    bool Begin(vekUTestScratchFolder& scratch)
    {
        platform::MessageLoop::Initialise();
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        m_scratch = &scratch;
        m_savedFolder = vekConfig::GetConfigDirectory();
        m_savedFile = vekConfig::GetDefaultFile();
        m_savedSuffix = vekConfig::GetDefaultSuffix();
        vekConfig::SetConfigDirectory(scratch.GetPath() + "/");
        vekConfig::SetDefaultSuffix(".cfg");
        // The machine script's interpreter reads the file named after the product.
        vekConfig::SetDefaultFile(vekOemInfo::GetProductName());
        setenv("ORVANE_MILL_STATE", Str(scratch / "mill.pos").c_str(), 1);
        std::string program;
        for (int i = 1; i <= PROGRAM_LINES; ++i)
            program += "N" + std::to_string(i) + " G01 X" + std::to_string(1000 + i) + " Y0 Z0\n";
        scratch.WriteFile("long.nc", program.c_str());
        return true;
    }

    void Finish()
    {
        unsetenv("ORVANE_MILL_STATE");
        vekConfig::SetConfigDirectory(m_savedFolder);
        vekConfig::SetDefaultSuffix(m_savedSuffix);
        vekConfig::SetDefaultFile(m_savedFile);
        m_scratch = nullptr;
    }

    // A test's whole run: its cases in a scratch folder named after it, between Begin and Finish.
    bool RunCases(const char* name, const std::function<void()>& cases)
    {
        vekUTestScratchFolder scratch(name);
        if (!Begin(scratch))
            return false;
        cases();
        Finish();
        return HasPassed();
    }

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
    // The port G-code clients connect to.
    int m_clientPort = 0;

    // A simulator on a slow link that records what it takes in, and the configuration of a
    // Mill frame in front of it with the example machine script.
    bool StartSimulator(Simulator& simulator, int check, const char* name, const std::vector<std::string>& rules = {"-linedelay", "30"})
    {
        m_record = Str(*m_scratch / name);
        std::remove(m_record.c_str());
        std::vector<std::string> options = {"-record", m_record, "-clients", "1", "-mutex", "OrvaneMillRunStopMutex"};
        options.insert(options.end(), rules.begin(), rules.end());
        if (!Assert(check, simulator.Start(vekCommsTestKit::FreePorts(1)[0], options), "the simulator did not start"))
            return false;
        WriteConfiguration(simulator.GetPort());
        return true;
    }

    // The configuration of a Mill frame in front of the I++ server on `serverPort`, with the
    // example machine script and a G-code port of its own (m_clientPort).
    void WriteConfiguration(int serverPort)
    {
        m_clientPort = vekCommsTestKit::FreePorts(1)[0];
        const std::string client = std::to_string(m_clientPort);
        const std::string text = "[Connection]\nMachineType=Mill\n[SERVER]\nPORTS=" + client + "\n" + client +
                                 "=IPLUSPLUS\n[Mill]\nHOST=127.0.0.1\nPORT=" + std::to_string(serverPort) +
                                 "\nRETRY=0\nPollTime=50\nMACHINE=" + ORVANE_EXAMPLES + "/mill/MillMachine.pl\n";
        m_scratch->WriteFile((Str(vekOemInfo::GetProductName()) + ".cfg").c_str(), text.c_str());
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

    // The frame connected, with its G-code port listening.
    bool OpenListening(OrvaneFrame& frame, int check, const std::string& what)
    {
        if (!OpenConnected(frame, check, what))
            return false;
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        PumpUntil([&] { return machine != nullptr && machine->IsListening(); }, 30000);
        return true;
    }

    int Taken() const { return ProgramMoves(ReadAll(m_record)); }

    // Commands among the last few sent that wait for the server's completion.
    static int PendingCommands(OrvaneMillInterface& machine)
    {
        vekMillServerInterface* server = machine.GetServerInterface();
        if (server == nullptr)
            return 0;
        const int last = server->GetLastCommandTag();
        int pending = 0;
        for (int tag = last; tag > last - 8 && tag > 0; --tag)
            pending += server->IsCommandPending(tag) ? 1 : 0;
        return pending;
    }

    static int Count(const std::string& text, const std::string& part)
    {
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    }

    // The GoTo commands the server took, in order, each as its X, Y and Z.
    static std::vector<std::vector<double>> GoTos(const std::string& record)
    {
        std::vector<std::vector<double>> moves;
        for (size_t at = record.find("GoTo("); at != std::string::npos; at = record.find("GoTo(", at + 1))
        {
            const size_t end = record.find(')', record.find("Z(", at));
            std::vector<double> axes;
            for (const char* axis : {"X(", "Y(", "Z("})
            {
                const size_t value = record.find(axis, at);
                axes.push_back(value < end ? std::strtod(record.c_str() + value + 2, nullptr) : 1e300);
            }
            moves.push_back(axes);
        }
        return moves;
    }

    static std::string DescribeAxes(const std::vector<double>& axes)
    {
        return axes.size() == 3
                   ? "X" + std::to_string(axes[0]) + " Y" + std::to_string(axes[1]) + " Z" + std::to_string(axes[2])
                   : "(none)";
    }

    // A plunge in steps of a tenth of a millimetre, each a line of its own: shorter than the
    // half millimetre the machine moves between its move reports.
    static std::string ShortSteps()
    {
        std::string lines = "N1 G01 X0 Y0 Z-1\r\n";
        for (int i = 2; i <= 60; ++i)
            lines += "N" + std::to_string(i) + " G01 Z-" + std::to_string((10 + i) / 10) + "." +
                     std::to_string((10 + i) % 10) + "\r\n";
        return lines;
    }

    // The next move after the jog's GoTo (the record's GoTo at index movesBeforeJog) goes to X5
    // with Y and Z where the jog left the machine; the check says both moves, what a client was
    // told (when given) and what the server took.
    void AssertStartsWhereJogged(int check, const std::string& what, int movesBeforeJog,
                                 const std::string& told = std::string())
    {
        const std::string record = ReadAll(m_record);
        const std::vector<std::vector<double>> moves = GoTos(record);
        const auto at = [&](int index) {
            return moves.size() > static_cast<size_t>(index) ? moves[static_cast<size_t>(index)]
                                                             : std::vector<double>{};
        };
        const std::vector<double> jogged = at(movesBeforeJog);
        const std::vector<double> taken = at(movesBeforeJog + 1);
        Assert(check,
               jogged.size() == 3 && taken.size() == 3 && std::abs(taken[0] - 5) < 1e-3 &&
                   std::abs(taken[1] - jogged[1]) < 1e-3 && std::abs(taken[2] - jogged[2]) < 1e-3,
               (what + ": the next line, X5 alone, should go to X5 with Y and Z where the jog left the machine (" +
                DescribeAxes(jogged) + "); it went to " + DescribeAxes(taken) +
                (told.empty() ? std::string() : "; the client was told \"" + told + "\"") + "; the server took:\n" +
                Tail(record))
                   .c_str());
    }

    static std::string Tail(const std::string& text) { return text.substr(text.size() > 3000 ? text.size() - 3000 : 0); }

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
        // The next case's frame starts as in a new program, not one stopping at a signal: the
        // next outermost loop forgets the signal, so one is run here and ended at once.
        platform::MessageLoop::Quit(0);
        platform::MessageLoop::Run();
    }

private:
    vekString m_savedFolder;
    vekString m_savedFile;
    vekString m_savedSuffix;
};
