// The converter plug-in vekMill, loaded with dlopen: on its own through the plug-in host
// (queues per tag, results 0, 2 and 3, ReportTo), and in the I++ proxy in front of the I++
// server simulator, where G-code lines of a client reach the server as the I++ commands of
// the conversion script. The plug-in finds its script through the program's configuration
// file in the program's folder, named "orvane.cfg" here and found by the case rule.

#include "OrvaneLinkTestKit.h"
#include "vekConfig.h"
#include "vekUTest.h"
#include "vekzolProxyIF.h"

#include "plFileSystem.h"

#include <fstream>
#include <iterator>

using namespace OrvaneLinkTestKit;

namespace {

std::string Text(const char* text)
{
    return text != nullptr ? text : "(null)";
}

// The program folder's configuration for the plug-in while the object lives. A configuration
// already there (any letter case, as a run of the program leaves it) is the file the plug-in
// reads: it holds the test's text meanwhile and gets its own back afterwards.
class PluginConfig
{
public:
    explicit PluginConfig(const std::string& script)
        : m_path(platform::FileSystem::ResolveIgnoringCase(std::string(vekConfig::GetConfigDirectory().GetString()) +
                                                           "orvane.cfg"))
    {
        std::ifstream existing(m_path, std::ios::binary);
        m_existed = existing.good();
        if (m_existed)
            m_kept.assign(std::istreambuf_iterator<char>(existing), std::istreambuf_iterator<char>());
        WriteFile(m_path, "[Mill]\r\nMACHINE=" + script + "\r\n");
    }
    ~PluginConfig()
    {
        if (m_existed)
            WriteFile(m_path, m_kept);
        else
            std::remove(m_path.c_str());
    }

private:
    std::string m_path;
    bool m_existed = false;
    std::string m_kept;
};

} // namespace

class OrvaneMillPluginTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        PluginConfig config(GetDataFilePath("mill/MillConvert.pl").GetString());
        CheckEntryPoints();
        CheckInProxy();
        return HasPassed();
    }

private:
    std::string m_record = ScratchFolder() + "/mill-plugin-record.txt";

    bool Same(int check, const std::string& actual, const std::string& expected, const char* what)
    {
        return Assert(check, actual == expected, (std::string(what) + ": expected \"" + expected + "\", got \"" + actual + "\"").c_str());
    }

    void CheckEntryPoints()
    {
        vekzolProxyIF plugin(VEK_MILL_PLUGIN);
        if (!Assert(1, plugin.IsValid(), ("The plug-in did not load: " + std::string(plugin.GetError().GetString())).c_str()))
            return;
        plugin.Init();
        Assert(2, plugin.Command(7, "TWO\r\n") == 3, "Two commands from the script replace the line (3)");
        Same(3, Text(plugin.GetResponse(8)), "(null)", "Another tag gets none of tag 7's commands");
        Same(4, Text(plugin.GetResponse(7)), "Home()", "The first command of tag 7");
        Assert(5, plugin.Command(8, "G01 X5\r\n") == 3, "A move is replaced");
        Same(6, Text(plugin.GetResponse(8)), "GoTo(X(5))", "Tag 8 gets its own command, not tag 7's second");
        Same(7, Text(plugin.GetResponse(7)), "GetErrStatusE()", "Tag 7's second command stays with tag 7");
        Same(8, Text(plugin.GetResponse(7)), "(null)", "An empty queue answers null");
        Assert(9, plugin.Response(7, "%\r\n") == 2, "A server line passes (2)");
        Same(10, Text(plugin.GetUserMessage(7)), "Home()", "User messages of tag 7, oldest first");
        Same(11, Text(plugin.GetUserMessage(7)), "GetErrStatusE()", "User messages of tag 7, second");
        Same(12, Text(plugin.GetUserMessage(7)), "%\r\n", "The server's line is a user message of its tag");
        Same(13, Text(plugin.GetUserMessage(7)), "(null)", "Tag 7's user messages are done");
        Assert(14, plugin.Command(9, "BLANK\r\n") == 0, "Only blank texts: the line passes unchanged (0)");
        Assert(15, plugin.Command(10, "M30\r\n") == 2, "No command: the line is answered (2)");
        Assert(16, !plugin.ReportTo("/tmp"), "ReportTo writes nothing and answers false");
        // A tag used again forgets what the earlier command of that tag left.
        plugin.Command(11, "TWO\r\n");
        plugin.GetResponse(11);
        plugin.Command(11, "G01 Y1\r\n");
        Same(17, Text(plugin.GetResponse(11)), "GoTo(Y(1))", "A new command of a tag gets its own response");
        Same(18, Text(plugin.GetResponse(11)), "(null)", "Nothing of the earlier command of the tag is left");
    }

    void CheckInProxy()
    {
        Simulator simulator;
        std::remove(m_record.c_str());
        Assert(30, simulator.Start(FreePorts(1)[0], {"-record", m_record, "-mutex", "OrvaneMillPluginMutex"}),
               "The simulator did not start");
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        settings.plugin = VEK_MILL_PLUGIN;
        Proxy proxy(settings);
        auto client = proxy.Connect();
        const std::string lines = "00012 G01 X1 Y2 Z3\r\n00013 TWO\r\n00014 G01 X5\r\n00015 M30\r\n";
        client->SendText(lines);
        const std::string expectedServer = "00012 GoTo(X(1), Y(2), Z(3))\r\n00013 Home()\r\n00014 GoTo(X(5))\r\n";
        std::string record;
        PumpUntil([&] {
            record = ReadFile(m_record);
            return record.size() >= expectedServer.size();
        }, 30000);
        platform::MessageLoop::PumpFor(100);
        record = ReadFile(m_record);
        Same(31, record, expectedServer, "The server receives the converted commands under the clients' tags");
        PumpUntil([&] { return client->received.size() >= 8 * 9; }, 30000);
        platform::MessageLoop::PumpFor(100);
        // The answered line is acknowledged at once; its completion waits for the forwarded
        // commands before it.
        Same(32, client->received, "00015 &\r\n00012 &\r\n00012 %\r\n00013 &\r\n00013 %\r\n00014 &\r\n00014 %\r\n00015 %\r\n",
             "The client gets an acknowledgement and a completion for every line");
    }
};

VEK_REGISTER_UTEST(OrvaneMillPluginTest);
