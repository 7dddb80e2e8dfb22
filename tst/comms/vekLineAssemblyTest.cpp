// Lines from clients over 127.0.0.1, read 2047 bytes at a time and assembled per client:
// a line in pieces, several lines in one send, a "\r" and "\n" in separate sends, a line
// longer than one read, a client that leaves mid-line, random cuts of a long stream, and a
// client that never ends its line (dropped, memory bounded), and two clients whose
// descriptions read the same.

#include "vekCommsConfig.h"
#include "vekCommsTestKit.h"
#include "vekErrorMGR.h"
#include "vekLineHandler.h"
#include "vekUTest.h"

#include <memory>
#include <random>

using namespace vekCommsTestKit;

namespace {

struct Fixture
{
    explicit Fixture(int maxLine = vekIPCommandBuilder::DEFAULT_MAX_LINE_LENGTH)
        : handler(server, maxLine)
    {
        ports = FreePorts(2);
        for (int port : ports)
        {
            server.GetPorts().Add(port);
            vekString key;
            key.AppendInt(port);
            vekCommsConfig::WriteString("SERVER", key, "IPLUSPLUS");
        }
        server.SetPacketHandler(&handler);
        server.reaction = [this](int code, void* data) {
            if (code == vekIPServer::EVENT_REMOVED)
                handler.OnRemoved(static_cast<vekIPServer::EndedClient*>(data)->description.GetString());
        };
        server.Start(vekString("Starting"));
    }
    ~Fixture()
    {
        server.Stop(vekString("Stopping"));
        server.SetPacketHandler(nullptr);
        for (int port : ports)
        {
            vekString key;
            key.AppendInt(port);
            vekCommsConfig::RemoveKey("SERVER", key);
        }
    }

    // A connected and accepted client on the first port.
    std::unique_ptr<Client> Connect(int which = 0)
    {
        auto client = std::make_unique<Client>();
        const int before = server.Count(vekIPServer::EVENT_ACCEPTED);
        client->ConnectTo(ports[static_cast<size_t>(which)]);
        PumpUntil([&] { return server.Count(vekIPServer::EVENT_ACCEPTED) > before; });
        return client;
    }

    bool WaitLines(size_t count) { return PumpUntil([&] { return handler.lines.size() >= count; }); }

    RecordingServer server;
    vekLineHandler handler;
    std::vector<int> ports;
};

} // namespace

class vekLineAssemblyTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        CheckPiecesAndBatches();
        CheckLongLine();
        CheckLeavingMidLine();
        CheckRandomCuts();
        CheckEndlessLine();
        CheckFailedReceive();
        CheckSameDescription();
        return HasPassed();
    }

private:
    void CheckPiecesAndBatches()
    {
        Fixture f;
        auto client = f.Connect();
        client->SendText("00001 Start");
        platform::MessageLoop::PumpFor(50);
        Assert(1, f.handler.lines.empty() && f.handler.bytes == 11, "A piece of a line was handed on as a line");
        client->SendText("Session()\r\n");
        f.WaitLines(1);
        Assert(2, f.handler.lines == std::vector<std::string>({"00001 StartSession()\r\n"}),
               "A line in two pieces was not assembled once");

        client->SendText("00002 Home()\r\n00003 GoTo(X(1))\r\n00004 EndSession()\r\n");
        f.WaitLines(4);
        Assert(3, f.handler.lines.size() == 4 && f.handler.lines[1] == "00002 Home()\r\n" &&
                      f.handler.lines[3] == "00004 EndSession()\r\n",
               "Several lines in one send were not handed on in order");

        client->SendText("00005 Get(X())\r");
        platform::MessageLoop::PumpFor(50);
        Assert(4, f.handler.lines.size() == 4, "A line ending in a lone \"\\r\" was handed on");
        client->SendText("\n00006 ");
        client->SendText("Stop()\r\n");
        f.WaitLines(6);
        Assert(5, f.handler.lines.size() == 6 && f.handler.lines[4] == "00005 Get(X())\r\n" &&
                      f.handler.lines[5] == "00006 Stop()\r\n",
               "A line end split over two sends was not joined");
    }

    void CheckLongLine()
    {
        Fixture f;
        auto client = f.Connect();
        std::string line = "00007 Data(";
        while (line.size() < 10000)
            line += "1.234567,";
        line += ")\r\n";
        client->SendText(line + "00008 %\r\n");
        f.WaitLines(2);
        Assert(10, f.handler.lines.size() == 2 && f.handler.lines[0] == line && f.handler.lines[1] == "00008 %\r\n",
               "A line longer than one read was not assembled whole");
    }

    // A client that leaves mid-line: its complete lines arrive once, its unfinished text
    // is not glued to another client's line.
    void CheckLeavingMidLine()
    {
        Fixture f;
        auto leaving = f.Connect(0);
        auto staying = f.Connect(1);
        leaving->SendText("00009 Home()\r\n00010 GoT");
        f.WaitLines(1);
        platform::MessageLoop::PumpFor(50);
        leaving.reset();
        PumpUntil([&] { return f.server.Count(vekIPServer::EVENT_REMOVED) == 1; });
        staying->SendText("00011 Home()\r\n");
        f.WaitLines(2);
        Assert(20, f.handler.lines == std::vector<std::string>({"00009 Home()\r\n", "00011 Home()\r\n"}),
               "Lines were lost, doubled or mixed when a client left mid-line");
        Assert(21, f.handler.rests == std::vector<std::string>({"00010 GoT"}),
               "The unfinished text of the client that left was not kept apart");
    }

    // One stream of lines cut at random places arrives as exactly those lines.
    void CheckRandomCuts()
    {
        Fixture f;
        auto client = f.Connect();
        std::mt19937 random(12345);
        std::vector<std::string> expected;
        std::string stream;
        for (int i = 0; i < 3000; ++i)
        {
            std::string line = "0000" + std::to_string(i % 10) + " PtMeas(X(" + std::to_string(i) + "),Y(" +
                               std::string(random() % 60, 'y') + "))\r\n";
            expected.push_back(line);
            stream += line;
        }
        size_t at = 0;
        while (at < stream.size())
        {
            const size_t piece = std::min<size_t>(stream.size() - at, 1 + random() % 5000);
            client->SendText(stream.substr(at, piece));
            at += piece;
            if (random() % 4 == 0)
                platform::MessageLoop::PumpPending();
        }
        f.WaitLines(expected.size());
        Assert(30, f.handler.lines == expected, "A stream cut at random places did not give back its lines exactly");
    }

    // A client that sends without ever ending its line is dropped once its line passes the
    // limit; what it sent does not stay in memory, and other clients go on.
    void CheckEndlessLine()
    {
        Fixture f(64 * 1024);
        auto flooding = f.Connect(0);
        auto other = f.Connect(1);
        vekErrorMGR::ClearErrors();
        const std::string block(8192, 'z');
        for (int i = 0; i < 40 && !flooding->closed; ++i)
        {
            flooding->SendText(block);
            platform::MessageLoop::PumpPending();
        }
        PumpUntil([&] { return f.handler.dropped > 0 && flooding->closed; });
        Assert(40, f.handler.dropped == 1 && f.server.Count(vekIPServer::EVENT_REMOVED) == 1,
               "The client with an endless line was not dropped");
        Assert(41, flooding->closed, "The dropped client's connection was not closed");
        Assert(42, f.handler.GetPendingBytes() == 0 && f.handler.lines.empty(),
               "Text of the endless line stayed in memory or became a line");
        Assert(43, !vekErrorMGR::GetLastErrorText().IsEmpty(), "Dropping the client was not reported");
        other->SendText("00012 Home()\r\n");
        f.WaitLines(1);
        Assert(44, f.handler.lines == std::vector<std::string>({"00012 Home()\r\n"}) && f.server.GetConnections().GetCount() == 1,
               "Another client was disturbed by the drop");
    }

    // A receive that fails is told to the owner with its error; reads of a client that
    // sends and leaves are not failures.
    void CheckFailedReceive()
    {
        Fixture f;
        auto client = f.Connect();
        client->SendText("00001 Home()\r\n");
        f.WaitLines(1);
        client.reset();
        platform::MessageLoop::PumpFor(100);
        Assert(60, f.handler.lines.size() == 1 && f.handler.faults.empty(),
               "A client that sent a line and left was told as a failed receive");
        vekSocket unconnected;
        f.handler.OnReceive(&unconnected);
        Assert(61, f.handler.faults == std::vector<int>({ENOTCONN}),
               "A receive from a socket without a connection was not told as a fault");
    }

    // Two clients whose descriptions are the same text (as when neither end's names can be
    // told) keep their unfinished lines apart: a client is its socket, not its name.
    void CheckSameDescription()
    {
        class SameName : public vekSocket
        {
        public:
            vekString Describe() const override { return vekString(":0:0"); }
        };
        Acceptor peers;
        const int port = peers.Open();
        SameName first;
        SameName second;
        const bool connected = first.Connect("127.0.0.1", port, 3000) && second.Connect("127.0.0.1", port, 3000) &&
                               PumpUntil([&] { return peers.clients.size() == 2; });
        if (!Assert(70, connected, "Two clients could not connect"))
            return;
        // The peer of a client: the accepted end whose peer port is the client's own port.
        auto peerOf = [&](const SameName& socket) -> Client& {
            std::string address;
            int local = 0;
            int remote = 0;
            socket.GetLocalName(address, local);
            peers.clients[1]->GetPeerName(address, remote);
            return *peers.clients[remote == local ? 1 : 0];
        };
        RecordingServer server;
        vekLineHandler handler(server);
        auto receive = [&](SameName& socket, const std::string& text) {
            peerOf(socket).SendText(text);
            PumpUntil([&] { return socket.GetBytesWaiting() >= static_cast<int>(text.size()); });
            handler.OnReceive(&socket);
        };
        receive(first, "00001 Ho");
        receive(second, "00002 Home()\r\n");
        receive(first, "me()\r\n");
        auto shown = [](const std::vector<std::string>& lines) {
            std::string text;
            for (const std::string& line : lines)
                text += "[" + line.substr(0, line.find('\r')) + "\\r\\n]";
            return text;
        };
        const std::vector<std::string> expected = {"00002 Home()\r\n", "00001 Home()\r\n"};
        Assert(71, handler.lines == expected,
               ("Two clients of the same description shared an assembler: expected " + shown(expected) + ", got " +
                shown(handler.lines))
                   .c_str());
    }
};

VEK_REGISTER_UTEST(vekLineAssemblyTest);
