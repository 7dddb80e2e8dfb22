// 200,000 I++ lines from one client through the proxy and the pass-through plug-in to the
// simulator, which stops reading for 5 seconds after the first 1,000: every line reaches the
// server once, byte for byte and in order, every answer reaches the client likewise, and the
// plug-in sees each line once, in order, never called while another call of it runs.

#include "OrvaneLinkTestKit.h"
#include "plClock.h"
#include "vekUTest.h"

#include <cstdio>

using namespace OrvaneLinkTestKit;

// Builds the whole session and the results it must give in memory first, then sends it in one go
// and compares each record with what was built: the client's bytes, the simulator's record file,
// the number of log rows and the plug-in's trace. The proxy and client live in an inner block, and
// the trace file is read after that block has ended them, while the simulator stays up until the
// run returns.
class OrvaneIPPStallTest : public vekUTest
{
public:
    static constexpr int LINES = 200000;
    static constexpr int STALL_AFTER = 1000;
    // Serves twice: as the simulator's stall argument, and as the shortest time the run may take
    // for check 5 to accept it.
    static constexpr int STALL_MS = 5000;

    bool Run() override
    {
        platform::MessageLoop::Initialise();
        const std::string record = ScratchFolder() + "/stall-record.txt";
        // A record left by an earlier run must not be taken for this one's.
        std::remove(record.c_str());
        Simulator simulator;
        if (!Assert(1, simulator.Start(FreePorts(1)[0], {"-record", record, "-mutex", "OrvaneLinkTestMutex", "-stall",
                                                         std::to_string(STALL_AFTER), std::to_string(STALL_MS)}),
                    "The simulator did not start"))
            return HasPassed();

        std::string sent;
        std::string answers;
        std::string expectedTrace = "reentered 0\n";
        std::string serverTrace;
        char line[96];
        char answer[160];
        for (int i = 0; i < LINES; ++i)
        {
            // Tags run from 1 to 99999 and start again, leaving out 0: i = 99998 gives 99999 and i
            // = 99999 gives 1. Tags therefore repeat within the run, and it is the X value, i
            // itself, that makes each line unique.
            const int tag = i % 99999 + 1;
            const int n = std::snprintf(line, sizeof line, "%05d PtMeas(X(%d), Y(1), Z(2))\r\n", tag, i);
            sent.append(line, static_cast<size_t>(n));
            // A trace row is "C ", the line and its own "\n". The text starts at 6, past the five
            // digits and the blank, and n - 7 characters keep the "\r" but drop the "\n" that is
            // added again: for i = 0, n is 32 and 25 characters are taken.
            expectedTrace += "C " + std::string(line, 5) + " " + std::string(line + 6, static_cast<size_t>(n - 7)) + "\n";
            // Three answer lines for each command; the factors 4 (with the command) and 3 in
            // checks 9 and 8 come from here.
            const int m = std::snprintf(answer, sizeof answer, "%05d &\r\n%05d # X(%d.00000), Y(1.00000), Z(2.00000)\r\n%05d %%\r\n", tag, tag, i, tag);
            answers.append(answer, static_cast<size_t>(m));
        }

        std::string trace;
        {
            Settings settings;
            settings.downstreamPort = simulator.GetPort();
            settings.trace = true;
            Proxy proxy(settings);
            proxy.log.countOnly = true;
            auto client = proxy.Connect();
            client->received.reserve(answers.size());
            const uint64_t start = platform::Clock::TickCount64();
            const size_t chunk = 65536;
            // The pieces are cut by size and not at line ends, so a line can be split between two
            // sends.
            for (size_t at = 0; at < sent.size(); at += chunk)
                client->SendText(sent.substr(at, chunk));
            // A closed link ends the wait too, so a lost connection fails the checks at once and
            // not after four minutes.
            PumpUntil([&] { return client->received.size() >= answers.size() || client->closed; }, 240000);
            const double seconds = static_cast<double>(platform::Clock::TickCount64() - start) / 1000.0;
            Assert(2, client->received.size() == answers.size(),
                   ("The client received " + std::to_string(client->received.size()) + " bytes of " + std::to_string(answers.size()))
                       .c_str());
            Assert(3, client->received == answers, "The answers did not arrive once each, byte for byte and in order");
            const std::string got = ReadFile(record);
            Assert(4, got == sent,
                   ("The server did not receive every line once, byte for byte and in order (" + std::to_string(got.size()) +
                    " of " + std::to_string(sent.size()) + " bytes)")
                       .c_str());
            Assert(5, seconds >= STALL_MS / 1000.0, "The server did not stall; the run proves nothing about a stall");
            // Each command is logged as Received and each answer line as Sent, besides a few
            // status rows.
            const long traffic = 4L * LINES;
            Assert(9, proxy.log.count >= traffic && proxy.log.count <= traffic + 20,
                   ("The log has " + std::to_string(proxy.log.count) + " rows, expected " + std::to_string(traffic) +
                    " traffic rows and a few status rows").c_str());
            char note[128];
            std::snprintf(note, sizeof note, "%d lines with a %d ms stall took %.1f s", LINES, STALL_MS, seconds);
            AddNote(note);
        }
        trace = ReadFile(ScratchFolder() + "/trace.txt");
        // The plug-in's record: first the commands' calls and the responses' calls are apart.
        std::string commands;
        std::string responses;
        // Without a line end, npos + 1 wraps to 0; the comparison below then sees an empty text
        // and check 6 fails.
        size_t at = trace.find('\n') + 1;
        Assert(6, trace.compare(0, at, "reentered 0\n") == 0,
               ("The plug-in was called while another call ran: " + trace.substr(0, at)).c_str());
        size_t responseLines = 0;
        while (at < trace.size())
        {
            const size_t end = trace.find('\n', at);
            if (end == std::string::npos)
                break;
            // The first character decides: a row that does not start with "C" counts as a server
            // line.
            if (trace[at] == 'C')
                commands.append(trace, at, end + 1 - at);
            else
                ++responseLines;
            at = end + 1;
        }
        Assert(7, "reentered 0\n" + commands == expectedTrace, "The plug-in did not see every command once, in order");
        Assert(8, responseLines == static_cast<size_t>(LINES) * 3,
               ("The plug-in saw " + std::to_string(responseLines) + " server lines, expected " + std::to_string(LINES * 3)).c_str());
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(OrvaneIPPStallTest);
