// The windows as a person sees them under a real X server. The test starts a private Xvfb on
// a free display number and runs itself once per machine type on it: the child makes the
// main window at its default size (1024 x 768), shows each page of its tabbed splitters and
// the dialogs the program opens for that type, grabs each as a picture into the folder
// "screenshots" beside the test, and checks each window's controls: none outside its window,
// no two lying on each other, every button painting something, every label showing its whole
// text. Without Xvfb the test is skipped and says so. On the first screen and at 200 % one
// child runs again under a window manager (openbox), whose frame must lie on the screen with
// the title bar in reach; without openbox that run is skipped and says so.

#include "../appframework/vekAppFrameworkFixture.h"
#include "../comms/vekCommsTestKit.h"
#include "OrvaneDoc.h"
#include "OrvaneFanucOffline.h"
#include "OrvaneFrame.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneInterface.h"
#include "vekCommandListCtrl.h"
#include "vekCommandView.h"
#include "vekConfig.h"
#include "vekCoordinateSystem.h"
#include "vekDLLInfoCtrl.h"
#include "vekDlgAboutBase.h"
#include "vekDlgCommand.h"
#include "vekDlgCsy.h"
#include "vekDlgCsyTPL.h"
#include "vekDlgEmail.h"
#include "vekDlgLanguage.h"
#include "vekDlgMasterData.h"
#include "vekDlgMill.h"
#include "vekDlgTemplate.h"
#include "vekDlgTestComplete.h"
#include "vekDlgTextDisplay.h"
#include "vekErrorMGR.h"
#include "vekHtmlView.h"
#include "vekLayoutCheck.h"
#include "vekMailSender.h"
#include "vekMillView.h"
#include "vekPathUtils.h"
#include "vekSplitterWnd.h"
#include "vekTabbedSplitter.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekUTestXServer.h"
#include "vekXKeyboard.h"
#include "vekXScreen.h"

#include "plButton.h"
#include "plClock.h"
#include "plDesktop.h"
#include "plEditControl.h"
#include "plFileDialog.h"
#include "plFont.h"
#include "plImage.h"
#include "plInput.h"
#include "plMessageLoop.h"
#include "plProcess.h"
#include "plScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kMachineVariable = "ORVANE_SCREENSHOT_MACHINE";
const char* const kFolderVariable = "ORVANE_SCREENSHOT_FOLDER";
const char* const kMachineTypes[] = {"IPP", "Gage", "Mill", "Fanuc16i", "Siemens840d", "Serial"};

// The screens an operator uses: the main window at its default size on a larger screen, the
// main window filling a full-HD screen, and the same screen at 200 % (the toolkit's scale).
struct Screen
{
    const char* name;   // the pictures' folder
    int width;          // the X server's screen
    int height;
    const char* scale;  // the toolkit's scale factor
    bool fill;          // the main window fills the screen (else 1024 x 768)
};
const Screen kScreens[] = {
    {"1024x768", vekUTestXServer::SCREEN_WIDTH, vekUTestXServer::SCREEN_HEIGHT, "1", false},
    {"1920x1080", 1920, 1080, "1", true},
    {"1920x1080-200", 1920, 1080, "2", true},
};
const char* const kFillVariable = "ORVANE_SCREENSHOT_FILL";
// The left column's width kept in the configuration the main window opens with.
const int kKeptLeftWidth = 254;
const char* const kKeptVariable = "ORVANE_SCREENSHOT_KEPT";

// A window left by an operator elsewhere, opened on the first screen: what the configuration
// kept, and how the window and its left column open.
struct KeptRow
{
    const char* name;   // the picture's name
    const char* size;   // SIZE as kept (screen pixels)
    const char* split;  // SPLITTERXWIDTH as kept
    int left;           // the left column's width it opens with (0: any that leaves the right its room)
    int width;          // the window's width and height it opens with (0: the screen's)
    int height;
};
const KeptRow kKeptRows[] = {
    {"kept-split-zero", "0 0 1024 768", "0", 250, 1024, 768},
    {"kept-split-negative", "0 0 1024 768", "-50", 250, 1024, 768},
    {"kept-split-text", "0 0 1024 768", "abc", 250, 1024, 768},
    {"kept-split-wide", "0 0 1024 768", "900", 0, 1024, 768},
    {"kept-split-other-screen", "0 0 1920 1080", "1299", 0, 0, 0},
    {"kept-partly-off", "600 500 1624 1268", "254", 254, 1024, 768},
};
const char* const kKeptMachineTypes[] = {"IPP", "Mill"};
// The child runs under a window manager.
const char* const kWindowManagerVariable = "ORVANE_SCREENSHOT_WM";

bool Inside(const platform::Rect& inner, const platform::Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string ScreenshotStr(const vekString& text)
{
    return text.GetString();
}

// Reads what the process writes until it ends or the deadline passes (then it is ended).
std::string CollectOutput(platform::Process& process, int milliseconds, bool& ended)
{
    std::string output;
    char buffer[4096];
    const uint64_t deadline = platform::Clock::TickCount64() + milliseconds;
    for (;;) {
        const int count = process.Read(buffer, sizeof buffer);
        if (count > 0) {
            output.append(buffer, count);
            continue;
        }
        if (process.GetState() != platform::Process::State::Running) {
            for (int rest = process.Read(buffer, sizeof buffer); rest > 0; rest = process.Read(buffer, sizeof buffer))
                output.append(buffer, rest);
            ended = true;
            return output;
        }
        if (platform::Clock::TickCount64() > deadline) {
            process.Kill(124);
            ended = false;
            return output;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A dialog the program opens, made and shown modeless for its picture.
struct DialogRow
{
    const char* machineType;  // the child that shows it
    const char* name;         // the picture's name
    std::function<std::unique_ptr<vekDlgBase>(OrvaneFrame&)> make;
};

std::unique_ptr<vekDlgBase> MasterData(OrvaneFrame& frame, int mode, const char* title)
{
    vekDlgTemplate request(vekString("MasterData"), vekString(title));
    request.SetMode(mode);
    request.SetText(vekString("Master"));
    return std::make_unique<vekDlgMasterData>(&frame, request);
}

} // namespace

class OrvaneScreenshotTest : public vekUTest
{
public:
    bool Run() override
    {
        const char* machine = std::getenv(kMachineVariable);
        if (machine != nullptr)
            return RunChild(machine);
        return RunParent();
    }

private:
    vekUTestScratchFolder* m_scratch = nullptr;
    std::string m_folder;

    bool RunParent()
    {
        const std::string xvfb = vekUTestXServer::FindProgram("Xvfb");
        if (xvfb.empty()) {
            AddNote("SKIPPED: Xvfb is not installed (scripts/setup.sh installs the package xvfb)");
            return true;
        }
        // This process runs the toolkit offscreen (waiting for an X server pumps its messages);
        // only the children show their windows on the X server.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        platform::MessageLoop::Initialise();
        const fs::path folder = fs::absolute("screenshots");
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
        const std::string program = ScreenshotStr(GetProgramPath());
        int check = 10;
        for (const Screen& screen : kScreens) {
            vekUTestXServer server;
            const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
            if (!Assert(1, server.Start(xvfb, screen.width, screen.height),
                        ("Xvfb did not start on any free display number from :90 to :189 with a screen of " + size).c_str()))
                return false;
            setenv("DISPLAY", server.GetDisplay().c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("QT_SCALE_FACTOR", screen.scale, 1);
            const fs::path pictures = folder / screen.name;
            fs::create_directories(pictures, error);
            setenv(kFolderVariable, pictures.c_str(), 1);
            setenv(kFillVariable, screen.fill ? "1" : "0", 1);
            for (const char* type : kMachineTypes)
                RunOneChild(program, check++, std::string(screen.name) + " " + type, type);
            if (!screen.fill || std::string(screen.scale) != "1")
                RunUnderWindowManager(program, screen.name);
            if (screen.fill)
                continue;
            for (const char* type : kKeptMachineTypes) {
                for (const KeptRow& row : kKeptRows) {
                    setenv(kKeptVariable, row.name, 1);
                    RunOneChild(program, 15, std::string(screen.name) + " " + type + " " + row.name, type);
                }
            }
            unsetenv(kKeptVariable);
        }
        unsetenv("QT_SCALE_FACTOR");
        unsetenv(kMachineVariable);
        AddNote(("pictures in " + folder.string()).c_str());
        return HasPassed();
    }

    // One child under openbox on the display, started once openbox owns the screen (the
    // window manager's check window on the root).
    void RunUnderWindowManager(const std::string& program, const std::string& screenName)
    {
        const std::string openbox = vekUTestXServer::FindProgram("openbox");
        const std::string xprop = vekUTestXServer::FindProgram("xprop");
        if (openbox.empty() || xprop.empty())
        {
            AddNote(("SKIPPED under a window manager on " + screenName +
                     ": openbox or xprop is not installed (scripts/setup.sh installs them)")
                        .c_str());
            return;
        }
        platform::Process manager;
        manager.EndWithCaller();
        if (!Assert(94, manager.Start({openbox, "--sm-disable"}, "", platform::Process::Mode::Pipes),
                    (screenName + ": openbox did not start").c_str()))
            return;
        bool owned = false;
        std::string answer;
        const uint64_t deadline = platform::Clock::TickCount64() + 60000;
        while (!owned && platform::Clock::TickCount64() < deadline &&
               manager.GetState() == platform::Process::State::Running)
        {
            platform::Process query;
            bool ended = false;
            answer = query.Start({xprop, "-root", "_NET_SUPPORTING_WM_CHECK"}, "", platform::Process::Mode::Pipes)
                         ? CollectOutput(query, 10000, ended)
                         : std::string();
            owned = answer.find("window id") != std::string::npos;
            if (!owned)
                platform::MessageLoop::PumpFor(100);
        }
        if (Assert(95, owned,
                   (screenName + ": openbox did not take the screen; xprop answered \"" + answer + "\"").c_str()))
        {
            setenv(kWindowManagerVariable, "1", 1);
            RunOneChild(program, 96, screenName + " IPP under openbox", "IPP");
            unsetenv(kWindowManagerVariable);
        }
        manager.Kill(0);
    }

    void RunOneChild(const std::string& program, int check, const std::string& name, const char* type)
    {
        setenv(kMachineVariable, type, 1);
        platform::Process child;
        const bool started = child.Start({program, "OrvaneScreenshotTest"}, "", platform::Process::Mode::Pipes);
        bool ended = false;
        const std::string output = started ? CollectOutput(child, 600000, ended) : std::string();
        Assert(check, started && ended && child.GetExitCode() == 0,
               (name + ": the windows under X have faults (exit " + std::to_string(child.GetExitCode()) + "):\n" + output)
                   .c_str());
    }

    // One machine type's main window and dialogs, in this process on the X server.
    bool RunChild(const std::string& type)
    {
        platform::MessageLoop::Initialise();
        const char* folder = std::getenv(kFolderVariable);
        m_folder = folder != nullptr ? folder : ".";
        vekUTestScratchFolder scratch(("OrvaneScreenshot" + type).c_str());
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        m_scratch = &scratch;
        vekConfig::SetConfigDirectory(scratch.GetPath() + "/");
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile("Orvane");
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string client = std::to_string(ports[0]);
        // The window as an operator left it: its size (in screen pixels) and the splitter's bar.
        const char* fill = std::getenv(kFillVariable);
        const bool fills = fill != nullptr && std::string(fill) == "1";
        const platform::Rect size = fills ? platform::Desktop::GetWorkArea() : platform::Rect{0, 0, 1024, 768};
        const double scale = platform::Desktop::GetScaleFactor();
        char kept[128];
        std::snprintf(kept, sizeof kept, "[DESKTOP]\nSIZE=%ld %ld %ld %ld\nSPLITTERXWIDTH=%d\n", std::lround(size.left * scale),
                      std::lround(size.top * scale), std::lround(size.right * scale), std::lround(size.bottom * scale),
                      kKeptLeftWidth);
        const char* keptName = std::getenv(kKeptVariable);
        const KeptRow* keptRow = nullptr;
        for (const KeptRow& row : kKeptRows)
            if (keptName != nullptr && std::string(keptName) == row.name)
                keptRow = &row;
        if (keptRow != nullptr)
            std::snprintf(kept, sizeof kept, "[DESKTOP]\nSIZE=%s\nSPLITTERXWIDTH=%s\n", keptRow->size, keptRow->split);
        scratch.WriteFile("Orvane.cfg", ("[Connection]\nMachineType=" + type + "\n[SERVER]\nPORTS=" + client + "\n" + client
                                         + "=IPLUSPLUS\n[" + type + "]\nHOST=127.0.0.1\nPORT=" + std::to_string(ports[1])
                                         + "\nRETRY=0\nPollTime=50\n" + kept).c_str());

        OrvaneDoc document;
        OrvaneFrame frame;
        // Made and shown as the program makes its main window.
        if (!Assert(2, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped | platform::StyleVisible, nullptr)
                           && frame.GetInterface() != nullptr,
                    (type + ": the main window was not made").c_str()))
            return false;
        platform::MessageLoop::SetMainWindow(&frame);
        frame.SetDocument(&document);
        frame.OnStartupComplete();
        Settle();
        if (std::getenv(kWindowManagerVariable) != nullptr)
        {
            CheckUnderWindowManager(frame, type, fills ? std::string() : std::string(kept));
            frame.CloseFrame();
            platform::MessageLoop::SetMainWindow(nullptr);
            return HasPassed();
        }
        if (keptRow != nullptr) {
            CheckOpenedAsKept(frame, type, *keptRow);
            frame.CloseFrame();
            platform::MessageLoop::SetMainWindow(nullptr);
            return HasPassed();
        }
        CheckKeptLayout(frame, type, size);
        Settle();
        CheckMainWindow(frame, type);
        CheckDialogs(frame, type);
        CheckSavedSize(frame, type);
        frame.CloseFrame();
        platform::MessageLoop::SetMainWindow(nullptr);
        return HasPassed();
    }

    // Waits until the window manager has framed the window and the frame lies on the work
    // area; answers the frame.
    static platform::Rect WaitForFrame(platform::Window& window)
    {
        const platform::Rect area = platform::Desktop::GetWorkArea();
        const auto placed = [&window, &area]
        { return window.GetFrameRect() != window.GetScreenRect() && Inside(window.GetFrameRect(), area); };
        platform::MessageLoop::PumpUntil(placed, 20000);
        Settle();
        return window.GetFrameRect();
    }

    // Under a window manager the main window's frame, title bar included, lies on the work
    // area at first start, and so do About's buttons. A window the screen holds whole keeps
    // the kept rectangle: sized and sized back, it is saved as it was kept.
    void CheckUnderWindowManager(OrvaneFrame& frame, const std::string& type, const std::string& kept)
    {
        const platform::Rect area = platform::Desktop::GetWorkArea();
        const platform::Rect outer = WaitForFrame(frame);
        const platform::Rect client = frame.GetScreenRect();
        Assert(97, outer != client && Inside(outer, area) && outer.top < client.top,
               (type + " under openbox: the main window's frame lies at " + vekLayoutCheck::RectText(outer) +
                " around " + vekLayoutCheck::RectText(client) + ", not inside the work area " +
                vekLayoutCheck::RectText(area))
                   .c_str());
        SaveScreen(type + "-openbox-screen");
        if (!kept.empty())
        {
            const platform::Rect opened = frame.GetRect();
            frame.SetRect(platform::Rect{opened.left, opened.top, opened.right - 10, opened.bottom - 10});
            Settle();
            frame.SetRect(opened);
            WaitForFrame(frame);
            frame.SavePlacement();
            const std::string saved =
                "[DESKTOP]\nSIZE=" + ScreenshotStr(vekConfig().ReadSectionString("DESKTOP", "SIZE", ""));
            Assert(
                100, kept.rfind(saved + "\n", 0) == 0,
                (type + " under openbox: the window kept as \"" + kept + "\" is saved as \"" + saved + "\"").c_str());
        }
        vekDlgAboutBase about(&frame, frame.GetProductNumber());
        if (!Assert(98, about.Create(), "About under openbox: the dialog was not made"))
            return;
        about.Show(true);
        const platform::Rect dialog = WaitForFrame(about);
        SaveScreen("About-openbox-screen");
        Assert(99, Inside(dialog, area),
               ("About under openbox: its frame " + vekLayoutCheck::RectText(dialog) + " reaches past the work area " +
                vekLayoutCheck::RectText(area))
                   .c_str());
        for (const platform::Window* child : vekLayoutCheck::VisibleChildren(about))
        {
            if (child->GetClassName() == "BUTTON" && !vekLayoutCheck::IsGroupBox(*child))
                Assert(99,
                       Inside(child->GetScreenRect(), area) && Inside(child->GetScreenRect(), about.GetScreenRect()),
                       ("About under openbox: the button " + vekLayoutCheck::Name(*child) + " at " +
                        vekLayoutCheck::RectText(child->GetScreenRect()) + " is not on the screen " +
                        vekLayoutCheck::RectText(area) + " inside the dialog " +
                        vekLayoutCheck::RectText(about.GetScreenRect()))
                           .c_str());
        }
        about.Destroy();
    }

    void SaveScreen(const std::string& name)
    {
        platform::Image screen;
        const std::string file = m_folder + "/" + name + ".png";
        Assert(33, platform::Desktop::GrabScreen(platform::Desktop::GetWorkArea(), screen) && screen.Save(file),
               ("the screen could not be saved as " + file).c_str());
    }

    // A dialog run as the menu runs it and left with Escape from the X server's keyboard: About,
    // and the file dialog of File > Import opened from the keyboard (Alt+F, I). The keyboard is
    // the main window's again, so Alt+F opens the File menu.
    void CheckKeyboardAfterDialog(OrvaneFrame& frame)
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || !frame.HasMenuBar())
            return;
        vekDlgAboutBase about(&frame, frame.GetProductNumber());
        bool escaped = false;
        bool stuck = false;
        // The File menu opens below the bar's first entry.
        const auto openFileMenu = [&frame, display]
        {
            const platform::Point corner = frame.ClientToScreen(platform::Point{0, frame.GetMenuBarHeight()});
            const platform::Rect below{corner.x + 2, corner.y + 2, corner.x + 120, corner.y + 60};
            platform::Image before;
            platform::Desktop::GrabScreen(below, before);
            vekXKeyboard::PressKey(display, "f", true);
            return platform::MessageLoop::PumpUntil(
                [&]
                {
                    platform::Image now;
                    return platform::Desktop::GrabScreen(below, now) && !SamePicture(before, now);
                },
                10000);
        };
        struct Row
        {
            const char* name;
            int check;
            std::function<bool()> shown;
            std::function<bool()> run; // runs the dialog; true when it answered as closed unchosen
        };
        const Row rows[] = {
            {"About", 57, [&about] { return about.IsVisible(); },
             [&about] { return about.DoModal() == vekDlgBase::IDCANCEL; }},
            // Shown once the keyboard is in it: in none of our windows.
            {"Import", 101,
             [] { return platform::FileDialog::GetActive() != nullptr && platform::Window::GetFocus() == nullptr; },
             [&]
             {
                 if (!openFileMenu())
                     return false;
                 vekXKeyboard::PressKey(display, "i", false);
                 // The menu's command runs the file dialog from the loop; it has ended once
                 // Escape went and no file dialog runs.
                 return platform::MessageLoop::PumpUntil(
                     [&] { return (escaped || stuck) && platform::FileDialog::GetActive() == nullptr; }, 60000);
             }},
        };
        for (const Row& row : rows)
        {
            frame.Activate();
            Settle();
            // Looks every 50 ms, also from the dialog's own loop: Escape once it has the keyboard.
            // A dialog Escape did not end is ended after 30 s, and the check fails.
            vekTestDriver driver;
            escaped = false;
            stuck = false;
            int looks = 0;
            std::function<void()> look = [&]
            {
                if (++looks > 600 && !stuck)
                {
                    stuck = true;
                    if (platform::FileDialog* dialog = platform::FileDialog::GetActive())
                        dialog->Reject();
                    if (about.IsVisible())
                        about.EndDialog(-2);
                    return;
                }
                if (!escaped && row.shown())
                {
                    Settle();
                    escaped = vekXKeyboard::PressKey(display, "Escape", false);
                }
                if (!escaped || row.shown())
                    driver.Start(look, 50);
            };
            driver.Start(look, 50);
            const bool unchosen = row.run();
            driver.KillTimer(1);
            const std::string name = row.name;
            if (!Assert(row.check, escaped && !stuck && unchosen,
                        (name + " was not closed by Escape from the keyboard").c_str()))
                continue;
            // The server's keyboard is on a window of ours again (the main window), not on the
            // root, where keys reach no window until a click.
            const auto ours = [&display] { return vekXScreen::KeyboardOnMappedWindow(display); };
            Assert(row.check + 2, platform::MessageLoop::PumpUntil(ours, 10000),
                   ("after " + name + "'s Escape no window of the program has the X server's keyboard").c_str());
            Settle();
            const bool opened = openFileMenu();
            SaveScreen("IPP-AltF-after-" + name);
            Assert(row.check + 1, opened,
                   ("Alt+F after " + name + "'s Escape opened nothing below the menu bar").c_str());
            vekXKeyboard::PressKey(display, "Escape", false);
            Settle();
        }
    }

    // The first layout puts the splitter's bar where the configuration kept it; a window sized
    // larger gives the left column its share of the new room (or keeps its width), and sized
    // back it is as it opened.
    void CheckKeptLayout(OrvaneFrame& frame, const std::string& type, const platform::Rect& size)
    {
        vekSplitterWnd& splitter = frame.GetSplitter();
        const auto leftWidth = [&splitter] {
            const std::vector<int> sizes = splitter.GetPaneSizes();
            return sizes.size() == 2 ? sizes[0] : -1;
        };
        const int opened = leftWidth();
        Assert(84, frame.GetRect() == size && opened == kKeptLeftWidth,
               (type + ": opened at " + vekLayoutCheck::RectText(frame.GetRect()) + " with the left column "
                + std::to_string(opened) + " px wide; the configuration kept " + vekLayoutCheck::RectText(size) + " and "
                + std::to_string(kKeptLeftWidth) + " px").c_str());
        // As it opened, everything is in sight.
        Look(frame, type + "-opened");
        CheckPagesFit(frame, type + "-opened");
        const platform::Rect screen = platform::Desktop::GetWorkArea();
        const platform::Rect larger{size.left, size.top, std::max(size.right, screen.right), std::max(size.bottom, screen.bottom) };
        const platform::Rect grown = larger == size ? platform::Rect{size.left, size.top, size.right - 200, size.bottom - 100} : larger;
        const int before = splitter.GetClientRect().Width();
        frame.SetRect(grown);
        Settle();
        const int after = splitter.GetClientRect().Width();
        const int share = static_cast<int>(std::lround(static_cast<double>(kKeptLeftWidth) * after / before));
        const int resized = leftWidth();
        Assert(85, std::abs(resized - kKeptLeftWidth) <= 1 || std::abs(resized - share) <= 2,
               (type + ": sized from " + std::to_string(before) + " to " + std::to_string(after) + " px, the left column is "
                + std::to_string(resized) + " px wide instead of " + std::to_string(kKeptLeftWidth) + " or its share "
                + std::to_string(share)).c_str());
        frame.SetRect(size);
        Settle();
        Assert(86, std::abs(leftWidth() - kKeptLeftWidth) <= 2,
               (type + ": sized back, the left column is " + std::to_string(leftWidth()) + " px wide instead of "
                + std::to_string(kKeptLeftWidth)).c_str());
    }

    // A window kept elsewhere, or a split no layout can use, opens inside the screen at its kept
    // size, with both columns in sight and the right one wide enough for its pages.
    void CheckOpenedAsKept(OrvaneFrame& frame, const std::string& type, const KeptRow& row)
    {
        const std::string name = type + "-" + row.name;
        const platform::Rect screen = platform::Desktop::GetWorkArea();
        const platform::Rect opened = frame.GetRect();
        const int width = row.width != 0 ? row.width : screen.Width();
        const int height = row.height != 0 ? row.height : screen.Height();
        Assert(88, opened.Width() == width && opened.Height() == height && opened.left >= screen.left
                       && opened.top >= screen.top && opened.right <= screen.right && opened.bottom <= screen.bottom,
               (name + ": SIZE=" + row.size + " opens as " + vekLayoutCheck::RectText(opened) + " on the screen "
                + vekLayoutCheck::RectText(screen) + ", not " + std::to_string(width) + " x " + std::to_string(height)
                + " inside it").c_str());
        const std::vector<int> sizes = frame.GetSplitter().GetPaneSizes();
        const int left = sizes.size() == 2 ? sizes[0] : -1;
        Assert(89, row.left != 0 ? left == row.left : left > 25,
               (name + ": SPLITTERXWIDTH=" + row.split + " opens the left column " + std::to_string(left) + " px wide")
                   .c_str());
        Look(frame, name);
        CheckPagesFit(frame, name);
    }

    // At the toolkit's own scale the pages fit the window: no page needs a scroll bar.
    void CheckPagesFit(OrvaneFrame& frame, const std::string& name)
    {
        if (platform::Desktop::GetScaleFactor() > 1.0)
            return;
        const platform::Window* views[] = {frame.GetCommandView(), frame.GetMillView()};
        for (const platform::Window* view : views) {
            if (view == nullptr || !view->IsVisible())
                continue;
            for (const bool vertical : {false, true}) {
                const platform::ScrollBar* bar = vekLayoutCheck::ShownBar(*view, vertical);
                Assert(87, bar == nullptr,
                       (name + ": the page " + vekLayoutCheck::RectText(view->GetClientRect()) + " needs a "
                        + (vertical ? "vertical" : "horizontal") + " scroll bar for its "
                        + std::to_string(bar != nullptr ? bar->GetMaximum() : 0) + " px").c_str());
            }
        }
    }

    // Every page of both tabbed splitters in front in turn, the window grabbed and checked.
    void CheckMainWindow(OrvaneFrame& frame, const std::string& type)
    {
        vekTabbedSplitter* left = frame.GetTabbedSplitter(1);
        vekTabbedSplitter* right = frame.GetTabbedSplitter(2);
        const int leftPages = left != nullptr ? left->GetPageCount() : 0;
        const int rightPages = right != nullptr ? right->GetPageCount() : 0;
        for (int page = 0; page < std::max({leftPages, rightPages, 1}); ++page) {
            std::string shown;
            if (left != nullptr && page < leftPages) {
                left->SelectPage(page, 0);
                shown += "-" + ScreenshotStr(left->GetPageLabel(page));
            }
            if (right != nullptr && page < rightPages) {
                right->SelectPage(page, 0);
                shown += "-" + ScreenshotStr(right->GetPageLabel(page));
            }
            Settle();
            Look(frame, type + shown);
            CheckPagesFit(frame, type + shown);
        }
        CheckLogFromLeft(frame, type);
        CheckScrolledPanel(frame, type);
        CheckAnalysisPage(frame, type);
        CheckSplitterDrag(frame, type);
    }

    // Before any report the Analysis page is not blank: it shows its title.
    void CheckAnalysisPage(OrvaneFrame& frame, const std::string& type)
    {
        vekTabbedSplitter* left = frame.GetTabbedSplitter(1);
        platform::Window* page = left != nullptr ? left->GetPageWindow(OrvaneFrame::PAGE_ANALYSIS) : nullptr;
        if (page == nullptr)
            return;
        vekString previous;
        frame.SelectFirstTabPage(previous, vekString(OrvaneFrame::PAGE_ANALYSIS));
        Settle();
        Assert(90, InkWithin(*page, 4) > 0,
               (type + ": the Analysis page " + vekLayoutCheck::RectText(page->GetRect()) + " shows nothing").c_str());
        // A report's table of compared points keeps its numbers and headings whole in the pane,
        // scrolling sideways where it is wider.
        vekHtmlView* view = frame.GetReportView();
        if (view == nullptr)
            return;
        std::string rows;
        for (int point = 1; point <= 12; ++point)
            rows += "<tr><td>P" + std::to_string(point) + "</td><td>10.000</td><td>-25.125</td><td>3.500</td><td>10.002</td>"
                "<td>-25.121</td><td>3.497</td><td>0.0041</td><td>0.0100</td><td>293.150</td></tr>";
        m_scratch->WriteFile("report.html",
                             ("<html><body><h2>Compared Points</h2><table border=\"1\"><tr><th>Point</th><th>Nominal X</th>"
                              "<th>Nominal Y</th><th>Nominal Z</th><th>Measured X</th><th>Measured Y</th><th>Measured Z</th>"
                              "<th>Deviation</th><th>Tolerance</th><th>Temperature mK</th></tr>" + rows + "</table></body></html>")
                                 .c_str());
        frame.ShowReport(m_scratch->GetPath() + "/report.html", OrvaneFrame::PAGE_ANALYSIS);
        Settle();
        Look(frame, type + "-Analysis-report");
        for (const char* text : {"-25.125", "Temperature mK", "Measured X"})
            Assert(91, view->GetLinesOf(text) == 1,
                   (type + ": the report shows \"" + text + "\" on " + std::to_string(view->GetLinesOf(text)) + " lines").c_str());
        CheckReportsInTurn(frame, type);
    }

    // Every report is written to the same page: shown in turn, each shows its own values,
    // never the first one's.
    void CheckReportsInTurn(OrvaneFrame& frame, const std::string& type)
    {
        vekHtmlView* view = frame.GetReportView();
        const struct
        {
            const char* part;
            const char* x;
            const char* y;
        } reports[] = {{"PartA", "10.0000", "20.0000"}, {"PartB", "55.0000", "66.0000"}, {"PartA", "10.0000", "20.0000"}};
        platform::Image previous;
        for (const auto& report : reports) {
            m_scratch->WriteFile("temprpt.htm", (std::string("<html><body><h2>Master: ") + report.part
                                                 + "</h2><table border=\"1\"><tr><th>N</th><th>X</th><th>Y</th></tr><tr><td>1</td><td>"
                                                 + report.x + "</td><td>" + report.y + "</td></tr></table></body></html>")
                                                    .c_str());
            frame.ShowReport(m_scratch->GetPath() + "/temprpt.htm", OrvaneFrame::PAGE_ANALYSIS);
            Settle();
            Look(frame, type + "-Analysis-" + report.part);
            const std::string other = report.x == std::string("10.0000") ? "55.0000" : "10.0000";
            Assert(92, view->GetLinesOf(report.x) == 1 && view->GetLinesOf(report.y) == 1 && view->GetLinesOf(other) == 0,
                   (type + ": the report of " + report.part + " (X " + report.x + ") is shown as " + view->GetDocumentText()).c_str());
            platform::Image picture;
            view->Render(picture);
            Assert(93, previous.GetWidth() == 0 || !SamePicture(previous, picture),
                   (type + ": the Analysis page looks the same after the report of " + report.part + " was shown").c_str());
            previous = std::move(picture);
        }
        if (auto* ipp = dynamic_cast<OrvaneIPPInterface*>(frame.GetInterface()))
        {
            CheckFailedImport(frame, *ipp, type);
            CheckPagedReports(frame, *ipp, type);
        }
    }

    // A state file of the gauge: per state (Master, Component) `points` measurements of one
    // point each, the Component state then one measurement of `longPoints` points; `parts`
    // adds the part's other two states as the plain comparator writes them (Component_UnCal,
    // Component_Raw). Each measurement's X values are its own: 1000 + its number for Master,
    // 5000 + it for Component, 6000 + it for Component_Raw, 7000 + it for Component_UnCal,
    // 20000 + the point's number in the long one.
    static std::string StateFile(int points, int longPoints, bool parts)
    {
        auto measurement = [](int first, int count)
        {
            std::string text =
                "<Measurement><Statistics><Range>0.002</Range><Mean>0.001</Mean><StdDev>0</StdDev><NumPoints>" +
                std::to_string(count) +
                "</NumPoints><InvalidCount>0</InvalidCount><OutTolCount>0</OutTolCount></Statistics><Comparison>";
            std::string raw;
            for (int point = 0; point < count; ++point)
            {
                const std::string x = std::to_string(first + point);
                const std::string measured = "<Measured><Coordinate><X>" + x +
                                             "</X><Y>20</Y><Z>0.001</Z></Coordinate><Vector><I>0</I>"
                                             "<J>0</J><K>1</K></Vector><ER>1</ER></Measured>";
                text += "<Point num=\"" + std::to_string(point + 1) + "\"><Nominal><Coordinate><X>" + x +
                        "</X><Y>20</Y><Z>0</Z>"
                        "</Coordinate><Vector><I>0</I><J>0</J><K>1</K></Vector></Nominal>" +
                        measured + "<Error>0.001</Error></Point>\n";
                raw += measured + "\n";
            }
            return text + "</Comparison><Raw>" + raw + "</Raw></Measurement>\n";
        };
        std::string text = "<MeasuredData>\n";
        for (const char* state : {"Master", "Calibrate", "Component", "Component_UnCal", "Component_Raw"})
        {
            const std::string name(state);
            if (!parts && name.find('_') != std::string::npos)
                continue;
            text += "<State type=\"" + name + "\"><Measurements>";
            const int first = name == "Master"          ? 1000
                              : name == "Component"     ? 5000
                              : name == "Component_Raw" ? 6000
                                                        : 7000;
            for (int number = 1; number <= points && name != "Calibrate"; ++number)
                text += measurement(first + number, 1);
            if (name == "Component" && longPoints > 0)
                text += measurement(20001, longPoints);
            text += "</Measurements></State>\n";
        }
        return text + "</MeasuredData>\n";
    }

    // The measurement a value of StateFile belongs to: its title as the report writes it.
    static std::string TitleOf(long value, int points)
    {
        if (value > 20000)
            return "Component: Measurement " + std::to_string(points + 1);
        if (value > 7000)
            return "Component_UnCal: Measurement " + std::to_string(value - 7000);
        if (value > 6000)
            return "Component_Raw: Measurement " + std::to_string(value - 6000);
        return (value > 5000 ? "Component: Measurement " + std::to_string(value - 5000)
                             : "Master: Measurement " + std::to_string(value - 1000));
    }

    // What is wrong with one page of a StateFile report shown as `lines`: a value not below its
    // measurement's title and the headings of its table, a title without any of its values, a
    // table heading of a measurement the page does not show. Empty when nothing is.
    static std::string PageFaults(const std::vector<std::string>& lines, int points, std::vector<long>& values)
    {
        std::string faults;
        std::vector<std::string> titles;
        int tables = 0;
        std::size_t title = std::string::npos; // the line of the last title
        bool headed = false;                   // a table's caption and its column headings since it
        bool columns = false;
        std::vector<std::string> valued; // titles with a value on the page
        for (std::size_t line = 0; line < lines.size(); ++line)
        {
            const std::string& text = lines[line];
            if (text.find(": Measurement ") != std::string::npos)
            {
                titles.push_back(text);
                title = line;
                headed = columns = false;
            }
            else if (text == "Compared Points" || text == "Raw Points")
            {
                ++tables;
                headed = true;
                columns = false;
            }
            else if (text == "X" && headed)
            {
                columns = true;
            }
            else if (!text.empty() && text.find_first_not_of("0123456789.") == std::string::npos &&
                     std::atof(text.c_str()) >= 1000)
            {
                const long value = std::lround(std::atof(text.c_str()));
                values.push_back(value);
                const std::string owner = TitleOf(value, points);
                if (title == std::string::npos || lines[title] != owner || !headed || !columns)
                    faults += " the value " + text + " is not below the title \"" + owner +
                              "\" and its table's headings (under \"" +
                              (title == std::string::npos ? std::string("no title") : lines[title]) + "\");";
                valued.push_back(owner);
            }
        }
        for (const std::string& each : titles)
            if (std::find(valued.begin(), valued.end(), each) == valued.end())
                faults += " the title \"" + each + "\" stands without any of its values;";
        if (tables > 2 * static_cast<int>(titles.size()))
            faults += " " + std::to_string(tables) + " tables of points under " + std::to_string(titles.size()) +
                      " measurement titles (headings of measurements the page does not show);";
        return faults;
    }

    // Reports of the gauge's state files, imported as File > Import does and paged through from
    // the X server's keyboard (Tab to the page's Next link, Return): a small one (three points,
    // in the gauge's two states and in the plain comparator's four) is one page; in a large one
    // (600 points and a measurement of 400) every page holds whole measurements, each value
    // below its measurement's title and its table's headings (the long measurement repeats them
    // on each of its pages), no page holds headings of measurements it does not show, and every
    // value is on some page. From the last page, Shift+Tab back to its First link and Return
    // turn to the first page.
    void CheckPagedReports(OrvaneFrame& frame, OrvaneIPPInterface& ipp, const std::string& type)
    {
        const char* display = std::getenv("DISPLAY");
        vekHtmlView* view = frame.GetReportView();
        if (type != "Gage" || display == nullptr || view == nullptr)
            return;
        const struct
        {
            const char* name;
            int points;
            int longPoints;
            bool parts;
            bool onePage;
        } reports[] = {
            {"small", 3, 0, false, true}, {"small-plain", 3, 0, true, true}, {"large", 600, 400, false, false}};
        for (const auto& report : reports)
        {
            const std::string file = std::string(report.name) + "-StateData.cdf";
            m_scratch->WriteFile(file.c_str(), StateFile(report.points, report.longPoints, report.parts).c_str());
            const std::string what = type + ": the " + report.name + " report";
            vekString previous;
            frame.SelectFirstTabPage(previous, vekString(OrvaneFrame::PAGE_ANALYSIS));
            const int before = view->GetDocumentsShown();
            ipp.ShowReport(m_scratch->GetPath() + "/" + file.c_str());
            if (!Assert(110,
                        platform::MessageLoop::PumpUntil(
                            [&] { return !ipp.IsMakingReport() && view->GetDocumentsShown() > before; }, 300000),
                        (what + " was not shown").c_str()))
                continue;
            frame.Activate();
            Settle();
            std::vector<long> values;
            int pages = 1;
            for (int page = 1;; ++page)
            {
                Settle();
                const std::string text = view->GetDocumentText();
                std::vector<std::string> lines;
                for (std::size_t at = 0; at <= text.size();)
                {
                    const std::size_t end = std::min(text.find('\n', at), text.size());
                    lines.push_back(text.substr(at, end - at));
                    at = end + 1;
                }
                const std::size_t counted = text.find("(page " + std::to_string(page) + " of ");
                if (counted != std::string::npos)
                    pages = std::atoi(text.c_str() + text.find(" of ", counted) + 4);
                const std::string name = type + "-report-" + report.name + "-page-" + std::to_string(page);
                if (page <= 2 || page == pages || text.find("20001") != std::string::npos)
                    Look(frame, name);
                const std::string faults = PageFaults(lines, report.points, values);
                if (!Assert(111, faults.empty() && (counted != std::string::npos || (page == 1 && report.onePage)),
                            (what + ", page " + std::to_string(page) +
                             (counted == std::string::npos ? " (not counted)" : "") + ":" + faults +
                             " shown: " + text.substr(0, 600))
                                .c_str()))
                    break;
                if (page >= pages)
                    break;
                // Next is the first link of the first page, the third of the others.
                view->SetFocus();
                for (int tab = 0; tab < (page == 1 ? 1 : 3); ++tab)
                    vekXKeyboard::PressKey(display, "Tab", false);
                vekXKeyboard::PressKey(display, "Return", false);
                const std::string next = "(page " + std::to_string(page + 1) + " of ";
                if (!Assert(112,
                            platform::MessageLoop::PumpUntil(
                                [&] { return view->GetDocumentText().find(next) != std::string::npos; }, 60000),
                            (what + ": Tab to Next and Return on page " + std::to_string(page) +
                             " did not turn to page " + std::to_string(page + 1) +
                             "; shown: " + view->GetDocumentText().substr(0, 300))
                                .c_str()))
                    break;
            }
            Assert(113, report.onePage == (pages == 1),
                   (what + " is shown on " + std::to_string(pages) + " pages").c_str());
            if (pages > 1)
            {
                // The last page's links: First, Previous. Tab to Previous, Shift+Tab back to First.
                view->SetFocus();
                vekXKeyboard::PressKey(display, "Tab", false);
                vekXKeyboard::PressKey(display, "Tab", false);
                vekXKeyboard::PressKey(display, "Tab", false, true);
                vekXKeyboard::PressKey(display, "Return", false);
                Assert(115,
                       platform::MessageLoop::PumpUntil(
                           [&] { return view->GetDocumentText().find("(page 1 of ") != std::string::npos; }, 60000),
                       (what + ": Shift+Tab to First and Return on the last page did not turn to page 1; shown: " +
                        view->GetDocumentText().substr(0, 300))
                           .c_str());
            }
            std::sort(values.begin(), values.end());
            values.erase(std::unique(values.begin(), values.end()), values.end());
            const std::size_t expected = (report.parts ? 4 : 2) * static_cast<std::size_t>(report.points) +
                                         static_cast<std::size_t>(report.longPoints);
            Assert(114, values.size() == expected,
                   (what + ": " + std::to_string(values.size()) + " of its " + std::to_string(expected) +
                    " measured X values were on its pages")
                       .c_str());
        }
    }

    // A file that cannot be made into a report, imported after a good report: the page no
    // longer shows the good one's values, and says which file failed and why.
    void CheckFailedImport(OrvaneFrame& frame, OrvaneIPPInterface& ipp, const std::string& type)
    {
        vekHtmlView* view = frame.GetReportView();
        std::string binary;
        for (int byte = 1; byte < 256; ++byte)
            binary += static_cast<char>(byte * 7 % 255 + 1);
        const struct
        {
            const char* what;
            const char* name;
            std::string text;
        } files[] = {
            {"cut short", "cut-StateData.cdf",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StateData Version=\"1\">\n<Master Name=\"PartB\">\n<Point "
             "X=\"55"},
            {"empty", "empty-StateData.cdf", ""},
            {"binary", "binary-StateData.cdf", binary},
        };
        for (const auto& file : files)
        {
            m_scratch->WriteFile(
                "temprpt.htm",
                "<html><body><h2>Master: PartA</h2><table border=\"1\"><tr><th>N</th><th>X</th>"
                "<th>Y</th></tr><tr><td>1</td><td>10.0000</td><td>20.0000</td></tr></table></body></html>");
            frame.ShowReport(m_scratch->GetPath() + "/temprpt.htm", OrvaneFrame::PAGE_ANALYSIS);
            Settle();
            const bool goodShown = view->GetLinesOf("10.0000") == 1;
            m_scratch->WriteFile(file.name, file.text.c_str());
            const std::string path = ScreenshotStr(m_scratch->GetPath() + "/" + file.name);
            ipp.ShowReport(vekString(path.c_str()));
            platform::MessageLoop::PumpUntil([&] { return !ipp.IsMakingReport(); }, 60000);
            Settle();
            const std::string what = type + ": after a good report, the import of a state file " + file.what;
            Look(frame, type + "-Analysis-failed-import-" +
                            std::string(file.name).substr(0, std::string(file.name).find('-')));
            const std::string shown = view->GetDocumentText();
            Assert(63, goodShown && view->GetLinesOf("10.0000") == 0 && view->GetLinesOf("20.0000") == 0,
                   (what + " leaves the good report's values shown: " + shown).c_str());
            Assert(64, shown.find("could not be made") != std::string::npos && shown.find(path) != std::string::npos,
                   (what + " does not show that it failed, naming the file: " + shown).c_str());
        }
    }

    static bool SamePicture(const platform::Image& first, const platform::Image& second)
    {
        if (first.GetWidth() != second.GetWidth() || first.GetHeight() != second.GetHeight())
            return false;
        for (int y = 0; y < first.GetHeight(); ++y)
            for (int x = 0; x < first.GetWidth(); ++x)
                if ((first.GetPixel(x, y) & 0xFFFFFF) != (second.GetPixel(x, y) & 0xFFFFFF))
                    return false;
        return true;
    }

    // The main splitter's bar dragged as a person drags it, step by step: each column keeps to
    // its side of the bar, never lying over the other.
    void CheckSplitterDrag(OrvaneFrame& frame, const std::string& type)
    {
        vekSplitterWnd& splitter = frame.GetSplitter();
        vekTabbedSplitter* left = frame.GetTabbedSplitter(1);
        vekTabbedSplitter* right = frame.GetTabbedSplitter(2);
        if (!Assert(80, left != nullptr && right != nullptr && splitter.GetPaneCount() == 2,
                    (type + ": the main window has not two columns").c_str()))
            return;
        const int width = splitter.GetClientRect().Width();
        const struct
        {
            const char* what;
            int to;   // where the bar is let go, in the splitter
        } drags[] = {{"left", width / 10}, {"right", width / 2}, {"back left", width / 5}};
        for (const auto& drag : drags) {
            const platform::Rect bar = splitter.GetBarRect(1);
            const platform::Point press{(bar.left + bar.right) / 2, bar.top + bar.Height() / 2};
            platform::Input::MouseDown(splitter, platform::MouseLeft, press);
            Settle();
            for (int step = 1; step <= 4; ++step) {
                platform::Input::MouseMove(splitter, platform::Point{press.x + (drag.to - press.x) * step / 4, press.y});
                Settle();
            }
            platform::Input::MouseUp(splitter, platform::MouseLeft, platform::Point{drag.to, press.y});
            Settle();
            const platform::Rect moved = splitter.GetBarRect(1);
            const platform::Rect first = left->GetRect();
            const platform::Rect second = right->GetRect();
            Assert(81, first.right <= moved.left && second.left >= moved.right,
                   (type + ": the bar dragged " + drag.what + " lies at " + vekLayoutCheck::RectText(moved)
                    + ", the left column at " + vekLayoutCheck::RectText(first) + ", the right one at "
                    + vekLayoutCheck::RectText(second)).c_str());
        }
        Look(frame, type + "-dragged");
    }

    // A Mill panel larger than its page scrolls: at the bar's end its lowest control is in view.
    void CheckScrolledPanel(OrvaneFrame& frame, const std::string& type)
    {
        vekMillView* view = frame.GetMillView();
        if (type != "Mill" || view == nullptr || !view->HasDialog())
            return;
        vekTabbedSplitter* right = frame.GetTabbedSplitter(2);
        for (int page = 0; right != nullptr && page < right->GetPageCount(); ++page)
            if (ScreenshotStr(right->GetPageLabel(page)) == "Milling")
                right->SelectPage(page, 0);
        Settle();
        const platform::Rect panel = view->GetDialog()->GetRect();
        const platform::Rect client = view->GetClientRect();
        const bool taller = panel.Height() > client.Height();
        platform::ScrollBar* bar = view->GetScrollBar(true);
        const bool shown = bar != nullptr && bar->IsVisible();
        if (!Assert(60, !taller || shown,
                    (type + ": the Milling page " + vekLayoutCheck::RectText(client) + " cuts its panel "
                     + vekLayoutCheck::RectText(panel) + " without a scroll bar").c_str())
            || !shown)
            return;
        // The wheel turned over the panel (not over its scroll bar) scrolls it.
        view->ScrollTo(true, 0);
        Settle();
        platform::Input::Wheel(*view, -120, platform::Point{client.Width() / 2, client.Height() / 2});
        Settle();
        const platform::Rect wheeled = view->GetDialog()->GetRect();
        Assert(62, wheeled.top < 0,
               (type + ": the wheel turned over the panel left it at " + vekLayoutCheck::RectText(wheeled)).c_str());
        view->ScrollTo(true, bar->GetLimit());
        Settle();
        const platform::Rect scrolled = view->GetDialog()->GetRect();
        Assert(61, scrolled.bottom == bar->GetPage() && scrolled.top == -bar->GetLimit(),
               (type + ": scrolled to its end, the panel lies at " + vekLayoutCheck::RectText(scrolled)
                + " instead of ending at the view's " + std::to_string(bar->GetPage()) + " px").c_str());
        Look(frame, type + "-Milling-scrolled");
    }

    // The command log shows its rows from their first column, however wide its columns grew.
    void CheckLogFromLeft(OrvaneFrame& frame, const std::string& type)
    {
        vekCommandView* view = frame.GetCommandView();
        vekDlgCommand* dialog = view != nullptr ? view->GetDialog() : nullptr;
        if (!Assert(50, dialog != nullptr, (type + ": no command log").c_str()))
            return;
        vekCommandListCtrl& list = dialog->GetList();
        const int last = list.GetItemCount() - 1;
        platform::Rect first{};
        const bool shown = last >= 0 && list.GetSubItemRect(last, 0, first);
        Assert(51, shown && first.left >= 0,
               (type + ": the command log is scrolled right, its first column starting at x " + std::to_string(first.left)
                + " of " + std::to_string(list.GetItemCount()) + " rows").c_str());
        // The FANUC log's captured values (X/I, Y/J, Z/K) stay in view after one long row (the
        // error of a file that could not be opened).
        if (type == "Fanuc16i" && frame.GetInterface() != nullptr) {
            frame.GetInterface()->LogError("%s", ("/home/operator/.local/share/orvane/capture/PC_20261215103000.msr could not be "
                                                  "opened: the program that opens files (xdg-open) failed with exit code 4; no "
                                                  "viewer is set up for this kind of file"));
            Settle();
            platform::Rect values{};
            const int row = list.GetItemCount() - 1;
            const bool laid = row >= 0 && list.GetSubItemRect(row, 4, values);
            Assert(54, laid && values.right <= list.GetClientRect().right,
                   (type + ": after a long row the Z/K column ends at x " + std::to_string(values.right) + ", outside the log's "
                    + std::to_string(list.GetClientRect().right) + " px").c_str());
            Look(frame, type + "-long-row");
        }
        // The I++ logs' last column, the time stamp, is in view beside the others.
        if (type != "IPP" && type != "Gage" && type != "Mill")
            return;
        platform::Rect stamp{};
        const bool stamped = last >= 0 && list.GetSubItemRect(last, 3, stamp);
        Assert(52, stamped && stamp.right <= list.GetClientRect().right,
               (type + ": the Timestamp column ends at x " + std::to_string(stamp.right) + ", outside the log's "
                + std::to_string(list.GetClientRect().right) + " px").c_str());
        // ... and wide enough to show a time stamp whole, not cut to "10:04:19...".
        const std::string text = last >= 0 ? list.GetItemText(last, 3) : std::string();
        const int needed = list.GetFont().MeasureText(text.c_str()).width;
        Assert(53, stamped && !text.empty() && needed < stamp.right - stamp.left,
               (type + ": the time stamp \"" + text + "\" needs " + std::to_string(needed)
                + " px in a column of " + std::to_string(stamp.right - stamp.left)).c_str());
    }

    // The window's size is kept in screen pixels, and a kept size fits the screen it opens on:
    // a window filling the screen is restored filling it, one kept from a larger screen (or a
    // smaller scale) is fitted to this one.
    void CheckSavedSize(OrvaneFrame& frame, const std::string& type)
    {
        const platform::Rect screen = platform::Desktop::GetWorkArea();
        const double scale = platform::Desktop::GetScaleFactor();
        frame.SetRect(screen);
        Settle();
        frame.SavePlacement();
        const std::string saved = ScreenshotStr(vekConfig().ReadSectionString("DESKTOP", "SIZE", ""));
        char expected[96];
        std::snprintf(expected, sizeof expected, "%ld %ld %ld %ld", std::lround(screen.left * scale), std::lround(screen.top * scale),
                      std::lround(screen.right * scale), std::lround(screen.bottom * scale));
        Assert(70, saved == expected,
               (type + ": a window filling the screen " + vekLayoutCheck::RectText(screen) + " is kept as \"" + saved
                + "\", not in screen pixels \"" + expected + "\"").c_str());
        frame.RestorePlacement(nullptr);
        Settle();
        Assert(71, frame.GetRect() == screen,
               (type + ": the kept size \"" + saved + "\" is restored as " + vekLayoutCheck::RectText(frame.GetRect())
                + " on the screen " + vekLayoutCheck::RectText(screen)).c_str());
        vekConfig().WriteSectionString("DESKTOP", "SIZE", "0 0 3840 2160");
        frame.RestorePlacement(nullptr);
        Settle();
        const platform::Rect fitted = frame.GetRect();
        Assert(72, fitted.left >= screen.left && fitted.top >= screen.top && fitted.right <= screen.right && fitted.bottom <= screen.bottom,
               (type + ": a size kept from a larger screen opens as " + vekLayoutCheck::RectText(fitted) + " on the screen "
                + vekLayoutCheck::RectText(screen)).c_str());
    }

    void CheckDialogs(OrvaneFrame& frame, const std::string& type)
    {
        vekConfig config;
        const DialogRow rows[] = {
            {"IPP", "About", [](OrvaneFrame& f) { return std::make_unique<vekDlgAboutBase>(&f, f.GetProductNumber()); }},
            {"IPP", "Email", [](OrvaneFrame& f) { return std::make_unique<vekDlgEmail>(&f); }},
            {"Gage", "SaveMasterData",
             [](OrvaneFrame& f) { return MasterData(f, vekDlgMasterData::MODE_SAVE, "Save Master Data"); }},
            {"Gage", "LoadMasterData",
             [](OrvaneFrame& f) { return MasterData(f, vekDlgMasterData::MODE_LOAD, "Load Master Data"); }},
            {"Siemens840d", "Language",
             [](OrvaneFrame& f) { return std::make_unique<vekDlgLanguage>(&f, vekString(""), vekString("")); }},
            {"Siemens840d", "TestComplete",
             [&config](OrvaneFrame& f) { return std::make_unique<vekDlgTestComplete>(&f, &config); }},
            {"Serial", "TextDisplay",
             [](OrvaneFrame& f) {
                 return std::make_unique<vekDlgTextDisplay>(&f, vekString("Script error"),
                                                            vekString("line 3: syntax error near \"}\""));
             }},
        };
        for (const DialogRow& row : rows) {
            if (type != row.machineType)
                continue;
            std::unique_ptr<vekDlgBase> dialog = row.make(frame);
            ShowDialog(*dialog, row.name);
        }
        if (type == "Gage")
        {
            CheckMasterFocus(frame);
            CheckLoadMasterFocus(frame);
        }
        if (type == "IPP")
        {
            CheckEmailRefused(frame);
            CheckAboutList(frame);
            CheckKeyboardAfterDialog(frame);
        }
        if (type == "Mill") {
            vekCoordinateSystem system;
            system.SetName(vekString("CoordinateSystem"));
            vekDlgCsyTPL description(&system, 0);
            description.SetTitle(vekString("Add Coordinate System"));
            vekDlgCsy dialog(description);
            ShowDialog(dialog, "CoordinateSystem");
        }
        if (type == "Fanuc16i") {
            OrvaneFanucOffline simulator(nullptr);
            if (Assert(30, simulator.Connect() == 0, "Fanuc16i: the offline simulator did not show")) {
                // The interface connects while the main window is made, and the main window is
                // shown after it (a window of the same size here): the operator must still see
                // the simulator on top.
                platform::Window later;
                later.Create("OrvaneScreenshotLater", "Main window", platform::StyleOverlapped | platform::StyleVisible,
                             frame.GetRect());
                Settle();
                Look(simulator, "FanucOffline");
                const int shown = ShownOnScreen(simulator);
                Assert(31, shown >= 90,
                       ("Fanuc16i: the offline simulator lies under another window: " + std::to_string(shown)
                        + " % of its pixels show on the screen").c_str());
                later.Destroy();
                Settle();
                // The simulator leaves the main window's buttons (the log's Clear among them) in reach.
                const platform::Rect placed = simulator.GetScreenRect();
                CheckButtonsClear(frame, placed);
                const platform::Point client = frame.ClientToScreen(platform::Point{0, 0});
                const platform::Rect menu{frame.GetScreenRect().left, frame.GetScreenRect().top, frame.GetScreenRect().right,
                                          client.y + frame.GetMenuBarHeight()};
                Assert(34, !frame.HasMenuBar() || !vekLayoutCheck::Overlap(menu, placed),
                       ("Fanuc16i: the offline simulator " + vekLayoutCheck::RectText(placed) + " covers the menu bar "
                        + vekLayoutCheck::RectText(menu)).c_str());
                platform::Image screen;
                const std::string file = m_folder + "/FanucOffline-screen.png";
                Assert(33, platform::Desktop::GrabScreen(platform::Desktop::GetWorkArea(), screen) && screen.Save(file),
                       ("Fanuc16i: the screen could not be saved as " + file).c_str());
                CheckSimulatorMoves(frame, simulator);
            }
        }
    }

    // Where the simulator covers the log's captured values (X/I, Y/J, Z/K: a screen too small
    // to hold it beside the main window), the operator drags it off them by its own area.
    void CheckSimulatorMoves(OrvaneFrame& frame, OrvaneFanucOffline& simulator)
    {
        vekCommandView* view = frame.GetCommandView();
        vekDlgCommand* log = view != nullptr ? view->GetDialog() : nullptr;
        if (!Assert(116, log != nullptr && frame.GetInterface() != nullptr, "Fanuc16i: no command log"))
            return;
        vekCommandListCtrl& list = log->GetList();
        if (list.GetItemCount() == 0)
        {
            frame.GetInterface()->LogError("%s", "a row to lay the value columns out");
            Settle();
        }
        const int row = list.GetItemCount() - 1;
        platform::Rect first{};
        platform::Rect last{};
        if (!Assert(117, row >= 0 && list.GetSubItemRect(row, 2, first) && list.GetSubItemRect(row, 4, last),
                    "Fanuc16i: the log lays out no X/I to Z/K columns"))
            return;
        // The columns as far as the log shows them.
        const platform::Rect shown = list.GetClientRect();
        const platform::Point top = list.ClientToScreen(platform::Point{std::max(first.left, shown.left), shown.top});
        const platform::Point bottom =
            list.ClientToScreen(platform::Point{std::min(last.right, shown.right), shown.bottom});
        const platform::Rect values{top.x, top.y, bottom.x, bottom.y};
        const platform::Rect placed = simulator.GetScreenRect();
        if (!vekLayoutCheck::Overlap(placed, values))
            return;
        // Held at its top left corner, clear of its fields, and pulled down below the values.
        const platform::Point hold{2, 2};
        const platform::Point to{hold.x, hold.y + values.bottom - placed.top + 1};
        platform::Input::MouseDown(simulator, platform::MouseLeft, hold);
        platform::Input::MouseMove(simulator, to);
        platform::Input::MouseUp(simulator, platform::MouseLeft, to);
        Settle();
        const platform::Rect moved = simulator.GetScreenRect();
        Assert(118,
               !vekLayoutCheck::Overlap(moved, values) &&
                   vekLayoutCheck::Overlap(moved, platform::Desktop::GetWorkArea()),
               ("Fanuc16i: the offline simulator at " + vekLayoutCheck::RectText(placed) +
                " covers the captured values at " + vekLayoutCheck::RectText(values) +
                " and, dragged by its own area, lies at " + vekLayoutCheck::RectText(moved))
                   .c_str());
        platform::Image screen;
        const std::string file = m_folder + "/FanucOffline-dragged.png";
        Assert(119, platform::Desktop::GrabScreen(platform::Desktop::GetWorkArea(), screen) && screen.Save(file),
               ("Fanuc16i: the screen could not be saved as " + file).c_str());
    }

    // A Master Data dialog opens with the keyboard in "Selected Master": a name typed at once
    // goes there.
    void CheckMasterFocus(OrvaneFrame& frame)
    {
        std::unique_ptr<vekDlgBase> dialog = MasterData(frame, vekDlgMasterData::MODE_SAVE, "Save Master Data");
        if (!Assert(47, dialog->Create(), "SaveMasterData: the dialog was not made"))
            return;
        dialog->Show(true);
        Settle();
        const platform::Window* field = dialog->GetControl(vekDlgMasterData::IDC_FILE);
        const platform::Window* focus = platform::Window::GetFocus();
        Assert(48, field != nullptr && focus == field,
               ("SaveMasterData: the keyboard is in " + (focus != nullptr ? vekLayoutCheck::Name(*focus) : std::string("nothing"))
                + ", not in \"Selected Master\"").c_str());
        // Tab moves the keyboard on; the owner-drawn button it reaches (OK, Cancel) shows that
        // it has the keyboard.
        const auto ownerDrawn = [](const platform::Window* window) {
            return window != nullptr && window->GetClassName() == "BUTTON"
                && (window->GetStyle() & platform::Button::ButtonTypeMask) == platform::Button::ButtonOwnerDraw;
        };
        for (int press = 0; press < 8 && field != nullptr; ++press) {
            platform::Window* at = platform::Window::GetFocus();
            if (at == nullptr || ownerDrawn(at))
                break;
            platform::Input::PressKey(*at, platform::KeyTab);
            Settle();
        }
        platform::Window* button = platform::Window::GetFocus();
        if (Assert(49, ownerDrawn(button),
                   ("SaveMasterData: Tab from \"Selected Master\" reached "
                    + (button != nullptr ? vekLayoutCheck::Name(*button) : std::string("nothing")) + ", no owner-drawn button").c_str())) {
            platform::Image focused;
            button->Render(focused);
            Look(*dialog, "SaveMasterData-focus");
            if (field != nullptr)
                const_cast<platform::Window*>(field)->SetFocus();
            Settle();
            platform::Image unfocused;
            button->Render(unfocused);
            Assert(55, !SamePicture(focused, unfocused),
                   ("SaveMasterData: " + vekLayoutCheck::Name(*button) + " looks the same with and without the keyboard").c_str());
        }
        if (field != nullptr)
            CheckTabStopsShowFocus(*dialog, *const_cast<platform::Window*>(field), "SaveMasterData");
        // OK is the default button: a name typed into "Selected Master" and Return save under it.
        if (field != nullptr) {
            auto* typed = const_cast<platform::Window*>(field);
            typed->SetFocus();
            platform::Input::TypeText(*typed, "PartA");
            Settle();
            platform::Input::PressKey(*typed, platform::KeyReturn);
            Settle();
            const std::string chosen = ScreenshotStr(static_cast<vekDlgMasterData&>(*dialog).GetChosenFile().GetFullName());
            const std::string wanted = "/PartA.mst";
            Assert(56, !dialog->IsVisible() && chosen.size() > wanted.size()
                           && chosen.compare(chosen.size() - wanted.size(), wanted.size(), wanted) == 0,
                   ("SaveMasterData: \"PartA\" typed and Return pressed, the dialog is "
                    + std::string(dialog->IsVisible() ? "still open" : "closed") + " with the master \"" + chosen + "\"")
                       .c_str());
        }
        dialog->Destroy();
    }

    // Every stop of the dialog's Tab round from `first` is a control that shows that it has the
    // keyboard: its picture with the keyboard differs from its picture once Tab has moved on.
    // The dialog's picture at each stop is saved as "<name>-tab<n>".
    void CheckTabStopsShowFocus(vekDlgBase& dialog, platform::Window& first, const std::string& name)
    {
        first.SetFocus();
        Settle();
        std::string unmarked;
        for (int press = 0; press < 16; ++press)
        {
            platform::Window* at = platform::Window::GetFocus();
            if (at == nullptr)
                break;
            const std::string file = m_folder + "/" + name + "-tab" + std::to_string(press + 1) + ".png";
            Assert(40, dialog.SaveImage(file), (name + ": the picture could not be saved as " + file).c_str());
            platform::Image focused;
            at->Render(focused);
            platform::Input::PressKey(*at, platform::KeyTab);
            Settle();
            platform::Image left;
            at->Render(left);
            // The dialog itself is no stop: it draws no focus of its own.
            if (at == &dialog || SamePicture(focused, left))
                unmarked += " " + vekLayoutCheck::Name(*at);
            if (platform::Window::GetFocus() == &first)
                break;
        }
        Assert(58, unmarked.empty(), (name + ": Tab stops that show no focus:" + unmarked).c_str());
    }

    // Load Master Data with a master in its folder, so that its list has a row: every Tab stop
    // shows that it has the keyboard.
    void CheckLoadMasterFocus(OrvaneFrame& frame)
    {
        std::unique_ptr<vekDlgBase> dialog = MasterData(frame, vekDlgMasterData::MODE_LOAD, "Load Master Data");
        const std::string master =
            ScreenshotStr(static_cast<vekDlgMasterData&>(*dialog).GetMasterFolder().GetFullName()) + "/FocusPart.mst";
        const bool made = !fs::exists(master);
        if (made)
            std::ofstream(master) << "<Master/>\n";
        if (Assert(47, dialog->Create(), "LoadMasterData: the dialog was not made"))
        {
            dialog->Show(true);
            Settle();
            if (platform::Window* list = dialog->GetControl(vekDlgMasterData::IDC_LIST))
                CheckTabStopsShowFocus(*dialog, *list, "LoadMasterData");
            dialog->Destroy();
        }
        std::error_code error;
        if (made)
            fs::remove(master, error);
    }

    // No button of the window, at any depth, lies under the rectangle (on the screen).
    void CheckButtonsClear(const platform::Window& window, const platform::Rect& over)
    {
        for (const platform::Window* child : vekLayoutCheck::VisibleChildren(window)) {
            if (child->GetClassName() == "BUTTON" && !vekLayoutCheck::IsGroupBox(*child))
                Assert(32, !vekLayoutCheck::Overlap(child->GetScreenRect(), over),
                       ("Fanuc16i: the offline simulator " + vekLayoutCheck::RectText(over) + " covers the main window's button "
                        + vekLayoutCheck::Name(*child) + " at " + vekLayoutCheck::RectText(child->GetScreenRect())).c_str());
            CheckButtonsClear(*child, over);
        }
    }

    // A test mail refused with a reason far wider than the status field: the dialog shows the
    // whole status in its place, laid out whole, on the screen.
    void CheckEmailRefused(OrvaneFrame& frame)
    {
        vekDlgEmail dialog(&frame);
        if (!Assert(20, dialog.Create(), "EmailRefused: the dialog was not made"))
            return;
        dialog.Show(true);
        dialog.GetHostField().SetText(vekString("127.0.0.1"), false);
        dialog.GetRecipientField().SetText(vekString("to@orvane.test"), false);
        const vekMailSender::Factory previous = vekMailSender::SetFactory(&RefusingSender::Make);
        dialog.SendTestMail();
        vekMailSender::SetFactory(previous);
        Settle();
        Look(dialog, "EmailRefused");
        const std::string status = dialog.GetStatusField().GetText().GetString();
        Assert(120, vekLayoutCheck::ShowsWhole(dialog, status),
               ("EmailRefused: the dialog does not show the whole status \"" + status + "\"").c_str());
        const platform::Rect area = platform::Desktop::GetWorkArea();
        Assert(121, Inside(dialog.GetScreenRect(), area),
               ("EmailRefused: the dialog " + vekLayoutCheck::RectText(dialog.GetScreenRect()) +
                " reaches past the work area " + vekLayoutCheck::RectText(area))
                   .c_str());
        const int shown = ShownOnScreen(dialog);
        Assert(
            122, shown >= 90,
            ("EmailRefused: only " + std::to_string(shown) + " % of the dialog's pixels show on the screen").c_str());
        dialog.Destroy();
    }

    // A sender whose server refuses every mail with a long reason.
    class RefusingSender : public vekMailSender
    {
    public:
        static std::unique_ptr<vekMailSender> Make(const vekString&, const vekString&, const vekString&, int)
        {
            return std::make_unique<RefusingSender>();
        }
        void SetMessage(const vekString&, const vekString&, const vekString&, const vekString&) override {}
        bool Send() override
        {
            vekErrorMGR::Add(
                "Failed to connect to the SMTP Server: error 421 4.7.0 mail.orvane.test Service not available, "
                "closing the transmission channel: too many connections from 127.0.0.1, try again in 10 "
                "minutes; see https://mail.orvane.test/policies/rate-limits/outbound-connections-per-host-and-hour");
            return false;
        }
    };

    // The About list shows a module's path, version and size side by side, each whole.
    void CheckAboutList(OrvaneFrame& frame)
    {
        vekDlgAboutBase about(&frame, frame.GetProductNumber());
        if (!Assert(45, about.Create(), "About: the dialog was not made"))
            return;
        about.Show(true);
        Settle();
        vekDLLInfoCtrl& list = about.GetModuleList();
        const int visible = list.GetClientRect().Width() - platform::Desktop::GetScrollBarWidth();
        int right = 0;
        for (int column = 0; column < 3; ++column)
            right += list.GetColumnWidth(column);
        Assert(46, right <= visible,
               ("About: the module list's first three columns end at x " + std::to_string(right) + ", past its "
                + std::to_string(visible) + " px in view").c_str());
        about.Destroy();
    }

    void ShowDialog(vekDlgBase& dialog, const std::string& name)
    {
        if (!Assert(20, dialog.Create(), (name + ": the dialog was not made").c_str()))
            return;
        dialog.Show(true);
        Settle();
        Look(dialog, name);
        // Opened over the main window, it shows on the screen as it paints itself: not under
        // another window, nor left unpainted.
        const int shown = ShownOnScreen(dialog);
        Assert(44, shown >= 90,
               (name + ": only " + std::to_string(shown) + " % of the dialog's pixels show on the screen").c_str());
        // A push button keeps clear of the dialog's right and bottom edges.
        const platform::Rect client = dialog.GetClientRect();
        for (const platform::Window* child : vekLayoutCheck::VisibleChildren(dialog)) {
            const uint32_t kind = child->GetStyle() & platform::Button::ButtonTypeMask;
            const bool push = child->GetClassName() == "BUTTON"
                && (kind == platform::Button::ButtonPush || kind == platform::Button::ButtonDefaultPush
                    || kind == platform::Button::ButtonOwnerDraw);
            const platform::Rect rect = child->GetRect();
            Assert(43, !push || (rect.right <= client.right - 3 && rect.bottom <= client.bottom - 3),
                   (name + ": the button " + vekLayoutCheck::Name(*child) + " touches the edge of the dialog's "
                    + vekLayoutCheck::RectText(client)).c_str());
        }
        // A value field shows its text from the beginning.
        for (const platform::Window* child : dialog.GetChildren()) {
            const auto* field = dynamic_cast<const platform::EditControl*>(child);
            int start = 0;
            int end = 0;
            if (field != nullptr && field->IsVisible() && field->IsReadOnly())
                field->GetSelection(start, end);
            Assert(42, start == 0,
                   (name + ": the field " + vekLayoutCheck::Name(*child) + " shows its text from character " + std::to_string(start)
                    + ", not from its beginning").c_str());
        }
        dialog.Destroy();
    }

    // The window's picture kept, its layout checked.
    void Look(platform::Window& window, const std::string& name)
    {
        const std::string file = m_folder + "/" + name + ".png";
        Assert(40, window.SaveImage(file), (name + ": the picture could not be saved as " + file).c_str());
        const std::string faults = vekLayoutCheck::AllFaults(window);
        Assert(41, faults.empty(), (name + " (" + file + "):" + faults).c_str());
    }

    // Dark pixels (text, pictures) of the window's picture inside its edges less the margin: a
    // frame drawn along the edges does not count.
    static int InkWithin(platform::Window& window, int margin)
    {
        platform::Image image;
        if (!window.Render(image))
            return 0;
        int ink = 0;
        for (int y = margin; y < image.GetHeight() - margin; ++y)
            for (int x = margin; x < image.GetWidth() - margin; ++x) {
                const uint32_t pixel = image.GetPixel(x, y);
                ink += platform::RedOf(pixel) + platform::GreenOf(pixel) + platform::BlueOf(pixel) < 3 * 128 ? 1 : 0;
            }
        return ink;
    }

    // The share (in percent) of the window's own picture that the screen shows where the
    // window lies: 100 when nothing covers it.
    static int ShownOnScreen(platform::Window& window)
    {
        platform::Image own;
        platform::Image screen;
        if (!window.Render(own) || !platform::Desktop::GrabScreen(window.GetScreenRect(), screen))
            return 0;
        const int width = std::min(own.GetWidth(), screen.GetWidth());
        const int height = std::min(own.GetHeight(), screen.GetHeight());
        long same = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                same += (own.GetPixel(x, y) & 0xFFFFFF) == (screen.GetPixel(x, y) & 0xFFFFFF) ? 1 : 0;
        const long all = static_cast<long>(own.GetWidth()) * own.GetHeight();
        return all > 0 ? static_cast<int>(same * 100 / all) : 0;
    }

    // Lets the windows lay out what was shown or sized, and the logs' views catch up with
    // their rows (within a display frame) so that the pictures show them.
    static void Settle()
    {
        platform::MessageLoop::PumpPending();
        platform::MessageLoop::PumpFor(60);
    }
};

VEK_REGISTER_UTEST(OrvaneScreenshotTest);
