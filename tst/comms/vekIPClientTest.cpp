// The outgoing client over 127.0.0.1: connect with retries (waiting without running anything
// else, or started and told by notification), send, receive through its packet handler, the
// 31999-byte read, waiting for data without the message loop, the server's close, and the
// local host address.

#include "vekIPClient.h"
#include "plClock.h"
#include "plThread.h"
#include "plTimer.h"
#include "vekCommsTestKit.h"
#include "vekServerSocket.h"
#include "vekSockUtils.h"
#include "vekUTest.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

using namespace vekCommsTestKit;

namespace {

// A client that is its own packet handler and records what it is told.
class TestClient : public vekIPClient
{
public:
    // The client registers itself as packet handler, so what arrives on its sockets comes back
    // through OnReceive and OnData below.
    TestClient() : vekIPClient(vekString("TestClient")) { SetPacketHandler(this); }
    // Disconnecting here, and not in the base destructor, keeps the overrides of this class in
    // effect: once its destructor has ended, a virtual call would no longer reach OnServerClosed
    // below.
    ~TestClient() override { DisconnectAll(); }

    std::string data;       // everything read, in order
    // One entry per OnReceive call, so the entries add up to the size of data; CheckLargeRead
    // takes the size limit of a single read from them.
    std::vector<int> reads; // bytes of each read
    int onData = 0;
    // DisconnectAll raises this count for a socket it closes, Disconnect does not; the checks rely
    // on that difference.
    int serverClosed = 0;

    // The base class does the reading and this override only notes the result, handing the same
    // reference on so that the caller sees what it would see without the recording. The length is
    // passed along, so a zero byte in the data would not cut the record short.
    const vekString& OnReceive(vekSocket* socket) override
    {
        const vekString& text = vekIPClient::OnReceive(socket);
        reads.push_back(text.Length());
        data.append(text.GetString(), static_cast<size_t>(text.Length()));
        return text;
    }
    void OnData() override { ++onData; }
    void OnServerClosed() override { ++serverClosed; }

    // A list and not a flag, so that an outcome told twice, or one told for an abandoned connect,
    // shows up as an extra entry.
    std::vector<bool> ended;        // the outcomes OnConnectEnded told, in order
    // Set and cleared by the test around its StartConnect call, not by the client.
    bool inStart = false;           // StartConnect is on the stack
    bool endedInsideStart = false;  // an outcome was told while it was

protected:
    void OnConnectEnded(bool connected) override
    {
        // The flag below is only ever raised here, so one early outcome stays visible even when a
        // later one arrives at the right time.
        ended.push_back(connected);
        endedInsideStart = endedInsideStart || inStart;
    }
};

} // namespace

// Each check builds its own client and, where it needs one, its own server on a port of its own,
// so no check depends on connections left by another. They do share the process's message loop,
// which CheckStopDuringConnect runs and stops before the later checks pump it again.
class vekIPClientTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        CheckRefused();
        CheckConnectRunsNothingElse();
        CheckStopDuringConnect();
        CheckStartConnect();
        CheckExchange();
        CheckLargeRead();
        CheckWaitForData();
        CheckServerCloses();
        CheckHost();
        return HasPassed();
    }

private:
    void CheckRefused()
    {
        // Nobody listens on a port just found free, so the loopback connect is refused quickly and
        // the time measured below is that of the pauses.
        const int port = FreePorts(1)[0];
        TestClient client;
        const uint64_t start = platform::Clock::TickCount64();
        Assert(1, !client.Connect(vekString("127.0.0.1"), port, 2, 0.2), "A connect to a closed port succeeded");
        const uint64_t took = platform::Clock::TickCount64() - start;
        // Two retries make three attempts with two pauses between them, 2 x 200 = 400 ms; the
        // lower bound of 390 leaves 10 ms for the clock's rounding, and the upper one only catches
        // a connect that hangs.
        Assert(2, took >= 390 && took < 10000, "Two retries 0.2 s apart did not wait between three attempts");
        Assert(3, !client.IsConnected() && client.GetFirstSocket() == nullptr, "A failed connect left a socket");
        // The top-level name "invalid" is reserved and does not resolve, so this fails at the name
        // lookup, before there is an address to try.
        Assert(4, !client.Connect(vekString("no-such-host.invalid"), port, 0, 0), "An unknown host connected");
    }

    // A connect waits without running anything else: a message due while it waits (here a
    // timer, in the program a client's close or a Disconnect of the panel) runs after it.
    void CheckConnectRunsNothingElse()
    {
        const int port = FreePorts(1)[0];
        TestClient client;
        bool returned = false;
        bool ranInside = false;
        bool ran = false;
        platform::Timer due;
        // The timer is due at once but can fire only when the loop runs. If Connect ran the loop
        // while waiting, the callback would find returned still false and set ranInside.
        due.Start(0, [&] {
            ran = true;
            ranInside = !returned;
        });
        // With two pauses of 50 ms the connect waits about 100 ms in all, ample time for a due
        // timer to slip in if anything let it.
        const bool connected = client.Connect(vekString("127.0.0.1"), port, 2, 0.05);
        returned = true;
        // The timer must really fire afterwards, or the check would pass just because it had not
        // run at all.
        PumpUntil([&] { return ran; });
        Assert(5, !connected && ran && !ranInside, "A message ran inside the connect's wait");
    }

    // A stop asked (SIGTERM) while a connect waits for a server that cannot take it: the
    // connect gives up at once, without its further attempts, and the loop stops once it has
    // returned.
    void CheckStopDuringConnect()
    {
        // The listener's full queue keeps the connect waiting, where a closed port would refuse it
        // at once and leave nothing for the stop to interrupt.
        FullListener full;
        const int port = full.Open();
        TestClient client;
        bool connected = true;
        // These two are atomic because the stopper thread and the loop's thread both use them;
        // connected is touched by the loop's thread alone.
        std::atomic<bool> returned{false};
        std::atomic<bool> outlasted{false};
        platform::Timer start;
        // The connect starts from a timer so that it runs inside MessageLoop::Run below, as it
        // would in a program whose loop is already running when the stop comes.
        start.Start(0,
                    [&]
                    {
                        platform::Thread stopper;
                        // The signal has to come from a second thread, as Connect holds the loop's
                        // thread until it returns.
                        stopper.Start(
                            [&]
                            {
                                // The signal waits until the system's table shows the connect
                                // under way; sent earlier, it could arrive before there is a
                                // waiting connect to end.
                                if (!WaitConnectPending(port, 30000))
                                    return;
                                // The default action of SIGTERM would end the whole test program,
                                // so this relies on the message loop catching it and ending Run
                                // with 0.
                                kill(getpid(), SIGTERM);
                                // Ten seconds is half of one 20 s attempt, so a connect that
                                // merely ran into its time-out would be recorded as having
                                // outlasted the stop.
                                const uint64_t end = platform::Clock::TickCount64() + 10000;
                                while (!returned && platform::Clock::TickCount64() < end)
                                    platform::Clock::Sleep(5);
                                outlasted = !returned;
                            });
                        // Three attempts of up to 20 s each, without the stop.
                        connected = client.Connect(vekString("127.0.0.1"), port, 2, 0.01);
                        // This must come before the Wait: the stopper polls it, and would
                        // otherwise run its full 10 s and report a connect that outlasted the
                        // stop.
                        returned = true;
                        // The thread uses locals of this function by reference, so it has to end
                        // before they do.
                        stopper.Wait();
                    });
        const int code = platform::MessageLoop::Run();
        Assert(6, returned && !outlasted && !connected && code == 0,
               (std::string("The stop should end the waiting connect at once and then the loop; the connect ") +
                (connected ? "connected" : "failed") + (outlasted ? ", more than 10 s after the stop" : "") +
                ", the loop answered " + std::to_string(code))
                   .c_str());
    }

    // StartConnect returns at once and tells the outcome later, once, as a notification:
    // connected to a listening port, failed after the retries to a closed one; an abandoned
    // connect tells nothing.
    void CheckStartConnect()
    {
        Acceptor server;
        const int open = server.Open();
        const int closed = FreePorts(1)[0];
        struct Row
        {
            const char* what;
            int port;
            int retries;
            bool expected;
        };
        const Row rows[] = {{"a listening port", open, 0, true}, {"a closed port, retried twice", closed, 2, false}};
        for (const Row& row : rows)
        {
            TestClient client;
            // The flag brackets the call exactly, so OnConnectEnded can tell an outcome given on
            // StartConnect's own stack from one given later by the loop.
            client.inStart = true;
            const bool started = client.StartConnect(vekString("127.0.0.1"), row.port, row.retries, 0.05);
            client.inStart = false;
            // Read before the loop is pumped: even a loopback connect that the system completes at
            // once must still count as under way here.
            const bool connecting = client.IsConnecting();
            PumpUntil([&] { return !client.ended.empty(); });
            // Pumps what is still queued after the first outcome, so that a second one would be
            // recorded before the count is compared with 1.
            platform::MessageLoop::PumpPending();
            Assert(60, started && connecting && client.ended.size() == 1 && client.ended[0] == row.expected &&
                           !client.endedInsideStart && client.IsConnected() == row.expected && !client.IsConnecting(),
                   (std::string(row.what) + ": expected one outcome " + (row.expected ? "connected" : "failed") +
                    " after StartConnect returned; got " + std::to_string(client.ended.size()) + " outcomes" +
                    (client.ended.empty() ? std::string() : std::string(", the first ") + (client.ended[0] ? "connected" : "failed")) +
                    (client.endedInsideStart ? ", told inside StartConnect" : ""))
                       .c_str());
        }
        // Abandoned: a later connect of the same client is the only one told.
        TestClient client;
        // The abandoned connect goes to the closed port and the later one to the open port, so
        // their outcomes differ: if the first were told as well, ended would hold a false and not
        // equal {true}.
        client.StartConnect(vekString("127.0.0.1"), closed, 0, 0.0);
        client.AbandonConnect();
        Assert(61, !client.IsConnecting(), "An abandoned connect is still under way");
        client.StartConnect(vekString("127.0.0.1"), open, 0, 0.0);
        PumpUntil([&] { return !client.ended.empty(); });
        platform::MessageLoop::PumpPending();
        Assert(62, client.ended == std::vector<bool>{true}, "An abandoned connect told its outcome");
        Assert(63, !client.StartConnect(vekString("127.0.0.1"), 0, 0, 0.0) && !client.IsConnecting(),
               "A connect to port 0 started");
    }

    void CheckExchange()
    {
        Acceptor server;
        const int port = server.Open();
        TestClient client;
        Assert(10, client.Connect(vekString("127.0.0.1"), port, 0, 0) && client.IsConnected(), "The client did not connect");
        // The system completes a connect while it is still in the listener's queue, so the client
        // can be connected before the Acceptor has its side; that appears only once the loop has
        // run OnAccept.
        PumpUntil([&] { return !server.clients.empty(); });
        client.Send(vekString("00001 StartSession()\r\n"));
        PumpUntil([&] { return !server.clients.empty() && !server.clients[0]->received.empty(); });
        Assert(11, !server.clients.empty() && server.clients[0]->received == "00001 StartSession()\r\n",
               "The server did not receive the text");
        Assert(12, client.GetBusyState() == vekIPClient::BUSY_IDLE, "The client stayed busy after sending");

        server.clients[0]->SendText("00001 &\r\n");
        PumpUntil([&] { return client.onData > 0; });
        // The text must be found in both places, in what the handler was given and in GetReceived,
        // and OnData must have been called once for it.
        Assert(13, client.data == "00001 &\r\n" && client.onData == 1 && SameText(client.GetReceived(), "00001 &\r\n"),
               "The reply did not reach the packet handler once");

        // A second connect adds a second socket; Disconnect closes both without the hook.
        Assert(14, client.Connect(vekString("127.0.0.1"), port, 0, 0), "A second connect failed");
        client.Disconnect();
        Assert(15, !client.IsConnected() && client.serverClosed == 0, "Disconnect left sockets or called OnServerClosed");
    }

    void CheckLargeRead()
    {
        Acceptor server;
        const int port = server.Open();
        TestClient client;
        client.Connect(vekString("127.0.0.1"), port, 0, 0);
        PumpUntil([&] { return !server.clients.empty(); });
        // At 40000 bytes the block exceeds the limit of 31999, so it needs at least two reads, for
        // instance 31999 and 8001.
        std::string block(40000, 'x');
        // The running alphabet makes the order visible: 31999 is no multiple of 26, so pieces
        // swapped at that point would break the sequence, which a block of equal letters would
        // hide.
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>('a' + i % 26);
        server.clients[0]->SendText(block);
        PumpUntil([&] { return client.data.size() >= block.size(); });
        Assert(20, client.data == block, "40000 bytes did not all arrive in order");
        bool bounded = !client.reads.empty();
        for (int n : client.reads)
            bounded = bounded && n > 0 && n <= 31999;
        Assert(21, bounded && client.reads.size() >= 2, "A read took more than 31999 bytes");
    }

    void CheckWaitForData()
    {
        Acceptor server;
        const int port = server.Open();
        TestClient client;
        client.Connect(vekString("127.0.0.1"), port, 0, 0);
        PumpUntil([&] { return !server.clients.empty(); });
        vekServerSocket* socket = client.GetFirstSocket();

        const uint64_t start = platform::Clock::TickCount64();
        Assert(30, !socket->WaitForData(200), "WaitForData without data answered true");
        const uint64_t took = platform::Clock::TickCount64() - start;
        // The lower bound again leaves 10 ms for the clock's rounding: 190 for a wait of 200.
        Assert(31, took >= 190 && took < 10000, "WaitForData did not wait for its time");

        server.clients[0]->SendText("00002 %\r\n");
        // No pumping comes between the send and this test, so WaitForData itself must have read
        // the bytes and called the handler before it answered true.
        Assert(32, socket->WaitForData(2000) && client.data == "00002 %\r\n" && client.onData == 1,
               "Data during the wait were not handed to the packet handler");
        // Gives the loop time to deliver a notification left over from bytes the wait has already
        // read; the counts must not change.
        platform::MessageLoop::PumpFor(100);
        Assert(33, client.data == "00002 %\r\n" && client.onData == 1, "Data of a wait were delivered twice");
        Assert(34, socket->AreNotificationsEnabled(), "Notifications stayed off after the wait");

        server.clients[0]->Close();
        // With no time limit, only the end of the stream can end this wait; a wait that missed it
        // would hang the test here.
        Assert(35, !socket->WaitForData(vekServerSocket::WAIT_FOREVER), "A wait on a closed connection answered true");
    }

    void CheckServerCloses()
    {
        Acceptor server;
        const int port = server.Open();
        TestClient client;
        client.Connect(vekString("127.0.0.1"), port, 0, 0);
        // The same client now holds two sockets to one server, so closing one can be told apart
        // from losing the connection altogether.
        client.Connect(vekString("127.0.0.1"), port, 0, 0);
        PumpUntil([&] { return server.clients.size() == 2; });
        server.clients[0]->SendText("last\r\n");
        // Closed straight after the send, so the last bytes and the end of the stream can reach
        // the client together; the bytes must be handed over before OnServerClosed is called.
        server.clients[0]->Close();
        PumpUntil([&] { return client.serverClosed > 0; });
        Assert(40, client.serverClosed == 1 && client.IsConnected() && client.data == "last\r\n",
               "The server's close of one socket was not reported after its last data");
        client.DisconnectAll();
        // One socket was left, so the count goes from 1 to 2.
        Assert(41, client.serverClosed == 2 && !client.IsConnected(), "DisconnectAll did not call OnServerClosed");
    }

    void CheckHost()
    {
        TestClient client;
        // No host has been set yet, so GetHost has to fall back on what GetLocalAddress finds.
        AssertText(50, client.GetHost(), GetLocalAddress(nullptr), "An empty host did not give the local address");
        client.SetHost(vekString("10.1.2.3"));
        AssertText(51, client.GetHost(), "10.1.2.3", "The host text was not kept");
    }
};

VEK_REGISTER_UTEST(vekIPClientTest);
