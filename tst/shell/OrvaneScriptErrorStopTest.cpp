// A stop signal while a script's failure is shown: orvane on a private X server, its Serial link
// on a pseudo-terminal or its Siemens840d link exporting automatically, and a script that dies.
// The link's poll shows the "Fatal Perl Error" display and waits in its loop; SIGTERM, SIGINT or
// SIGHUP then arrives. The program must end the normal way: exit code 0 and no lock file left in
// its runtime folder, not a crash because the link went while its poll still waited for the
// display. Serial gets 3,000 records in one write, the last of which the script refuses;
// Siemens840d a probing file of 3,000 lines whose export the script refuses. Two rows first
// press the display's Save, so that the signal comes while its file dialog waits in a loop of
// its own, one of them then on the question whether to replace a file. Without Xvfb the test
// is skipped and says so.

#include "../vekOrvaneProgram.h"
#include "plSerialDevice.h"
#include "vekUTest.h"
#include "vekUTestXServer.h"
#include "vekXScreen.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vekOrvaneProgram;

// Generous deadlines for a busy machine.
constexpr int SCRIPT_STOP_START_MS = 60000;
constexpr int SCRIPT_STOP_SHOWN_MS = 60000;
constexpr int SCRIPT_STOP_END_MS = 60000;
constexpr int SCRIPT_STOP_RECORDS = 3000;

// The folder the program finds its scripts in (the install folder beside the test's, when the
// build has one).
std::string ScriptsFolder(const Folder& folder)
{
    const fs::path install = fs::path(folder.Path()) / ".." / "install";
    const fs::path base = fs::is_directory(install) ? install : fs::path(folder.Path());
    return (base / "common" / "scripts").string();
}

// A mapped window that is neither the main window nor a popup and large enough for a dialog.
// The program's dialogs shown besides its main window, bottom to top.
std::vector<vekXScreen::Window> Dialogs(const std::string& display, const vekXScreen::Window& main)
{
    std::vector<vekXScreen::Window> dialogs;
    for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
        if (window.id != main.id && !window.popup && window.width >= 200 && window.height >= 150)
            dialogs.push_back(window);
    return dialogs;
}

bool DialogShown(const std::string& display, const vekXScreen::Window& main)
{
    return !Dialogs(display, main).empty();
}

// The lock files (named mutexes) left in the folder.
std::string LockFilesIn(const std::string& folder)
{
    std::string files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".mutex")
            files += entry.path().filename().string() + " ";
    return files;
}

struct LinkRow
{
    const char* type;
    int signal;
    const char* signalName;
    bool save;            // the display's Save is pressed first: its file dialog is open at the signal
    bool replace = false; // an existing file's name is then typed: the question whether to replace it is open
};

// The program's windows besides its main window, small ones (a question) among them.
size_t WindowsBesides(const std::string& display, const vekXScreen::Window& main)
{
    size_t count = 0;
    for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
        if (window.id != main.id && !window.popup && window.width >= 100 && window.height >= 50)
            ++count;
    return count;
}

} // namespace

class OrvaneScriptErrorStopTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestXServer server;
        const vekXScreen::ServerStart start = vekXScreen::StartServer(*this, 13350, server, 1024, 768);
        if (start != vekXScreen::ServerStart::Started)
            return start == vekXScreen::ServerStart::Skipped;
        const LinkRow rows[] = {
            {"Serial", SIGTERM, "SIGTERM", false},      {"Serial", SIGINT, "SIGINT", false},
            {"Serial", SIGHUP, "SIGHUP", false},        {"Siemens840d", SIGTERM, "SIGTERM", false},
            {"Siemens840d", SIGINT, "SIGINT", false},   {"Siemens840d", SIGHUP, "SIGHUP", false},
            {"Serial", SIGTERM, "SIGTERM", true},       {"Siemens840d", SIGHUP, "SIGHUP", true},
            {"Serial", SIGTERM, "SIGTERM", true, true},
        };
        int check = 13351;
        for (const LinkRow& row : rows)
        {
            RunRow(server.GetDisplay(), row, check);
            check += row.replace ? 6 : row.save ? 5 : 4;
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return HasPassed();
    }

private:
    void RunRow(const std::string& display, const LinkRow& row, int check)
    {
        const std::string what = std::string(row.type) + ", " + row.signalName +
                                 (row.replace ? ", the question whether to replace a file open"
                                  : row.save  ? ", the file dialog of Save open"
                                              : "") +
                                 ": ";
        const bool serial = std::string(row.type) == "Serial";
        Folder folder("script-error-stop");
        const std::string scripts = ScriptsFolder(folder);
        fs::create_directories(scripts);
        const std::string script = "script_error_stop_" + std::to_string(getpid()) + ".pl";
        platform::SerialDevice master;
        std::string slave;
        const std::string probing = folder.File("probing");
        const std::string msr = folder.File("msr");
        const std::string file = probing + "/PROBE.SPF";
        if (serial)
        {
            if (!Assert(check, platform::SerialDevice::OpenPseudoTerminal(master, slave),
                        (what + "no pseudo-terminal pair").c_str()))
                return;
            WriteText(scripts + "/" + script, "our ($g_State, $g_Data);\n"
                                              "die \"The probe record was refused: $g_Data\\n\"\n"
                                              "    if defined $g_Data && $g_Data =~ /refuse/;\n"
                                              "1;\n");
            const std::string settings = folder.File("port.cfg");
            WriteText(settings, "[COMMSETUP]\nCommPort=" + slave +
                                    "\nBaudRate=19200\nDataBits=8\nParity=0\nStopBits=1\nXonXoff=false\n");
            folder.WriteConfiguration("[Connection]\nMachineType=Serial\n[Serial]\nExportPerl=" + script +
                                      "\nPortSettings=" + settings + "\nPollTime=40\n[Logging]\nEnable=false\n");
        }
        else
        {
            fs::create_directories(probing);
            fs::create_directories(msr);
            WriteText(scripts + "/" + script, "die \"The export of the probing file was refused\\n\";\n");
            folder.WriteConfiguration("[Connection]\nMachineType=Siemens840d\n[DESKTOP]\nAutoMode=true\n"
                                      "[Siemens840d]\nSPFProbingFile=" +
                                      file + "\nMSRToDir=" + msr + "\nFitFromDir=" + msr + "\nFitToDir=" + msr +
                                      "\nExportPerl=" + script + "\nAutoExportTrigger=" + msr +
                                      "/export.trg\nAutoImportTrigger=" + msr +
                                      "/import.trg\nPollTime=50\n[Logging]\nEnable=false\n");
        }
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        Child program(folder);
        vekXScreen::Window main;
        const bool started =
            program.Start({}) && program.WaitReady(SCRIPT_STOP_START_MS) &&
            program.WaitFor([&] { return vekXScreen::FindMainWindow(display, main); }, SCRIPT_STOP_START_MS);
        if (!Assert(check, started, (what + "the main window was not shown; output: " + program.GetOutput()).c_str()))
        {
            program.SignalEnded(SIGTERM);
            fs::remove(scripts + "/" + script);
            return;
        }
        program.WaitUntilSettled();
        // The script's failure: the link's poll shows it and waits for the display to close.
        if (serial)
        {
            std::string records;
            for (int i = 1; i <= SCRIPT_STOP_RECORDS; ++i)
                records += "probe " + std::to_string(i) + " X" + std::to_string(i) + ".25" + "\r\n";
            records += "refuse " + std::to_string(SCRIPT_STOP_RECORDS + 1) + "\r\n";
            master.Write(records.data(), static_cast<int>(records.size()), SCRIPT_STOP_SHOWN_MS);
        }
        else
        {
            std::string lines;
            for (int i = 1; i <= SCRIPT_STOP_RECORDS; ++i)
                lines += "N" + std::to_string(i) + " G01 X" + std::to_string(i) + ".25" + " Y0 Z0\n";
            WriteText(file, lines);
        }
        const bool shown =
            program.WaitFor([&] { return DialogShown(display, main); }, SCRIPT_STOP_SHOWN_MS) && program.IsRunning();
        if (!Assert(
                check + 1, shown,
                (what + "the script's failure should be shown in a dialog; output: " + program.GetOutput()).c_str()))
        {
            program.SignalEnded(SIGTERM);
            fs::remove(scripts + "/" + script);
            return;
        }
        if (row.save)
        {
            // Save sits in the display's bottom left corner.
            const std::vector<vekXScreen::Window> shownDialogs = Dialogs(display, main);
            const vekXScreen::Window& box = shownDialogs.back();
            const bool saving =
                vekXScreen::Click(display, box.x + 30, box.y + box.height - 22) &&
                program.WaitFor([&] { return Dialogs(display, main).size() >= 2; }, SCRIPT_STOP_SHOWN_MS);
            if (!Assert(
                    check + 4, saving,
                    (what + "Save should open a file dialog over the display; output: " + program.GetOutput()).c_str()))
            {
                program.SignalEnded(SIGTERM);
                fs::remove(scripts + "/" + script);
                return;
            }
        }
        if (row.replace)
        {
            const std::string existing = folder.File("saved-failure.txt");
            WriteText(existing, "an earlier failure\n");
            const size_t before = WindowsBesides(display, main);
            const bool asked =
                vekXScreen::TypeLine(display, existing) &&
                program.WaitFor([&] { return WindowsBesides(display, main) > before; }, SCRIPT_STOP_SHOWN_MS);
            if (!Assert(check + 5, asked,
                        (what + "the file dialog should ask whether to replace " + existing +
                         "; output: " + program.GetOutput())
                            .c_str()))
            {
                program.SignalEnded(SIGTERM);
                fs::remove(scripts + "/" + script);
                return;
            }
        }
        program.Signal(row.signal);
        const bool ended = program.WaitEnded(SCRIPT_STOP_END_MS);
        if (!ended)
            program.Kill();
        Assert(check + 2, ended && program.GetExitCode() == 0,
               (what + "the stop signal while the failure was shown should end the program with code 0; ended " +
                (ended ? "with code " + std::to_string(program.GetExitCode()) : std::string("not at all")) +
                "; output: " + program.GetOutput())
                   .c_str());
        const std::string left = LockFilesIn(folder.File("runtime"));
        Assert(check + 3, left.empty(), (what + "the program should remove its lock files; left: " + left).c_str());
        fs::remove(scripts + "/" + script);
    }
};
VEK_REGISTER_UTEST(OrvaneScriptErrorStopTest);
