// The "Siemens840d" machine type end to end with real export and import scripts: a probing file
// watched at each poll, announced once with its time, exported by the user's script (three
// arguments in manual mode, four with the export trigger in automatic mode), an automatic export
// that fails reported once and tried again when the file changes, a file that disappears, import
// trigger files, the Import command, and the warnings about missing folders and scripts.

#include "OrvaneSiemens840dInterface.h"
#include "OrvaneFileLinkTestKit.h"
#include "plMessageLoop.h"
#include "vekUTest.h"

#include <ctime>
#include <utime.h>

using namespace OrvaneLinkTestKit;
using namespace OrvaneFileLinkTestKit;

namespace {

std::string AsctimeOf(const std::string& path)
{
    const std::time_t time = static_cast<std::time_t>(GetModificationTime(path.c_str()));
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    asctime_r(&local, text);
    std::string result(text);
    if (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}

int CountLines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

class OrvaneSiemens840dInterfaceTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        Scripts scripts(*this);
        m_export = scripts.Install("siemens_export.pl");
        m_import = scripts.Install("siemens_import.pl");
        m_exampleExport = scripts.InstallFile(std::string(ORVANE_EXAMPLES) + "/siemens840d/Export.pl", "Export.pl");
        m_exampleImport = scripts.InstallFile(std::string(ORVANE_EXAMPLES) + "/siemens840d/Import.pl", "Import.pl");
        m_scripts = scripts.GetFolder();
        m_folder = TestFolder("siemens");
        DeleteDirectoryTree(m_folder.c_str());
        for (const char* sub : {"/control", "/msr", "/fitfrom", "/fitto"})
            MakeDirPath((m_folder + sub).c_str(), 8);
        m_probing = m_folder + "/control/probe.spf";
        DisplayRecorder display;
        CheckMissing();
        CheckManual();
        CheckAutomatic();
        CheckExamples();
        CheckStopEndsNeverReturningBody(scripts);
        DeleteDirectoryTree(m_folder.c_str());
        return HasPassed();
    }

private:
    std::string m_export;
    std::string m_import;
    std::string m_exampleExport;
    std::string m_exampleImport;
    std::string m_scripts;
    std::string m_folder;
    std::string m_probing;

    std::string Config(const std::string& root, const std::string& exportScript, const std::string& importScript)
    {
        return "[Siemens840d]\r\nSPFProbingFile=" + root + "/control/probe.spf\r\nMSRToDir=" + root +
               "/msr/\r\nFitFromDir=" + root + "/fitfrom\r\nFitToDir=" + root + "/fitto\r\nImportPerl=" + importScript +
               "\r\nExportPerl=" + exportScript + "\r\nPollTime=30\r\nAutoExportTrigger=" + m_folder +
               "/export.trg\r\nAutoImportTrigger=" + m_folder + "/import.trg\r\n";
    }

    // An export script that writes its file and then never returns: a stop signal 3 s into it
    // ends the program's loop within the bound (5 s, with room for a busy machine), and the log
    // says the stop ended the script's run. As a table: a loop that counts, a regex loop without
    // /g, a loop tried again inside an eval, a read of a socket nobody writes to by a hash
    // element, a buffered print to a socket nobody reads, a loop after a piped open of a command
    // of 60 s, a waitpid for a child of open "-|" that sleeps 60 s, a system of a shell's pipeline
    // of 45 s (its commands are told to end); SIGTERM, SIGINT and SIGHUP.
    void CheckStopEndsNeverReturningBody(Scripts& scripts)
    {
        int check = 100;
        for (const NeverReturningCase& test : NeverReturningCases())
        {
            if (test.check != 0)
                check = test.check + 5;
            const std::string what = std::string(test.kind) + ", signal " + std::to_string(test.signal) + ": ";
            const std::string mark = m_folder + "/siemens-never-returns.started";
            const std::string source = m_folder + "/siemens_never_returns.pl";
            WriteFile(source, "our $g_Out = 'written';\nif (open(my $out, '>', '" + m_folder +
                                  "/msr/never.msr')) { print $out \"MSR\\n\"; close($out); }\n" +
                                  NeverReturningBody(test.kind, mark) + "\n");
            const std::string script = scripts.InstallFile(source, "siemens_never_returns.pl");
            Configuration config(m_folder + "/siemens.cfg", Config(m_folder, script, m_import));
            FrameDouble frame;
            LogDouble log;
            OrvaneSiemens840dInterface machine("Siemens840d", 1);
            machine.Initialise(&frame, &log, false, nullptr);
            WriteFile(m_probing, "P1 1 2 3\n");
            bool exported = false;
            const double took = SecondsFromSignalToEnd(mark, test.signal,
                                                       [&]
                                                       {
                                                           if (exported)
                                                               return;
                                                           exported = true;
                                                           machine.OnExport();
                                                       });
            Assert(check, took >= 0.0 && took < 20.0,
                   (what +
                    "the stop signal should end the program's loop within the bound while the script loops; it "
                    "took " +
                    std::to_string(took) + " s")
                       .c_str());
            Assert(check + 1, Dump(log).find("the program is stopping: the script was ended") != std::string::npos,
                   (what + "the log should say the stop ended the script's run:\n" + Dump(log)).c_str());
            std::remove(m_probing.c_str());
            check += 2;
        }
    }

    // The README's example scripts: an export of the probing file and an import of a fitting
    // file.
    void CheckExamples()
    {
        Configuration config(m_folder + "/siemens.cfg", Config(m_folder, m_exampleExport, m_exampleImport));
        FrameDouble frame;
        LogDouble log;
        OrvaneSiemens840dInterface machine("Siemens840d", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        WriteFile(m_probing, "P1 1 2 3\n\nP2 4 5 6\n");
        machine.OnTimer(1);
        machine.OnExport();
        const std::string msr = m_folder + "/msr/probe.msr";
        Assert(90, log.HasRow({"*M*", "Exported 2 lines to " + msr}) && ReadFile(msr) == "P1 1 2 3\nP2 4 5 6\n",
               ("the example export script did not write the measurement file:\n" + Dump(log)).c_str());
        const std::string fit = m_folder + "/fitfrom/PC_example.spf";
        WriteFile(fit, "R1=0.5\n");
        Assert(91, machine.ImportFile(fit.c_str()) && ReadFile(m_folder + "/fitto/PC_example.spf") == "R1=0.5\n" &&
                       log.HasRow({"*M*", "Imported " + m_folder + "/fitto/PC_example.spf"}),
               ("the example import script did not hand the fitting file on:\n" + Dump(log)).c_str());
    }

    void CheckMissing()
    {
        const std::string nowhere = m_folder + "/nowhere";
        Configuration config(m_folder + "/siemens.cfg", Config(nowhere, "none", "absent.pl"));
        FrameDouble frame;
        LogDouble log;
        OrvaneSiemens840dInterface machine("Siemens840d", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        const std::vector<std::vector<std::string>> expected = {
            {"*W*", "SPFProbingFile directory " + nowhere + "/control missing"},
            {"*W*", "MSRToDir directory " + nowhere + "/msr missing"},
            {"*W*", "FitFromDir directory " + nowhere + "/fitfrom missing"},
            {"*W*", "FitToDir directory " + nowhere + "/fitto missing"},
            {"*W*", "ImportPerl " + m_scripts + "/absent.pl missing"},
            {"*W*", "ExportPerl not set"},
        };
        for (const auto& row : expected)
            Assert(1, log.HasRow(row), ("missing warning \"" + row[1] + "\" in:\n" + Dump(log)).c_str());
        Assert(3, !log.HasRow({"*W*", "Export " + m_scripts + "/none missing"}),
               ("a script not set was looked for as a file \"none\":\n" + Dump(log)).c_str());
        Assert(2, machine.IsPolling() && frame.timerPeriod == 30, "the interface does not poll every 30 ms");
        CheckNotSet();
    }

    // Folder keys left out (their default "none") name no folder: that is said, and no folder
    // called "none" is looked for.
    void CheckNotSet()
    {
        Configuration config(m_folder + "/siemens.cfg", "[Siemens840d]\r\nPollTime=30\r\n");
        FrameDouble frame;
        LogDouble log;
        OrvaneSiemens840dInterface machine("Siemens840d", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        for (const char* key : {"SPFProbingFile", "MSRToDir", "FitFromDir", "FitToDir", "ImportPerl", "ExportPerl"})
            Assert(4, log.HasRow({"*W*", std::string(key) + " not set"}),
                   (std::string("no \"") + key + " not set\" warning in:\n" + Dump(log)).c_str());
        const std::string all = Dump(log);
        Assert(5, all.find("none missing") == std::string::npos && all.find("directory  missing") == std::string::npos,
               ("a key not set was looked for as a folder \"none\":\n" + all).c_str());
    }

    void CheckManual()
    {
        Configuration config(m_folder + "/siemens.cfg", Config(m_folder, m_export, m_import));
        FrameDouble frame;
        LogDouble log;
        OrvaneSiemens840dInterface machine("Siemens840d", 1);
        machine.Initialise(&frame, &log, false, nullptr);
        Assert(10, log.Count(0, "*W*") == 0, ("warnings with everything in place:\n" + Dump(log)).c_str());
        machine.OnTimer(1);
        Assert(11, log.HasRow({"*M*", "Waiting for " + m_probing}) && !log.HasRow({"*M*", "Or " + m_folder + "/import.trg"}),
               ("the manual mode's waiting message is wrong:\n" + Dump(log)).c_str());
        OrvaneCommandUI ui;
        machine.OnUpdateExport(ui);
        Assert(12, !ui.enabled, "Export is enabled without a probing file");

        WriteFile(m_probing, "P1 1 2 3\n");
        machine.OnTimer(1);
        machine.OnTimer(1);
        Assert(13, log.Count(1, "File available for Export (" + AsctimeOf(m_probing) + ")") == 1,
               ("the probing file was not announced once with its time:\n" + Dump(log)).c_str());
        machine.OnUpdateExport(ui);
        Assert(14, ui.enabled, "Export is not enabled with a probing file");

        machine.OnExport();
        const std::string msr = m_folder + "/msr";
        Assert(15, log.HasRow({"*M*", "Exported 3 -d " + m_probing + " " + msr}),
               ("the export script did not get three arguments or its g_Out was not logged:\n" + Dump(log)).c_str());
        Assert(16, ReadFile(msr + "/probe.msr") == "MSR P1 1 2 3\n", "the export script's output is wrong");
        machine.OnUpdateExport(ui);
        Assert(17, !ui.enabled && !machine.IsAvailable(), "Export stays enabled after a successful export");
        const size_t from = log.rows.size();
        machine.OnTimer(1);
        Assert(18, FindRow(log, {"*M*", "Waiting for " + m_probing}, from) >= 0, "waiting was not announced again");

        // A file that goes before it is exported.
        WriteFile(m_probing, "P2\n");
        machine.OnTimer(1);
        std::remove(m_probing.c_str());
        machine.OnTimer(1);
        machine.OnTimer(1);
        Assert(19, log.Count(1, "File has disappeared") == 1 && !machine.IsAvailable(),
               "a vanished probing file was not reported once");

        // The Import command: a fitting file beside its capture file goes to the import script.
        const std::string fit = m_folder + "/fitfrom/PC_202612131500_0001.spf";
        WriteFile(m_folder + "/fitfrom/PC_202612131500.msr", "capture\n");
        WriteFile(fit, "R1=2.5\n");
        frame.fileToOpen = fit;
        machine.OnImport();
        Assert(20, ReadFile(m_folder + "/fitto/PC_202612131500_0001.spf") == "R1=2.5\n" &&
                       log.HasRow({"*M*", "Imported " + m_folder + "/fitto/PC_202612131500_0001.spf"}),
               ("the Import command did not run the import script:\n" + Dump(log)).c_str());

        machine.OnConnect();
        Assert(21, !machine.IsPolling() && log.HasRow({"*M*", "Not Connected"}), "Connect while polling did not disconnect");
        std::remove((msr + "/runs.txt").c_str());
    }

    void CheckAutomatic()
    {
        Configuration config(m_folder + "/siemens.cfg", Config(m_folder, m_export, m_import));
        FrameDouble frame;
        LogDouble log;
        OrvaneSiemens840dInterface machine("Siemens840d", 0);
        machine.Initialise(&frame, &log, false, nullptr);
        machine.OnTimer(1);
        Assert(30, log.HasRow({"*M*", "Or " + m_folder + "/import.trg"}), "the import trigger was not announced");

        // Exported at once with the export trigger as the fourth argument.
        const std::string msr = m_folder + "/msr";
        const std::string trigger = m_folder + "/export.trg";
        WriteFile(m_probing, "P3\n");
        machine.OnTimer(1);
        Assert(31, log.HasRow({"*M*", "Exported 4 -d " + m_probing + " " + msr + " " + trigger}),
               ("the automatic export did not get four arguments:\n" + Dump(log)).c_str());
        Assert(32, ReadFile(trigger) == msr + "/probe.msr\r\n%\r\n", "the export script did not write the trigger");
        OrvaneCommandUI ui;
        machine.OnUpdateExport(ui);
        Assert(33, !ui.enabled, "Export is enabled in automatic mode");

        // A failing automatic export: reported once, not repeated at every poll, tried again
        // when the file changes.
        const size_t shown = ShownTexts().size();
        WriteFile(m_probing, "bad\n");
        machine.OnTimer(1);
        machine.OnTimer(1);
        machine.OnTimer(1);
        Assert(34, CountLines(ReadFile(msr + "/runs.txt")) == 2,
               "a failed automatic export was run again although the file did not change");
        Assert(35, ShownTexts().size() == shown + 1 &&
                       log.Count(1, "Automatic export of " + m_probing +
                                        " failed; it is tried again when the file changes or at Connect") == 1,
               ("the failed automatic export was not reported once:\n" + Dump(log)).c_str());
        WriteFile(m_probing, "P4 good\n");
        struct utimbuf later{};
        later.actime = later.modtime = static_cast<time_t>(GetModificationTime(m_probing.c_str()) + 10);
        utime(m_probing.c_str(), &later);
        machine.OnTimer(1);
        Assert(36, ReadFile(msr + "/probe.msr") == "MSR P4 good\n" && !machine.IsAvailable(),
               "the changed probing file was not exported");

        // The import trigger: incomplete (warned once), completed (imported, deleted).
        const std::string fit = m_folder + "/fitfrom/auto.spf";
        WriteFile(fit, "R2=1\n");
        const std::string importTrigger = m_folder + "/import.trg";
        WriteFile(importTrigger, fit + "\r\n");
        machine.OnTimer(1);
        machine.OnTimer(1);
        Assert(37, log.Count(1, "Import trigger is not fully formed, waiting...") == 1,
               ("an incomplete trigger was not warned about once:\n" + Dump(log)).c_str());
        WriteFile(importTrigger, fit + "\r\n%\r\n");
        machine.OnTimer(1);
        Assert(38, ReadFile(m_folder + "/fitto/auto.spf") == "R2=1\n" && GetPathType(importTrigger.c_str()) != vekPATH_FILE &&
                       log.HasRow({"*M*", "Imported " + m_folder + "/fitto/auto.spf"}),
               ("the complete trigger was not imported and deleted:\n" + Dump(log)).c_str());

        // Once the program is stopping, a changed probing file and a complete trigger start
        // nothing: the poll before the window closes runs no script.
        WriteFile(m_probing, "P5 late\n");
        later.actime = later.modtime = static_cast<time_t>(GetModificationTime(m_probing.c_str()) + 20);
        utime(m_probing.c_str(), &later);
        WriteFile(importTrigger, fit + "\r\n%\r\n");
        platform::MessageLoop::Quit(0);
        machine.OnTimer(1);
        const bool exported = ReadFile(msr + "/probe.msr") == "MSR P5 late\n";
        const bool imported = GetPathType(importTrigger.c_str()) != vekPATH_FILE;
        platform::MessageLoop::Run(); // ends at once, and the stop with it
        Assert(6500, !exported && !imported,
               ("a poll while the program stopped ran the script:\n" + Dump(log)).c_str());
        machine.OnTimer(1);
        Assert(6501, ReadFile(msr + "/probe.msr") == "MSR P5 late\n",
               ("the probing file was not exported once the stop was over:\n" + Dump(log)).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneSiemens840dInterfaceTest);
