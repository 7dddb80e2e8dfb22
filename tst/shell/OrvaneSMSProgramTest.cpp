// The program with SMS made active in section SMS of its configuration: its SMS manager finds
// the configured modem (the simulated one), sets it to text mode, lists the unread messages
// at the configured pace (which marks them read; the program installs no command parser, so
// they stay in the modem), and the program still ends cleanly on SIGTERM with the manager's
// worker running. A device on the modem port that streams without end is given up and said in
// the program's log.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "gsmsim/GsmSimModem.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <csignal>
#include <string>
#include <vector>

using namespace vekOrvaneProgram;

class OrvaneSMSProgramTest : public vekUTest
{
public:
    bool Run() override
    {
        GsmSimModem modem;
        if (!Assert(1, modem.Start(), "The simulated modem did not start"))
            return HasPassed();
        Folder folder("sms");
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(2, folder.IsValid() && simulator.Start(ports[1]), "The program's folder or the simulator failed"))
            return HasPassed();
        modem.Deliver("+447700900123", "#12 START");
        folder.WriteConfiguration(ProxyConfiguration(
            ports[0], ports[1], "[SMS]\nACTIVE=true\nSLEEPTIME=1\nINTERVAL=1\nMODEM=" + modem.GetDevicePath() + "\n"));
        Child program(folder);
        program.Start({});
        Assert(3, program.WaitReady(), ("The program did not start: " + program.GetOutput()).c_str());
        const bool listed = program.WaitFor(
            [&] {
                const std::vector<GsmSimModem::Message> store = modem.GetStore();
                return store.size() == 1 && store[0].status == "REC READ";
            },
            30000);
        Assert(4, listed, "The program did not list the modem's unread message");
        bool textMode = false;
        for (const std::string& command : modem.GetCommands())
            textMode = textMode || command == "AT+CMGF=1";
        Assert(5, textMode, "The program did not set the modem to text mode");
        modem.SetFault("AT+CMGL", GsmSimModem::Fault::Stream, 0, true);
        Assert(7, program.WaitFor([&] { return program.GetOutput().find("SMS: The device on the modem port") != std::string::npos; }, 60000),
               ("The streaming device on the modem port was not logged: " + program.GetOutput()).c_str());
        Assert(6, program.SignalEnded(SIGTERM) && program.GetExitCode() == 0,
               ("The program did not end cleanly with SMS active: " + program.GetOutput()).c_str());
        ReportsReachTheLogAtTheEnd(ports[1]);
        StreamingDeviceIsLoggedOnce(ports[1]);
        return HasPassed();
    }

private:
    // A device that streams where the modem should answer, met by the worker long before the
    // next check for messages (an interval of ten minutes), and the program ended at once:
    // the report still reaches the log.
    void ReportsReachTheLogAtTheEnd(int serverPort)
    {
        GsmSimModem modem;
        if (!Assert(10, modem.Start(), "The simulated modem did not start"))
            return;
        modem.SetFault("AT", GsmSimModem::Fault::Stream, 0, true);
        Folder folder("smsend");
        const std::vector<int> ports = vekCommsTestKit::FreePorts(1);
        if (!Assert(11, folder.IsValid(), "The program's folder failed"))
            return;
        folder.WriteConfiguration(ProxyConfiguration(
            ports[0], serverPort, "[SMS]\nACTIVE=true\nSLEEPTIME=1\nINTERVAL=600\nMODEM=" + modem.GetDevicePath() + "\n"));
        Child program(folder);
        program.Start({});
        Assert(12, program.WaitReady(), ("The program did not start: " + program.GetOutput()).c_str());
        // A second "AT" comes only after the first stream was given up, and so reported.
        const bool streamed = program.WaitFor(
            [&] {
                int atCommands = 0;
                for (const std::string& command : modem.GetCommands())
                    atCommands += command == "AT" ? 1 : 0;
                return atCommands >= 2;
            },
            60000);
        Assert(13, streamed, "The program did not look for the modem again after the stream");
        Assert(14, program.SignalEnded(SIGTERM) && program.GetExitCode() == 0,
               ("The program did not end cleanly: " + program.GetOutput()).c_str());
        Assert(15, program.GetOutput().find("SMS: The device on the modem port") != std::string::npos,
               ("The streaming device's report did not reach the log before the end: " + program.GetOutput()).c_str());
    }

    // A device on the modem port that streams at every look, looked at every two seconds: its
    // report is one row of the log, not a row (or two) at every look.
    void StreamingDeviceIsLoggedOnce(int serverPort)
    {
        GsmSimModem modem;
        if (!Assert(20, modem.Start(), "The simulated modem did not start"))
            return;
        modem.SetFault("AT", GsmSimModem::Fault::Stream, 0, true);
        Folder folder("smsonce");
        const std::vector<int> ports = vekCommsTestKit::FreePorts(1);
        if (!Assert(21, folder.IsValid(), "The program's folder failed"))
            return;
        folder.WriteConfiguration(ProxyConfiguration(
            ports[0], serverPort, "[SMS]\nACTIVE=true\nSLEEPTIME=2\nINTERVAL=1\nMODEM=" + modem.GetDevicePath() + "\n"));
        Child program(folder);
        program.Start({});
        Assert(22, program.WaitReady(), ("The program did not start: " + program.GetOutput()).c_str());
        // Four looks at the streaming device, each given up, and the reports taken to the log.
        const bool looked = program.WaitFor(
            [&]
            {
                int atCommands = 0;
                for (const std::string& command : modem.GetCommands())
                    atCommands += command == "AT" ? 1 : 0;
                return atCommands >= 5;
            },
            90000);
        Assert(23, looked, "The program did not look at the modem port again and again");
        Assert(24, program.SignalEnded(SIGTERM) && program.GetExitCode() == 0,
               ("The program did not end cleanly: " + program.GetOutput()).c_str());
        const std::string output = program.GetOutput();
        const std::string row = "SMS: The device on the modem port";
        int rows = 0;
        for (size_t at = output.find(row); at != std::string::npos; at = output.find(row, at + 1))
            ++rows;
        Assert(25, rows == 1,
               ("The streaming device should be one row of the log, not " + std::to_string(rows) + ":\n" + output).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneSMSProgramTest);
