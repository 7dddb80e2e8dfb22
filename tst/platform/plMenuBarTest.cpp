// A window's menu bar: what it shows after attaching, the states the window gives its items
// before a popup opens, commands posted for enabled items only, and re-attaching or removing.

#include "vekUTest.h"

#include "plInput.h"
#include "plMenu.h"
#include "plMessageLoop.h"
#include "plWindow.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Command ids must fit 16 bits because OnMessage keeps only the low word. 40055 lies above 32767,
// so a signed 16-bit step on the way would turn it into -25481.
const int kConnect = 40055;
const int kImport = 283;
const int kExport = 282;
const int kCapture = 284;
const int kAbout = 285;
const int kExit = 286;

// "&File[Connect=40055,&Import...=283,-,...]": each popup with its items; "!" marks a disabled
// item, "*" a checked one.
std::string Describe(const Menu& menu)
{
    // Walks the menu by position and calls itself for each popup, so nested popups appear as
    // nested brackets.
    std::string out;
    for (int i = 0; i < menu.GetCount(); ++i) {
        const Menu::Item* item = menu.GetItem(i);
        // Popups get no comma because their closing bracket already parts them:
        // "&File[...]&View[...]", but "Connect=40055,&Import...=283".
        if (i > 0 && menu.GetSubMenu(i) == nullptr)
            out += ",";
        if (item->separator)
            out += "-";
        else if (item->subMenu != nullptr)
            out += item->text + (item->enabled ? "" : "!") + "[" + Describe(*item->subMenu) + "]";
        else
            out += item->text + "=" + std::to_string(item->id) + (item->enabled ? "" : "!") + (item->checked ? "*" : "");
    }
    return out;
}

// A frame that notes the commands it receives and, when asked, disables Import and checks
// Capture Info before a popup opens.
class CommandWindow : public Window
{
public:
    std::vector<int> commands;
    // While false, OnUpdateMenuItem declines every item, so the first checks see the states the
    // menu was built with.
    bool updating = false;

protected:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // Notes the command in order of arrival, then still hands the message to Window, as it
        // does with every other message.
        if (message == MessageCommand)
            commands.push_back(static_cast<int>(wParam & 0xFFFF));
        return Window::OnMessage(message, wParam, lParam);
    }
    bool OnUpdateMenuItem(int id, bool& enabled, bool& checked) override
    {
        // Returning false leaves an item as it is: check 33 expects Export to stay disabled
        // although it is not handled here.
        if (!updating || (id != kImport && id != kCapture))
            return false;
        // For Import this gives disabled and unchecked, for Capture Info enabled and checked.
        enabled = id != kImport;
        checked = id == kCapture;
        return true;
    }
};

// The caller owns the returned bar, and each popup is moved into it. The checks remove entries by
// position, so the order counts: File, View and Help are 0, 1 and 2, and Import is 1 within File.
std::unique_ptr<Menu> MakeMenu()
{
    auto bar = std::make_unique<Menu>();
    auto file = std::make_unique<Menu>();
    file->AppendItem("Connect", kConnect);
    file->AppendItem("&Import...", kImport);
    file->AppendItem("&Export...", kExport, false);
    file->AppendSeparator();
    file->AppendItem("E&xit", kExit);
    bar->AppendSubMenu("&File", std::move(file));
    auto view = std::make_unique<Menu>();
    view->AppendItem("&Capture Info", kCapture);
    bar->AppendSubMenu("&View", std::move(view));
    auto help = std::make_unique<Menu>();
    help->AppendItem("&About...", kAbout);
    bar->AppendSubMenu("&Help", std::move(help));
    return bar;
}

// Reads the state back from the window into a fresh Menu instead of describing the menu that was
// passed in, so the result shows what the bar really holds. Without a bar the text is empty, which
// check 43 relies on.
std::string Shown(const Window& window)
{
    Menu shown;
    window.GetMenuBarState(shown);
    return Describe(shown);
}

} // namespace

// Each group of checks builds its own windows and menus, so no group depends on what another left
// behind; only MessageLoop::Initialise has to come before them all. The check numbers start at 10,
// 20, 40 and 50 to tell the groups apart.
class plMenuBarTest : public vekUTest
{
public:
    bool Run() override
    {
        MessageLoop::Initialise();
        CheckAttach();
        CheckCommands();
        CheckReattach();
        CheckRefused();
        return HasPassed();
    }

private:
    bool Text(int check, const std::string& actual, const char* expected, const char* message)
    {
        return AssertText(check, vekString(actual.c_str()), expected, message);
    }

    void CheckAttach()
    {
        CommandWindow window;
        Assert(10, window.Create("Frame", "Orvane", StyleOverlapped, Rect{0, 0, 400, 300}), "the window was not made");
        Assert(11, !window.HasMenuBar() && window.GetMenuBarHeight() == 0, "a new window has a menu bar");
        std::unique_ptr<Menu> menu = MakeMenu();
        Assert(12, window.SetMenuBar(menu.get()) && window.HasMenuBar(), "the menu bar was not attached");
        // The upper bound is the height the window was created with, so a bar that filled the
        // whole window would fail.
        Assert(13, window.GetMenuBarHeight() > 0 && window.GetMenuBarHeight() < 300,
               "the menu bar covers no sensible height of the client area");
        Text(14, Shown(window),
             "&File[Connect=40055,&Import...=283,&Export...=282!,-,E&xit=286]&View[&Capture Info=284]"
             "&Help[&About...=285]",
             "the bar does not show the menu's popups, items and states");
        // The bar is built from the menu as it was: changing the menu later changes nothing shown.
        menu->RemoveAt(2);
        // Help, at position 2, has just been removed from the menu but must still be found in the
        // bar.
        Assert(15, Shown(window).find("&Help") != std::string::npos, "the bar follows the menu without re-attaching");
    }

    void CheckCommands()
    {
        CommandWindow window;
        window.Create("Frame", "Orvane", StyleOverlapped, Rect{0, 0, 400, 300});
        std::unique_ptr<Menu> menu = MakeMenu();
        window.SetMenuBar(menu.get());

        Assert(20, Input::ChooseMenuBarItem(window, kConnect), "an enabled item could not be chosen");
        // Looked at before the queue is pumped: a command already noted here would have been sent
        // directly. PumpPending then has to deliver it exactly once.
        Assert(21, window.commands.empty(), "the command was delivered inside the menu instead of posted");
        MessageLoop::PumpPending();
        Assert(22, window.commands == std::vector<int>{kConnect}, "choosing Connect did not deliver command 40055");

        struct Refusal
        {
            int id;
            const char* why;
        };
        const Refusal refusals[] = {
            {kExport, "a disabled item was chosen"},
            {4711, "an item the bar does not have was chosen"},
        };
        // Each row uses two numbers, one for the refusal and one for the silence after pumping: 23
        // and 24 for Export, 25 and 26 for the unknown id.
        int check = 23;
        for (const Refusal& row : refusals) {
            window.commands.clear();
            Assert(check, !Input::ChooseMenuBarItem(window, row.id), row.why);
            MessageLoop::PumpPending();
            Assert(check + 1, window.commands.empty(), row.why);
            check += 2;
        }

        // Before a popup opens the window decides its items' states.
        window.updating = true;
        window.commands.clear();
        // Import was enabled when the bar was attached, so only the answer from OnUpdateMenuItem
        // can make this choice fail.
        Assert(30, !Input::ChooseMenuBarItem(window, kImport), "an item the window disabled on opening was chosen");
        Assert(31, Input::ChooseMenuBarItem(window, kCapture), "an item the window left enabled could not be chosen");
        MessageLoop::PumpPending();
        Assert(32, window.commands == std::vector<int>{kCapture}, "only Capture Info should have arrived");
        // Must follow both choices, because these open File and View and so bring in the new
        // states: Import gains "!" and Capture Info gains "*".
        Text(33, Shown(window),
             "&File[Connect=40055,&Import...=283!,&Export...=282!,-,E&xit=286]&View[&Capture Info=284*]"
             "&Help[&About...=285]",
             "the bar does not show the states the window gave on opening");

        // A window destroyed with its command on the way gets nothing and nothing breaks.
        window.commands.clear();
        Input::ChooseMenuBarItem(window, kExit);
        // Destroyed between choosing and pumping, while the Exit command is still queued; pumping
        // first would deliver it and test nothing.
        window.Destroy();
        MessageLoop::PumpPending();
        Assert(34, window.commands.empty() && !window.HasMenuBar(), "a destroyed window received a command");
    }

    void CheckReattach()
    {
        CommandWindow window;
        window.Create("Frame", "Orvane", StyleOverlapped, Rect{0, 0, 400, 300});
        std::unique_ptr<Menu> menu = MakeMenu();
        window.SetMenuBar(menu.get());
        menu->RemoveAt(1);
        // View has gone from the bar, and now position 1 of File, Import, goes too. Export moves
        // up to that position and keeps its disabled state in the expected text.
        menu->GetSubMenu(0)->RemoveAt(1);
        Assert(40, window.SetMenuBar(menu.get()), "a changed menu could not be attached again");
        Text(41, Shown(window), "&File[Connect=40055,&Export...=282!,-,E&xit=286]&Help[&About...=285]",
             "the bar shows other items than the changed menu");
        Assert(42, !Input::ChooseMenuBarItem(window, kCapture), "an item of the replaced bar could be chosen");
        // A null menu takes the bar away and counts as success; the height must fall back to 0 as
        // well.
        Assert(43, window.SetMenuBar(nullptr) && !window.HasMenuBar() && window.GetMenuBarHeight() == 0 &&
                       Shown(window).empty(),
               "the bar was not removed");
        Assert(44, !Input::ChooseMenuBarItem(window, kConnect), "an item was chosen from a removed bar");
        MessageLoop::PumpPending();
        // Pumped first so that a command posted in spite of the refusals would show up here. The
        // list was never cleared, so it covers this whole group.
        Assert(45, window.commands.empty(), "a removed bar delivered a command");
    }

    void CheckRefused()
    {
        std::unique_ptr<Menu> menu = MakeMenu();
        // Create is deliberately not called on this window, so the menu is offered to a window
        // object with nothing behind it.
        CommandWindow loose;
        Assert(50, !loose.SetMenuBar(menu.get()) && !loose.HasMenuBar(), "a window that is not made took a menu bar");
        CommandWindow parent;
        parent.Create("Frame", "Orvane", StyleOverlapped, Rect{0, 0, 400, 300});
        // Declared after its parent, so it is destroyed before the parent when the function ends.
        CommandWindow child;
        child.Create("Pane", "", StyleChild | StyleVisible, Rect{0, 0, 100, 100}, &parent);
        Assert(51, !child.SetMenuBar(menu.get()) && !child.HasMenuBar(), "a child window took a menu bar");
    }
};

VEK_REGISTER_UTEST(plMenuBarTest);
