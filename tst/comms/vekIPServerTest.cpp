// The listening server over 127.0.0.1: the I++ accept filter, one client per port,
// the order of its events, packets and raw text to clients, a client's close and the
// reopening of the ports, Stop, a port in use, and data handed to the packet handler.

#include "vekClientSocket.h"
#include "vekCommsConfig.h"
#include "vekCommsTestKit.h"
#include "vekConnection.h"
#include "vekConnectionDataReal.h"
#include "vekIPPacketHDLR.h"
#include "vekSocket.h"
#include "vekUTest.h"

#include <initializer_list>
#include <memory>

using namespace vekCommsTestKit;

namespace {

// Reads everything a client socket offers.
class ReadingHandler : public vekIPPacketHDLR
{
public:
    // Collected over all calls and sockets, so a test can wait for a total however the bytes were
    // split.
    std::string data;
    int receives = 0;

    // Takes at most 4096 bytes per call and returns just those. The text is cleared before the
    // read is looked at, so a read that yields nothing returns an empty text and not the previous
    // one.
    const vekString& OnReceive(vekSocket* socket) override
    {
        ++receives;
        char buffer[4096];
        const int n = socket->Receive(buffer, sizeof buffer);
        m_last.Clear();
        if (n > 0)
        {
            data.append(buffer, static_cast<size_t>(n));
            m_last.Append(buffer, n);
        }
        return m_last;
    }
    void OnData() override {}

private:
    // A member because OnReceive returns a reference to it; the text holds until the next call.
    vekString m_last;
};

// A server with its own free ports, each entered as an I++ port in the "SERVER" section of the
// configuration. The configuration is shared by the process and outlives the fixture, so the
// destructor takes the entries out again. A check that needs other entries changes them between
// construction and Start.
class ServerFixture
{
public:
    explicit ServerFixture(int portCount)
    {
        ports = FreePorts(portCount);
        for (int port : ports)
        {
            server.GetPorts().Add(port);
            SetKind(port, "IPLUSPLUS");
        }
    }
    ~ServerFixture()
    {
        for (int port : ports)
            SetKind(port, nullptr);
    }
    // Starts the server and connects each client to the port of its index, waiting until
    // every one is accepted.
    void StartWith(std::initializer_list<Client*> clients)
    {
        // The server must be listening before the first connect, which would otherwise be refused.
        server.Start(vekString("Starting"));
        size_t index = 0;
        // Clients and ports are paired by position, so there must be no more clients than the
        // fixture has ports.
        for (Client* client : clients)
            client->ConnectTo(ports[index++]);
        PumpUntilTakenOn(server, static_cast<int>(clients.size()));
    }
    // The key is the port in decimal. The old entry is removed first, so a null kind leaves the
    // port with no entry at all, which differs from an empty one.
    static void SetKind(int port, const char* kind)
    {
        vekString key;
        key.AppendInt(port);
        vekCommsConfig::RemoveKey("SERVER", key);
        if (kind != nullptr)
            vekCommsConfig::WriteString("SERVER", key, kind);
    }

    RecordingServer server;
    std::vector<int> ports;
};

} // namespace

// The checks compare event codes as plain numbers: 10004 and 10001 frame Start, 10005 and 10002
// frame Stop, 10006 announces a client taken on and 10003 its removal, 10007 reports a port in
// use, 10011 the end of a client's stream and 10009 a client dropped unserved. Comparing the whole
// list of events checks their order and also that no other event came between.
class vekIPServerTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        CheckAcceptFilter();
        CheckOneClientPerPort();
        CheckBroadcastAndPackets();
        CheckCloseAndReopen();
        CheckStop();
        CheckPortInUse();
        CheckPacketHandler();
        CheckTakeOn();
        return HasPassed();
    }

private:
    // Ports keyed "IPLUSPLUS" and "iplusplus" accept their clients; a port without a key
    // leaves its client waiting.
    void CheckAcceptFilter()
    {
        ServerFixture f(3);
        // Only the case differs from the entry the fixture made, which shows that the kind is
        // compared without regard to case.
        ServerFixture::SetKind(f.ports[1], "iplusplus");
        ServerFixture::SetKind(f.ports[2], nullptr);
        f.server.Start(vekString("Starting"));
        Assert(1, f.server.events == std::vector<int>({10004, 10001}), "Start did not raise 10004 then 10001");
        // The port without an entry is listened on as well; the filter acts on the client that
        // connects, not on the opening of the port.
        Assert(2, f.server.GetListenerMGR().GetSockets().GetCount() == 3, "The server did not listen on every port");

        Client upper;
        Client lower;
        Client ignored;
        // All three connects succeed, the ignored one too, because the system completes a connect
        // to a listening port before the program accepts it.
        Assert(3, upper.ConnectTo(f.ports[0]) && lower.ConnectTo(f.ports[1]) && ignored.ConnectTo(f.ports[2]),
               "The clients could not connect");
        PumpUntilTakenOn(f.server, 2);
        // Once the two expected clients are in, the third gets another 100 ms in which it could
        // wrongly be accepted.
        platform::MessageLoop::PumpFor(100);
        Assert(4, f.server.GetConnections().GetCount() == 2 && f.server.Count(10006) == 2,
               "Exactly the clients on the I++ ports should be accepted");
        // The order in which the two clients were accepted is left open: if the first entry is not
        // the one on ports[0], the second must be.
        vekConnection* connection = f.server.GetConnections().GetAt(0);
        const bool first = connection != nullptr && connection->GetInfo().GetPort() == f.ports[0];
        if (!first)
            connection = f.server.GetConnections().GetAt(1);
        Assert(5, connection != nullptr && SameText(connection->GetSocket()->GetName(), "Connection_I++") &&
                      connection->GetType() == 1 && connection->GetInfo().GetPort() == f.ports[0] &&
                      SameText(connection->GetInfo().GetAddress(), "0.0.0.0") && connection->GetLocalPort() == f.ports[0],
               "The accepted connection is not named and keyed after its I++ port");
        vekString expected;
        expected.Format("127.0.0.1:%d:%d", f.ports[0], upper.LocalPort());
        Assert(6, connection != nullptr && SameText(connection->GetSocket()->Describe(), expected),
               "The description is not address:local port:peer port");
        f.server.Stop(vekString("Stopping"));
    }

    void CheckOneClientPerPort()
    {
        ServerFixture f(1);
        Client first;
        Client second;
        f.StartWith({&first});
        // The result is not looked at: whether or not the connect itself succeeds, what counts is
        // that the server takes on no second client.
        second.ConnectTo(f.ports[0]);
        // A fixed time, since there is no event to wait for when nothing should happen.
        platform::MessageLoop::PumpFor(150);
        Assert(10, f.server.GetConnections().GetCount() == 1 && f.server.Count(10006) == 1,
               "A second client on a busy port was accepted or raised 10006");
        f.server.SendTextToAll(vekString("00001 &\r\n"));
        PumpUntil([&] { return first.received == "00001 &\r\n"; });
        Assert(11, first.received == "00001 &\r\n" && second.received.empty(), "Raw text did not reach only the client");
        f.server.Stop(vekString("Stopping"));
    }

    void CheckBroadcastAndPackets()
    {
        ServerFixture f(2);
        // Sent before Start, with no clients: the call has nobody to reach and must simply return.
        f.server.Broadcast(vekString("nobody"), 5);
        Client a;
        Client b;
        f.StartWith({&a, &b});

        vekConnectionDataReal expected(0);
        // The packet's name lists its receivers, each followed by a semicolon; both clients still
        // bear the name given on accepting, so it appears twice.
        expected.SetName(vekString("Connection_I++;Connection_I++;"));
        expected.SetText(vekString("Hello"));
        expected.SetCode(4);
        const std::string serial = expected.GetSerial().GetString();
        f.server.Broadcast(vekString("Hello"), 4);
        // TCP may deliver the packet in pieces, so the wait goes by length; anything beyond the
        // packet would then fail the comparison.
        PumpUntil([&] { return a.received.size() >= serial.size() && b.received.size() >= serial.size(); });
        Assert(20, a.received == serial && b.received == serial, "Both clients should receive the same broadcast packet");
        a.received.clear();
        b.received.clear();

        // The rest of the check pairs entry 0 with client a and entry 1 with client b.
        vekClientSocket* socketA = f.server.GetConnections().GetAt(0)->GetSocket();
        vekClientSocket* socketB = f.server.GetConnections().GetAt(1)->GetSocket();
        vekConnectionDataReal rename(0);
        rename.SetName(vekString("Gauge"));
        // The packet only carries the new name; the socket says which client gets it.
        f.server.RenameConnection(rename, socketB);
        AssertText(21, socketB->GetName(), "Gauge", "RenameConnection did not rename the client");
        // The socket passed is the one left out of the search, so a client's own name is free for
        // itself: "Gauge" is taken when A asks, but not when B does. "Server" counts as taken
        // although no client bears it, and "gauge" is free because case matters here.
        Assert(22, f.server.IsNameInUse(vekString("Server"), nullptr) && f.server.IsNameInUse(vekString("Gauge"), socketA) &&
                       !f.server.IsNameInUse(vekString("Gauge"), socketB) && !f.server.IsNameInUse(vekString("gauge"), socketA),
               "IsNameInUse is wrong");

        // Written in capitals on purpose: unlike IsNameInUse, the search for the receiver ignores
        // case. The packet itself bears the sender's name, "Server", as the expected one below
        // shows.
        f.server.SendPacketToName(vekString("GAUGE"), vekString("to b"), 6);
        vekConnectionDataReal toB(0);
        toB.SetName(vekString("Server"));
        toB.SetText(vekString("to b"));
        toB.SetCode(6);
        PumpUntil([&] { return !b.received.empty(); });
        Assert(23, b.received == toB.GetSerial().GetString() && a.received.empty(), "SendPacketToName reached the wrong client");
        b.received.clear();

        // To the others than the packet's name, compared with case.
        vekConnectionDataReal others(0);
        others.SetName(vekString("Gauge"));
        f.server.SendPacketToOthers(others);
        PumpUntil([&] { return !a.received.empty(); });
        // After a has its packet, b gets a little longer in which a wrongly sent one would arrive.
        platform::MessageLoop::PumpFor(50);
        Assert(24, a.received == others.GetSerial().GetString() && b.received.empty(), "SendPacketToOthers reached the wrong client");

        // This socket belongs to none of the server's connections; sending to it must return
        // without disturbing the others, so there is no result to compare.
        vekClientSocket stranger(nullptr, vekString("x"), 1);
        f.server.SendPacketToSocket(&stranger, vekString("lost"), 1);
        f.server.Stop(vekString("Stopping"));
    }

    void CheckCloseAndReopen()
    {
        ServerFixture f(1);
        // Held by pointer so that it can be destroyed, and its connection thereby closed, in the
        // middle of the check.
        auto client = std::make_unique<Client>();
        f.StartWith({client.get()});
        // Read while the client is still connected, as the expected description needs its port
        // after the client is gone.
        const int peerPort = client->LocalPort();
        // Drops the events of the start and the accepting, so that the list below holds those of
        // the close alone.
        f.server.events.clear();
        client.reset();
        PumpUntil([&] { return !f.server.HasConnections(); });
        vekString expected;
        expected.Format("127.0.0.1:%d:%d", f.ports[0], peerPort);
        // The end of its stream comes first (10011: the owner keeps none here), then its removal.
        Assert(30, f.server.events == std::vector<int>({10011, 10003}) && f.server.removed.size() == 1 &&
                       f.server.removed[0] == expected.GetString(),
               "A client's close did not raise 10011, then one 10003 with its description");
        // One listener is there again, ready for the next client of this port.
        Assert(31, f.server.GetListenerMGR().GetSockets().GetCount() == 1, "The port was not opened again");

        Client next;
        Assert(32, next.ConnectTo(f.ports[0]), "A new client could not connect after the reopening");
        PumpUntilTakenOn(f.server, 1);
        // The events were cleared after the first client was taken on, so this single 10006
        // belongs to the new one.
        Assert(33, f.server.Count(10006) == 1, "A new client was not accepted after the last one left");
        f.server.Stop(vekString("Stopping"));
    }

    void CheckStop()
    {
        ServerFixture f(2);
        Client a;
        Client b;
        f.StartWith({&a, &b});
        f.server.events.clear();
        f.server.Stop(vekString("Stopping"));
        Assert(40, f.server.events == std::vector<int>({10005, 10003, 10003, 10002}),
               "Stop did not raise 10005, one 10003 per client and 10002");
        Assert(41, !f.server.HasConnections() && !f.server.GetListenerMGR().HasListeners(),
               "Stop left clients or listeners");
        // Stop has already returned with its own side closed; the clients learn of it only when
        // the loop runs their OnClose.
        PumpUntil([&] { return a.closed && b.closed; });
        Assert(42, a.closed && b.closed && a.received.empty(), "The clients were not closed, or got a packet at Stop");
    }

    void CheckPortInUse()
    {
        ServerFixture f(3);
        // A foreign socket takes the middle one of three ports, so the check sees both a port
        // opened before the failure and one that would come after it.
        platform::Socket squatter;
        squatter.Listen(f.ports[1], 5);
        f.server.Start(vekString("Starting"));
        Assert(50, f.server.events == std::vector<int>({10004, 10007, 10001}) && f.server.failedPorts.size() == 1 &&
                       f.server.failedPorts[0] == f.ports[1],
               "A port in use did not raise 10007 with the port between 10004 and 10001");
        // The ports are opened in order up to the first failure: ports[0] is open, ports[1] fails
        // and ports[2] is not tried, which leaves one listener.
        Assert(51, f.server.GetListenerMGR().GetSockets().GetCount() == 1, "Ports after the one in use were opened");
        f.server.Stop(vekString("Stopping"));
    }

    void CheckPacketHandler()
    {
        ServerFixture f(1);
        Client client;
        f.StartWith({&client});
        // Sent while the server has no packet handler, so these bytes have to wait in the socket
        // until one is set.
        client.SendText("unread\r\n");
        platform::MessageLoop::PumpFor(100);
        ReadingHandler handler;
        Assert(60, handler.receives == 0, "Data were read without a packet handler");
        f.server.SetPacketHandler(&handler);
        client.SendText("read\r\n");
        // "unread" and "read" with their line ends make 8 + 6 = 14 bytes.
        PumpUntil([&] { return handler.data.size() >= 14; });
        Assert(61, handler.data == "unread\r\nread\r\n", "The packet handler did not get all data in order");
        // The handler is declared after the fixture and so is destroyed before it; the server must
        // let go of it first.
        f.server.SetPacketHandler(nullptr);
        f.server.Stop(vekString("Stopping"));
    }

    // A client accepted before it sent a byte is not taken on at once: one that closes again
    // without a byte is dropped unserved (10009, nothing sent) and never announced (no 10006,
    // no 10003); one whose first bytes arrive is taken on and its bytes are read; one that
    // stays silent is taken on all the same.
    void CheckTakeOn()
    {
        ServerFixture f(1);
        ReadingHandler handler;
        f.server.SetPacketHandler(&handler);
        f.server.Start(vekString("Starting"));
        f.server.events.clear();
        // The value -1 means that no 10009 came, which keeps that case apart from a 10009
        // reporting 0 bytes.
        int probeBytes = -1;
        // The reaction runs inside OnEvent, so it copies the number out of the event's data at
        // once and keeps no pointer to it.
        f.server.reaction = [&](int code, void* data)
        {
            if (code == vekIPServer::EVENT_CLIENT_ENDED)
                probeBytes = static_cast<vekIPServer::EndedClient*>(data)->bytesSent;
        };
        {
            Client probe;
            probe.ConnectTo(f.ports[0]);
            // Waits until the server has accepted the probe, but not until it is taken on; leaving
            // the block then closes it without a byte sent.
            PumpUntil([&] { return f.server.HasConnections(); });
        }
        PumpUntil([&] { return !f.server.HasConnections(); });
        // Goes on past the time after which a silent client is taken on, so that a late 10006 for
        // the closed probe would still be recorded.
        platform::MessageLoop::PumpFor(vekIPServer::TAKE_ON_MILLISECONDS + 100);
        Assert(70, f.server.events == std::vector<int>({vekIPServer::EVENT_CLIENT_ENDED}) && probeBytes == 0,
               "A connection closed without a byte before it was taken on should only be dropped unserved (10009, 0 "
               "bytes)");
        f.server.events.clear();
        Client speaker;
        speaker.ConnectTo(f.ports[0]);
        PumpUntil([&] { return f.server.HasConnections(); });
        speaker.SendText("00001 Hello()\r\n");
        // The probe sent nothing, so the handler's data can hold only what this client sends.
        PumpUntil([&] { return handler.data == "00001 Hello()\r\n"; });
        Assert(71, f.server.Count(vekIPServer::EVENT_ACCEPTED) == 1 && handler.data == "00001 Hello()\r\n",
               "A client should be taken on at its first bytes, and they should be read");
        speaker.Close();
        // A port serves one client at a time, so the next may connect only once this one is gone.
        PumpUntil([&] { return !f.server.HasConnections(); });
        f.server.events.clear();
        Client silent;
        silent.ConnectTo(f.ports[0]);
        // The client sends nothing, so only the passing of the take-on time can bring its 10006.
        Assert(72, PumpUntilTakenOn(f.server, 1) && f.server.Count(vekIPServer::EVENT_ACCEPTED) == 1,
               "A client that stays silent should be taken on all the same");
        // The reaction refers to a local that is destroyed before the fixture, so it is taken off
        // before Stop raises further events.
        f.server.reaction = nullptr;
        f.server.SetPacketHandler(nullptr);
        f.server.Stop(vekString("Stopping"));
    }
};

VEK_REGISTER_UTEST(vekIPServerTest);
