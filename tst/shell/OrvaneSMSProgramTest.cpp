// The program with SMS made active in section SMS of its configuration: its SMS manager finds
// the configured modem (the simulated one), sets it to text mode, lists the unread messages
// at the configured pace (which marks them read; the program installs no command parser, so
// they stay in the modem), and the program still ends cleanly on SIGTERM with the manager's
// worker running. A device on the modem port that streams without end is given up and said in
// the program's log once, however often it is looked at.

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
        StreamingDevicesAreLoggedOnce(ports[1]);
        return HasPassed();
    }

private:
    // A device on the modem port that streams where the modem should answer "AT", at every look.
    struct StreamRow
    {
        int check; // the row's first check; the row uses six
        const char* folder;
        const char* pace; // SLEEPTIME and INTERVAL of section SMS
        int looks;        // the looks at the device (its "AT" commands) before the program ends
        const char* what;
    };

    // Met by the worker long before the next check for messages (an interval of ten minutes), and
    // the program ended at once: the report still reaches the log. Looked at every two seconds:
    // the report is one row of the log, not a row at every look.
    void StreamingDevicesAreLoggedOnce(int serverPort)
    {
        const StreamRow rows[] = {
            {10, "smsend", "SLEEPTIME=1\nINTERVAL=600\n", 2, "ended at once after the first look"},
            {20, "smsonce", "SLEEPTIME=2\nINTERVAL=1\n", 5, "looked at again and again"},
        };
        for (const StreamRow& row : rows)
            RunStreamingDevice(row, serverPort);
    }

    void RunStreamingDevice(const StreamRow& row, int serverPort)
    {
        const std::string what = std::string(" (") + row.what + ")";
        GsmSimModem modem;
        if (!Assert(row.check, modem.Start(), ("The simulated modem did not start" + what).c_str()))
            return;
        modem.SetFault("AT", GsmSimModem::Fault::Stream, 0, true);
        Folder folder(row.folder);
        const std::vector<int> ports = vekCommsTestKit::FreePorts(1);
        if (!Assert(row.check + 1, folder.IsValid(), ("The program's folder failed" + what).c_str()))
            return;
        folder.WriteConfiguration(ProxyConfiguration(ports[0], serverPort,
                                                     "[SMS]\nACTIVE=true\n" + std::string(row.pace) +
                                                         "MODEM=" + modem.GetDevicePath() + "\n"));
        Child program(folder);
        program.Start({});
        Assert(row.check + 2, program.WaitReady(),
               ("The program did not start" + what + ": " + program.GetOutput()).c_str());
        // A further "AT" comes only after the stream before it was given up, and so reported.
        const bool streamed = program.WaitFor(
            [&]
            {
                int atCommands = 0;
                for (const std::string& command : modem.GetCommands())
                    atCommands += command == "AT" ? 1 : 0;
                return atCommands >= row.looks;
            },
            90000);
        Assert(row.check + 3, streamed,
               ("The program did not look for the modem again after the stream" + what).c_str());
        Assert(row.check + 4, program.SignalEnded(SIGTERM) && program.GetExitCode() == 0,
               ("The program did not end cleanly" + what + ": " + program.GetOutput()).c_str());
        const std::string output = program.GetOutput();
        const std::string report = "SMS: The device on the modem port";
        int reports = 0;
        for (size_t at = output.find(report); at != std::string::npos; at = output.find(report, at + 1))
            ++reports;
        Assert(row.check + 5, reports == 1,
               ("The streaming device should be one row of the log, not " + std::to_string(reports) + what + ":\n" +
                output)
                   .c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneSMSProgramTest);
