// Label printing against a real print scheduler: a private cupsd of the test (its own
// configuration and spool folder, a free port on 127.0.0.1) with two label queues whose
// device writes each job's document to a file. The built-in printer row runs against it; the
// documents must be one landscape label page each. A queue taken offline is listed but not
// online, and a queue that goes away while its job waits makes the job fail. Where cupsd
// cannot start, the test says why and passes.

#include "vekPrinter.h"
#include "vekUTest.h"
#include "vekUTestPorts.h"
#include "vekUTestScratchFolder.h"
#include "vekUTestWaitFor.h"

#include "plFileSystem.h"
#include "plPrinters.h"
#include "plProcess.h"

#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kLabelQueue = "DYMO_LabelWriter_DUO_Label";
const char* const kTapeQueue = "DYMO_LabelWriter_DUO_Tape";

// Runs a tool to its end; its exit code (-1 when it did not start or end), its output in `out`.
int RunTool(const std::vector<std::string>& arguments, std::string* out = nullptr)
{
    platform::Process process;
    if (!process.Start(arguments, std::string(), platform::Process::Mode::Pipes))
        return -1;
    std::string text;
    char buffer[4096];
    const bool ended = vekUTestWaitFor([&] {
        int got = 0;
        while ((got = process.Read(buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(got));
        return process.GetState() == platform::Process::State::Ended;
    });
    int got = 0;
    while ((got = process.Read(buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    if (out != nullptr)
        *out = text;
    return ended ? process.GetExitCode() : -1;
}

// The private scheduler: configuration, spool and a "capture" device that writes each
// job's document to the file its device names.
class PrintServer
{
public:
    PrintServer() : m_folder("cupsd")
    {
        if (!platform::FileSystem::Exists(kCupsd)) {
            m_why = "cupsd is not installed";
            return;
        }
        m_port = vekUTestPorts::FindFree();
        if (m_port <= 0 || !m_folder.IsValid()) {
            m_why = "no free port or scratch folder";
            return;
        }
        const std::string root = m_folder.GetPath().GetString();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out", "bin/backend"})
            m_folder.MakeFolder(sub);
        ::chmod((root + "/out").c_str(), 0777);
        m_folder.WriteFile("cupsd.conf", ("Listen 127.0.0.1:" + std::to_string(m_port) +
                                          "\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                             .c_str());
        m_folder.WriteFile("cups-files.conf", ("FileDevice Yes\nServerRoot " + root + "\nServerBin " + root + "/bin\nRequestRoot " +
                                               root + "/spool\nCacheDir " + root + "/cache\nStateDir " + root +
                                               "/state\nTempDir " + root + "/tmp\nErrorLog " + root + "/log/error_log\n"
                                               "AccessLog " + root + "/log/access_log\nPageLog " + root + "/log/page_log\n")
                                                  .c_str());
        m_folder.WriteFile("bin/backend/capture",
                           "#!/bin/sh\n"
                           "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Document to a file\"'; exit 0; }\n"
                           "target=\"${DEVICE_URI#capture:}\"\n"
                           "if [ -n \"$6\" ]; then cat \"$6\" > \"$target\"; else cat > \"$target\"; fi\n");
        ::chmod((root + "/bin/backend/capture").c_str(), 0700);
        // The scheduler starts every backend through its own helper programs.
        RunTool({"ln", "-s", "/usr/lib/cups/daemon", root + "/bin/daemon"});
        if (!m_process.Start({kCupsd, "-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"}, std::string(),
                             platform::Process::Mode::OwnSession)) {
            m_why = "cupsd could not be started";
            return;
        }
        m_ready = vekUTestWaitFor([&] {
            return m_process.GetState() == platform::Process::State::Running && RunTool({"lpstat", "-h", Server(), "-r"}) == 0;
        });
        if (!m_ready)
            m_why = "cupsd did not answer (see " + root + "/log/error_log)";
    }
    ~PrintServer()
    {
        platform::Printers::SetServer(std::string());
        m_process.Kill(0);
    }

    bool IsReady() const { return m_ready; }
    // The end of the scheduler's error log, to show why a job failed.
    std::string LogTail() const
    {
        const std::string log = m_folder.ReadFile("log/error_log").GetString();
        return log.size() > 1500 ? log.substr(log.size() - 1500) : log;
    }
    const std::string& Why() const { return m_why; }
    std::string Server() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string Output(const char* queue) const { return std::string((m_folder / "out").GetString()) + "/" + queue + ".pdf"; }

    bool AddQueue(const char* queue)
    {
        return RunTool({"lpadmin", "-h", Server(), "-p", queue, "-E", "-v", "capture:" + Output(queue), "-m", "raw"}) == 0;
    }
    int Admin(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all = {arguments[0], "-h", Server()};
        all.insert(all.end(), arguments.begin() + 1, arguments.end());
        return RunTool(all);
    }

private:
    vekUTestScratchFolder m_folder;
    platform::Process m_process;
    int m_port = 0;
    bool m_ready = false;
    std::string m_why;
};
} // namespace

class vekLabelPrintingTest : public vekUTest
{
public:
    bool Run() override
    {
        PrintServer server;
        if (!server.IsReady()) {
            AddNote(("No print scheduler: " + server.Why()).c_str());
            return HasPassed();
        }
        Assert(1, server.AddQueue(kLabelQueue) && server.AddQueue(kTapeQueue), "the label queues could not be made");
        platform::Printers::SetServer(server.Server());

        if (!RunPrinterRow())
            AddNote(("The scheduler's log: " + server.LogTail()).c_str());
        CheckDocument(10, server.Output(kLabelQueue), "the barcode label");
        CheckDocument(20, server.Output(kTapeQueue), "the barcode label with text");

        // A queue taken offline is listed, but no label printer is online.
        server.Admin({"cupsdisable", kLabelQueue});
        server.Admin({"cupsdisable", kTapeQueue});
        vekPrinter offline;
        Assert(30, !offline.FindLabelPrinters() && offline.GetPrinterCount() == 2,
               "queues taken offline read as online, or were not listed");

        // The label queue holds its job while it is offline; it goes away meanwhile.
        std::atomic<bool> removed{false};
        std::thread remover([&] {
            removed = vekUTestWaitFor([&] {
                std::string jobs;
                return RunTool({"lpstat", "-h", server.Server(), "-o", kLabelQueue}, &jobs) == 0 && !jobs.empty();
            }) && server.Admin({"lpadmin", "-x", kLabelQueue}) == 0;
        });
        vekPrinter printer;
        const bool printed = printer.PrintBitmap(kLabelQueue, GetDataFilePath("barcode/barcode.bmp"));
        remover.join();
        Assert(31, removed, "the queue could not be removed while its job waited");
        Assert(32, !printed, "a job whose queue went away reads as printed");
        Assert(33, !printer.SetPrinter(kLabelQueue), "a removed queue can still be set up");
        return HasPassed();
    }

private:
    bool RunPrinterRow()
    {
        const vekUTestFactory factory = vekUTestFactoryRegistration::Find("vekPrinterUTest");
        if (!Assert(2, factory != nullptr, "the printer row's test is not linked in"))
            return false;
        std::unique_ptr<vekUTest> row(factory());
        const bool passed = row->Run();
        vekString failures;
        for (int i = 0; i < row->GetFailCount(); ++i) {
            vekString failure;
            failure.Format(" check %d: %s;", row->GetFailedCheck(i), row->GetFailureMessage(i).GetString());
            failures += failure;
        }
        Assert(3, passed, (vekString("the printer row failed against the private scheduler:") + failures).GetString());
        Assert(4, row->GetNotes() == vekString("No notes found"), (vekString("the printer row skipped: ") + row->GetNotes()).GetString());
        return passed;
    }

    // One page, in landscape, the size of a label.
    void CheckDocument(int check, const std::string& path, const char* what)
    {
        std::string info;
        if (!Assert(check, RunTool({"pdfinfo", path}, &info) == 0, (vekString("pdfinfo could not read ") + what).GetString()))
            return;
        Assert(check + 1, info.find("Pages:           1\n") != std::string::npos,
               (vekString(what) + " is not one page: " + info.c_str()).GetString());
        const auto size = info.find("Page size:");
        double width = 0;
        double height = 0;
        if (size != std::string::npos)
            std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height);
        Assert(check + 2, width > height && width > 200 && width < 300,
               (vekString(what) + " is not a landscape label page: " + info.c_str()).GetString());
        // The picture and the paper both show: a grey picture of the page (a PGM image, three
        // header lines) has dark and light pixels.
        std::string grey;
        RunTool({"pdftoppm", "-r", "30", "-gray", path}, &grey);
        size_t start = 0;
        for (int lines = 0; lines < 3 && start < grey.size(); ++start)
            lines += grey[start] == '\n' ? 1 : 0;
        int dark = 0;
        int light = 0;
        for (size_t i = start; i < grey.size(); ++i) {
            const auto level = static_cast<unsigned char>(grey[i]);
            dark += level < 64 ? 1 : 0;
            light += level > 192 ? 1 : 0;
        }
        Assert(check + 3, dark > 0 && light > 0,
               (vekString(what) + " printed without both picture and paper: dark pixels " +
                vekString(std::to_string(dark).c_str()) + ", light pixels " + vekString(std::to_string(light).c_str()))
                   .GetString());
    }
};

VEK_REGISTER_UTEST(vekLabelPrintingTest);
