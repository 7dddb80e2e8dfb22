// orvane as started by an operator on an X server with no window manager (nothing there gives
// a window the keyboard): at its default place and size and at a kept full-screen size, at
// 100 % and 200 %. The keyboard is the main window's from the start, so Alt+V opens the View
// menu below the menu bar without a click first, and Help > About..., Mail shows the mail
// settings dialog drawn. Pictures of each screen stay in the folder
// "start-keyboard" beside the test. Without Xvfb the test is skipped and says so.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "vekUTest.h"
#include "vekUTestXServer.h"
#include "vekXKeyboard.h"
#include "vekXScreen.h"

#include "plImage.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vekOrvaneProgram;

struct StartRow
{
    const char* name;
    const char* scale;
    const char* desktop; // the configuration's [DESKTOP] section, empty for none kept
};

const StartRow kStartRows[] = {
    {"default-100", "1", ""},
    {"full-size-100", "1", "[DESKTOP]\nSIZE=0 0 1920 1080\n"},
    {"default-200", "2", ""},
    {"full-size-200", "2", "[DESKTOP]\nSIZE=0 0 1920 1080\n"},
};

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

} // namespace

class OrvaneStartKeyboardTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestXServer server;
        const vekXScreen::ServerStart start = vekXScreen::StartServer(*this, 1, server, kScreenWidth, kScreenHeight);
        if (start != vekXScreen::ServerStart::Started)
            return start == vekXScreen::ServerStart::Skipped;
        const fs::path pictures = fs::absolute("start-keyboard");
        std::error_code error;
        fs::remove_all(pictures, error);
        fs::create_directories(pictures, error);
        for (const StartRow& row : kStartRows)
            RunRow(server.GetDisplay(), row, pictures);
        unsetenv("QT_SCALE_FACTOR");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        AddNote(("pictures in " + pictures.string()).c_str());
        return HasPassed();
    }

private:
    // A new top-level window that is no popup, mapped after the windows in `before`.
    static bool NewWindow(const std::string& display, const std::set<unsigned long>& before, vekXScreen::Window& found)
    {
        for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
            if (!window.popup && before.count(window.id) == 0)
            {
                found = window;
                return true;
            }
        return false;
    }

    static std::set<unsigned long> Mapped(const std::string& display)
    {
        std::set<unsigned long> ids;
        for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
            ids.insert(window.id);
        return ids;
    }

    // Help > About..., then its Mail button by the keyboard: the mail settings dialog is drawn,
    // its picture not one colour.
    void CheckEmailDialogPainted(const std::string& display, const std::string& name, const fs::path& pictures,
                                 Child& program)
    {
        vekXKeyboard::PressKey(display, "Escape", false);
        program.WaitUntilSettled();
        const std::set<unsigned long> beforeAbout = Mapped(display);
        vekXKeyboard::PressKey(display, "h", true);
        program.WaitUntilSettled();
        vekXKeyboard::PressKey(display, "a", false);
        vekXScreen::Window about;
        if (!Assert(8, program.WaitFor([&] { return NewWindow(display, beforeAbout, about); }, 20000),
                    (name + ": Help > About... showed no dialog").c_str()))
            return;
        program.WaitUntilSettled();
        const std::set<unsigned long> beforeMail = Mapped(display);
        std::vector<uint32_t> screen;
        vekXScreen::Grab(display, 0, 0, kScreenWidth, kScreenHeight, screen);
        // The keyboard starts on Close; the Mail button lies one step back.
        vekXKeyboard::PressKey(display, "Tab", false, true);
        vekXKeyboard::PressKey(display, "space", false);
        vekXScreen::Window mail;
        if (!Assert(9, program.WaitFor([&] { return NewWindow(display, beforeMail, mail); }, 20000),
                    (name + ": the About dialog's Mail button showed no dialog").c_str()))
            return;
        std::vector<uint32_t> beneath;
        if (screen.size() == static_cast<size_t>(kScreenWidth) * kScreenHeight)
            for (int y = mail.y; y < mail.y + mail.height && y < kScreenHeight; ++y)
                for (int x = mail.x; x < mail.x + mail.width && x < kScreenWidth; ++x)
                    beneath.push_back(screen[static_cast<size_t>(y) * kScreenWidth + x]);
        // Drawn: neither one colour nor what lay there before the dialog came (a window never
        // painted shows its background or what was beneath it).
        std::vector<uint32_t> inside;
        const auto drawn = [&]
        {
            if (!vekXScreen::Grab(display, mail.x, mail.y, mail.width, mail.height, inside) || inside == beneath)
                return false;
            for (const uint32_t pixel : inside)
                if (pixel != inside.front())
                    return true;
            return false;
        };
        const bool painted = program.WaitFor(drawn, 20000);
        const std::string file = (pictures / (name + "-Mail.png")).string();
        Assert(10,
               !inside.empty() && platform::Image::FromPixels(mail.width, mail.height, inside.data(), false).Save(file),
               (name + ": the mail settings dialog could not be saved as " + file).c_str());
        Assert(11, painted,
               (name + ": the mail settings dialog " + std::to_string(mail.width) + "x" + std::to_string(mail.height) +
                " shows one colour only")
                   .c_str());
    }

    void RunRow(const std::string& display, const StartRow& row, const fs::path& pictures)
    {
        const std::string name = row.name;
        Folder folder("start-keyboard");
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        folder.WriteConfiguration(ProxyConfiguration(ports[0], ports[1], row.desktop));
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_SCALE_FACTOR", row.scale, 1);
        Child program(folder);
        if (!Assert(2, program.Start({}), (name + ": orvane did not start").c_str()))
            return;
        vekXScreen::Window main;
        const bool shown = program.WaitReady(60000) &&
                           program.WaitFor([&] { return vekXScreen::FindMainWindow(display, main); }, 60000);
        if (!Assert(3, shown, (name + ": the main window was not shown; output: " + program.GetOutput()).c_str()))
        {
            program.SignalEnded(SIGTERM);
            return;
        }
        program.WaitUntilSettled();
        std::set<unsigned long> before;
        for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
            if (window.popup)
                before.insert(window.id);
        // The View menu: a new popup that opens below the top of the main window and within it.
        vekXScreen::Window menu;
        const auto menuOpened = [&]
        {
            for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
                if (window.popup && before.count(window.id) == 0 && window.y > main.y && window.x >= main.x &&
                    window.x < main.x + main.width)
                {
                    menu = window;
                    return true;
                }
            return false;
        };
        vekXKeyboard::PressKey(display, "v", true);
        const bool opened = program.WaitFor(menuOpened, 20000);
        if (opened)
            program.WaitUntilSettled();
        std::vector<uint32_t> pixels;
        const std::string file = (pictures / (name + "-AltV.png")).string();
        Assert(4,
               vekXScreen::Grab(display, 0, 0, kScreenWidth, kScreenHeight, pixels) &&
                   platform::Image::FromPixels(kScreenWidth, kScreenHeight, pixels.data(), false).Save(file),
               (name + ": the screen could not be saved as " + file).c_str());
        Assert(5, opened,
               (name + ": Alt+V right after start opened no menu below the menu bar of the main window at " +
                std::to_string(main.x) + "," + std::to_string(main.y) + " " + std::to_string(main.width) + "x" +
                std::to_string(main.height))
                   .c_str());
        // Something was drawn in it: the menu's picture is not one colour.
        if (opened)
        {
            std::vector<uint32_t> inside;
            bool drawn = false;
            if (vekXScreen::Grab(display, menu.x, menu.y, menu.width, menu.height, inside))
                for (const uint32_t pixel : inside)
                    drawn = drawn || pixel != inside.front();
            Assert(6, drawn, (name + ": the opened menu shows nothing").c_str());
        }
        CheckEmailDialogPainted(display, name, pictures, program);
        Assert(7, program.SignalEnded(SIGTERM), (name + ": orvane did not end on SIGTERM").c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneStartKeyboardTest);
