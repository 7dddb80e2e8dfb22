// Showing a large master's report never holds up the proxy's clients: the main window of
// machine type Gage in this process with the real comparator plug-in in front of the I++
// server simulator, and a client on TCP that learns a master of one scan of 30,001 points.
// The client then sends a command, and at once the report is asked for (View > Show Last
// Report, or File > Import of the state file). The client's answer must come while the report
// is still on its way: before the plug-in's state file exists, or before the page is shown.
// A report made on the loop that serves the proxy answers the client only afterwards.
//
// The next report starts on the loop once the maker's thread has ended: that thread must
// have let go of the report's XML document (as large as the state file) before it hands the
// page back, or the loop waits while it is freed. The XML layer's memory is counted here.

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneIPPMGR.h"
#include "OrvaneReportMaker.h"
#include "vekConfig.h"
#include "vekDataPath.h"
#include "vekErrorMGR.h"
#include "vekHtmlView.h"
#include "vekMessageBox.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLErrorRep.h"

#include "plMessageLoop.h"

#include <libxml/xmlmemory.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using OrvaneLinkTestKit::ProgramFolderConfig;
using vekCommsTestKit::Client;
using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

// 0 to 3,000 mm every 0.1 mm: 30,001 points, a state file of some 35 MB.
constexpr const char* MASTER_SCAN = "ScanOnLine(0,0,0, 3000,0,0, 0,0,1, 0.1)";
// Making the report of such a master takes seconds; on a loaded machine many more.
constexpr int REPORT_DEADLINE_MS = 600000;

// The newest state file below the folder; empty when there is none.
std::string NewestStateFile(const std::string& folder)
{
    std::string newest;
    std::filesystem::file_time_type newestTime;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.path().filename() == "StateData.cdf" &&
            (newest.empty() || entry.last_write_time(error) >= newestTime))
        {
            newest = entry.path().string();
            newestTime = entry.last_write_time(error);
        }
    return newest;
}

// The bytes the XML layer holds (from the count's start) and the most it held since then.
std::atomic<long long> g_xmlHeld{0};
std::atomic<long long> g_xmlMostHeld{0};

void Held(long long change)
{
    const long long now = g_xmlHeld.fetch_add(change) + change;
    long long most = g_xmlMostHeld.load();
    while (now > most && !g_xmlMostHeld.compare_exchange_weak(most, now))
    {
    }
}

void* CountedMalloc(size_t size)
{
    void* block = std::malloc(size);
    if (block != nullptr)
        Held(static_cast<long long>(malloc_usable_size(block)));
    return block;
}

void CountedFree(void* block)
{
    if (block == nullptr)
        return;
    Held(-static_cast<long long>(malloc_usable_size(block)));
    std::free(block);
}

void* CountedRealloc(void* block, size_t size)
{
    const long long before = block != nullptr ? static_cast<long long>(malloc_usable_size(block)) : 0;
    void* moved = std::realloc(block, size);
    if (moved != nullptr)
        Held(static_cast<long long>(malloc_usable_size(moved)) - before);
    else if (size == 0)
        Held(-before);
    return moved;
}

char* CountedStrdup(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(CountedMalloc(size));
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

// The XML layer allocates through the counting functions while it lives. Its blocks come from
// the same heap either way, so blocks taken before are freed alike (the count may go below zero).
class XmlMemoryCount
{
public:
    XmlMemoryCount()
    {
        xmlMemGet(&m_free, &m_malloc, &m_realloc, &m_strdup);
        xmlMemSetup(CountedFree, CountedMalloc, CountedRealloc, CountedStrdup);
    }
    ~XmlMemoryCount() { xmlMemSetup(m_free, m_malloc, m_realloc, m_strdup); }
    XmlMemoryCount(const XmlMemoryCount&) = delete;
    XmlMemoryCount& operator=(const XmlMemoryCount&) = delete;

private:
    xmlFreeFunc m_free = nullptr;
    xmlMallocFunc m_malloc = nullptr;
    xmlReallocFunc m_realloc = nullptr;
    xmlStrdupFunc m_strdup = nullptr;
};

} // namespace

class OrvaneReportHoldTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        SetMessageBoxesMuted(true);
        // The XML layer reports into the error manager, as in the program.
        vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
        vekUTestScratchFolder scratch("OrvaneReportHoldTest");
        if (!Assert(1, scratch.IsValid() && scratch.MakeFolder("masters") && scratch.MakeFolder("diag"),
                    "no scratch folder"))
            return false;
        const std::string folder = scratch.GetPath().GetString();
        m_diag = folder + "/diag";
        const vekString savedFile = vekConfig::GetDefaultFile();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile("Orvane");
        const std::vector<int> ports = FreePorts(2);
        OrvaneLinkTestKit::Simulator simulator;
        if (Assert(2, simulator.Start(ports[1]), "the simulator should start"))
        {
            std::ostringstream text;
            text << "[Connection]\nMachineType=Gage\n[SERVER]\nPORTS=" << ports[0] << "\n"
                 << ports[0] << "=IPLUSPLUS\n[Gage]\nHOST=127.0.0.1\nPORT=" << ports[1]
                 << "\nRETRY=0\nPollTime=50\nPlugIn1=" << VEK_COMPARE_PLUGIN
                 << "\n[Logging]\nEnable=false\n[Comparator]\nGageMode=true\nDiagDir=" << m_diag
                 << "\n[MasterData]\nDefaultPath=" << folder << "/masters\n";
            ProgramFolderConfig config(text.str());
            RunFrame(ports[0]);
        }
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    std::string m_diag;

    // A way of asking for the report, and the moment it is no longer on its way.
    struct Way
    {
        const char* what;
        std::function<void()> ask;
        const char* done; // what has happened once the report is no longer on its way
        std::function<bool()> isDone;
    };

    // Sends the line and pumps until its tag completed or was refused; that line, or empty.
    static std::string Exchange(Client& client, const std::string& line, int deadline = 60000)
    {
        const size_t before = client.received.size();
        client.SendText(line + "\r\n");
        std::string last;
        PumpUntil([&] { return Ended(client, before, line.substr(0, 5), last); }, deadline);
        return last;
    }

    // Whether the tag's completion or refusal came after `before`; `last` is that line.
    static bool Ended(const Client& client, size_t before, const std::string& tag, std::string& last)
    {
        std::istringstream in(client.received.substr(before));
        for (std::string got; std::getline(in, got);)
        {
            if (!got.empty() && got.back() == '\r')
                got.pop_back();
            if (got.compare(0, 6, tag + " ") == 0 && got.size() > 6 && (got[6] == '%' || got[6] == '!'))
            {
                last = got;
                return true;
            }
        }
        return false;
    }

    void RunFrame(int port)
    {
        OrvaneFrame frame;
        if (!Assert(3, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr),
                    "the Gage main window should be made"))
        {
            frame.CloseFrame();
            return;
        }
        auto* gage = dynamic_cast<OrvaneIPPInterface*>(frame.GetInterface());
        vekHtmlView* view = frame.GetReportView();
        const bool listening =
            gage != nullptr &&
            PumpUntil([&] { return gage->GetProxyMGR() != nullptr && gage->GetProxyMGR()->IsListening(); });
        Client client;
        if (Assert(4, listening && view != nullptr && client.ConnectTo(port), "the proxy should serve a client"))
        {
            const std::string lines[] = {"00001 StartSession()", "00002 OnScanReport(X(), Y(), Z(), IJK(), ER())",
                                         "00003 YQCompare(State(Master), Action(Start), Name(BigMaster))",
                                         std::string("00004 ") + MASTER_SCAN, "00005 YQCompare(Action(End))"};
            std::string answers;
            bool learnt = true;
            for (const std::string& line : lines)
            {
                const std::string last = Exchange(client, line, REPORT_DEADLINE_MS);
                answers += " | " + last;
                learnt = learnt && last.size() > 6 && last[6] == '%';
            }
            if (Assert(5, learnt, ("the client should learn the master:" + answers).c_str()))
                RunWays(frame, *gage, *view, client);
        }
        frame.CloseFrame();
    }

    void RunWays(OrvaneFrame& frame, OrvaneIPPInterface& gage, vekHtmlView& view, Client& client)
    {
        int shownBefore = 0;
        std::string stateFile;
        const Way ways[] = {
            {"View > Show Last Report", [&] { frame.OnMenuCommand(OrvaneFrame::ID_CAPTURE_INFO); },
             "the plug-in's state file was written", [&] { return !NewestStateFile(m_diag).empty(); }},
            {"File > Import of the state file", [&] { gage.ShowReport(vekString(stateFile.c_str())); },
             "the page was shown", [&] { return view.GetDocumentsShown() > shownBefore; }},
        };
        int check = 10;
        int tag = 10;
        for (const Way& way : ways)
        {
            shownBefore = view.GetDocumentsShown();
            const std::string tagText = "000" + std::to_string(tag++);
            const size_t before = client.received.size();
            client.SendText(tagText + " Get(X(), Y(), Z())\r\n");
            way.ask();
            // The moment the client has its answer, the report must still be on its way.
            std::string last;
            bool doneFirst = false;
            const bool answered = PumpUntil(
                [&]
                {
                    if (!Ended(client, before, tagText, last))
                        return false;
                    doneFirst = way.isDone();
                    return true;
                },
                REPORT_DEADLINE_MS);
            Assert(check, answered && last.size() > 6 && last[6] == '%',
                   (std::string(way.what) + ": the client's command should be answered, not \"" + last + "\"").c_str());
            Assert(check + 1, answered && !doneFirst,
                   (std::string(way.what) + ": the client's command was answered only once " + way.done +
                    ": the report held up the proxy")
                       .c_str());
            // The report then comes all the same.
            PumpUntil([&] { return !gage.IsMakingReport(); }, REPORT_DEADLINE_MS);
            const bool shown = PumpUntil([&] { return view.GetDocumentsShown() > shownBefore; });
            stateFile = NewestStateFile(m_diag);
            Assert(check + 2, shown && !stateFile.empty(),
                   (std::string(way.what) + ": the report should be written and shown").c_str());
            check += 10;
        }
        if (!stateFile.empty())
            CheckDocumentLetGo(stateFile, check);
    }

    // The page of the state file made by the report maker: when it is handed back on the loop,
    // the XML layer holds no more than a small part of what it held while making it.
    void CheckDocumentLetGo(const std::string& stateFile, int check)
    {
        const vekDataPath stylesheet("Data/xsl/vekCMPDataRPT.xsl", vekDATAPATH_INSTALL);
        const vekString page((m_diag + "/let-go.htm").c_str());
        bool handedBack = false;
        vekString error;
        long long heldThen = 0;
        long long start = 0;
        long long most = 0;
        {
            const XmlMemoryCount count;
            start = g_xmlHeld.load();
            g_xmlMostHeld = start;
            OrvaneReportMaker maker;
            maker.Make(vekString(stateFile.c_str()), vekString(stylesheet.GetString()), page,
                       [&](const vekString&, const vekString&, const vekString& why)
                       {
                           heldThen = g_xmlHeld.load();
                           error = why;
                           handedBack = true;
                       });
            PumpUntil([&] { return handedBack; }, REPORT_DEADLINE_MS);
            most = g_xmlMostHeld.load();
        }
        const long long made = most - start;
        const long long kept = heldThen - start;
        Assert(check, handedBack && error.IsEmpty() && made > 1000000,
               ("the page of the state file should be made, with the XML layer's memory counted: " +
                std::string(error.GetString()) + ", " + std::to_string(made) + " bytes at most")
                   .c_str());
        Assert(check + 1, handedBack && kept * 10 < made,
               ("the report maker still held " + std::to_string(kept) + " of the " + std::to_string(made) +
                " bytes of the XML layer when it handed the page back: the next report waits while they are freed")
                   .c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneReportHoldTest);
