// Label printing against a real print scheduler: a private cupsd of the test (its own
// configuration and spool folder, a free port on 127.0.0.1) with two label queues whose
// device writes each job's document to a file. The built-in printer row runs against it; the
// documents must be one landscape label page each. A queue taken offline is listed but not
// online, and a queue that goes away while its job waits makes the job fail. Where cupsd
// cannot start, the test says why and passes.

#include "vekPrinter.h"
#include "vekUTest.h"
#include "vekUTestPrintServer.h"
#include "vekUTestWaitFor.h"

#include "plPrinters.h"
#include "plThread.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const kLabelQueue = "DYMO_LabelWriter_DUO_Label";
const char* const kTapeQueue = "DYMO_LabelWriter_DUO_Tape";

int RunTool(const std::vector<std::string>& arguments, std::string* out = nullptr)
{
    return vekUTestPrintServer::RunTool(arguments, out);
}
} // namespace

class vekLabelPrintingTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestPrintServer server;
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
        platform::Thread remover;
        remover.Start(
            [&]
            {
                removed = vekUTestWaitFor(
                              [&]
                              {
                                  std::string jobs;
                                  return RunTool({"lpstat", "-h", server.Server(), "-o", kLabelQueue}, &jobs) == 0 &&
                                         !jobs.empty();
                              }) &&
                          server.Admin({"lpadmin", "-x", kLabelQueue}) == 0;
            });
        vekPrinter printer;
        const bool printed = printer.PrintBitmap(kLabelQueue, GetDataFilePath("barcode/barcode.bmp"));
        remover.Wait();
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
