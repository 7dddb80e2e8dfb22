// The operator unticks File > Connect of the I++ proxy while one client is served with a
// command the server never completes and another waits for the same port. Each client finds
// one error line saying that the operator disconnected the proxy, then a clean end of its link,
// not a reset, and the log names each: the served one with its open command, the waiting one
// with the bytes it sent, none of which reaches the server. Nothing listens until Connect is
// ticked again, which serves a new client, and the program's own stop then ends it cleanly.
// Through the built program on a private X server, its menu pressed from the server's
// keyboard (Alt+F, then Return on Connect); the log's rows, which only the window shows there,
// through the interface as the frame builds it, its Connect called as the frame's menu calls it.

#include "../comms/vekCommsTestKit.h"
#include "../shell/vekXKeyboard.h"
#include "../shell/vekXScreen.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneLinkTestKit.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "vekUTestXServer.h"

#include <csignal>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{

using OrvaneLinkTestKit::RawClient;
using OrvaneLinkTestKit::Visible;

const char kOperatorToldLine[] =
    "E0000 ! Error(3, 0000, \"The proxy was disconnected by the operator\", \"Connection closed\")\r\n";

bool DisconnectHas(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// "127.0.0.1:<proxy port>:<client port>", as the log names a client.
std::string ClientName(int port, RawClient& client)
{
    return "127.0.0.1:" + std::to_string(port) + ":" + std::to_string(client.LocalPort());
}

// What the client read to the end of its link, as a check's message shows it.
std::string EndText(const std::string& got, int failure, bool ended)
{
    return "\"" + Visible(got) + "\"" + (failure != 0 ? " and error " + std::to_string(failure) : std::string()) +
           (ended ? "" : " and no end");
}

} // namespace

class OrvaneIPPOperatorDisconnectTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        CheckRowsThroughTheInterface();
        CheckThroughTheProgram();
        return HasPassed();
    }

private:
    // The served client has "00001 Get(X())" answered and "00005 Hold()" acknowledged (the
    // simulator never completes Hold); then another connects to the same port and sends one
    // line. `wait` waits for a condition while the proxy runs.
    template <class Wait>
    bool ServeAndQueue(RawClient& served, RawClient& waiting, int port, Wait wait, int check)
    {
        const auto got = [&](const std::string& text)
        {
            return wait([&] { return DisconnectHas(served.Poll(), text) || served.IsClosed(); }) &&
                   DisconnectHas(served.Poll(), text);
        };
        // The proxy may not listen yet when the test starts to try.
        const bool ready =
            wait([&] { return served.ConnectAndSend(port, "00001 Get(X())\r\n") || (served.Close(), false); }) &&
            got("00001 %\r\n") && served.Send("00005 Hold()\r\n") && got("00005 &\r\n");
        if (!Assert(check, ready,
                    ("the first client should be served and its Hold acknowledged: " + Visible(served.Poll())).c_str()))
            return false;
        return Assert(check + 1, waiting.ConnectAndSend(port, "00002 GetErrStatusE()\r\n"),
                      "the second client should connect to the busy port");
    }

    // The interface as the frame builds it, its Connect called as File > Connect calls it: the
    // log has a row for each client with the operator's reason, the served one's with its open
    // command, the waiting one's with its bytes.
    void CheckRowsThroughTheInterface()
    {
        OrvaneLinkTestKit::Simulator simulator;
        if (!Assert(1, simulator.Start(vekCommsTestKit::FreePorts(1)[0], {"-nocomplete", "Hold"}),
                    "the simulator should start"))
            return;
        OrvaneLinkTestKit::Settings settings;
        settings.downstreamPort = simulator.GetPort();
        OrvaneLinkTestKit::Proxy proxy(settings);
        const int port = proxy.ports[0];
        RawClient served;
        RawClient waiting;
        const auto pump = [](const auto& condition) { return vekCommsTestKit::PumpUntil(condition, 30000); };
        if (!ServeAndQueue(served, waiting, port, pump, 2))
            return;
        const auto logged = [&proxy](const std::string& text)
        {
            for (const auto& row : proxy.log.rows)
                for (const std::string& column : row)
                    if (DisconnectHas(column, text))
                        return true;
            return false;
        };
        pump([&] { return logged("A client waits on port " + std::to_string(port)); });
        proxy.machine->OnConnect();
        Assert(4, !proxy.machine->IsPolling(), "Connect should be unticked");
        for (RawClient* client : {&served, &waiting})
        {
            std::string got;
            int failure = 0;
            pump([&] { return client->ReadToEnd(got, failure, 0); });
        }
        const std::string reason = "The proxy was disconnected by the operator";
        const std::string servedRow =
            "The client " + ClientName(port, served) + " was ended with commands open (00005): " + reason;
        const std::string waitingRow = "The client " + ClientName(port, waiting) + " waited on port " +
                                       std::to_string(port) + ", which served another, and was not served (" + reason +
                                       "); the 23 bytes it sent were not passed on";
        const bool servedLogged = pump([&] { return logged(servedRow); });
        const bool waitingLogged = pump([&] { return logged(waitingRow); });
        std::string rows;
        for (const auto& row : proxy.log.rows)
        {
            for (const std::string& column : row)
                rows += column + "  ";
            rows += "\n";
        }
        Assert(5, servedLogged,
               ("the log should name the served client and its open command: \"" + servedRow + "\"; rows:\n" + rows)
                   .c_str());
        Assert(
            6, waitingLogged,
            ("the log should name the waiting client and its bytes: \"" + waitingRow + "\"; rows:\n" + rows).c_str());
        // Connect again: the proxy listens, and a new client is served through the plug-in.
        proxy.machine->OnConnect();
        RawClient next;
        Assert(7,
               next.ConnectAndSend(port, "00003 GetErrStatusE()\r\n") &&
                   pump([&] { return DisconnectHas(next.Poll(), "00003 %\r\n") || next.IsClosed(); }) &&
                   DisconnectHas(next.Poll(), "00003 %\r\n"),
               ("a client after Connect is ticked again should be served: " + Visible(next.Poll())).c_str());
    }

    // The built program on a private X server, its menu pressed from the server's keyboard:
    // after the Disconnect, Connect is ticked again and a new client served before the stop,
    // or the program is stopped while disconnected.
    void CheckThroughTheProgram()
    {
        vekUTestXServer screen;
        if (vekXScreen::StartServer(*this, 20, screen, vekUTestXServer::SCREEN_WIDTH, vekUTestXServer::SCREEN_HEIGHT) !=
            vekXScreen::ServerStart::Started)
            return;
        vekOrvaneProgram::Folder folder("OrvaneIPPOperatorDisconnectTest");
        if (!Assert(21, folder.IsValid(), "no program folder"))
            return;
        struct StopRow
        {
            const char* name;
            bool connectAgain;
        };
        static const StopRow rows[] = {{"connected again, then stopped", true}, {"stopped while disconnected", false}};
        for (const StopRow& row : rows)
            RunProgram(screen.GetDisplay(), folder, row.name, row.connectAgain);
    }

    void RunProgram(const std::string& display, vekOrvaneProgram::Folder& folder, const std::string& name,
                    bool connectAgain)
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string record = folder.File("record.txt");
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(22, simulator.Start(ports[1], {"-nocomplete", "Hold", "-record", record}),
                    (name + ": the simulator should start").c_str()))
            return;
        folder.WriteConfiguration(vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1]));
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        vekOrvaneProgram::Child program(folder);
        const bool started = program.Start({});
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv("DISPLAY");
        if (!Assert(23, started, (name + ": orvane did not start").c_str()))
            return;
        // The main window has the server's keyboard, so Alt+F reaches it.
        const auto keyboardOnMain = [&display] { return vekXScreen::KeyboardOnMappedWindow(display); };
        if (!Assert(
                24, program.WaitReady(60000) && program.WaitFor(keyboardOnMain, 60000),
                (name + ": the main window should be shown with the keyboard; output: " + program.GetOutput()).c_str()))
        {
            program.SignalEnded(SIGTERM);
            return;
        }
        program.WaitUntilSettled();
        const auto wait = [&program](const auto& condition) { return program.WaitFor(condition, 30000); };
        RawClient served;
        RawClient waiting;
        if (!ServeAndQueue(served, waiting, ports[0], wait, 25))
        {
            program.SignalEnded(SIGTERM);
            return;
        }
        Assert(27, PressConnect(program, display), (name + ": Alt+F should open the File menu").c_str());
        for (RawClient* client : {&served, &waiting})
        {
            const char* what = client == &served ? ": the served client" : ": the waiting client";
            std::string got;
            int failure = 0;
            const bool ended = program.WaitFor([&] { return client->ReadToEnd(got, failure); }, 60000);
            Assert(28, ended && failure == 0 && got == kOperatorToldLine,
                   (name + what +
                    " should find the operator's reason in one line, then a clean end of its link; it got " +
                    EndText(got, failure, ended))
                       .c_str());
        }
        // The listeners close just after the clients are told: a client may see its end first.
        const bool closed = wait(
            [&]
            {
                RawClient probe;
                return !probe.ConnectAndSend(ports[0], "");
            });
        Assert(29, closed, (name + ": nothing should listen while Connect is unticked").c_str());
        std::string expected = "00001 Get(X())\r\n00005 Hold()\r\n";
        if (connectAgain)
        {
            Assert(30, PressConnect(program, display), (name + ": Alt+F should open the File menu again").c_str());
            RawClient next;
            const bool listening = wait([&] { return next.ConnectAndSend(ports[0], "") || (next.Close(), false); });
            Assert(
                31,
                listening && next.Send("00003 GetErrStatusE()\r\n") &&
                    wait([&] { return DisconnectHas(next.Poll(), "00003 %\r\n") || next.IsClosed(); }) &&
                    DisconnectHas(next.Poll(), "00003 %\r\n"),
                (name + ": a client after Connect is ticked again should be served: " + Visible(next.Poll())).c_str());
            expected += "00003 GetErrStatusE()\r\n";
        }
        Assert(32, vekOrvaneProgram::ReadText(record) == expected,
               (name + ": only the served clients' commands should reach the server: " +
                Visible(vekOrvaneProgram::ReadText(record)))
                   .c_str());
        const bool ended = program.SignalEnded(SIGTERM, 60000);
        Assert(33, ended && program.GetExitCode() == 0,
               (name + ": the program's stop should end it cleanly; " +
                (ended ? "exit code " + std::to_string(program.GetExitCode()) : std::string("it did not end")) +
                "; output: " + program.GetOutput())
                   .c_str());
    }

    // Alt+F, and once the File menu is open, Return on its first item, Connect.
    bool PressConnect(vekOrvaneProgram::Child& program, const std::string& display)
    {
        std::set<unsigned long> before;
        for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
            if (window.popup)
                before.insert(window.id);
        const auto opened = [&]
        {
            for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
                if (window.popup && before.count(window.id) == 0)
                    return true;
            return false;
        };
        if (!vekXKeyboard::PressKey(display, "f", true) || !program.WaitFor(opened, 30000))
            return false;
        program.WaitUntilSettled();
        vekXKeyboard::PressKey(display, "Return", false);
        return program.WaitFor([&] { return !opened(); }, 30000);
    }
};

VEK_REGISTER_UTEST(OrvaneIPPOperatorDisconnectTest);
